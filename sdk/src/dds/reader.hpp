// DdsReader: a keyless reader of response records. It serves in one of two ways:
// - polled: take() until nothing is waiting, then sleep on waiter(), which Cyclone's listener
//   wakes when samples arrive;
// - delivering: after deliver_to(sink), every sample is taken the moment it arrives, on the DDS
//   library's listener thread, and handed to the sink undecoded. Nothing then waits in the
//   reader's own history, so no burst of samples, however large, can push one out before its
//   owner has seen it. The owner reads the sample's head to tell whether it wants it, and decodes
//   only the ones it keeps, later and on its own thread: by then the library has mostly let go of
//   the sample, and a large body is taken over instead of copied.
#pragma once

#include <dds/dds.h>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/src/dds/entity.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/runtime/waiter.hpp"

struct ddsi_serdata;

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

  // `keep` holds the node's entities alive for as long as the reader exists; the reader owns
  // `topic` and deletes it after itself.
  static std::expected<std::unique_ptr<DdsReader>, std::string> create(
      std::shared_ptr<const void> keep, dds_entity_t subscriber, Entity topic, const dds_qos_t* qos,
      std::string topic_name, std::string type_name);
  ~DdsReader();
  DdsReader(const DdsReader&) = delete;
  DdsReader& operator=(const DdsReader&) = delete;

  // Takes the next sample without blocking and decodes it as a response record.
  Taken take();
  // Takes the next valid sample's bytes (encapsulation header first) without decoding; an empty
  // optional when nothing is waiting or the reader is gone.
  std::optional<std::vector<uint8_t>> take_raw();

  // A sample taken from the reader and not decoded yet. It holds a reference of its own on the
  // library's sample, released with it.
  class Sample {
   public:
    Sample(Sample&& o) noexcept : d_(std::exchange(o.d_, nullptr)) {}
    Sample& operator=(Sample&&) = delete;
    ~Sample();
    // The record's uuid and header, read without touching its body; nullopt when they do not
    // decode (decode() then gives the read error).
    std::optional<messages::RecordHead> head() const;

   private:
    friend class DdsReader;
    explicit Sample(ddsi_serdata* d) noexcept : d_(d) {}
    ddsi_serdata* d_;
  };

  // Decodes a sample taken from this reader as a response record; a read error's text names the
  // topic and the type.
  Item decode(Sample&& sample) const;

  // Receives each sample of a delivering reader, on the DDS library's listener thread, one at a
  // time and in arrival order. It must return quickly, must not throw, and must neither take a
  // lock that is held while a reader is destroyed nor destroy this reader.
  using Sink = std::function<void(Sample&&)>;

  // Turns the reader into a delivering one: samples already waiting are handed to `sink` before
  // this returns, later ones as they arrive, until the reader is destroyed. Call it once, before
  // the reader is shared; take() and waiter() are of no further use afterwards.
  void deliver_to(Sink sink);

  // Notified whenever data becomes available (polled readers only).
  runtime::Waiter& waiter() { return waiter_; }
  const std::string& topic_name() const { return topic_name_; }
  dds_entity_t handle() const { return reader_.get(); }

 private:
  DdsReader(std::shared_ptr<const void> keep, std::string topic_name, std::string type_name)
      : keep_(std::move(keep)),
        topic_name_(std::move(topic_name)),
        type_name_(std::move(type_name)) {}
  static void on_data_available(dds_entity_t reader, void* arg);
  // The next valid sample, or why there is none.
  enum class Next { Sample, Empty, Ended };
  Next take_sample(std::optional<Sample>& out);
  void drain_to_sink() noexcept;

  std::shared_ptr<const void> keep_;  // released after the reader itself
  std::string topic_name_;
  std::string type_name_;
  runtime::Waiter waiter_;
  // Serialises the draining of a delivering reader between deliver_to() and the listener, so the
  // sink sees one item at a time, in order.
  std::mutex sink_mutex_;
  Sink sink_;
  std::atomic<bool> delivering_{false};
  Entity topic_;
  Entity reader_;  // last: deleting it detaches the listener before the members above go
};

}  // namespace corvane_sdk::dds
