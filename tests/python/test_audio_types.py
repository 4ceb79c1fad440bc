"""The audio area's classes: the enumerations, the option classes with their constructors (what
each built is checked by the body it sends, in test_audio_client), and the info and reply classes
(only made by the audio client; their values are tested end to end with it)."""

import numpy as np
import pytest

import corvane_sdk_bindings as csb

ENUMS = {
    "AudioSourceType": [("PCM_FILE", 0), ("WAV_FILE", 1), ("PCM_STREAM", 2), ("MP3_FILE", 3)],
    "PlayerPriority": [("LOW", 0), ("MEDIUM", 1), ("HIGH", 2)],
    "PlayerState": [("IDLE", 0), ("READY", 1), ("PLAYING", 2), ("PAUSED", 3), ("STOPPED", 4),
                    ("COMPLETED", 5), ("ERROR", 6)],
    "RecorderState": [("IDLE", 0), ("READY", 1), ("RECORDING", 2), ("PAUSED", 3),
                      ("STOPPED", 4), ("ERROR", 5)],
    "AudioCaptureStreamState": [("IDLE", 0), ("READY", 1), ("STREAMING", 2), ("PAUSED", 3),
                                ("STOPPED", 4), ("ERROR", 5)],
    "AudioDeviceQueryType": [("INPUTS", 0), ("OUTPUTS", 1)],
    "AudioDeviceDirection": [("INPUT", 0), ("OUTPUT", 1)],
    "AudioDeviceTransport": [("BUILTIN", 0), ("USB", 1), ("BLUETOOTH", 2), ("VIRTUAL", 3),
                             ("UNKNOWN", 4)],
    "AudioDeviceBackendAffinity": [("PULSE", 0), ("CORVANE_AEC_ARRAY", 1),
                                   ("ALSA_DIAGNOSTIC", 2)],
    "BluetoothDeviceState": [("UNKNOWN", 0), ("PAIRED", 1), ("CONNECTING", 2), ("CONNECTED", 3),
                             ("DISCONNECTING", 4), ("FAILED", 5)],
    "BluetoothMajorClass": [("AUDIO", 0), ("PERIPHERAL", 1), ("PHONE", 2), ("COMPUTER", 3),
                            ("OTHER", 4)],
    "BluetoothAudioProfile": [("NONE", 0), ("A2DP_SINK", 1), ("A2DP_SOURCE", 2),
                              ("HFP_HEADSET", 3), ("HFP_AG", 4)],
}

# Every audio class but the client, in registration order (test_module pins the order itself).
AUDIO_CLASSES = csb.__all__[csb.__all__.index("AudioSourceType"):csb.__all__.index("AudioClient")]


def test_classes_cannot_be_subclassed():
    for name in AUDIO_CLASSES:
        with pytest.raises(TypeError):
            type("Sub", (getattr(csb, name),), {})


# --- enumerations ------------------------------------------------------------------------------

@pytest.mark.parametrize("name", ENUMS)
def test_enumeration_class(name):
    cls = getattr(csb, name)
    members = ENUMS[name]
    assert [k for k in vars(cls) if not k.startswith("_")] == [m for m, _ in members]
    for member, value in members:
        m = getattr(cls, member)
        assert m is getattr(cls, member) and type(m) is cls
        assert int(m) == value
        assert m == m and not (m != m)
        assert m != value and not (m == value)
        assert bool(m) is True
        assert repr(m).startswith(f"<corvane_sdk_bindings.{name} object at 0x")
        assert str(m) == repr(m)
        for order in (lambda: m < m, lambda: m <= m, lambda: m > m, lambda: m >= m):
            with pytest.raises(TypeError):
                order()
        with pytest.raises(TypeError):
            hash(m)
        with pytest.raises(TypeError):
            {m}  # noqa: B018
        with pytest.raises(TypeError):
            [0, 1][m]  # no __index__
    first, last = getattr(cls, members[0][0]), getattr(cls, members[-1][0])
    assert first != last and not (first == last)
    with pytest.raises(TypeError):
        sorted([last, first])
    assert cls.__doc__ is None
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        cls(members[0][1])


def test_enumerations_compare_only_within_their_class():
    assert csb.PlayerState.IDLE != csb.RecorderState.IDLE
    assert not (csb.PlayerState.IDLE == csb.RecorderState.IDLE)
    assert csb.BluetoothAudioProfile.NONE is not None and int(csb.BluetoothAudioProfile.NONE) == 0
    assert int(csb.AudioDeviceTransport.UNKNOWN) == 4 and int(csb.BluetoothDeviceState.UNKNOWN) == 0
    assert csb.AudioDeviceTransport.UNKNOWN != csb.BluetoothDeviceState.UNKNOWN


