"""Drives the fake robot service (tools/fake_robot) from Python tests.

The service is a separate process that answers requests on the robot's DDS topics from a script
and records what it receives. Typical use::

    with FakeRobot({"services": {"rt/LocoApiTopic": {"2000": [{"status": 0}]}}}) as robot:
        client = corvane_sdk_bindings.CorvaneClient(startup_wait_sec=0.3)
        client.change_mode(...)
        [request] = robot.requests("rt/LocoApiTopicReq")
        assert request["header"] == '{"api_id":2000}'

The script is a dict (written to a JSON file for the service) or JSON text; the keys are those of
tools/fake_robot/script.hpp. Records are dicts, one per line of the record file: "request"
(topic, uuid, header, body, api_id, hex), "sample" (topic, type, hex, and for the gripper topic
hand, position, force, speed), "participant" (participant: another participant seen),
"publication" and "subscription" (topic, type, participant), and "participant_gone",
"publication_gone" and "subscription_gone" (the same, when that participant, writer or reader
goes). A request is recorded before it is answered, so it is there once the call has returned.

The service's standard input is a pipe from this process: it leaves when the pipe closes, so a
crashed test run does not leave it behind.
"""

from __future__ import annotations

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path
from typing import Any, Callable, Optional, Union

__all__ = ["FakeRobot", "FakeRobotError", "find_executable"]


class FakeRobotError(RuntimeError):
    """The service could not be started or stopped."""


def find_executable() -> Path:
    """The service binary: $CORVANE_FAKE_ROBOT, else $CORVANE_BUILD/tools/, else build/tools/."""
    explicit = os.environ.get("CORVANE_FAKE_ROBOT")
    if explicit:
        return Path(explicit)
    build = os.environ.get("CORVANE_BUILD")
    if build:
        return Path(build) / "tools" / "fake_robot_service"
    return Path(__file__).resolve().parents[2] / "build" / "tools" / "fake_robot_service"


class FakeRobot:
    def __init__(
        self,
        script: Union[dict, str],
        *,
        executable: Optional[Union[str, Path]] = None,
        domain: int = 0,
        ready_timeout: float = 10.0,
    ) -> None:
        self._script = script if isinstance(script, str) else json.dumps(script)
        self._executable = Path(executable) if executable else find_executable()
        self._domain = domain
        self._ready_timeout = ready_timeout
        self._dir: Optional[str] = None
        self._proc: Optional[subprocess.Popen] = None
        self.record_path: Optional[Path] = None

    # -- life cycle ---------------------------------------------------------------------------

    def start(self) -> "FakeRobot":
        self._dir = tempfile.mkdtemp(prefix="fake_robot.")
        script_path = Path(self._dir) / "script.json"
        script_path.write_text(self._script, encoding="utf-8")
        self.record_path = Path(self._dir) / "records.jsonl"
        self.record_path.touch()
        try:
            self._proc = subprocess.Popen(
                [
                    str(self._executable),
                    "--script", str(script_path),
                    "--record", str(self.record_path),
                    "--domain", str(self._domain),
                    "--exit-on-eof",
                ],
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
            )
        except OSError as e:
            self._cleanup_dir()
            raise FakeRobotError(f"cannot start {self._executable}: {e}") from e
        try:
            self._wait_ready()
        except FakeRobotError:
            self.stop()
            raise
        return self

    def _wait_ready(self) -> None:
        assert self._proc is not None and self._proc.stdout is not None
        fd = self._proc.stdout.fileno()
        seen = b""
        deadline = time.monotonic() + self._ready_timeout
        while b"READY\n" not in seen:
            left = deadline - time.monotonic()
            if left <= 0:
                raise FakeRobotError("fake robot service not ready in time")
            readable, _, _ = select.select([fd], [], [], left)
            if not readable:
                continue
            chunk = os.read(fd, 256)
            if not chunk:
                code = self._proc.wait()
                raise FakeRobotError(f"fake robot service ended before it was ready (exit {code})")
            seen += chunk

    def stop(self, timeout: float = 5.0) -> Optional[int]:
        """Stops the service and returns its exit status (0 after a clean stop)."""
        proc, self._proc = self._proc, None
        code = None
        if proc is not None:
            for stream in (proc.stdin, proc.stdout):
                if stream is not None:
                    stream.close()
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
            try:
                code = proc.wait(timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
                raise FakeRobotError("fake robot service did not stop; killed")
        self._cleanup_dir()
        return code

    def _cleanup_dir(self) -> None:
        if self._dir is not None:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    def __enter__(self) -> "FakeRobot":
        return self.start()

    def __exit__(self, *exc: Any) -> None:
        self.stop()

    @property
    def pid(self) -> Optional[int]:
        return self._proc.pid if self._proc is not None else None

    # -- records ------------------------------------------------------------------------------

    def records(self, kind: Optional[str] = None, topic: Optional[str] = None) -> list[dict]:
        """Every record so far, in order, optionally of one kind and topic."""
        if self.record_path is None or not self.record_path.exists():
            return []
        text = self.record_path.read_text(encoding="utf-8")
        out = []
        # A last line without its line feed is still being written.
        for line in text.split("\n")[:-1]:
            record = json.loads(line)
            if kind is not None and record.get("kind") != kind:
                continue
            if topic is not None and record.get("topic") != topic:
                continue
            out.append(record)
        return out

    def requests(self, topic: Optional[str] = None) -> list[dict]:
        return self.records("request", topic)

    def samples(self, topic: Optional[str] = None) -> list[dict]:
        return self.records("sample", topic)

    def gripper_samples(self) -> list[dict]:
        return self.records("sample", "rt/gripper_control")

    def announced(self, topic: str, kind: str = "publication") -> list[dict]:
        """The writers ("publication") or readers ("subscription") other participants announced."""
        return self.records(kind, topic)

    def wait_for(
        self,
        kind: str,
        topic: Optional[str] = None,
        count: int = 1,
        timeout: float = 5.0,
        where: Optional[Callable[[dict], bool]] = None,
    ) -> list[dict]:
        """Waits until at least `count` matching records exist, or the time is up; returns them."""
        deadline = time.monotonic() + timeout
        while True:
            found = [r for r in self.records(kind, topic) if where is None or where(r)]
            if len(found) >= count or time.monotonic() > deadline:
                return found
            time.sleep(0.005)
