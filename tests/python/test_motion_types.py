"""The motion area's classes: the enumerations, the value classes (geometry, gripper and finger
parameters, custom models and trained trajectories), the replies with their `_enum` companions,
and DeviceInfo."""

import math

import pytest

import corvane_sdk_bindings as csb
from fake_robot import FakeRobot

# Class name -> (members in declaration order, whether the class has its own text form).
ENUMS = {
    "RobotMode": ([("UNKNOWN", -1), ("DAMPING", 0), ("PREPARE", 1), ("WALKING", 2), ("CUSTOM", 3),
                   ("SOCCER", 4)], True),
    "Hand": ([("LEFT", 0), ("RIGHT", 1)], True),
    "GripperMode": ([("POSITION", 0), ("FORCE", 1)], True),
    "HandAction": ([("OPEN", 0), ("CLOSE", 1)], True),
    "Frame": ([("UNKNOWN", -1), ("BODY", 0), ("HEAD", 1), ("LEFT_HAND", 2), ("RIGHT_HAND", 3),
               ("LEFT_FOOT", 4), ("RIGHT_FOOT", 5)], True),
    "GripperControlMode": ([("POSITION", 0), ("FORCE", 1)], True),
    "CorvaneHandType": ([("INSPIRE_HAND", 0), ("INSPIRE_TOUCH_HAND", 2), ("REVO_HAND", 3),
                         ("UNKNOWN", -1)], True),
    "DanceId": ([("NEW_YEAR", 0), ("NEZHA", 1), ("TOWARDS_FUTURE", 2), ("DABBING_GESTURE", 3),
                 ("ULTRAMAN_GESTURE", 4), ("RESPECT_GESTURE", 5), ("CHEERING_GESTURE", 6),
                 ("LUCKY_CAT_GESTURE", 7), ("STOP", 1000)], True),
    "WholeBodyDanceId": ([("ARBIC_DANCE", 0), ("HALVERN_DANCE_1", 1), ("HALVERN_DANCE_2", 2),
                          ("HALVERN_DANCE_3", 3), ("BOXING_STYLE_KICK", 5),
                          ("ROUNDHOUSE_KICK", 6), ("SHAN_HE_GU_REN_DANCE", 7),
                          ("GAI_GE_CHUN_FENG_DANCE", 8), ("HALVERN_DANCE_1_AND_2", 9)], True),
    "VisualKickVersion": ([("V1", 0), ("V2", 1)], True),
    "GaitType": ([("WHOLE_BODY_HUMANLIKE_GAIT", 0), ("HALF_BODY_HUMANLIKE_GAIT", 1),
                  ("HALF_BODY_HUMANLIKE_GAIT_V2", 2), ("WHOLE_BODY_HUMANLIKE_GAIT_V2", 3)], True),
    "GetUpVersion": ([("V1", 0), ("V2", 1)], False),
    "DeviceInfoKind": ([("UNKNOWN", -1), ("SENSORS", 0), ("HANDS", 1), ("ROBOT_MODEL", 2),
                        ("CAMERA", 3)], False),
    "JointOrder": ([("MUJOCO", 0), ("ISAAC_LAB", 1)], True),
    "BodyControl": ([("UNKNOWN", 0), ("DAMPING", 1), ("PREPARE", 2), ("HUMANLIKE_GAIT", 3),
                     ("PRONE_BODY", 4), ("SOCCER_GAIT", 5), ("CUSTOM", 6), ("GET_UP", 7),
                     ("WHOLE_BODY_DANCE", 8), ("SHOOT", 9), ("INSIDE_FOOT", 10), ("GOALIE", 11),
                     ("WBC_GAIT", 12), ("LION_DANCE_PREPARE_POSE", 13), ("VISUAL_KICK_V1", 14)],
                    True),
    "Action": ([("UNKNOWN", 0), ("HAND_SHAKE", 1), ("HAND_WAVE", 2), ("HAND_CONTROL", 3),
                ("DANCE_NEW_YEAR", 4), ("DANCE_NEZHA", 5), ("DANCE_TOWARDS_FUTURE", 6),
                ("GESTURE_DABBING", 7), ("GESTURE_ULTRAMAN", 8), ("GESTURE_RESPECT", 9),
                ("GESTURE_CHEER", 10), ("GESTURE_LUCKY_CAT", 11), ("GESTURE_BOXING", 12),
                ("ZERO_TORQUE_DRAG", 13), ("RECORD_TRAJ", 14), ("RUN_RECORDED_TRAJ", 15)], True),
}

