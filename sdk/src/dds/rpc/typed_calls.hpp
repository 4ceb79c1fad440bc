// The typed calls: the standard request header {"api_id":N}, the body passed on unchanged, and
// the reply body read into the caller's type. Every plain request of the SDK clients goes through
// these.
//
//   auto mode = rpc::call_response<GetModeResponse>(client, LocoApiId::GetMode, "");
//   auto done = rpc::call_void(client, LocoApiId::ChangeMode, json::to_string(body));
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/src/dds/empty_response.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::dds::rpc {

// API ids are enumerations of signed 32-bit values, one per service.
template <class Id>
concept ApiId = std::is_enum_v<Id> && std::same_as<std::underlying_type_t<Id>, int32_t>;

// {"api_id":N}: built as a JSON object and written compactly, no blanks.
std::string api_id_header(int32_t api_id);

// Reads a reply body into T: trimmed of white space, a blank body read as "{}", exactly one JSON
// value (white space may follow). The reader's error is returned as it came.
template <class T>
std::expected<T, json::JsonError> decode_response_body(std::string_view body) {
  std::string_view text = util::trim_unicode_ws(body);
  if (text.empty()) text = "{}";
  return json::from_str<T>(text);
}

// The error of a reply body that does not decode; the exchange itself succeeded.
CorvaneError decode_failure(const json::JsonError& error);

// The result of an exchange read into T: the exchange's error as it came, else the body decoded.
template <class T>
std::expected<T, CorvaneError> decode_reply(std::expected<std::string, CorvaneError> reply) {
  if (!reply) return std::unexpected(std::move(reply.error()));
  auto decoded = decode_response_body<T>(*reply);
  if (!decoded) return std::unexpected(decode_failure(decoded.error()));
  return std::move(*decoded);
}

template <class T, ApiId Id>
std::expected<T, CorvaneError> call_with_body(const RpcClient& client, Id api_id, std::string body,
                                              std::optional<Duration> timeout) {
  const auto id = static_cast<int32_t>(api_id);
  return decode_reply<T>(client.call_with_header(api_id_header(id), std::move(body), id, timeout));
}

template <ApiId Id>
std::expected<void, CorvaneError> call_void_with_timeout(const RpcClient& client, Id api_id,
                                                         std::string body,
                                                         std::optional<Duration> timeout) {
  auto r = call_with_body<EmptyResponse>(client, api_id, std::move(body), timeout);
  if (!r) return std::unexpected(std::move(r.error()));
  return {};
}

template <ApiId Id>
std::expected<void, CorvaneError> call_void(const RpcClient& client, Id api_id, std::string body) {
  return call_void_with_timeout(client, api_id, std::move(body), std::nullopt);
}

template <class R, ApiId Id>
std::expected<R, CorvaneError> call_response(const RpcClient& client, Id api_id, std::string body) {
  return call_with_body<R>(client, api_id, std::move(body), std::nullopt);
}

// Writes `request` as compact JSON in its fields' order and sends it as a call_void body.
template <ApiId Id, class Record>
std::expected<void, CorvaneError> call_serialized(const RpcClient& client, Id api_id,
                                                  const Record& request) {
  return call_void(client, api_id, json::to_json_text(request));
}

}  // namespace corvane_sdk::dds::rpc
