"""CorvaneClient end to end against the fake robot service: the exact request of every method,
reply decoding, status errors, argument errors that send nothing, and gripper publishing.

Every client here uses a 0.3 s startup wait, enough for the fake service to be discovered, except
where the startup wait itself is under test. The fake services are class-scoped so that only one
answers the locomotion topic at a time.
"""

import math
import struct
import time

import pytest

import corvane_sdk_bindings as csb
from corvane_sdk_bindings import (
    CorvaneClient, CorvaneHandType, CorvaneSdkError, CustomModel, CustomModelParams,
    CustomTrainedTraj, DanceId, DeviceInfo, DeviceInfoKind, DexterousFingerParameter, Frame,
    GaitType, GetModeResponse, GetRobotInfoResponse, GetStatusResponse, GetUpVersion, Hand,
    HandAction, GripperCommand, GripperControlMode, GripperMode, GripperMotionParameter,
    JointOrder, LoadCustomTrainedTrajResponse, Orientation, Position, Posture, RobotMode,
    Transform, VisualKickVersion, WholeBodyDanceId,
)
from fake_robot import FakeRobot

STARTUP_WAIT = 0.3
REQ = "rt/LocoApiTopicReq"
DECODE_FAILED = "RPC error: Request failed with status 0: Failed to deserialize response body: "


def wire_texts(hex_sample):
    """The three texts of a request sample, as the exact bytes on the wire (CDR, little endian)."""
    data = bytes.fromhex(hex_sample)
    assert data[:2] == b"\x00\x01", "little-endian CDR encapsulation"
    pos, texts = 4, []
    for _ in range(3):
        pos = 4 + ((pos - 4 + 3) & ~3)
        (length,) = struct.unpack_from("<I", data, pos)
        pos += 4
        raw = data[pos:pos + length]
        assert raw[-1:] == b"\x00"
        texts.append(raw[:-1])
        pos += length
    return texts


def sent_by(robot, call):
    """Runs `call` and returns its result and the one request it sent."""
    before = len(robot.requests(REQ))
    result = call()
    requests = robot.requests(REQ)
    assert len(requests) == before + 1, "exactly one request per call"
    return result, requests[-1]


# --- Values used by the request table --------------------------------------------------------

P = Posture(Position(0.25, -0.5, 1.0), Orientation(0.0, 0.0, 1.5))
P_JSON = ('{"orientation":{"pitch":0.0,"roll":0.0,"yaw":1.5},'
          '"position":{"x":0.25,"y":-0.5,"z":1.0}}')
Q = Posture(Position(0.1, math.nan, 0), Orientation(1, 2, math.inf))
Q_JSON = ('{"orientation":{"pitch":2.0,"roll":1.0,"yaw":null},'
          '"position":{"x":0.10000000149011612,"y":null,"z":0.0}}')
F0 = DexterousFingerParameter(0, 500, 200, 300)
F1 = DexterousFingerParameter(1, 400, 200, 300)
F0_JSON = '{"angle":500,"force":200,"seq":0,"speed":300}'
F1_JSON = '{"angle":400,"force":200,"seq":1,"speed":300}'
TRAJ = CustomTrainedTraj(
    "/traj/a.npz",
    CustomModel("/models/b.onnx", [CustomModelParams([0.5, math.nan], [1.0], [])],
                JointOrder.ISAAC_LAB))
TRAJ_JSON = ('{"traj_file_path":"/traj/a.npz","model":{"file_path":"/models/b.onnx",'
             '"params":[{"action_scale":[0.5,null],"kp":[1.0],"kd":[]}],"joint_order":1}}')

try:
    import numpy
    NUMPY_TRUE = numpy.bool_(True)
except ImportError:  # pragma: no cover - numpy is part of the build dependencies
    NUMPY_TRUE = True

