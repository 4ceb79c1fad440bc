/*
 * Builds the method table of the Python CorvaneClient class. Each entry names the Python method,
 * the SDK operation it runs, the class of its result (Returns<> gives no reply object) and its
 * arguments in parameter order. The As aliases turn a member of a binding enumeration class into
 * the matching SDK enumeration before the call. Most entries bind an SDK member function directly.
 * get_up and get_up_with_mode use lambdas that choose between a versioned and an unversioned SDK
 * call. publish_gripper assembles a GripperCommand from separate arguments, and the M::direct
 * entries are built differently from the M::call ones.
 */
#include "bindings/src/client/corvane/corvane_client.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bindings/src/client/corvane/custom_model.hpp"
#include "bindings/src/client/corvane/device_info.hpp"
#include "bindings/src/client/corvane/geometry.hpp"
#include "bindings/src/client/corvane/gripper.hpp"
#include "bindings/src/client/corvane/motion_enums.hpp"
#include "bindings/src/client/corvane/motion_replies.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace {

namespace types = corvane_sdk::types;
using corvane_sdk::client::loco::GripperCommand;
using Sdk = corvane_sdk::client::loco::CorvaneClient;
using M = ClientMethods<PyCorvaneClient>;
using py::As;

// Argument kinds: an enumeration class member handed on as the SDK's enumeration.
using Mode = As<PyRobotMode, types::RobotMode>;
using HandIndex = As<PyHand, types::Hand>;
using Action = As<PyHandAction, types::HandAction>;
using FrameKind = As<PyFrame, types::Frame>;
using Version = As<PyGetUpVersion, types::GetUpVersion>;
using Fingers = std::vector<PyDexterousFingerParameter>;

// Every argument is required; a speed of None stands for the default speed.
corvane_sdk::client::Result<void> publish_gripper(const Sdk& c, types::Hand hand,
                                                  types::GripperMode mode, uint16_t motion_param,
                                                  std::optional<uint16_t> speed) {
  // Brace initialization fills GripperCommand's members in declaration order: hand, mode, motion
  // parameter, speed. motion_param and speed are both uint16_t, so reordering those two fields
  // would still compile but swap the values. A missing speed becomes
  // GripperCommand::kDefaultSpeed, while a given speed is kept, even 0. For example, speed None
  // with motion_param 500 sends 500 and the default speed, and speed 0 sends 0. Both gripper
  // methods end in publish_gripper_command, and its Result is returned unchanged to the M::direct
  // wrapper.
  return c.publish_gripper_command(
      GripperCommand{hand, mode, motion_param, speed.value_or(GripperCommand::kDefaultSpeed)});
}

}  // namespace

