"""Import of corvane_sdk_bindings: module contents, once-per-process entry, interpreters."""

import subprocess
import sys

import pytest


# Every name of the module, in the order the module body adds them: the exception and the
# constant, then the areas in their order of registration, each area's client class last.
ALL_NAMES = [
    "CorvaneSdkError", "CORVANE_ROBOT_USER_ID",
    # motion
    "RobotMode", "Hand", "GripperMode", "HandAction", "Frame", "GripperControlMode",
    "CorvaneHandType", "DanceId", "WholeBodyDanceId", "VisualKickVersion", "GaitType",
    "GetUpVersion", "DeviceInfoKind", "DeviceInfo", "JointOrder", "BodyControl", "Action",
    "GripperCommand", "Position", "Orientation", "Posture", "Quaternion", "Transform",
    "GripperMotionParameter", "DexterousFingerParameter", "CustomModelParams", "CustomModel",
    "CustomTrainedTraj", "GetModeResponse", "GetStatusResponse", "GetRobotInfoResponse",
    "LoadCustomTrainedTrajResponse", "CorvaneClient",
    # camera listing
    "CameraClient",
    # hand-eye calibration
    "StartHandEyeCalibParameter", "HandEyeCalibStatus", "HandEyeCalibResult",
    "HandEyeCalibApplyResult", "HandEyeCalibClient",
    # AI chat
    "TtsConfig", "LlmConfig", "AsrConfig", "StartAiChatParameter", "SpeakParameter", "AiClient",
    # audio
    "AudioSourceType", "PlayerPriority", "PlayerState", "RecorderState",
    "AudioCaptureStreamState", "PcmFormat", "PlayerInitOptions", "RecorderInitOptions",
    "AudioCaptureStreamOptions", "InitPlayerResponse", "InitRecorderResponse",
    "InitCaptureStreamResponse", "PlayerInfo", "RecorderInfo", "AudioCaptureStreamInfo",
    "AudioDeviceQueryType", "AudioDeviceDirection", "AudioDeviceTransport",
    "AudioDeviceBackendAffinity", "BluetoothDeviceState", "BluetoothMajorClass",
    "BluetoothAudioProfile", "AudioDeviceInfo", "BluetoothDeviceInfo", "BluetoothScanOptions",
    "BluetoothConnectOptions", "BluetoothConnectResult", "AudioClient",
    # speech
    "LuiTtsConfig", "LuiTtsParameter", "LuiSynthesizeSpeechRequest",
    "LuiSynthesizeSpeechResponse", "LuiRecognizeAudioRequest", "LuiRecognizeAudioResponse",
    "LuiClient",
    # LED light
    "LightControlClient",
    # vision
    "DetectResults", "VisionClient",
    # camera mode
    "CameraSetMode", "CameraControlStatus", "VexaCameraGetStatusResponse", "VexaCameraClient",
]


def test_registration_order(csb):
    assert csb.__all__ == ALL_NAMES
    for name in ALL_NAMES[2:]:
        cls = getattr(csb, name)
        assert isinstance(cls, type) and cls.__name__ == name, name
        assert cls.__module__ == "corvane_sdk_bindings", name


def test_module_contents(csb):
    assert csb.CORVANE_ROBOT_USER_ID == "CorvaneRobot"
    assert csb.__doc__ == ""
    assert not [n for n in dir(csb) if callable(getattr(csb, n)) and n not in csb.__all__]
    namespace = {}
    exec("from corvane_sdk_bindings import *", namespace)
    assert sorted(k for k in namespace if k != "__builtins__") == sorted(csb.__all__)


def test_sdk_error_type(csb):
    err = csb.CorvaneSdkError
    assert issubclass(err, Exception)
    assert err.__doc__ is None
    assert (err.__module__, err.__name__, err.__qualname__) == (
        "corvane_sdk_bindings", "CorvaneSdkError", "CorvaneSdkError")
    e = err("text")
    assert e.args == ("text",) and str(e) == "text"


def test_second_import_returns_the_same_module(python):
    python("""
        import importlib, sys
        import corvane_sdk_bindings as first
        del sys.modules["corvane_sdk_bindings"]
        second = importlib.import_module("corvane_sdk_bindings")
        assert second is first
        assert len(second.__all__) == len(set(second.__all__))  # body ran once
        """)


def test_import_in_a_sub_interpreter_is_refused(python):
    python("""
        import _xxsubinterpreters as interpreters
        import corvane_sdk_bindings
        interp = interpreters.create()
        try:
            interpreters.run_string(interp, "import corvane_sdk_bindings")
        except interpreters.RunFailedError as e:
            assert "ImportError" in str(e) and "sub-interpreters" in str(e), e
        else:
            raise AssertionError("sub-interpreter import succeeded")
        finally:
            interpreters.destroy(interp)
        # Still working in the main interpreter.
        assert corvane_sdk_bindings.CORVANE_ROBOT_USER_ID == "CorvaneRobot"
        raise SystemExit(0)
        """)


def test_failed_import_leaves_nothing_and_is_retried(python):
    # The test module shares the entry machinery and can be told to fail its body.
    python("""
        import os, sys
        try:
            import _corvane_binding_test
        except RuntimeError as e:
            assert str(e) == "module body failure requested"
        else:
            raise AssertionError("import should have failed")
        assert "_corvane_binding_test" not in sys.modules
        del os.environ["CORVANE_BINDING_TEST_FAIL_BODY"]
        import _corvane_binding_test as t
        assert t.body_runs() == 2
        assert t.__all__ == ["Color", "Shade", "Point", "Sample", "FakeClient"]
        """, env={"CORVANE_BINDING_TEST_FAIL_BODY": "1"})


def test_import_starts_no_runtime(python):
    python("""
        import os
        before = len(os.listdir("/proc/self/task"))
        import corvane_sdk_bindings, _corvane_binding_test as t
        c = t.FakeClient()
        assert not t.runtime_created()
        assert len(os.listdir("/proc/self/task")) == before
        """)


def test_the_module_exports_its_entry_alone(csb):
    # Names of its SDK exported from the module could be bound to another copy of the SDK already
    # in the process (a program that embeds Python and links the SDK with -rdynamic).
    exported = subprocess.run(["nm", "-D", "--defined-only", "--format=just-symbols", csb.__file__],
                              capture_output=True, text=True, check=True).stdout.split()
    assert exported == ["PyInit_corvane_sdk_bindings"]
