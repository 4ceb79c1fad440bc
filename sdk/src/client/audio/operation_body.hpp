// Small pieces of the audio operations' request bodies, shared by their files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace corvane_sdk::client::audio::body {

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
