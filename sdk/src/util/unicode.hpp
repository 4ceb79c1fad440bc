// Unicode helpers on UTF-8 text: the White_Space property (trimming, blank checks) and counting
// characters as scalar values.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane_sdk::util {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence.
bool valid_utf8(std::string_view text);

// The text without Unicode White_Space characters at either end.
std::string_view trim_unicode_ws(std::string_view text);

// True when the text has no character that is not Unicode White_Space (the empty text included).
inline bool is_blank(std::string_view text) {
  return trim_unicode_ws(text).empty();
}

// The byte length of the first `max_chars` characters (scalar values) of `text`, and whether the
// text has more characters than that.
struct CharPrefix {
  size_t bytes;
  bool truncated;
};
CharPrefix char_prefix(std::string_view text, size_t max_chars);

// The number of characters (scalar values) of `text`, counted the way char_prefix steps.
size_t char_count(std::string_view text);

}  // namespace corvane_sdk::util
