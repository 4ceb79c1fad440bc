"""Runs the motion, audio, speech and perception examples against the fake robot service, so
that they work on any machine.

    python3 examples/run_demo.py --build build

It starts <build>/tools/fake_robot_service with a small script (a locomotion service that accepts
every command and answers the mode and status queries, and a gripper listener), runs
examples/motion_demo.py with PYTHONPATH=<build>/python, prints what the service received, and
stops the service. The exit status is the example's, or 1 when the service cannot be started.
"""

import argparse
import json
import os
import select
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent

SCRIPT = {
    "services": {
        "rt/LocoApiTopic": {
            "2017": [{"body": '{"mode":2}'}],
            "2018": [{"body": '{"current_mode":2,"current_body_control":3,"current_actions":[2]}'}],
            "*": [{"status": 0, "body": "{}"}],
        }
    },
    "gripper": True,
}
SCRIPT["services"].update(__import__("audio_demo").SERVICES)  # the audio example's services
SCRIPT["services"].update(__import__("speech_demo").FAKE_SERVICES)  # and the speech example's
SCRIPT["event_topics"] = __import__("speech_demo").FAKE_EVENT_TOPICS
SCRIPT["services"].update(json.loads((HERE / "perception_services.json").read_text()))


def wait_ready(proc, timeout):
    """Waits for the service's READY line; False when it ended or took too long."""
    deadline = time.monotonic() + timeout
    seen = b""
    fd = proc.stdout.fileno()
    while b"READY\n" not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        readable, _, _ = select.select([fd], [], [], left)
        if readable:
            chunk = os.read(fd, 256)
            if not chunk:
                return False
            seen += chunk
    return True


def print_records(path):
    print("\nThe fake robot received:")
    for line in path.read_text(encoding="utf-8").splitlines():
        record = json.loads(line)
        if record.get("kind") == "request":
            body = record["body"]
            body = body if len(body) <= 200 else f"{body[:200]}... ({len(body)} characters)"
            print(f"  request  {record['topic']}  header={record['header']}  "
                  f"body={body or '(empty)'}")
        elif record.get("kind") == "sample" and record.get("topic") == "rt/gripper_control":
            print(f"  sample   rt/gripper_control  hand={record['hand']} "
                  f"position={record['position']} force={record['force']} "
                  f"speed={record['speed']}")


def main():
    parser = argparse.ArgumentParser(description="Runs the motion example against a fake robot.")
    parser.add_argument("--build", default="build", help="the CMake build directory")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    service = build / "tools" / "fake_robot_service"
    if not service.exists():
        print(f"run_demo: {service} is missing; build first (make build)", file=sys.stderr)
        return 1

    with tempfile.TemporaryDirectory(prefix="corvane_demo.") as tmp:
        script_path = Path(tmp) / "script.json"
        script_path.write_text(json.dumps(SCRIPT), encoding="utf-8")
        record_path = Path(tmp) / "records.jsonl"
        # The service leaves when its standard input closes, so it cannot outlive this script.
        proc = subprocess.Popen(
            [str(service), "--script", str(script_path), "--record", str(record_path)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            if not wait_ready(proc, 10.0):
                print("run_demo: the fake robot service did not start", file=sys.stderr)
                return 1
            print(f"fake robot service running (pid {proc.pid})\n")
            env = dict(os.environ)
            env["PYTHONPATH"] = os.pathsep.join(
                p for p in (str(build / "python"), env.get("PYTHONPATH", "")) if p)
            example = subprocess.run(
                [sys.executable, str(HERE / "motion_demo.py"), "--startup-wait", "0.5"], env=env)
            audio = subprocess.run(
                [sys.executable, str(HERE / "audio_demo.py"), "--startup-wait", "0.5"], env=env)
            speech = subprocess.run(
                [sys.executable, str(HERE / "speech_demo.py"), "--startup-wait", "0.5"], env=env)
            perception = subprocess.run(
                [sys.executable, str(HERE / "perception_demo.py"), "--startup-wait", "0.5"],
                env=env)
            # Give the gripper samples, written without an answer, a moment to be recorded.
            time.sleep(0.2)
            print_records(record_path)
            return (example.returncode or audio.returncode or speech.returncode
                    or perception.returncode)
        finally:
            proc.stdin.close()
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            print("\nfake robot service stopped")


if __name__ == "__main__":
    sys.exit(main())
