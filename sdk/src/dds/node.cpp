/*
 * Gives a domain's participant a publisher and subscriber of its own, then makes topics, writers
 * and readers on them. Creating and writing check runtime::ensure_not_forked before any Cyclone
 * call, directly or through create_topic. Inner sits in a shared_ptr that writers and readers
 * keep, and Cyclone failures become DdsError variants carrying dds_strretcode text.
 */
#include "sdk/src/dds/node.hpp"

#include "sdk/src/dds/domain.hpp"
#include "sdk/src/runtime/fork_guard.hpp"

namespace corvane_sdk::dds::node {

namespace {

// Both write_bytes overloads share this, so the fork check and the error mapping live in one
// place; dds_write is given the TxSample's address, not the bytes.
std::expected<void, CorvaneError> write_sample(dds_entity_t writer, const raw::TxSample& tx) {
  if (auto usable = runtime::ensure_not_forked(); !usable) return usable;
  dds_return_t rc = dds_write(writer, &tx);
  if (rc != DDS_RETCODE_OK)
    return std::unexpected(DdsError{DdsError::PublishFailed{dds_strretcode(rc)}});
  return {};
}

}  // namespace

std::expected<void, CorvaneError> write_bytes(dds_entity_t writer, const std::vector<uint8_t>& b) {
  return write_sample(writer, {b.data(), b.size()});
}

std::expected<void, CorvaneError> write_bytes(dds_entity_t writer, std::vector<uint8_t>&& b) {
  // Unlike the copying overload, the vector itself goes in as the third field, so the sample can
  // take its buffer over rather than copy it.
  return write_sample(writer, {b.data(), b.size(), &b});
}

std::expected<DdsNode, CorvaneError> DdsNode::create(uint16_t domain_id) {
  auto init_failed = [](std::string text) {
    return std::unexpected(DdsError{DdsError::InitFailed{std::move(text)}});
  };
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  // The participant is per process and domain, and Inner does not own it, so a failure below
  // leaves it in place.
  auto pp = process_participant(domain_id);
  if (!pp) return init_failed(pp.error());
  auto inner = std::make_shared<Inner>();
  inner->participant = *pp;
  // Publisher and subscriber with every policy unset. On failure `inner` releases what exists.
  dds_entity_t pub = dds_create_publisher(*pp, nullptr, nullptr);
  if (pub < 0) return init_failed(dds_strretcode(pub));
  inner->publisher = Entity(pub);
  dds_entity_t sub = dds_create_subscriber(*pp, nullptr, nullptr);
  if (sub < 0) return init_failed(dds_strretcode(sub));
  inner->subscriber = Entity(sub);
  return DdsNode(std::move(inner));
}

std::expected<Entity, CorvaneError> DdsNode::create_topic(const TopicSpec& spec) const {
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  return spec.create_topic(participant());
}

std::expected<Entity, CorvaneError> DdsNode::create_writer(const TopicSpec& spec,
                                                           dds_entity_t topic) const {
  // No fork check here: publisher() calls this only after create_topic has made one.
  auto qos = spec.qos.to_dds();
  dds_entity_t w = dds_create_writer(inner_->publisher.get(), topic, qos.get(), nullptr);
  if (w < 0) {
    return std::unexpected(DdsError{DdsError::CreatePublisherFailed{spec.name, dds_strretcode(w)}});
  }
  return Entity(w);
}

std::expected<std::unique_ptr<DdsReader>, CorvaneError> DdsNode::subscribe_reader(
    const TopicSpec& spec) const {
  auto topic = create_topic(spec);
  if (!topic) return std::unexpected(std::move(topic.error()));
  auto qos = spec.qos.to_dds();
  // inner_ goes into the reader so the subscriber outlives the node, and the topic is moved in so
  // the reader owns it.
  auto reader = DdsReader::create(inner_, inner_->subscriber.get(), std::move(*topic), qos.get(),
                                  spec.name, spec.type_name);
  if (!reader) {
    return std::unexpected(DdsError{DdsError::CreateSubscriberFailed{spec.name, reader.error()}});
  }
  return std::move(*reader);
}

}  // namespace corvane_sdk::dds::node
