"""The perception and peripheral clients end to end against the fake robot service (one script
serves every client's topic): the exact request of every method, the reply shapes each decode path
meets, argument errors that send nothing, release on another thread, and the value and
enumeration classes.

Every client uses a 0.3 s startup wait, enough for the fake service to be discovered.
"""

import collections.abc
import math
import os
import threading

import numpy
import pytest

from corvane_sdk_bindings import (
    CameraClient, CameraControlStatus, CameraSetMode, CorvaneSdkError, DetectResults, DeviceInfo,
    DeviceInfoKind, HandEyeCalibApplyResult, HandEyeCalibClient, HandEyeCalibResult,
    HandEyeCalibStatus, LightControlClient, StartHandEyeCalibParameter, VexaCameraClient,
    VexaCameraGetStatusResponse, VisionClient,
)
from fake_robot import FakeRobot
from test_motion_client import wire_texts

STARTUP_WAIT = 0.3
DECODE_FAILED = "RPC error: Request failed with status 0: Failed to deserialize response body: "

CLIENTS = {
    "handeye": (HandEyeCalibClient, "rt/HandEyeCalibApiTopic"),
    "vision": (VisionClient, "rt/VisionApiTopic"),
    "camera": (CameraClient, "rt/CameraApiTopic"),
    "vexa": (VexaCameraClient, "rt/VexaCameraControl"),
    "light": (LightControlClient, "rt/LightControlApiTopic"),
}

METHODS = {
    HandEyeCalibClient: [("start_calibration", "param"), ("stop_calibration", ""),
                         ("get_status", ""), ("get_result", ""), ("apply_result", "")],
    VisionClient: [("start_vision_service", "enable_position, enable_color, enable_face_detection"),
                   ("stop_vision_service", ""), ("get_detection_object", ""),
                   ("get_detection_object_with_ratio", "focus_ratio")],
    CameraClient: [("get_cameras", "")],
    VexaCameraClient: [("change_mode", "mode"), ("get_status", "")],
    LightControlClient: [("set_led_light_color", "r, g, b"), ("set_led_light_colors", "colors"),
                         ("stop_led_light_control", "")],
}


@pytest.mark.parametrize("cls", list(METHODS), ids=lambda c: c.__name__)
def test_client_class_shape(cls):
    assert cls.__doc__ == "" and cls.__text_signature__ == "(startup_wait_sec=None)"
    assert [n for n in vars(cls) if not n.startswith("__")] == [n for n, _ in METHODS[cls]]
    for name, params in METHODS[cls]:
        assert getattr(cls, name).__text_signature__ == "($self" + (
            ", " + params if params else "") + ")", name
    for value, error, message in [
            (-1, ValueError, "startup_wait_sec must be >= 0"),
            (math.inf, ValueError, "startup_wait_sec must be finite"),
            ("1", TypeError, "argument 'startup_wait_sec': must be real number, not str")]:
        with pytest.raises(error) as info:
            cls(value)
        assert type(info.value) is error and str(info.value) == message


# --- Requests ------------------------------------------------------------------------------------

class Colors(collections.abc.Sequence):
    """A Sequence that is neither a list nor a tuple; its length may lie."""

    def __init__(self, items, length=None):
        self.items, self.length = list(items), length

    def __getitem__(self, i):
        return self.items[i]

    def __len__(self):
        if isinstance(self.length, Exception):
            raise self.length
        return len(self.items) if self.length is None else self.length


P = StartHandEyeCalibParameter
CUP = ('{"xmin":1,"ymin":2,"xmax":3,"ymax":4,"position":[0.5,1,2],"tag":"cup","conf":0.9,'
       '"rgb_mean":[10,20,30],"status":7}')
TWO_COLORS = '{"colors":[{"r":255,"g":0,"b":0},{"r":0,"g":0,"b":255}]}'