# (method, args, kwargs, api id, exact body). Every request method appears at least once.
REQUESTS = [
    ("change_mode", (RobotMode.WALKING,), {}, 2000, '{"mode":2}'),
    ("change_mode", (), {"mode": RobotMode.UNKNOWN}, 2000, '{"mode":-1}'),
    ("move_robot", (0.1, 0, -0.5), {}, 2001,
     '{"vx":0.10000000149011612,"vy":0.0,"vyaw":-0.5}'),
    ("move_robot", (math.nan, 1e39, -math.inf), {}, 2001, '{"vx":null,"vy":null,"vyaw":null}'),
    ("rotate_head", (0.25, -0.5), {}, 2004, '{"pitch":0.25,"yaw":-0.5}'),
    ("wave_hand", (HandAction.CLOSE,), {}, 2005, '{"hand_action":1,"hand_index":1}'),
    ("wave_hand", (HandAction.OPEN,), {}, 2005, '{"hand_action":0,"hand_index":1}'),
    ("rotate_head_with_direction", (1, -1), {}, 2006, '{"pitch_direction":1,"yaw_direction":-1}'),
    ("rotate_head_with_direction", (-2**31, 2**31 - 1), {}, 2006,
     '{"pitch_direction":-2147483648,"yaw_direction":2147483647}'),
    ("lie_down", (), {}, 2007, ""),
    ("get_up", (), {}, 2008, '{"version":0}'),
    ("get_up", (None,), {}, 2008, '{"version":0}'),
    ("get_up", (), {"version": None}, 2008, '{"version":0}'),
    ("get_up", (GetUpVersion.V1,), {}, 2008, '{"version":0}'),
    ("get_up", (GetUpVersion.V2,), {}, 2008, '{"version":1}'),
    ("move_hand_end_effector", (P, 2000, Hand.RIGHT), {}, 2009,
     '{"hand_index":1,"has_aux":false,"new_version":false,"target_posture":' + P_JSON
     + ',"time_millis":2000}'),
    ("move_hand_end_effector_v2", (P, 2000, Hand.RIGHT), {}, 2009,
     '{"hand_index":1,"has_aux":false,"new_version":true,"target_posture":' + P_JSON
     + ',"time_millis":2000}'),
    ("move_hand_end_effector_with_aux", (P, Q, -1, Hand.LEFT), {}, 2009,
     '{"aux_posture":' + Q_JSON + ',"hand_index":0,"has_aux":true,"new_version":false,'
     '"target_posture":' + P_JSON + ',"time_millis":-1}'),
    ("move_hand_end_effector_with_aux", (P, P, 0, Hand.RIGHT), {}, 2009,
     '{"aux_posture":' + P_JSON + ',"hand_index":1,"has_aux":true,"new_version":false,'
     '"target_posture":' + P_JSON + ',"time_millis":0}'),
    ("control_gripper", (GripperMotionParameter(500, 100, 200), GripperControlMode.POSITION,
                         Hand.LEFT), {}, 2010,
     '{"hand_index":0,"mode":0,"motion_param":{"force":100,"position":500,"speed":200}}'),
    ("control_gripper", (GripperMotionParameter(-1, 2**31 - 1, 0), GripperControlMode.FORCE,
                         Hand.RIGHT), {}, 2010,
     '{"hand_index":1,"mode":1,"motion_param":{"force":2147483647,"position":-1,"speed":0}}'),
    ("get_frame_transform", (Frame.UNKNOWN, Frame.LEFT_HAND), {}, 2011, '{"dst":2,"src":-1}'),
    ("get_frame_transform", (Frame.HEAD, Frame.BODY), {}, 2011, '{"dst":0,"src":1}'),
    ("switch_hand_end_effector_control_mode", (True,), {}, 2012, '{"switch_on":true}'),
    ("switch_hand_end_effector_control_mode", (NUMPY_TRUE,), {}, 2012, '{"switch_on":true}'),
    ("control_dexterous_hand", ([F0, F1], Hand.RIGHT, CorvaneHandType.REVO_HAND), {}, 2013,
     '{"finger_params":[' + F0_JSON + ',' + F1_JSON + '],"hand_index":1,"hand_type":3}'),
    ("control_dexterous_hand", ((F1, F0), Hand.LEFT, CorvaneHandType.UNKNOWN), {}, 2013,
     '{"finger_params":[' + F1_JSON + ',' + F0_JSON + '],"hand_index":0,"hand_type":-1}'),
    ("control_dexterous_hand_default", ([F0, F1], Hand.RIGHT), {}, 2013,
     '{"finger_params":[' + F0_JSON + ',' + F1_JSON + '],"hand_index":1,"hand_type":0}'),
    ("control_dexterous_hand_default", ([], Hand.LEFT), {}, 2013,
     '{"finger_params":[],"hand_index":0,"hand_type":0}'),
    ("handshake", (HandAction.OPEN,), {}, 2015, '{"hand_action":0}'),
    ("dance", (DanceId.STOP,), {}, 2016, '{"dance_id":1000}'),
    ("get_mode", (), {}, 2017, ""),
    ("get_status", (), {}, 2018, ""),
    ("push_up", (), {}, 2019, ""),
    ("play_sound", ('a"b\\c\nd\x01 é',), {}, 2020,
     '{"sound_file_path":"a\\"b\\\\c\\nd\\u0001 é"}'),
    ("play_sound", ("",), {}, 2020, '{"sound_file_path":""}'),
    ("stop_sound", (), {}, 2021, ""),
    ("get_robot_info", (), {}, 2022, ""),
    ("stop_hand_end_effector", (), {}, 2023, ""),
    ("shoot", (), {}, 2024, ""),
    ("get_up_with_mode", (RobotMode.WALKING,), {}, 2025, '{"mode":2,"version":0}'),
    ("get_up_with_mode", (), {"mode": RobotMode.UNKNOWN, "version": GetUpVersion.V2}, 2025,
     '{"mode":-1,"version":1}'),
    ("zero_torque_drag", (False,), {}, 2026, '{"enable":false}'),
    ("record_trajectory", (), {"active": True}, 2027, '{"enable":true}'),
    ("replay_trajectory", ("/traj/rec 1.json",), {}, 2028, '{"traj_file_path":"/traj/rec 1.json"}'),
    ("whole_body_dance", (WholeBodyDanceId.ROUNDHOUSE_KICK,), {}, 2029, '{"dance_id":6}'),
    ("upper_body_custom_control", (True,), {}, 2030, '{"start":true}'),
    ("reset_odometry", (), {}, 2031, ""),
    ("reset_odometry_to", (1, 2, 0.5), {}, 2031, '{"theta":0.5,"x":1.0,"y":2.0}'),
    ("reset_odometry_to", (0.1, -2.0, math.nan), {}, 2031, '{"theta":null,"x":0.1,"y":-2.0}'),
    ("load_custom_trained_traj", (TRAJ,), {}, 2032, TRAJ_JSON),
    ("activate_custom_trained_traj", ("",), {}, 2033, '{"tid":""}'),
    ("unload_custom_trained_traj", ("abc",), {}, 2034, '{"tid":"abc"}'),
    ("enter_wbc_gait", (), {}, 2035, ""),
    ("exit_wbc_gait", (), {}, 2036, ""),
    ("move_dual_hand_end_effector", (P, Q, 100), {}, 2037,
     '{"left_target_posture":' + P_JSON + ',"right_target_posture":' + Q_JSON
     + ',"time_millis":100}'),
    ("visual_kick", (True,), {}, 2038, '{"start":true,"version":1}'),
    ("visual_kick", (False,), {}, 2038, '{"start":false,"version":1}'),
    ("visual_kick_with_version", (False, VisualKickVersion.V1), {}, 2038,
     '{"start":false,"version":0}'),
    ("lion_dance_prepare", (True,), {}, 2039, '{"start":true}'),
    ("lion_dance_start", (-1,), {}, 2040, '{"dance_idx":-1}'),
    ("lion_dance_move", (False,), {}, 2041, '{"start":false}'),
    ("switch_gait", (GaitType.WHOLE_BODY_HUMANLIKE_GAIT_V2,), {}, 2042, '{"gait_type":3}'),
    ("rotate_head_with_time", (0.0, 1.5, 1000), {}, 2043,
     '{"pitch":0.0,"time_millis":1000,"yaw":1.5}'),
    ("get_sensors", (), {}, 2044, ""),
    ("get_hands", (), {}, 2045, ""),
    ("get_robot_model", (), {}, 2046, ""),
]

