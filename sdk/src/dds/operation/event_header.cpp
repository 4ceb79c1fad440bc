/*
 * Turns an event sample's JSON header into an intermediate or final ApiOperationEvent. Numeric
 * fields go through parse_i64, which accepts both JSON integers and decimal texts. Only the header
 * is inspected; the uuid and body are copied from the sample unchanged.
 */
#include "sdk/src/dds/operation/event_header.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "sdk/src/json/reader.hpp"
#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::dds::operation {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<int64_t> parse_decimal_text(std::string_view text) {
  std::string_view digits = text;
  // Only one sign is stripped, so "+-5" keeps a '-' among its digits and is rejected.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (!is_digit(c)) return std::nullopt;
  }
  // from_chars takes a leading "-" but not "+"; the sign was checked above.
  std::string_view number = text.front() == '+' ? digits : text;
  int64_t value = 0;
  // For "+42", `number` is "42" and yields 42; for "-7" the whole text is parsed. A value beyond
  // the int64 range, such as twenty nines, fails with result_out_of_range.
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> parse_i64(const json::JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_integer()) return value->as_i64();  // nothing above the signed range
  if (const std::string* text = value->if_string()) return parse_decimal_text(*text);
  return std::nullopt;
}

std::optional<ApiOperationEvent> event_from_sample(const messages::RpcRespMsg& sample) {
  // Unicode whitespace around the header is trimmed first, so a padded header still parses.
  auto parsed = json::parse(util::trim_unicode_ws(sample.header));
  if (!parsed) return std::nullopt;
  // A header that is JSON but no object yields nothing for every key (find() gives nullptr), so
  // it is rejected for its missing "event_type".
  const json::JsonValue& header = *parsed;
  // A missing or unreadable api_id or status falls back to 0 instead of rejecting the sample; a
  // message that is not a string becomes empty.
  const int64_t api_id = parse_i64(header.find("api_id")).value_or(0);
  const int64_t status = parse_i64(header.find("status")).value_or(0);
  const json::JsonValue* message_value = header.find("message");
  const std::string* message_text = message_value ? message_value->if_string() : nullptr;
  std::string message = message_text ? *message_text : std::string();

  // A nullopt event_type equals neither 1 nor 2, so it falls through to rejection. For example,
  // {"event_type":"2","api_id":1100} gives a Final with api_id 1100, status 0 and an empty
  // message.
  const std::optional<int64_t> event_type = parse_i64(header.find("event_type"));
  if (event_type == 1) {
    return ApiOperationEvent{ApiOperationEvent::Intermediate{sample.uuid, api_id, status,
                                                             std::move(message), sample.body}};
  }
  if (event_type == 2) {
    return ApiOperationEvent{ApiOperationEvent::Final{
        ApiOperationResult{sample.uuid, api_id, status, std::move(message), sample.body,
                           result_code_from(parse_i64(header.find("result_code")))}}};
  }
  return std::nullopt;
}

}  // namespace corvane_sdk::dds::operation
