"""soak.py: the soak run from Python, through corvane_sdk_bindings.CorvaneClient.

Two phases against the fake robot service:

1. Exchanges: many calls on one client, each method's API id answered with its own kind of stray
   answers mixed in (foreign, intermediate, duplicate, big-endian, bad terminator, undecodable,
   late). Calls that carry a text argument are answered with status 409 and their own request body
   echoed, so the error each call raises names the call: a reply delivered to the wrong call shows
   as a foreign marker (counted "wrong"); any other unexpected outcome is counted "lost".
2. Client churn: clients created and dropped in a loop, some of them making one call first. Each
   makes its DDS endpoints on the process's participant and must take them with it: no thread,
   socket or memory may be left behind.

It prints calls per second, the RSS at the start (after a warm-up) and at the end of each phase,
and the thread and socket counts, then a last line that sums it up. Exit status 1 when a reply was
wrong or lost, when threads or sockets were left behind, or when the RSS grew by more than
--rss-limit-mib.

    PYTHONPATH=build/python CORVANE_BUILD=build python3 bench/soak.py [--exchanges N]
        [--clients N] [--late N] [--rss-limit-mib N]
"""

import argparse
import os
import random
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "python"))

import corvane_sdk_bindings as csb  # noqa: E402
from fake_robot import FakeRobot  # noqa: E402

STARTUP_WAIT = 0.3  # discovery of a new client's endpoints by the fake service
CONFLICT = "RPC error: Request conflicts with current robot state: "
TIMEOUT = "RPC error: RPC request timed out after "

# name: (method, API id, reply step, expected outcome, weight)
#   outcome "own": raises CorvaneSdkError naming the call's own marker (status 409, body echoed)
#   "mode": returns GetModeResponse with mode 1; "dds": raises a DDS receive error;
#   "timeout": raises the RPC time-out (the answer comes after the client's 5 s)
KINDS = {
    "conflict": ("play_sound", 2020, {"echo": True, "status": 409}, "own", 30),
    "foreign": ("replay_trajectory", 2028, {"echo": True, "status": 409, "foreign_first": 2},
                "own", 15),
    "intermediate_duplicate": ("activate_custom_trained_traj", 2033,
                               {"echo": True, "status": 409, "intermediate": 2,
                                "duplicate": True}, "own", 15),
    "bad_terminator": ("unload_custom_trained_traj", 2034,
                       {"echo": True, "status": 409, "malformed": "bad_terminator"}, "own", 10),
    "mode_big_endian": ("get_mode", 2017, {"body": '{"mode":1}', "foreign_first": 1,
                                           "duplicate": True, "malformed": "enc_be_ok"},
                        "mode", 20),
    "enc2": ("get_status", 2018, {"malformed": "enc2"}, "dds", 5),
    "truncated": ("get_robot_info", 2022, {"malformed": "truncated"}, "dds", 5),
    "late": ("stop_sound", 2021, {"delay_ms": 5300}, "timeout", 0),
}


def script():
    return {"record": False,
            "services": {"rt/LocoApiTopic": {str(k[1]): [k[2]] for k in KINDS.values()}}}


def usage():
    with open("/proc/self/statm") as f:
        resident_pages = int(f.read().split()[1])
    fds = os.listdir("/proc/self/fd")
    sockets = 0
    for fd in fds:
        try:
            sockets += os.readlink(f"/proc/self/fd/{fd}").startswith("socket:")
        except OSError:
            pass
    return {"rss": resident_pages * os.sysconf("SC_PAGESIZE") / 2**20,
            "threads": len(os.listdir("/proc/self/task")), "sockets": sockets}


def one_call(client, name, i):
    """Makes one call of kind `name`; returns None when the outcome is right, else (wrong, why)."""
    method, _, _, outcome, _ = KINDS[name]
    marker = f"#n={i};"
    try:
        if outcome == "own":
            result = getattr(client, method)(marker)
        else:
            result = getattr(client, method)()
    except csb.CorvaneSdkError as e:
        text = str(e)
        if outcome == "own":
            if marker in text and text.startswith(CONFLICT):
                return None
            return ("#n=" in text, f"another call's error: {text[:120]}")
        if outcome == "dds" and text.startswith("DDS error"):
            return None
        if outcome == "timeout" and text.startswith(TIMEOUT):
            return None
        return ("#n=" in text, f"unexpected error: {text[:120]}")
    if outcome == "mode" and isinstance(result, csb.GetModeResponse) and result.mode == 1:
        return None
    return (False, f"unexpected result: {result!r}")


