/*
 * Implements the locomotion client: from_rpc opens gripper, light and safe-mode publishers on the
 * RpcClient's node and hands them, with the RpcClient, to the constructor. Most operations build a
 * small JSON object of their arguments with text() and send it under their LocoApiId through
 * command(), which expects no reply data; operations without arguments send the empty text.
 * Queries use call_response or device_query to decode a reply instead. Gripper commands also have
 * a publish path that bypasses RPC and writes a sample straight to the gripper topic.
 */
#include "sdk/src/client/loco/corvane_client.hpp"

#include <utility>

#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::client::loco {
namespace {

namespace rpc = dds::rpc;
namespace topics = dds::topics;
using json::JsonValue;
using Object = JsonValue::Object;

// Enumerations travel as their signed 32-bit value, whatever it is: the caller's code is passed on
// without a range check.
template <class E>
JsonValue code(E value) {
  // An enumerator goes out as a JSON integer, never as its name; for example dance(id) puts the
  // id's numeric value under "dance_id".
  return JsonValue(static_cast<int32_t>(value));
}

// Compact text of an object; the map keeps the keys sorted, so they go out in ascending order
// whatever order they were inserted in.
std::string text(Object object) {
  return json::to_string(JsonValue(std::move(object)));
}

// Shared by the three single-hand move calls, which all use MoveHandEndEffector; the bodies differ
// only in new_version and has_aux. For example the aux variant gives has_aux true, new_version
// false and an extra aux_posture key.
std::string end_effector_body(const types::Posture& target, const types::Posture* aux,
                              int32_t time_millis, types::Hand hand, bool new_version) {
  Object body{
      {"hand_index", code(hand)},
      {"has_aux", JsonValue(aux != nullptr)},
      {"new_version", JsonValue(new_version)},
      {"target_posture", json::to_value(target)},
      {"time_millis", JsonValue(time_millis)},
  };
  // aux_posture is added only when there is an aux posture, so has_aux and the presence of that
  // key always agree.
  if (aux != nullptr) body.emplace("aux_posture", json::to_value(*aux));
  return text(std::move(body));
}

}  // namespace

// channel must not be null: it is dereferenced at once to reach its node, and the publishers are
// created on that node in the order gripper, light, safe mode; the first failure ends construction
// and its error is returned.
Result<CorvaneClient> CorvaneClient::from_rpc(std::shared_ptr<dds::rpc::RpcClient> channel) {
  // A failure below returns early: the locals go in reverse order of creation, the writers
  // already made first and the RpcClient (with its node) last, so nothing survives.
  const dds::DdsNode node = channel->node();
  // Gripper and light commands share the peripheral-command QoS; the safe-mode publisher below
  // gets its own safe_mode QoS set.
  auto gripper = node.publisher<dds::messages::GripperControl>({topics::kGripperControlTopic,
                                                                topics::kGripperControlType,
                                                                dds::QosSet::peripheral_command()});
  if (!gripper) return std::unexpected(std::move(gripper.error()));
  auto light = node.publisher<dds::messages::LightControlMsg>(
      {topics::kLightControlTopic, topics::kLightControlType, dds::QosSet::peripheral_command()});
  if (!light) return std::unexpected(std::move(light.error()));
  auto safe_mode = node.publisher<dds::messages::SafeMode>(
      {topics::kSafeModeTopic, topics::kSafeModeType, dds::QosSet::safe_mode()});
  if (!safe_mode) return std::unexpected(std::move(safe_mode.error()));
  // Only reached when all three publishers exist, so a client built here holds every one of them.
  return CorvaneClient(std::move(channel), std::move(*gripper), std::move(*light),
                       std::move(*safe_mode));
}

CorvaneClient::CorvaneClient(std::shared_ptr<dds::rpc::RpcClient> rpc,
                             dds::DdsPublisher<dds::messages::GripperControl> gripper,
                             dds::DdsPublisher<dds::messages::LightControlMsg> light,
                             dds::DdsPublisher<dds::messages::SafeMode> safe_mode)
    : ServiceClient(std::move(rpc)),
      gripper_(std::move(gripper)),
      light_(std::move(light)),
      safe_mode_(std::move(safe_mode)) {}

