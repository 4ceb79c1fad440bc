"""How a script with clients ends: normally, by Ctrl-C, or with daemon threads inside calls.

Clients at module level are released by the interpreter as it finalizes. The process must still
end within EXIT_SECONDS, however many of them wrote last to a service that stopped acknowledging
(the DDS library would keep each such writer for up to 1 s, one after another), while a live
service still receives everything written just before the end and sees the process's participant
and every endpoint of it go at once. Ctrl-C ends the script without exit(): the interpreter
finalizes, then kills itself with SIGINT.

Ctrl-C during a call: the call runs to its end, and then the script ends by KeyboardInterrupt,
whether the call was answered or failed.

Each case runs the script in a fresh interpreter against the fake robot service."""

import gc
import os
import signal
import subprocess
import sys
import time

import pytest

from fake_robot import FakeRobot
from preload import preloaded
from script_env import script_env

CLIENTS = 8
# One linger time (1 s) and room for a busy machine, far below CLIENTS lingers in turn.
EXIT_SECONDS = 3.5
SCRIPT = {"gripper": True, "services": {"rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]}}}
# GripperCommand.close(Hand.RIGHT): hand 1, position 1000, force 0, speed 500.
GRIPPER_HEX = "00010000" "01000000" "e8030000" "00000000" "f4010000"

PROGRAM = f"""
import sys, time
import corvane_sdk_bindings as csb

clients = [csb.CorvaneClient(startup_wait_sec=0.3) for _ in range({CLIENTS})]
for client in clients:
    assert client.get_mode().mode == 2
print("PAUSE", flush=True)
sys.stdin.readline()
for client in clients:
    client.publish_gripper_command(csb.GripperCommand.close(csb.Hand.RIGHT))
print("EXIT", flush=True)
if sys.argv[1] == "ctrl_c":
    # Until the SIGINT of Ctrl-C, which the script does not catch. In short sleeps: the interpreter
    # takes a signal that landed before a sleep began only after that sleep.
    while True:
        time.sleep(0.1)
"""


def with_sigint(disposition, argv):
    """`argv` run with SIGINT at `disposition` (the name of one of signal's SIG_ constants)."""
    return [sys.executable, "-c", "import os, signal, sys\n"
            f"signal.signal(signal.SIGINT, signal.{disposition})\n"
            "os.execv(sys.argv[1], sys.argv[1:])", *argv]


# A job that a shell, a CI runner or nohup starts in the background has SIGINT ignored, and an
# ignored signal stays ignored across exec: the interpreter then installs no KeyboardInterrupt
# handler, and a SIGINT does nothing. A script that a test interrupts as Ctrl-C in a terminal would
# starts as it would there, with SIGINT at its default, whatever this test run's dispositions; and
# to show that, it is started from a runner that ignores SIGINT, as a background job's does.
def interruptible(argv):
    return with_sigint("SIG_IGN", with_sigint("SIG_DFL", argv))


def assert_all_withdrawn(robot):
    for seen, gone in (("publication", "publication_gone"),
                       ("subscription", "subscription_gone")):
        announced = len(robot.records(seen))
        assert announced > 0, seen
        assert len(robot.wait_for(gone, count=announced, timeout=2)) == announced, gone
    # The script's one participant, known by its endpoints (the test process may have one too).
    [participant] = {r["participant"] for r in robot.records("publication")}
    assert robot.wait_for("participant_gone", timeout=2,
                          where=lambda r: r["participant"] == participant)


@pytest.mark.parametrize("ending", ["normal", "ctrl_c"])
@pytest.mark.parametrize("service", ["stopped", "live"])
def test_a_script_with_clients_at_module_level_ends_at_once(service, ending):
    env = script_env()
    if ending == "ctrl_c":
        # Every sleep of 10 s or more starts 300 ms late: the SIGINT lands before such a sleep
        # would begin, as it can by chance on a busy machine, and a script that waited in one
        # would sleep on with the interrupt pending.
        env = preloaded(env, "slow_long_sleeps")
    # Clients that earlier tests left in reference cycles in this process stay announced until
    # the garbage collector frees them, and the service would count their endpoints among those
    # that must go. When it runs on its own depends on what the run allocated before (pytest's
    # capture of more log output, say), so it is run here.
    gc.collect()
    with FakeRobot(SCRIPT) as robot:
        script = subprocess.Popen(interruptible([sys.executable, "-c", PROGRAM, ending]),
                                  env=env, text=True, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            assert script.stdout.readline() == "PAUSE\n"
            if service == "stopped":
                os.kill(robot.pid, signal.SIGSTOP)
            script.stdin.write("go\n")
            script.stdin.flush()
            assert script.stdout.readline() == "EXIT\n"
            if ending == "ctrl_c":
                script.send_signal(signal.SIGINT)
            exiting = time.monotonic()
            script.wait(20)
            took = time.monotonic() - exiting
        finally:
            if script.poll() is None:
                script.kill()
            if service == "stopped":
                os.kill(robot.pid, signal.SIGCONT)
        stderr = script.stderr.read()
        if ending == "normal":
            assert script.returncode == 0, stderr
        else:
            assert script.returncode == -signal.SIGINT, stderr
            assert stderr.rstrip().endswith("KeyboardInterrupt"), stderr
        assert took < EXIT_SECONDS
        if service == "live":
            samples = robot.wait_for("sample", "rt/gripper_control", CLIENTS, timeout=2)
            assert [s["hex"] for s in samples] == [GRIPPER_HEX] * CLIENTS
            assert_all_withdrawn(robot)


# Daemon threads that are inside a client method, converting arguments whose conversion runs
# Python code, when the script ends: the interpreter ends each of them as it finalizes, and each
# must just end, as a pure Python daemon thread does.
DAEMON_PROGRAM = """
import collections.abc, threading, time
import corvane_sdk_bindings as csb

class Level:
    def __init__(self, v): self.v = v
    def __index__(self):
        sum(range(2000))
        return self.v

class Colors(collections.abc.Sequence):
    def __init__(self, items): self.items = items
    def __len__(self): return len(self.items)
    def __getitem__(self, i):
        sum(range(2000))
        return self.items[i]

def one_colour(light):
    light.set_led_light_color(Level(1), Level(2), Level(3))

def colours(light):
    light.set_led_light_colors(Colors([(Level(1), Level(2), Level(3))] * 4))

def loop(call):
    light = csb.LightControlClient(startup_wait_sec=0.3)
    while True:
        try:
            call(light)
        except csb.CorvaneSdkError:
            pass

for call in (one_colour, colours) * 4:
    threading.Thread(target=loop, args=(call,), daemon=True).start()
time.sleep(0.8)
"""


def test_daemon_threads_inside_calls_end_with_the_script():
    env = script_env()
    if "ASAN_OPTIONS" in env:
        # The interpreter never releases what a daemon thread's frames hold, its client included:
        # left at exit by design, so there is no leak to look for.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    with FakeRobot({"services": {"rt/LightControlApiTopic": {"*": [{"body": "{}"}]}}}) as robot:
        for _ in range(3):
            result = subprocess.run([sys.executable, "-c", DAEMON_PROGRAM], env=env,
                                    capture_output=True, text=True, timeout=60)
            assert result.returncode == 0, result.stderr
            assert result.stderr == ""
        assert len(robot.requests("rt/LightControlApiTopicReq")) > 0


# The second call waits for its answer when Ctrl-C comes: the service has stopped answering (the
# call times out 5 s later), or its answer comes late. Its method then runs the pending handlers:
# the script ends by KeyboardInterrupt with the traceback Python prints for it, after the call's
# own error when the call failed, and nothing after the call runs.
CALL_PROGRAM = """\
import corvane_sdk_bindings as csb
loco = csb.CorvaneClient(startup_wait_sec=0.3)
loco.get_mode()
loco.get_mode()
print("after the call", flush=True)
"""


@pytest.mark.parametrize("second_answer, failure", [
    ({"no_answer": True}, "RPC error: RPC request timed out after 5s"),
    ({"body": '{"mode":2}', "delay_ms": 3000}, None),
], ids=["stopped_answering", "answered_late"])
def test_ctrl_c_during_a_call_ends_the_script_when_the_call_ends(tmp_path, second_answer, failure):
    program = tmp_path / "script.py"
    program.write_text(CALL_PROGRAM)
    answers = [{"body": '{"mode":2}'}, second_answer]
    with FakeRobot({"services": {"rt/LocoApiTopic": {"2017": answers}}}) as robot:
        script = subprocess.Popen(interruptible([sys.executable, str(program)]), env=script_env(),
                                  text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # The service has the second request: the call waits for its answer.
            assert len(robot.wait_for("request", "rt/LocoApiTopicReq", count=2, timeout=10)) == 2
            script.send_signal(signal.SIGINT)
            out, err = script.communicate(timeout=20)
        finally:
            if script.poll() is None:
                script.kill()
                script.wait()
    call = f'Traceback (most recent call last):\n  File "{program}", line 4, in <module>\n' \
           "    loco.get_mode()\n"
    expected = call + "KeyboardInterrupt\n"
    if failure:
        expected = (call + f"corvane_sdk_bindings.CorvaneSdkError: {failure}\n\n"
                    "During handling of the above exception, another exception occurred:\n\n"
                    + expected)
    assert (script.returncode, out, err) == (-signal.SIGINT, "", expected)
