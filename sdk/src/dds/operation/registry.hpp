// The registry of pending operations: operation id to the sending end of its event channel,
// behind a plain blocking lock that is held only for short, non-blocking work (an insertion, a
// removal, the dispatch of one event).
//
// The lock can be broken: when the work done under it fails abnormally (an exception escaping,
// for instance memory exhaustion while copying an event), the map may be half updated, so the
// lock is marked poisoned and every later user takes its own fallback instead of trusting the
// map. Nothing is ever thrown out of the registry.
#pragma once

#include <string>
#include <unordered_map>

#include "sdk/src/dds/operation/event_channel.hpp"
#include "sdk/src/runtime/poisonable_lock.hpp"

namespace corvane_sdk::dds::operation {

class OperationRegistry;
namespace testing {
long pending_count(OperationRegistry& registry);
}  // namespace testing

class OperationRegistry {
 public:
  using Map = std::unordered_map<std::string, EventSender>;

  // Runs `work` on the map under the lock. Returns false when the lock is poisoned: either it
  // already was (then `work` does not run), or `work` failed now and poisoned it.
  template <class F>
  bool with_lock(F&& work) noexcept {
    return lock_.with_lock([&](Map& map) { work(map); }).has_value();
  }

  bool poisoned() const { return lock_.poisoned(); }

 private:
  friend long testing::pending_count(OperationRegistry& registry);
  runtime::PoisonableLock<Map> lock_;
};

}  // namespace corvane_sdk::dds::operation