// The single path of every fire-and-forget operation: the body text is moved into call_void with
// the id, and its Result is returned unchanged, so no reply data reaches the caller.
Result<void> CorvaneClient::command(LocoApiId id, std::string body) const {
  return rpc::call_void(*rpc_, id, std::move(body));
}

// --- Modes, locomotion and whole-body actions ---------------------------------------------------

Result<void> CorvaneClient::change_mode(types::RobotMode mode) const {
  return command(LocoApiId::ChangeMode, text({{"mode", code(mode)}}));
}

// Velocities go out as the caller's floats, without clamping or scaling.
Result<void> CorvaneClient::move_robot(float vx, float vy, float vyaw) const {
  return command(LocoApiId::MoveRobot,
                 text({{"vx", JsonValue(vx)}, {"vy", JsonValue(vy)}, {"vyaw", JsonValue(vyaw)}}));
}

Result<void> CorvaneClient::lie_down() const {
  // Operations without parameters send the empty text rather than an empty JSON object.
  return command(LocoApiId::LieDown, "");
}

Result<void> CorvaneClient::get_up() const {
  // Equivalent to get_up_with_version(V1): the body is {"version": V1's value}.
  return get_up_with_version(types::GetUpVersion::V1);
}

Result<void> CorvaneClient::get_up_with_version(types::GetUpVersion version) const {
  return command(LocoApiId::GetUp, text({{"version", code(version)}}));
}

Result<void> CorvaneClient::get_up_with_mode(types::RobotMode mode) const {
  // Defaults to V1 like get_up, so get_up_with_mode(m) sends both m and V1's value under
  // GetUpWithMode.
  return get_up_with_mode_and_version(mode, types::GetUpVersion::V1);
}

Result<void> CorvaneClient::get_up_with_mode_and_version(types::RobotMode mode,
                                                         types::GetUpVersion version) const {
  return command(LocoApiId::GetUpWithMode,
                 text({{"mode", code(mode)}, {"version", code(version)}}));
}

Result<void> CorvaneClient::push_up() const {
  return command(LocoApiId::PushUp, "");
}

Result<void> CorvaneClient::shoot() const {
  return command(LocoApiId::Shoot, "");
}

Result<void> CorvaneClient::dance(types::DanceId dance_id) const {
  // dance and whole_body_dance both use the key "dance_id"; only the id, Dance or WholeBodyDance,
  // tells them apart.
  return command(LocoApiId::Dance, text({{"dance_id", code(dance_id)}}));
}

Result<void> CorvaneClient::whole_body_dance(types::WholeBodyDanceId dance_id) const {
  return command(LocoApiId::WholeBodyDance, text({{"dance_id", code(dance_id)}}));
}

Result<void> CorvaneClient::upper_body_custom_control(bool start) const {
  return command(LocoApiId::UpperBodyCustomControl, text({{"start", JsonValue(start)}}));
}

Result<void> CorvaneClient::reset_odometry() const {
  // reset_odometry and reset_odometry_to share the ResetOdometry id; this one sends the empty
  // text, the other an object with theta, x and y, so the service tells them apart by the body.
  return command(LocoApiId::ResetOdometry, "");
}

Result<void> CorvaneClient::reset_odometry_to(double x, double y, double theta) const {
  return command(LocoApiId::ResetOdometry,
                 text({{"theta", JsonValue(theta)}, {"x", JsonValue(x)}, {"y", JsonValue(y)}}));
}

Result<void> CorvaneClient::enter_wbc_gait() const {
  return command(LocoApiId::EnterWbcGait, "");
}

Result<void> CorvaneClient::exit_wbc_gait() const {
  return command(LocoApiId::ExitWbcGait, "");
}

