/*
 * Reads JSON text with a cursor i_ over text_. parse_value builds a whole JsonValue; codecs
 * instead drive next_element, next_key, object_colon, end_array and end_object to read fields
 * straight into their types; skip_value passes over a value without building it. read_string
 * returns a view into text_ when the string has no escape and into scratch_ otherwise, and the
 * next read_string clears scratch_. An error's 1-based line and column are computed from a byte
 * offset only when the error is built, and enter and leave hold nesting within remaining_depth_.
 */
#include "sdk/src/json/reader.hpp"

#include "sdk/src/util/unicode.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane_sdk::json {
namespace {

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// Value of one hex digit, or -1 for any other character.
int hex_val(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes a code point as 1 to 4 UTF-8 bytes; parse_escape passes only non-surrogates up to
// 0x10FFFF. Example: 0xE9 gives 0xC3 0xA9.
void push_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Whether a decimal number that does not fit a double is too large (rather than too small):
// from the position of its first significant digit and its exponent.
bool overflows(std::string_view number) {
  // point ends as the decimal exponent that puts the first significant digit just after the point:
  // "123.4" gives 3 (0.1234e3), "0.001" gives -2 (0.1e-2).
  size_t i = number.starts_with('-') ? 1 : 0;
  int64_t point = 0;
  if (number[i] != '0') {
    while (i < number.size() && is_digit(number[i]))
      ++point, ++i;
  } else {
    ++i;
    if (i < number.size() && number[i] == '.') {
      ++i;
      while (i < number.size() && number[i] == '0')
        --point, ++i;
    }
  }
  size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos) {
    ++e;
    // scan_number has checked that a digit follows the letter and optional sign, so these reads
    // stay in range.
    bool neg = number[e] == '-';
    if (number[e] == '+' || number[e] == '-') ++e;
    int64_t exp = 0;
    for (; e < number.size(); ++e)
      exp = std::min<int64_t>(exp * 10 + (number[e] - '0'), 1 << 24);
    point += neg ? -exp : exp;
  }
  // Only very large or very small numbers reach here, so a positive point means too large.
  // Example: "1e400" gives 401, "123e-400" gives -397.
  return point > 0;
}

}  // namespace

// Maps the parsed number to the Unexpected that error messages print; the final return covers a
// kind outside the enumerators.
Unexpected ParsedNumber::unexpected() const {
  switch (kind) {
    case Kind::Unsigned:
      return Unexpected::of_unsigned(u);
    case Kind::Signed:
      return Unexpected::of_signed(i);
    case Kind::Float:
      return Unexpected::of_float(f);
  }
  return Unexpected::of_float(f);
}

// Parses a whole text as exactly one value; anything but whitespace after it fails with trailing
// characters.
std::expected<JsonValue, JsonError> parse(std::string_view text) {
  Reader r(text);
  JsonValue v;
  if (auto s = r.parse_value(v); !s) return std::unexpected(std::move(s.error()));
  if (auto s = r.finish(); !s) return std::unexpected(std::move(s.error()));
  return v;
}

Reader::Position Reader::position_of(size_t index) const {
  std::string_view before = text_.substr(0, index);
  size_t nl = before.rfind('\n');
  size_t start_of_line = nl == std::string_view::npos ? 0 : nl + 1;
  size_t line =
      1 + static_cast<size_t>(std::count(before.begin(), before.begin() + start_of_line, '\n'));
  return {line, index - start_of_line};
}

JsonError Reader::error_at(size_t index, std::string_view message) const {
  JsonError e{std::string(message)};
  place(e, index);
  return e;
}

// Points at the character just consumed: with i_ past it, position_of gives that character's
// 1-based column.
JsonError Reader::error(std::string_view message) const {
  return error_at(i_, message);
}

// Points at the character about to be read; at the end of the text the index is clamped, so the
// error names the last character.
JsonError Reader::peek_error(std::string_view message) const {
  return error_at(std::min(text_.size(), i_ + 1), message);
}

void Reader::place(JsonError& e, size_t index) const {
  auto p = position_of(index);
  e.line = p.line;
  e.column = p.column;
}

void Reader::fix_position(JsonError& e) const {
  if (e.line == 0) place(e, i_);
}

