// The one place that knows how this process's DDS domains are configured: the loopback interface
// only, an 8 MiB socket receive buffer, and automatic participant indices.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace corvane_sdk::dds {

// Configures `domain_id` for this process the first time it is asked for; later calls return at
// once. Every participant of the process on that domain then shares the configuration (and the
// sockets); each is still a participant of its own on the wire. The error is Cyclone's text.
std::expected<void, std::string> ensure_domain(uint16_t domain_id);

}  // namespace corvane_sdk::dds
