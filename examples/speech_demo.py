"""A first Python program on speech: say a text through the AI chat service, run a TTS session,
synthesise speech, and recognise a short clip of audio once and within a recognizer session,
printing each call and what came back.

Run it beside the robot's services (or the fake robot service, see run_demo.py):

    PYTHONPATH=build/python python3 examples/speech_demo.py [--startup-wait SECONDS]

It stops at the first call that fails, with exit status 1; the two calls that the client must
refuse before sending anything stop it when they go through.
"""

import argparse
import base64
import sys

from demo_step import refused, step  # first: it explains a module that cannot be imported

import corvane_sdk_bindings as sdk
from corvane_sdk_bindings import (
    LuiRecognizeAudioRequest, LuiSynthesizeSpeechRequest, LuiTtsConfig, LuiTtsParameter,
    SpeakParameter,
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--startup-wait", type=float, default=0.5,
                        help="seconds to let DDS discovery find the robot before the first call")
    args = parser.parse_args()

    ai = sdk.AiClient(startup_wait_sec=args.startup_wait)
    step('AiClient.speak(SpeakParameter("Hello"))', lambda: ai.speak(SpeakParameter("Hello")))

    lui = sdk.LuiClient(startup_wait_sec=args.startup_wait)
    print(f"LuiClient client_id {lui.client_id}")
    step('start_tts(LuiTtsConfig("female_1"))',
         lambda: lui.start_tts(LuiTtsConfig("female_1")))
    print(f"   current_tts_session_id {lui.current_tts_session_id}")
    step('send_tts_text(LuiTtsParameter("Nice to meet you."))',
         lambda: lui.send_tts_text(LuiTtsParameter("Nice to meet you.")))
    # The session's voice is running; another one is refused before anything is sent.
    refused('start_tts(LuiTtsConfig("male_2"))', lambda: lui.start_tts(LuiTtsConfig("male_2")))

    speech = step('synthesize_speech(LuiSynthesizeSpeechRequest("How are you?"))',
                  lambda: lui.synthesize_speech(LuiSynthesizeSpeechRequest("How are you?")))
    print(f"   {len(speech.audio_base64)} Base64 characters of {speech.format}, "
          f"{speech.sample_rate_hz} Hz, {speech.channels} channel(s), "
          f"{speech.bits_per_sample} bits")
    step("stop_tts()", lui.stop_tts)

    # A tenth of a second of silence as 16 kHz mono 16-bit PCM.
    clip = base64.b64encode(bytes(3200)).decode("ascii")
    heard = step("recognize_audio_once(LuiRecognizeAudioRequest.from_pcm_base64(...))",
                 lambda: lui.recognize_audio_once(LuiRecognizeAudioRequest.from_pcm_base64(clip)))
    print(f"   text {heard.text!r}")
    step("start_audio_recognizer()", lui.start_audio_recognizer)
    heard = step('recognize_audio_in_session(LuiRecognizeAudioRequest.from_file("/tmp/a.wav"))',
                 lambda: lui.recognize_audio_in_session(
                     LuiRecognizeAudioRequest.from_file("/tmp/a.wav")))
    print(f"   text {heard.text!r}")
    step("stop_audio_recognizer()", lui.stop_audio_recognizer)
    # 122 s of audio, over the 120 s limit: refused on the client, nothing is sent.
    long_clip = "A" * 5_200_000
    refused("recognize_audio_once(<122 s of audio>)",
         lambda: lui.recognize_audio_once(LuiRecognizeAudioRequest.from_pcm_base64(long_clip)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
