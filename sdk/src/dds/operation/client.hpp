// RpcOperationClient: drives long-running operations. An operation starts as an ordinary RPC
// exchange whose header carries a fresh operation id; the service then publishes events for that
// id on a separate event topic, which this client's event pump reads and hands to the pending
// ApiOperation.
//
// Events are dispatched by the event reader's listener as they arrive, so a burst of other
// operations' events cannot push one out before it is seen. The event pump is one plain thread
// per client that owns the event reader. It holds the registry of pending operations only weakly:
// once the client and every ApiOperation are released, it notices at its next turn (within about
// 5 ms) and ends, releasing the reader.
//
//   auto ops = RpcOperationClient::create(rpc->node(), "rt/LuiApiOperationEvent");
//   auto op = (*ops)->start(*rpc, 1100, body, Duration::from_secs(3));
//   auto result = op->wait_timeout(Duration::from_secs(1800));
//   auto body = std::move(*result).into_body();
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/operation/api_operation.hpp"
#include "sdk/src/dds/operation/registry.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::operation {

namespace testing {
struct Access;
}

class RpcOperationClient {
 public:
  // Opens the event reader on `node` (keep last 64, reliable) and starts the event pump. A
  // reader that cannot be made returns the DDS layer's error unchanged; a thread that cannot be
  // started gives CorvaneError::Other "failed to spawn thread: ...". Either way nothing is left
  // running.
  static std::expected<std::shared_ptr<RpcOperationClient>, CorvaneError> create(
      const DdsNode& node, std::string event_topic);

  // Registers a new operation and sends its start request through `rpc` (header from
  // operation_header, operation command 1). Registration comes first, so events that overtake
  // the start reply are kept. No `timeout` means the RPC client's default. If the exchange
  // fails, the operation is deregistered and the exchange's error returned unchanged. In a
  // process forked after DDS or the runtime started it fails at once with runtime::forked_error().
  std::expected<ApiOperation, CorvaneError> start(const rpc::RpcClient& rpc, int32_t api_id,
                                                  std::string body,
                                                  std::optional<Duration> timeout = std::nullopt);

  const std::string& event_topic() const { return event_topic_; }

  RpcOperationClient(const RpcOperationClient&) = delete;
  RpcOperationClient& operator=(const RpcOperationClient&) = delete;

 private:
  friend struct testing::Access;
  RpcOperationClient(std::shared_ptr<OperationRegistry> registry, std::string event_topic)
      : registry_(std::move(registry)), event_topic_(std::move(event_topic)) {}

  std::shared_ptr<OperationRegistry> registry_;
  std::string event_topic_;
};

}  // namespace corvane_sdk::dds::operation
