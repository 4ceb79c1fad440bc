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
import gc
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SCRIPT = {"record": False,
          "services": {"rt/LocoApiTopic": {"2017": [{"body": '{"mode":2}'}]}}}
LIMIT = 0.10


def percentile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))]


def sdk_round(exe, iterations, warmup):
    out = subprocess.run([str(exe), "--iterations", str(iterations), "--warmup", str(warmup)],
                         capture_output=True, text=True, check=True, timeout=300).stdout
    for line in out.splitlines():
        if line.startswith("latencies_us"):
            return [float(v) for v in line.split()[1:]]
    raise RuntimeError("get_mode_exchange printed no latencies")


def python_round(sdk, iterations, warmup):
    client = sdk.CorvaneClient(startup_wait_sec=0.3)
    get_mode = client.get_mode
    for _ in range(warmup):
        get_mode()
    us = []
    now = time.perf_counter_ns
    for _ in range(iterations):
        start = now()
        get_mode()
        us.append((now() - start) / 1000.0)
    del client, get_mode
    gc.collect()  # the participant goes before the next round starts
    return us


def main():
    parser = argparse.ArgumentParser(description="get_mode from Python beside the SDK")
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--iterations", type=int, default=500, help="timed calls per round")
    parser.add_argument("--warmup", type=int, default=200, help="untimed calls per round")
    parser.add_argument("--strict", action="store_true", help="fail above 10%% at p50")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    sys.path.insert(0, str(build / "python"))
    sys.path.insert(0, str(ROOT / "tests" / "python"))
    os.environ.setdefault("CORVANE_BUILD", str(build))
    import corvane_sdk_bindings as sdk
    from fake_robot import FakeRobot

    exe = build / "bench" / "get_mode_exchange"
    sdk_us, py_us = [], []
    with FakeRobot(SCRIPT):
        for _ in range(args.rounds):
            sdk_us += sdk_round(exe, args.iterations, args.warmup)
            py_us += python_round(sdk, args.iterations, args.warmup)

    sdk_p50, py_p50 = percentile(sdk_us, 0.5), percentile(py_us, 0.5)
    added = py_p50 / sdk_p50 - 1.0
    print(f"get_mode round trip, {len(sdk_us)} calls per side in {args.rounds} alternating rounds")
    print(f"  SDK CorvaneClient::get_mode     p50 {sdk_p50:8.1f} us   p99 "
          f"{percentile(sdk_us, 0.99):8.1f} us   mean {statistics.fmean(sdk_us):8.1f} us")
    print(f"  Python CorvaneClient.get_mode() p50 {py_p50:8.1f} us   p99 "
          f"{percentile(py_us, 0.99):8.1f} us   mean {statistics.fmean(py_us):8.1f} us")
    verdict = "within" if added <= LIMIT else "ABOVE"
    print(f"python layer adds {added * 100:+.1f}% at p50 ({py_p50 - sdk_p50:+.1f} us): "
          f"{verdict} the {LIMIT * 100:.0f}% budget")
    return 1 if args.strict and added > LIMIT else 0


if __name__ == "__main__":
    sys.exit(main())
