// Records: C++ structs that declare their JSON fields once, in field order. The declaration drives
// decoding straight from text (with exact messages and positions), decoding from a JsonValue,
// writing compact text in field order and conversion to a JsonValue (keys sorted).
//
//   struct DeviceReply {
//     std::string name;                    // required
//     int32_t code = 0;                    // required
//     std::string region;                  // may be absent: keeps ""
//     std::optional<json::JsonValue> data; // absent or null: nullopt; not written while empty
//     static constexpr auto json_record() {
//       using R = DeviceReply;
//       return json::record("DeviceReply",  // expecting text "struct DeviceReply"
//                           json::field("name", &R::name), json::field("code", &R::code),
//                           json::field("region", &R::region, json::kDefaulted),
//                           json::field("data", &R::data, json::kOmitEmpty));
//     }
//   };
//
//   auto reply = json::from_str<DeviceReply>(body);   // std::expected<DeviceReply, JsonError>
//   std::string text = json::to_json_text(*reply);    // keys in field order
//   json::JsonValue value = json::to_value(*reply);   // keys sorted
//
// Field types: bool, int8..int64, uint8..uint64, float (its own shortest text in field order,
// widened to double in a JsonValue), double,
// std::string, std::optional<T>, std::vector<T>, other records, JsonValue, and enumerations (their
// underlying integer; specialise EnumRange to have out-of-range codes refused). Any other type can
// take part by specialising Codec<T> with the four functions that the codecs in codecs.hpp have.
//
// Decoding rules: a record reads from a JSON object (keys it does not name are skipped whatever
// their value; a named key given twice fails with "duplicate field"; after the object, the first
// required field absent in declaration order fails with "missing field") or from a JSON array of
// its fields in order (too few elements: "invalid length N, expected struct X with M elements",
// N being the position of the first missing required field; too many: "trailing characters" from
// text, "invalid length" from a JsonValue). A std::optional field absent from an object, or null,
// is std::nullopt (in the array form it needs kDefaulted to be left out); a kDefaulted field
// absent from an object or from the end of an array keeps the value it has in a
// default-constructed record. null is refused by every other field.
//
// A flattened member (json::flatten(&R::info), at most one per record) is a record whose keys
// stand beside the enclosing record's own keys. Such a record reads only from an object: its own
// keys are taken by name (repeats refused), every other member is kept aside as its key and its
// value's text, in text order. At the closing brace the enclosing record's missing fields fail
// first; then the flattened record is read from the kept members by the object rules above, each
// value from its own text (so a repeated key inside a kept object still fails), and a record's
// array form there with surplus elements fails with "invalid length" as from a JsonValue. Errors
// of that second reading point at the enclosing object's closing brace.
//
// Where things are: codecs.hpp has the codecs of scalars and containers, record_codec.hpp the
// record codec and the descriptors used in json_record(), this header the entry points.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/src/json/codecs.hpp"
#include "sdk/src/json/error.hpp"
#include "sdk/src/json/record_codec.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::json {

// Decodes the whole text: one value of T's form, white space may follow, nothing else.
template <class T>
std::expected<T, JsonError> from_str(std::string_view text) {
  Reader r(text);
  T out{};
  if (auto s = Codec<T>::read(r, out); !s) return std::unexpected(std::move(s.error()));
  if (auto s = r.finish(); !s) return std::unexpected(std::move(s.error()));
  return out;
}

// Decodes from a value already read; errors carry no position.
template <class T>
std::expected<T, JsonError> from_value(const JsonValue& value) {
  T out{};
  if (auto s = Codec<T>::from_value(value, out); !s) return std::unexpected(std::move(s.error()));
  return out;
}

template <JsonRecord T>
std::expected<T, JsonError> from_members(
    std::span<const std::pair<std::string, JsonValue>> members) {
  T out{};
  if (auto s = Codec<T>::from_members(members, out); !s) {
    return std::unexpected(std::move(s.error()));
  }
  return out;
}

// Compact text; a record's keys come out in field order.
template <class T>
void append_json_text(std::string& out, const T& value) {
  Codec<T>::write(out, value);
}

template <class T>
std::string to_json_text(const T& value) {
  std::string out;
  out.reserve(128);
  Codec<T>::write(out, value);
  return out;
}

// The value form; a record becomes an object, so its keys come out sorted when written.
template <class T>
JsonValue to_value(const T& value) {
  return Codec<T>::to_value(value);
}

}  // namespace corvane_sdk::json
