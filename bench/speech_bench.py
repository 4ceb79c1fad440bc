"""The speech client's long-running operations, measured in one run against the fake robot service
(start answered at once, final event right after):

    python3 bench/speech_bench.py --build build [--rounds 10] [--strict]

1. What an operation costs beyond an exchange: LuiClient.synthesize_speech() beside
   send_tts_text() on one client, call by call in turn, so both see the same load. The operation
   adds the start's registration and the wait for the final event, which the event pump delivers
   within one idle sleep (5 ms); budget: at most 5 ms more at p50.
2. What the Python layer costs on the largest clip that passes (120 s of 16 kHz mono 16-bit PCM,
   5,120,000 Base64 characters): LuiClient.recognize_audio_once() from Python beside the SDK's own
   call in C++ (<build>/bench/speech_exchange), round by round; budget: at most 10% at p50.

Only one client exists at a time, so the service never answers two readers. Each side warms up
before it is timed. With --strict the exit status is 1 when a budget is exceeded.

A 5 MB request crosses loopback as thousands of fragments; when the receiving service falls behind
and some are lost, the reliable protocol resends them one heartbeat later, so single calls take
either about 15 to 50 ms or 100 ms and more. The percentiles of (2) therefore move from run to run
with the share of slow calls: judge them over many rounds, with p10 showing the fast mode.
"""

import argparse
import gc
import statistics
import sys
import time
from pathlib import Path

from bench_common import load, percentile, sdk_round

EVENTS = "rt/LuiApiOperationEvent"
FINAL = '{"event_type":2,"result_code":1,"status":0}'
SCRIPT = {"record": False, "event_topics": [EVENTS], "services": {"rt/LuiApiTopic": {
    "1100": [{"events": [{"topic": EVENTS, "header": FINAL,
                          "body": '{"audio_base64":"UklGRg==","sample_rate_hz":16000,"channels":1,'
                                  '"bits_per_sample":16,"format":"wav"}'}]}],
    "1101": [{"events": [{"topic": EVENTS, "header": FINAL, "body": '{"text":"heard"}'}]}],
    "*": [{"status": 0}],
}}}
CLIP_CHARS = 5_120_000
OPERATION_BUDGET_US = 5000.0
PYTHON_LAYER_BUDGET = 0.10


def line(label, us):
    return (f"  {label:40s} p10 {percentile(us, 0.1):8.1f}  p50 {percentile(us, 0.5):8.1f}  "
            f"p99 {percentile(us, 0.99):8.1f}  mean {statistics.fmean(us):8.1f} us")


def timed(call, iterations, out):
    now = time.perf_counter_ns
    for _ in range(iterations):
        start = now()
        call()
        out.append((now() - start) / 1000.0)


def operation_round(sdk, iterations, warmup, text_us, synth_us):
    client = sdk.LuiClient(startup_wait_sec=0.3)
    client.start_tts(sdk.LuiTtsConfig("v"))
    param = sdk.LuiTtsParameter("Hello")
    req = sdk.LuiSynthesizeSpeechRequest("Hello")
    send, synth = client.send_tts_text, client.synthesize_speech
    for _ in range(warmup):
        send(param)
        synth(req)
    for _ in range(iterations):
        timed(lambda: send(param), 1, text_us)
        timed(lambda: synth(req), 1, synth_us)
    del client, send, synth
    gc.collect()  # the client's endpoints go before the next round starts


def python_clip_round(sdk, iterations, warmup, out):
    client = sdk.LuiClient(startup_wait_sec=0.3)
    req = sdk.LuiRecognizeAudioRequest.from_pcm_base64("A" * CLIP_CHARS)
    recognize = client.recognize_audio_once
    for _ in range(warmup):
        recognize(req)
    timed(lambda: recognize(req), iterations, out)
    del client, recognize
    gc.collect()


def main():
    parser = argparse.ArgumentParser(description="speech operations from Python beside the SDK")
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--iterations", type=int, default=100, help="timed pairs per round (1)")
    parser.add_argument("--clip-iterations", type=int, default=20, help="timed clips per round (2)")
    parser.add_argument("--warmup", type=int, default=5, help="untimed calls per round")
    parser.add_argument("--strict", action="store_true", help="fail when a budget is exceeded")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    sdk, FakeRobot = load(build)

    exe = build / "bench" / "speech_exchange"
    text_us, synth_us, sdk_us, py_us = [], [], [], []
    with FakeRobot(SCRIPT):
        for _ in range(args.rounds):
            operation_round(sdk, args.iterations, args.warmup, text_us, synth_us)
            sdk_us += sdk_round(exe, args.clip_iterations, args.warmup, "--chars", str(CLIP_CHARS),
                                timeout=600)
            python_clip_round(sdk, args.clip_iterations, args.warmup, py_us)

    failed = False
    added_us = percentile(synth_us, 0.5) - percentile(text_us, 0.5)
    print(f"1. an operation beside an exchange, {len(text_us)} calls each in {args.rounds} rounds")
    print(line("LuiClient.send_tts_text()", text_us))
    print(line("LuiClient.synthesize_speech()", synth_us))
    ok = added_us <= OPERATION_BUDGET_US
    failed |= not ok
    print(f"   the operation adds {added_us:+.1f} us at p50: "
          f"{'within' if ok else 'ABOVE'} the {OPERATION_BUDGET_US / 1000:.0f} ms budget")

    added = percentile(py_us, 0.5) / percentile(sdk_us, 0.5) - 1.0
    print(f"2. recognize_audio_once with {CLIP_CHARS:,} Base64 characters, {len(sdk_us)} calls "
          f"per side in {args.rounds} alternating rounds")
    print(line("SDK LuiClient::recognize_audio_once", sdk_us))
    print(line("Python LuiClient.recognize_audio_once()", py_us))
    fast = 1.5 * min(percentile(sdk_us, 0.1), percentile(py_us, 0.1))
    print(f"   calls slower than 1.5 x the fast mode ({fast / 1000:.1f} ms): SDK "
          f"{sum(v > fast for v in sdk_us) / len(sdk_us) * 100:.0f}%, Python "
          f"{sum(v > fast for v in py_us) / len(py_us) * 100:.0f}%; p10 "
          f"{(percentile(py_us, 0.1) / percentile(sdk_us, 0.1) - 1) * 100:+.1f}%")
    ok = added <= PYTHON_LAYER_BUDGET
    failed |= not ok
    print(f"   the Python layer adds {added * 100:+.1f}% at p50 "
          f"({percentile(py_us, 0.5) - percentile(sdk_us, 0.5):+.1f} us): "
          f"{'within' if ok else 'ABOVE'} the {PYTHON_LAYER_BUDGET * 100:.0f}% budget")
    return 1 if args.strict and failed else 0


if __name__ == "__main__":
    sys.exit(main())
