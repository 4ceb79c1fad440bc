"""tests/netns_run.sh, the wrapper of every test, of the demo and of the benchmarks, run as an
unprivileged user beside a DDS service that it did not start: on a robot, its own services.

Each case builds its own small world: a fresh network namespace with lo up, in which the fake
robot service runs outside the wrapper and records what reaches it, and a user without
capabilities who runs the wrapper there. That user is this user where this run is not root's;
for root it is uid 65534 of a user namespace that maps it onto root's own uid, so that it can
read the clone, and that to the wrapper is a user like any other. In that world the user can
make user namespaces of its own or, for the fallback, cannot: the world's user namespace allows
none below it, which leaves the rest of the machine as it is. The world's user may also be root
without CAP_SYS_ADMIN, as in a container started with default settings: root's own uid 0 of that
user namespace, which maps onto this user's uid. A command run through the wrapper must reach
nothing there; the same command run directly must reach the service, which shows that it would
have been heard."""

import json
import os
import subprocess
import sys
from pathlib import Path

import pytest

from script_env import script_env

CLONE = Path(__file__).resolve().parents[2]
WRAPPER = CLONE / "tests" / "netns_run.sh"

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


def world(*, user_namespaces, root=False):
    """The command line that starts a program in a new world (see the head of this file)."""
    if root:
        uid, gid = 0, 0
    else:
        uid, gid = (65534, 65534) if os.getuid() == 0 else (os.getuid(), os.getgid())
    limit = "" if user_namespaces else "echo 0 > /proc/sys/user/max_user_namespaces && "
    # Root gets every capability back when it starts a program, but those of the bounding set.
    drop = "--bounding-set=-sys_admin --inh-caps=-sys_admin" if root else \
        "--inh-caps=-all --ambient-caps=-all"
    return ["unshare", "--user", f"--map-user={uid}", f"--map-group={gid}", "--keep-caps",
            "--net", "sh", "-c",
            f"ip link set lo up && {limit}"
            f'exec setpriv {drop} -- "$@"', "sh"]


def through_wrapper(command):
    return ["sh", str(WRAPPER)] + command


def command(*args):
    """COMMAND for the world's user, with the sanitizer's preloads that the wrapper's own tools
    must not get (a run under the sanitizer build has them)."""
    preload = os.environ.get("LD_PRELOAD")
    return (["env", f"LD_PRELOAD={preload}"] if preload else []) + \
        [sys.executable, "-c", COMMAND, *args]


def make(target, build):
    """`make TARGET` in the clone, on the C++ tests of BUILD. The run's own make settings stay
    outside: MAKEFLAGS carries the variables that `make test` gives its steps (JUNIT)."""
    return ["env", "-u", "MAKEFLAGS", "-u", "MAKELEVEL", "-u", "MFLAGS", "make", "-C", str(CLONE),
            "--no-print-directory", target, f"BUILD={build}", "JOBS=8"]


def world_env():
    """The environment of the world's tools (unshare, ip, setpriv, the wrapper's own): without
    the sanitizer's preloads, under which they would report their own leaks."""
    return {name: value for name, value in script_env().items() if name != "LD_PRELOAD"}


