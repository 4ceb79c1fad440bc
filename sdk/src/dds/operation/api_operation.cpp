#include "sdk/src/dds/operation/api_operation.hpp"

#include <optional>
#include <variant>

#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/runtime.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using Clock = runtime::Clock;

CorvaneError stream_closed() {
  return RpcError{RpcError::RequestFailed{-1, "operation event stream closed"}};
}

}  // namespace

ApiOperation::~ApiOperation() {
  // In a forked child the registry's lock may be held by a pump that is gone: leave the entry.
  if (!registry_ || runtime::in_forked_child()) return;
  std::optional<EventSender> removed;  // closed after the registry lock is given back
  // With a poisoned registry the entry stays; the map cannot be trusted to be changed safely.
  registry_->with_lock([&](OperationRegistry::Map& map) {
    auto entry = map.find(operation_id_);
    if (entry == map.end()) return;
    removed.emplace(std::move(entry->second));
    map.erase(entry);
  });
}

std::expected<ApiOperationResult, CorvaneError> ApiOperation::wait() {
  // No event pump survives a fork, so nothing would ever arrive.
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  for (;;) {
    EventReceiver::Polled polled = events_.try_receive();
    if (auto* event = std::get_if<ApiOperationEvent>(&polled)) {
      if (auto* done = std::get_if<ApiOperationEvent::Final>(&event->kind)) {
        return std::move(done->result);
      }
      continue;  // intermediate events do not end the wait
    }
    if (std::holds_alternative<EventReceiver::Closed>(polled)) {
      return std::unexpected(stream_closed());
    }
    events_.wait();
  }
}

std::expected<ApiOperationResult, CorvaneError> ApiOperation::wait_timeout(const Duration& d) {
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  const Clock::time_point deadline = types::deadline_after(Clock::now(), d);
  // A deadline beyond what the clock can hold is no deadline at all.
  if (deadline == Clock::time_point::max()) return wait();

  std::optional<runtime::Runtime::Timer> timer;  // armed the first time the channel runs dry
  for (;;) {
    // The channel is looked at before the clock, so an event queued in time is never lost to a
    // deadline that passes while the caller is being woken.
    EventReceiver::Polled polled = events_.try_receive();
    if (auto* event = std::get_if<ApiOperationEvent>(&polled)) {
      if (auto* done = std::get_if<ApiOperationEvent::Final>(&event->kind)) {
        return std::move(done->result);
      }
      continue;
    }
    if (std::holds_alternative<EventReceiver::Closed>(polled)) {
      return std::unexpected(stream_closed());
    }
    if (Clock::now() >= deadline) return std::unexpected(RpcError{RpcError::Timeout{d}});
    if (!timer) {
      auto runtime = runtime::Runtime::shared();
      if (!runtime) return std::unexpected(CorvaneError(CorvaneError::Other{runtime.error()}));
      timer.emplace((*runtime)->notify_at(deadline, events_.waiter()));
    }
    events_.wait();
  }
}

}  // namespace corvane_sdk::dds::operation
