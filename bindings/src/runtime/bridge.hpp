// The process-wide runtime and the blocking bridge through which every client method runs its SDK
// work. The SDK's calls are blocking C++ functions that rely on the runtime for their timers
// (startup waits, time-outs); a "future" here is a callable that makes one such call and returns
// its std::expected result. The callable runs on the calling thread, which keeps the interpreter
// lock throughout: no other Python thread runs until the call returns, no signal handler runs
// in between, and the callable must not touch Python objects.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "bindings/src/lib/py/py_err.hpp"
#include "sdk/src/log/log.hpp"
#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/runtime.hpp"

namespace corvane_sdk_bindings::runtime {

inline constexpr const char* kSpanTarget = "corvane_sdk_bindings::runtime";

// The process-wide runtime, created by the first call that needs it (never by import or by
// constructing a client). When it cannot be created the result is the panic exception, with a
// message naming the cause; nothing is kept, so the next call tries again.
py::PyResult<corvane_sdk::runtime::Runtime*> shared_runtime();

// Runs `future` to completion on the calling thread and returns its output unchanged. The only
// failure of its own is a runtime that cannot be created. In a process forked after DDS or the
// runtime started, the future does not run: its output is the SDK's forked_error(), which the
// caller raises as CorvaneSdkError like any other SDK error. With trace logging enabled for the
// span's target the call runs inside the span "wait_for_future"; otherwise the check costs one
// read of the global maximum level.
template <class Future>
py::PyResult<std::invoke_result_t<Future&>> wait_for_future(Future future) {
  using Out = std::invoke_result_t<Future&>;
  static_assert(!std::is_void_v<Out>, "a future yields a result (std::expected<T, CorvaneError>)");
  if (auto usable = corvane_sdk::runtime::ensure_not_forked(); !usable) {
    return Out(std::unexpected(std::move(usable.error())));
  }
  namespace log = corvane_sdk::log;
  std::optional<log::SpanGuard> span;
  if (log::level_enabled(log::Level::Trace)) {
    span.emplace(log::Level::Trace, kSpanTarget, "wait_for_future");
  }
  auto rt = shared_runtime();
  if (!rt) return std::unexpected(std::move(rt.error()));
  return future();
}

}  // namespace corvane_sdk_bindings::runtime
