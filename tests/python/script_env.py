"""The environment of a script or program that a test starts.

It is this test run's environment (the sanitizer's settings and preloads stay), without what
would make the script behave differently depending on the shell that started the run: the
interpreter's own PYTHON* settings (machines that run CI set PYTHONUNBUFFERED and
PYTHONDONTWRITEBYTECODE, a user's login shell sets neither) and the SDK's switches (a user may
have CORVANE_RPC_DEBUG on). The script then gets the test's PYTHONPATH, leaves out the user's own
site-packages as the tests' interpreter does (python3 -s), and has whatever the test sets itself.
"""

import os
import sys

SDK_SWITCHES = ("CORVANE_RPC_DEBUG", "CORVANE_LOG", "NO_COLOR", "CORVANE_RUNTIME_WORKERS",
                "CORVANE_BINDING_TEST_FAIL_BODY")


def script_env(**settings):
    """This run's environment for a started script, with `settings` added."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith("PYTHON") and name not in SDK_SWITCHES}
    env["PYTHONPATH"] = os.pathsep.join(p for p in sys.path if p)
    env["PYTHONNOUSERSITE"] = "1"
    env.update(settings)
    return env
