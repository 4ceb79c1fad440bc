"""A pytest fixture for the fake robot service. Import it into a conftest.py with::

    from conftest_fake import fake_robot  # noqa: F401

then, in a test::

    def test_change_mode(fake_robot):
        robot = fake_robot({"services": {"rt/LocoApiTopic": {"*": [{"status": 0}]}}})
        ...

Every service started through the fixture is stopped when the test ends.
"""

from __future__ import annotations

import pytest

from fake_robot import FakeRobot


@pytest.fixture
def fake_robot():
    started: list[FakeRobot] = []

    def start(script, **kwargs) -> FakeRobot:
        robot = FakeRobot(script, **kwargs).start()
        started.append(robot)
        return robot

    yield start
    for robot in reversed(started):
        robot.stop()
