#include "sdk/src/runtime/runtime.hpp"

#include <sched.h>

#include <atomic>
#include <charconv>
#include <cstdlib>

#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/sdk_thread.hpp"

namespace corvane_sdk::runtime {
namespace {

std::atomic<Runtime*> g_runtime{nullptr};
std::mutex g_create_mutex;

size_t available_processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<size_t>(n);
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace

std::expected<size_t, std::string> parse_worker_count(std::string_view text) {
  size_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n == 0 ||
      text.front() == '+') {
    return std::unexpected("CORVANE_RUNTIME_WORKERS must be a positive whole number, got \"" +
                           std::string(text) + "\"");
  }
  return n;
}

std::expected<Runtime*, std::string> Runtime::shared() {
  // An inherited runtime has no workers left; nor can a new one serve inherited DDS state.
  if (in_forked_child()) return std::unexpected(forked_error().display());
  if (Runtime* rt = g_runtime.load(std::memory_order_acquire)) return rt;
  std::lock_guard guard(g_create_mutex);
  if (Runtime* rt = g_runtime.load(std::memory_order_acquire)) return rt;

  size_t count = available_processors();
  if (const char* env = std::getenv("CORVANE_RUNTIME_WORKERS")) {
    auto parsed = parse_worker_count(env);
    if (!parsed) return std::unexpected(parsed.error());
    count = *parsed;
  }
  // Deliberately leaked: the workers serve timers until the process ends, and tearing them down
  // at exit would race with DDS threads still delivering.
  note_dds_or_runtime_start();
  auto* rt = new Runtime();
  for (size_t i = 0; i < count; ++i) {
    auto worker = start_sdk_thread("corvane-rt", [rt] { rt->worker_loop(); });
    if (!worker) {
      // Stop what was started; the cell stays empty so the next call tries again.
      {
        std::lock_guard lock(rt->mutex_);
        rt->stopping_ = true;
      }
      rt->cv_.notify_all();
      for (auto& t : rt->workers_)
        t.join();
      delete rt;
      return std::unexpected("failed to start runtime worker threads: " + worker.error());
    }
    rt->workers_.push_back(std::move(*worker));
  }
  g_runtime.store(rt, std::memory_order_release);
  return rt;
}

Runtime* Runtime::if_created() {
  return g_runtime.load(std::memory_order_acquire);
}

void Runtime::worker_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (timers_.empty()) {
      watched_ = Clock::time_point::max();
      cv_.wait(lock);
      continue;
    }
    auto first = timers_.begin();
    auto now = Clock::now();
    if (first->first.first <= now) {
      Waiter* w = first->second;
      timers_.erase(first);
      // Notify under the runtime lock: Timer::cancel takes this lock too, so once a cancel
      // has returned the waiter is never touched again and its owner may free it.
      w->notify();
      continue;
    }
    watched_ = first->first.first;
    cv_.wait_until(lock, watched_);
  }
}

Runtime::Timer Runtime::notify_at(Clock::time_point deadline, Waiter& waiter) {
  Timer t;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    t.key_ = {deadline, next_seq_++};
    timers_.emplace(t.key_, &waiter);
    wake = deadline < watched_;
    if (wake) watched_ = deadline;
  }
  t.rt_ = this;
  if (wake) cv_.notify_one();
  return t;
}

void Runtime::cancel(const std::pair<Clock::time_point, uint64_t>& key) {
  std::lock_guard lock(mutex_);
  timers_.erase(key);
}

void Runtime::Timer::cancel() {
  if (rt_ != nullptr) {
    rt_->cancel(key_);
    rt_ = nullptr;
  }
}

void Runtime::sleep_for(const types::Duration& d) {
  Waiter waiter;
  const auto deadline = types::deadline_after(Clock::now(), d);
  Timer timer = notify_at(deadline, waiter);
  while (Clock::now() < deadline)
    waiter.wait();
}

}  // namespace corvane_sdk::runtime