# --- enumerations ------------------------------------------------------------------------------

@pytest.mark.parametrize("name", ENUMS)
def test_enumeration_class(name):
    cls = getattr(csb, name)
    members, has_repr = ENUMS[name]
    # Members are class attributes in declaration order, made once.
    assert [k for k in vars(cls) if not k.startswith("_")] == [m for m, _ in members]
    for member, value in members:
        m = getattr(cls, member)
        assert m is getattr(cls, member)
        assert type(m) is cls
        assert int(m) == value
        assert m == m and not (m != m)
        assert m != value and not (m == value)
        assert bool(m) is True
        if has_repr:
            assert repr(m) == str(m) == format(m, "") == f"{name}.{member}"
        else:
            assert repr(m).startswith(f"<corvane_sdk_bindings.{name} object at 0x")
            assert str(m) == repr(m)
        with pytest.raises(TypeError):
            hash(m)
        with pytest.raises(TypeError):
            m < m  # noqa: B015
        with pytest.raises(TypeError):
            [0, 1][m]  # no __index__
        with pytest.raises(AttributeError):
            m.value = 1
    # Distinct values within a class compare unequal.
    first, last = getattr(cls, members[0][0]), getattr(cls, members[-1][0])
    assert first != last and not (first == last)
    assert cls.__doc__ is None
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        cls(members[0][1])
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})


def test_enumerations_compare_only_within_their_class():
    assert csb.GripperMode.FORCE != csb.GripperControlMode.FORCE
    zeros = [csb.DeviceInfoKind.SENSORS, csb.GetUpVersion.V1, csb.RobotMode.DAMPING]
    for a in zeros:
        assert [a == b for b in zeros].count(True) == 1
    assert csb.RobotMode.DAMPING in [csb.RobotMode.WALKING, csb.RobotMode.DAMPING]
    with pytest.raises(TypeError):
        {csb.RobotMode.DAMPING}  # noqa: B018


# --- value classes: construction and text forms -----------------------------------------------

P, O, Q = csb.Position, csb.Orientation, csb.Quaternion
NAN, INF = float("nan"), float("inf")


