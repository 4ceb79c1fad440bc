"""AiClient and its parameter classes: the value classes, the exact request of every method
against the fake robot service, status errors and argument errors that send nothing."""

import struct

import pytest

import corvane_sdk_bindings as csb
from corvane_sdk_bindings import (
    AiClient, AsrConfig, CorvaneSdkError, LlmConfig, SpeakParameter, StartAiChatParameter,
    TtsConfig,
)
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
REQ = "rt/AiApiTopicReq"
CLASSES = ["TtsConfig", "LlmConfig", "AsrConfig", "StartAiChatParameter", "SpeakParameter",
           "AiClient"]


def wire_texts(hex_sample):
    """The three texts of a request sample as the exact bytes on the wire (CDR, little endian)."""
    data = bytes.fromhex(hex_sample)
    pos, texts = 4, []
    for _ in range(3):
        pos = 4 + ((pos - 4 + 3) & ~3)
        (length,) = struct.unpack_from("<I", data, pos)
        texts.append(data[pos + 4:pos + 4 + length - 1])
        pos += 4 + length
    return texts


def asr():
    return AsrConfig(-5, ("stop", "停"))


def llm():
    return LlmConfig('sys "q"\\', "欢迎\n", "")


def tts():
    return TtsConfig("v", b"\x01\x7f")


NESTED = ('"interrupt_mode":true,"asr_config":{"interrupt_speech_duration":-5,'
          '"interrupt_keywords":["stop","停"]},"llm_config":{"system_prompt":"sys \\"q\\"\\\\",'
          '"welcome_msg":"欢迎\\n","prompt_name":""},"tts_config":{"voice_type":"v",'
          '"ignore_bracket_text":[1,127]},"enable_face_tracking":false}')


# --- Value classes -------------------------------------------------------------------------------

def test_class_shape():
    for name, sig in [
            ("TtsConfig", "(voice_type, ignore_bracket_text)"),
            ("LlmConfig", "(system_prompt, welcome_msg, prompt_name)"),
            ("AsrConfig", "(interrupt_speech_duration, interrupt_keywords)"),
            ("StartAiChatParameter", "(interrupt_mode, asr_config, llm_config, tts_config, "
                                     "enable_face_tracking, persona_id=None)"),
            ("SpeakParameter", "(msg)"), ("AiClient", "(startup_wait_sec=None)")]:
        cls = getattr(csb, name)
        assert cls.__module__ == "corvane_sdk_bindings"
        assert cls.__doc__ == "" and cls.__text_signature__ == sig, name
        with pytest.raises(TypeError):
            type("Sub", (cls,), {})
    methods = [n for n in vars(AiClient) if not n.startswith("__")]
    assert methods == ["start_ai_chat", "stop_ai_chat", "speak", "start_face_tracking",
                       "stop_face_tracking"]
    assert AiClient.speak.__text_signature__ == "($self, param)"
    assert AiClient.stop_ai_chat.__text_signature__ == "($self)"


def test_properties_read_back_copies():
    p = StartAiChatParameter(True, asr(), llm(), tts(), False)
    assert p.persona_id is None and p.interrupt_mode is True and p.enable_face_tracking is False
    assert StartAiChatParameter(True, asr(), llm(), tts(), False, persona_id="").persona_id == ""
    a, b = p.asr_config, p.asr_config
    assert a is not b and type(a) is AsrConfig
    assert (a.interrupt_speech_duration, a.interrupt_keywords) == (-5, ["stop", "停"])
    a.interrupt_keywords.append("x")
    p.asr_config.interrupt_keywords.append("y")
    assert p.asr_config.interrupt_keywords == ["stop", "停"]
    assert p.tts_config.ignore_bracket_text == [1, 127]
    assert TtsConfig("", (127, -128)).ignore_bracket_text == [127, -128]
    assert TtsConfig("", []).ignore_bracket_text == []
    assert (p.llm_config.system_prompt, p.llm_config.welcome_msg) == ('sys "q"\\', "欢迎\n")
    assert SpeakParameter(msg="").msg == ""
    with pytest.raises(AttributeError):
        p.interrupt_mode = False
    with pytest.raises(AttributeError):
        SpeakParameter("a").msg = "b"
    assert SpeakParameter("a") != SpeakParameter("a")


