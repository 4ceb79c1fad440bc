"""AudioClient end to end against the fake robot service: the exact request of every operation
method with its ids, registration, reply checking, argument errors that send nothing, the
connect time-out and startup waits (the thread binding of every client class: test_client_frame).

Each class drives one fake service (class-scoped, so that only one answers the audio topics at a
time) and one registered client with a short startup wait; every operation pays that wait once.
"""

import math
import struct
import time

import pytest

import corvane_sdk_bindings as csb
from corvane_sdk_bindings import (
    AudioCaptureStreamInfo, AudioCaptureStreamOptions, AudioClient, AudioDeviceBackendAffinity,
    AudioDeviceDirection, AudioDeviceInfo, AudioDeviceQueryType, AudioDeviceTransport,
    AudioSourceType, BluetoothAudioProfile, BluetoothConnectOptions, BluetoothConnectResult,
    BluetoothDeviceInfo, BluetoothDeviceState, BluetoothMajorClass, BluetoothScanOptions,
    CorvaneSdkError, InitCaptureStreamResponse, InitPlayerResponse, InitRecorderResponse,
    PcmFormat, PlayerInfo, PlayerInitOptions, PlayerPriority, PlayerState, RecorderInfo,
    RecorderInitOptions, RecorderState,
)
from audio_service import CLIENT_ID, audio_requests, audio_script, reply, topic
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
DECODE_FAILED = "RPC error: Request failed with status 0: Failed to deserialize response body: "

try:
    import numpy
    NUMPY_FALSE, NUMPY_TRUE = numpy.bool_(False), numpy.bool_(True)
except ImportError:  # pragma: no cover - numpy is part of the build dependencies
    NUMPY_FALSE, NUMPY_TRUE = False, True


