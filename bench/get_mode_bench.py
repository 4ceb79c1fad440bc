"""CorvaneClient.get_mode() from Python beside the SDK's own get_mode exchange, in one run.

    python3 bench/get_mode_bench.py --build build [--rounds 20] [--iterations 500] [--strict]

One fake robot service answers {"mode":2} to every get_mode. The two sides take turns, round by
round, so that both see the same machine load: first <build>/bench/get_mode_exchange (the SDK's
CorvaneClient::get_mode, timed in C++), then a fresh Python CorvaneClient timing get_mode() with
time.perf_counter_ns. Only one client exists at a time, so the service never answers two readers.
Each side warms up before it is timed. Prints p50 and p99 of both and what the Python layer adds at
p50; with --strict the exit status is 1 when that is more than 10%.
"""

import argparse
import sys
from pathlib import Path

from bench_common import load, percentile, python_round, sdk_round, summary

SCRIPT = {"record": False,
          "services": {"rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]}}}
LIMIT = 0.10


def main():
    parser = argparse.ArgumentParser(description="get_mode from Python beside the SDK")
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--iterations", type=int, default=500, help="timed calls per round")
    parser.add_argument("--warmup", type=int, default=200, help="untimed calls per round")
    parser.add_argument("--strict", action="store_true", help="fail above 10%% at p50")
    args = parser.parse_args()

    sdk, FakeRobot = load(args.build)
    exe = Path(args.build).resolve() / "bench" / "get_mode_exchange"
    sdk_us, py_us = [], []
    with FakeRobot(SCRIPT):
        for _ in range(args.rounds):
            sdk_us += sdk_round(exe, args.iterations, args.warmup)
            py_us += python_round(sdk.CorvaneClient, "get_mode", args.iterations, args.warmup)

    sdk_p50, py_p50 = percentile(sdk_us, 0.5), percentile(py_us, 0.5)
    added = py_p50 / sdk_p50 - 1.0
    print(f"get_mode round trip, {len(sdk_us)} calls per side in {args.rounds} alternating rounds")
    print(summary("SDK CorvaneClient::get_mode", sdk_us, 31))
    print(summary("Python CorvaneClient.get_mode()", py_us, 31))
    verdict = "within" if added <= LIMIT else "ABOVE"
    print(f"python layer adds {added * 100:+.1f}% at p50 ({py_p50 - sdk_p50:+.1f} us): "
          f"{verdict} the {LIMIT * 100:.0f}% budget")
    return 1 if args.strict and added > LIMIT else 0


if __name__ == "__main__":
    sys.exit(main())
