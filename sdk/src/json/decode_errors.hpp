// The messages of JSON decoding, in one place because callers and users match on them. Errors
// built here carry no position (line 0); the text reader stamps the position at which it notices
// them, while decoding from a JsonValue leaves them without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/src/json/error.hpp"

namespace corvane_sdk::json {

class JsonValue;

namespace msg {
inline constexpr std::string_view kEofValue = "EOF while parsing a value";
inline constexpr std::string_view kEofList = "EOF while parsing a list";
inline constexpr std::string_view kEofObject = "EOF while parsing an object";
inline constexpr std::string_view kEofString = "EOF while parsing a string";
inline constexpr std::string_view kExpectedColon = "expected `:`";
inline constexpr std::string_view kExpectedListCommaOrEnd = "expected `,` or `]`";
inline constexpr std::string_view kExpectedObjectCommaOrEnd = "expected `,` or `}`";
inline constexpr std::string_view kExpectedIdent = "expected ident";
inline constexpr std::string_view kExpectedValue = "expected value";
inline constexpr std::string_view kInvalidEscape = "invalid escape";
inline constexpr std::string_view kInvalidNumber = "invalid number";
inline constexpr std::string_view kNumberOutOfRange = "number out of range";
inline constexpr std::string_view kInvalidCodePoint = "invalid unicode code point";
inline constexpr std::string_view kControlCharacter =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view kLoneLeadingSurrogate = "lone leading surrogate in hex escape";
inline constexpr std::string_view kUnexpectedEndOfHexEscape = "unexpected end of hex escape";
inline constexpr std::string_view kKeyMustBeString = "key must be a string";
inline constexpr std::string_view kTrailingComma = "trailing comma";
inline constexpr std::string_view kTrailingCharacters = "trailing characters";
inline constexpr std::string_view kRecursionLimit = "recursion limit exceeded";
}  // namespace msg

// What a decoder found where it expected something else, as the messages name it: "null",
// "boolean `true`", "integer `5`", "floating point `1.5`", "string \"abc\"", "sequence", "map".
struct Unexpected {
  enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, String, Sequence, Map };
  Kind kind = Kind::Null;
  bool boolean = false;
  int64_t signed_value = 0;
  uint64_t unsigned_value = 0;
  double float_value = 0;
  std::string_view text;  // borrowed: only used while the message is built

  Unexpected() = default;
  explicit Unexpected(Kind k) : kind(k) {}

  static Unexpected null() { return {}; }
  static Unexpected of_bool(bool v) {
    Unexpected u(Kind::Bool);
    u.boolean = v;
    return u;
  }
  static Unexpected of_signed(int64_t v) {
    Unexpected u(Kind::Signed);
    u.signed_value = v;
    return u;
  }
  static Unexpected of_unsigned(uint64_t v) {
    Unexpected u(Kind::Unsigned);
    u.unsigned_value = v;
    return u;
  }
  static Unexpected of_float(double v) {
    Unexpected u(Kind::Float);
    u.float_value = v;
    return u;
  }
  static Unexpected of_string(std::string_view v) {
    Unexpected u(Kind::String);
    u.text = v;
    return u;
  }
  static Unexpected sequence() { return Unexpected(Kind::Sequence); }
  static Unexpected map() { return Unexpected(Kind::Map); }
  static Unexpected of_value(const JsonValue& v);

  void append_to(std::string& out) const;
};

JsonError invalid_type(const Unexpected& found, std::string_view expected);
JsonError invalid_value(const Unexpected& found, std::string_view expected);
JsonError invalid_length(size_t length, std::string_view expected);
JsonError missing_field(std::string_view field);
JsonError duplicate_field(std::string_view field);

}  // namespace corvane_sdk::json
