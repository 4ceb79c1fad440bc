"""The client frame, through the test module's FakeClient: constructor convention and startup
wait, SDK errors, thread binding, the runtime and the bridge, JSON conversion; and the thread
binding of every client class of the module against the fake robot service."""

import gc
import threading

import pytest

from audio_service import CLIENT_ID, audio_script
from fake_robot import FakeRobot


@pytest.mark.parametrize("args, kwargs, wait", [
    ((), {}, None),
    ((None,), {}, None),
    ((), {"startup_wait_sec": None}, None),
    ((0,), {}, (0, 0)),
    ((-0.0,), {}, (0, 0)),
    ((2,), {}, (2, 0)),
    ((1 / 1024,), {}, (0, 976562)),       # exact tie 976562.5 ns: to even
    ((3 / 1024,), {}, (0, 2929688)),      # exact tie 2929687.5 ns: to even
    ((1e-10,), {}, (0, 0)),
    ((5e-10,), {}, (0, 1)),               # the double lies just above half a nanosecond
    ((1.5e-9,), {}, (0, 1)),              # the double lies just below 1.5 ns
    ((0.9999999999,), {}, (1, 0)),        # rounds up into the next second
    ((18446744073709549568.0,), {}, (18446744073709549568, 0)),  # largest double below 2**64
    ((), {"startup_wait_sec": 2.5}, (2, 500000000)),
])
def test_startup_wait(bt, args, kwargs, wait):
    assert bt.FakeClient(*args, **kwargs).startup_wait() == wait


@pytest.mark.parametrize("value, error, message", [
    (float("nan"), ValueError, "startup_wait_sec must be finite"),
    (float("inf"), ValueError, "startup_wait_sec must be finite"),
    (float("-inf"), ValueError, "startup_wait_sec must be finite"),
    (-1, ValueError, "startup_wait_sec must be >= 0"),
    (-1e-300, ValueError, "startup_wait_sec must be >= 0"),
    (2.0**64, ValueError, "startup_wait_sec must be less than 2**64 seconds"),
    ("1", TypeError, "argument 'startup_wait_sec': must be real number, not str"),
    (10**400, OverflowError, "int too large to convert to float"),
])
def test_startup_wait_refused(bt, value, error, message):
    before = bt.live_clients()
    with pytest.raises(error) as info:
        bt.FakeClient(value)
    assert type(info.value) is error and str(info.value) == message
    assert bt.live_clients() == before  # nothing was built


def test_client_class_shape(bt):
    assert bt.FakeClient.__text_signature__ == "(startup_wait_sec=None)"
    assert bt.FakeClient.__doc__ == ""
    with pytest.raises(TypeError):
        type("Sub", (bt.FakeClient,), {})


def test_sdk_errors_become_corvane_sdk_error(bt, csb):
    with pytest.raises(csb.CorvaneSdkError) as info:
        bt.FakeClient(7)  # the fake SDK refuses to build with a 7 s wait
    assert info.value.args == ("Validation error: fake construction failed",)
    client = bt.FakeClient()
    with pytest.raises(Exception) as info:
        client.fail("Request failed")
    assert type(info.value) is csb.CorvaneSdkError
    assert info.value.args == ("Request failed",)
    assert info.value.__cause__ is None and info.value.__context__ is None
    assert client.ping(4, scale=2.5) == 10  # still usable


def run_on_thread(fn):
    box = {}

    def body():
        try:
            box["result"] = fn()
        except BaseException as e:  # noqa: B036 - the panic exception is a BaseException
            box["error"] = e

    t = threading.Thread(target=body)
    t.start()
    t.join()
    return box


def test_calls_from_another_thread_panic(bt):
    client = bt.FakeClient()
    box = run_on_thread(lambda: client.ping("not converted"))  # the thread check comes first
    e = box["error"]
    assert type(e) is bt.panic_type() and not isinstance(e, Exception)
    assert isinstance(e, BaseException)
    assert str(e) == ("corvane_sdk_bindings::testing::fake::PyFakeClient is unsendable, "
                      "but sent to another thread")
    assert "error" in run_on_thread(client.startup_wait)
    box = run_on_thread(lambda: client.ping(1, 2, 3))  # matching comes before the thread check
    assert type(box["error"]) is TypeError
    assert client.ping(5) == 5  # fine on its own thread


# Every client class is bound to the thread that made it. Per class: the binding type named in
# the refusal, calls made from another thread (requests and answers from the client's own state
# alike), and a call that still works on the client's own thread afterwards.
THREAD_BOUND = [
    ("CorvaneClient", "corvane::PyCorvaneClient", [lambda c: c.lie_down()],
     lambda c: c.lie_down() is None),
    ("AiClient", "ai::PyAiClient", [lambda c: c.stop_ai_chat()],
     lambda c: c.stop_ai_chat() is None),
    ("AudioClient", "audio::PyAudioClient",
     [lambda c: c.client_id(), lambda c: c.init(), lambda c: c.start_player(1)],
     lambda c: c.init() == CLIENT_ID),
    ("LuiClient", "lui::PyLuiClient",
     [lambda c: c.start_asr(), lambda c: c.client_id, lambda c: c.current_tts_session_id],
     lambda c: c.start_asr() is None and c.current_asr_session_id is not None),
    ("HandEyeCalibClient", "handeye_calib::PyHandEyeCalibClient",
     [lambda c: c.stop_calibration()], lambda c: c.stop_calibration() is None),
    ("VisionClient", "vision::PyVisionClient", [lambda c: c.stop_vision_service()],
     lambda c: c.stop_vision_service() is None),
    ("CameraClient", "camera::PyCameraClient", [lambda c: c.get_cameras()],
     lambda c: c.get_cameras().body == {"status": 0}),
    ("VexaCameraClient", "vexa_camera::PyVexaCameraClient", [lambda c: c.get_status()],
     lambda c: c.get_status().status == 0),
    ("LightControlClient", "light_control::PyLightControlClient",
     [lambda c: c.stop_led_light_control()], lambda c: c.stop_led_light_control() is None),
]