# (client, method, args, kwargs, api id, exact body). Every method appears at least once.
REQUESTS = [
    ("handeye", "start_calibration", (P(),), {}, 3100, '{"publish_feedback":true}'),
    ("handeye", "start_calibration", (), {"param": P(False, 0.025)}, 3100,
     '{"publish_feedback":false,"square_size_m":0.025}'),
    ("handeye", "start_calibration", (P(square_size_m=math.nan),), {}, 3100,
     '{"publish_feedback":true,"square_size_m":null}'),
    ("handeye", "start_calibration", (P(True, -math.inf),), {}, 3100,
     '{"publish_feedback":true,"square_size_m":null}'),
    ("handeye", "start_calibration", (P(square_size_m=1, publish_feedback=True),), {}, 3100,
     '{"publish_feedback":true,"square_size_m":1.0}'),
    ("handeye", "start_calibration", (P(False, -0.5),), {}, 3100,
     '{"publish_feedback":false,"square_size_m":-0.5}'),
    ("handeye", "stop_calibration", (), {}, 3101, ""),
    ("handeye", "get_status", (), {}, 3102, ""),
    ("handeye", "get_result", (), {}, 3103, ""),
    ("handeye", "apply_result", (), {}, 3104, ""),
    ("vision", "start_vision_service", (True, False, True), {}, 3000,
     '{"enable_position":true,"enable_color":false,"enable_face_detection":true}'),
    ("vision", "start_vision_service", (),
     {"enable_face_detection": False, "enable_color": numpy.bool_(True), "enable_position": False},
     3000, '{"enable_position":false,"enable_color":true,"enable_face_detection":false}'),
    ("vision", "stop_vision_service", (), {}, 3001, "{}"),
    ("vision", "get_detection_object", (), {}, 3002, '{"focus_ratio":0.33}'),
    ("vision", "get_detection_object_with_ratio", (0.5,), {}, 3002, '{"focus_ratio":0.5}'),
    ("vision", "get_detection_object_with_ratio", (), {"focus_ratio": 0.1}, 3002,
     '{"focus_ratio":0.1}'),
    ("vision", "get_detection_object_with_ratio", (-2,), {}, 3002, '{"focus_ratio":-2.0}'),
    ("vision", "get_detection_object_with_ratio", (math.nan,), {}, 3002, '{"focus_ratio":null}'),
    ("vision", "get_detection_object_with_ratio", (1e39,), {}, 3002, '{"focus_ratio":null}'),
    ("camera", "get_cameras", (), {}, 3100, ""),
    ("vexa", "change_mode", (CameraSetMode.CAMERA_MODE_NORMAL_ENABLE,), {}, 5001, '{"mode":2}'),
    ("vexa", "change_mode", (), {"mode": CameraSetMode.CAMERA_MODE_NORMAL}, 5001, '{"mode":0}'),
    ("vexa", "get_status", (), {}, 5002, ""),
    ("light", "set_led_light_color", (255, 0, 16), {}, 2000, '{"r":255,"g":0,"b":16}'),
    ("light", "set_led_light_color", (), {"b": 1, "r": 2, "g": 3}, 2000, '{"r":2,"g":3,"b":1}'),
    ("light", "set_led_light_color", (True, numpy.uint8(7), 0), {}, 2000, '{"r":1,"g":7,"b":0}'),
    ("light", "set_led_light_colors", ([(255, 0, 0), (0, 0, 255)],), {}, 2002, TWO_COLORS),
    ("light", "set_led_light_colors", (), {"colors": ((255, 0, 0), (0, 0, 255))}, 2002,
     TWO_COLORS),
    ("light", "set_led_light_colors", ([],), {}, 2002, '{"colors":[]}'),
    ("light", "set_led_light_colors", (Colors([(255, 0, 0), (0, 0, 255)]),), {}, 2002,
     TWO_COLORS),
    # The length is only a hint: a lying or failing __len__ changes nothing.
    ("light", "set_led_light_colors", (Colors([(1, 2, 3)], length=10**15),), {}, 2002,
     '{"colors":[{"r":1,"g":2,"b":3}]}'),
    ("light", "set_led_light_colors", (Colors([(1, 2, 3)], length=ValueError("no")),), {}, 2002,
     '{"colors":[{"r":1,"g":2,"b":3}]}'),
    ("light", "set_led_light_colors", (Colors([(1, 2, 3)], length=-1),), {}, 2002,
     '{"colors":[{"r":1,"g":2,"b":3}]}'),
    ("light", "stop_led_light_control", (), {}, 2001, ""),
]

