// Reading a reply header's status, and the cut-down texts the RPC log events show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane_sdk::dds::rpc {

// The "status" of a reply header: a JSON object whose "status" is a 32-bit JSON integer, or a
// text of an optional sign and ASCII digits in that range. Anything else gives no status, which
// the exchange reads as success.
std::optional<int32_t> parse_status_from_header(std::string_view header);

// The first `max_chars` characters of `text`, "..." when there were more, and each line feed
// written as backslash-n so that a preview stays on one log line.
std::string preview_for_log(std::string_view text, size_t max_chars);

}  // namespace corvane_sdk::dds::rpc