ReadStatus Reader::finish() {
  if (peek_ws() >= 0) return std::unexpected(peek_error(msg::kTrailingCharacters));
  return {};
}

// Decrements before testing, so a budget of N admits N-1 open levels; each successful enter is
// paired with leave once the bracket's content is read.
ReadStatus Reader::enter() {
  if (--remaining_depth_ == 0) return std::unexpected(peek_error(msg::kRecursionLimit));
  return {};
}

// Precondition: i_ is on the literal's first letter, which the caller has peeked, and any letter
// other than 't' or 'f' is taken as the start of null. Letters are checked one at a time: "tru" at
// the end fails with EOF, "trux" with expected ident.
std::expected<Literal, JsonError> Reader::read_literal() {
  Literal literal = Literal::Null;
  std::string_view rest = "ull";
  if (text_[i_] == 't') {
    literal = Literal::True;
    rest = "rue";
  } else if (text_[i_] == 'f') {
    literal = Literal::False;
    rest = "alse";
  }
  ++i_;
  for (char expected : rest) {
    if (i_ >= text_.size()) return std::unexpected(error(msg::kEofValue));
    if (text_[i_++] != expected) return std::unexpected(error(msg::kExpectedIdent));
  }
  return literal;
}

// The number grammar, for both reading and skipping. They differ in one message: a number that
// the end of the text cuts short (after the sign, the point or the exponent's letter) fails with
// `cut_short`, which is "EOF while parsing a value" for a number read and "invalid number" for one
// skipped (the value of a key that no record names). Both texts reach users, so both stay.
// Inlined into both: as a call it costs reading numbers a measurable share of their time.
[[gnu::always_inline]] inline std::expected<Reader::NumberShape, JsonError> Reader::scan_number(
    std::string_view cut_short) {
  if (peek() == '-') ++i_;
  // A '-' with nothing after it is cut short.
  if (i_ >= text_.size()) return std::unexpected(error(cut_short));
  char c = text_[i_++];
  if (c == '0') {
    // A leading zero takes no further digits: "01" fails at the '1'.
    if (is_digit(peek())) return std::unexpected(peek_error(msg::kInvalidNumber));
  } else if (c >= '1' && c <= '9') {
    while (is_digit(peek()))
      ++i_;
  } else {
    return std::unexpected(error(msg::kInvalidNumber));
  }
  // int_end marks where the integer digits stop, so read_number can parse them alone when the
  // number turns out not to be a float.
  NumberShape shape{i_, false};
  if (peek() == '.') {
    ++i_;
    // "1." at the end of the text is cut short, "1.x" is an invalid number.
    if (!is_digit(peek())) {
      return std::unexpected(peek_error(peek() < 0 ? cut_short : msg::kInvalidNumber));
    }
    while (is_digit(peek()))
      ++i_;
    shape.is_float = true;
  }
  if (peek() == 'e' || peek() == 'E') {
    ++i_;
    if (peek() == '+' || peek() == '-') ++i_;
    // The exponent needs a digit after its letter and optional sign: "1e" at the end is cut short,
    // "1e+x" is an invalid number.
    if (i_ >= text_.size()) return std::unexpected(error(cut_short));
    if (!is_digit(text_[i_++])) return std::unexpected(error(msg::kInvalidNumber));
    while (is_digit(peek()))
      ++i_;
    shape.is_float = true;
  }
  return shape;
}

