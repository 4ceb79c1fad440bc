// Fuzzes the reader of a reply header's status. Any text gives a status or none, never a crash;
// the answer is checked against a second reading built from the general JSON parser, so a header
// that the status reader and the parser see differently is found too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "fuzz/check.hpp"
#include "sdk/src/dds/rpc/status.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/util/unicode.hpp"

namespace json = corvane_sdk::json;
using corvane_fuzz::require;

namespace {

// The status by the rules, written independently of the code under test.
std::optional<int32_t> reference_status(std::string_view header) {
  auto value = json::parse(corvane_sdk::util::trim_unicode_ws(header));
  if (!value || !value->is_object()) return std::nullopt;
  const json::JsonValue* status = value->find("status");
  if (status == nullptr) return std::nullopt;
  // Unsigned values the parser keeps apart lie above the 64-bit signed range: never a status.
  if (auto v = status->as_i64(); v && status->kind() == json::JsonValue::Kind::Int) {
    if (*v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(*v);
  }
  const std::string* text = status->if_string();
  if (text == nullptr) return std::nullopt;
  std::string_view s = *text;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulate with a cap: any value past the 32-bit range is refused, however many digits.
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view header(reinterpret_cast<const char*>(data), size);
  const auto status = corvane_sdk::dds::rpc::parse_status_from_header(header);
  require(status == reference_status(header), "status agrees with the JSON parser's reading");
  (void)corvane_sdk::dds::rpc::preview_for_log(header, 200);
  return 0;
}
