/*
 * Builds the standard {"api_id":N} request header and the error given when a successful reply's
 * body does not decode into the caller's type.
 */
#include "sdk/src/dds/rpc/typed_calls.hpp"

#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::dds::rpc {

std::string api_id_header(int32_t api_id) {
  json::JsonValue::Object header;
  header.emplace("api_id", json::JsonValue(static_cast<int64_t>(api_id)));
  return json::to_string(json::JsonValue(std::move(header)));
}

CorvaneError decode_failure(const json::JsonError& error) {
  // Status 0 because the exchange itself succeeded; only reading the body failed.
  return RpcError{
      RpcError::RequestFailed{0, "Failed to deserialize response body: " + error.display()}};
}

}  // namespace corvane_sdk::dds::rpc