@pytest.mark.parametrize("make, text", [
    (lambda: P(1, 2, 3), "Position(x=1, y=2, z=3)"),
    (lambda: P(z=3, y=2, x=1), "Position(x=1, y=2, z=3)"),
    (lambda: P(0.1, 1e-7, 1e20), "Position(x=0.1, y=0.0000001, z=100000000000000000000)"),
    (lambda: P(NAN, -0.0, -INF), "Position(x=NaN, y=-0, z=-inf)"),
    (lambda: P(1e39, True, 16777217), "Position(x=inf, y=1, z=16777216)"),
    (lambda: O(0, 0, 1.5), "Orientation(roll=0, pitch=0, yaw=1.5)"),
    (lambda: csb.Posture(P(1, 2, 3), O(0, 0, 1.5)),
     "Posture(position=Position(x=1, y=2, z=3), orientation=Orientation(roll=0, pitch=0, yaw=1.5))"),
    (lambda: Q(0, 0, 0.5, 1), "Quaternion(x=0, y=0, z=0.5, w=1)"),
    (lambda: csb.Transform(P(1, 2, 3), Q(0, 0, 0, 1)),
     "Transform(position=Position(x=1, y=2, z=3), orientation=Quaternion(x=0, y=0, z=0, w=1))"),
    (lambda: csb.GripperMotionParameter(500, -30, 2**31 - 1),
     "GripperMotionParameter(position=500, force=-30, speed=2147483647)"),
    (lambda: csb.DexterousFingerParameter(2, 800, 300, 200),
     "DexterousFingerParameter(seq=2, angle=800, force=300, speed=200)"),
    (lambda: csb.GripperCommand(csb.Hand.LEFT, csb.GripperMode.POSITION, 300, None),
     "GripperCommand(hand=0, mode=0, motion_param=300, speed=500)"),
    (lambda: csb.GripperCommand.open(csb.Hand.RIGHT),
     "GripperCommand(hand=1, mode=0, motion_param=0, speed=500)"),
    (lambda: csb.GripperCommand.close(hand=csb.Hand.RIGHT),
     "GripperCommand(hand=1, mode=0, motion_param=1000, speed=500)"),
    (lambda: csb.CustomModelParams([1], [2], [3]), "CustomModelParams(...)"),
    (lambda: csb.CustomModel("m", [], csb.JointOrder.MUJOCO), "CustomModel(file_path='m', params=...)"),
    (lambda: csb.CustomTrainedTraj("a'b\"\n", csb.CustomModel("m", [], csb.JointOrder.MUJOCO)),
     "CustomTrainedTraj(traj_file_path='a'b\"\n', model=...)"),
    (lambda: csb.GetModeResponse(-2), "GetModeResponse(mode=-2)"),
    (lambda: csb.GetStatusResponse(1, 2, []),
     "GetStatusResponse(current_mode=1, current_body_control=2, current_actions=[])"),
    (lambda: csb.GetStatusResponse(1, 2, (15, -1)),
     "GetStatusResponse(current_mode=1, current_body_control=2, current_actions=[15, -1])"),
    (lambda: csb.GetRobotInfoResponse("a", "b", "c", "d", "e"),
     "GetRobotInfoResponse(name='a', nickname='b', version='c', model='d', serial_number='e', "
     "edition='', region='')"),
    (lambda: csb.GetRobotInfoResponse("a", "b", "c", "d", "e", region="é", edition="x"),
     "GetRobotInfoResponse(name='a', nickname='b', version='c', model='d', serial_number='e', "
     "edition='x', region='é')"),
    (lambda: csb.LoadCustomTrainedTrajResponse(tid="t-1"), "LoadCustomTrainedTrajResponse(tid='t-1')"),
])
def test_text_forms(make, text):
    value = make()
    assert repr(value) == str(value) == text


@pytest.mark.parametrize("name, signature", [
    ("Position", "(x, y, z)"), ("Orientation", "(roll, pitch, yaw)"),
    ("Posture", "(position, orientation)"), ("Quaternion", "(x, y, z, w)"),
    ("Transform", "(position, orientation)"),
    ("GripperMotionParameter", "(position, force, speed)"),
    ("DexterousFingerParameter", "(seq, angle, force, speed)"),
    ("GripperCommand", "(hand, mode, motion_param, speed)"),
    ("CustomModelParams", "(action_scale, kp, kd)"),
    ("CustomModel", "(file_path, params, joint_order)"),
    ("CustomTrainedTraj", "(traj_file_path, model)"),
    ("GetModeResponse", "(mode)"),
    ("GetStatusResponse", "(current_mode, current_body_control, current_actions)"),
    ("GetRobotInfoResponse",
     "(name, nickname, version, model, serial_number, edition=..., region=...)"),
    ("LoadCustomTrainedTrajResponse", "(tid)"),
])
def test_value_class_identity(name, signature):
    cls = getattr(csb, name)
    assert cls.__text_signature__ == signature
    assert not cls.__doc__
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})


def test_value_semantics_identity_equality_and_no_attributes():
    a, b = P(1, 2, 3), P(x=1, y=2, z=3)
    assert a == a and a != b
    assert len({a, b}) == 2
    with pytest.raises(TypeError):
        a < b  # noqa: B015
    with pytest.raises(AttributeError):
        a.w = 1
    for cls in (csb.DeviceInfo,):
        with pytest.raises(TypeError):
            cls()
        with pytest.raises(TypeError):
            type("Sub", (cls,), {})
    assert [k for k, v in vars(csb.DeviceInfo).items() if not k.startswith("_")] == ["kind", "body"]
    assert csb.GripperCommand.grasp.__text_signature__ == "(hand, force)"
    assert csb.GripperCommand.open.__text_signature__ == "(hand)"
    assert csb.GetStatusResponse.current_actions_enum.__text_signature__ == "($self)"


