// Small pieces of the audio operations' request bodies, shared by their files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::client::audio {

// The end of every operation with reply data: the reply has decoded whole; now its ret_code
// decides, and only then is the data taken out of it (`take(reply)`).
template <class R, class Take>
auto checked(Result<R> reply, Take take) -> Result<std::decay_t<decltype(take(*reply))>> {
  if (!reply) return std::unexpected(std::move(reply.error()));
  if (auto ok = ensure_ret_code(reply->ret_code, reply->ret_msg); !ok) {
    return std::unexpected(std::move(ok.error()));
  }
  return take(*reply);
}

// The same for an operation whose result is the whole reply.
template <class R>
Result<R> checked(Result<R> reply) {
  return checked(std::move(reply), [](R& r) { return std::move(r); });
}

}  // namespace corvane_sdk::client::audio

namespace corvane_sdk::client::audio::body {

// The JSON object of an options record (its keys sorted, nested ones too).
template <class Options>
json::JsonValue of(const Options& options) {
  return json::to_value(options);
}

// An object with one member.
inline json::JsonValue one(std::string_view key, json::JsonValue value) {
  json::JsonValue::Object object;
  object.emplace(std::string(key), std::move(value));
  return json::JsonValue(std::move(object));
}

// {"session_id": id}, the body of every operation on one player, recorder or capture stream.
inline json::JsonValue session(int64_t session_id) {
  return one("session_id", json::JsonValue(session_id));
}

}  // namespace corvane_sdk::client::audio::body
