"""LuiClient and the speech classes: the value classes, the session rules as call sequences, the
three long-running operations end to end (exact header and body, replies, failed results,
refusals that send nothing and make no event reader) and the startup wait."""

import json
import re
import struct
import time

import pytest

import corvane_sdk_bindings as csb
from corvane_sdk_bindings import (
    CorvaneSdkError, LuiClient, LuiRecognizeAudioRequest, LuiRecognizeAudioResponse,
    LuiSynthesizeSpeechRequest, LuiSynthesizeSpeechResponse, LuiTtsConfig, LuiTtsParameter,
)
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
REQ = "rt/LuiApiTopicReq"
EVENTS = "rt/LuiApiOperationEvent"
CLASSES = ["LuiTtsConfig", "LuiTtsParameter", "LuiSynthesizeSpeechRequest",
           "LuiSynthesizeSpeechResponse", "LuiRecognizeAudioRequest", "LuiRecognizeAudioResponse",
           "LuiClient"]
UUID = re.compile(r"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\Z")


def wire_texts(hex_sample):
    """The three texts of a request sample as the exact bytes on the wire (CDR, little endian)."""
    data = bytes.fromhex(hex_sample)
    pos, texts = 4, []
    for _ in range(3):
        pos = 4 + ((pos - 4 + 3) & ~3)
        (length,) = struct.unpack_from("<I", data, pos)
        texts.append(data[pos + 4:pos + 4 + length - 1].decode("utf-8"))
        pos += 4 + length
    return texts


class Wire:
    """Runs calls on a client and reports the requests each one sent."""

    def __init__(self, robot):
        self.robot = robot
        self.seen = len(robot.requests(REQ))

    def run(self, call, error=None):
        """Runs `call`; returns its result (or checks its CorvaneSdkError message) and the list of
        (api_id, header, body) it sent."""
        if error is None:
            result = call()
        else:
            with pytest.raises(CorvaneSdkError) as info:
                call()
            assert info.value.args == (error,)
            result = None
        requests = self.robot.requests(REQ)
        sent = [(r["api_id"], *wire_texts(r["hex"])[1:]) for r in requests[self.seen:]]
        self.seen = len(requests)
        return result, sent


# --- Classes -------------------------------------------------------------------------------------

def test_class_shape():
    for cls in map(lambda n: getattr(csb, n), CLASSES):
        assert cls.__module__ == "corvane_sdk_bindings"
        with pytest.raises(TypeError):
            type("Sub", (cls,), {})
    for cls, sig in [(LuiTtsConfig, "(voice_type)"), (LuiTtsParameter, "(text)"),
                     (LuiSynthesizeSpeechRequest,
                      "(text, voice_type=..., speed=1.0, playback=False)"),
                     (LuiClient, "(startup_wait_sec=None)")]:
        assert cls.__doc__ == "" and cls.__text_signature__ == sig
    for cls in (LuiSynthesizeSpeechResponse, LuiRecognizeAudioRequest, LuiRecognizeAudioResponse):
        with pytest.raises(TypeError):
            cls()
    assert LuiRecognizeAudioRequest.from_file.__text_signature__ == "(file_path)"
    assert LuiRecognizeAudioRequest.from_pcm_base64.__text_signature__ == "(audio_base64)"
    methods = [n for n in vars(LuiClient) if not n.startswith("__")]
    assert methods == ["start_asr", "stop_asr", "start_tts", "stop_tts", "send_tts_text",
                       "synthesize_speech", "recognize_audio_once", "start_audio_recognizer",
                       "stop_audio_recognizer", "recognize_audio_in_session", "client_id",
                       "current_asr_session_id", "current_tts_session_id",
                       "current_audio_recognizer_session_id"]
    for name, params in [("start_asr", ""), ("start_tts", ", config"),
                         ("send_tts_text", ", param"), ("synthesize_speech", ", req"),
                         ("recognize_audio_once", ", req"),
                         ("recognize_audio_in_session", ", req")]:
        assert getattr(LuiClient, name).__text_signature__ == "($self" + params + ")"


def fields(obj, names):
    return tuple(getattr(obj, n) for n in names)


SYNTH = ("text", "voice_type", "speed", "playback")
REC = ("input_type", "file_path", "sample_rate_hz", "channels", "bits_per_sample", "format")