# --- conversion errors -------------------------------------------------------------------------

H, GM = csb.Hand, csb.GripperMode
MUJOCO = csb.JointOrder.MUJOCO
OOR = "out of range integral type conversion attempted"


@pytest.mark.parametrize("call, error, message", [
    (lambda: P(1, 2), TypeError, "Position.__new__() missing 1 required positional argument: 'z'"),
    (lambda: P(1, 2, 3, 4), TypeError,
     "Position.__new__() takes 3 positional arguments but 4 were given"),
    (lambda: P("1", 0, 0), TypeError, "argument 'x': must be real number, not str"),
    (lambda: csb.Posture(P(0, 0, 0), Q(0, 0, 0, 1)), TypeError,
     "argument 'orientation': 'Quaternion' object cannot be converted to 'Orientation'"),
    (lambda: csb.GripperMotionParameter(1.0, 2, 3), TypeError, "argument 'position': "),
    (lambda: csb.GripperMotionParameter(2**31, 0, 0), OverflowError, OOR),
    (lambda: csb.GripperMotionParameter(0, -2**31 - 1, 0), OverflowError, OOR),
    (lambda: csb.GripperCommand(0, GM.POSITION, 300, 100), TypeError,
     "argument 'hand': 'int' object cannot be converted to 'Hand'"),
    (lambda: csb.GripperCommand(H.LEFT, csb.GripperControlMode.FORCE, 300, 100), TypeError,
     "argument 'mode': 'GripperControlMode' object cannot be converted to 'GripperMode'"),
    (lambda: csb.GripperCommand(H.LEFT, GM.POSITION, 300), TypeError,
     "GripperCommand.__new__() missing 1 required positional argument: 'speed'"),
    (lambda: csb.GripperCommand(H.LEFT, GM.POSITION, -1, 100), OverflowError, OOR),
    (lambda: csb.GripperCommand(H.LEFT, GM.POSITION, 1, 65536), OverflowError, OOR),
    (lambda: csb.GripperCommand.grasp(H.LEFT, -1), OverflowError, OOR),
    (lambda: csb.GripperCommand.grasp(H.LEFT, 70000), OverflowError, OOR),
    (lambda: csb.GripperCommand.grasp(H.LEFT), TypeError,
     "GripperCommand.grasp() missing 1 required positional argument: 'force'"),
    (lambda: csb.GripperCommand.open(0), TypeError,
     "argument 'hand': 'int' object cannot be converted to 'Hand'"),
    (lambda: csb.CustomModelParams("12", [], []), TypeError,
     "argument 'action_scale': Can't extract `str` to `Vec`"),
    (lambda: csb.CustomModelParams([], {1.0}, []), TypeError,
     "argument 'kp': 'set' object cannot be converted to 'Sequence'"),
    (lambda: csb.CustomModelParams([], [], [1, "x"]), TypeError, "argument 'kd': "),
    (lambda: csb.CustomModel("m", [1], MUJOCO), TypeError,
     "argument 'params': 'int' object cannot be converted to 'CustomModelParams'"),
    (lambda: csb.CustomModel("m", [], 0), TypeError,
     "argument 'joint_order': 'int' object cannot be converted to 'JointOrder'"),
    (lambda: csb.CustomModel(b"m", [], MUJOCO), TypeError,
     "argument 'file_path': 'bytes' object cannot be converted to 'str'"),
    (lambda: csb.CustomTrainedTraj("t", None), TypeError,
     "argument 'model': 'NoneType' object cannot be converted to 'CustomModel'"),
    (lambda: csb.GetStatusResponse(1, 2, "12"), TypeError,
     "argument 'current_actions': Can't extract `str` to `Vec`"),
    (lambda: csb.GetStatusResponse(1, 2, 3), TypeError,
     "argument 'current_actions': 'int' object cannot be converted to 'Sequence'"),
    (lambda: csb.GetStatusResponse(1, 2, [2**31]), OverflowError, OOR),
    (lambda: csb.GetRobotInfoResponse("a", "b", "c", "d", "e", edition=None), TypeError,
     "argument 'edition': 'NoneType' object cannot be converted to 'str'"),
    (lambda: csb.GetRobotInfoResponse("a", "b", "c", "d", "e", "f", "g", "h"), TypeError,
     "GetRobotInfoResponse.__new__() takes from 5 to 7 positional arguments but 8 were given"),
])
def test_conversion_errors(call, error, message):
    with pytest.raises(error) as info:
        call()
    assert type(info.value) is error
    assert str(info.value).startswith(message)


