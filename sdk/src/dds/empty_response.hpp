// EmptyResponse: the reply of calls that return nothing. A record without fields, so any JSON
// object is accepted (its members are skipped, repeated keys included) and so is an empty array;
// anything else fails as a record would ("invalid type: ..., expected struct EmptyResponse",
// "trailing characters" for a non-empty array).
#pragma once

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::dds::rpc {

struct EmptyResponse {
  static constexpr auto json_record() { return json::record<EmptyResponse>("EmptyResponse"); }
};

}  // namespace corvane_sdk::dds::rpc
