// Every thread the SDK starts (the runtime's workers, an operation client's event thread, the
// threads that delete lingering writers at exit) is started here, with every asynchronous signal
// blocked from its first instruction.
//
// A signal sent to the process goes to any one of its threads that does not block it. A program
// that blocks SIGTERM in its own threads and takes it with sigwait on one of them would otherwise
// find it taken on a thread of ours, where its default action kills the process. The DDS library
// blocks them in its own threads for the same reason.
//
// The mask is set in the creating thread just around the creation, so that the new thread
// inherits it (blocking on the thread's first line would leave a window open), and the creator's
// own mask is restored at once. The signals a fault raises on the faulting thread itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS) stay open, so that a crash on one of our threads still
// reaches the handlers that report it (the sanitizers', Python's faulthandler). The program's own
// threads and signal dispositions are never touched.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <thread>

namespace corvane_sdk::runtime {

// Starts `body` on a new thread named `name` (a literal of 15 characters at most), a name the
// thread takes before it runs `body`. When the system refuses a thread, returns why (the system's
// text), and `body` is dropped unrun.
std::expected<std::thread, std::string> start_sdk_thread(const char* name,
                                                         std::move_only_function<void()> body);

}  // namespace corvane_sdk::runtime
