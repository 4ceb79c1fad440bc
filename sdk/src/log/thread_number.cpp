#include "sdk/src/log/thread_number.hpp"

#include <atomic>

namespace corvane_sdk::log {
namespace {
std::atomic<uint64_t> g_next_number{1};
thread_local uint64_t t_number = 0;
}  // namespace

uint64_t current_thread_number() {
  if (t_number == 0) t_number = g_next_number.fetch_add(1, std::memory_order_relaxed);
  return t_number;
}

namespace {
// Runs on the loading thread while the library's static objects are initialised. This object file
// is always linked with the subscriber, which calls current_thread_number.
[[maybe_unused]] const uint64_t g_loading_thread_number = current_thread_number();
}  // namespace

}  // namespace corvane_sdk::log
