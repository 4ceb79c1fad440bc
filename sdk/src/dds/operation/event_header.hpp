// Reading an event sample of the operation event topic: its header says which kind of event it
// is and carries the API id, status, message and, for final events, the result code. Services
// write the numbers as JSON integers or as decimal texts, so both are accepted.
#pragma once

#include <cstdint>
#include <optional>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/operation/event.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::dds::operation {

// A header value as a signed 64-bit integer: a JSON integer in range, or a text that is entirely
// a decimal integer in range with at most one leading sign. Anything else (fractions, exponents,
// blanks, hexadecimal, other kinds, a missing value) gives nothing.
std::optional<int64_t> parse_i64(const json::JsonValue* value);

// The event a sample stands for, or nothing when the sample must be rejected: its header is not
// JSON, or its "event_type" is missing, unreadable or neither 1 (intermediate) nor 2 (final).
std::optional<ApiOperationEvent> event_from_sample(const messages::RpcRespMsg& sample);

}  // namespace corvane_sdk::dds::operation
