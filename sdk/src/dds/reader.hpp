// DdsReader: a keyless reader of response records that wakes one waiting thread when samples
// arrive. The RPC client drives it as a stream: take() until nothing is waiting, then sleep on
// waiter() until Cyclone's listener (or a timer) wakes it.
#pragma once

#include <dds/dds.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/src/dds/entity.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/runtime/waiter.hpp"

namespace corvane_sdk::dds {

class DdsReader {
 public:
  // One item of the stream: the decoded record, or the text of a read error (a sample that did
  // not decode), which names the topic and the type.
  using Item = std::expected<messages::RpcRespMsg, std::string>;

  // What a take found: an item, nothing waiting, or the end of the stream (the reader is gone).
  struct Taken {
    enum class Kind { Item, Empty, Ended } kind;
    std::optional<Item> item;
  };

  // `keep` holds the node's entities alive for as long as the reader exists.
  static std::expected<std::unique_ptr<DdsReader>, std::string> create(
      std::shared_ptr<const void> keep, dds_entity_t subscriber, dds_entity_t topic,
      const dds_qos_t* qos, std::string topic_name, std::string type_name);
  ~DdsReader();
  DdsReader(const DdsReader&) = delete;
  DdsReader& operator=(const DdsReader&) = delete;

  // Takes the next sample without blocking and decodes it as a response record.
  Taken take();
  // Takes the next valid sample's bytes (encapsulation header first) without decoding; an empty
  // optional when nothing is waiting or the reader is gone.
  std::optional<std::vector<uint8_t>> take_raw();

  // Notified whenever data becomes available.
  runtime::Waiter& waiter() { return waiter_; }
  const std::string& topic_name() const { return topic_name_; }
  dds_entity_t handle() const { return reader_.get(); }

 private:
  DdsReader(std::shared_ptr<const void> keep, std::string topic_name, std::string type_name)
      : keep_(std::move(keep)),
        topic_name_(std::move(topic_name)),
        type_name_(std::move(type_name)) {}
  static void on_data_available(dds_entity_t reader, void* arg);

  std::shared_ptr<const void> keep_;  // released after the reader itself
  std::string topic_name_;
  std::string type_name_;
  runtime::Waiter waiter_;
  Entity reader_;
};

}  // namespace corvane_sdk::dds
