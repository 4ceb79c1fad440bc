/*
 * Strict UTF-8 validation, plus trimming and counting that step by lead byte. seq_len sizes each
 * step from the lead byte alone, decode_at builds the scalar without checking continuation bytes,
 * and ws_before finds the character ending at a position so trimming can work from the right. Only
 * valid_utf8 rejects malformed text; the rest treat a stray byte as one character.
 */
#include "sdk/src/util/unicode.hpp"

#include <cstdint>
#include <cstring>

namespace corvane_sdk::util {
namespace {

// The 25 code points of the Unicode White_Space property.
bool is_white_space(uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

size_t seq_len(unsigned char b) {
  // A continuation byte, or any byte from 0xF8 up, gives 1, so every step advances.
  return b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
}

// Decodes the scalar starting at `i` (text is valid UTF-8 wherever this is used; a stray byte
// counts as one character that is not white space).
uint32_t decode_at(std::string_view t, size_t i, size_t len) {
  auto b = static_cast<unsigned char>(t[i]);
  // A one-byte non-ASCII step or a cut-off sequence yields U+FFFD, which is not white space, so
  // trimming stops there.
  if (len == 1 || i + len > t.size()) return b < 0x80 ? b : 0xFFFD;
  uint32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
  return cp;
}

// Length of the white-space character that ends at byte `end` (exclusive), or 0.
size_t ws_before(std::string_view t, size_t end) {
  size_t start = end;
  for (size_t k = 0; k < 4 && start > 0; ++k) {
    --start;
    if ((static_cast<unsigned char>(t[start]) & 0xC0) != 0x80) break;
  }
  size_t len = seq_len(static_cast<unsigned char>(t[start]));
  // Stray continuation bytes or a cut-off sequence at the end fail this test. For example, with
  // "a\x80" the walk back finds lead 'a' at 0, whose length 1 does not reach end 2, so nothing is
  // trimmed.
  if (start + len != end) return 0;
  return is_white_space(decode_at(t, start, len)) ? len : 0;
}

}  // namespace

bool valid_utf8(std::string_view s) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // Bodies are mostly ASCII: skip eight bytes at a time while none has its high bit set.
    while (n - i >= 8) {
      uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      // Any byte with its top bit set stops the skip; memcpy avoids an unaligned read.
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i == n) break;
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
    // For example, F4 90 80 80 decodes to 0x110000 and is refused.
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
    i += len;
  }
  return true;
}

std::string_view trim_unicode_ws(std::string_view t) {
  size_t begin = 0;
  while (begin < t.size()) {
    size_t len = seq_len(static_cast<unsigned char>(t[begin]));
    if (begin + len > t.size() || !is_white_space(decode_at(t, begin, len))) break;
    begin += len;
  }
  size_t end = t.size();
  while (end > begin) {
    size_t len = ws_before(t, end);
    if (len == 0) break;
    end -= len;
  }
  return t.substr(begin, end - begin);
}

CharPrefix char_prefix(std::string_view text, size_t max_chars) {
  size_t i = 0;
  size_t chars = 0;
  while (i < text.size() && chars < max_chars) {
    size_t len = seq_len(static_cast<unsigned char>(text[i]));
    // Clamped to the bytes left, so a cut-off sequence at the end counts as one character.
    i += len < text.size() - i ? len : text.size() - i;
    ++chars;
  }
  // For example, "abc" with max_chars 2 gives {2, true}, and with 3 gives {3, false}.
  return {i, i < text.size()};
}

size_t char_count(std::string_view text) {
  size_t i = 0;
  size_t chars = 0;
  while (i < text.size()) {
    size_t len = seq_len(static_cast<unsigned char>(text[i]));
    i += len < text.size() - i ? len : text.size() - i;
    ++chars;
  }
  return chars;
}

}  // namespace corvane_sdk::util