// The 49 request methods run through the runtime; the two gripper methods write a DDS sample on
// the calling thread instead.
PyMethodDef PyCorvaneClient::methods[] = {
    M::call<"change_mode", &Sdk::change_mode, Returns<>, Arg<"mode", Mode>>(),
    M::call<"get_mode", &Sdk::get_mode, Returns<PyGetModeResponse>>(),
    M::call<"get_status", &Sdk::get_status, Returns<PyGetStatusResponse>>(),
    M::call<"get_robot_info", &Sdk::get_robot_info, Returns<PyGetRobotInfoResponse>>(),
    M::call<"move_robot", &Sdk::move_robot, Returns<>, Arg<"vx", float>, Arg<"vy", float>,
            Arg<"vyaw", float>>(),
    M::call<"rotate_head", &Sdk::rotate_head, Returns<>, Arg<"pitch", float>, Arg<"yaw", float>>(),
    M::call<"rotate_head_with_time", &Sdk::rotate_head_with_time, Returns<>, Arg<"pitch", float>,
            Arg<"yaw", float>, Arg<"time_millis", int32_t>>(),
    M::call<"wave_hand", &Sdk::wave_hand, Returns<>, Arg<"action", Action>>(),
    M::call<"rotate_head_with_direction", &Sdk::rotate_head_with_direction, Returns<>,
            Arg<"pitch_direction", int32_t>, Arg<"yaw_direction", int32_t>>(),
    M::call<"lie_down", &Sdk::lie_down, Returns<>>(),
    M::call<"get_up",
            [](const Sdk& c, std::optional<types::GetUpVersion> version) {
              // The version argument is declared with the default "None", so Python may omit it or
              // pass None, and then plain get_up runs. A PyGetUpVersion member is converted to
              // types::GetUpVersion, and get_up_with_version runs instead. The conditional
              // operator needs both SDK calls to yield the same result type, which the wrapper
              // then reports.
              return version ? c.get_up_with_version(*version) : c.get_up();
            },
            Returns<>, Arg<"version", std::optional<Version>, "None">>(),
    M::call<"get_up_with_mode",
            [](const Sdk& c, types::RobotMode mode, std::optional<types::GetUpVersion> version) {
              // This follows the get_up pattern, but mode is required and reaches both branches.
              // Arguments convert in parameter order, so an invalid mode raises before the version
              // is looked at. For example, get_up_with_mode(m) calls the SDK's
              // get_up_with_mode(m), while get_up_with_mode(m, v) calls
              // get_up_with_mode_and_version(m, v).
              return version ? c.get_up_with_mode_and_version(mode, *version)
                             : c.get_up_with_mode(mode);
            },
            Returns<>, Arg<"mode", Mode>, Arg<"version", std::optional<Version>, "None">>(),
    M::call<"get_sensors", &Sdk::get_sensors, Returns<PyDeviceInfo>>(),
    M::call<"get_hands", &Sdk::get_hands, Returns<PyDeviceInfo>>(),
    M::call<"get_robot_model", &Sdk::get_robot_model, Returns<PyDeviceInfo>>(),
    M::call<"shoot", &Sdk::shoot, Returns<>>(),
    M::call<"push_up", &Sdk::push_up, Returns<>>(),
    M::call<"move_hand_end_effector_with_aux", &Sdk::move_hand_end_effector_with_aux, Returns<>,
            Arg<"target_posture", PyPosture>, Arg<"aux_posture", PyPosture>,
            Arg<"time_millis", int32_t>, Arg<"hand_index", HandIndex>>(),
    M::call<"move_hand_end_effector", &Sdk::move_hand_end_effector, Returns<>,
            Arg<"target_posture", PyPosture>, Arg<"time_millis", int32_t>,
            Arg<"hand_index", HandIndex>>(),
    M::call<"move_hand_end_effector_v2", &Sdk::move_hand_end_effector_v2, Returns<>,
            Arg<"target_posture", PyPosture>, Arg<"time_millis", int32_t>,
            Arg<"hand_index", HandIndex>>(),
    M::call<"stop_hand_end_effector", &Sdk::stop_hand_end_effector, Returns<>>(),
    M::call<"control_gripper", &Sdk::control_gripper, Returns<>,
            Arg<"motion_param", PyGripperMotionParameter>,
            Arg<"mode", As<PyGripperControlMode, types::GripperControlMode>>,
            Arg<"hand_index", HandIndex>>(),
    M::call<"get_frame_transform", &Sdk::get_frame_transform, Returns<PyTransform>,
            Arg<"src", FrameKind>, Arg<"dst", FrameKind>>(),
    M::call<"switch_hand_end_effector_control_mode", &Sdk::switch_hand_end_effector_control_mode,
            Returns<>, Arg<"switch_on", bool>>(),
    M::call<"handshake", &Sdk::handshake, Returns<>, Arg<"action", Action>>(),
    M::call<"control_dexterous_hand", &Sdk::control_dexterous_hand, Returns<>,
            Arg<"finger_params", Fingers>, Arg<"hand_index", HandIndex>,
            Arg<"hand_type", As<PyCorvaneHandType, types::CorvaneHandType>>>(),
    M::call<"control_dexterous_hand_default", &Sdk::control_dexterous_hand_default, Returns<>,
            Arg<"finger_params", Fingers>, Arg<"hand_index", HandIndex>>(),
    M::call<"dance", &Sdk::dance, Returns<>, Arg<"dance_id", As<PyDanceId, types::DanceId>>>(),
    M::call<"play_sound", &Sdk::play_sound, Returns<>, Arg<"sound_file_path", std::string>>(),
    M::call<"stop_sound", &Sdk::stop_sound, Returns<>>(),
    M::call<"zero_torque_drag", &Sdk::zero_torque_drag, Returns<>, Arg<"active", bool>>(),
    M::call<"record_trajectory", &Sdk::record_trajectory, Returns<>, Arg<"active", bool>>(),
    M::call<"replay_trajectory", &Sdk::replay_trajectory, Returns<>,
            Arg<"traj_file_path", std::string>>(),
    M::call<"whole_body_dance", &Sdk::whole_body_dance, Returns<>,
            Arg<"dance_id", As<PyWholeBodyDanceId, types::WholeBodyDanceId>>>(),
    M::call<"upper_body_custom_control", &Sdk::upper_body_custom_control, Returns<>,
            Arg<"start", bool>>(),
    M::call<"reset_odometry", &Sdk::reset_odometry, Returns<>>(),
    M::call<"reset_odometry_to", &Sdk::reset_odometry_to, Returns<>, Arg<"x", double>,
            Arg<"y", double>, Arg<"theta", double>>(),
    M::call<"load_custom_trained_traj", &Sdk::load_custom_trained_traj,
            Returns<PyLoadCustomTrainedTrajResponse>, Arg<"traj", PyCustomTrainedTraj>>(),
    M::call<"activate_custom_trained_traj", &Sdk::activate_custom_trained_traj, Returns<>,
            Arg<"tid", std::string>>(),
    M::call<"unload_custom_trained_traj", &Sdk::unload_custom_trained_traj, Returns<>,
            Arg<"tid", std::string>>(),
    M::call<"enter_wbc_gait", &Sdk::enter_wbc_gait, Returns<>>(),
    M::call<"exit_wbc_gait", &Sdk::exit_wbc_gait, Returns<>>(),
    M::call<"move_dual_hand_end_effector", &Sdk::move_dual_hand_end_effector, Returns<>,
            Arg<"left_target_posture", PyPosture>, Arg<"right_target_posture", PyPosture>,
            Arg<"time_millis", int32_t>>(),
    M::call<"visual_kick", &Sdk::visual_kick, Returns<>, Arg<"start", bool>>(),
    M::call<"visual_kick_with_version", &Sdk::visual_kick_with_version, Returns<>,
            Arg<"start", bool>,
            Arg<"version", As<PyVisualKickVersion, types::VisualKickVersion>>>(),
    M::call<"lion_dance_prepare", &Sdk::lion_dance_prepare, Returns<>, Arg<"start", bool>>(),
    M::call<"lion_dance_start", &Sdk::lion_dance_start, Returns<>, Arg<"dance_idx", int32_t>>(),
    M::call<"lion_dance_move", &Sdk::lion_dance_move, Returns<>, Arg<"start", bool>>(),
    M::call<"switch_gait", &Sdk::switch_gait, Returns<>,
            Arg<"gait_type", As<PyGaitType, types::GaitType>>>(),
    M::direct<"publish_gripper_command", &Sdk::publish_gripper_command, Returns<>,
              Arg<"command", PyGripperCommand>>(),
    M::direct<"publish_gripper", &publish_gripper, Returns<>, Arg<"hand", HandIndex>,
              Arg<"mode", As<PyGripperMode, types::GripperMode>>, Arg<"motion_param", uint16_t>,
              Arg<"speed", std::optional<uint16_t>>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::corvane
