"""The libraries of tests/preload, preloaded into a script that a test starts."""

import os
from pathlib import Path


def preloaded(env, name):
    """`env` with lib<name>.so of the build's tests/preload/ added to LD_PRELOAD, after what is
    there already (the sanitizer's runtime must stay first).

    LD_PRELOAD splits at blanks and has no quoting, so the library goes in by name and its folder
    onto LD_LIBRARY_PATH (split at colons only): a clone's path may hold a blank."""
    build = os.environ.get("CORVANE_BUILD") or Path(__file__).resolve().parents[2] / "build"
    folder = Path(build) / "tests" / "preload"
    library = folder / f"lib{name}.so"
    assert library.is_file(), f"{library} is missing: build the tests first"
    return dict(env,
                LD_PRELOAD=" ".join(filter(None, [env.get("LD_PRELOAD"), library.name])),
                LD_LIBRARY_PATH=os.pathsep.join(filter(None, [str(folder),
                                                              env.get("LD_LIBRARY_PATH")])))
