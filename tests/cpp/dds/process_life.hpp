// What the process_life program and its driver (process_life_test.cpp) share.
#pragma once

namespace process_life {

// Clients held at exit whose last request the stopped service never acknowledged: lingering one
// after another they would hold the exit up for this many seconds.
inline constexpr int kHeldClients = 8;
// Domains 0 to kDomains - 1, each with a service of its own and two clients held at exit.
inline constexpr int kDomains = 4;

// The program's own topic, writer and note (an encapsulation header and "last").
inline constexpr const char* kOwnTopic = "rt/own_note";
inline constexpr const char* kOwnType = "process_life::msg::dds_::Note_";
inline constexpr unsigned char kOwnNote[] = {0x00, 0x01, 0x00, 0x00, 'l', 'a', 's', 't'};
inline constexpr const char* kOwnNoteHex = "000100006c617374";

}  // namespace process_life
