// RpcClient: the request/response channel to one robot service. One exchange writes
// {uuid, header, body} on the service's "Req" topic and reads its "Resp" topic until the record
// with the same uuid comes back, then turns the reply header's status into the body or an error.
//
// An exchange is a blocking call on the caller's thread, bounded by its deadline. Replies are not
// left in the response reader for the caller to fetch: the reader's listener takes every sample
// as it arrives and keeps only what the live exchange can use (its own replies, or a read error),
// dropping the rest at once. Every client of a service sees every reply to every other client, so
// a reply left waiting in the reader's short history could be pushed out by other clients'
// traffic before the caller got round to it. The caller sleeps on the inbox's waiter, which the
// listener wakes when something for it arrives and a runtime timer wakes at the deadline.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/reader.hpp"
#include "sdk/src/runtime/fifo_lock.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::rpc {

using types::Duration;

struct RpcClientOptions {
  std::string service_topic;                       // may carry a "Req"/"Resp" suffix and blanks
  Duration timeout = Duration::from_secs(5);       // default time-out of one exchange
  Duration startup_wait = Duration::from_secs(3);  // served once before the first exchange
  uint16_t domain_id = 0;
};

// The base of a service's topic pair: trimmed, with one trailing "Req" or else one "Resp"
// removed; a text that is empty after trimming gives "rt/LocoApiTopic".
std::string base_topic(std::string_view service_topic);

class RpcClient {
 public:
  // Creates the client's node (its publisher and subscriber on the process's participant), its
  // request writer and its response reader. Needs no runtime.
  static std::expected<std::shared_ptr<RpcClient>, CorvaneError> create(RpcClientOptions options);

  // One exchange. `api_id` is used only in log fields: the header must already carry what the
  // service needs. No `timeout` means the client's default. Safe to call from several threads:
  // exchanges are served one at a time, first come first served. In a process forked after DDS
  // or the runtime started it fails at once with runtime::forked_error().
  std::expected<std::string, CorvaneError> call_with_header(
      std::string header, std::string body, int32_t api_id,
      std::optional<Duration> timeout = std::nullopt) const;

  const DdsNode& node() const { return node_; }
  const std::string& service_topic() const { return service_topic_; }
  const Duration& timeout() const { return timeout_; }

  RpcClient(const RpcClient&) = delete;
  RpcClient& operator=(const RpcClient&) = delete;

 private:
  struct Inbox;

  RpcClient(DdsNode node, DdsPublisher<messages::RpcReqMsg> writer,
            std::unique_ptr<DdsReader> responses, std::shared_ptr<Inbox> inbox,
            std::string service_topic, const RpcClientOptions& options);
  std::expected<std::string, CorvaneError> exchange_locked(std::string header, std::string body,
                                                           int32_t api_id,
                                                           const Duration& timeout) const;

  DdsNode node_;
  DdsPublisher<messages::RpcReqMsg> request_writer_;
  // Shared with the response reader's listener, which may still be running while the client is
  // being destroyed: the reader (and with it the listener) goes first, then the inbox.
  std::shared_ptr<Inbox> inbox_;
  std::unique_ptr<DdsReader> responses_;
  mutable runtime::FifoLock responses_lock_;
  std::string service_topic_;
  Duration timeout_;
  Duration startup_wait_;
  mutable std::atomic<bool> startup_done_{false};
};

}  // namespace corvane_sdk::dds::rpc
