#include "sdk/src/runtime/sdk_thread.hpp"

#include <pthread.h>
#include <signal.h>

#include <system_error>

namespace corvane_sdk::runtime {
namespace {

sigset_t asynchronous_signals() {
  sigset_t set;
  sigfillset(&set);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
    sigdelset(&set, fault);
  return set;
}

// Blocks every asynchronous signal in the calling thread for its own lifetime, then gives the
// thread back the mask it had.
class AsynchronousSignalsBlocked {
 public:
  AsynchronousSignalsBlocked() {
    static const sigset_t blocked = asynchronous_signals();
    pthread_sigmask(SIG_SETMASK, &blocked, &saved_);
  }
  ~AsynchronousSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  AsynchronousSignalsBlocked(const AsynchronousSignalsBlocked&) = delete;
  AsynchronousSignalsBlocked& operator=(const AsynchronousSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

std::expected<std::thread, std::string> start_sdk_thread(const char* name,
                                                         std::move_only_function<void()> body) {
  AsynchronousSignalsBlocked blocked;
  try {
    // Named by itself before anything else, so that what it does is seen under its name.
    return std::thread([name, body = std::move(body)]() mutable {
      pthread_setname_np(pthread_self(), name);
      body();
    });
  } catch (const std::system_error& e) {
    return std::unexpected(std::string(e.what()));
  }
}

}  // namespace corvane_sdk::runtime