# What the queries return in the request table (their replies are scripted below).
QUERY_RESULTS = {
    "get_mode": GetModeResponse, "get_status": GetStatusResponse,
    "get_robot_info": GetRobotInfoResponse, "get_frame_transform": Transform,
    "load_custom_trained_traj": LoadCustomTrainedTrajResponse, "get_sensors": DeviceInfo,
    "get_hands": DeviceInfo, "get_robot_model": DeviceInfo,
}

METHODS = [
    ("change_mode", "mode"), ("get_mode", ""), ("get_status", ""), ("get_robot_info", ""),
    ("move_robot", "vx, vy, vyaw"), ("rotate_head", "pitch, yaw"),
    ("rotate_head_with_time", "pitch, yaw, time_millis"), ("wave_hand", "action"),
    ("rotate_head_with_direction", "pitch_direction, yaw_direction"), ("lie_down", ""),
    ("get_up", "version=None"), ("get_up_with_mode", "mode, version=None"), ("get_sensors", ""),
    ("get_hands", ""), ("get_robot_model", ""), ("shoot", ""), ("push_up", ""),
    ("move_hand_end_effector_with_aux", "target_posture, aux_posture, time_millis, hand_index"),
    ("move_hand_end_effector", "target_posture, time_millis, hand_index"),
    ("move_hand_end_effector_v2", "target_posture, time_millis, hand_index"),
    ("stop_hand_end_effector", ""), ("control_gripper", "motion_param, mode, hand_index"),
    ("get_frame_transform", "src, dst"), ("switch_hand_end_effector_control_mode", "switch_on"),
    ("handshake", "action"), ("control_dexterous_hand", "finger_params, hand_index, hand_type"),
    ("control_dexterous_hand_default", "finger_params, hand_index"), ("dance", "dance_id"),
    ("play_sound", "sound_file_path"), ("stop_sound", ""), ("zero_torque_drag", "active"),
    ("record_trajectory", "active"), ("replay_trajectory", "traj_file_path"),
    ("whole_body_dance", "dance_id"), ("upper_body_custom_control", "start"),
    ("reset_odometry", ""), ("reset_odometry_to", "x, y, theta"),
    ("load_custom_trained_traj", "traj"), ("activate_custom_trained_traj", "tid"),
    ("unload_custom_trained_traj", "tid"), ("enter_wbc_gait", ""), ("exit_wbc_gait", ""),
    ("move_dual_hand_end_effector", "left_target_posture, right_target_posture, time_millis"),
    ("visual_kick", "start"), ("visual_kick_with_version", "start, version"),
    ("lion_dance_prepare", "start"), ("lion_dance_start", "dance_idx"),
    ("lion_dance_move", "start"), ("switch_gait", "gait_type"),
    ("publish_gripper_command", "command"), ("publish_gripper", "hand, mode, motion_param, speed"),
]


