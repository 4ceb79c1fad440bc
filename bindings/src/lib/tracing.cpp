/*
 * Runs the SDK's environment-driven log setup behind a function-local once flag, so repeated calls
 * do nothing.
 */
#include "bindings/src/lib/tracing.hpp"

#include <mutex>

#include "sdk/src/log/setup.hpp"

namespace corvane_sdk_bindings {

void init_tracing_for_python() {
  static std::once_flag once;
  std::call_once(once, [] { corvane_sdk::log::init_from_env(); });
}

}  // namespace corvane_sdk_bindings
