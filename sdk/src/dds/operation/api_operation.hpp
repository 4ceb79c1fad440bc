// ApiOperation: one pending long-running operation, owned by the caller that started it. Its
// events arrive through its channel; waiting skips intermediate events and returns the final
// result. Releasing it (destruction) deregisters it, so events the service still publishes for
// it are dropped; the service is not told. In a process forked after DDS or the runtime started,
// waiting fails at once with runtime::forked_error() and releasing leaves the registry alone.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>

#include "sdk/src/dds/operation/event_channel.hpp"
#include "sdk/src/dds/operation/registry.hpp"
#include "sdk/src/dds/operation/result.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::operation {

using types::Duration;

class ApiOperation {
 public:
  ApiOperation(std::string operation_id, int32_t api_id, EventReceiver events,
               std::shared_ptr<OperationRegistry> registry)
      : operation_id_(std::move(operation_id)),
        api_id_(api_id),
        events_(std::move(events)),
        registry_(std::move(registry)) {}
  ApiOperation(ApiOperation&&) noexcept = default;
  ApiOperation& operator=(ApiOperation&&) = delete;
  ApiOperation(const ApiOperation&) = delete;
  ApiOperation& operator=(const ApiOperation&) = delete;
  ~ApiOperation();

  const std::string& operation_id() const { return operation_id_; }
  int32_t api_id() const { return api_id_; }

  // Blocks until the final event and returns its result. When the channel closes without one
  // (the result was already taken, or the operation was deregistered) the error is
  // RequestFailed{-1, "operation event stream closed"}.
  std::expected<ApiOperationResult, CorvaneError> wait();

  // As wait(), but gives up at now + `d` with RpcError::Timeout{d}. A final event that is queued
  // by then is still returned. After a time-out the operation stays registered and may be waited
  // for again.
  std::expected<ApiOperationResult, CorvaneError> wait_timeout(const Duration& d);

 private:
  std::string operation_id_;
  int32_t api_id_;
  EventReceiver events_;
  std::shared_ptr<OperationRegistry> registry_;  // null once moved from
};

}  // namespace corvane_sdk::dds::operation