// Unlike get_up, whose default is V1, the default here is V2.
Result<void> CorvaneClient::visual_kick(bool start) const {
  // The kick without a version is the newer one.
  return visual_kick_with_version(start, types::VisualKickVersion::V2);
}

Result<void> CorvaneClient::visual_kick_with_version(bool start,
                                                     types::VisualKickVersion version) const {
  return command(LocoApiId::VisualKick,
                 text({{"start", JsonValue(start)}, {"version", code(version)}}));
}

Result<void> CorvaneClient::lion_dance_prepare(bool start) const {
  return command(LocoApiId::LionDancePrepare, text({{"start", JsonValue(start)}}));
}

// dance_idx is a plain integer, not an enumeration, and goes out as given.
Result<void> CorvaneClient::lion_dance_start(int32_t dance_idx) const {
  return command(LocoApiId::LionDanceStart, text({{"dance_idx", JsonValue(dance_idx)}}));
}

Result<void> CorvaneClient::lion_dance_move(bool start) const {
  return command(LocoApiId::LionDanceMove, text({{"start", JsonValue(start)}}));
}

Result<void> CorvaneClient::switch_gait(types::GaitType gait_type) const {
  return command(LocoApiId::SwitchGait, text({{"gait_type", code(gait_type)}}));
}

// --- Head and hand gestures ---------------------------------------------------------------------

Result<void> CorvaneClient::rotate_head(float pitch, float yaw) const {
  // Pitch and yaw are sent as the caller's floats with no range check.
  return command(LocoApiId::RotateHead,
                 text({{"pitch", JsonValue(pitch)}, {"yaw", JsonValue(yaw)}}));
}

Result<void> CorvaneClient::rotate_head_with_direction(int32_t pitch_direction,
                                                       int32_t yaw_direction) const {
  // The directions are plain integers passed through unchecked.
  return command(LocoApiId::RotateHeadWithDirection,
                 text({{"pitch_direction", JsonValue(pitch_direction)},
                       {"yaw_direction", JsonValue(yaw_direction)}}));
}

Result<void> CorvaneClient::rotate_head_with_time(float pitch, float yaw,
                                                  int32_t time_millis) const {
  // The same angles as rotate_head plus a duration, under its own id RotateHeadWithTime.
  return command(LocoApiId::RotateHeadWithTime, text({{"pitch", JsonValue(pitch)},
                                                      {"time_millis", JsonValue(time_millis)},
                                                      {"yaw", JsonValue(yaw)}}));
}

Result<void> CorvaneClient::wave_hand(types::HandAction action) const {
  // The hand is fixed: every wave sends hand_index RIGHT, so the caller chooses only the action.
  return command(LocoApiId::WaveHand,
                 text({{"hand_action", code(action)}, {"hand_index", code(types::Hand::RIGHT)}}));
}

Result<void> CorvaneClient::handshake(types::HandAction action) const {
  // Unlike wave_hand, no hand_index key is sent.
  return command(LocoApiId::Handshake, text({{"hand_action", code(action)}}));
}

// --- End effectors, grippers and dexterous hands ------------------------------------------------

Result<void> CorvaneClient::move_hand_end_effector(const types::Posture& target_posture,
                                                   int32_t time_millis,
                                                   types::Hand hand_index) const {
  // The plain variant: no aux posture and new_version false.
  return command(LocoApiId::MoveHandEndEffector,
                 end_effector_body(target_posture, nullptr, time_millis, hand_index, false));
}

Result<void> CorvaneClient::move_hand_end_effector_v2(const types::Posture& target_posture,
                                                      int32_t time_millis,
                                                      types::Hand hand_index) const {
  // The same body as move_hand_end_effector except that new_version is true.
  return command(LocoApiId::MoveHandEndEffector,
                 end_effector_body(target_posture, nullptr, time_millis, hand_index, true));
}