@pytest.mark.parametrize("make, error, message", [
    (lambda: TtsConfig("v", (128,)), OverflowError, "out of range integral type conversion attempted"),
    (lambda: TtsConfig("v", [-129]), OverflowError, "out of range integral type conversion attempted"),
    (lambda: TtsConfig("v", "ab"), TypeError, "argument 'ignore_bracket_text': Can't extract `str` to `Vec`"),
    (lambda: TtsConfig("v", {1}), TypeError,
     "argument 'ignore_bracket_text': 'set' object cannot be converted to 'Sequence'"),
    (lambda: TtsConfig(1, []), TypeError, "argument 'voice_type': 'int' object cannot be converted to 'str'"),
    (lambda: AsrConfig(2**31, []), OverflowError, "out of range integral type conversion attempted"),
    (lambda: AsrConfig(1, "stop"), TypeError,
     "argument 'interrupt_keywords': Can't extract `str` to `Vec`"),
    (lambda: AsrConfig(1.5, []), TypeError, None),
    (lambda: LlmConfig("a", "b"), TypeError,
     "LlmConfig.__new__() missing 1 required positional argument: 'prompt_name'"),
    (lambda: StartAiChatParameter(1, asr(), llm(), tts(), False), TypeError,
     "argument 'interrupt_mode': 'int' object cannot be converted to 'bool'"),
    (lambda: StartAiChatParameter(True, llm(), llm(), tts(), False), TypeError,
     "argument 'asr_config': 'LlmConfig' object cannot be converted to 'AsrConfig'"),
    (lambda: StartAiChatParameter(True, asr(), llm(), tts(), False, persona_id=5), TypeError,
     "argument 'persona_id': 'int' object cannot be converted to 'str'"),
    (lambda: SpeakParameter(None), TypeError,
     "argument 'msg': 'NoneType' object cannot be converted to 'str'"),
])
def test_constructor_errors(make, error, message):
    with pytest.raises(error) as info:
        make()
    assert type(info.value) is error
    if message is not None:
        assert str(info.value) == message


# --- Requests ------------------------------------------------------------------------------------

# (method, args, kwargs, api id, exact body)
REQUESTS = [
    ("start_ai_chat", (StartAiChatParameter(True, asr(), llm(), tts(), False),), {}, 2000,
     "{" + NESTED),
    ("start_ai_chat", (), {"param": StartAiChatParameter(True, asr(), llm(), tts(), False, "")},
     2000, '{"persona_id":"",' + NESTED),
    ("start_ai_chat", (StartAiChatParameter(True, asr(), llm(), tts(), False, "p\u00e9"),), {},
     2000, '{"persona_id":"p\u00e9",' + NESTED),
    ("stop_ai_chat", (), {}, 2001, ""),
    ("speak", (SpeakParameter('a"b\\c\n\x01 é'),), {}, 2002, '{"msg":"a\\"b\\\\c\\n\\u0001 é"}'),
    ("speak", (), {"param": SpeakParameter("")}, 2002, '{"msg":""}'),
    ("start_face_tracking", (), {}, 2003, ""),
    ("stop_face_tracking", (), {}, 2004, ""),
]


class TestRequests:
    @pytest.fixture(scope="class")
    def robot(self):
        script = {"services": {"rt/AiApiTopic": {
            "2001": [{"status": 0}, {"status": 409, "body": "no chat"}, {"status": -1},
                     {"status": 0, "body": "hello"}, {"status": 0, "body": " [] "}],
            "*": [{"status": 0}]}}}
        with FakeRobot(script) as robot:
            yield robot

    @pytest.fixture(scope="class")
    def client(self, robot):
        return AiClient(startup_wait_sec=STARTUP_WAIT)

    @pytest.mark.parametrize("method, args, kwargs, api_id, body", REQUESTS,
                             ids=[f"{i}-{row[0]}" for i, row in enumerate(REQUESTS)])
    def test_exact_request(self, robot, client, method, args, kwargs, api_id, body):
        before = len(robot.requests(REQ))
        assert getattr(client, method)(*args, **kwargs) is None
        requests = robot.requests(REQ)
        assert len(requests) == before + 1
        _uuid, header, sent = wire_texts(requests[-1]["hex"])
        assert header == b'{"api_id":%d}' % api_id
        assert sent == body.encode("utf-8")

    def test_replies_decide(self, robot, client):
        # stop_ai_chat's second to fifth replies: status 409; a lone intermediate answer, so the
        # call waits out its 5 s; a body that is not JSON; an empty array.
        with pytest.raises(CorvaneSdkError) as info:
            client.stop_ai_chat()
        assert info.value.args == ("RPC error: Request conflicts with current robot state: no chat",)
        with pytest.raises(CorvaneSdkError) as info:
            client.stop_ai_chat()
        assert info.value.args == ("RPC error: RPC request timed out after 5s",)
        with pytest.raises(CorvaneSdkError) as info:
            client.stop_ai_chat()
        assert info.value.args == (
            "RPC error: Request failed with status 0: Failed to deserialize response body: "
            "expected value at line 1 column 1",)
        assert client.stop_ai_chat() is None

    @pytest.mark.parametrize("call, message", [
        (lambda c: c.speak("text"), "argument 'param': 'str' object cannot be converted to "
                                    "'SpeakParameter'"),
        (lambda c: c.start_ai_chat(None), "argument 'param': 'NoneType' object cannot be "
                                          "converted to 'StartAiChatParameter'"),
        (lambda c: c.start_ai_chat(SpeakParameter("x")), "argument 'param': 'SpeakParameter' "
                                                         "object cannot be converted to "
                                                         "'StartAiChatParameter'"),
        (lambda c: c.speak(), "AiClient.speak() missing 1 required positional argument: 'param'"),
        (lambda c: c.stop_ai_chat(1), None),
    ])
    def test_argument_errors_send_nothing(self, robot, client, call, message):
        before = len(robot.requests(REQ))
        with pytest.raises(TypeError) as info:
            call(client)
        if message is not None:
            assert str(info.value) == message
        assert len(robot.requests(REQ)) == before