// Integers come out as Unsigned or Signed, everything else as Float; the cursor ends just past the
// number.
std::expected<ParsedNumber, JsonError> Reader::read_number() {
  const size_t start = i_;
  const bool negative = peek() == '-';
  auto shape = scan_number(msg::kEofValue);
  if (!shape) return std::unexpected(std::move(shape.error()));

  ParsedNumber n;
  if (!shape->is_float) {
    // The sign is skipped so from_chars reads the magnitude into a uint64_t; a magnitude above
    // 2^64-1 fails there and falls through to the double path.
    const char* first = text_.data() + start + (negative ? 1 : 0);
    uint64_t u = 0;
    auto res = std::from_chars(first, text_.data() + shape->int_end, u);
    if (res.ec == std::errc{}) {
      if (!negative) {
        n.kind = ParsedNumber::Kind::Unsigned;
        n.u = u;
        return n;
      }
      // -2^63 has no positive int64_t counterpart, so it is set to INT64_MIN directly:
      // "-9223372036854775808" is Signed, "-9223372036854775809" becomes a Float.
      if (u <= uint64_t{1} << 63) {
        n.kind = ParsedNumber::Kind::Signed;
        n.i = u == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(u);
        return n;
      }
    }
    // Too large for 64 bits: read as a double, like any other number.
  }
  n.kind = ParsedNumber::Kind::Float;
  std::string_view token = text_.substr(start, i_ - start);
  auto res = std::from_chars(token.data(), token.data() + token.size(), n.f);
  // When from_chars reports out of range, overflows tells the two cases apart: "1e400" fails with
  // number out of range, "1e-400" reads as 0.0 and "-1e-400" as -0.0.
  if (res.ec == std::errc::result_out_of_range) {
    if (overflows(token)) return std::unexpected(error(msg::kNumberOutOfRange));
    n.f = negative ? -0.0 : 0.0;
  }
  return n;
}

std::expected<uint16_t, JsonError> Reader::hex4() {
  // With fewer than four characters left, the cursor jumps to the end, so the EOF error points at
  // the last character.
  if (text_.size() - i_ < 4) {
    i_ = text_.size();
    return std::unexpected(error(msg::kEofString));
  }
  int v = 0;
  bool ok = true;
  // All four characters are consumed before a bad one is reported, so the error points at the last
  // of them; the mask keeps a -1 from spreading into v.
  for (int k = 0; k < 4; ++k) {
    int h = hex_val(text_[i_ + static_cast<size_t>(k)]);
    ok = ok && h >= 0;
    v = (v << 4) | (h & 0xF);
  }
  i_ += 4;
  if (!ok) return std::unexpected(error(msg::kInvalidEscape));
  return static_cast<uint16_t>(v);
}