Result<void> CorvaneClient::move_hand_end_effector_with_aux(const types::Posture& target_posture,
                                                            const types::Posture& aux_posture,
                                                            int32_t time_millis,
                                                            types::Hand hand_index) const {
  // The aux posture is passed by address so that end_effector_body both adds aux_posture and sets
  // has_aux true; it is only read during the call.
  return command(LocoApiId::MoveHandEndEffector,
                 end_effector_body(target_posture, &aux_posture, time_millis, hand_index, false));
}

Result<void> CorvaneClient::move_dual_hand_end_effector(const types::Posture& left_target_posture,
                                                        const types::Posture& right_target_posture,
                                                        int32_t time_millis) const {
  // Both hands go in one request under MoveDualHandEndEffector; unlike the single-hand body there
  // is no hand_index, has_aux or new_version key.
  return command(LocoApiId::MoveDualHandEndEffector,
                 text({{"left_target_posture", json::to_value(left_target_posture)},
                       {"right_target_posture", json::to_value(right_target_posture)},
                       {"time_millis", JsonValue(time_millis)}}));
}

Result<void> CorvaneClient::stop_hand_end_effector() const {
  return command(LocoApiId::StopHandEndEffector, "");
}

Result<void> CorvaneClient::switch_hand_end_effector_control_mode(bool switch_on) const {
  return command(LocoApiId::SwitchHandEndEffectorControlMode,
                 text({{"switch_on", JsonValue(switch_on)}}));
}

Result<void> CorvaneClient::control_gripper(const types::GripperMotionParameter& motion_param,
                                            types::GripperControlMode mode,
                                            types::Hand hand_index) const {
  // This is the RPC form; publish_gripper_command below sends gripper motion as a DDS sample
  // instead and waits for no service reply.
  return command(LocoApiId::ControlGripper, text({{"hand_index", code(hand_index)},
                                                  {"mode", code(mode)},
                                                  {"motion_param", json::to_value(motion_param)}}));
}

Result<void> CorvaneClient::control_dexterous_hand(
    std::span<const types::DexterousFingerParameter> finger_params, types::Hand hand_index,
    types::CorvaneHandType hand_type) const {
  // The fingers keep the caller's order, not the order of their "seq" values.
  JsonValue::Array fingers;
  // Reserving once means the loop's push_back never reallocates.
  fingers.reserve(finger_params.size());
  for (const auto& finger : finger_params)
    fingers.push_back(json::to_value(finger));
  // finger_params may be empty; the body then carries an empty array.
  return command(LocoApiId::ControlDexterousHand,
                 text({{"finger_params", JsonValue(std::move(fingers))},
                       {"hand_index", code(hand_index)},
                       {"hand_type", code(hand_type)}}));
}

Result<void> CorvaneClient::control_dexterous_hand_default(
    std::span<const types::DexterousFingerParameter> finger_params, types::Hand hand_index) const {
  // Fills in INSPIRE_HAND as the hand type; everything else is control_dexterous_hand.
  return control_dexterous_hand(finger_params, hand_index, types::CorvaneHandType::INSPIRE_HAND);
}

// --- Sound, recording and trained trajectories --------------------------------------------------

Result<void> CorvaneClient::play_sound(const std::string& sound_file_path) const {
  // The path is sent as text and not checked here.
  return command(LocoApiId::PlaySound, text({{"sound_file_path", JsonValue(sound_file_path)}}));
}

Result<void> CorvaneClient::stop_sound() const {
  return command(LocoApiId::StopSound, "");
}

Result<void> CorvaneClient::zero_torque_drag(bool active) const {
  // The parameter is called active but travels as "enable"; record_trajectory below does the same.
  return command(LocoApiId::ZeroTorqueDrag, text({{"enable", JsonValue(active)}}));
}

Result<void> CorvaneClient::record_trajectory(bool active) const {
  return command(LocoApiId::RecordTrajectory, text({{"enable", JsonValue(active)}}));
}

Result<void> CorvaneClient::replay_trajectory(const std::string& traj_file_path) const {
  return command(LocoApiId::ReplayTrajectory,
                 text({{"traj_file_path", JsonValue(traj_file_path)}}));
}

