// Hooks for tests of the operation machinery: reach a client's registry (to break its lock or
// count pending operations), count the running event pumps, and make the next thread start fail.
// Not for production code.
#pragma once

#include <cstddef>
#include <memory>

#include "sdk/src/dds/operation/client.hpp"
#include "sdk/src/dds/operation/registry.hpp"

namespace corvane_sdk::dds::operation::testing {

struct Access {
  static std::shared_ptr<OperationRegistry> registry(const RpcOperationClient& client) {
    return client.registry_;
  }
};

// Breaks the registry's lock the way a real fault would: work under the lock that throws.
void poison(OperationRegistry& registry);

// The number of pending operations, read even when the lock is poisoned.
long pending_count(OperationRegistry& registry);

// Event pump threads that have started and not yet ended, over the whole process.
int running_event_pumps();

// The next event pump thread start fails as if the system had no resources for a thread.
void fail_next_thread_start();

}  // namespace corvane_sdk::dds::operation::testing
