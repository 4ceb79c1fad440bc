/*
 * Test-only hooks that poison a registry's lock and count its pending entries through the lock's
 * inspection path.
 */
#include "sdk/src/dds/operation/test_hooks.hpp"

#include <stdexcept>

namespace corvane_sdk::dds::operation::testing {

void poison(OperationRegistry& registry) {
  // with_lock catches the throw and marks the lock poisoned; its false result is ignored here.
  registry.with_lock([](OperationRegistry::Map&) { throw std::runtime_error("fault under lock"); });
}

long pending_count(OperationRegistry& registry) {
  // The map's size is read through the test inspection path rather than with_lock.
  return registry.lock_.inspect_for_testing(
      [](const OperationRegistry::Map& map) { return static_cast<long>(map.size()); });
}

}  // namespace corvane_sdk::dds::operation::testing
