// CorvaneClient: the SDK's handle to the robot's locomotion service.
//
// It owns one RpcClient on "rt/LocoApiTopic" and three writers on that client's DDS node:
// the gripper writer, which publish_gripper_command writes, and the light-control and safe-mode
// writers, which are created (and so announced to the robot) but never written. Every other
// operation is exactly one exchange on the RpcClient: the body is built from the arguments, sent
// under the operation's LocoApiId with the client's default time-out, and the reply is decoded.
// Nothing is checked, clamped or retried here: the service judges the values and answers with a
// status. The client holds no state besides its endpoints, so one instance may be shared by any
// number of threads; the RpcClient serialises their exchanges.
//
// Bodies: a JSON object built as a JsonValue, so its keys (nested ones too) go out in ascending
// order, written compactly; 32-bit floats widened exactly to doubles; NaN and infinities as null.
// Operations without arguments send the empty text, never "{}". load_custom_trained_traj is the
// one exception: its body is the record written in field order.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>

#include "sdk/src/client/loco/api_ids.hpp"
#include "sdk/src/client/service_client.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/types/custom_model.hpp"
#include "sdk/src/types/device_info.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"
#include "sdk/src/types/geometry.hpp"
#include "sdk/src/types/gripper.hpp"
#include "sdk/src/types/motion_enums.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk::client::loco {

using client::Result;

class CorvaneClient : public ServiceClient<CorvaneClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/LocoApiTopic";

  // --- Modes, locomotion and whole-body actions ------------------------------------------------
  Result<void> change_mode(types::RobotMode mode) const;
  Result<void> move_robot(float vx, float vy, float vyaw) const;
  Result<void> lie_down() const;
  Result<void> get_up() const;  // version V1
  Result<void> get_up_with_version(types::GetUpVersion version) const;
  Result<void> get_up_with_mode(types::RobotMode mode) const;  // version V1
  Result<void> get_up_with_mode_and_version(types::RobotMode mode,
                                            types::GetUpVersion version) const;
  Result<void> push_up() const;
  Result<void> shoot() const;
  Result<void> dance(types::DanceId dance_id) const;
  Result<void> whole_body_dance(types::WholeBodyDanceId dance_id) const;
  Result<void> upper_body_custom_control(bool start) const;
  Result<void> reset_odometry() const;
  Result<void> reset_odometry_to(double x, double y, double theta) const;
  Result<void> enter_wbc_gait() const;
  Result<void> exit_wbc_gait() const;
  Result<void> visual_kick(bool start) const;  // version V2
  Result<void> visual_kick_with_version(bool start, types::VisualKickVersion version) const;
  Result<void> lion_dance_prepare(bool start) const;
  Result<void> lion_dance_start(int32_t dance_idx) const;
  Result<void> lion_dance_move(bool start) const;
  Result<void> switch_gait(types::GaitType gait_type) const;

  // --- Head and hand gestures -------------------------------------------------------------------
  Result<void> rotate_head(float pitch, float yaw) const;
  Result<void> rotate_head_with_direction(int32_t pitch_direction, int32_t yaw_direction) const;
  Result<void> rotate_head_with_time(float pitch, float yaw, int32_t time_millis) const;
  // Always waves the right hand: the service takes no other.
  Result<void> wave_hand(types::HandAction action) const;
  Result<void> handshake(types::HandAction action) const;

  // --- End effectors, grippers and dexterous hands ----------------------------------------------
  Result<void> move_hand_end_effector(const types::Posture& target_posture, int32_t time_millis,
                                      types::Hand hand_index) const;
  Result<void> move_hand_end_effector_v2(const types::Posture& target_posture, int32_t time_millis,
                                         types::Hand hand_index) const;
  Result<void> move_hand_end_effector_with_aux(const types::Posture& target_posture,
                                               const types::Posture& aux_posture,
                                               int32_t time_millis, types::Hand hand_index) const;
  Result<void> move_dual_hand_end_effector(const types::Posture& left_target_posture,
                                           const types::Posture& right_target_posture,
                                           int32_t time_millis) const;
  Result<void> stop_hand_end_effector() const;
  Result<void> switch_hand_end_effector_control_mode(bool switch_on) const;
  // An RPC to the service; it does not write the gripper topic (publish_gripper_command does).
  Result<void> control_gripper(const types::GripperMotionParameter& motion_param,
                               types::GripperControlMode mode, types::Hand hand_index) const;
  Result<void> control_dexterous_hand(
      std::span<const types::DexterousFingerParameter> finger_params, types::Hand hand_index,
      types::CorvaneHandType hand_type) const;
  // As control_dexterous_hand with INSPIRE_HAND.
  Result<void> control_dexterous_hand_default(
      std::span<const types::DexterousFingerParameter> finger_params, types::Hand hand_index) const;

  // --- Sound, recording and trained trajectories ------------------------------------------------
  Result<void> play_sound(const std::string& sound_file_path) const;
  Result<void> stop_sound() const;
  Result<void> zero_torque_drag(bool active) const;   // sent as "enable"
  Result<void> record_trajectory(bool active) const;  // sent as "enable"
  Result<void> replay_trajectory(const std::string& traj_file_path) const;
  Result<types::LoadCustomTrainedTrajResponse> load_custom_trained_traj(
      const types::CustomTrainedTraj& traj) const;
  Result<void> activate_custom_trained_traj(const std::string& tid) const;
  Result<void> unload_custom_trained_traj(const std::string& tid) const;

  // --- Queries ----------------------------------------------------------------------------------
  Result<types::GetModeResponse> get_mode() const;
  Result<types::GetStatusResponse> get_status() const;
  Result<types::GetRobotInfoResponse> get_robot_info() const;
  Result<types::Transform> get_frame_transform(types::Frame src, types::Frame dst) const;
  // The device queries hand the reply on as it was read, any JSON value, with their kind.
  Result<types::DeviceInfo> get_sensors() const;
  Result<types::DeviceInfo> get_hands() const;
  Result<types::DeviceInfo> get_robot_model() const;

  // --- Gripper publishing -----------------------------------------------------------------------
  // Writes one gripper-control sample and returns: no exchange, no runtime, no lock, no answer
  // awaited. The motion parameter is the position in position mode and the force otherwise; the
  // other of the two is 0.
  Result<void> publish_gripper_command(const GripperCommand& command) const;

 private:
  friend class ServiceClient<CorvaneClient>;
  // Makes the gripper, light-control and safe-mode writers on the RpcClient's node.
  static Result<CorvaneClient> from_rpc(std::shared_ptr<dds::rpc::RpcClient> rpc);
  CorvaneClient(std::shared_ptr<dds::rpc::RpcClient> rpc,
                dds::DdsPublisher<dds::messages::GripperControl> gripper,
                dds::DdsPublisher<dds::messages::LightControlMsg> light,
                dds::DdsPublisher<dds::messages::SafeMode> safe_mode);

  Result<void> command(LocoApiId id, std::string body) const;

  // Destroyed before the base, so the writers go first and the RpcClient (and with it the
  // node's publisher and subscriber) last.
  dds::DdsPublisher<dds::messages::GripperControl> gripper_;
  dds::DdsPublisher<dds::messages::LightControlMsg> light_;
  dds::DdsPublisher<dds::messages::SafeMode> safe_mode_;
};

// The gripper-control sample of one command: the low 8 bits of the hand value, the motion
// parameter as position (position mode) or force (any other mode), the speed, all unclamped.
dds::messages::GripperControl gripper_sample(const GripperCommand& command);

}  // namespace corvane_sdk::client::loco
