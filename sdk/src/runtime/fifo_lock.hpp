// A lock whose waiters are served in the order they asked (a ticket lock). An RPC client holds
// it for a whole exchange; plain std::mutex would let a fast repeat caller overtake a thread
// that has been waiting longer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace corvane_sdk::runtime {

class FifoLock {
 public:
  void lock() {
    std::unique_lock guard(mutex_);
    const uint64_t ticket = next_ticket_++;
    cv_.wait(guard, [&] { return serving_ == ticket; });
  }

  void unlock() {
    {
      std::lock_guard guard(mutex_);
      ++serving_;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  uint64_t next_ticket_ = 0;
  uint64_t serving_ = 0;
};

}  // namespace corvane_sdk::runtime
