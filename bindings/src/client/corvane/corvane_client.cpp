#include "client/corvane/corvane_client.hpp"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "client/corvane/custom_model.hpp"
#include "client/corvane/device_info.hpp"
#include "client/corvane/enums.hpp"
#include "client/corvane/geometry.hpp"
#include "client/corvane/gripper.hpp"
#include "client/corvane/motion_replies.hpp"
#include "lib/py/args.hpp"
#include "lib/py/extract.hpp"
#include "lib/py/methods.hpp"
#include "lib/sdk_error.hpp"

namespace corvane_sdk_bindings::client::corvane {

std::expected<std::shared_ptr<corvane_sdk::client::loco::CorvaneClient>, corvane_sdk::CorvaneError>
PyCorvaneClient::create(std::optional<corvane_sdk::types::Duration> startup_wait) {
  using Sdk = corvane_sdk::client::loco::CorvaneClient;
  auto made = startup_wait ? Sdk::with_startup_wait(*startup_wait) : Sdk::create();
  if (!made) return std::unexpected(std::move(made.error()));
  return std::make_shared<Sdk>(std::move(*made));
}

namespace {

namespace types = corvane_sdk::types;
using corvane_sdk::CorvaneError;
using corvane_sdk::client::loco::GripperCommand;
using Sdk = corvane_sdk::client::loco::CorvaneClient;
using Fingers = std::vector<types::DexterousFingerParameter>;

// --- Results, made once the SDK call has finished
// -------------------------------------------------

PyObject* to_none(std::monostate) {
  Py_RETURN_NONE;
}

template <class PyClass>
PyObject* to_object(typename PyClass::Record& record) {
  return py::release_or_raise(PyClass::wrap(std::move(record)));
}

// --- The common path of the request methods
// --------------------------------------------------------

// The call's future: it owns its own reference to the SDK client and the converted arguments, and
// runs op(client, arguments...) once. An operation that yields nothing yields a unit value, so
// that every future hands a value on.
template <class Op, class... Values>
auto future_of(std::shared_ptr<Sdk> client, Op op, std::tuple<Values...> values) {
  return [client = std::move(client), op, values = std::move(values)]() mutable {
    auto out = std::apply([&](auto&... v) { return op(std::as_const(*client), v...); }, values);
    if constexpr (std::is_void_v<typename decltype(out)::value_type>) {
      using Unit = std::expected<std::monostate, CorvaneError>;
      return out ? Unit(std::monostate{}) : Unit(std::unexpect, std::move(out.error()));
    } else {
      return out;
    }
  };
}

// Match, thread check, conversion of every argument in parameter order, then the call. Nothing is
// sent unless every argument converted.
template <class... Kinds, size_t N, class Op, class ToPython>
PyObject* invoke(const py::Signature<N>& sig, PyObject* self, PyObject* const* args,
                 Py_ssize_t nargs, PyObject* kwnames, Op op, ToPython to_python) {
  auto matched = py::match(sig, args, nargs, kwnames);
  if (!matched) return py::raise(std::move(matched.error()));
  auto client = PyCorvaneClient::handle(self);
  if (!client) return py::raise(std::move(client.error()));
  auto values = py::convert<Kinds...>(sig, *matched);
  if (!values) return py::raise(std::move(values.error()));
  return call_sdk(future_of(std::move(*client), op, std::move(*values)), to_python);
}

template <class Op, class ToPython>
PyObject* invoke_noargs(PyObject* self, Op op, ToPython to_python) {
  auto client = PyCorvaneClient::handle(self);
  if (!client) return py::raise(std::move(client.error()));
  return call_sdk(future_of(std::move(*client), op, std::tuple<>{}), to_python);
}

constexpr py::Param req(const char* name) {
  return py::required(name);
}

// The methods below are in the class's order; each names its signature, the kinds of its
// arguments and the SDK operation it runs.
#define CORVANE_FAST_ARGS PyObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames
#define CORVANE_PASS_ARGS self, args, nargs, kwnames

PyObject* change_mode(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.change_mode()", req("mode"));
  return invoke<PyRobotMode>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t mode) { return c.change_mode(types::RobotMode(mode)); }, to_none);
}