@pytest.mark.parametrize("make, names, expected", [
    (lambda: LuiTtsConfig(""), ("voice_type",), ("",)),
    (lambda: LuiTtsConfig(voice_type="é"), ("voice_type",), ("é",)),
    (lambda: LuiTtsParameter(text=""), ("text",), ("",)),
    (lambda: LuiSynthesizeSpeechRequest("hi"), SYNTH, ("hi", "default", 1.0, False)),
    (lambda: LuiSynthesizeSpeechRequest("hi", "v", 2, True), SYNTH, ("hi", "v", 2.0, True)),
    (lambda: LuiSynthesizeSpeechRequest(text="", playback=False, speed=0.5), SYNTH,
     ("", "default", 0.5, False)),
    (lambda: LuiRecognizeAudioRequest.from_pcm_base64(""), REC,
     ("pcm", "", 16000, 1, 16, "pcm_s16le")),
    (lambda: LuiRecognizeAudioRequest.from_pcm_base64(audio_base64="QUJD"), REC,
     ("pcm", "", 16000, 1, 16, "pcm_s16le")),
    (lambda: LuiRecognizeAudioRequest.from_file(file_path="/a b.wav"), REC,
     ("file", "/a b.wav", 16000, 1, 16, "pcm_s16le")),
])
def test_value_classes(make, names, expected):
    obj = make()
    assert fields(obj, names) == expected
    assert all(type(a) is type(b) for a, b in zip(fields(obj, names), expected))
    with pytest.raises(AttributeError):
        setattr(obj, names[0], expected[0])


@pytest.mark.parametrize("make, message", [
    (lambda: LuiSynthesizeSpeechRequest("a", None),
     "argument 'voice_type': 'NoneType' object cannot be converted to 'str'"),
    (lambda: LuiSynthesizeSpeechRequest("a", speed=None), None),
    (lambda: LuiSynthesizeSpeechRequest("a", playback=1),
     "argument 'playback': 'int' object cannot be converted to 'bool'"),
    (lambda: LuiSynthesizeSpeechRequest(None), None),
    (lambda: LuiSynthesizeSpeechRequest(), "LuiSynthesizeSpeechRequest.__new__() missing 1 "
                                           "required positional argument: 'text'"),
    (lambda: LuiTtsConfig(1), "argument 'voice_type': 'int' object cannot be converted to 'str'"),
    (lambda: LuiTtsConfig(), None),
    (lambda: LuiRecognizeAudioRequest.from_file(None),
     "argument 'file_path': 'NoneType' object cannot be converted to 'str'"),
    (lambda: LuiRecognizeAudioRequest.from_pcm_base64(b"QUJD"),
     "argument 'audio_base64': 'bytes' object cannot be converted to 'str'"),
])
def test_value_class_errors(make, message):
    with pytest.raises(TypeError) as info:
        make()
    if message is not None:
        assert str(info.value) == message


def test_recognition_request_hides_its_audio():
    with pytest.raises(AttributeError):
        LuiRecognizeAudioRequest.from_pcm_base64("QUJD").audio_base64


def test_new_client_state():
    a, b = LuiClient(0), LuiClient(startup_wait_sec=0.0)
    assert UUID.match(a.client_id) and a.client_id == a.client_id and a.client_id != b.client_id
    assert (a.current_asr_session_id, a.current_tts_session_id,
            a.current_audio_recognizer_session_id) == (None, None, None)


@pytest.mark.parametrize("value, error, message", [
    (-1, ValueError, "startup_wait_sec must be >= 0"),
    (float("inf"), ValueError, "startup_wait_sec must be finite"),
    ("1", TypeError, "argument 'startup_wait_sec': must be real number, not str"),
])
def test_constructor_refuses_bad_waits(value, error, message):
    with pytest.raises(error) as info:
        LuiClient(value)
    assert type(info.value) is error and str(info.value) == message


# --- Sessions ------------------------------------------------------------------------------------

SESSION_SCRIPT = {"services": {"rt/LuiApiTopic": {
    "1000": [{"status": 500, "body": "down"}, {"status": 0}],
    "1001": [{"status": 503, "body": "low"}, {"status": 0}],
    "1052": [{"status": 500, "body": "busy"}, {"status": 0}],
    "*": [{"status": 0}],
}}}


def body(client, session_id, **more):
    members = {"client_id": client.client_id, "session_id": session_id, **more}
    return json.dumps(members, sort_keys=True, separators=(",", ":"), ensure_ascii=False)


