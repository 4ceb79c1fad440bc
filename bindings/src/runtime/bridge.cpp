/*
 * Wraps the SDK's shared runtime lookup, turning a creation failure into the panic exception with
 * the cause appended to its message.
 */
#include "bindings/src/runtime/bridge.hpp"

#include "bindings/src/lib/py/panic.hpp"

namespace corvane_sdk_bindings::runtime {

py::PyResult<corvane_sdk::runtime::Runtime*> shared_runtime() {
  auto rt = corvane_sdk::runtime::Runtime::shared();
  if (!rt) return std::unexpected(py::panic("the runtime cannot be created: " + rt.error()));
  return *rt;
}

}  // namespace corvane_sdk_bindings::runtime