PyObject* get_mode(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_mode(); }, to_object<PyGetModeResponse>);
}

PyObject* get_status(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_status(); }, to_object<PyGetStatusResponse>);
}

PyObject* get_robot_info(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_robot_info(); }, to_object<PyGetRobotInfoResponse>);
}

PyObject* move_robot(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.move_robot()", req("vx"), req("vy"), req("vyaw"));
  return invoke<float, float, float>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, float vx, float vy, float vyaw) { return c.move_robot(vx, vy, vyaw); },
      to_none);
}

PyObject* rotate_head(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.rotate_head()", req("pitch"), req("yaw"));
  return invoke<float, float>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, float pitch, float yaw) { return c.rotate_head(pitch, yaw); }, to_none);
}

PyObject* rotate_head_with_time(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.rotate_head_with_time()", req("pitch"),
                                            req("yaw"), req("time_millis"));
  return invoke<float, float, int32_t>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, float pitch, float yaw, int32_t time_millis) {
        return c.rotate_head_with_time(pitch, yaw, time_millis);
      },
      to_none);
}

PyObject* wave_hand(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.wave_hand()", req("action"));
  return invoke<PyHandAction>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t action) { return c.wave_hand(types::HandAction(action)); }, to_none);
}

PyObject* rotate_head_with_direction(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.rotate_head_with_direction()",
                                            req("pitch_direction"), req("yaw_direction"));
  return invoke<int32_t, int32_t>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t pitch, int32_t yaw) {
        return c.rotate_head_with_direction(pitch, yaw);
      },
      to_none);
}

PyObject* lie_down(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.lie_down(); }, to_none);
}

PyObject* get_up(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.get_up()", py::optional("version"));
  return invoke<std::optional<PyGetUpVersion>>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, std::optional<int32_t> version) {
        return version ? c.get_up_with_version(types::GetUpVersion(*version)) : c.get_up();
      },
      to_none);
}

PyObject* get_up_with_mode(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.get_up_with_mode()", req("mode"), py::optional("version"));
  return invoke<PyRobotMode, std::optional<PyGetUpVersion>>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t mode, std::optional<int32_t> version) {
        return version ? c.get_up_with_mode_and_version(types::RobotMode(mode),
                                                        types::GetUpVersion(*version))
                       : c.get_up_with_mode(types::RobotMode(mode));
      },
      to_none);
}

PyObject* get_sensors(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_sensors(); }, to_object<PyDeviceInfo>);
}

PyObject* get_hands(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_hands(); }, to_object<PyDeviceInfo>);
}

PyObject* get_robot_model(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.get_robot_model(); }, to_object<PyDeviceInfo>);
}

PyObject* shoot(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.shoot(); }, to_none);
}

PyObject* push_up(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.push_up(); }, to_none);
}

PyObject* move_hand_end_effector_with_aux(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.move_hand_end_effector_with_aux()", req("target_posture"),
                    req("aux_posture"), req("time_millis"), req("hand_index"));
  return invoke<PyPosture, PyPosture, int32_t, PyHand>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::Posture& target, const types::Posture& aux, int32_t time_millis,
         int32_t hand) {
        return c.move_hand_end_effector_with_aux(target, aux, time_millis, types::Hand(hand));
      },
      to_none);
}

PyObject* move_hand_end_effector(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.move_hand_end_effector()", req("target_posture"),
                    req("time_millis"), req("hand_index"));
  return invoke<PyPosture, int32_t, PyHand>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::Posture& target, int32_t time_millis, int32_t hand) {
        return c.move_hand_end_effector(target, time_millis, types::Hand(hand));
      },
      to_none);
}

