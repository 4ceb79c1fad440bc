#include "sdk/src/dds/operation/client.hpp"

#include <utility>

#include "sdk/src/dds/operation/event_channel.hpp"
#include "sdk/src/dds/operation/event_pump.hpp"
#include "sdk/src/dds/operation/request_header.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/util/uuid.hpp"

namespace corvane_sdk::dds::operation {

std::expected<std::shared_ptr<RpcOperationClient>, CorvaneError> RpcOperationClient::create(
    const DdsNode& node, std::string event_topic) {
  topics::TopicSpec spec{event_topic, topics::kRpcRespType, QosSet::operation_event()};
  auto reader = node.subscribe_reader(spec);
  if (!reader) return std::unexpected(std::move(reader.error()));

  auto registry = std::make_shared<OperationRegistry>();
  if (auto started = start_event_pump(std::move(*reader), event_topic, registry); !started) {
    return std::unexpected(std::move(started.error()));
  }
  return std::shared_ptr<RpcOperationClient>(
      new RpcOperationClient(std::move(registry), std::move(event_topic)));
}

std::expected<ApiOperation, CorvaneError> RpcOperationClient::start(
    const rpc::RpcClient& rpc, int32_t api_id, std::string body, std::optional<Duration> timeout) {
  // The registry lock may have been held by the event pump, which did not survive the fork.
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  std::string operation_id = util::uuid_v4();
  EventChannel channel = EventChannel::create();

  const bool registered = registry_->with_lock([&](OperationRegistry::Map& map) {
    // An entry under the same id (not expected with random ids) is replaced, closing its channel.
    map.insert_or_assign(operation_id, std::move(channel.sender));
  });
  if (!registered) {
    return std::unexpected(RpcError{RpcError::BadRequest{"operation registry poisoned"}});
  }

  // From here on, dropping `operation` on any path deregisters it.
  ApiOperation operation(operation_id, api_id, std::move(channel.receiver), registry_);
  auto reply = rpc.call_with_header(operation_header(api_id, 1, operation_id), std::move(body),
                                    api_id, timeout);
  if (!reply) return std::unexpected(std::move(reply.error()));
  return operation;
}

}  // namespace corvane_sdk::dds::operation
