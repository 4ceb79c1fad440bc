"""What the examples share: the module's import, and `step`, which runs one call, prints it with
its result, and ends the example at the first call that fails.

The examples are run from a clone (see run_demo.py); the hints below name paths in that clone.
"""

import os
import sys
from pathlib import Path

CLONE = Path(__file__).resolve().parent.parent


def _shown(path):
    """A path as the user would type it from the current folder."""
    relative = os.path.relpath(path)
    return relative if not relative.startswith("..") else str(path)


def _fail(*lines):
    sys.stdout.flush()
    for line in lines:
        print(line, file=sys.stderr)
    sys.exit(1)


try:
    import corvane_sdk_bindings as sdk
except ImportError as error:
    _fail(f"cannot import corvane_sdk_bindings: {error}",
          "Install it with `make install`, or put the build's python/ folder on PYTHONPATH:",
          f"    PYTHONPATH={_shown(CLONE / 'build' / 'python')} python3 {' '.join(sys.argv)}")

START_FAKE_SERVICE = (f"{_shown(CLONE / 'build' / 'tools' / 'fake_robot_service')} "
                      f"--script {_shown(CLONE / 'examples' / 'fake_robot_script.json')}")


def step(label, call):
    """Runs one call and prints it with its result. An SDK error ends the example with exit
    status 1; when the call timed out, no robot service answered, and the hint says how to start
    the fake one."""
    print(f"-> {label}", flush=True)
    try:
        result = call()
    except sdk.CorvaneSdkError as error:
        print(f"   error: {error}")
        if "timed out" in str(error):
            _fail("No robot service answered. Run this example beside the robot's services, or",
                  "start the fake robot service in another shell and run it again:",
                  f"    {START_FAKE_SERVICE}")
        _fail(f"{label} failed; the example stops here.")
    print(f"   <- {result!r}")
    return result


def refused(label, call):
    """Runs a call that the client must refuse before anything is sent, and prints the refusal;
    a call that goes through ends the example with exit status 1."""
    print(f"-> {label}", flush=True)
    try:
        result = call()
    except sdk.CorvaneSdkError as error:
        if "timed out" not in str(error):  # a time-out means it was sent after all
            print(f"   refused, as it should be: {error}")
            return
        print(f"   error: {error}")
        _fail(f"{label} was sent to the service instead of being refused.")
    print(f"   <- {result!r}")
    _fail(f"{label} should have been refused; the example stops here.")