PyObject* move_hand_end_effector_v2(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.move_hand_end_effector_v2()", req("target_posture"),
                    req("time_millis"), req("hand_index"));
  return invoke<PyPosture, int32_t, PyHand>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::Posture& target, int32_t time_millis, int32_t hand) {
        return c.move_hand_end_effector_v2(target, time_millis, types::Hand(hand));
      },
      to_none);
}

PyObject* stop_hand_end_effector(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.stop_hand_end_effector(); }, to_none);
}

PyObject* control_gripper(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.control_gripper()", req("motion_param"),
                                            req("mode"), req("hand_index"));
  return invoke<PyGripperMotionParameter, PyGripperControlMode, PyHand>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::GripperMotionParameter& param, int32_t mode, int32_t hand) {
        return c.control_gripper(param, types::GripperControlMode(mode), types::Hand(hand));
      },
      to_none);
}

PyObject* get_frame_transform(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.get_frame_transform()", req("src"), req("dst"));
  return invoke<PyFrame, PyFrame>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t src, int32_t dst) {
        return c.get_frame_transform(types::Frame(src), types::Frame(dst));
      },
      to_object<PyTransform>);
}

PyObject* switch_hand_end_effector_control_mode(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.switch_hand_end_effector_control_mode()", req("switch_on"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, bool on) { return c.switch_hand_end_effector_control_mode(on); }, to_none);
}

PyObject* handshake(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.handshake()", req("action"));
  return invoke<PyHandAction>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t action) { return c.handshake(types::HandAction(action)); }, to_none);
}

PyObject* control_dexterous_hand(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.control_dexterous_hand()", req("finger_params"),
                    req("hand_index"), req("hand_type"));
  return invoke<std::vector<PyDexterousFingerParameter>, PyHand, PyCorvaneHandType>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const Fingers& fingers, int32_t hand, int32_t hand_type) {
        return c.control_dexterous_hand(fingers, types::Hand(hand),
                                        types::CorvaneHandType(hand_type));
      },
      to_none);
}

PyObject* control_dexterous_hand_default(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.control_dexterous_hand_default()",
                                            req("finger_params"), req("hand_index"));
  return invoke<std::vector<PyDexterousFingerParameter>, PyHand>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const Fingers& fingers, int32_t hand) {
        return c.control_dexterous_hand_default(fingers, types::Hand(hand));
      },
      to_none);
}

PyObject* dance(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.dance()", req("dance_id"));
  return invoke<PyDanceId>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, int32_t id) { return c.dance(types::DanceId(id)); },
      to_none);
}

PyObject* play_sound(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.play_sound()", req("sound_file_path"));
  return invoke<std::string>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const std::string& path) { return c.play_sound(path); }, to_none);
}

PyObject* stop_sound(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.stop_sound(); }, to_none);
}

PyObject* zero_torque_drag(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.zero_torque_drag()", req("active"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, bool active) { return c.zero_torque_drag(active); },
      to_none);
}

PyObject* record_trajectory(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.record_trajectory()", req("active"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, bool active) { return c.record_trajectory(active); },
      to_none);
}

PyObject* replay_trajectory(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.replay_trajectory()", req("traj_file_path"));
  return invoke<std::string>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const std::string& path) { return c.replay_trajectory(path); }, to_none);
}

PyObject* whole_body_dance(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.whole_body_dance()", req("dance_id"));
  return invoke<PyWholeBodyDanceId>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t id) { return c.whole_body_dance(types::WholeBodyDanceId(id)); },
      to_none);
}

PyObject* upper_body_custom_control(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.upper_body_custom_control()", req("start"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, bool start) { return c.upper_body_custom_control(start); }, to_none);
}

PyObject* reset_odometry(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.reset_odometry(); }, to_none);
}

PyObject* reset_odometry_to(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.reset_odometry_to()", req("x"), req("y"), req("theta"));
  return invoke<double, double, double>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, double x, double y, double theta) {
        return c.reset_odometry_to(x, y, theta);
      },
      to_none);
}