# --- option classes ----------------------------------------------------------------------------

OPTION_SIGNATURES = {
    "PcmFormat": "(sample_rate_hz=16000, channels=1, bits_per_sample=16)",
    "PlayerInitOptions": "(source_type, source_uri, sample_rate_hz=16000, channels=1, "
                         "bits_per_sample=16, priority=None)",
    "RecorderInitOptions": "(output_path, sample_rate_hz=16000, channels=1, bits_per_sample=16)",
    "AudioCaptureStreamOptions": "(enable_raw_pcm=True, enable_naec_pcm=False, "
                                 "requested_raw_format=None)",
    "BluetoothScanOptions": "(timeout_ms=30000, audio_only=True)",
    "BluetoothConnectOptions": "(address, auto_pair=True, make_default=True, "
                               "preferred_profile=None, timeout_ms=15000)",
}


@pytest.mark.parametrize("name", OPTION_SIGNATURES)
def test_option_class_signature(name):
    cls = getattr(csb, name)
    assert cls.__text_signature__ == OPTION_SIGNATURES[name]
    assert cls.__doc__ == ""
    # Only PcmFormat shows its fields.
    fields = [k for k, v in vars(cls).items() if type(v).__name__ == "getset_descriptor"
              and not k.startswith("_")]
    assert fields == (["sample_rate_hz", "channels", "bits_per_sample"] if name == "PcmFormat"
                      else [])


def test_pcm_format_values_and_pcm_stream():
    assert (csb.PcmFormat().sample_rate_hz, csb.PcmFormat().channels,
            csb.PcmFormat().bits_per_sample) == (16000, 1, 16)
    f = csb.PcmFormat(bits_per_sample=np.int16(24), sample_rate_hz=True, channels=-1)
    assert (f.sample_rate_hz, f.channels, f.bits_per_sample) == (1, -1, 24)
    with pytest.raises(AttributeError):
        f.channels = 2
    with pytest.raises(AttributeError):
        csb.RecorderInitOptions("/r").output_path  # noqa: B018
    assert csb.PlayerInitOptions.__dict__["pcm_stream"].__class__ is staticmethod
    assert csb.PlayerInitOptions.pcm_stream.__text_signature__ == "()"
    a, b = csb.PlayerInitOptions.pcm_stream(), csb.PlayerInitOptions.pcm_stream()
    assert type(a) is csb.PlayerInitOptions and a is not b and a != b
    with pytest.raises(TypeError):
        csb.PlayerInitOptions.pcm_stream(1)


OOR = "out of range integral type conversion attempted"
AST, PP, BAP = csb.AudioSourceType, csb.PlayerPriority, csb.BluetoothAudioProfile


