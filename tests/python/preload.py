"""The libraries of tests/preload, preloaded into a script that a test starts."""

import os
from pathlib import Path


def preloaded(env, name):
    """`env` with lib<name>.so of the build's tests/preload/ added to LD_PRELOAD, after what is
    there already (the sanitizer's runtime must stay first)."""
    build = os.environ.get("CORVANE_BUILD") or Path(__file__).resolve().parents[2] / "build"
    library = Path(build) / "tests" / "preload" / f"lib{name}.so"
    assert library.is_file(), f"{library} is missing: build the tests first"
    return dict(env, LD_PRELOAD=" ".join(filter(None, [env.get("LD_PRELOAD"), str(library)])))