QUERY_RESULTS = {"get_status": (HandEyeCalibStatus, VexaCameraGetStatusResponse),
                 "get_result": (HandEyeCalibResult,), "apply_result": (HandEyeCalibApplyResult,),
                 "get_cameras": (DeviceInfo,), "get_detection_object": (list,),
                 "get_detection_object_with_ratio": (list,)}

REQUEST_SCRIPT = {"services": {
    "rt/HandEyeCalibApiTopic": {"*": [{"body": ""}]},
    "rt/VisionApiTopic": {"3002": [{"body": "[" + CUP + "]"}], "*": [{"body": "{}"}]},
    "rt/CameraApiTopic": {"*": [{"body": '{"cameras":[]}'}]},
    "rt/VexaCameraControl": {"5002": [{"body": '{"status":0}'}], "*": [{"body": "[]"}]},
    "rt/LightControlApiTopic": {"*": [{"body": " "}]},
}}


def all_requests(robot):
    return {key: robot.requests(topic + "Req") for key, (_, topic) in CLIENTS.items()}


def make_clients():
    return {key: cls(startup_wait_sec=STARTUP_WAIT) for key, (cls, _) in CLIENTS.items()}


class TestRequests:
    @pytest.fixture(scope="class")
    def robot(self):
        with FakeRobot(REQUEST_SCRIPT) as robot:
            yield robot

    @pytest.fixture(scope="class")
    def clients(self, robot):
        return make_clients()

    @pytest.mark.parametrize("key, method, args, kwargs, api_id, body", REQUESTS,
                             ids=[f"{i}-{row[1]}" for i, row in enumerate(REQUESTS)])
    def test_exact_request(self, robot, clients, key, method, args, kwargs, api_id, body):
        before = all_requests(robot)
        result = getattr(clients[key], method)(*args, **kwargs)
        after = all_requests(robot)
        # One request, on this client's own topic only.
        for other in CLIENTS:
            assert len(after[other]) == len(before[other]) + (other == key), other
        _uuid, header, sent = wire_texts(after[key][-1]["hex"])
        assert header == b'{"api_id":%d}' % api_id
        assert sent == body.encode()
        if method in QUERY_RESULTS:
            assert type(result) in QUERY_RESULTS[method]
        else:
            assert result is None

    @pytest.mark.parametrize("call, error, message", [
        (lambda c: c["handeye"].start_calibration(), TypeError,
         "HandEyeCalibClient.start_calibration() missing 1 required positional argument: "
         "'param'"),
        (lambda c: c["handeye"].start_calibration({}), TypeError,
         "argument 'param': 'dict' object cannot be converted to 'StartHandEyeCalibParameter'"),
        (lambda c: c["handeye"].get_status(1), TypeError, None),
        (lambda c: c["vision"].start_vision_service(1, 0, 1), TypeError,
         "argument 'enable_position': 'int' object cannot be converted to 'bool'"),
        (lambda c: c["vision"].start_vision_service(True, True), TypeError,
         "VisionClient.start_vision_service() missing 1 required positional argument: "
         "'enable_face_detection'"),
        (lambda c: c["vision"].get_detection_object_with_ratio("0.5"), TypeError,
         "argument 'focus_ratio': must be real number, not str"),
        (lambda c: c["vision"].get_detection_object_with_ratio(ratio=0.5), TypeError,
         "VisionClient.get_detection_object_with_ratio() got an unexpected keyword argument "
         "'ratio'"),
        (lambda c: c["camera"].get_cameras(None), TypeError, None),
        (lambda c: c["vexa"].change_mode(2), TypeError,
         "argument 'mode': 'int' object cannot be converted to 'CameraSetMode'"),
        (lambda c: c["vexa"].change_mode(CameraControlStatus.CAMERA_STATUS_ERROR), TypeError,
         "argument 'mode': 'CameraControlStatus' object cannot be converted to 'CameraSetMode'"),
        (lambda c: c["light"].set_led_light_color(256, 0, 0), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c["light"].set_led_light_color(-1, 0, 0), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c["light"].set_led_light_color(1.0, 0, 0), TypeError,
         "argument 'r': 'float' object cannot be interpreted as an integer"),
        (lambda c: c["light"].set_led_light_color(0, "x", 2**70), TypeError,
         "argument 'g': 'str' object cannot be interpreted as an integer"),
        (lambda c: c["light"].set_led_light_color(0, 0, 2**70), OverflowError,
         "Python int too large to convert to C long"),
        (lambda c: c["light"].set_led_light_colors("abc"), TypeError,
         "argument 'colors': Can't extract `str` to `Vec`"),
        (lambda c: c["light"].set_led_light_colors({(1, 2, 3)}), TypeError,
         "argument 'colors': 'set' object cannot be converted to 'Sequence'"),
        (lambda c: c["light"].set_led_light_colors(x for x in [(1, 2, 3)]), TypeError,
         "argument 'colors': 'generator' object cannot be converted to 'Sequence'"),
        (lambda c: c["light"].set_led_light_colors(numpy.array([[1, 2, 3]])), TypeError,
         "argument 'colors': 'ndarray' object cannot be converted to 'Sequence'"),
        (lambda c: c["light"].set_led_light_colors([[255, 0, 0]]), TypeError,
         "argument 'colors': 'list' object cannot be converted to 'tuple'"),
        (lambda c: c["light"].set_led_light_colors([(1, 2, 3), (1, 2)]), ValueError,
         "expected tuple of length 3, but got tuple of length 2"),
        (lambda c: c["light"].set_led_light_colors([(1, 2, 256)]), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c["light"].set_led_light_colors([(1, 2.0, 3)]), TypeError,
         "argument 'colors': 'float' object cannot be interpreted as an integer"),
    ])
    def test_argument_errors_send_nothing(self, robot, clients, call, error, message):
        before = all_requests(robot)
        with pytest.raises(error) as info:
            call(clients)
        assert type(info.value) is error
        if message is not None:
            assert str(info.value) == message
        assert all_requests(robot) == before

    def test_clients_work_after_errors(self, robot, clients):
        assert clients["light"].stop_led_light_control() is None
        assert clients["vexa"].get_status().status == 0
        assert clients["camera"].get_cameras().body == {"cameras": []}

    def test_clients_released_on_another_thread_report_nothing(self, monkeypatch):
        # Released on another thread: the SDK client goes silently, nothing is reported.
        reports = []
        monkeypatch.setattr("sys.unraisablehook", reports.append)
        box = [make_clients()]
        t = threading.Thread(target=box.clear)
        t.start()
        t.join()
        assert reports == []