def test_class_shape():
    assert CorvaneClient.__doc__ == "" and CorvaneClient.__text_signature__ == "(startup_wait_sec=None)"
    defined = [name for name in vars(CorvaneClient) if not name.startswith("__")]
    assert defined == [name for name, _ in METHODS]
    for name, params in METHODS:
        expected = "($self" + (", " + params if params else "") + ")"
        assert getattr(CorvaneClient, name).__text_signature__ == expected, name
    assert {row[0] for row in REQUESTS} == {name for name, _ in METHODS[:-2]}


@pytest.mark.parametrize("value, error, message", [
    (-1, ValueError, "startup_wait_sec must be >= 0"),
    (math.nan, ValueError, "startup_wait_sec must be finite"),
    ("1", TypeError, "argument 'startup_wait_sec': must be real number, not str"),
])
def test_constructor_refuses_bad_waits(value, error, message):
    with pytest.raises(error) as info:
        CorvaneClient(startup_wait_sec=value)
    assert type(info.value) is error and str(info.value) == message


# --- Requests ------------------------------------------------------------------------------------

REQUEST_SCRIPT = {
    "services": {"rt/LocoApiTopic": {
        "2017": [{"body": '{"mode":2}'}],
        "2018": [{"body": '{"current_mode":2,"current_body_control":3,"current_actions":[]}'}],
        "2022": [{"body": '{"name":"n","nickname":"k","version":"v","model":"m",'
                          '"serial_number":"s"}'}],
        "2011": [{"body": '{"position":{"x":1,"y":2,"z":3},'
                          '"orientation":{"x":0,"y":0,"z":0,"w":1}}'}],
        "2032": [{"body": '{"tid":"abc"}'}],
        "*": [{"status": 0}],
    }},
    "gripper": True,
    "watch": [{"topic": "rt/light_control",
               "type": "corvane_interface::msg::dds_::LightControlMsg_"},
              {"topic": "rt/enter_safe_mode", "type": "corvane_msgs::msg::dds_::BinaryData_"}],
}


