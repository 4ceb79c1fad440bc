"""A client dropped right after it is made, while another client of the process lives, must not cut
the process off from the service. With a DDS participant per client it could, for the rest of the
process's life (the cause: sdk/src/dds/domain.hpp; the same with several threads and client
classes, from C++: tests/cpp/dds/client_churn.cpp).

It runs against five services in turn, each a new one that also offers 400 other services, so that
the process has much of each one's announcements to catch up with: the window in which a dropped
participant struck. With a participant per client, the second service was lost every time."""

from corvane_sdk_bindings import CorvaneClient, CorvaneSdkError
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
SERVICES = 5
SCRIPT = {"record": False, "services": {
    "rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]},
    **{f"rt/ChurnPadding{i}": {} for i in range(400)}}}


def outcome(call):
    try:
        return call()
    except CorvaneSdkError as e:
        return e


def test_a_client_dropped_at_once_cuts_the_other_off_from_nothing():
    for service in range(SERVICES):
        with FakeRobot(SCRIPT):
            first = CorvaneClient(startup_wait_sec=STARTUP_WAIT)
            second = CorvaneClient(startup_wait_sec=STARTUP_WAIT)
            del first
            results = [outcome(second.get_mode) for _ in range(3)]
            del second
        failed = [r for r in results if isinstance(r, CorvaneSdkError)]
        assert not failed, f"service {service + 1}: {len(failed)} of 3 calls: {failed[0]}"