# --- Replies -------------------------------------------------------------------------------------

def steps(*bodies):
    return [{"body": b} for b in bodies]


NO_CONF = CUP.replace('"conf":0.9,', "")
REPLY_SCRIPT = {"services": {
    "rt/VisionApiTopic": {
        "3002": steps("", " \n", "{}", '{"other":1}', "null", "5", '"text"', "[]",
                      '{"objects":[]}', '{"objects":[' + CUP + '],"count":1}',
                      '[[-1,-2,-3,-4,[],"",1,[]]]', '{"objects":null}', '{"objects":{}}',
                      "[" + CUP + "," + NO_CONF + "]", "not json")
        + [{"status": 500, "body": "boom"}, {"body": "[]"}],
        "3000": steps("5", "[]", '{"a":1}'),
    },
    "rt/CameraApiTopic": {"3100": steps('{"a":{"b":[1,null]},"c":"x"}', "[1,2]", "null", "",
                                        "\t ", "not json", '{"a":1} x')
                          + [{"status": 500, "body": "boom"}, {"status": 503, "body": " "}]},
    "rt/VexaCameraControl": {
        "5002": steps('{"status": 1, "detail": "x"}', "[3]", '{"status":-5}', "", '{"status":"1"}',
                      "[1,2]") + [{"no_answer": True}, {"body": '{"status":2}'}],
        "5001": steps("", '{"x":1}', "[1]"),
    },
    "rt/HandEyeCalibApiTopic": {
        "3102": steps("  ", '{"status":"running","job_id":"j","stage":"s","started_at":"t0",'
                      '"finished_at":"","progress":1,"stage2_done":2,"stage2_total":3,'
                      '"stage3_done":4,"stage3_total":5,"error":{"b":1,"a":2},"Status":[{}]}',
                      '["done","j2"]', "null", '{"status":1}'),
        "3103": steps('{"reprojection_error_px":0,"result":{"rms_px":0.42}}',
                      '{"result":{"rms_px":2}}', '{"reprojection_error_px":1.5,'
                      '"result":{"rms_px":0.42}}', '{"result":{"rms_px":"0.42"}}',
                      '{"result":null,"error":null}'),
        "3104": steps('["applied","/calib.yaml"]', '["a","b",null,1]'),
        "3101": steps("", "[]", '{"any":1}', "[1]"),
    },
    "rt/LightControlApiTopic": {"*": steps("", '{"x":[]}', "[1]", "null")},
}}


