"""Signals sent to a process with clients reach the program's own threads, never the SDK's.

A signal sent to a process goes to any one of its threads that does not block it. Every thread the
SDK starts (the runtime's workers, an operation client's event thread, the threads that delete
lingering writers at exit) blocks every asynchronous signal, as the DDS library's threads do, so a
program that blocks SIGTERM in its own threads and takes it with sigwait gets it there.

Each case runs a script in a fresh interpreter against the fake robot service, with a call made
and an operation run, so that the workers and an event thread exist."""

import os
import signal
import subprocess
import sys

from fake_robot import FakeRobot
from preload import preloaded
from script_env import script_env

EVENTS = "rt/LuiApiOperationEvent"
SYNTHESIS = {"body": "started", "events": [{
    "topic": EVENTS, "header": '{"event_type":2,"result_code":1,"status":0}',
    "body": '{"audio_base64":"UklGRg==","sample_rate_hz":24000,"channels":1,'
            '"bits_per_sample":16,"format":"wav"}'}]}
SCRIPT = {"gripper": True, "event_topics": [EVENTS], "services": {
    "rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]},
    "rt/LuiApiTopic": {"1100": [SYNTHESIS], "*": [{"status": 0}]}}}

CLIENTS = """\
import os, signal, sys, threading
import corvane_sdk_bindings as csb
loco = csb.CorvaneClient(startup_wait_sec=0.3)
loco.get_mode()
lui = csb.LuiClient(startup_wait_sec=0.3)
lui.start_tts(csb.LuiTtsConfig("v"))
lui.synthesize_speech(csb.LuiSynthesizeSpeechRequest("x"))
"""

# What each thread the SDK starts blocks: every signal but those a fault raises on the faulting
# thread itself, which must still reach the handlers that report a crash; SIGKILL and SIGSTOP
# cannot be blocked.
FAULTS = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGTRAP,
          signal.SIGSYS}
ASYNCHRONOUS = signal.valid_signals() - FAULTS - {signal.SIGKILL, signal.SIGSTOP}


def blocked(mask):
    """The signals in a mask as /proc shows it (hex, signal n at bit n - 1)."""
    return {s for s in signal.valid_signals() if int(mask, 16) >> (s - 1) & 1}


def start(program, env=None):
    return subprocess.Popen([sys.executable, "-c", program], env=env or script_env(), text=True,
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def finish(proc, given=None):
    try:
        return proc.communicate(given, timeout=20)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


SIGWAIT_PROGRAM = CLIENTS + """\
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
taken = []
waiter = threading.Thread(target=lambda: taken.append(signal.sigwait({signal.SIGTERM})))
waiter.start()
print("READY", flush=True)
waiter.join()
print("taken", taken[0])
"""


def test_a_program_takes_sigterm_on_its_own_thread_with_sigwait():
    with FakeRobot(SCRIPT):
        proc = start(SIGWAIT_PROGRAM)
        try:
            assert proc.stdout.readline() == "READY\n"
            proc.send_signal(signal.SIGTERM)
        finally:
            out, err = finish(proc)
    assert (proc.returncode, out, err) == (0, "taken 15\n", "")


# Lists its threads but the main one, then writes a gripper command that the stopped service never
# acknowledges: at exit its writer lingers, on a thread of its own, which the probe shows.
MASKS_PROGRAM = CLIENTS + """\
for tid in sorted(os.listdir("/proc/self/task"), key=int):
    with open(f"/proc/self/task/{tid}/status") as status:
        fields = dict(line.rstrip("\\n").split(":\\t", 1) for line in status)
    if int(tid) != os.getpid():
        print(fields["Name"], fields["SigBlk"])
print("PAUSE", flush=True)
sys.stdin.readline()
loco.publish_gripper_command(csb.GripperCommand.close(csb.Hand.RIGHT))
"""


def test_every_thread_the_sdk_starts_blocks_every_asynchronous_signal(tmp_path):
    deleters = tmp_path / "deleters"
    env = preloaded(script_env(DELETE_PROBE_FILE=str(deleters), CORVANE_RUNTIME_WORKERS="3"),
                    "delete_probe")
    with FakeRobot(SCRIPT) as robot:
        proc = start(MASKS_PROGRAM, env)
        try:
            live = []
            while (line := proc.stdout.readline()) not in ("PAUSE\n", ""):
                live.append(line.split())
            os.kill(robot.pid, signal.SIGSTOP)
            out, err = finish(proc, "go\n")
        finally:
            os.kill(robot.pid, signal.SIGCONT)
    assert (proc.returncode, out, err) == (0, "", "")

    for name, mask in live:
        # The DDS library's threads too: no thread but the main one takes the program's signals.
        assert {signal.SIGINT, signal.SIGTERM} <= blocked(mask), name
        if name.startswith("corvane-"):
            assert blocked(mask) == ASYNCHRONOUS, name
    names = [name for name, _ in live]
    assert names.count("corvane-rt") == 3, names
    assert names.count("corvane-event") == 1, names

    at_exit = [line.split() for line in deleters.read_text().splitlines()]
    assert "corvane-exit" in [name for name, _ in at_exit], at_exit
    for name, mask in at_exit:
        assert name.startswith("corvane-") and blocked(mask) == ASYNCHRONOUS, (name, mask)
