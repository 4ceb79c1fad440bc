// The one place that knows how this process's DDS domains are configured (the loopback interface
// only, an 8 MiB socket receive buffer, automatic participant indices) and that holds the
// process's one participant on each of them.
#pragma once

#include <dds/dds.h>

#include <cstdint>
#include <expected>
#include <string>

namespace corvane_sdk::dds {

// Why process_participant refuses once the process has begun to exit.
inline constexpr const char* kProcessExiting =
    "the process is exiting, so no DDS participant can be made any more";

// The process's participant on `domain_id`: the domain is configured and the participant made on
// first use, and both are kept until the process exits. Every node of the process lives on it
// with a publisher and a subscriber of its own, so a client that goes takes only its own
// endpoints with it. The error is Cyclone's text; a later call tries again.
//
// Why one participant and not one per client: Cyclone DDS 0.10 can lose a remote participant's
// discovery data for good when a participant of this process is deleted shortly after the remote
// one was discovered (its discovery readers had not caught up yet, and those of the process's
// other participants had been marked as caught up without being so). From then on none of that
// peer's endpoints is ever matched and every request to it goes nowhere. A participant that is
// deleted only at exit, when no other can be made any more, cannot set that off.
//
// Once the participants have been deleted at exit, it fails with kProcessExiting and makes nothing:
// a participant made then would never be deleted, and peers would see it until its lease ran out.
std::expected<dds_entity_t, std::string> process_participant(uint16_t domain_id);

// Deletes the process's participants with whatever is still on them, so that peers see the
// process leave at once rather than when its lease runs out, and refuses every participant asked
// for after it. Only for a process that is about to end: it runs by itself when the process exits
// normally (exit(), or returning from main), the Python module also has it run when the
// interpreter has finished finalizing, and a process that ends through _Exit calls it first.
// Writers whose last samples a peer has not acknowledged yet, on every domain, wait for that
// together, for at most the DDS library's linger time (1 s), however many there are. Only what
// the SDK made is deleted: the program's own participants, entities and domains are left alone.
// In a forked child it does nothing (runtime/fork_guard.hpp).
void delete_process_participants();

}  // namespace corvane_sdk::dds
