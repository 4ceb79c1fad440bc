// A one-slot wake-up: whoever has news (a DDS listener thread, a runtime timer) calls notify();
// the one thread that owns the waiter sleeps in wait() until then. A notify() that comes before
// the wait() is kept, so no wake-up is lost between "nothing to read" and going to sleep.
#pragma once

#include <condition_variable>
#include <mutex>

namespace corvane_sdk::runtime {

class Waiter {
 public:
  void notify() {
    {
      std::lock_guard lock(mutex_);
      notified_ = true;
    }
    cv_.notify_one();
  }

  // Sleeps until notified, then consumes the notification.
  void wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return notified_; });
    notified_ = false;
  }

  // Drops a stale notification left over from an earlier wake-up.
  void reset() {
    std::lock_guard lock(mutex_);
    notified_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool notified_ = false;
};

}  // namespace corvane_sdk::runtime
