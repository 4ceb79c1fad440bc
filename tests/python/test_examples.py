"""What a new user meets first: the fake robot service started by hand, and the examples run with
and without it."""

import os
import select
import signal
import subprocess
import sys
import time
from pathlib import Path

import pytest
from fake_robot import FakeRobot, find_executable
from script_env import script_env

CLONE = Path(__file__).resolve().parents[2]
SAMPLE = CLONE / "examples" / "fake_robot_script.json"
EXAMPLES = ["motion_demo.py", "audio_demo.py", "speech_demo.py", "perception_demo.py"]


def start_examples():
    """Starts every example at once with this test's PYTHONPATH; returns {name: process}."""
    return {name: subprocess.Popen([sys.executable, str(CLONE / "examples" / name)],
                                   env=script_env(),
                                   cwd=CLONE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
            for name in EXAMPLES}


def wait_ready(proc, timeout=10.0):
    deadline = time.monotonic() + timeout
    seen = b""
    while b"READY\n" not in seen:
        left = deadline - time.monotonic()
        assert left > 0, "fake robot service not ready in time"
        if select.select([proc.stdout], [], [], left)[0]:
            chunk = os.read(proc.stdout.fileno(), 256)
            assert chunk, f"fake robot service ended early with status {proc.wait()}"
            seen += chunk


def test_help_lists_the_options_and_names_the_sample():
    result = subprocess.run([str(find_executable()), "--help"], capture_output=True, text=True,
                            timeout=10)
    assert result.returncode == 0
    assert result.stdout.startswith("usage: fake_robot_service --script FILE")
    for option in ("--script FILE", "--record FILE", "--domain N", "--exit-on-eof", "--help"):
        assert f"\n  {option}" in result.stdout
    assert result.stdout.rstrip().endswith(f"\n  {SAMPLE}")

    refused = subprocess.run([str(find_executable()), "--script", str(SAMPLE), "--bogus"],
                             capture_output=True, text=True, timeout=10)
    assert refused.returncode == 2
    assert "unknown argument --bogus" in refused.stderr


# Started as a shell script starts a service in the background, with /dev/null as its standard
# input: it serves until a stop signal, unless it was asked to leave at the end of its input.
@pytest.mark.parametrize("flags, stop", [
    ([], signal.SIGTERM),
    ([], signal.SIGINT),
    (["--ignore-stdin"], signal.SIGTERM),  # once needed for this; still accepted
    (["--exit-on-eof"], None),
])
def test_service_runs_until_stopped_unless_asked_to_leave_at_end_of_input(flags, stop):
    proc = subprocess.Popen([str(find_executable()), "--script", str(SAMPLE), *flags],
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
    try:
        wait_ready(proc)
        if stop is None:
            assert proc.wait(5) == 0
            return
        time.sleep(0.3)
        assert proc.poll() is None, "left although no stop signal came"
        proc.send_signal(stop)
        assert proc.wait(5) == 0
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def test_every_example_runs_to_its_end_against_the_sample_script():
    with FakeRobot(SAMPLE.read_text(encoding="utf-8")):
        runs = {name: proc.communicate(timeout=60) + (proc.returncode,)
                for name, proc in start_examples().items()}
    for name, (out, err, status) in runs.items():
        assert status == 0, f"{name}:\n{out}\n{err}"


def test_without_a_service_every_example_stops_at_its_first_call_and_says_what_to_start():
    started = time.monotonic()
    runs = {name: proc.communicate(timeout=60) + (proc.returncode, time.monotonic() - started)
            for name, proc in start_examples().items()}
    for name, (out, err, status, seconds) in runs.items():
        assert status == 1, f"{name}:\n{out}\n{err}"
        # One call (startup wait and the 5 s time-out), not one time-out per call.
        assert seconds < 12, name
        assert out.count("-> ") == 1, f"{name}:\n{out}"
        assert "No robot service answered" in err
        # The command it gives starts the service from the clone, where the example ran.
        assert ("build/tools/fake_robot_service --script examples/fake_robot_script.json"
                in err), err