class TestRequests:
    @pytest.fixture(scope="class")
    def robot(self):
        with FakeRobot(REQUEST_SCRIPT) as robot:
            yield robot

    @pytest.fixture(scope="class")
    def client(self, robot):
        return CorvaneClient(startup_wait_sec=STARTUP_WAIT)

    @pytest.mark.parametrize("method, args, kwargs, api_id, body", REQUESTS,
                             ids=[f"{i}-{row[0]}" for i, row in enumerate(REQUESTS)])
    def test_exact_request(self, robot, client, method, args, kwargs, api_id, body):
        result, request = sent_by(robot, lambda: getattr(client, method)(*args, **kwargs))
        _uuid, header, sent_body = wire_texts(request["hex"])
        assert header == b'{"api_id":%d}' % api_id
        assert sent_body == body.encode("utf-8")
        if method in QUERY_RESULTS:
            assert type(result) is QUERY_RESULTS[method]
        else:
            assert result is None

    def test_query_results(self, client):
        assert client.get_mode().mode == 2
        status = client.get_status()
        assert (status.current_mode, status.current_body_control, status.current_actions) == (
            2, 3, [])
        info = client.get_robot_info()
        assert (info.serial_number, info.edition, info.region) == ("s", "", "")
        t = client.get_frame_transform(Frame.BODY, Frame.HEAD)
        assert (t.position.z, t.orientation.w) == (3.0, 1.0)
        assert client.load_custom_trained_traj(TRAJ).tid == "abc"
        for query, kind in [("get_sensors", DeviceInfoKind.SENSORS),
                            ("get_hands", DeviceInfoKind.HANDS),
                            ("get_robot_model", DeviceInfoKind.ROBOT_MODEL)]:
            info = getattr(client, query)()
            assert info.kind == kind and info.body == {}  # a blank reply reads as {}

    @pytest.mark.parametrize("call, error, message", [
        (lambda c: c.change_mode(2), TypeError,
         "argument 'mode': 'int' object cannot be converted to 'RobotMode'"),
        (lambda c: c.change_mode(GetUpVersion.V1), TypeError,
         "argument 'mode': 'GetUpVersion' object cannot be converted to 'RobotMode'"),
        (lambda c: c.change_mode(), TypeError,
         "CorvaneClient.change_mode() missing 1 required positional argument: 'mode'"),
        (lambda c: c.get_up(1), TypeError,
         "argument 'version': 'int' object cannot be converted to 'GetUpVersion'"),
        (lambda c: c.get_up_with_mode(RobotMode.WALKING, mode=RobotMode.WALKING), TypeError,
         "CorvaneClient.get_up_with_mode() got multiple values for argument 'mode'"),
        (lambda c: c.visual_kick(1), TypeError,
         "argument 'start': 'int' object cannot be converted to 'bool'"),
        (lambda c: c.lion_dance_start(2**31), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.rotate_head_with_time(0, 0, 1.5), TypeError, None),
        (lambda c: c.move_robot("1", 0, 0), TypeError, None),
        (lambda c: c.play_sound(b"x"), TypeError,
         "argument 'sound_file_path': 'bytes' object cannot be converted to 'str'"),
        (lambda c: c.play_sound("\ud800"), UnicodeEncodeError, None),
        (lambda c: c.control_dexterous_hand_default("ab", Hand.LEFT), TypeError,
         "argument 'finger_params': Can't extract `str` to `Vec`"),
        (lambda c: c.control_dexterous_hand_default(5, Hand.LEFT), TypeError,
         "argument 'finger_params': 'int' object cannot be converted to 'Sequence'"),
        (lambda c: c.control_dexterous_hand([F0, P], Hand.LEFT, CorvaneHandType.REVO_HAND),
         TypeError,
         "argument 'finger_params': 'Posture' object cannot be converted to "
         "'DexterousFingerParameter'"),
        # Conversion stops at the first bad argument, in parameter order.
        (lambda c: c.move_hand_end_effector("p", 2**40, 7), TypeError,
         "argument 'target_posture': 'str' object cannot be converted to 'Posture'"),
        (lambda c: c.move_hand_end_effector(P, 2**40, 7), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.get_mode(1), TypeError, None),
        (lambda c: c.wave_hand(action=HandAction.OPEN, hand=Hand.LEFT), TypeError,
         "CorvaneClient.wave_hand() got an unexpected keyword argument 'hand'"),
    ])
    def test_argument_errors_send_nothing(self, robot, client, call, error, message):
        before = len(robot.requests(REQ))
        with pytest.raises(error) as info:
            call(client)
        assert type(info.value) is error
        if message is not None:
            assert str(info.value) == message
        assert len(robot.requests(REQ)) == before

    def test_startup_wait_is_served_once_before_the_first_exchange(self, robot):
        def seconds(call):
            start = time.monotonic()
            call()
            return time.monotonic() - start

        start = time.monotonic()
        default = CorvaneClient()  # 3 s, served by the first exchange and not by the constructor
        assert time.monotonic() - start < 1.0
        assert seconds(default.lie_down) >= 3.0
        assert seconds(default.lie_down) < 1.0
        # Zero: no wait at all; the sleep only lets discovery find the service meanwhile.
        at_once = CorvaneClient(startup_wait_sec=0)
        time.sleep(0.5)
        assert seconds(at_once.lie_down) < 1.5  # far below the 3 s a served wait would take

    @pytest.mark.parametrize("call, hand, position, force, speed", [
        (lambda c: c.publish_gripper(Hand.LEFT, GripperMode.POSITION, 700, 100), 0, 700, 0, 100),
        (lambda c: c.publish_gripper(Hand.RIGHT, GripperMode.FORCE, 300, None), 1, 0, 300, 500),
        (lambda c: c.publish_gripper(hand=Hand.RIGHT, mode=GripperMode.POSITION,
                                     motion_param=65535, speed=0), 1, 65535, 0, 0),
        (lambda c: c.publish_gripper_command(GripperCommand.grasp(Hand.LEFT, 2000)),
         0, 0, 1000, 500),
        (lambda c: c.publish_gripper_command(GripperCommand.close(Hand.RIGHT)), 1, 1000, 0, 500),
    ])
    def test_gripper_samples(self, robot, client, call, hand, position, force, speed):
        before = len(robot.gripper_samples())
        requests = len(robot.requests(REQ))
        assert call(client) is None
        samples = robot.wait_for("sample", "rt/gripper_control", count=before + 1)
        assert len(samples) == before + 1
        # Encapsulation, the hand byte and its padding, then position, force and speed.
        expected = b"\x00\x01\x00\x00" + struct.pack("<B3xiii", hand, position, force, speed)
        assert bytes.fromhex(samples[-1]["hex"]) == expected
        assert len(robot.requests(REQ)) == requests  # no RPC

    @pytest.mark.parametrize("call, error, message", [
        (lambda c: c.publish_gripper(Hand.LEFT, GripperMode.POSITION, 65536, 1), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.publish_gripper(Hand.LEFT, GripperMode.POSITION, 1, -1), OverflowError,
         "out of range integral type conversion attempted"),
        (lambda c: c.publish_gripper(Hand.LEFT, GripperMode.POSITION, 1), TypeError,
         "CorvaneClient.publish_gripper() missing 1 required positional argument: 'speed'"),
        (lambda c: c.publish_gripper(Hand.LEFT, GripperControlMode.POSITION, 1, 1), TypeError,
         "argument 'mode': 'GripperControlMode' object cannot be converted to 'GripperMode'"),
        (lambda c: c.publish_gripper_command(GripperMotionParameter(1, 2, 3)), TypeError,
         "argument 'command': 'GripperMotionParameter' object cannot be converted to "
         "'GripperCommand'"),
    ])
    def test_gripper_argument_errors_write_nothing(self, robot, client, call, error, message):
        with pytest.raises(error) as info:
            call(client)
        assert type(info.value) is error and str(info.value) == message
        # A marker sample written afterwards is the next one the robot sees.
        before = len(robot.gripper_samples())
        client.publish_gripper(Hand.LEFT, GripperMode.POSITION, 4321, 1)
        samples = robot.wait_for("sample", "rt/gripper_control", count=before + 1)
        assert samples[before]["position"] == 4321

    def test_control_gripper_writes_no_sample_and_side_writers_stay_silent(self, robot, client):
        before = len(robot.gripper_samples())
        client.control_gripper(GripperMotionParameter(1, 2, 3), GripperControlMode.FORCE,
                               Hand.LEFT)
        assert len(robot.gripper_samples()) == before
        for topic, type_name in [
                ("rt/gripper_control", "corvane_interface::msg::dds_::GripperControl_"),
                ("rt/light_control", "corvane_interface::msg::dds_::LightControlMsg_"),
                ("rt/enter_safe_mode", "corvane_msgs::msg::dds_::BinaryData_")]:
            announced = robot.announced(topic)
            assert announced and all(a["type"] == type_name for a in announced), topic
        assert robot.samples("rt/light_control") == []
        assert robot.samples("rt/enter_safe_mode") == []


