#include "sdk/src/runtime/fork_guard.hpp"

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace corvane_sdk::runtime {
namespace {

std::atomic<bool> g_started{false};
std::atomic<bool> g_forked_child{false};

// Runs in the child right after fork(), before it returns there, on its only thread: only atomic
// stores, which are safe in that state.
void on_fork_in_child() {
  if (g_started.load(std::memory_order_relaxed)) {
    g_forked_child.store(true, std::memory_order_relaxed);
  }
}

}  // namespace

void note_dds_or_runtime_start() {
  static std::once_flag once;
  // Should the registration fail (only for lack of memory), children go unmarked, as before.
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, &on_fork_in_child); });
  g_started.store(true, std::memory_order_relaxed);
}

bool in_forked_child() {
  return g_forked_child.load(std::memory_order_relaxed);
}

CorvaneError forked_error() {
  return CorvaneError::Other{
      "this process was forked after DDS or the SDK runtime had started in its parent; DDS state "
      "does not survive fork, so worker processes that use the SDK must be started with the "
      "'spawn' start method (multiprocessing.get_context(\"spawn\"))"};
}

std::expected<void, CorvaneError> ensure_not_forked() {
  if (in_forked_child()) return std::unexpected(forked_error());
  return {};
}

}  // namespace corvane_sdk::runtime
