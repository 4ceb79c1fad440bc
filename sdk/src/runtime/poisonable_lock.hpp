// A value behind a plain blocking lock that is marked poisoned when work under it fails
// abnormally (an exception escaping it, in practice memory exhaustion while copying). The value
// may then be half updated, so the mark stays for the lock's life and every later user gets
// `Poisoned` and takes its own fallback instead of trusting the value. Nothing is thrown out.
//
// Sections run under it must stay short and must never wait on the network: no exchange and no
// startup wait is ever made while one of these is held.
//
//   runtime::PoisonableLock<std::optional<std::string>> id;
//   auto copy = id.with_lock([](auto& v) { return v; });   // expected<optional<string>, Poisoned>
//   if (!copy) return std::unexpected(CorvaneError::other("... mutex poisoned"));
#pragma once

#include <expected>
#include <mutex>
#include <type_traits>
#include <utility>

namespace corvane_sdk::runtime {

struct Poisoned {};

template <class T>
class PoisonableLock {
 public:
  PoisonableLock() = default;
  explicit PoisonableLock(T value) : value_(std::move(value)) {}

  // Runs work(T&) under the lock and returns its result; Poisoned when the lock already was (then
  // `work` does not run) or when `work` failed now and poisoned it.
  template <class F>
  auto with_lock(F&& work) noexcept -> std::expected<std::invoke_result_t<F&, T&>, Poisoned> {
    using R = std::invoke_result_t<F&, T&>;
    std::lock_guard lock(mutex_);
    if (poisoned_) return std::unexpected(Poisoned{});
    try {
      if constexpr (std::is_void_v<R>) {
        work(value_);
        return {};
      } else {
        return work(value_);
      }
    } catch (...) {
      poisoned_ = true;
      return std::unexpected(Poisoned{});
    }
  }

  bool poisoned() const {
    std::lock_guard lock(mutex_);
    return poisoned_;
  }

  // For tests: sets the mark as a failure under the lock would.
  void poison_for_testing() {
    std::lock_guard lock(mutex_);
    poisoned_ = true;
  }

  // For tests: reads the value under the lock whether or not it is poisoned.
  template <class F>
  auto inspect_for_testing(F&& read) const {
    std::lock_guard lock(mutex_);
    return read(value_);
  }

 private:
  mutable std::mutex mutex_;
  bool poisoned_ = false;
  T value_{};
};

}  // namespace corvane_sdk::runtime