// The only command in this file with a typed reply; its body is the CustomTrainedTraj record
// itself rather than a text() object.
Result<types::LoadCustomTrainedTrajResponse> CorvaneClient::load_custom_trained_traj(
    const types::CustomTrainedTraj& traj) const {
  // Written straight from the record, so the keys follow its fields' order.
  return rpc::call_response<types::LoadCustomTrainedTrajResponse>(
      *rpc_, LocoApiId::LoadCustomTrainedTraj, json::to_json_text(traj));
}

Result<void> CorvaneClient::activate_custom_trained_traj(const std::string& tid) const {
  // The same tid key serves activate and unload; only the id differs.
  return command(LocoApiId::ActivateCustomTrainedTraj, text({{"tid", JsonValue(tid)}}));
}

Result<void> CorvaneClient::unload_custom_trained_traj(const std::string& tid) const {
  return command(LocoApiId::UnloadCustomTrainedTraj, text({{"tid", JsonValue(tid)}}));
}

// --- Queries ------------------------------------------------------------------------------------

Result<types::GetModeResponse> CorvaneClient::get_mode() const {
  // Queries send the empty text and decode the reply as the named response type.
  return rpc::call_response<types::GetModeResponse>(*rpc_, LocoApiId::GetMode, "");
}

Result<types::GetStatusResponse> CorvaneClient::get_status() const {
  return rpc::call_response<types::GetStatusResponse>(*rpc_, LocoApiId::GetStatus, "");
}

Result<types::GetRobotInfoResponse> CorvaneClient::get_robot_info() const {
  return rpc::call_response<types::GetRobotInfoResponse>(*rpc_, LocoApiId::GetRobotInfo, "");
}

Result<types::Transform> CorvaneClient::get_frame_transform(types::Frame src,
                                                            types::Frame dst) const {
  // Sorting puts dst ahead of src in the text, the reverse of the parameter order.
  return rpc::call_response<types::Transform>(*rpc_, LocoApiId::GetFrameTransform,
                                              text({{"dst", code(dst)}, {"src", code(src)}}));
}

Result<types::DeviceInfo> CorvaneClient::get_sensors() const {
  // device_query tags the reply with its kind; sensors, hands and robot model differ only in id
  // and kind.
  return device_query(LocoApiId::GetSensors, types::DeviceInfoKind::SENSORS);
}

Result<types::DeviceInfo> CorvaneClient::get_hands() const {
  return device_query(LocoApiId::GetHands, types::DeviceInfoKind::HANDS);
}

Result<types::DeviceInfo> CorvaneClient::get_robot_model() const {
  return device_query(LocoApiId::GetRobotModel, types::DeviceInfoKind::ROBOT_MODEL);
}

// --- Gripper publishing -------------------------------------------------------------------------

dds::messages::GripperControl gripper_sample(const GripperCommand& command) {
  // POSITION mode puts the parameter in position and zero in force; any other mode does the
  // reverse. For example motion_param 500 gives position 500 and force 0 in POSITION mode, else
  // position 0 and force 500.
  const bool position_mode = command.mode == types::GripperMode::POSITION;
  const auto param = static_cast<int32_t>(command.motion_param);  // 0 to 65535, unchanged
  dds::messages::GripperControl sample;
  // Only the low byte of the hand's value survives: a value of 257 would become 1.
  sample.hand = static_cast<uint8_t>(static_cast<uint32_t>(command.hand) & 0xFFu);
  sample.position = position_mode ? param : 0;
  sample.force = position_mode ? 0 : param;
  // speed is cast to int32_t with no range check.
  sample.speed = static_cast<int32_t>(command.speed);
  return sample;
}

// Goes out as a DDS sample on the gripper publisher, not as an RPC, so no service reply is
// awaited; the Result is whatever write returns.
Result<void> CorvaneClient::publish_gripper_command(const GripperCommand& command) const {
  return gripper_.write(gripper_sample(command));
}

}  // namespace corvane_sdk::client::loco