def in_world(*, user_namespaces, service, runs, root=False):
    result = subprocess.run(world(user_namespaces=user_namespaces, root=root) +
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


@pytest.mark.parametrize("user_namespaces, root", [(True, False), (False, False), (False, True)],
                         ids=["own namespace", "fallback", "fallback, root"])
def test_a_service_started_outside_the_wrapper_receives_nothing_from_a_command_run_through_it(
        user_namespaces, root, tmp_path):
    out = in_world(user_namespaces=user_namespaces, root=root, service=True,
                   runs=[["wrapped", through_wrapper(command("call"))],
                         ["make", make("test-cpp", tmp_path)],
                         ["direct", command("call")]])
    wrapped, direct = out["wrapped"], out["direct"]

    assert wrapped["records"] == [] and out["make"]["records"] == [], out
    if user_namespaces:
        # It ran, as the user and without capabilities, on a loopback of its own.
        seen = json.loads(wrapped["stdout"].splitlines()[0])
        assert seen["uid"] == out["uid"] and seen["caps"] == "0" * 16, seen
        assert seen["netns"] != out["netns"], seen
    else:
        # It never started, and the message says what was found, why no namespace could be made
        # (each reason that applies to this user) and how to run instead.
        assert wrapped["status"] == 1 and wrapped["stdout"] == "", wrapped
        message = wrapped["stderr"]
        assert message.startswith("netns_run.sh: not started: "), message
        assert f"pid {out['service_pid']} (uid {out['uid']}): " in message, message
        assert "fake_robot_service --script" in message and "7400" in message, message
        assert "in a user namespace (unshare --user --net): unshare failed: No space left on " \
            "device\n    (user.max_user_namespaces is 0 here)" in message, message
        if root:
            assert "as root (unshare -n): unshare failed: Operation not permitted\n" \
                "    (root here lacks CAP_SYS_ADMIN" in message, message
            assert "To run: stop them; or let root here make network namespaces" in message, \
                message
        else:
            assert "as root" not in message, message
            assert "To run: stop them; or run where a private network namespace can be made" \
                in message, message
        # A run is refused under the name of what the user ran, before it starts anything.
        assert out["make"]["status"] != 0, out["make"]
        assert "netns_run.sh: not started: make test-cpp\n" in out["make"]["stderr"], out["make"]
        assert not (tmp_path / "Testing").exists()

    # The same command, run directly, is heard: the service was there to be reached.
    assert direct["status"] == 0, direct
    assert [r["header"] for r in direct["records"] if r["kind"] == "request"] == \
        ['{"api_id":2000}'], direct


def test_without_a_namespace_commands_take_turns_on_the_shared_loopback():
    # Two at once, each saying when it starts and ends: they must not overlap, the one that waits
    # says so once and whose run it waits for, and each runs as the user, without capabilities,
    # on the world's own loopback.
    program = ("import os, time; start = time.monotonic(); time.sleep(0.3); "
               "print(start, time.monotonic(), os.getpid())")
    timed = through_wrapper([sys.executable, "-c", program])
    both = ["sh", "-c", '"$@" & "$@"; wait', "sh", *timed]
    out = in_world(user_namespaces=False, service=False,
                   runs=[["both", both], ["identity", through_wrapper(command())]])

    assert out["both"]["status"] == 0, out["both"]
    first, second = sorted([float(t) for t in line.split()]
                           for line in out["both"]["stdout"].splitlines())
    assert first[1] < second[0], out["both"]
    assert out["both"]["stderr"] == \
        "netns_run.sh: waiting for the run that holds this machine's loopback to end: " \
        f"pid {int(first[2])} (uid {out['uid']}): {sys.executable} -c {program}\n", out
    assert out["identity"]["status"] == 0, out["identity"]
    seen = json.loads(out["identity"]["stdout"])
    assert seen == {"netns": out["netns"], "uid": out["uid"], "caps": "0" * 16}, seen


# A test of the C++ test runs: says where and when it ran, then takes a second.
TIMED_TEST = """\
import json, os, sys, time
start = time.monotonic()
time.sleep(1)
with open(sys.argv[1], "w") as f:
    json.dump({"netns": os.readlink("/proc/self/ns/net"), "start": start,
               "end": time.monotonic()}, f)
"""


@pytest.mark.parametrize("user_namespaces", [True, False], ids=["own namespace", "fallback"])
def test_make_test_cpp_gives_each_test_its_own_time_limit(user_namespaces, tmp_path):
    # Five DDS tests that ctest may start at once, each under a limit of 3 s, shorter than the
    # five seconds they take together; the last is wrapped twice, as a wrapped command that starts
    # another. None may time out waiting for another: without a namespace they take their turns
    # before they start, one at a time; with one each has its own, and they run side by side.
    names = [f"dds_{i}" for i in range(5)]
    lines = []
    for name in names:
        wrapped = [str(WRAPPER)] * (2 if name == names[-1] else 1)
        test = [a for w in wrapped for a in ("sh", w)] + \
            [sys.executable, "-c", TIMED_TEST, str(tmp_path / f"{name}.json")]
        lines += [f"add_test({name} {' '.join(f'[==[{a}]==]' for a in test)})",
                  f"set_tests_properties({name} PROPERTIES TIMEOUT 3)"]
    (tmp_path / "CTestTestfile.cmake").write_text("\n".join(lines) + "\n")

    out = in_world(user_namespaces=user_namespaces, service=False,
                   runs=[["make", make("test-cpp", tmp_path)]])

    assert out["make"]["status"] == 0, out["make"]
    ran = sorted((json.loads((tmp_path / f"{name}.json").read_text()) for name in names),
                 key=lambda r: r["start"])
    netns = {r["netns"] for r in ran}
    if user_namespaces:
        assert len(netns) == 5 and out["netns"] not in netns, ran
        assert any(a["end"] > b["start"] for a, b in zip(ran, ran[1:])), ran
    else:
        assert netns == {out["netns"]}, ran
        assert all(a["end"] <= b["start"] for a, b in zip(ran, ran[1:])), ran
