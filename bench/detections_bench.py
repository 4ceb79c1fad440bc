"""VisionClient.get_detection_object() from Python beside the SDK's own detection query and beside
CameraClient.get_cameras() handing the same reply text to Python as raw JSON, in one run.

    python3 bench/detections_bench.py --build build [--rounds 10] [--iterations 300] [--strict]

One fake robot service answers every detection query and every camera listing with the same
reply: {"objects":[...100 detections...],"count":100}, about 12 KiB. The three sides take turns,
round by round, so that all see the same machine load: <build>/bench/detections_exchange (the
SDK's VisionClient::get_detection_object, timed in C++), then a fresh Python VisionClient timing
get_detection_object() (100 DetectResults objects per call), then a fresh Python CameraClient
timing get_cameras() (the same text as dicts and lists through json.loads). One client exists at a
time. Each side warms up before it is timed. Prints p50 and p99 of all three and, last, what the
Python vision layer adds at p50 over the SDK call; with --strict the exit status is 1 when that is
more than 15%.
"""

import argparse
import json
import sys
from pathlib import Path

from bench_common import load, percentile, python_round, sdk_round, summary

COUNT = 100
LIMIT = 0.15


def reply_text():
    objects = [{"xmin": 10 + i, "ymin": 20 + i, "xmax": 300 + i, "ymax": 400 + i,
                "position": [0.125 * i, -1.5 + 0.01 * i, 2.25], "tag": f"object_{i:03d}",
                "conf": round(0.5 + i / 250.0, 4), "rgb_mean": [i, 2 * i, 255 - i]}
               for i in range(COUNT)]
    return json.dumps({"objects": objects, "count": COUNT}, separators=(",", ":"))


def main():
    parser = argparse.ArgumentParser(description="detections from Python beside the SDK")
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--iterations", type=int, default=300, help="timed calls per round")
    parser.add_argument("--warmup", type=int, default=100, help="untimed calls per round")
    parser.add_argument("--strict", action="store_true", help="fail above 15%% at p50")
    args = parser.parse_args()

    sdk, FakeRobot = load(args.build)

    body = reply_text()
    script = {"record": False, "services": {
        "rt/VisionApiTopic": {"3002": [{"body": body}]},
        "rt/CameraApiTopic": {"3100": [{"body": body}]},
    }}

    def detections_ok(found):
        assert len(found) == COUNT and type(found[0]) is sdk.DetectResults

    def cameras_ok(info):
        assert len(info.body["objects"]) == COUNT

    exe = Path(args.build).resolve() / "bench" / "detections_exchange"
    sdk_us, vision_us, camera_us = [], [], []
    with FakeRobot(script):
        for _ in range(args.rounds):
            sdk_us += sdk_round(exe, args.iterations, args.warmup, "--expect", str(COUNT))
            vision_us += python_round(sdk.VisionClient, "get_detection_object", args.iterations,
                                      args.warmup, detections_ok)
            camera_us += python_round(sdk.CameraClient, "get_cameras", args.iterations,
                                      args.warmup, cameras_ok)

    sdk_p50, vision_p50 = percentile(sdk_us, 0.5), percentile(vision_us, 0.5)
    added = vision_p50 / sdk_p50 - 1.0
    print(f"{COUNT} detections ({len(body)} bytes) per reply, {len(sdk_us)} calls per side in "
          f"{args.rounds} alternating rounds")
    print(summary("SDK VisionClient::get_detection_object", sdk_us))
    print(summary("Python VisionClient.get_detection_object()", vision_us))
    print(summary("Python CameraClient.get_cameras() (raw)", camera_us))
    verdict = "within" if added <= LIMIT else "ABOVE"
    print(f"python vision layer adds {added * 100:+.1f}% at p50 "
          f"({vision_p50 - sdk_p50:+.1f} us): {verdict} the {LIMIT * 100:.0f}% budget")
    return 1 if args.strict and added > LIMIT else 0


if __name__ == "__main__":
    sys.exit(main())
