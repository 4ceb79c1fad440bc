// The process-wide runtime: a few worker threads that serve timers and nothing else. A caller
// that must sleep until "data arrived or the deadline passed" waits on its Waiter; the DDS
// listener notifies it on data and a runtime timer notifies it at the deadline. The workers
// never run callers' code and never touch Python.
//
// The runtime is created by the first call that needs it (never at load time) and lives until
// the process ends. Its worker count is the number of processors available to the process, or
// the positive whole number in CORVANE_RUNTIME_WORKERS.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/runtime/waiter.hpp"
#include "sdk/src/types/duration.hpp"

namespace corvane_sdk::runtime {

using Clock = std::chrono::steady_clock;

class Runtime {
 public:
  // The runtime, created on first use. A failed creation (threads refused, an unusable
  // CORVANE_RUNTIME_WORKERS) returns its cause and leaves nothing behind; the next call tries
  // again. In a process forked after DDS or the runtime started (fork_guard.hpp) it fails with
  // the text of forked_error().
  static std::expected<Runtime*, std::string> shared();
  // The runtime if it has been created, else nullptr; creates nothing.
  static Runtime* if_created();

  size_t worker_count() const { return workers_.size(); }

  // A timer that notifies `waiter` at `deadline`. The timer is cancelled when the handle is
  // dropped; the waiter must outlive the handle.
  class Timer {
   public:
    Timer() = default;
    Timer(Timer&& o) noexcept : rt_(o.rt_), key_(o.key_) { o.rt_ = nullptr; }
    Timer& operator=(Timer&&) = delete;
    Timer(const Timer&) = delete;
    ~Timer() { cancel(); }
    void cancel();

   private:
    friend class Runtime;
    Runtime* rt_ = nullptr;
    std::pair<Clock::time_point, uint64_t> key_{};
  };
  [[nodiscard]] Timer notify_at(Clock::time_point deadline, Waiter& waiter);

  // Sleeps the calling thread for `d` on a runtime timer.
  void sleep_for(const types::Duration& d);

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

 private:
  Runtime() = default;
  ~Runtime() = default;  // never destroyed: the workers run until the process ends
  void worker_loop();
  void cancel(const std::pair<Clock::time_point, uint64_t>& key);

  std::mutex mutex_;
  std::condition_variable cv_;
  // Ordered by (deadline, sequence number): the earliest timer is first, ties fire in order.
  std::map<std::pair<Clock::time_point, uint64_t>, Waiter*> timers_;
  uint64_t next_seq_ = 0;
  bool stopping_ = false;  // only set when a failed creation stops the workers it started
  // The time until which a worker is already sleeping for the earliest timer; a new timer that
  // is not earlier needs no wake-up of the workers.
  Clock::time_point watched_ = Clock::time_point::max();
  std::vector<std::thread> workers_;
};

// Parses CORVANE_RUNTIME_WORKERS' value: a positive whole number, else an error text.
std::expected<size_t, std::string> parse_worker_count(std::string_view text);

}  // namespace corvane_sdk::runtime
