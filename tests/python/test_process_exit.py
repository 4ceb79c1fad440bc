"""A script that ends with clients at module level: the interpreter releases them as it finalizes,
and the process must still end within 1.5 s, however many of them wrote last to a service that
stopped acknowledging (the DDS library would keep each such writer for up to 1 s, one after
another), while a live service still receives everything written just before the end and sees
every endpoint of the process go at once.

Each case runs the script in a fresh interpreter against the fake robot service."""

import os
import signal
import subprocess
import sys
import time

import pytest

from fake_robot import FakeRobot

CLIENTS = 5
EXIT_SECONDS = 1.5
SCRIPT = {"gripper": True, "services": {"rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]}}}
# GripperCommand.close(Hand.RIGHT): hand 1, position 1000, force 0, speed 500.
GRIPPER_HEX = "00010000" "01000000" "e8030000" "00000000" "f4010000"

PROGRAM = f"""
import sys
import corvane_sdk_bindings as csb

clients = [csb.CorvaneClient(startup_wait_sec=0.3) for _ in range({CLIENTS})]
for client in clients:
    assert client.get_mode().mode == 2
print("PAUSE", flush=True)
sys.stdin.readline()
for client in clients:
    client.publish_gripper_command(csb.GripperCommand.close(csb.Hand.RIGHT))
print("EXIT", flush=True)
"""


@pytest.mark.parametrize("service", ["stopped", "live"])
def test_a_script_with_clients_at_module_level_ends_at_once(service):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    with FakeRobot(SCRIPT) as robot:
        script = subprocess.Popen([sys.executable, "-c", PROGRAM], env=env, text=True,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        try:
            assert script.stdout.readline() == "PAUSE\n"
            if service == "stopped":
                os.kill(robot.pid, signal.SIGSTOP)
            script.stdin.write("go\n")
            script.stdin.flush()
            assert script.stdout.readline() == "EXIT\n"
            exiting = time.monotonic()
            script.wait(20)
            took = time.monotonic() - exiting
        finally:
            if script.poll() is None:
                script.kill()
            if service == "stopped":
                os.kill(robot.pid, signal.SIGCONT)
        stderr = script.stderr.read()
        assert script.returncode == 0, stderr
        assert took < EXIT_SECONDS
        if service == "live":
            samples = robot.wait_for("sample", "rt/gripper_control", CLIENTS, timeout=2)
            assert [s["hex"] for s in samples] == [GRIPPER_HEX] * CLIENTS
            for seen, gone in (("publication", "publication_gone"),
                               ("subscription", "subscription_gone")):
                announced = len(robot.records(seen))
                assert announced > 0
                assert len(robot.wait_for(gone, count=announced, timeout=2)) == announced, gone