def f32(x):
    """The 32-bit float nearest to x, as Python sees it."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def body_with_ids(body, request_id):
    """`body` (a JSON object text with the mark {ids}) with the client id and request id filled in
    at their sorted places, as the client writes them."""
    return body.replace("{ids}", f'"client_id":"{CLIENT_ID}"').replace(
        "{req}", f'"request_id":"audio_req_{request_id}"')


def sent_by(robot, name, call):
    """Runs `call` and returns its result and the one request it sent on the topic of `name`."""
    before = len(audio_requests(robot))
    result = call()
    sent = audio_requests(robot)
    assert len(sent) == before + 1, "exactly one request per call"
    assert sent[-1]["topic"] == topic(name) + "Req"
    return result, sent[-1]


# --- The operation table -------------------------------------------------------------------------

DEVICE = {"device_id": "d1", "display_name": "Speaker", "direction": 1, "transport": 4,
          "backend_affinity": 0, "is_available": True, "is_system_default": False,
          "supports_input": False, "supports_output": True}
BT_DEVICE = {"address": "AA", "state": 3, "major_class": 0}

# The fixed reply of each topic with data.
REPLIES = {
    "init_player": reply({"ret_code": 0, "session_id": 12}),
    "get_player_info": reply({"ret_code": 0, "state": 9, "played_bytes": 100,
                              "total_bytes": 1000, "volume": 0.8}),
    "init_recorder": reply({"ret_code": 0, "ret_msg": "ok", "session_id": -3}),
    "get_recorder_info": reply({"ret_code": 0, "state": 2, "captured_bytes": 3200}),
    "get_doa_angle": reply({"ret_code": 0, "angle_deg": -90}),
    "get_system_volume": reply({"ret_code": 0, "volume": 0.3}),
    "get_system_mute": reply({"ret_code": 0, "mute": True, "extra": 5}),
    "init_capture_stream": reply({"ret_code": 0, "session_id": 7,
                                  "data_topic_name": "rt/audio/capture_7"}),
    "get_capture_stream_info": reply({"ret_code": 0, "state": 2, "raw_enabled": True,
                                      "actual_raw_format": {"sample_rate_hz": 48000,
                                                            "channels": 2,
                                                            "bits_per_sample": 32},
                                      "published_frames": 5, "extra": [1]}),
    "get_devices": reply({"ret_code": 0, "devices": [DEVICE, dict(DEVICE, device_id="d2",
                                                                  transport=2)]}),
    "get_bluetooth_devices": reply({"ret_code": 0, "devices": [
        dict(BT_DEVICE, connected_profiles=[1, 3], rssi=-40), BT_DEVICE]}),
    "connect_bluetooth_device": reply({"ret_code": 0, "active_profile": 1, "device": BT_DEVICE,
                                       "pulse_sink_id": "sink.1"}),
}


def check_init_player(r):
    assert type(r) is InitPlayerResponse
    assert (r.ret_code, r.ret_msg, r.session_id) == (0, "", 12)


def check_player_info(r):
    assert type(r) is PlayerInfo
    assert (r.state, r.played_bytes, r.total_bytes, r.volume) == (9, 100, 1000, f32(0.8))
    assert r.state_enum() is None


def check_init_recorder(r):
    assert type(r) is InitRecorderResponse
    assert (r.ret_code, r.ret_msg, r.session_id) == (0, "ok", -3)


def check_recorder_info(r):
    assert type(r) is RecorderInfo
    assert (r.state, r.captured_bytes) == (2, 3200)
    assert r.state_enum() == RecorderState.RECORDING


def check_init_capture(r):
    assert type(r) is InitCaptureStreamResponse
    assert (r.ret_code, r.ret_msg, r.session_id, r.data_topic_name) == (
        0, "", 7, "rt/audio/capture_7")


def check_capture_info(r):
    assert type(r) is AudioCaptureStreamInfo
    assert (r.state, r.raw_enabled, r.naec_enabled, r.published_frames, r.dropped_frames) == (
        2, True, False, 5, 0)
    raw, naec = r.actual_raw_format, r.actual_naec_format
    assert type(raw) is PcmFormat
    assert (raw.sample_rate_hz, raw.channels, raw.bits_per_sample) == (48000, 2, 32)
    assert (naec.sample_rate_hz, naec.channels, naec.bits_per_sample) == (16000, 1, 16)
    assert r.state_enum() == csb.AudioCaptureStreamState.STREAMING


def check_devices(r):
    assert type(r) is list and [type(d) for d in r] == [AudioDeviceInfo, AudioDeviceInfo]
    assert [d.device_id for d in r] == ["d1", "d2"]
    assert [d.transport for d in r] == [AudioDeviceTransport.UNKNOWN,
                                        AudioDeviceTransport.BLUETOOTH]
    assert r[0].direction == AudioDeviceDirection.OUTPUT
    assert r[0].backend_affinity == AudioDeviceBackendAffinity.PULSE
    assert (r[0].provider_name, r[0].native_id, r[0].metadata_json) == ("", "", "")


def check_bt_devices(r):
    assert type(r) is list and [type(d) for d in r] == [BluetoothDeviceInfo] * 2
    assert r[0].connected_profiles == [BluetoothAudioProfile.A2DP_SINK,
                                       BluetoothAudioProfile.HFP_HEADSET]
    assert (r[0].rssi, r[1].rssi, r[1].name, r[1].connected_profiles) == (-40, 0, "", [])


def check_connect(r):
    assert type(r) is BluetoothConnectResult
    assert type(r.device) is BluetoothDeviceInfo and r.device is not r.device  # a new copy
    assert (r.device.address, r.device.state, r.device.major_class) == (
        "AA", BluetoothDeviceState.CONNECTED, BluetoothMajorClass.AUDIO)
    assert r.active_profile == BluetoothAudioProfile.A2DP_SINK
    assert (r.pulse_sink_id, r.pulse_source_id, r.pulse_endpoint_ready,
            r.default_route_error_code, r.default_route_error_msg) == ("sink.1", "", False, 0, "")


def is_none(r):
    assert r is None


def equals(value, kind):
    def check(r):
        assert type(r) is kind and r == value
    return check


class BytesChild(bytes):
    pass


PCM = PlayerInitOptions(AudioSourceType.PCM_STREAM, "pcm_stream", 16000, 1, 16,
                        PlayerPriority.MEDIUM)
PCM_JSON = ('{"bits_per_sample":16,"channels":1,{ids},"priority":1,{req},"sample_rate_hz":16000,'
            '"source_type":2,"source_uri":"pcm_stream"}')
CONNECT_JSON = ('{"address":"AA:BB","auto_pair":true,{ids},"make_default":true,'
                '"preferred_profile":0,{req},"timeout_ms":15000}')

# (method, args, kwargs, topic name, body text with the marks {ids} and {req}, result check).
# Every operation method appears at least once; the rows with options also show what each option
# constructor built, whose only reader is the request body.
OPERATIONS = [
    ("init_player", (PCM,), {}, "init_player", PCM_JSON, check_init_player),
    ("init_player", (PlayerInitOptions.pcm_stream(),), {}, "init_player", PCM_JSON,
     check_init_player),
    ("init_player", (PlayerInitOptions(AudioSourceType.WAV_FILE, "x"),), {}, "init_player",
     '{"bits_per_sample":16,"channels":1,{ids},"priority":1,{req},"sample_rate_hz":16000,'
     '"source_type":1,"source_uri":"x"}', check_init_player),
    ("init_player", (PlayerInitOptions(source_uri="", source_type=AudioSourceType.PCM_FILE,
                                       priority=None, channels=0, sample_rate_hz=-1),), {},
     "init_player", '{"bits_per_sample":16,"channels":0,{ids},"priority":1,{req},'
     '"sample_rate_hz":-1,"source_type":0,"source_uri":""}', check_init_player),
    ("init_player", (PlayerInitOptions(AudioSourceType.MP3_FILE, "x", 1, 2, 3,
                                       PlayerPriority.HIGH),), {}, "init_player",
     '{"bits_per_sample":3,"channels":2,{ids},"priority":2,{req},"sample_rate_hz":1,'
     '"source_type":3,"source_uri":"x"}', check_init_player),
    ("start_player", (7,), {}, "start_player", '{{ids},{req},"session_id":7}', is_none),
    ("start_player", (), {"session_id": 7}, "start_player", '{{ids},{req},"session_id":7}',
     is_none),
    ("start_player", (True,), {}, "start_player", '{{ids},{req},"session_id":1}', is_none),
    ("pause_player", (-1,), {}, "pause_player", '{{ids},{req},"session_id":-1}', is_none),
    ("stop_player", (2**63 - 1,), {}, "stop_player",
     '{{ids},{req},"session_id":9223372036854775807}', is_none),
    ("reset_player", (-2**63,), {}, "reset_player",
     '{{ids},{req},"session_id":-9223372036854775808}', is_none),
    ("destroy_player", (0,), {}, "destroy_player", '{{ids},{req},"session_id":0}', is_none),
    ("set_player_volume", (7, 0.5), {}, "set_volume",
     '{{ids},{req},"session_id":7,"volume":0.5}', is_none),
    ("set_player_volume", (7, 0.1), {}, "set_volume",
     '{{ids},{req},"session_id":7,"volume":0.10000000149011612}', is_none),
    ("set_player_volume", (7, 1), {}, "set_volume", '{{ids},{req},"session_id":7,"volume":1.0}',
     is_none),
    ("set_player_volume", (7, math.nan), {}, "set_volume",
     '{{ids},{req},"session_id":7,"volume":null}', is_none),
    ("set_player_volume", (), {"session_id": 7, "volume": 1e39}, "set_volume",
     '{{ids},{req},"session_id":7,"volume":null}', is_none),
    ("get_player_info", (7,), {}, "get_player_info", '{{ids},{req},"session_id":7}',
     check_player_info),
    ("send_pcm_data", (3, b"\x00\xff\x10"), {}, "send_pcm_data",
     '{{ids},"pcm_bytes":[0,255,16],{req},"session_id":3}', is_none),
    ("send_pcm_data", (3, bytearray(b"\x00\xff\x10")), {}, "send_pcm_data",
     '{{ids},"pcm_bytes":[0,255,16],{req},"session_id":3}', is_none),
    ("send_pcm_data", (3, BytesChild(b"\x00\xff\x10")), {}, "send_pcm_data",
     '{{ids},"pcm_bytes":[0,255,16],{req},"session_id":3}', is_none),
    ("send_pcm_data", (3, [0, 255, 16]), {}, "send_pcm_data",
     '{{ids},"pcm_bytes":[0,255,16],{req},"session_id":3}', is_none),
    ("send_pcm_data", (), {"session_id": 3, "pcm_bytes": (True, 2)}, "send_pcm_data",
     '{{ids},"pcm_bytes":[1,2],{req},"session_id":3}', is_none),
    ("send_pcm_data", (3, b""), {}, "send_pcm_data", '{{ids},"pcm_bytes":[],{req},"session_id":3}',
     is_none),
    ("init_recorder", (RecorderInitOptions("/data/rec a.wav"),), {}, "init_recorder",
     '{"bits_per_sample":16,"channels":1,{ids},"output_path":"/data/rec a.wav",{req},'
     '"sample_rate_hz":16000}', check_init_recorder),
    ("init_recorder", (RecorderInitOptions("", 2**31 - 1, -2**31, False),), {}, "init_recorder",
     '{"bits_per_sample":0,"channels":-2147483648,{ids},"output_path":"",{req},'
     '"sample_rate_hz":2147483647}', check_init_recorder),
    ("start_recorder", (7,), {}, "start_recorder", '{{ids},{req},"session_id":7}', is_none),
    ("pause_recorder", (7,), {}, "pause_recorder", '{{ids},{req},"session_id":7}', is_none),
    ("stop_recorder", (7,), {}, "stop_recorder", '{{ids},{req},"session_id":7}', is_none),
    ("destroy_recorder", (-7,), {}, "destroy_recorder", '{{ids},{req},"session_id":-7}', is_none),
    ("get_recorder_info", (7,), {}, "get_recorder_info", '{{ids},{req},"session_id":7}',
     check_recorder_info),
    ("get_doa_angle", (), {}, "get_doa_angle", "{{ids},{req}}", equals(-90, int)),
    ("set_system_volume", (0.5,), {}, "set_system_volume", '{{ids},{req},"volume":0.5}', is_none),
    ("set_system_volume", (-3,), {}, "set_system_volume", '{{ids},{req},"volume":-3.0}', is_none),
    ("set_system_volume", (math.inf,), {}, "set_system_volume", '{{ids},{req},"volume":null}',
     is_none),
    ("get_system_volume", (), {}, "get_system_volume", "{{ids},{req}}",
     equals(0.30000001192092896, float)),
    ("set_system_mute", (False,), {}, "set_system_mute", '{{ids},"mute":false,{req}}', is_none),
    ("set_system_mute", (), {"mute": True}, "set_system_mute", '{{ids},"mute":true,{req}}',
     is_none),
    ("set_system_mute", (NUMPY_FALSE,), {}, "set_system_mute", '{{ids},"mute":false,{req}}',
     is_none),
    ("get_system_mute", (), {}, "get_system_mute", "{{ids},{req}}", equals(True, bool)),
    ("init_capture_stream", (AudioCaptureStreamOptions(),), {}, "init_capture_stream",
     '{{ids},"enable_naec_pcm":false,"enable_raw_pcm":true,{req},"requested_raw_format":'
     '{"bits_per_sample":16,"channels":3,"sample_rate_hz":16000}}', check_init_capture),
    ("init_capture_stream", (AudioCaptureStreamOptions(requested_raw_format=None),), {},
     "init_capture_stream",
     '{{ids},"enable_naec_pcm":false,"enable_raw_pcm":true,{req},"requested_raw_format":'
     '{"bits_per_sample":16,"channels":3,"sample_rate_hz":16000}}', check_init_capture),
    ("init_capture_stream", (AudioCaptureStreamOptions(NUMPY_TRUE, False, PcmFormat()),), {},
     "init_capture_stream",
     '{{ids},"enable_naec_pcm":false,"enable_raw_pcm":true,{req},"requested_raw_format":'
     '{"bits_per_sample":16,"channels":1,"sample_rate_hz":16000}}', check_init_capture),
    ("start_capture_stream", (7,), {}, "start_capture_stream", '{{ids},{req},"session_id":7}',
     is_none),
    ("pause_capture_stream", (7,), {}, "pause_capture_stream", '{{ids},{req},"session_id":7}',
     is_none),
    ("stop_capture_stream", (7,), {}, "stop_capture_stream", '{{ids},{req},"session_id":7}',
     is_none),
    ("destroy_capture_stream", (-1,), {}, "destroy_capture_stream",
     '{{ids},{req},"session_id":-1}', is_none),
    ("get_capture_stream_info", (7,), {}, "get_capture_stream_info",
     '{{ids},{req},"session_id":7}', check_capture_info),
    ("get_devices", (AudioDeviceQueryType.OUTPUTS,), {}, "get_devices",
     '{{ids},"query_type":1,{req}}', check_devices),
    ("get_devices", (), {"query_type": AudioDeviceQueryType.INPUTS}, "get_devices",
     '{{ids},"query_type":0,{req}}', check_devices),
    ("start_bluetooth_scan", (), {}, "start_bluetooth_scan",
     '{"audio_only":true,{ids},{req},"timeout_ms":30000}', is_none),
    ("start_bluetooth_scan", (None,), {}, "start_bluetooth_scan",
     '{"audio_only":true,{ids},{req},"timeout_ms":30000}', is_none),
    ("start_bluetooth_scan", (BluetoothScanOptions(),), {}, "start_bluetooth_scan",
     '{"audio_only":true,{ids},{req},"timeout_ms":30000}', is_none),
    ("start_bluetooth_scan", (), {"options": BluetoothScanOptions(-5, False)},
     "start_bluetooth_scan", '{"audio_only":false,{ids},{req},"timeout_ms":-5}', is_none),
    ("stop_bluetooth_scan", (), {}, "stop_bluetooth_scan", "{{ids},{req}}", is_none),
    ("get_bluetooth_devices", (), {}, "get_bluetooth_devices",
     '{{ids},"include_unpaired":true,{req}}', check_bt_devices),
    ("get_bluetooth_devices", (False,), {}, "get_bluetooth_devices",
     '{{ids},"include_unpaired":false,{req}}', check_bt_devices),
    ("connect_bluetooth_device", (BluetoothConnectOptions("AA:BB"),), {},
     "connect_bluetooth_device", CONNECT_JSON, check_connect),
    ("connect_bluetooth_device", (BluetoothConnectOptions("", False, False,
                                                          BluetoothAudioProfile.HFP_AG, 0),), {},
     "connect_bluetooth_device",
     '{"address":"","auto_pair":false,{ids},"make_default":false,"preferred_profile":4,{req},'
     '"timeout_ms":0}', check_connect),
    ("connect_bluetooth_device", (BluetoothConnectOptions("", False, True,
                                                          BluetoothAudioProfile.HFP_AG, 0),), {},
     "connect_bluetooth_device",
     '{"address":"","auto_pair":false,{ids},"make_default":true,"preferred_profile":4,{req},'
     '"timeout_ms":0}', check_connect),
    ("connect_bluetooth_device", (BluetoothConnectOptions(address="a", preferred_profile=None),),
     {}, "connect_bluetooth_device",
     '{"address":"a","auto_pair":true,{ids},"make_default":true,"preferred_profile":0,{req},'
     '"timeout_ms":15000}', check_connect),
    ("disconnect_bluetooth_device", ("AA:BB",), {}, "disconnect_bluetooth_device",
     '{"address":"AA:BB",{ids},{req}}', is_none),
    ("forget_bluetooth_device", (), {"address": ""}, "forget_bluetooth_device",
     '{"address":"",{ids},{req}}', is_none),
]

METHODS = [
    ("init", ""), ("client_id", ""), ("init_player", "options"), ("start_player", "session_id"),
    ("pause_player", "session_id"), ("stop_player", "session_id"), ("reset_player", "session_id"),
    ("destroy_player", "session_id"), ("set_player_volume", "session_id, volume"),
    ("get_player_info", "session_id"), ("send_pcm_data", "session_id, pcm_bytes"),
    ("init_recorder", "options"), ("start_recorder", "session_id"),
    ("pause_recorder", "session_id"), ("stop_recorder", "session_id"),
    ("destroy_recorder", "session_id"), ("get_recorder_info", "session_id"),
    ("get_doa_angle", ""), ("set_system_volume", "volume"), ("get_system_volume", ""),
    ("set_system_mute", "mute"), ("get_system_mute", ""), ("init_capture_stream", "options"),
    ("start_capture_stream", "session_id"), ("pause_capture_stream", "session_id"),
    ("stop_capture_stream", "session_id"), ("destroy_capture_stream", "session_id"),
    ("get_capture_stream_info", "session_id"), ("get_devices", "query_type"),
    ("start_bluetooth_scan", "options=None"), ("stop_bluetooth_scan", ""),
    ("get_bluetooth_devices", "include_unpaired=True"), ("connect_bluetooth_device", "options"),
    ("disconnect_bluetooth_device", "address"), ("forget_bluetooth_device", "address"),
]


def test_class_shape():
    assert AudioClient.__module__ == "corvane_sdk_bindings"
    assert AudioClient.__doc__ == "" and AudioClient.__text_signature__ == "(startup_wait_sec=None)"
    defined = [name for name in vars(AudioClient) if not name.startswith("__")]
    assert defined == [name for name, _ in METHODS]
    for name, params in METHODS:
        method = getattr(AudioClient, name)
        assert method.__text_signature__ == "($self" + (", " + params if params else "") + ")"
        assert method.__doc__ is None, name
    assert {row[0] for row in OPERATIONS} == {name for name, _ in METHODS[2:]}
    with pytest.raises(TypeError):
        type("Sub", (AudioClient,), {})


@pytest.mark.parametrize("value, error, message", [
    (-1, ValueError, "startup_wait_sec must be >= 0"),
    (math.inf, ValueError, "startup_wait_sec must be finite"),
    ("1", TypeError, "argument 'startup_wait_sec': must be real number, not str"),
])
def test_constructor_refuses_bad_waits(value, error, message):
    with pytest.raises(error) as info:
        AudioClient(value)
    assert type(info.value) is error and str(info.value) == message


def test_construction_and_client_id_start_nothing(python):
    # No DDS participant and no runtime: either would start threads of its own.
    python("""
        import os
        import corvane_sdk_bindings as csb
        threads = len(os.listdir("/proc/self/task"))
        client = csb.AudioClient()
        assert client.client_id() is None
        assert len(os.listdir("/proc/self/task")) == threads
    """)


class TestOperations:
    @pytest.fixture(scope="class")
    def robot(self):
        with FakeRobot(audio_script({name: [step] for name, step in REPLIES.items()})) as robot:
            yield robot

    @pytest.fixture(scope="class")
    def client(self, robot):
        client = AudioClient(startup_wait_sec=STARTUP_WAIT)
        assert client.client_id() is None
        assert client.init() == CLIENT_ID
        return client

    @pytest.mark.parametrize("call, error, message", [
        (lambda c: c.start_player(), TypeError,
         "AudioClient.start_player() missing 1 required positional argument: 'session_id'"),
        (lambda c: c.start_player(1, 2), TypeError, None),
        (lambda c: c.stop_player(sessionid=1), TypeError,
         "AudioClient.stop_player() got an unexpected keyword argument 'sessionid'"),
        (lambda c: c.start_player("5"), TypeError, "argument 'session_id': "),
        (lambda c: c.start_player(session_id=5.0), TypeError, "argument 'session_id': "),
        (lambda c: c.start_player(2**63), OverflowError, None),
        (lambda c: c.get_doa_angle(1), TypeError, None),
        (lambda c: c.set_player_volume(1, "x"), TypeError, "argument 'volume': "),
        (lambda c: c.set_player_volume("x", "y"), TypeError, "argument 'session_id': "),
        (lambda c: c.send_pcm_data(1, "ab"), TypeError,
         "argument 'pcm_bytes': Can't extract `str` to `Vec`"),
        (lambda c: c.send_pcm_data(session_id=1, pcm_bytes="ab"), TypeError,
         "argument 'pcm_bytes': Can't extract `str` to `Vec`"),
        (lambda c: c.send_pcm_data(1, [0, 256]), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.send_pcm_data(1, [-1]), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.send_pcm_data(1, 5), TypeError,
         "argument 'pcm_bytes': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.send_pcm_data(1, [1, 2.0]), TypeError, "argument 'pcm_bytes': "),
        (lambda c: c.send_pcm_data(1, None), TypeError, "argument 'pcm_bytes': "),
        (lambda c: c.set_system_mute(1), TypeError,
         "argument 'mute': 'int' object cannot be converted to 'bool'"),
        (lambda c: c.set_system_mute(None), TypeError, "argument 'mute': "),
        (lambda c: c.get_bluetooth_devices(None), TypeError,
         "argument 'include_unpaired': 'NoneType' object cannot be converted to 'bool'"),
        (lambda c: c.get_bluetooth_devices(include_unpaired=1), TypeError,
         "argument 'include_unpaired': 'int' object cannot be converted to 'bool'"),
        (lambda c: c.get_devices(1), TypeError,
         "argument 'query_type': 'int' object cannot be converted to 'AudioDeviceQueryType'"),
        (lambda c: c.get_devices(AudioDeviceDirection.OUTPUT), TypeError,
         "argument 'query_type': 'AudioDeviceDirection' object cannot be converted to "
         "'AudioDeviceQueryType'"),
        (lambda c: c.init_player("x"), TypeError,
         "argument 'options': 'str' object cannot be converted to 'PlayerInitOptions'"),
        (lambda c: c.init_recorder(options=PCM), TypeError,
         "argument 'options': 'PlayerInitOptions' object cannot be converted to "
         "'RecorderInitOptions'"),
        (lambda c: c.init_capture_stream(None), TypeError, "argument 'options': "),
        (lambda c: c.start_bluetooth_scan(BluetoothConnectOptions("a")), TypeError,
         "argument 'options': 'BluetoothConnectOptions' object cannot be converted to "
         "'BluetoothScanOptions'"),
        (lambda c: c.connect_bluetooth_device(), TypeError,
         "AudioClient.connect_bluetooth_device() missing 1 required positional argument: "
         "'options'"),
        (lambda c: c.connect_bluetooth_device(None), TypeError, "argument 'options': "),
        (lambda c: c.disconnect_bluetooth_device(b"AA"), TypeError,
         "argument 'address': 'bytes' object cannot be converted to 'str'"),
        (lambda c: c.forget_bluetooth_device(address=None), TypeError, "argument 'address': "),
    ])
    def test_argument_errors_send_nothing(self, robot, client, call, error, message):
        # A client of its own that has never succeeded in a call: nothing may register it, draw
        # a request id or make an RpcClient (whose writer the service would see announced).
        fresh = AudioClient(startup_wait_sec=STARTUP_WAIT)
        requests = len(audio_requests(robot))
        writers = len(robot.records("publication"))
        with pytest.raises(error) as info:
            call(fresh)
        assert type(info.value) is error
        if message is not None:
            assert str(info.value).startswith(message)
            if message.startswith("argument"):
                assert isinstance(info.value.__cause__, TypeError)
        assert fresh.client_id() is None
        assert len(audio_requests(robot)) == requests
        assert len(robot.records("publication")) == writers

    @pytest.mark.parametrize("method, args, kwargs, name, body, check", OPERATIONS,
                             ids=[f"{i}-{row[0]}" for i, row in enumerate(OPERATIONS)])
    def test_exact_request(self, robot, client, method, args, kwargs, name, body, check):
        result, request = sent_by(robot, name, lambda: getattr(client, method)(*args, **kwargs))
        assert request["header"] == '{"api_id":0}'
        # Every request so far drew one id of this client, the registration the first.
        assert request["body"] == body_with_ids(body, len(audio_requests(robot)))
        check(result)

    def test_a_megabyte_of_pcm_is_one_request(self, robot, client):
        data = bytes(range(256)) * 4000
        _, request = sent_by(robot, "send_pcm_data", lambda: client.send_pcm_data(1, data))
        expected = '{{ids},"pcm_bytes":[' + ",".join(map(str, data)) + '],{req},"session_id":1}'
        assert request["body"] == body_with_ids(expected, len(audio_requests(robot)))


# --- Registration --------------------------------------------------------------------------------

class TestRegistration:
    @pytest.fixture(scope="class")
    def robot(self):
        script = audio_script({"register_client": [
            reply({"ret_code": 7, "ret_msg": "denied", "client_id": "X"}),
            reply({"ret_code": 0, "client_id": "A1"}),
            reply({"ret_code": 0, "client_id": ""}),
        ]})
        with FakeRobot(script) as robot:
            yield robot

    def test_registration(self, robot):
        client = AudioClient(startup_wait_sec=STARTUP_WAIT)
        assert client.client_id() is None
        with pytest.raises(CorvaneSdkError) as info:
            client.init()
        assert info.value.args == ("RPC error: Request failed with status 7: denied",)
        assert client.client_id() is None
        assert client.init() == "A1"
        assert client.client_id() == "A1"
        assert client.init() == "A1"  # held: nothing sent, no id drawn
        client.stop_player(1)
        assert [r["body"] for r in audio_requests(robot, "register_client")] == [
            '{"request_id":"audio_req_1"}', '{"request_id":"audio_req_2"}']
        assert [r["body"] for r in audio_requests(robot, "stop_player")] == [
            '{"client_id":"A1","request_id":"audio_req_3","session_id":1}']
        assert all(r["header"] == '{"api_id":0}' for r in audio_requests(robot))

        # A new client registers on its first operation; an empty id is an id.
        other = AudioClient(startup_wait_sec=STARTUP_WAIT)
        other.stop_player(2)
        assert other.client_id() == ""
        assert audio_requests(robot, "register_client")[-1]["body"] == (
            '{"request_id":"audio_req_1"}')
        assert audio_requests(robot, "stop_player")[-1]["body"] == (
            '{"client_id":"","request_id":"audio_req_2","session_id":2}')


# --- Reply checks --------------------------------------------------------------------------------

GOOD_DEVICE = dict(DEVICE)
CONNECT_OK = {"active_profile": 1, "device": BT_DEVICE}

# (method, args, reply body, expected: an error message (or its start, ending in "...") or a
# check of the result). The replies of each topic are served in the order of this table.
REPLY_CASES = [
    ("start_player", (1,), "", DECODE_FAILED + "missing field `ret_code`..."),
    ("start_player", (1,), " \n\t", DECODE_FAILED + "missing field `ret_code`..."),
    ("start_player", (1,), {"ret_code": 1}, "RPC error: Request failed with status 1: "),
    ("start_player", (1,), {"ret_code": -2, "ret_msg": "no such player"},
     "RPC error: Request failed with status -2: no such player"),
    ("start_player", (1,), '{"ret_code":0,"ret_code":0}', DECODE_FAILED + "duplicate field..."),
    ("start_player", (1,), '{"ret_code":0,"ret_msg":null}', DECODE_FAILED + "invalid type..."),
    ("start_player", (1,), {"ret_code": 0, "other": [1, {}]}, is_none),
    ("start_player", (1,), [0, "", "x"], DECODE_FAILED + "trailing characters..."),
    ("stop_player", (1,), [3, "m"], "RPC error: Request failed with status 3: m"),
    ("init_player", (PCM,), {"ret_code": 5, "ret_msg": "busy", "session_id": 1},
     "RPC error: Request failed with status 5: busy"),
    ("init_player", (PCM,), {"ret_code": 5, "ret_msg": "busy"},
     DECODE_FAILED + "missing field `session_id`..."),
    ("get_player_info", (1,), {"ret_code": 3}, DECODE_FAILED + "missing field `state`..."),
    ("get_player_info", (1,), [0, "", 2, 100, 400, 1],
     lambda r: (r.state, r.played_bytes, r.total_bytes, r.volume) == (2, 100, 400, 1.0)),
    ("get_player_info", (1,), [0, "", 2],
     DECODE_FAILED + "invalid length 3, expected struct Response with 6 elements..."),
    ("get_recorder_info", (1,), [0, "", 9, 640],
     lambda r: (r.state, r.captured_bytes, r.state_enum()) == (9, 640, None)),
    ("get_recorder_info", (1,), {"ret_code": 0, "state": 2},
     DECODE_FAILED + "missing field `captured_bytes`..."),
    ("get_doa_angle", (), {"ret_code": 2, "ret_msg": "x", "angle_deg": 5},
     "RPC error: Request failed with status 2: x"),
    ("get_doa_angle", (), {"ret_code": 3, "ret_msg": "busy"},
     DECODE_FAILED + "missing field `angle_deg`..."),
    ("get_doa_angle", (), {"ret_code": 0, "angle_deg": 2**31}, DECODE_FAILED + "invalid value..."),
    ("get_system_mute", (), {"ret_code": 0, "mute": 1}, DECODE_FAILED + "invalid type..."),
    ("get_system_volume", (), {"ret_code": 0, "volume": 1}, lambda r: r == 1.0),
    ("set_system_mute", (True,), {"ret_code": 3, "ret_msg": "busy"},
     "RPC error: Request failed with status 3: busy"),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), {"ret_code": 2, "ret_msg": "busy"},
     "RPC error: Request failed with status 2: busy"),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), {"ret_code": 2, "devices": [GOOD_DEVICE]},
     "RPC error: Request failed with status 2: "),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), [0], lambda r: r == []),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), [0, "", [GOOD_DEVICE, GOOD_DEVICE]],
     lambda r: [d.device_id for d in r] == ["d1", "d1"]),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), [],
     DECODE_FAILED + "invalid length 0, expected struct Response with 3 elements..."),
    ("get_devices", (AudioDeviceQueryType.INPUTS,), '"x"', DECODE_FAILED + "invalid type..."),
    ("get_devices", (AudioDeviceQueryType.INPUTS,),
     {"ret_code": 0, "devices": [GOOD_DEVICE, dict(GOOD_DEVICE, transport=7)]},
     DECODE_FAILED + "invalid value..."),
    ("get_bluetooth_devices", (), {"ret_code": 1, "devices": [{"address": "AA"}]},
     DECODE_FAILED + "missing field `state`..."),
    ("get_bluetooth_devices", (), {"ret_code": 0, "devices": [dict(BT_DEVICE,
                                                                   connected_profiles=[7])]},
     DECODE_FAILED + "invalid value..."),
    ("get_capture_stream_info", (1,), {"ret_code": 4, "ret_msg": "gone"},
     DECODE_FAILED + "missing field `state`..."),
    ("get_capture_stream_info", (1,), {"ret_code": 4, "state": 2},
     "RPC error: Request failed with status 4: "),
    ("get_capture_stream_info", (1,), {"ret_code": 0, "info": {"state": 2}},
     DECODE_FAILED + "missing field `state`..."),
    ("get_capture_stream_info", (1,), [0, "", 2], DECODE_FAILED + "invalid type: sequence..."),
    ("connect_bluetooth_device", (BluetoothConnectOptions("AA"),),
     {"ret_code": 1, "ret_msg": "busy"}, DECODE_FAILED + "missing field `device`..."),
    ("connect_bluetooth_device", (BluetoothConnectOptions("AA"),),
     dict(CONNECT_OK, ret_code=7, ret_msg="no"), "RPC error: Request failed with status 7: no"),
    ("connect_bluetooth_device", (BluetoothConnectOptions("AA"),),
     dict(CONNECT_OK, ret_code=0, active_profile=9), DECODE_FAILED + "invalid value..."),
    ("connect_bluetooth_device", (BluetoothConnectOptions("AA"),), [0, "", CONNECT_OK],
     DECODE_FAILED + "invalid type: sequence..."),
    ("disconnect_bluetooth_device", ("AA",), {"ret_code": 1, "ret_msg": "busy"},
     "RPC error: Request failed with status 1: busy"),
]


class TestReplies:
    @pytest.fixture(scope="class")
    def robot(self):
        steps = {}
        for method, _args, body, _expected in REPLY_CASES:
            steps.setdefault(method, []).append(reply(body))
        with FakeRobot(audio_script(steps)) as robot:
            yield robot

    def test_replies_are_decoded_whole_then_checked(self, robot):
        client = AudioClient(startup_wait_sec=STARTUP_WAIT)
        failures = []
        for i, (method, args, body, expected) in enumerate(REPLY_CASES):
            case = f"{i}: {method} <- {body!r}"
            try:
                result = getattr(client, method)(*args)
            except CorvaneSdkError as e:
                message = e.args[0]
                if callable(expected):
                    failures.append(f"{case}: raised {message!r}")
                elif expected.endswith("..."):
                    if not message.startswith(expected[:-3]):
                        failures.append(f"{case}: {message!r}")
                elif message != expected:
                    failures.append(f"{case}: {message!r}")
                continue
            if not callable(expected):
                failures.append(f"{case}: returned {result!r}")
            elif expected(result) is False:
                failures.append(f"{case}: result {result!r}")
        assert not failures, "\n".join(failures)


# --- Time-outs and startup waits -----------------------------------------------------------------

class TestWaits:
    @pytest.fixture(scope="class")
    def robot(self):
        script = audio_script({
            "connect_bluetooth_device": [reply(dict(CONNECT_OK, ret_code=0)),
                                         {"no_answer": True}],
        })
        with FakeRobot(script) as robot:
            yield robot

    def test_connect_waits_its_own_time_out(self, robot):
        client = AudioClient(startup_wait_sec=STARTUP_WAIT)
        client.connect_bluetooth_device(BluetoothConnectOptions("AA"))  # startup wait served
        start = time.monotonic()
        with pytest.raises(CorvaneSdkError) as info:
            client.connect_bluetooth_device(BluetoothConnectOptions("AA", timeout_ms=-5))
        elapsed = time.monotonic() - start
        assert info.value.args == ("RPC error: RPC request timed out after 2s",)
        assert 2.0 <= elapsed < 4.5
        assert audio_requests(robot, "connect_bluetooth_device")[-1]["body"].endswith(
            '"timeout_ms":-5}')

    def test_startup_wait_is_served_once_per_operation(self, robot):
        wait = 1.0

        def seconds(call):
            start = time.monotonic()
            call()
            return time.monotonic() - start

        client = AudioClient(startup_wait_sec=wait)
        # The first call waits for the registration's RpcClient and then for its own.
        assert seconds(lambda: client.start_player(1)) >= 2 * wait
        assert seconds(lambda: client.start_player(1)) < wait
        assert seconds(lambda: client.stop_player(1)) >= wait
        assert seconds(lambda: client.stop_player(1)) < wait
        assert seconds(client.init) < wait  # held: no exchange at all