# --- Replies -------------------------------------------------------------------------------------

def steps(*bodies):
    return [{"body": b} for b in bodies]


REPLY_SCRIPT = {"services": {"rt/LocoApiTopic": {
    # change_mode: success forms, undecodable bodies, status errors, then success again
    "2000": steps("[]", '{"any":[1,2]}', "  ", "[1]", "null") + [
        {"status": 409, "body": "busy"},
        {"status": "503", "body": " "},
        {"status": 418, "body": "teapot"},
        {"status": 400, "body": "bad"},
        {"status": 0},
    ],
    # move_robot: no answer at all, then an answer
    "2001": [{"no_answer": True}, {"status": 0}],
    # (white space is trimmed in the Unicode sense: U+3000 and U+00A0 as well)
    "2017": steps(' \u3000\n {"mode":2,"extra":true} \u00a0\n', '{"mode":7}', "", " \t\u3000",
                  "{}", '{"mode":"2"}', '{"mode":4294967296}'),
    "2018": steps('{"current_mode":2,"current_body_control":3,"current_actions":[1,99]}'),
    "2022": steps('{"name":"n","nickname":"k","version":"v","model":"m","serial_number":"s",'
                  '"edition":"e","region":"r","x":1}',
                  '{"name":"n","nickname":"k","version":"v","model":"m"}'),
    "2011": steps('{"position":{"x":1.5,"y":-2,"z":0},"orientation":{"x":0,"y":0,"z":0.5,"w":1}}',
                  '{"position":{"x":1,"y":2,"z":3}}'),
    "2032": steps('{"tid":"abc","extra":{}}', ""),
    "2044": steps("", "  ", '{"a":{"b":[1,null]}}', "null", '{"a": 1} x'),
    "2045": steps("[1,2]"),
    "2046": steps("not json"),
}}}