class TestReplies:
    """Each test walks through its API id's scripted replies in order."""

    @pytest.fixture(scope="class")
    def clients(self):
        with FakeRobot(REPLY_SCRIPT):
            yield make_clients()

    def test_detections(self, clients):
        vision = clients["vision"]
        for _ in range(9):  # blank, white space, objects without "objects", other values, empty
            assert vision.get_detection_object() == []
        [cup] = vision.get_detection_object()
        assert type(cup) is DetectResults
        assert (cup.xmin, cup.ymin, cup.xmax, cup.ymax, cup.position, cup.tag, cup.conf,
                cup.rgb_mean) == (1, 2, 3, 4, [0.5, 1.0, 2.0], "cup", numpy.float32(0.9).item(),
                                  [10, 20, 30])
        [array_form] = vision.get_detection_object()
        assert (array_form.xmin, array_form.conf, array_form.position) == (-1, 1.0, [])
        for expected in ["Serialization error: invalid type: null, expected a sequence",
                         "Serialization error: invalid type: map, expected a sequence",
                         "Serialization error: missing field `conf`",
                         DECODE_FAILED + "expected ident at line 1 column 2",
                         "RPC error: Internal server error: boom"]:
            with pytest.raises(CorvaneSdkError) as info:
                vision.get_detection_object()
            assert info.value.args == (expected,)
        assert vision.get_detection_object() == []

    def test_vision_start_reply(self, clients):
        with pytest.raises(CorvaneSdkError) as info:
            clients["vision"].start_vision_service(True, True, True)
        assert info.value.args[0].startswith(DECODE_FAILED + "invalid type: integer `5`")
        assert clients["vision"].start_vision_service(True, True, True) is None
        assert clients["vision"].start_vision_service(True, True, True) is None

    def test_camera_listing(self, clients):
        camera = clients["camera"]
        for body in [{"a": {"b": [1, None]}, "c": "x"}, [1, 2], None, {}, {}]:
            info = camera.get_cameras()
            assert type(info) is DeviceInfo
            assert info.kind == DeviceInfoKind.CAMERA and info.body == body
        assert list(info.body) == []
        for prefix in [DECODE_FAILED + "expected ident", DECODE_FAILED + "trailing characters",
                       "RPC error: Internal server error: boom",
                       'RPC error: Motion request refused because the battery is low: '
                       '{"status":503}']:
            with pytest.raises(CorvaneSdkError) as info:
                camera.get_cameras()
            assert info.value.args[0].startswith(prefix)

    def test_camera_mode(self, clients):
        vexa = clients["vexa"]
        reply = vexa.get_status()
        assert type(reply) is VexaCameraGetStatusResponse
        assert reply.status == 1
        assert reply.status_enum() == CameraControlStatus.CAMERA_STATUS_HIGH_RESOLUTION
        assert vexa.get_status().status == 3
        reply = vexa.get_status()
        assert (reply.status, reply.status_enum(), repr(reply)) == (
            -5, None, "VexaCameraGetStatusResponse(status=-5)")
        for expected in ["missing field `status` at line 1 column 2",
                         'invalid type: string "1", expected i32 at line 1 column 13',
                         "trailing characters at line 1 column 4"]:
            with pytest.raises(CorvaneSdkError) as info:
                vexa.get_status()
            assert info.value.args == (DECODE_FAILED + expected,)
        # No answer at all: the call ends after its 5 s time-out and the client stays usable.
        with pytest.raises(CorvaneSdkError) as info:
            vexa.get_status()
        assert info.value.args == ("RPC error: RPC request timed out after 5s",)
        assert vexa.get_status().status == 2
        mode = CameraSetMode.CAMERA_MODE_HIGH_RESOLUTION
        assert vexa.change_mode(mode) is None and vexa.change_mode(mode) is None
        with pytest.raises(CorvaneSdkError) as info:
            vexa.change_mode(mode)
        assert info.value.args[0] == DECODE_FAILED + "trailing characters at line 1 column 2"

    def test_hand_eye_status(self, clients):
        handeye = clients["handeye"]
        s = handeye.get_status()
        assert (s.status, s.job_id, s.stage, s.started_at, s.finished_at, s.progress,
                s.stage2_done, s.stage2_total, s.stage3_done, s.stage3_total, s.error) == (
            "", "", "", "", "", 0.0, 0, 0, 0, 0, None)
        s = handeye.get_status()
        assert (s.status, s.job_id, s.stage, s.started_at, s.finished_at, s.progress,
                s.stage2_done, s.stage2_total, s.stage3_done, s.stage3_total) == (
            "running", "j", "s", "t0", "", 1.0, 2, 3, 4, 5)
        assert list(s.error) == ["a", "b"]  # keys in ascending order
        first = s.error
        first["a"] = 99
        assert s.error == {"a": 2, "b": 1} and s.error is not first  # made afresh on every read
        s = handeye.get_status()
        assert (s.status, s.job_id, s.stage) == ("done", "j2", "")
        for expected in ["invalid type: null, expected struct HandEyeCalibStatus at line 1 "
                         "column 4",
                         "invalid type: integer `1`, expected a string at line 1 column 11"]:
            with pytest.raises(CorvaneSdkError) as info:
                handeye.get_status()
            assert info.value.args == (DECODE_FAILED + expected,)

    def test_hand_eye_result_and_apply(self, clients):
        handeye = clients["handeye"]
        for error in [0.42, 2.0, 1.5, 0.0, 0.0]:  # "rms_px" a text, then no result
            result = handeye.get_result()
            assert result.reprojection_error_px == error
            assert type(result.reprojection_error_px) is float
        assert result.result is None and result.error is None
        applied = handeye.apply_result()
        assert (applied.status, applied.applied_path, applied.error) == (
            "applied", "/calib.yaml", None)
        with pytest.raises(CorvaneSdkError) as info:
            handeye.apply_result()
        assert info.value.args == (DECODE_FAILED + "trailing characters at line 1 column 15",)
        for _ in range(3):  # blank, an empty array, any object
            assert handeye.stop_calibration() is None
        with pytest.raises(CorvaneSdkError) as info:
            handeye.stop_calibration()
        assert info.value.args[0].startswith(DECODE_FAILED)

    def test_led_replies(self, clients):
        light = clients["light"]
        assert light.stop_led_light_control() is None
        assert light.set_led_light_colors([]) is None
        for _ in range(2):  # a non-empty array, null
            with pytest.raises(CorvaneSdkError) as info:
                light.set_led_light_color(1, 2, 3)
            assert info.value.args[0].startswith(DECODE_FAILED)


