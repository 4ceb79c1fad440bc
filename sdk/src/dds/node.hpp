// DdsNode: one DDS participant with its one publisher and one subscriber, shared by cloning.
// Writers (DdsPublisher) and readers (DdsReader) made on a node keep a clone of it, so the
// participant lives until the last of them and of the node's clones is released. In a process
// forked after DDS started, creating a node, a writer or a reader and writing all fail at once
// with runtime::forked_error() (runtime/fork_guard.hpp).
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
  DdsPublisher(std::shared_ptr<const void> keep, Entity writer)
      : keep_(std::move(keep)), writer_(std::move(writer)) {}
  std::shared_ptr<const void> keep_;  // the node's entities; declared first, released last
  Entity writer_;
};

class DdsNode {
 public:
  // Creates a new participant on `domain_id` with its publisher and subscriber.
  static std::expected<DdsNode, CorvaneError> create(uint16_t domain_id);

  dds_entity_t participant() const { return inner_->participant.get(); }

  template <class T>
  std::expected<DdsPublisher<T>, CorvaneError> publisher(const TopicSpec& spec) const {
    auto writer = create_writer(spec);
    if (!writer) return std::unexpected(std::move(writer.error()));
    return DdsPublisher<T>(inner_, std::move(*writer));
  }

  // A reader of response records (RpcRespMsg) on the node's subscriber.
  std::expected<std::unique_ptr<DdsReader>, CorvaneError> subscribe_reader(
      const TopicSpec& spec) const;

 private:
  struct Inner {
    Entity participant;
    Entity publisher;
    Entity subscriber;  // members go in reverse order: the participant last
  };
  explicit DdsNode(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}
  std::expected<Entity, CorvaneError> create_writer(const TopicSpec& spec) const;

  std::shared_ptr<Inner> inner_;
};

}  // namespace corvane_sdk::dds::node

namespace corvane_sdk::dds {
using node::DdsNode;
using node::DdsPublisher;
}  // namespace corvane_sdk::dds
