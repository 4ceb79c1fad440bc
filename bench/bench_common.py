"""What the Python benchmarks share: loading the built module and the fake robot driver, running
the SDK side's timed program (bench/timed_calls.hpp), timing a Python client's call, and
percentiles.
"""

import gc
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def load(build):
    """Imports corvane_sdk_bindings from <build>/python and FakeRobot; returns both."""
    build = Path(build).resolve()
    sys.path.insert(0, str(build / "python"))
    sys.path.insert(0, str(ROOT / "tests" / "python"))
    os.environ.setdefault("CORVANE_BUILD", str(build))
    import corvane_sdk_bindings
    from fake_robot import FakeRobot
    return corvane_sdk_bindings, FakeRobot


def percentile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))]


def summary(label, values, width=42):
    return (f"  {label:<{width}} p50 {percentile(values, 0.5):8.1f} us   p99 "
            f"{percentile(values, 0.99):8.1f} us   mean {statistics.fmean(values):8.1f} us")


def sdk_round(exe, iterations, warmup, *extra, timeout=300):
    """Runs the SDK side's program once and returns its latencies in microseconds."""
    out = subprocess.run([str(exe), "--iterations", str(iterations), "--warmup", str(warmup),
                          *extra], capture_output=True, text=True, check=True,
                         timeout=timeout).stdout
    for line in out.splitlines():
        if line.startswith("latencies_us"):
            return [float(v) for v in line.split()[1:]]
    raise RuntimeError(f"{Path(exe).name} printed no latencies")


def python_round(make, method, iterations, warmup, check=None):
    """Times `method` of a fresh client (made with a 0.3 s startup wait) call by call."""
    client = make(startup_wait_sec=0.3)
    call = getattr(client, method)
    if check is not None:
        check(call())
    for _ in range(warmup):
        call()
    us = []
    now = time.perf_counter_ns
    for _ in range(iterations):
        start = now()
        call()
        us.append((now() - start) / 1000.0)
    del client, call
    gc.collect()  # the client's endpoints go before the next round starts
    return us