class TestSessions:
    @pytest.fixture(scope="class")
    def robot(self):
        with FakeRobot(SESSION_SCRIPT) as robot:
            yield robot

    def test_asr_and_audio_recognizer_slots(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        ids = lambda: (c.current_asr_session_id, c.current_audio_recognizer_session_id)  # noqa

        assert w.run(c.stop_asr) == (None, [])
        assert w.run(c.stop_audio_recognizer) == (None, [])
        _, [(api, header, failed)] = w.run(c.start_asr, "RPC error: Internal server error: down")
        assert (api, header, ids()) == (1000, '{"api_id":1000}', (None, None))
        _, [(api, _, sent)] = w.run(c.start_asr)
        asr = json.loads(sent)["session_id"]
        assert UUID.match(asr) and asr != json.loads(failed)["session_id"]
        assert (api, sent, ids()) == (1000, body(c, asr), (asr, None))
        assert w.run(c.start_asr) == (None, [])
        _, [(api, _, sent)] = w.run(c.start_audio_recognizer)
        rec = json.loads(sent)["session_id"]
        assert (api, sent, ids()) == (1102, body(c, rec), (asr, rec)) and rec != asr
        # A failed stop keeps the id; the next stop sends it again.
        assert w.run(c.stop_asr, "RPC error: Motion request refused because the battery is low: "
                                 "low")[1] == [(1001, '{"api_id":1001}', body(c, asr))]
        assert ids() == (asr, rec)
        assert w.run(c.stop_asr)[1] == [(1001, '{"api_id":1001}', body(c, asr))]
        assert ids() == (None, rec)
        assert w.run(c.stop_audio_recognizer)[1] == [(1103, '{"api_id":1103}', body(c, rec))]
        assert ids() == (None, None)

    def test_tts_session(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        not_started = "RPC error: Bad request: TTS is not started"
        assert w.run(lambda: c.send_tts_text(LuiTtsParameter("x")), not_started) == (None, [])
        assert w.run(c.stop_tts) == (None, [])
        _, [(api, _, sent)] = w.run(lambda: c.start_tts(config=LuiTtsConfig("a")))
        tts = json.loads(sent)["session_id"]
        assert (api, sent, c.current_tts_session_id) == (1050, body(c, tts, voice_type="a"), tts)
        assert w.run(lambda: c.start_tts(LuiTtsConfig("a"))) == (None, [])
        conflict = ("RPC error: Request conflicts with current robot state: "
                    "TTS already started with voice type 'a'")
        assert w.run(lambda: c.start_tts(LuiTtsConfig("A")), conflict) == (None, [])
        assert c.current_tts_session_id == tts
        # Texts reach the service unchanged; a failed send keeps the session.
        text = 'q"\\\n\x01\x1f é中'
        sent = w.run(lambda: c.send_tts_text(LuiTtsParameter(text)),
                     "RPC error: Internal server error: busy")[1]
        assert sent == [(1052, '{"api_id":1052}', body(c, tts, text=text))]
        assert '\\"\\\\\\n\\u0001\\u001f é中"' in sent[0][2]
        assert w.run(lambda: c.send_tts_text(param=LuiTtsParameter("")))[1] == [
            (1052, '{"api_id":1052}', body(c, tts, text=""))]
        assert c.current_tts_session_id == tts
        assert w.run(c.stop_tts)[1] == [(1051, '{"api_id":1051}', body(c, tts))]
        assert c.current_tts_session_id is None
        _, [(api, _, sent)] = w.run(lambda: c.start_tts(LuiTtsConfig("b")))
        assert api == 1050 and json.loads(sent)["session_id"] not in (tts, None)

    @pytest.mark.parametrize("call, message", [
        (lambda c: c.start_tts(LuiTtsParameter("a")),
         "argument 'config': 'LuiTtsParameter' object cannot be converted to 'LuiTtsConfig'"),
        (lambda c: c.send_tts_text(LuiTtsConfig("a")),
         "argument 'param': 'LuiTtsConfig' object cannot be converted to 'LuiTtsParameter'"),
        (lambda c: c.start_tts(), "LuiClient.start_tts() missing 1 required positional "
                                  "argument: 'config'"),
        (lambda c: c.start_asr(1), None),
        (lambda c: c.synthesize_speech(LuiRecognizeAudioRequest.from_file("f")),
         "argument 'req': 'LuiRecognizeAudioRequest' object cannot be converted to "
         "'LuiSynthesizeSpeechRequest'"),
        (lambda c: c.recognize_audio_once("QUJD"),
         "argument 'req': 'str' object cannot be converted to 'LuiRecognizeAudioRequest'"),
    ])
    def test_argument_errors_send_nothing(self, robot, call, message):
        c = LuiClient(0)
        w = Wire(robot)
        with pytest.raises(TypeError) as info:
            call(c)
        if message is not None:
            assert str(info.value) == message
        assert w.run(lambda: None) == (None, [])

    def test_default_startup_wait_is_served_once(self, robot):
        def seconds(call):
            start = time.monotonic()
            call()
            return time.monotonic() - start

        c = LuiClient()
        # No exchange, no startup wait: the refusal is immediate.
        start = time.monotonic()
        with pytest.raises(CorvaneSdkError):
            c.send_tts_text(LuiTtsParameter("x"))
        assert time.monotonic() - start < 1.0
        assert seconds(c.start_audio_recognizer) >= 3.0
        assert seconds(c.stop_audio_recognizer) < 1.0


# --- Long-running operations ---------------------------------------------------------------------

FINAL = '{"event_type":2,"result_code":1,"status":0}'


def final(body, header=FINAL, **more):
    return {"body": "started", "events": [{"topic": EVENTS, "header": header, "body": body,
                                           **more}]}


SYNTH_REPLY = ('{"audio_base64":"UklGRg==","sample_rate_hz":24000,"channels":1,'
               '"bits_per_sample":16,"format":"wav","extra":null}')
OPERATION_SCRIPT = {"event_topics": [EVENTS], "services": {"rt/LuiApiTopic": {
    "1100": [final(SYNTH_REPLY)],
    "1101": [
        final(' {"text":"once"} \n'),
        final("", header='{"event_type":2,"result_code":2,"status":0}'),
        final("", header='{"event_type":2,"result_code":1,"status":100,"message":"slow"}'),
        {"status": 409, "body": "busy"},
        final('{"text":"early"}', before_answer=True),
        final("  "),
        final('{"text":"last"}'),
    ],
    "1104": [final('["in session"]')],
    "*": [{"status": 0}],
}}}


class TestOperations:
    @pytest.fixture(scope="class")
    def robot(self):
        with FakeRobot(OPERATION_SCRIPT) as robot:
            yield robot

    def test_refusals_send_nothing_and_make_no_event_reader(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        too_long = "RPC error: Bad request: text length 1001 exceeds limit 1000"
        big = LuiRecognizeAudioRequest.from_pcm_base64("A" * 8388612)
        too_big = "RPC error: Bad request: audio size 6291459 bytes exceeds limit 6291456 bytes"
        too_long_audio = LuiRecognizeAudioRequest.from_pcm_base64("A" * 5120040 + "AAA=")
        for call, error in [
                (lambda: c.synthesize_speech(LuiSynthesizeSpeechRequest("x" * 1001)), too_long),
                (lambda: c.synthesize_speech(LuiSynthesizeSpeechRequest("x")),
                 "RPC error: Bad request: TTS is not started"),
                (lambda: c.recognize_audio_once(big), too_big),
                (lambda: c.recognize_audio_once(too_long_audio),
                 "RPC error: Bad request: audio duration 120001 ms exceeds limit 120000 ms"),
                (lambda: c.recognize_audio_in_session(big), too_big),
                (lambda: c.recognize_audio_in_session(LuiRecognizeAudioRequest.from_file("f")),
                 "RPC error: Bad request: audio recognizer is not started")]:
            assert w.run(call, error) == (None, [])
        # The text check comes before the session lookup also with a session running.
        w.run(lambda: c.start_tts(LuiTtsConfig("v")))
        assert w.run(lambda: c.synthesize_speech(LuiSynthesizeSpeechRequest("é" * 1001)),
                     too_long) == (None, [])
        time.sleep(0.3)  # ample for an announced reader to reach the service's records
        assert robot.announced(EVENTS, "subscription") == []

    def test_synthesis(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        w.run(lambda: c.start_tts(LuiTtsConfig("session voice")))
        tts = c.current_tts_session_id
        text = "中" * 1000  # 1000 characters, 3000 bytes: not over the limit
        reply, [(api, header, sent)] = w.run(
            lambda: c.synthesize_speech(LuiSynthesizeSpeechRequest(text, "asked", 1.5, True)))
        op = json.loads(header)["operation_id"]
        assert UUID.match(op)
        assert header == '{"api_id":1100,"call_mode":1,"operation_command":1,"operation_id":"%s"}' % op
        assert (api, sent) == (1100, '{"client_id":"%s","playback":true,"session_id":"%s",'
                                     '"speed":1.5,"text":"%s","voice_type":"asked"}'
                               % (c.client_id, tts, text))
        assert type(reply) is LuiSynthesizeSpeechResponse
        assert fields(reply, ("audio_base64", "sample_rate_hz", "channels", "bits_per_sample",
                              "format")) == ("UklGRg==", 24000, 1, 16, "wav")
        # One event reader, made for the first operation, on the client's node.
        [sub] = robot.wait_for("subscription", EVENTS)
        assert sub["participant"] == robot.announced(REQ)[-1]["participant"]  # this process's
        assert sub["type"] == "corvane_msgs::msg::dds_::RpcRespMsg_"
        reply, sent = w.run(lambda: c.synthesize_speech(LuiSynthesizeSpeechRequest("")))
        assert json.loads(sent[0][2])["speed"] == 1.0 and '"speed":1.0' in sent[0][2]
        assert len(robot.announced(EVENTS, "subscription")) == 1

    def test_recognition_once_outcomes(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        req = LuiRecognizeAudioRequest.from_file("/a.wav")
        reply, [(api, header, sent)] = w.run(lambda: c.recognize_audio_once(req))
        assert type(reply) is LuiRecognizeAudioResponse and reply.text == "once"
        assert (api, sent) == (1101, '{"input_type":"file","file_path":"/a.wav",'
                                     '"sample_rate_hz":16000,"channels":1,"bits_per_sample":16,'
                                     '"format":"pcm_s16le"}')
        assert json.loads(header)["call_mode"] == 1
        for error in ["RPC error: Request failed with status 0: operation finished with Aborted",
                      "RPC error: RPC request timed out after 0ns",
                      "RPC error: Request conflicts with current robot state: busy"]:
            assert len(w.run(lambda: c.recognize_audio_once(req), error)[1]) == 1
        # A final event published before the start's answer is kept for the wait.
        assert w.run(lambda: c.recognize_audio_once(req))[0].text == "early"
        # A blank final body is no "{}".
        w.run(lambda: c.recognize_audio_once(req),
              "Serialization error: EOF while parsing a value at line 1 column 0")
        # The largest clip that passes: 120 s of 16 kHz mono 16-bit PCM.
        clip = "A" * 5120000
        reply, [(_, _, sent)] = w.run(
            lambda: c.recognize_audio_once(LuiRecognizeAudioRequest.from_pcm_base64(clip)))
        assert reply.text == "last"
        assert sent == ('{"input_type":"pcm","audio_base64":"%s","sample_rate_hz":16000,'
                        '"channels":1,"bits_per_sample":16,"format":"pcm_s16le"}' % clip)
        _, [(_, _, sent)] = w.run(
            lambda: c.recognize_audio_once(LuiRecognizeAudioRequest.from_pcm_base64("")))
        assert sent == ('{"input_type":"pcm","sample_rate_hz":16000,"channels":1,'
                        '"bits_per_sample":16,"format":"pcm_s16le"}')

    def test_recognition_in_session(self, robot):
        c = LuiClient(STARTUP_WAIT)
        w = Wire(robot)
        w.run(c.start_audio_recognizer)
        rec = c.current_audio_recognizer_session_id
        reply, [(api, _, sent)] = w.run(lambda: c.recognize_audio_in_session(
            req=LuiRecognizeAudioRequest.from_pcm_base64("QUJD")))
        assert reply.text == "in session"
        assert (api, sent) == (1104, '{"audio_base64":"QUJD","bits_per_sample":16,"channels":1,'
                                     '"client_id":"%s","format":"pcm_s16le","input_type":"pcm",'
                                     '"sample_rate_hz":16000,"session_id":"%s"}'
                               % (c.client_id, rec))
        _, [(_, _, sent)] = w.run(lambda: c.recognize_audio_in_session(
            LuiRecognizeAudioRequest.from_file("/b.wav")))
        assert sent == ('{"bits_per_sample":16,"channels":1,"client_id":"%s","file_path":"/b.wav",'
                        '"format":"pcm_s16le","input_type":"file","sample_rate_hz":16000,'
                        '"session_id":"%s"}' % (c.client_id, rec))