PyObject* load_custom_trained_traj(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.load_custom_trained_traj()", req("traj"));
  return invoke<PyCustomTrainedTraj>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::CustomTrainedTraj& traj) {
        return c.load_custom_trained_traj(traj);
      },
      to_object<PyLoadCustomTrainedTrajResponse>);
}

PyObject* activate_custom_trained_traj(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.activate_custom_trained_traj()", req("tid"));
  return invoke<std::string>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const std::string& tid) { return c.activate_custom_trained_traj(tid); },
      to_none);
}

PyObject* unload_custom_trained_traj(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.unload_custom_trained_traj()", req("tid"));
  return invoke<std::string>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const std::string& tid) { return c.unload_custom_trained_traj(tid); },
      to_none);
}

PyObject* enter_wbc_gait(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.enter_wbc_gait(); }, to_none);
}

PyObject* exit_wbc_gait(PyObject* self, PyObject*) {
  return invoke_noargs(
      self, [](const Sdk& c) { return c.exit_wbc_gait(); }, to_none);
}

PyObject* move_dual_hand_end_effector(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.move_dual_hand_end_effector()", req("left_target_posture"),
                    req("right_target_posture"), req("time_millis"));
  return invoke<PyPosture, PyPosture, int32_t>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, const types::Posture& left, const types::Posture& right,
         int32_t time_millis) { return c.move_dual_hand_end_effector(left, right, time_millis); },
      to_none);
}

PyObject* visual_kick(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.visual_kick()", req("start"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, bool start) { return c.visual_kick(start); },
      to_none);
}

PyObject* visual_kick_with_version(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.visual_kick_with_version()", req("start"), req("version"));
  return invoke<bool, PyVisualKickVersion>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, bool start, int32_t version) {
        return c.visual_kick_with_version(start, types::VisualKickVersion(version));
      },
      to_none);
}

PyObject* lion_dance_prepare(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.lion_dance_prepare()", req("start"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, bool start) { return c.lion_dance_prepare(start); },
      to_none);
}

PyObject* lion_dance_start(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.lion_dance_start()", req("dance_idx"));
  return invoke<int32_t>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, int32_t idx) { return c.lion_dance_start(idx); },
      to_none);
}

PyObject* lion_dance_move(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.lion_dance_move()", req("start"));
  return invoke<bool>(
      sig, CORVANE_PASS_ARGS, [](const Sdk& c, bool start) { return c.lion_dance_move(start); },
      to_none);
}

PyObject* switch_gait(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.switch_gait()", req("gait_type"));
  return invoke<PyGaitType>(
      sig, CORVANE_PASS_ARGS,
      [](const Sdk& c, int32_t gait) { return c.switch_gait(types::GaitType(gait)); }, to_none);
}

// --- Gripper publishing: a DDS write on the calling thread, no future and no runtime -----------

PyObject* publish(const std::shared_ptr<Sdk>& client, const GripperCommand& command) {
  auto written = client->publish_gripper_command(command);
  if (!written) return py::raise(to_py_err(std::move(written.error())));
  Py_RETURN_NONE;
}

PyObject* publish_gripper_command(CORVANE_FAST_ARGS) {
  static constexpr auto sig =
      py::signature("CorvaneClient.publish_gripper_command()", req("command"));
  auto matched = py::match(sig, args, nargs, kwnames);
  if (!matched) return py::raise(std::move(matched.error()));
  auto client = PyCorvaneClient::handle(self);
  if (!client) return py::raise(std::move(client.error()));
  auto values = py::convert<PyGripperCommand>(sig, *matched);
  if (!values) return py::raise(std::move(values.error()));
  return publish(*client, std::get<0>(*values));
}

