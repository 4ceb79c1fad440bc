// Small sequential numbers for the threads of the process: shown as "ThreadId(NN)" in log lines,
// and the identity that binds a Python client object to the thread that made it. The numbers are
// handed out on a thread's first use, from 1 upwards, and never reused (a thread that starts after
// another has ended gets a new number, where its std::thread::id may be the old one's). The thread
// that loads the library (the main thread of a program, the importing thread of the Python module)
// takes number 1 from a static initialiser, so that it does not depend on which thread happens to
// log first.
#pragma once

#include <cstdint>

namespace corvane_sdk::log {

uint64_t current_thread_number();

}  // namespace corvane_sdk::log
