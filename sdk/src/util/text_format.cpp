#include "sdk/src/util/text_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace corvane_sdk::util {
namespace {

// Decodes one UTF-8 scalar starting at text[i]; returns its length (1 for a stray byte, which
// is then reported as the byte value).
size_t decode_utf8(std::string_view text, size_t i, uint32_t& cp) {
  auto b = static_cast<unsigned char>(text[i]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > text.size()) {
    cp = b;
    return 1;
  }
  cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) {
      cp = b;
      return 1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  return len;
}

// Characters that the debug form writes as \u{..}: the control characters and the Unicode
// format, separator and unassigned-looking code points a terminal would not show.
bool is_printable(uint32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  if (cp == 0xAD) return false;  // soft hyphen
  if (cp >= 0x200B && cp <= 0x200F) return false;
  if (cp >= 0x2028 && cp <= 0x202E) return false;
  if (cp >= 0x2060 && cp <= 0x206F) return false;
  if (cp == 0xFEFF) return false;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  if (cp >= 0xFFF9 && cp <= 0xFFFB) return false;
  if (cp >= 0xE0000 && cp <= 0xE007F) return false;
  return true;
}

// Shortest round-trip digits and decimal exponent of a finite, non-zero value: value equals
// 0.d1d2d3... * 10^point, digits without sign.
template <class F>
void shortest_digits(F value, std::string& digits, int& point) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = s.find('e');
  std::string_view mant = s.substr(0, e);
  int exp = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
  digits.clear();
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  point = exp + 1;
}

void append_plain(std::string& out, const std::string& digits, int point) {
  int n = static_cast<int>(digits.size());
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else if (point >= n) {
    out += digits;
    out.append(static_cast<size_t>(point - n), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(point), std::string::npos);
  }
}

}  // namespace

void append_debug_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t len = decode_utf8(text, i, cp);
    switch (cp) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case 0:
        out += "\\0";
        break;
      default:
        if (is_printable(cp) && !(len == 1 && cp >= 0x80)) {
          out.append(text.substr(i, len));
        } else {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(cp));
          out += buf;
        }
    }
    i += len;
  }
  out.push_back('"');
}

std::string debug_quoted(std::string_view text) {
  std::string out;
  append_debug_quoted(out, text);
  return out;
}

void append_f32_plain(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::signbit(value)) out.push_back('-');
  if (std::isinf(value)) {
    out += "inf";
    return;
  }
  if (value == 0.0f) {
    out.push_back('0');
    return;
  }
  std::string digits;
  int point = 0;
  shortest_digits(value, digits, point);
  append_plain(out, digits, point);
}

std::string f32_plain(float value) {
  std::string out;
  append_f32_plain(out, value);
  return out;
}

namespace {

// The JSON number form shared by both widths: plain digits (with ".0" when integral) while the
// decimal point lies within (min_point, max_point], an exponent outside. The windows match the
// usual shortest-float writers: 1e16 and 1e13 are the first values written with an exponent in
// 64 and 32 bits.
template <class F>
void append_json_number(std::string& out, F value, int min_point, int max_point) {
  if (std::signbit(value)) out.push_back('-');
  if (value == F(0)) {
    out += "0.0";
    return;
  }
  std::string digits;
  int point = 0;
  shortest_digits(value, digits, point);
  int n = static_cast<int>(digits.size());
  if (point >= n && point <= max_point) {  // integral: digits, zeros, ".0"
    append_plain(out, digits, point);
    out += ".0";
  } else if (point > min_point && point <= max_point) {
    append_plain(out, digits, point);
  } else {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('e');
    out += std::to_string(point - 1);
  }
}

}  // namespace

void append_f64_json(std::string& out, double value) {
  append_json_number(out, value, -5, 16);
}

void append_f32_json(std::string& out, float value) {
  append_json_number(out, value, -6, 13);
}

std::string f32_json(float value) {
  std::string out;
  append_f32_json(out, value);
  return out;
}

std::string f64_json(double value) {
  std::string out;
  append_f64_json(out, value);
  return out;
}

}  // namespace corvane_sdk::util