// Every argument is required; a speed of None stands for the default speed.
PyObject* publish_gripper(CORVANE_FAST_ARGS) {
  static constexpr auto sig = py::signature("CorvaneClient.publish_gripper()", req("hand"),
                                            req("mode"), req("motion_param"), req("speed"));
  auto matched = py::match(sig, args, nargs, kwnames);
  if (!matched) return py::raise(std::move(matched.error()));
  auto client = PyCorvaneClient::handle(self);
  if (!client) return py::raise(std::move(client.error()));
  auto values =
      py::convert<PyHand, PyGripperMode, uint16_t, std::optional<uint16_t>>(sig, *matched);
  if (!values) return py::raise(std::move(values.error()));
  auto [hand, mode, motion_param, speed] = *values;
  return publish(*client, GripperCommand{types::Hand(hand), types::GripperMode(mode), motion_param,
                                         speed.value_or(GripperCommand::kDefaultSpeed)});
}

#undef CORVANE_FAST_ARGS
#undef CORVANE_PASS_ARGS

}  // namespace

PyMethodDef PyCorvaneClient::methods[] = {
    py::method<&change_mode>("change_mode", "change_mode($self, mode)\n--\n\n"),
    py::method_noargs<&get_mode>("get_mode", "get_mode($self)\n--\n\n"),
    py::method_noargs<&get_status>("get_status", "get_status($self)\n--\n\n"),
    py::method_noargs<&get_robot_info>("get_robot_info", "get_robot_info($self)\n--\n\n"),
    py::method<&move_robot>("move_robot", "move_robot($self, vx, vy, vyaw)\n--\n\n"),
    py::method<&rotate_head>("rotate_head", "rotate_head($self, pitch, yaw)\n--\n\n"),
    py::method<&rotate_head_with_time>(
        "rotate_head_with_time", "rotate_head_with_time($self, pitch, yaw, time_millis)\n--\n\n"),
    py::method<&wave_hand>("wave_hand", "wave_hand($self, action)\n--\n\n"),
    py::method<&rotate_head_with_direction>(
        "rotate_head_with_direction",
        "rotate_head_with_direction($self, pitch_direction, yaw_direction)\n--\n\n"),
    py::method_noargs<&lie_down>("lie_down", "lie_down($self)\n--\n\n"),
    py::method<&get_up>("get_up", "get_up($self, version=None)\n--\n\n"),
    py::method<&get_up_with_mode>("get_up_with_mode",
                                  "get_up_with_mode($self, mode, version=None)\n--\n\n"),
    py::method_noargs<&get_sensors>("get_sensors", "get_sensors($self)\n--\n\n"),
    py::method_noargs<&get_hands>("get_hands", "get_hands($self)\n--\n\n"),
    py::method_noargs<&get_robot_model>("get_robot_model", "get_robot_model($self)\n--\n\n"),
    py::method_noargs<&shoot>("shoot", "shoot($self)\n--\n\n"),
    py::method_noargs<&push_up>("push_up", "push_up($self)\n--\n\n"),
    py::method<&move_hand_end_effector_with_aux>(
        "move_hand_end_effector_with_aux",
        "move_hand_end_effector_with_aux($self, target_posture, aux_posture, time_millis, "
        "hand_index)\n--\n\n"),
    py::method<&move_hand_end_effector>(
        "move_hand_end_effector",
        "move_hand_end_effector($self, target_posture, time_millis, hand_index)\n--\n\n"),
    py::method<&move_hand_end_effector_v2>(
        "move_hand_end_effector_v2",
        "move_hand_end_effector_v2($self, target_posture, time_millis, hand_index)\n--\n\n"),
    py::method_noargs<&stop_hand_end_effector>("stop_hand_end_effector",
                                               "stop_hand_end_effector($self)\n--\n\n"),
    py::method<&control_gripper>("control_gripper",
                                 "control_gripper($self, motion_param, mode, hand_index)\n--\n\n"),
    py::method<&get_frame_transform>("get_frame_transform",
                                     "get_frame_transform($self, src, dst)\n--\n\n"),
    py::method<&switch_hand_end_effector_control_mode>(
        "switch_hand_end_effector_control_mode",
        "switch_hand_end_effector_control_mode($self, switch_on)\n--\n\n"),
    py::method<&handshake>("handshake", "handshake($self, action)\n--\n\n"),
    py::method<&control_dexterous_hand>(
        "control_dexterous_hand",
        "control_dexterous_hand($self, finger_params, hand_index, hand_type)\n--\n\n"),
    py::method<&control_dexterous_hand_default>(
        "control_dexterous_hand_default",
        "control_dexterous_hand_default($self, finger_params, hand_index)\n--\n\n"),
    py::method<&dance>("dance", "dance($self, dance_id)\n--\n\n"),
    py::method<&play_sound>("play_sound", "play_sound($self, sound_file_path)\n--\n\n"),
    py::method_noargs<&stop_sound>("stop_sound", "stop_sound($self)\n--\n\n"),
    py::method<&zero_torque_drag>("zero_torque_drag", "zero_torque_drag($self, active)\n--\n\n"),
    py::method<&record_trajectory>("record_trajectory", "record_trajectory($self, active)\n--\n\n"),
    py::method<&replay_trajectory>("replay_trajectory",
                                   "replay_trajectory($self, traj_file_path)\n--\n\n"),
    py::method<&whole_body_dance>("whole_body_dance", "whole_body_dance($self, dance_id)\n--\n\n"),
    py::method<&upper_body_custom_control>("upper_body_custom_control",
                                           "upper_body_custom_control($self, start)\n--\n\n"),
    py::method_noargs<&reset_odometry>("reset_odometry", "reset_odometry($self)\n--\n\n"),
    py::method<&reset_odometry_to>("reset_odometry_to",
                                   "reset_odometry_to($self, x, y, theta)\n--\n\n"),
    py::method<&load_custom_trained_traj>("load_custom_trained_traj",
                                          "load_custom_trained_traj($self, traj)\n--\n\n"),
    py::method<&activate_custom_trained_traj>("activate_custom_trained_traj",
                                              "activate_custom_trained_traj($self, tid)\n--\n\n"),
    py::method<&unload_custom_trained_traj>("unload_custom_trained_traj",
                                            "unload_custom_trained_traj($self, tid)\n--\n\n"),
    py::method_noargs<&enter_wbc_gait>("enter_wbc_gait", "enter_wbc_gait($self)\n--\n\n"),
    py::method_noargs<&exit_wbc_gait>("exit_wbc_gait", "exit_wbc_gait($self)\n--\n\n"),
    py::method<&move_dual_hand_end_effector>(
        "move_dual_hand_end_effector",
        "move_dual_hand_end_effector($self, left_target_posture, right_target_posture, "
        "time_millis)\n--\n\n"),
    py::method<&visual_kick>("visual_kick", "visual_kick($self, start)\n--\n\n"),
    py::method<&visual_kick_with_version>(
        "visual_kick_with_version", "visual_kick_with_version($self, start, version)\n--\n\n"),
    py::method<&lion_dance_prepare>("lion_dance_prepare",
                                    "lion_dance_prepare($self, start)\n--\n\n"),
    py::method<&lion_dance_start>("lion_dance_start", "lion_dance_start($self, dance_idx)\n--\n\n"),
    py::method<&lion_dance_move>("lion_dance_move", "lion_dance_move($self, start)\n--\n\n"),
    py::method<&switch_gait>("switch_gait", "switch_gait($self, gait_type)\n--\n\n"),
    py::method<&publish_gripper_command>("publish_gripper_command",
                                         "publish_gripper_command($self, command)\n--\n\n"),
    py::method<&publish_gripper>("publish_gripper",
                                 "publish_gripper($self, hand, mode, motion_param, speed)\n--\n\n"),
    {},
};

}  // namespace corvane_sdk_bindings::client::corvane
