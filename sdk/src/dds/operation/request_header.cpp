/*
 * Builds the start-request header for an operation as one JSON object: four fields, with the call
 * mode fixed at 1, serialized to text.
 */
#include "sdk/src/dds/operation/request_header.hpp"

#include "sdk/src/json/value.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::dds::operation {

std::string operation_header(int32_t api_id, int32_t operation_command,
                             std::string_view operation_id) {
  json::JsonValue::Object header;
  header.emplace("api_id", api_id);
  // The value 1 is the same for every operation call and is not a parameter.
  header.emplace("call_mode", 1);
  header.emplace("operation_command", operation_command);
  header.emplace("operation_id", operation_id);
  return json::to_string(json::JsonValue(std::move(header)));
}

}  // namespace corvane_sdk::dds::operation
