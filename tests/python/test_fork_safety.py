"""Worker processes forked from a program that uses the SDK (multiprocessing's default start
method on Linux). DDS state does not survive fork: once DDS or the runtime has started, every call
in a forked child fails at once with CorvaneSdkError, and the parent carries on. A child forked
before anything started is an ordinary process.

Each case runs in a fresh interpreter, so that what has started in it is exactly what the case
sets up; the fake robot service runs in this process's network namespace and answers them all.
"""

import json

import pytest

from fake_robot import FakeRobot

FORKED = ("this process was forked after DDS or the SDK runtime had started in its parent; DDS "
          "state does not survive fork, so worker processes that use the SDK must be started "
          "with the 'spawn' start method (multiprocessing.get_context(\"spawn\"))")
TIMEOUT = 5.0  # the clients' default time-out

PROGRAM = """
import json, multiprocessing, time
import corvane_sdk_bindings as csb
import _corvane_binding_test as bt

def attempt(call):
    start = time.monotonic()
    try:
        outcome = call()
    except csb.CorvaneSdkError as e:
        outcome = str(e)
    return [outcome, time.monotonic() - start]

def worker(inherited, queue):
    steps = {}
    if STARTED == "runtime":
        steps["inherited client"] = attempt(lambda: inherited.ping(3))
        steps["new client"] = attempt(lambda: bt.FakeClient().ping(3))
    else:
        if inherited is not None:
            steps["inherited client"] = attempt(lambda: inherited.get_mode().mode)
        steps["new client"] = attempt(
            lambda: csb.CorvaneClient(startup_wait_sec=0.3).get_mode().mode)
    queue.put(steps)

client = None
if STARTED in ("dds", "both"):
    client = csb.CorvaneClient(startup_wait_sec=0.3)
if STARTED == "both":
    assert client.get_mode().mode == 2
if STARTED == "runtime":
    client = bt.FakeClient()
    assert client.ping(1) == 1
context = multiprocessing.get_context("fork")
queue = context.Queue()
process = context.Process(target=worker, args=(client, queue))
process.start()
steps = queue.get(timeout=60)
process.join(60)
if STARTED == "runtime":
    after = client.ping(2)
else:
    after = (client or csb.CorvaneClient(startup_wait_sec=0.3)).get_mode().mode
print(json.dumps({"steps": steps, "exitcode": process.exitcode, "after": after}))
"""


@pytest.fixture(scope="module")
def robot():
    script = {"services": {"rt/LocoApiTopic": {"*": [{"status": 0, "body": '{"mode":2}'}]}}}
    with FakeRobot(script) as robot:
        yield robot


# What the parent started before the fork: nothing (the module imported), DDS (a client made),
# both (a call made), or the runtime alone, through the test module's FakeClient, which never
# touches DDS (the test module carries its own copy of the SDK, so it is a process of its own as
# far as the real module is concerned). Then what each of the child's calls gives.
@pytest.mark.parametrize("started, expected", [
    ("nothing", {"new client": 2}),
    ("dds", {"inherited client": FORKED, "new client": FORKED}),
    ("both", {"inherited client": FORKED, "new client": FORKED}),
    ("runtime", {"inherited client": FORKED, "new client": FORKED}),
])
def test_forked_worker(robot, python, started, expected):
    result = json.loads(python(f"STARTED = {started!r}\n" + PROGRAM).stdout)
    assert result["exitcode"] == 0
    assert {step: outcome for step, (outcome, _) in result["steps"].items()} == expected
    for step, (_, seconds) in result["steps"].items():
        assert seconds < TIMEOUT, step  # a refusal comes at once, never after a time-out
    assert result["after"] == 2  # the parent's next call works