@pytest.fixture(scope="module")
def every_service():
    script = audio_script()
    for topic in ("rt/LocoApiTopic", "rt/AiApiTopic", "rt/LuiApiTopic", "rt/HandEyeCalibApiTopic",
                  "rt/VisionApiTopic", "rt/CameraApiTopic", "rt/VexaCameraControl",
                  "rt/LightControlApiTopic"):
        script["services"][topic] = {"*": [{"body": '{"status":0}'}]}
    with FakeRobot(script) as robot:
        yield robot


@pytest.mark.parametrize("name, binding, calls, works", THREAD_BOUND,
                         ids=[row[0] for row in THREAD_BOUND])
def test_client_calls_from_another_thread_are_refused(csb, every_service, name, binding, calls,
                                                      works):
    client = getattr(csb, name)(startup_wait_sec=0.3)
    before = len(every_service.requests())
    for call in calls:
        e = run_on_thread(lambda: call(client))["error"]
        assert not isinstance(e, Exception)
        assert str(e) == (f"corvane_sdk_bindings::client::{binding} is unsendable, "
                          "but sent to another thread")
    assert len(every_service.requests()) == before
    assert works(client)


def test_release_on_another_thread_frees_the_sdk_client(bt, monkeypatch):
    reports = []
    monkeypatch.setattr("sys.unraisablehook", reports.append)
    gc.collect()
    before = bt.live_clients()
    holder = [bt.FakeClient()]
    assert bt.live_clients() == before + 1
    run_on_thread(lambda: holder.pop())
    gc.collect()
    assert bt.live_clients() == before
    assert reports == []


def test_panic_exception_is_not_in_a_namespace(bt, csb):
    panic = bt.panic_type()
    assert issubclass(panic, BaseException) and not issubclass(panic, Exception)
    assert panic.__module__ == "corvane_sdk_bindings"
    assert panic.__name__ not in csb.__all__ and not hasattr(csb, panic.__name__)


def test_runtime_is_created_by_the_first_call(python):
    python("""
        import os
        import _corvane_binding_test as t
        tasks = lambda: len(os.listdir("/proc/self/task"))
        before = tasks()
        client = t.FakeClient(0)
        assert not t.runtime_created() and tasks() == before
        assert client.ping(2) == 2
        assert t.runtime_created() and tasks() == before + 3
        assert t.FakeClient().ping(3) == 3 and tasks() == before + 3  # one runtime per process
        """, env={"CORVANE_RUNTIME_WORKERS": "3"})


def test_runtime_creation_failure_panics_and_is_retried(python):
    python("""
        import os
        import _corvane_binding_test as t
        client = t.FakeClient()
        for _ in range(2):
            try:
                client.ping(1)
            except Exception:
                raise AssertionError("the panic exception must not be an Exception")
            except BaseException as e:
                assert type(e) is t.panic_type()
                assert str(e).startswith("the runtime cannot be created: "), str(e)
                assert "CORVANE_RUNTIME_WORKERS" in str(e)
            assert not t.runtime_created()
        os.environ["CORVANE_RUNTIME_WORKERS"] = "2"
        assert client.ping(1) == 1 and t.runtime_created()
        """, env={"CORVANE_RUNTIME_WORKERS": "zero"})


def test_json_value_to_py(bt):
    mixed = bt.json_sample("mixed")
    assert mixed == {"a": [True, None, 1.5, 2], "b": 1}
    assert list(mixed) == ["a", "b"]
    assert [type(v) for v in mixed["a"]] == [bool, type(None), float, int]
    assert type(mixed["b"]) is int
    two = bt.json_sample("float")
    assert two == 2.0 and type(two) is float
    assert bt.json_sample("empty") == {}
    assert bt.json_sample("text") == 'quote " back \\ nl \n é'
    assert bt.json_sample("mixed") is not mixed


def test_client_of_an_ended_thread_is_refused_on_every_later_thread(bt):
    # The C library hands an ended thread's id to the next thread it starts; the binding must
    # still tell them apart.
    client = run_on_thread(bt.FakeClient)["result"]
    for _ in range(20):
        error = run_on_thread(lambda: client.ping(1)).get("error")
        assert type(error) is bt.panic_type()
        assert str(error) == ("corvane_sdk_bindings::testing::fake::PyFakeClient is unsendable, "
                              "but sent to another thread")
    assert "error" in run_on_thread(client.startup_wait)
