// Fork safety. DDS and the runtime live in threads (the DDS library's receive, timer and clean-up
// threads; the runtime's workers), and a process made by fork() inherits none of them: only their
// memory, locks that some thread may have held at the moment of the fork, and the sockets it
// shares with its parent. Nothing done on that inherited state can work in the child: waits are
// never woken, deleting an entity waits for a clean-up thread that is gone, and a write goes out
// under the parent's writer identity and sequence numbers, so a peer may drop the parent's next
// sample as a repeat.
//
// So once this process has begun to start either of them, an at-fork handler marks every child it
// forks (and, through inherited memory, their children). The shared paths (creating a DDS node and
// its writers and readers, writing, an RPC exchange, the runtime, operations) then refuse at once
// with `forked_error()`, and dropping an inherited DDS entity in such a child leaves it alone. A
// child forked before anything started is not marked and starts DDS afresh. The parent is never
// affected.
#pragma once

#include <expected>

#include "sdk/src/types/error.hpp"

namespace corvane_sdk::runtime {

// Called just before this process starts DDS or the runtime; installs the at-fork handler once.
void note_dds_or_runtime_start();

// True in a process forked after DDS or the runtime had started in its parent. One atomic read.
bool in_forked_child();

// The error of every refused call: CorvaneError::Other with the reason and the way out.
CorvaneError forked_error();

// Nothing, or forked_error() when in_forked_child().
std::expected<void, CorvaneError> ensure_not_forked();

}  // namespace corvane_sdk::runtime
