#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/src/log/filter.hpp"
#include "sdk/src/log/setup.hpp"
#include "sdk/src/log/subscriber.hpp"

namespace corvane_sdk::log {
namespace {

// Decodes one UTF-8 sequence at the start of `s` into `cp` and returns its length, or 0 when the
// bytes there are not valid UTF-8 (overlong forms and surrogates included).
size_t decode_one(std::string_view s, uint32_t& cp) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b0 = byte(0);
  size_t len = 0;
  uint32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1Fu, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0Fu, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// The Unicode White_Space property.
bool is_unicode_space(uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

bool equals_ascii_nocase(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

bool debug_switch_on(const char* value) {
  if (value == nullptr) return false;
  std::string_view text(value);
  // Walk the text once: it must be valid UTF-8 throughout, and the part between the first and the
  // last non-space character is what counts.
  size_t first = std::string_view::npos;
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t len = decode_one(text.substr(i), cp);
    if (len == 0) return false;
    if (!is_unicode_space(cp)) {
      if (first == std::string_view::npos) first = i;
      end = i + len;
    }
    i += len;
  }
  if (first == std::string_view::npos) return false;
  const std::string_view word = text.substr(first, end - first);
  return word == "1" || equals_ascii_nocase(word, "on") || equals_ascii_nocase(word, "yes") ||
         equals_ascii_nocase(word, "true");
}

bool install_from_env() {
  if (!debug_switch_on(std::getenv(kDebugSwitchVariable))) return false;

  Filter filter = Filter::default_filter();
  if (const char* directives = std::getenv(kFilterVariable)) {
    // Directives are ASCII only, so text that is not valid UTF-8 fails here as well.
    if (auto parsed = parse_filter(directives)) filter = std::move(*parsed);
  }

  const char* no_color = std::getenv(kNoColorVariable);
  FormatOptions options;
  options.ansi = no_color == nullptr || no_color[0] == '\0';

  return install(std::move(filter), options);
}

}  // namespace corvane_sdk::log
