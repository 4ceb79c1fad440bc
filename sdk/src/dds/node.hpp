// DdsNode: a publisher and a subscriber of its own on the process's participant of a domain
// (dds/domain.hpp), shared by cloning. Each endpoint made on a node owns its topic, and writers
// (DdsPublisher) and readers (DdsReader) keep a clone of the node, so its publisher and subscriber
// live until the last of them and of the node's clones is released; then everything the node made
// is gone from the wire, while the participant stays for the next node. In a process forked after
// DDS started, creating a node, a writer or a reader and writing all fail at once with
// runtime::forked_error() (runtime/fork_guard.hpp).
#pragma once

#include <dds/dds.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "sdk/src/dds/entity.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/raw_sample_type.hpp"
#include "sdk/src/dds/reader.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::node {

using topics::TopicSpec;

class DdsNode;

// Writes already encoded bytes (encapsulation header first) on `writer`; a failure is
// DdsError::PublishFailed with Cyclone's text.
std::expected<void, CorvaneError> write_bytes(dds_entity_t writer, const std::vector<uint8_t>& b);
// The same with a buffer the caller gives up, as in write_bytes(w, messages::encode(record)): the
// sample takes the buffer over, so the encoding is the only copy made of the record's texts.
std::expected<void, CorvaneError> write_bytes(dds_entity_t writer, std::vector<uint8_t>&& b);

// A keyless writer of record type T on a node's publisher.
template <class T>
class DdsPublisher {
 public:
  dds_entity_t writer() const { return writer_.get(); }

  // Encodes and writes one sample. Only record types with an encoding can be written.
  std::expected<void, CorvaneError> write(const T& sample) const requires requires {
    messages::encode(sample);
  }
  { return write_bytes(writer_.get(), messages::encode(sample)); }

 private:
  friend class DdsNode;
  DdsPublisher(std::shared_ptr<const void> keep, Entity topic, Entity writer)
      : keep_(std::move(keep)), topic_(std::move(topic)), writer_(std::move(writer)) {}
  std::shared_ptr<const void> keep_;  // the node's entities; declared first, released last
  Entity topic_;                      // deleted after the writer that uses it
  Entity writer_;
};

class DdsNode {
 public:
  // Creates a publisher and a subscriber on the process's participant of `domain_id`, which is
  // made first if this is the process's first node on that domain.
  static std::expected<DdsNode, CorvaneError> create(uint16_t domain_id);

  // The process's participant: shared by every node of the domain, deleted only at exit.
  dds_entity_t participant() const { return inner_->participant; }

  template <class T>
  std::expected<DdsPublisher<T>, CorvaneError> publisher(const TopicSpec& spec) const {
    auto topic = create_topic(spec);
    if (!topic) return std::unexpected(std::move(topic.error()));
    auto writer = create_writer(spec, topic->get());
    if (!writer) return std::unexpected(std::move(writer.error()));
    return DdsPublisher<T>(inner_, std::move(*topic), std::move(*writer));
  }

  // A reader of response records (RpcRespMsg) on the node's subscriber.
  std::expected<std::unique_ptr<DdsReader>, CorvaneError> subscribe_reader(
      const TopicSpec& spec) const;

 private:
  struct Inner {
    dds_entity_t participant = 0;  // not owned
    Entity publisher;
    Entity subscriber;
  };
  explicit DdsNode(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}
  std::expected<Entity, CorvaneError> create_topic(const TopicSpec& spec) const;
  std::expected<Entity, CorvaneError> create_writer(const TopicSpec& spec,
                                                    dds_entity_t topic) const;

  std::shared_ptr<Inner> inner_;
};

}  // namespace corvane_sdk::dds::node

namespace corvane_sdk::dds {
using node::DdsNode;
using node::DdsPublisher;
}  // namespace corvane_sdk::dds
