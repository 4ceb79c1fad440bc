"""Answers reach their calls through bursts of other traffic on the same topic: every client of a
service receives the replies to every other client, and every speech client the events of every
other operation. The service's writers keep every sample, so an answer that goes missing is lost
by the client."""

import time

from corvane_sdk_bindings import LuiClient, LuiRecognizeAudioRequest, VisionClient
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
EVENTS = "rt/LuiApiOperationEvent"
FINAL = '{"event_type":2,"result_code":1,"status":0}'
SCRIPT = {"keep_all": True, "event_topics": [EVENTS], "services": {
    "rt/VisionApiTopic": {"3002": [{"body": "[]", "foreign_after": 1000}]},
    "rt/LuiApiTopic": {"1101": [{"body": "started", "events": [
        {"topic": EVENTS, "header": FINAL, "body": '{"text":"heard"}'},
        {"topic": EVENTS, "uuid": "another-operation", "header": FINAL, "body": "{}",
         "repeat": 10000}]}]},
}}


def timed(call):
    start = time.monotonic()
    result = call()
    return result, time.monotonic() - start


def test_each_call_gets_its_answer_at_once():
    with FakeRobot(SCRIPT):
        vision = VisionClient(startup_wait_sec=STARTUP_WAIT)
        lui = LuiClient(STARTUP_WAIT)
        request = LuiRecognizeAudioRequest.from_file("/a.wav")
        # The first call of each client serves its startup wait.
        assert vision.get_detection_object() == []
        assert lui.recognize_audio_once(request).text == "heard"
        for _ in range(20):
            detections, took = timed(vision.get_detection_object)
            assert detections == [] and took < 1.0
        for _ in range(3):
            reply, took = timed(lambda: lui.recognize_audio_once(request))
            assert reply.text == "heard" and took < 1.0