// Precondition: i_ is just past a backslash. Appends the decoded bytes to scratch_ and leaves i_
// after the escape.
ReadStatus Reader::parse_escape() {
  if (i_ >= text_.size()) return std::unexpected(error(msg::kEofString));
  switch (text_[i_++]) {
    case '"':
      scratch_.push_back('"');
      return {};
    case '\\':
      scratch_.push_back('\\');
      return {};
    case '/':
      scratch_.push_back('/');
      return {};
    case 'b':
      scratch_.push_back('\b');
      return {};
    case 'f':
      scratch_.push_back('\f');
      return {};
    case 'n':
      scratch_.push_back('\n');
      return {};
    case 'r':
      scratch_.push_back('\r');
      return {};
    case 't':
      scratch_.push_back('\t');
      return {};
    case 'u':
      break;
    default:
      return std::unexpected(error(msg::kInvalidEscape));
  }
  auto first = hex4();
  if (!first) return std::unexpected(std::move(first.error()));
  uint32_t n1 = *first;
  // A trailing surrogate cannot begin a pair and is rejected here.
  if (n1 >= 0xDC00 && n1 <= 0xDFFF) return std::unexpected(error(msg::kLoneLeadingSurrogate));
  if (n1 < 0xD800 || n1 > 0xDBFF) {
    push_utf8(scratch_, n1);
    return {};
  }
  // A leading surrogate must be followed by the escape of a trailing one.
  for (char expected : {'\\', 'u'}) {
    if (i_ >= text_.size()) return std::unexpected(error(msg::kEofString));
    if (text_[i_++] != expected) return std::unexpected(error(msg::kUnexpectedEndOfHexEscape));
  }
  auto second = hex4();
  if (!second) return std::unexpected(std::move(second.error()));
  uint32_t n2 = *second;
  if (n2 < 0xDC00 || n2 > 0xDFFF) return std::unexpected(error(msg::kLoneLeadingSurrogate));
  // Joins the pair: D83D DE00 gives ((0x3D << 10) | 0x200) + 0x10000 = 0x1F600.
  push_utf8(scratch_, (((n1 - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
  return {};
}

// Precondition: i_ is just past the opening quote. The result views text_ when the string had no
// escape, else scratch_, so the caller must copy it before the next string read.
std::expected<std::string_view, JsonError> Reader::read_string() {
  scratch_.clear();
  bool copied = false;
  // high collects the OR of every raw byte, so the UTF-8 check runs only when some byte has its
  // top bit set; pure ASCII skips it.
  unsigned char high = 0;
  size_t start = i_;
  const size_t n = text_.size();
  for (;;) {
    while (i_ < n) {
      auto c = static_cast<unsigned char>(text_[i_]);
      // The fast loop stops at a quote, a backslash or a raw control byte below 0x20.
      if (c == '"' || c == '\\' || c < 0x20) break;
      high |= c;
      ++i_;
    }
    if (i_ == n) return std::unexpected(error(msg::kEofString));
    char c = text_[i_];
    if (c == '"') {
      std::string_view out;
      if (copied) {
        scratch_.append(text_.data() + start, i_ - start);
        out = scratch_;
      } else {
        out = text_.substr(start, i_ - start);
      }
      // i_ passes the closing quote first, so an invalid code point error points at that quote.
      ++i_;
      if ((high & 0x80) && !util::valid_utf8(out))
        return std::unexpected(error(msg::kInvalidCodePoint));
      return out;
    }
    if (c == '\\') {
      // On the first escape, the plain run so far moves into scratch_, and each later run is
      // appended there before the next escape or the closing quote.
      scratch_.append(text_.data() + start, i_ - start);
      copied = true;
      ++i_;
      if (auto s = parse_escape(); !s) return std::unexpected(std::move(s.error()));
      start = i_;
      continue;
    }
    // Any other stop is a raw control byte; i_ moves past it so the error names that byte.
    ++i_;
    return std::unexpected(error(msg::kControlCharacter));
  }
}

// Precondition: i_ is just past the opening quote. Follows read_string's grammar but copies
// nothing, and escapes are checked for their shape only.
ReadStatus Reader::skip_string() {
  const size_t n = text_.size();
  for (;;) {
    while (i_ < n) {
      auto c = static_cast<unsigned char>(text_[i_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++i_;
    }
    if (i_ == n) return std::unexpected(error(msg::kEofString));
    char c = text_[i_++];
    if (c == '"') return {};
    if (c != '\\') return std::unexpected(error(msg::kControlCharacter));
    if (i_ >= n) return std::unexpected(error(msg::kEofString));
    switch (text_[i_++]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        break;
      case 'u':
        // Only the shape of the escape matters for a value that is dropped.
        if (auto h = hex4(); !h) return std::unexpected(std::move(h.error()));
        break;
      default:
        return std::unexpected(error(msg::kInvalidEscape));
    }
  }
}

// Reads the value at the cursor so the message names what was found: expecting "a string" at 42
// gives "invalid type: integer `42`, expected a string". A malformed value yields its own syntax
// error instead. Scalars are consumed, so callers stop reading after this.
JsonError Reader::invalid_type_here(std::string_view expected) {
  JsonError err;
  switch (peek()) {
    case 'n':
    case 't':
    case 'f': {
      auto literal = read_literal();
      if (!literal) return literal.error();
      err = invalid_type(*literal == Literal::Null ? Unexpected::null()
                                                   : Unexpected::of_bool(*literal == Literal::True),
                         expected);
      break;
    }
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      auto num = read_number();
      if (!num) return num.error();
      err = invalid_type(num->unexpected(), expected);
      break;
    }
    case '"': {
      ++i_;
      auto s = read_string();
      if (!s) return s.error();
      err = invalid_type(Unexpected::of_string(*s), expected);
      break;
    }
    case '[':
    case '{': {
      // The bracket is only looked at, so the error points at the bracket itself.
      err = invalid_type(peek() == '[' ? Unexpected::sequence() : Unexpected::map(), expected);
      place(err, i_ + 1);
      return err;
    }
    default:
      // Anything else cannot start a value.
      return peek_error(msg::kExpectedValue);
  }
  // The scalar has been consumed, so the position is just past it.
  fix_position(err);
  return err;
}

// Moves to the next array element: false at ']' (left for end_array to consume), true with the
// cursor on the element. The caller's `first` flips on the first element so later ones need a
// comma: "[1,]" fails with trailing comma, "[1 2" with expected `,` or `]`.
std::expected<bool, JsonError> Reader::next_element(bool& first) {
  int c = peek_ws();
  if (c == ']') return false;
  if (c == ',' && !first) {
    ++i_;
    c = peek_ws();
  } else if (c < 0) {
    return std::unexpected(peek_error(msg::kEofList));
  } else if (first) {
    first = false;
  } else {
    return std::unexpected(peek_error(msg::kExpectedListCommaOrEnd));
  }
  if (c == ']') return std::unexpected(peek_error(msg::kTrailingComma));
  if (c < 0) return std::unexpected(peek_error(msg::kEofValue));
  return true;
}

// Normally consumes the ']' that next_element stopped at. For a caller that stops before the list
// ends, a comma followed only by ']' reports trailing comma, and anything else reports trailing
// characters.
ReadStatus Reader::end_array() {
  int c = peek_ws();
  if (c == ']') {
    ++i_;
    return {};
  }
  if (c == ',') {
    ++i_;
    bool only_close = peek_ws() == ']';
    return std::unexpected(peek_error(only_close ? msg::kTrailingComma : msg::kTrailingCharacters));
  }
  if (c < 0) return std::unexpected(peek_error(msg::kEofList));
  return std::unexpected(peek_error(msg::kTrailingCharacters));
}

// The object counterpart of next_element; on true, i_ is past the key and `key` may view scratch_,
// so it holds only until the next string read.
std::expected<bool, JsonError> Reader::next_key(bool& first, std::string_view& key) {
  int c = peek_ws();
  if (c == '}') return false;
  if (c == ',' && !first) {
    ++i_;
    c = peek_ws();
  } else if (c < 0) {
    return std::unexpected(peek_error(msg::kEofObject));
  } else if (first) {
    first = false;
  } else {
    return std::unexpected(peek_error(msg::kExpectedObjectCommaOrEnd));
  }
  if (c == '"') {
    ++i_;
    auto s = read_string();
    if (!s) return std::unexpected(std::move(s.error()));
    key = *s;
    return true;
  }
  // Reached only after a comma, so {"a":1,} fails here with trailing comma.
  if (c == '}') return std::unexpected(peek_error(msg::kTrailingComma));
  if (c < 0) return std::unexpected(peek_error(msg::kEofValue));
  return std::unexpected(peek_error(msg::kKeyMustBeString));
}

// EOF here reports EOF while parsing an object rather than a missing colon.
ReadStatus Reader::object_colon() {
  int c = peek_ws();
  if (c == ':') {
    ++i_;
    return {};
  }
  return std::unexpected(peek_error(c < 0 ? msg::kEofObject : msg::kExpectedColon));
}

// Consumes '}' after next_key returned false; for a caller that stops early, a comma reports
// trailing comma.
ReadStatus Reader::end_object() {
  int c = peek_ws();
  if (c == '}') {
    ++i_;
    return {};
  }
  if (c == ',') return std::unexpected(peek_error(msg::kTrailingComma));
  if (c < 0) return std::unexpected(peek_error(msg::kEofObject));
  return std::unexpected(peek_error(msg::kTrailingCharacters));
}

// Builds a JsonValue recursively; arrays and objects count against the depth budget, and leave
// runs before the closing bracket is checked.
ReadStatus Reader::parse_value(JsonValue& out) {
  int c = peek_ws();
  switch (c) {
    case -1:
      return std::unexpected(peek_error(msg::kEofValue));
    case 'n':
    case 't':
    case 'f': {
      auto literal = read_literal();
      if (!literal) return std::unexpected(std::move(literal.error()));
      if (*literal == Literal::Null) {
        out = nullptr;
      } else {
        out = *literal == Literal::True;
      }
      return {};
    }
    case '"': {
      ++i_;
      auto s = read_string();
      if (!s) return std::unexpected(std::move(s.error()));
      out = *s;
      return {};
    }
    case '[': {
      if (auto s = enter(); !s) return s;
      ++i_;
      JsonValue::Array arr;
      bool first = true;
      for (;;) {
        auto more = next_element(first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) break;
        // Each element is parsed in place at the back of the array.
        if (auto s = parse_value(arr.emplace_back()); !s) return s;
      }
      leave();
      if (auto s = end_array(); !s) return s;
      out = std::move(arr);
      return {};
    }
    case '{': {
      if (auto s = enter(); !s) return s;
      ++i_;
      JsonValue::Object obj;
      bool first = true;
      std::string_view key_view;
      for (;;) {
        auto more = next_key(first, key_view);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) break;
        std::string key(key_view);  // the view dies with the next string read
        if (auto s = object_colon(); !s) return s;
        JsonValue v;
        if (auto s = parse_value(v); !s) return s;
        // A repeated key keeps its last value.
        obj.insert_or_assign(std::move(key), std::move(v));
      }
      leave();
      if (auto s = end_object(); !s) return s;
      out = std::move(obj);
      return {};
    }
    default:
      if (c == '-' || is_digit(c)) {
        auto num = read_number();
        if (!num) return std::unexpected(std::move(num.error()));
        // Numbers keep their parsed kind: 5 goes in as uint64_t, -5 as int64_t and 5.0 as double.
        switch (num->kind) {
          case ParsedNumber::Kind::Unsigned:
            out = num->u;
            break;
          case ParsedNumber::Kind::Signed:
            out = num->i;
            break;
          case ParsedNumber::Kind::Float:
            out = num->f;
            break;
        }
        return {};
      }
      return std::unexpected(peek_error(msg::kExpectedValue));
  }
}

// Skips one value without recursion: `open` stacks each unclosed '[' or '{', so nesting here is
// not counted against the depth budget. Each pass reads one value or opening bracket, then commas
// and closing brackets, then an object key and colon when inside an object.
ReadStatus Reader::skip_value() {
  std::string open;  // the enclosing arrays and objects, innermost last
  for (;;) {
    // A value, or the start of an array or object.
    int c = peek_ws();
    // Set when the value just read was an opening bracket, which no comma may follow directly.
    bool opened = false;
    switch (c) {
      case -1:
        return std::unexpected(peek_error(msg::kEofValue));
      case 'n':
      case 't':
      case 'f':
        if (auto literal = read_literal(); !literal) {
          return std::unexpected(std::move(literal.error()));
        }
        break;
      case '"':
        ++i_;
        if (auto s = skip_string(); !s) return s;
        break;
      case '[':
      case '{':
        ++i_;
        open.push_back(static_cast<char>(c));
        opened = true;
        break;
      default:
        // A number: its shape is checked, its range is not.
        if (c != '-' && !is_digit(c)) return std::unexpected(peek_error(msg::kExpectedValue));
        if (auto shape = scan_number(msg::kInvalidNumber); !shape) {
          return std::unexpected(std::move(shape.error()));
        }
    }
    // With nothing open, the value just read was the whole value.
    if (open.empty()) return {};
    // After a value (a comma or a close may follow) or right after an opening bracket.
    bool accept_comma = !opened;
    for (;;) {
      c = peek_ws();
      char frame = open.back();
      if (c == ',' && accept_comma) {
        ++i_;
        // The comma is consumed and the next pass reads the following entry, so "[1,]" fails there
        // with expected value rather than trailing comma.
        break;
      }
      // A matching close pops its frame; then a comma or another close may follow in the outer
      // one. A mismatched close, as in "[1}", fails as a missing comma or close.
      if ((c == ']' && frame == '[') || (c == '}' && frame == '{')) {
        ++i_;
        open.pop_back();
        if (open.empty()) return {};
        accept_comma = true;
        continue;
      }
      if (c < 0) return std::unexpected(peek_error(frame == '[' ? msg::kEofList : msg::kEofObject));
      if (accept_comma) {
        return std::unexpected(peek_error(frame == '[' ? msg::kExpectedListCommaOrEnd
                                                       : msg::kExpectedObjectCommaOrEnd));
      }
      // Just after an opening bracket, anything other than a comma or a matching close starts the
      // first entry.
      break;
    }
    // Inside an object every value is preceded by a key and a colon, read here before looping back
    // for the value.
    if (open.back() == '{') {
      c = peek_ws();
      if (c != '"') {
        return std::unexpected(peek_error(c < 0 ? msg::kEofObject : msg::kKeyMustBeString));
      }
      ++i_;
      if (auto s = skip_string(); !s) return s;
      if (auto s = object_colon(); !s) return s;
    }
  }
}

}  // namespace corvane_sdk::json