def exchanges(count, late, seed):
    rng = random.Random(seed)
    names = [n for n, k in KINDS.items() if k[4] > 0]
    weights = [KINDS[n][4] for n in names]
    late_at = set(rng.sample(range(count // 10, count), min(late, count - count // 10)))
    warmup = min(count // 20, 1000)
    client = csb.CorvaneClient(startup_wait_sec=STARTUP_WAIT)
    wrong = lost = 0
    start = t0 = None
    for i in range(count):
        if i == warmup:
            start, t0 = usage(), time.monotonic()
        name = "late" if i in late_at else rng.choices(names, weights)[0]
        bad = one_call(client, name, i)
        if bad:
            wrong += bad[0]
            lost += not bad[0]
            if wrong + lost <= 10:
                print(f"soak.py: exchange {i} ({name}): {bad[1]}", file=sys.stderr)
    seconds = time.monotonic() - t0
    end = usage()
    del client
    return {"calls_per_s": (count - warmup) / seconds, "seconds": seconds, "start": start,
            "end": end, "wrong": wrong, "lost": lost, "measured": count - warmup}


def churn(count):
    """Creates and drops `count` clients; every 10th makes one call before it goes."""
    warmup = min(10, count // 5)
    wrong = lost = 0
    start = None
    for i in range(count):
        if i == warmup:
            start = usage()
        client = csb.CorvaneClient(startup_wait_sec=STARTUP_WAIT if i % 10 == 0 else None)
        if i % 10 == 0:
            bad = one_call(client, "conflict", i)
            if bad:
                wrong += bad[0]
                lost += not bad[0]
                print(f"soak.py: churn client {i}: {bad[1]}", file=sys.stderr)
        del client
    # The DDS library lets go of a dropped client's endpoints a moment after it is deleted.
    time.sleep(0.2)
    return {"start": start, "end": usage(), "wrong": wrong, "lost": lost}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exchanges", type=int, default=100_000)
    parser.add_argument("--clients", type=int, default=300)
    parser.add_argument("--late", type=int, default=2, help="calls answered after the time-out")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--rss-limit-mib", type=float, default=4.0, help="0: not judged")
    args = parser.parse_args()

    with FakeRobot(script()):
        ex = exchanges(args.exchanges, args.late, args.seed)
        ch = churn(args.clients)

    def grew(phase):
        return phase["end"]["rss"] - phase["start"]["rss"]

    print(f"soak.py: {args.exchanges} exchanges on one CorvaneClient, {args.late} late")
    print(f"calls/s {ex['calls_per_s']:.0f} ({ex['seconds']:.1f} s for {ex['measured']} "
          f"exchanges after warm-up)")
    print(f"exchanges RSS MiB: start {ex['start']['rss']:.1f}, end {ex['end']['rss']:.1f}, "
          f"growth {grew(ex):+.2f}")
    print(f"churn of {args.clients} clients: RSS MiB start {ch['start']['rss']:.1f}, "
          f"end {ch['end']['rss']:.1f}, growth {grew(ch):+.2f}; threads "
          f"{ch['start']['threads']} -> {ch['end']['threads']}; sockets "
          f"{ch['start']['sockets']} -> {ch['end']['sockets']}")
    wrong, lost = ex["wrong"] + ch["wrong"], ex["lost"] + ch["lost"]
    rss_ok = args.rss_limit_mib <= 0 or max(grew(ex), grew(ch)) <= args.rss_limit_mib
    left_behind = (ch["end"]["threads"] > ch["start"]["threads"]
                   or ch["end"]["sockets"] > ch["start"]["sockets"])
    ok = wrong == 0 and lost == 0 and rss_ok and not left_behind
    print(f"soak.py {'passed' if ok else 'FAILED'}: {args.exchanges} exchanges, {wrong} wrong, "
          f"{lost} lost, {ex['calls_per_s']:.0f} calls/s, RSS {ex['start']['rss']:.1f} -> "
          f"{ex['end']['rss']:.1f} MiB, {args.clients} clients churned"
          f"{'' if rss_ok else ' (RSS grew too much)'}"
          f"{' (threads or sockets left behind)' if left_behind else ''}")
    sys.stdout.flush()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