# --- Value and enumeration classes ---------------------------------------------------------------

def test_detect_results():
    d = DetectResults(1, 2, 3, 4, [0.5], "cup", 0.9, [1, 2, 3])
    assert repr(d) == str(d) == "DetectResults(tag='cup', conf=0.9, bbox=(1, 2, 3, 4))"
    assert d.conf == 0.8999999761581421
    position = d.position
    position.append(7.0)
    assert d.position == [0.5] and d.position is not d.position
    kw = DetectResults(rgb_mean=(), conf=1, tag="it's", position=Colors([0.1, 2]), ymax=True,
                       xmax=-2**63, ymin=0, xmin=2**63 - 1)
    assert repr(kw) == ("DetectResults(tag='it's', conf=1, bbox=(9223372036854775807, 0, "
                        "-9223372036854775808, 1))")
    assert (kw.position, kw.rgb_mean, kw.conf) == ([numpy.float32(0.1).item(), 2.0], [], 1.0)
    assert "NaN" in repr(DetectResults(0, 0, 0, 0, [], "", math.nan, []))
    assert "conf=inf" in repr(DetectResults(0, 0, 0, 0, [], "", math.inf, []))
    assert d != DetectResults(1, 2, 3, 4, [0.5], "cup", 0.9, [1, 2, 3]) and d == d
    with pytest.raises(AttributeError):
        d.tag = "x"
    with pytest.raises(AttributeError):
        d.__dict__