class TestReplies:
    """Each test walks through its API id's scripted replies in order."""

    @pytest.fixture(scope="class")
    def client(self):
        with FakeRobot(REPLY_SCRIPT):
            yield CorvaneClient(startup_wait_sec=STARTUP_WAIT)

    def test_commands_accept_any_object_and_raise_status_errors(self, client):
        assert client.change_mode(RobotMode.DAMPING) is None  # []
        assert client.change_mode(RobotMode.DAMPING) is None  # an object with keys
        assert client.change_mode(RobotMode.DAMPING) is None  # blank
        for expected in [
            DECODE_FAILED + "trailing characters at line 1 column 2",
            DECODE_FAILED + "invalid type: null, expected struct EmptyResponse at line 1 column 4",
            "RPC error: Request conflicts with current robot state: busy",
            'RPC error: Motion request refused because the battery is low: {"status":"503"}',
            "RPC error: Request failed with status 418: teapot",
            "RPC error: Bad request: bad",
        ]:
            with pytest.raises(CorvaneSdkError) as info:
                client.change_mode(RobotMode.DAMPING)
            assert info.value.args == (expected,)
        assert client.change_mode(RobotMode.DAMPING) is None  # still usable

    def test_a_reply_that_never_comes_times_out_after_5s(self, client):
        with pytest.raises(CorvaneSdkError) as info:
            client.move_robot(0, 0, 0)
        assert info.value.args == ("RPC error: RPC request timed out after 5s",)
        assert client.move_robot(0, 0, 0) is None

    def test_get_mode(self, client):
        assert client.get_mode().mode == 2  # white space around, unknown key skipped
        reply = client.get_mode()
        assert reply.mode == 7 and reply.mode_enum() is None
        for _ in range(3):  # empty, blank, {}
            with pytest.raises(CorvaneSdkError) as info:
                client.get_mode()
            assert info.value.args == (
                DECODE_FAILED + "missing field `mode` at line 1 column 2",)
        for _ in range(2):  # a string, a number beyond 32 bits
            with pytest.raises(CorvaneSdkError) as info:
                client.get_mode()
            assert info.value.args[0].startswith(DECODE_FAILED)

    def test_get_status_keeps_unknown_action_codes(self, client):
        status = client.get_status()
        assert status.current_actions == [1, 99]
        assert status.current_actions_enum() == [csb.Action.HAND_SHAKE]

    def test_get_robot_info(self, client):
        info = client.get_robot_info()
        assert (info.name, info.nickname, info.version, info.model, info.serial_number,
                info.edition, info.region) == ("n", "k", "v", "m", "s", "e", "r")
        with pytest.raises(CorvaneSdkError) as info:
            client.get_robot_info()
        assert info.value.args[0].startswith(DECODE_FAILED + "missing field `serial_number`")

    def test_get_frame_transform(self, client):
        t = client.get_frame_transform(Frame.BODY, Frame.HEAD)
        assert (t.position.x, t.position.y, t.position.z) == (1.5, -2.0, 0.0)
        assert (t.orientation.z, t.orientation.w) == (0.5, 1.0)
        with pytest.raises(CorvaneSdkError) as info:
            client.get_frame_transform(Frame.BODY, Frame.HEAD)
        assert info.value.args[0].startswith(DECODE_FAILED + "missing field `orientation`")

    def test_load_custom_trained_traj(self, client):
        assert client.load_custom_trained_traj(TRAJ).tid == "abc"
        with pytest.raises(CorvaneSdkError) as info:
            client.load_custom_trained_traj(TRAJ)
        assert info.value.args == (DECODE_FAILED + "missing field `tid` at line 1 column 2",)

    def test_device_queries_pass_any_json_on(self, client):
        for expected in [{}, {}, {"a": {"b": [1, None]}}, None]:
            info = client.get_sensors()
            assert info.kind == DeviceInfoKind.SENSORS and info.body == expected
        with pytest.raises(CorvaneSdkError) as info:
            client.get_sensors()  # text after the value
        assert info.value.args[0].startswith(DECODE_FAILED)
        hands = client.get_hands()
        assert hands.kind == DeviceInfoKind.HANDS and hands.body == [1, 2]
        with pytest.raises(CorvaneSdkError) as info:
            client.get_robot_model()
        assert info.value.args[0].startswith(DECODE_FAILED)
