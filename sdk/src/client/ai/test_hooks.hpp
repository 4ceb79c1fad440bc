// Hooks for tests of the speech client: break its locks the way a fault under them would, look
// at its operation client slot, and run an operation with a short wait. Not for production code.
#pragma once

#include <string>

#include "sdk/src/client/ai/lui_client.hpp"

namespace corvane_sdk::client::ai::testing {

struct LuiAccess {
  static void poison_sessions(const LuiClient& client) {
    client.locked_->sessions.poison_for_testing();
  }
  static void poison_operation_client(const LuiClient& client) {
    client.locked_->operations.poison_for_testing();
  }
  // The recorded sessions, read even when the lock is poisoned.
  static LuiSessions sessions(const LuiClient& client) {
    return client.locked_->sessions.inspect_for_testing([](const LuiSessions& s) { return s; });
  }
  static bool has_operation_client(const LuiClient& client) {
    return client.locked_->operations.inspect_for_testing(
        [](const auto& slot) { return slot != nullptr; });
  }
  template <class Reply>
  static Result<Reply> run_operation(const LuiClient& client, LuiApiId id, std::string body,
                                     types::Duration wait) {
    return client.run_operation<Reply>(id, std::move(body), wait);
  }
};

}  // namespace corvane_sdk::client::ai::testing
