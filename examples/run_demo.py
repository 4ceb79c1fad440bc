"""Runs the motion, audio, speech and perception examples against the fake robot service, so
that they work on any machine.

    python3 examples/run_demo.py --build build

It starts <build>/tools/fake_robot_service with examples/fake_robot_script.json (the checked-in
sample script: every service the examples use accepts their calls and answers their queries, and
each long-running speech operation publishes its final result), runs each example with
PYTHONPATH=<build>/python, prints what the service received, and stops the service. The exit
status is 1 when any example failed or the service could not be started, else 0.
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
SCRIPT = HERE / "fake_robot_script.json"
EXAMPLES = ["motion_demo.py", "audio_demo.py", "speech_demo.py", "perception_demo.py"]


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
    parser = argparse.ArgumentParser(description="Runs the examples against a fake robot.")
    parser.add_argument("--build", default="build", help="the CMake build directory")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    service = build / "tools" / "fake_robot_service"
    if not service.exists():
        print(f"run_demo: {service} is missing; build first (make build)", file=sys.stderr)
        return 1

    with tempfile.TemporaryDirectory(prefix="corvane_demo.") as tmp:
        record_path = Path(tmp) / "records.jsonl"
        # --exit-on-eof: the service leaves when its standard input, our pipe, closes, so it
        # cannot outlive this script.
        proc = subprocess.Popen(
            [str(service), "--script", str(SCRIPT), "--record", str(record_path),
             "--exit-on-eof"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            if not wait_ready(proc, 10.0):
                print("run_demo: the fake robot service did not start", file=sys.stderr)
                return 1
            print(f"fake robot service running (pid {proc.pid})\n")
            env = dict(os.environ)
            env["PYTHONPATH"] = os.pathsep.join(
                p for p in (str(build / "python"), env.get("PYTHONPATH", "")) if p)
            failed = []
            for example in EXAMPLES:
                print(f"=== {example}", flush=True)
                run = subprocess.run(
                    [sys.executable, str(HERE / example), "--startup-wait", "0.5"], env=env)
                if run.returncode != 0:
                    failed.append(f"{example} (exit status {run.returncode})")
                print(flush=True)
            # Give the gripper samples, written without an answer, a moment to be recorded.
            time.sleep(0.2)
            print_records(record_path)
        finally:
            proc.stdin.close()
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            print("\nfake robot service stopped")
    if failed:
        print(f"run_demo: FAILED: {', '.join(failed)}", file=sys.stderr)
        return 1
    print("run_demo: every example ran to its end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
