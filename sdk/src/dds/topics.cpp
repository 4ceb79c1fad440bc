/*
 * Creates the DDS topic a TopicSpec describes under a participant, turning a negative Cyclone
 * return code into DdsError::InitFailed with its text.
 */
#include "sdk/src/dds/topics.hpp"

#include "sdk/src/dds/raw_sample_type.hpp"

namespace corvane_sdk::dds::topics {

std::expected<Entity, CorvaneError> TopicSpec::create_topic(dds_entity_t participant) const {
  auto qos = this->qos.to_dds();
  dds_entity_t t = raw::create_topic(participant, name.c_str(), type_name, qos.get());
  if (t < 0) return std::unexpected(DdsError{DdsError::InitFailed{dds_strretcode(t)}});
  return Entity(t);
}

}  // namespace corvane_sdk::dds::topics