@pytest.mark.parametrize("call, error, message", [
    (lambda: csb.PlayerInitOptions(2, "x"), TypeError,
     "argument 'source_type': 'int' object cannot be converted to 'AudioSourceType'"),
    (lambda: csb.PlayerInitOptions(PP.LOW, "x"), TypeError,
     "argument 'source_type': 'PlayerPriority' object cannot be converted to 'AudioSourceType'"),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, b"x"), TypeError,
     "argument 'source_uri': 'bytes' object cannot be converted to 'str'"),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", 1.0), TypeError, "argument 'sample_rate_hz': "),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", channels=None), TypeError,
     "argument 'channels': "),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", priority=1), TypeError,
     "argument 'priority': 'int' object cannot be converted to 'PlayerPriority'"),
    # Converted in signature order: the first failure wins, whatever follows.
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", 2**31, priority=1), OverflowError, OOR),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", "1", bits_per_sample=2**40), TypeError,
     "argument 'sample_rate_hz': "),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE), TypeError,
     "PlayerInitOptions.__new__() missing 1 required positional argument: 'source_uri'"),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", 1, 1, 1, None, 1), TypeError,
     "PlayerInitOptions.__new__() takes from 2 to 6 positional arguments but 7 were given"),
    (lambda: csb.PlayerInitOptions(AST.PCM_FILE, "x", volume=1), TypeError,
     "PlayerInitOptions.__new__() got an unexpected keyword argument 'volume'"),
    (lambda: csb.RecorderInitOptions("x", None), TypeError, "argument 'sample_rate_hz': "),
    (lambda: csb.RecorderInitOptions(None), TypeError,
     "argument 'output_path': 'NoneType' object cannot be converted to 'str'"),
    (lambda: csb.RecorderInitOptions("x", bits_per_sample=-2**31 - 1), OverflowError, OOR),
    (lambda: csb.PcmFormat(2**31), OverflowError, OOR),
    (lambda: csb.PcmFormat(channels=2**64), OverflowError, ""),
    (lambda: csb.PcmFormat(None), TypeError, "argument 'sample_rate_hz': "),
    (lambda: csb.AudioCaptureStreamOptions(1), TypeError,
     "argument 'enable_raw_pcm': 'int' object cannot be converted to 'bool'"),
    (lambda: csb.AudioCaptureStreamOptions(True, None), TypeError,
     "argument 'enable_naec_pcm': 'NoneType' object cannot be converted to 'bool'"),
    (lambda: csb.AudioCaptureStreamOptions(requested_raw_format=(16000, 1, 16)), TypeError,
     "argument 'requested_raw_format': 'tuple' object cannot be converted to 'PcmFormat'"),
    (lambda: csb.BluetoothScanOptions(audio_only=1), TypeError,
     "argument 'audio_only': 'int' object cannot be converted to 'bool'"),
    (lambda: csb.BluetoothScanOptions(None), TypeError, "argument 'timeout_ms': "),
    (lambda: csb.BluetoothScanOptions(2**31), OverflowError, OOR),
    (lambda: csb.BluetoothConnectOptions(), TypeError,
     "BluetoothConnectOptions.__new__() missing 1 required positional argument: 'address'"),
    (lambda: csb.BluetoothConnectOptions("a", preferred_profile=0), TypeError,
     "argument 'preferred_profile': 'int' object cannot be converted to 'BluetoothAudioProfile'"),
    (lambda: csb.BluetoothConnectOptions("a", make_default=None), TypeError,
     "argument 'make_default': 'NoneType' object cannot be converted to 'bool'"),
    (lambda: csb.BluetoothConnectOptions("a", timeout_ms=None), TypeError,
     "argument 'timeout_ms': "),
])
def test_option_constructor_errors(call, error, message):
    with pytest.raises(error) as info:
        call()
    assert type(info.value) is error
    assert str(info.value).startswith(message)
    if error is OverflowError:
        assert "argument" not in str(info.value)


# --- info and reply classes --------------------------------------------------------------------

INFO_CLASSES = {
    "InitPlayerResponse": (["ret_code", "ret_msg", "session_id"], False),
    "InitRecorderResponse": (["ret_code", "ret_msg", "session_id"], False),
    "InitCaptureStreamResponse": (["ret_code", "ret_msg", "session_id", "data_topic_name"],
                                  False),
    "PlayerInfo": (["state", "played_bytes", "total_bytes", "volume"], True),
    "RecorderInfo": (["state", "captured_bytes"], True),
    "AudioCaptureStreamInfo": (["state", "raw_enabled", "naec_enabled", "actual_raw_format",
                                "actual_naec_format", "published_frames", "dropped_frames"],
                               True),
    "AudioDeviceInfo": (["device_id", "display_name", "direction", "transport",
                         "backend_affinity", "is_available", "is_system_default",
                         "supports_input", "supports_output", "provider_name", "native_id",
                         "metadata_json"], False),
    "BluetoothDeviceInfo": (["address", "name", "rssi", "state", "major_class", "paired",
                             "trusted", "connected", "is_audio_sink", "is_audio_source",
                             "is_hfp_capable", "connected_profiles", "linked_pulse_sink_id",
                             "linked_pulse_source_id", "last_seen_ms"], False),
    "BluetoothConnectResult": (["device", "pulse_sink_id", "pulse_source_id", "active_profile",
                                "pulse_endpoint_ready", "default_sink_applied",
                                "default_source_applied", "default_route_error_code",
                                "default_route_error_msg"], False),
}


@pytest.mark.parametrize("name", INFO_CLASSES)
def test_info_class_shape(name):
    cls = getattr(csb, name)
    properties, has_state_enum = INFO_CLASSES[name]
    assert [k for k, v in vars(cls).items() if type(v).__name__ == "getset_descriptor"
            and not k.startswith("_")] == properties
    assert hasattr(cls, "state_enum") is has_state_enum
    if has_state_enum:
        assert cls.state_enum.__text_signature__ == "($self)"
    assert cls.__doc__ is None
    with pytest.raises(TypeError):
        cls()
