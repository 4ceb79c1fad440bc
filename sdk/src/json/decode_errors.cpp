/*
 * Builds the texts of JSON decoding errors. Unexpected::of_value classifies a JsonValue and
 * append_to renders what was found. found_expected joins a head, that rendering and the expected
 * text into a JsonError without a position. invalid_length, missing_field and duplicate_field
 * compose their messages directly.
 */
#include "sdk/src/json/decode_errors.hpp"

#include <charconv>
#include <cmath>

#include "sdk/src/json/value.hpp"
#include "sdk/src/util/text_format.hpp"

namespace corvane_sdk::json {
namespace {

template <class I>
void append_int(std::string& out, I v) {
  // 24 bytes hold any 64-bit integer: at most 20 digits plus a sign.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

JsonError found_expected(std::string_view head, const Unexpected& found,
                         std::string_view expected) {
  JsonError e;
  // head and expected are reserved exactly; 32 more bytes cover ", expected " and a short found
  // text, and a longer one only makes the string grow.
  e.message.reserve(head.size() + expected.size() + 32);
  e.message += head;
  found.append_to(e.message);
  e.message += ", expected ";
  e.message += expected;
  return e;
}

}  // namespace

Unexpected Unexpected::of_value(const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null:
      return null();
    case JsonValue::Kind::Bool:
      return of_bool(*v.if_bool());
    case JsonValue::Kind::Int:
      return of_signed(*v.as_i64());
    case JsonValue::Kind::UInt:
      return of_unsigned(*v.as_u64());
    case JsonValue::Kind::Double:
      return of_float(*v.as_f64());
    case JsonValue::Kind::String:
      return of_string(*v.if_string());
    case JsonValue::Kind::Array:
      return sequence();
    case JsonValue::Kind::Object:
      return map();
  }
  // Reached only if kind holds a value outside the enumerators, which is reported as null.
  return null();
}

void Unexpected::append_to(std::string& out) const {
  switch (kind) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Bool:
      out += boolean ? "boolean `true`" : "boolean `false`";
      break;
    case Kind::Signed:
      out += "integer `";
      append_int(out, signed_value);
      out += '`';
      break;
    case Kind::Unsigned:
      out += "integer `";
      append_int(out, unsigned_value);
      out += '`';
      break;
    case Kind::Float:
      out += "floating point `";
      // Non-finite values are named here; only finite ones go through the JSON number formatter.
      if (std::isnan(float_value)) {
        out += "NaN";
      } else if (std::isinf(float_value)) {
        out += float_value < 0 ? "-inf" : "inf";
      } else {
        util::append_f64_json(out, float_value);
      }
      out += '`';
      break;
    case Kind::String:
      out += "string ";
      // Strings appear quoted in debug form, as in string "abc".
      util::append_debug_quoted(out, text);
      break;
    case Kind::Sequence:
      out += "sequence";
      break;
    case Kind::Map:
      out += "map";
      break;
  }
}

JsonError invalid_type(const Unexpected& found, std::string_view expected) {
  return found_expected("invalid type: ", found, expected);
}

JsonError invalid_value(const Unexpected& found, std::string_view expected) {
  return found_expected("invalid value: ", found, expected);
}

// Example: length 3 expecting "2 elements" gives "invalid length 3, expected 2 elements".
JsonError invalid_length(size_t length, std::string_view expected) {
  JsonError e;
  e.message = "invalid length ";
  append_int(e.message, length);
  e.message += ", expected ";
  e.message += expected;
  return e;
}

JsonError missing_field(std::string_view field) {
  JsonError e;
  // 16 covers "missing field `" (15 bytes) and the closing backtick.
  e.message.reserve(field.size() + 16);
  e.message += "missing field `";
  e.message += field;
  e.message += '`';
  return e;
}

JsonError duplicate_field(std::string_view field) {
  JsonError e;
  // 18 covers "duplicate field `" (17 bytes) and the closing backtick.
  e.message.reserve(field.size() + 18);
  e.message += "duplicate field `";
  e.message += field;
  e.message += '`';
  return e;
}

}  // namespace corvane_sdk::json
