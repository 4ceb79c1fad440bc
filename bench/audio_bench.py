"""AudioClient from Python: call latency beside CorvaneClient.get_mode(), and what a client that
uses every audio operation holds.

    python3 bench/audio_bench.py --build build [--rounds 20] [--iterations 300] [--clients 10]

One fake robot service answers the locomotion service's get_mode and every audio topic.

1. Latency: a registered, warm AudioClient and a warm CorvaneClient take turns round by round
   (get_mode, then start_player(7), then get_player_info(7)), so that all see the same machine
   load. Prints p50 and p99 of each and start_player's p50 against get_mode's (budget 1.10x).
2. Resources: a new client's thread count, open file descriptors and resident size after its first
   call (registration and one operation), then after it has used every operation (budget: the
   same threads and descriptors, at most 8 MiB more). Then that many such clients made, used and
   dropped in turn: resident size and threads after each, which should stay flat.
"""

import argparse
import gc
import os
import sys
import time

from bench_common import load, percentile

RATIO_BUDGET = 1.10
RSS_BUDGET_MIB = 8.0


def process_state():
    """(threads, open descriptors, resident KiB) of this process."""
    threads = len(os.listdir("/proc/self/task"))
    fds = len(os.listdir("/proc/self/fd"))
    rss = 0
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    return threads, fds, rss


def timed(call, iterations):
    now = time.perf_counter_ns
    us = []
    for _ in range(iterations):
        start = now()
        call()
        us.append((now() - start) / 1000.0)
    return us


def every_operation(sdk, client):
    """One call of each operation but the registration, which the client has made already."""
    s = 7
    calls = [
        lambda: client.init_player(sdk.PlayerInitOptions.pcm_stream()),
        lambda: client.start_player(s), lambda: client.pause_player(s),
        lambda: client.stop_player(s), lambda: client.reset_player(s),
        lambda: client.destroy_player(s), lambda: client.set_player_volume(s, 0.5),
        lambda: client.get_player_info(s), lambda: client.send_pcm_data(s, b"\x00\x01"),
        lambda: client.init_recorder(sdk.RecorderInitOptions("/tmp/r.wav")),
        lambda: client.start_recorder(s), lambda: client.pause_recorder(s),
        lambda: client.stop_recorder(s), lambda: client.destroy_recorder(s),
        lambda: client.get_recorder_info(s), client.get_doa_angle,
        lambda: client.set_system_volume(0.5), client.get_system_volume,
        lambda: client.set_system_mute(False), client.get_system_mute,
        lambda: client.init_capture_stream(sdk.AudioCaptureStreamOptions()),
        lambda: client.start_capture_stream(s), lambda: client.pause_capture_stream(s),
        lambda: client.stop_capture_stream(s), lambda: client.destroy_capture_stream(s),
        lambda: client.get_capture_stream_info(s),
        lambda: client.get_devices(sdk.AudioDeviceQueryType.OUTPUTS),
        client.start_bluetooth_scan, client.stop_bluetooth_scan, client.get_bluetooth_devices,
        lambda: client.connect_bluetooth_device(sdk.BluetoothConnectOptions("AA")),
        lambda: client.disconnect_bluetooth_device("AA"),
        lambda: client.forget_bluetooth_device("AA"),
    ]
    assert len(calls) == 33
    for call in calls:
        call()