def test_hand_eye_parameter_and_replies():
    p = StartHandEyeCalibParameter()
    assert (p.publish_feedback, p.square_size_m) == (True, None)
    p = StartHandEyeCalibParameter(False, 1)
    assert (p.publish_feedback, p.square_size_m) == (False, 1.0)
    assert type(p.square_size_m) is float
    assert StartHandEyeCalibParameter(square_size_m=None).square_size_m is None
    assert StartHandEyeCalibParameter.__text_signature__ == (
        "(publish_feedback=True, square_size_m=None)")
    with pytest.raises(AttributeError):
        p.publish_feedback = True
    for cls in [HandEyeCalibStatus, HandEyeCalibResult, HandEyeCalibApplyResult]:
        assert cls.__doc__ is None
        with pytest.raises(TypeError):
            cls()
    assert [n for n in vars(HandEyeCalibApplyResult) if not n.startswith("__")] == [
        "status", "applied_path", "error"]


@pytest.mark.parametrize("make, error, message", [
    (lambda: DetectResults(1, 2, 3, 4, "abc", "cup", 0.9, [1]), TypeError,
     "argument 'position': Can't extract `str` to `Vec`"),
    (lambda: DetectResults(1, 2, 3, 4, numpy.array([0.5]), "cup", 0.9, [1]), TypeError,
     "argument 'position': 'ndarray' object cannot be converted to 'Sequence'"),
    (lambda: DetectResults(1, 2, 3, 4, [0.5], "cup", 0.9, [2**31]), OverflowError,
     "out of range integral type conversion attempted"),
    (lambda: DetectResults(1, 2, 3, 4, [0.5], "cup", 0.9, ["1"]), TypeError, None),
    (lambda: DetectResults(1, 2, 3, 4, [0.5], "cup", 0.9), TypeError,
     "DetectResults.__new__() missing 1 required positional argument: 'rgb_mean'"),
    (lambda: DetectResults(2**63, 2, 3, 4, [0.5], "cup", 0.9, []), OverflowError, None),
    (lambda: DetectResults(1.5, 2, 3, 4, [0.5], "cup", 0.9, []), TypeError, None),
    (lambda: DetectResults(1, 2, 3, 4, ["x"], 5, 0.9, []), TypeError, None),
    (lambda: DetectResults(1, 2, 3, 4, [], 5, 0.9, []), TypeError,
     "argument 'tag': 'int' object cannot be converted to 'str'"),
    (lambda: DetectResults(1, 2, 3, 4, [], "", "0.9", []), TypeError,
     "argument 'conf': must be real number, not str"),
    (lambda: StartHandEyeCalibParameter(None), TypeError,
     "argument 'publish_feedback': 'NoneType' object cannot be converted to 'bool'"),
    (lambda: StartHandEyeCalibParameter(1), TypeError,
     "argument 'publish_feedback': 'int' object cannot be converted to 'bool'"),
    (lambda: StartHandEyeCalibParameter(True, "0.1"), TypeError,
     "argument 'square_size_m': must be real number, not str"),
    (lambda: VexaCameraGetStatusResponse(2**31), OverflowError,
     "out of range integral type conversion attempted"),
    (lambda: VexaCameraGetStatusResponse("1"), TypeError, None),
])
def test_value_class_argument_errors(make, error, message):
    with pytest.raises(error) as info:
        make()
    assert type(info.value) is error
    if message is not None:
        assert str(info.value) == message


