#include "sdk/src/dds/rpc/status.hpp"

#include <charconv>
#include <limits>

#include "sdk/src/json/reader.hpp"
#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::dds::rpc {
namespace {

std::optional<int32_t> in_i32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

// An optional sign and one or more ASCII digits, nothing else.
std::optional<int32_t> status_from_text(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Leading zeros are allowed and may be many; skip them so the count check below is exact.
  while (s.size() > 1 && s.front() == '0')
    s.remove_prefix(1);
  if (s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return in_i32(negative ? -v : v);
}

}  // namespace

std::optional<int32_t> parse_status_from_header(std::string_view header) {
  auto value = json::parse(util::trim_unicode_ws(header));
  if (!value) return std::nullopt;
  const json::JsonValue* status = value->find("status");  // nullptr also for a non-object
  if (status == nullptr) return std::nullopt;
  if (status->kind() == json::JsonValue::Kind::Int) return in_i32(*status->as_i64());
  if (const std::string* text = status->if_string()) return status_from_text(*text);
  return std::nullopt;  // integers above the i64 range, doubles, null, bools, arrays, objects
}

std::string preview_for_log(std::string_view text, size_t max_chars) {
  auto prefix = util::char_prefix(text, max_chars);
  std::string out;
  out.reserve(prefix.bytes + 8);
  for (char c : text.substr(0, prefix.bytes)) {
    if (c == '\n')
      out += "\\n";
    else
      out.push_back(c);
  }
  if (prefix.truncated) out += "...";
  return out;
}

}  // namespace corvane_sdk::dds::rpc
