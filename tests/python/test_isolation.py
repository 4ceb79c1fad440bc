"""tests/netns_run.sh, the wrapper of every test, of the demo and of the benchmarks, run as an
unprivileged user beside a DDS service that it did not start: on a robot, its own services.

Each case builds its own small world: a fresh network namespace with lo up, in which the fake
robot service runs outside the wrapper and records what reaches it, and a user without
capabilities who runs the wrapper there. That user is this user where this run is not root's;
for root it is uid 65534 of a user namespace that maps it onto root's own uid, so that it can
read the clone, and that to the wrapper is a user like any other. In that world the user can
make user namespaces of its own or, for the fallback, cannot: the world's user namespace allows
none below it, which leaves the rest of the machine as it is. A command run through the wrapper
must reach nothing there; the same command run directly must reach the service, which shows
that it would have been heard."""

import json
import os
import subprocess
import sys
from pathlib import Path

import pytest

from script_env import script_env

WRAPPER = Path(__file__).resolve().parents[1] / "netns_run.sh"

# The command under the wrapper: says where and as whom it runs, then (with "call") changes the
# robot's mode, as a test or an example would.
COMMAND = """\
import json, os, sys
caps = next(line.split()[1] for line in open("/proc/self/status") if line.startswith("CapEff:"))
print(json.dumps({"netns": os.readlink("/proc/self/ns/net"), "uid": os.getuid(), "caps": caps}),
      flush=True)
if "call" in sys.argv:
    import corvane_sdk_bindings as robot
    robot.CorvaneClient(startup_wait_sec=1.0).change_mode(robot.RobotMode.DAMPING)
"""

# The world's own program, run as its user: starts the service when asked, runs the commands in
# turn, and prints what happened and what the service had received after each.
WORLD = """\
import contextlib, json, os, subprocess, sys
from fake_robot import FakeRobot
service, runs = sys.argv[1] == "service", json.loads(sys.argv[2])
def run(command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return {"status": done.returncode, "stdout": done.stdout, "stderr": done.stderr}
out = {"netns": os.readlink("/proc/self/ns/net"), "uid": os.getuid()}
script = {"services": {"rt/LocoApiTopic": {"*": [{"status": 0}]}}}
with FakeRobot(script) if service else contextlib.nullcontext() as robot:
    for name, command in runs:
        out[name] = run(command)
        out[name]["records"] = robot.records() if robot else []
    if robot:
        out["service_pid"] = robot.pid
print(json.dumps(out))
"""


def world(*, user_namespaces):
    """The command line that starts a program in a new world (see the head of this file)."""
    uid, gid = (65534, 65534) if os.getuid() == 0 else (os.getuid(), os.getgid())
    limit = "" if user_namespaces else "echo 0 > /proc/sys/user/max_user_namespaces && "
    return ["unshare", "--user", f"--map-user={uid}", f"--map-group={gid}", "--keep-caps",
            "--net", "sh", "-c",
            f"ip link set lo up && {limit}"
            'exec setpriv --inh-caps=-all --ambient-caps=-all -- "$@"', "sh"]


def through_wrapper(command):
    return ["sh", str(WRAPPER)] + command


def command(*args):
    """COMMAND for the world's user, with the sanitizer's preloads that the wrapper's own tools
    must not get (a run under the sanitizer build has them)."""
    preload = os.environ.get("LD_PRELOAD")
    return (["env", f"LD_PRELOAD={preload}"] if preload else []) + \
        [sys.executable, "-c", COMMAND, *args]


def world_env():
    """The environment of the world's tools (unshare, ip, setpriv, the wrapper's own): without
    the sanitizer's preloads, under which they would report their own leaks."""
    return {name: value for name, value in script_env().items() if name != "LD_PRELOAD"}


def in_world(*, user_namespaces, service, runs):
    result = subprocess.run(world(user_namespaces=user_namespaces) +
                            [sys.executable, "-c", WORLD, "service" if service else "none",
                             json.dumps(runs)],
                            env=world_env(), capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)


@pytest.fixture(scope="module", autouse=True)
def worlds_can_be_made():
    # Only a user namespace that cannot be made skips: anything else that keeps a world from
    # being made fails the test.
    probe = subprocess.run(["unshare", "--user", "true"], env=world_env(), capture_output=True,
                           text=True)
    if probe.returncode != 0:
        pytest.skip(f"no user namespace can be made here: {probe.stderr.strip()}")


@pytest.mark.parametrize("user_namespaces", [True, False], ids=["own namespace", "fallback"])
def test_a_service_started_outside_the_wrapper_receives_nothing_from_a_command_run_through_it(
        user_namespaces):
    out = in_world(user_namespaces=user_namespaces, service=True,
                   runs=[["wrapped", through_wrapper(command("call"))],
                         ["direct", command("call")]])
    wrapped, direct = out["wrapped"], out["direct"]

    assert wrapped["records"] == [], wrapped
    if user_namespaces:
        # It ran, as the user and without capabilities, on a loopback of its own.
        seen = json.loads(wrapped["stdout"].splitlines()[0])
        assert seen["uid"] == out["uid"] and seen["caps"] == "0" * 16, seen
        assert seen["netns"] != out["netns"], seen
    else:
        # It never started, and the message says what was found and how to run instead.
        assert wrapped["status"] == 1 and wrapped["stdout"] == "", wrapped
        message = wrapped["stderr"]
        assert message.startswith("netns_run.sh: not started: "), message
        assert f"pid {out['service_pid']} (uid {out['uid']}): " in message, message
        assert "fake_robot_service --script" in message and "7400" in message, message
        assert "To run: stop them; or run where a private network namespace can be made" \
            in message, message

    # The same command, run directly, is heard: the service was there to be reached.
    assert direct["status"] == 0, direct
    assert [r["header"] for r in direct["records"] if r["kind"] == "request"] == \
        ['{"api_id":2000}'], direct


def test_without_a_namespace_commands_take_turns_on_the_shared_loopback():
    # Two at once, each saying when it starts and ends: they must not overlap, and each runs as
    # the user, without capabilities, on the world's own loopback.
    timed = through_wrapper([sys.executable, "-c", "import time; start = time.monotonic(); "
                             "time.sleep(0.3); print(start, time.monotonic())"])
    both = ["sh", "-c", '"$@" & "$@"; wait', "sh", *timed]
    out = in_world(user_namespaces=False, service=False,
                   runs=[["both", both], ["identity", through_wrapper(command())]])

    assert out["both"]["status"] == 0, out["both"]
    first, second = sorted([float(t) for t in line.split()]
                           for line in out["both"]["stdout"].splitlines())
    assert first[1] < second[0], out["both"]
    assert out["identity"]["status"] == 0, out["identity"]
    seen = json.loads(out["identity"]["stdout"])
    assert seen == {"netns": out["netns"], "uid": out["uid"], "caps": "0" * 16}, seen
