"""Shared helpers of the Python tests of corvane_sdk_bindings.

The modules are imported from PYTHONPATH (the build's python/ folder). Behaviour that is fixed
once per process (import, logging set-up, the runtime) is tested in fresh interpreters started
with `run_python`.
"""

import subprocess
import sys
import textwrap

import pytest

from script_env import script_env


def run_python(code, env=None, timeout=60):
    """Runs `code` in a fresh /usr/bin/python3 with the test's PYTHONPATH and `env` added to a
    started script's environment (script_env.py); returns the result."""
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)],
                          env=script_env(**(env or {})),
                          capture_output=True, text=True, timeout=timeout)


@pytest.fixture
def python():
    def run(code, env=None):
        result = run_python(code, env)
        assert result.returncode == 0, result.stderr
        return result
    return run


@pytest.fixture(scope="session")
def csb():
    import corvane_sdk_bindings
    return corvane_sdk_bindings


@pytest.fixture(scope="session")
def bt():
    import _corvane_binding_test
    return _corvane_binding_test