# --- properties --------------------------------------------------------------------------------

def test_properties_return_new_widened_values():
    assert P(0.1, 0, 0).x == 0.10000000149011612
    assert P(True, 0, 0).x == 1.0 and math.isinf(P(1e39, 0, 0).x)
    params = csb.CustomModelParams([1, 2], (0.5,), range(3))
    assert (params.action_scale, params.kp, params.kd) == ([1.0, 2.0], [0.5], [0.0, 1.0, 2.0])
    assert type(params.action_scale[0]) is float
    params.kd.append(9.0)
    assert params.kd == [0.0, 1.0, 2.0] and params.kd is not params.kd

    model = csb.CustomModel("m", [params, params], csb.JointOrder.ISAAC_LAB)
    assert len(model.params) == 2 and model.params[0] is not model.params[0]
    assert model.params[1].kd == [0.0, 1.0, 2.0]
    assert model.joint_order == csb.JointOrder.ISAAC_LAB
    assert model.joint_order is not csb.JointOrder.ISAAC_LAB
    traj = csb.CustomTrainedTraj("t", model)
    assert traj.model is not traj.model and traj.model.file_path == "m"
    assert traj.model.params[0].action_scale == [1.0, 2.0]

    cmd = csb.GripperCommand(H.LEFT, GM.FORCE, 300, 100)
    assert cmd.hand == H.LEFT and cmd.hand is not H.LEFT and cmd.hand is not cmd.hand
    assert (cmd.mode, cmd.motion_param, cmd.speed) == (GM.FORCE, 300, 100)
    t = csb.Transform(P(1, 2, 3), Q(0, 0, 0, 1))
    assert type(t.orientation) is Q and t.orientation.w == 1.0
    finger = csb.DexterousFingerParameter(seq=1, angle=2, force=3, speed=4)
    assert (finger.seq, finger.angle, finger.force, finger.speed) == (1, 2, 3, 4)


@pytest.mark.parametrize("force, applied", [(0, 50), (10, 50), (50, 50), (700, 700),
                                            (1000, 1000), (2000, 1000), (65535, 1000)])
def test_grasp_limits_force(force, applied):
    cmd = csb.GripperCommand.grasp(force=force, hand=H.RIGHT)
    assert (cmd.motion_param, cmd.mode, cmd.speed, cmd.hand) == (applied, GM.FORCE, 500, H.RIGHT)


