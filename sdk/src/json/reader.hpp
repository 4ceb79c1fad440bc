// The JSON text reader: a cursor over a string_view that the value parser and the record decoders
// share. Positions are 1-based lines and columns counted in bytes; an error found after a token
// was consumed points at the token's last character, an error about a character that was only
// looked at points at that character. Arrays and objects nest at most 127 levels deep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "sdk/src/json/decode_errors.hpp"
#include "sdk/src/json/error.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::json {

using ReadStatus = std::expected<void, JsonError>;

// A number as read from the text: an unsigned or negative integer when it has neither fraction
// nor exponent and fits 64 bits, else a double.
struct ParsedNumber {
  enum class Kind : uint8_t { Unsigned, Signed, Float };
  Kind kind = Kind::Unsigned;
  uint64_t u = 0;
  int64_t i = 0;
  double f = 0;
  Unexpected unexpected() const;
};

// Reads exactly one JSON value from `text`; white space may follow it, anything else fails with
// "trailing characters". Duplicate object keys: the last one wins.
std::expected<JsonValue, JsonError> parse(std::string_view text);

// The three literals, null, true and false.
enum class Literal : uint8_t { Null, True, False };

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Skips white space (space, tab, line feed, carriage return) and returns the next byte without
  // consuming it, or -1 at the end of the text.
  int peek_ws() {
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
      ++i_;
    }
    return -1;
  }
  int peek() const { return i_ < text_.size() ? static_cast<unsigned char>(text_[i_]) : -1; }
  void bump() { ++i_; }

  // The offset of the next byte, and the text from an earlier offset up to it.
  size_t offset() const { return i_; }
  std::string_view text_from(size_t start) const { return text_.substr(start, i_ - start); }

  // An error positioned at the last consumed character, or at the next character.
  JsonError error(std::string_view message) const;
  JsonError peek_error(std::string_view message) const;
  // Gives an error that has no position yet the current one.
  void fix_position(JsonError& e) const;

  // Whole values.
  ReadStatus parse_value(JsonValue& out);
  ReadStatus skip_value();  // well-formedness only; no depth limit, as it needs no recursion
  // Fails with "trailing characters" unless only white space is left.
  ReadStatus finish();

  // Tokens. read_number expects the next byte to be '-' or a digit; read_string expects the
  // opening quote to be consumed and returns a view into the text or into a scratch buffer that
  // the next string read overwrites; read_literal expects the next byte to be 'n', 't' or 'f'.
  std::expected<ParsedNumber, JsonError> read_number();
  std::expected<std::string_view, JsonError> read_string();
  std::expected<Literal, JsonError> read_literal();

  // The "invalid type" error for the value that starts at the next byte, `expected` naming what
  // the caller wanted. Scalars are consumed first (so that the message can quote them and the
  // position follows them); arrays and objects are not.
  JsonError invalid_type_here(std::string_view expected);

  // Nesting: call enter() at an opening bracket before consuming it, leave() after its content.
  ReadStatus enter();
  void leave() { ++remaining_depth_; }

  // Array content, after '[' was consumed: true when another element follows (positioned at it).
  std::expected<bool, JsonError> next_element(bool& first);
  ReadStatus end_array();  // consumes ']', else "trailing characters" or "trailing comma"
  // Object content, after '{' was consumed: true when another key was read (into `key`).
  std::expected<bool, JsonError> next_key(bool& first, std::string_view& key);
  ReadStatus object_colon();
  ReadStatus end_object();

 private:
  struct Position {
    size_t line, column;
  };
  Position position_of(size_t index) const;
  JsonError error_at(size_t index, std::string_view message) const;
  // Gives `e` the position that error_at(index, ...) would have.
  void place(JsonError& e, size_t index) const;
  // Where the integer part of a number ends, and whether a fraction or an exponent follows it.
  struct NumberShape {
    size_t int_end;
    bool is_float;
  };
  std::expected<NumberShape, JsonError> scan_number(std::string_view cut_short);
  ReadStatus parse_escape();
  ReadStatus skip_string();
  std::expected<uint16_t, JsonError> hex4();

  std::string_view text_;
  size_t i_ = 0;
  int remaining_depth_ = 128;
  std::string scratch_;
};

}  // namespace corvane_sdk::json