def main():
    parser = argparse.ArgumentParser(description="AudioClient latency and resources")
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--iterations", type=int, default=300, help="timed calls per round")
    parser.add_argument("--warmup", type=int, default=100)
    parser.add_argument("--clients", type=int, default=10)
    parser.add_argument("--startup-wait", type=float, default=0.25)
    args = parser.parse_args()

    sdk, FakeRobot = load(args.build)
    from audio_service import audio_script, reply  # on the path that load() set

    script = audio_script({
        "get_player_info": [reply({"ret_code": 0, "state": 2, "played_bytes": 100,
                                   "total_bytes": 1000, "volume": 0.8})],
        "init_player": [reply({"ret_code": 0, "session_id": 7})],
        "init_recorder": [reply({"ret_code": 0, "session_id": 7})],
        "init_capture_stream": [reply({"ret_code": 0, "session_id": 7})],
        "get_recorder_info": [reply({"ret_code": 0, "state": 2, "captured_bytes": 1})],
        "get_doa_angle": [reply({"ret_code": 0, "angle_deg": 1})],
        "get_system_volume": [reply({"ret_code": 0, "volume": 0.5})],
        "get_system_mute": [reply({"ret_code": 0, "mute": False})],
        "get_capture_stream_info": [reply({"ret_code": 0, "state": 2})],
        "connect_bluetooth_device": [reply({"ret_code": 0, "active_profile": 1, "device": {
            "address": "AA", "state": 3, "major_class": 0}})],
    })
    script["record"] = False
    script["services"]["rt/LocoApiTopic"] = {"2017": [{"body": '{"mode":2}'}]}

    wait = args.startup_wait
    with FakeRobot(script):
        # --- 1. Latency ------------------------------------------------------------------------
        motion = sdk.CorvaneClient(startup_wait_sec=0.3)
        audio = sdk.AudioClient(startup_wait_sec=0.3)
        audio.init()
        for _ in range(args.warmup):
            motion.get_mode()
            audio.start_player(7)
            audio.get_player_info(7)
        mode_us, start_us, info_us = [], [], []
        for _ in range(args.rounds):
            mode_us += timed(motion.get_mode, args.iterations)
            start_us += timed(lambda: audio.start_player(7), args.iterations)
            info_us += timed(lambda: audio.get_player_info(7), args.iterations)
        del motion, audio
        gc.collect()

        mode_p50, start_p50 = percentile(mode_us, 0.5), percentile(start_us, 0.5)
        print(f"latency, {len(mode_us)} calls each in {args.rounds} alternating rounds")
        for label, us in [("CorvaneClient.get_mode()      ", mode_us),
                          ("AudioClient.start_player(7)   ", start_us),
                          ("AudioClient.get_player_info(7)", info_us)]:
            print(f"  {label} p50 {percentile(us, 0.5):8.1f} us   p99 {percentile(us, 0.99):8.1f} us")
        ratio = start_p50 / mode_p50
        print(f"  start_player p50 / get_mode p50 = {ratio:.3f} "
              f"({'within' if ratio <= RATIO_BUDGET else 'ABOVE'} the {RATIO_BUDGET:.2f}x budget)")

        # --- 2. Resources ----------------------------------------------------------------------
        client = sdk.AudioClient(startup_wait_sec=wait)
        client.get_doa_angle()  # registration and one operation: two RpcClients
        first = process_state()
        every_operation(sdk, client)
        full = process_state()
        del client
        gc.collect()
        extra_mib = (full[2] - first[2]) / 1024.0
        print("one client, after its first call -> after every operation")
        print(f"  threads {first[0]} -> {full[0]}, descriptors {first[1]} -> {full[1]}, "
              f"RSS {first[2]} KiB -> {full[2]} KiB (+{extra_mib:.2f} MiB, "
              f"{(full[2] - first[2]) / 32:.0f} KiB per further operation; "
              f"budget {RSS_BUDGET_MIB:.0f} MiB)")

        after = []
        for _ in range(args.clients):
            client = sdk.AudioClient(startup_wait_sec=wait)
            client.get_doa_angle()
            every_operation(sdk, client)
            del client
            gc.collect()
            after.append(process_state())
        print(f"{args.clients} clients made, used on every operation and dropped in turn:")
        print("  after each: threads " + " ".join(str(s[0]) for s in after))
        print("              descriptors " + " ".join(str(s[1]) for s in after))
        print("              RSS MiB " + " ".join(f"{s[2] / 1024:.1f}" for s in after))
    return 0


if __name__ == "__main__":
    sys.exit(main())
