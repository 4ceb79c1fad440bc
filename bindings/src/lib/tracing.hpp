// Diagnostic logging for the Python module.
#pragma once

namespace corvane_sdk_bindings {

// Installs the process-wide log subscriber when CORVANE_RPC_DEBUG switches logging on. Runs its
// body at most once per process, also when a failed import is retried; cannot fail.
void init_tracing_for_python();

}  // namespace corvane_sdk_bindings