def test_writable_properties_copy_in_and_out():
    p = P(1, 2, 3)
    posture = csb.Posture(p, O(0, 0, 0))
    p.x = 9                       # the posture holds its own copy
    posture.position.x = 7        # changes only the temporary copy
    assert posture.position.x == 1.0
    posture.position = p          # stores a copy of p
    p.y = 8
    assert (posture.position.x, posture.position.y) == (9.0, 2.0)
    posture.orientation = O(1, 2, 3)
    assert posture.orientation.yaw == 3.0
    o = O(0, 0, 0)
    o.roll, o.pitch = 0.1, 1e39
    assert o.roll == 0.10000000149011612 and o.pitch == INF

    with pytest.raises(TypeError, match=r"^argument 'value': 'int' object cannot be converted to "
                                        r"'Position'$"):
        posture.position = 1
    with pytest.raises(TypeError, match=r"^argument 'value': "):
        p.x = "1"
    assert p.x == 9.0             # a failed assignment changes nothing
    with pytest.raises(AttributeError, match="^can't delete attribute$"):
        del p.x
    # Read-only everywhere else.
    for obj, attr in [(Q(0, 0, 0, 1), "w"), (csb.Transform(p, Q(0, 0, 0, 1)), "position"),
                      (csb.GetModeResponse(1), "mode"), (csb.GripperMotionParameter(1, 2, 3), "force"),
                      (csb.CustomModel("m", [], MUJOCO), "file_path")]:
        with pytest.raises(AttributeError):
            setattr(obj, attr, getattr(obj, attr))


def test_setter_conversion_may_read_the_same_object():
    p = P(1, 2, 3)

    class ReadsX:
        def __float__(self):
            return p.x + 1

    p.x = ReadsX()
    assert p.x == 2.0


# --- reply companions --------------------------------------------------------------------------

@pytest.mark.parametrize("mode, member", [(3, csb.RobotMode.CUSTOM), (-1, csb.RobotMode.UNKNOWN),
                                          (4, csb.RobotMode.SOCCER), (5, None), (-2, None)])
def test_mode_companions(mode, member):
    reply = csb.GetModeResponse(mode)
    status = csb.GetStatusResponse(mode, 0, [])
    for got in (reply.mode_enum(), status.current_mode_enum()):
        assert got == member
        assert member is None or got is not member  # a new member, not the class attribute
    assert reply.mode == mode and status.current_mode == mode


def test_status_companions():
    s = csb.GetStatusResponse(2, 14, [15, 3, 99, -1, 3])
    assert s.current_actions_enum() == [csb.Action.RUN_RECORDED_TRAJ, csb.Action.HAND_CONTROL,
                                        csb.Action.HAND_CONTROL]
    assert s.current_actions_enum()[0] is not csb.Action.RUN_RECORDED_TRAJ
    assert s.current_actions == [15, 3, 99, -1, 3]
    assert s.current_body_control_enum() == csb.BodyControl.VISUAL_KICK_V1
    assert csb.GetStatusResponse(2, 15, []).current_body_control_enum() is None
    assert csb.GetStatusResponse(2, 0, []).current_actions_enum() == []
    assert csb.GetStatusResponse(2, 0, []).current_body_control_enum() == csb.BodyControl.UNKNOWN
    with pytest.raises(TypeError):
        s.current_actions_enum(1)


# --- DeviceInfo --------------------------------------------------------------------------------

def test_device_info_from_queries():
    """Only the device queries make DeviceInfo objects, so they come from the fake robot."""
    script = {"services": {"rt/LocoApiTopic": {
        "2044": [{"body": " "}],
        "2046": [{"body": '{"b": [1, 2.5, null, true], "a": "é\\"\\n"}'}],
    }}}
    with FakeRobot(script):
        client = csb.CorvaneClient(startup_wait_sec=0.3)
        sensors, model = client.get_sensors(), client.get_robot_model()
    # The kind as its number, the body as compact JSON with sorted keys and non-ASCII unescaped.
    assert repr(sensors) == str(sensors) == "DeviceInfo(kind=0, body={})"
    assert repr(model) == 'DeviceInfo(kind=2, body={"a":"é\\"\\n","b":[1,2.5,null,true]})'
    assert model.kind == csb.DeviceInfoKind.ROBOT_MODEL and model.kind is not model.kind
    body = model.body
    assert body == {"a": 'é"\n', "b": [1, 2.5, None, True]} and body is not model.body
    body["c"] = 1
    assert "c" not in model.body
    for attr in ("kind", "body"):
        with pytest.raises(AttributeError):
            setattr(model, attr, None)
        with pytest.raises(AttributeError):
            delattr(model, attr)
    assert sensors != model and len({sensors, model}) == 2
