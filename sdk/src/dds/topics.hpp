// What a topic is called, which DDS type it carries and with which quality of service. Endpoints
// match the robot's by topic name and type name, so both are exact.
#pragma once

#include <dds/dds.h>

#include <expected>
#include <string>

#include "sdk/src/dds/entity.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::topics {

inline constexpr const char* kRpcReqType = "corvane_msgs::msg::dds_::RpcReqMsg_";
inline constexpr const char* kRpcRespType = "corvane_msgs::msg::dds_::RpcRespMsg_";
inline constexpr const char* kGripperControlType = "corvane_interface::msg::dds_::GripperControl_";
inline constexpr const char* kLightControlType = "corvane_interface::msg::dds_::LightControlMsg_";
inline constexpr const char* kSafeModeType = "corvane_msgs::msg::dds_::BinaryData_";

inline constexpr const char* kGripperControlTopic = "rt/gripper_control";
inline constexpr const char* kLightControlTopic = "rt/light_control";
inline constexpr const char* kSafeModeTopic = "rt/enter_safe_mode";

// All topics of the system are keyless: every sample of a topic belongs to one instance.
enum class TopicKind { NoKey };

struct TopicSpec {
  std::string name;
  const char* type_name;
  QosSet qos;
  TopicKind kind = TopicKind::NoKey;

  // Creates the topic on `participant`; a failure is DdsError::InitFailed with Cyclone's text.
  std::expected<Entity, CorvaneError> create_topic(dds_entity_t participant) const;
};

}  // namespace corvane_sdk::dds::topics