@pytest.mark.parametrize("cls, members", [
    (CameraSetMode, [("CAMERA_MODE_NORMAL", 0), ("CAMERA_MODE_HIGH_RESOLUTION", 1),
                     ("CAMERA_MODE_NORMAL_ENABLE", 2), ("CAMERA_MODE_HIGH_RESOLUTION_ENABLE", 3)]),
    (CameraControlStatus, [("CAMERA_STATUS_NORMAL", 0), ("CAMERA_STATUS_HIGH_RESOLUTION", 1),
                           ("CAMERA_STATUS_ERROR", 2), ("CAMERA_STATUS_NULL", 3)]),
])
def test_enumerations(cls, members):
    assert cls.__doc__ is None
    assert [n for n in vars(cls) if n.isupper()] == [n for n, _ in members]
    for name, value in members:
        member = getattr(cls, name)
        assert int(member) == value and repr(member) == f"{cls.__name__}.{name}"
        assert member == getattr(cls, name) and not (member == value) and member != value
        with pytest.raises(TypeError):
            hash(member)
    first, second = (getattr(cls, n) for n, _ in members[:2])
    with pytest.raises(TypeError):
        first < second  # noqa: B015
    assert CameraSetMode.CAMERA_MODE_NORMAL != CameraControlStatus.CAMERA_STATUS_NORMAL
    with pytest.raises(TypeError):
        cls(0)


def test_status_enum():
    for code, member in [(0, "CAMERA_STATUS_NORMAL"), (3, "CAMERA_STATUS_NULL"), (4, None),
                         (100, None), (-1, None)]:
        got = VexaCameraGetStatusResponse(status=code).status_enum()
        assert got == (getattr(CameraControlStatus, member) if member else None), code
    r = VexaCameraGetStatusResponse(7)
    assert repr(r) == "VexaCameraGetStatusResponse(status=7)"
    with pytest.raises(AttributeError):
        r.status = 1


def test_clients_made_and_dropped_leave_no_thread_or_socket():
    def counts():
        return len(os.listdir("/proc/self/task")), len(os.listdir("/proc/self/fd"))

    make_clients().clear()  # whatever is made once per process is made here
    before = counts()
    for _ in range(10):
        make_clients().clear()
    assert counts() == before
