// RpcClient: the request/response channel to one robot service. One exchange writes
// {uuid, header, body} on the service's "Req" topic and reads its "Resp" topic until the record
// with the same uuid comes back, then turns the reply header's status into the body or an error.
//
// An exchange is a blocking call on the caller's thread, bounded by its deadline: the caller
// sleeps on the response reader's waiter, which Cyclone's listener wakes when a sample arrives and
// a runtime timer wakes at the deadline.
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
  // Creates the client's own participant, request writer and response reader. Needs no runtime.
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
  RpcClient(DdsNode node, DdsPublisher<messages::RpcReqMsg> writer,
            std::unique_ptr<DdsReader> responses, std::string service_topic,
            const RpcClientOptions& options);
  std::expected<std::string, CorvaneError> exchange_locked(std::string header, std::string body,
                                                           int32_t api_id,
                                                           const Duration& timeout) const;

  DdsNode node_;
  DdsPublisher<messages::RpcReqMsg> request_writer_;
  std::unique_ptr<DdsReader> responses_;
  mutable runtime::FifoLock responses_lock_;
  std::string service_topic_;
  Duration timeout_;
  Duration startup_wait_;
  mutable std::atomic<bool> startup_done_{false};
};

}  // namespace corvane_sdk::dds::rpc
