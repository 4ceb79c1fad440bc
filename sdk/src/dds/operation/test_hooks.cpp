#include "dds/operation/test_hooks.hpp"

#include <stdexcept>

namespace corvane_sdk::dds::operation::testing {

void poison(OperationRegistry& registry) {
  registry.with_lock([](OperationRegistry::Map&) { throw std::runtime_error("fault under lock"); });
}

long pending_count(OperationRegistry& registry) {
  std::lock_guard lock(registry.mutex_);
  return static_cast<long>(registry.map_.size());
}

}  // namespace corvane_sdk::dds::operation::testing
