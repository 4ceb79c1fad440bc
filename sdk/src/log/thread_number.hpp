// Small sequential numbers for the threads that log, shown as "ThreadId(NN)". The numbers are
// handed out on a thread's first use, from 1 upwards, and never reused. The thread that loads the
// library (the main thread of a program, the importing thread of the Python module) takes number 1
// from a static initialiser, so that it does not depend on which thread happens to log first.
#pragma once

#include <cstdint>

namespace corvane_sdk::log {

uint64_t current_thread_number();

}  // namespace corvane_sdk::log
