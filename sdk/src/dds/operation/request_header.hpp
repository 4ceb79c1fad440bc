// The header of an operation's start request: besides the API id it tells the service that this
// is an operation call and under which id to publish its events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane_sdk::dds::operation {

// {"api_id":A,"call_mode":1,"operation_command":C,"operation_id":"ID"} as compact JSON, keys in
// ascending order.
std::string operation_header(int32_t api_id, int32_t operation_command,
                             std::string_view operation_id);

}  // namespace corvane_sdk::dds::operation
