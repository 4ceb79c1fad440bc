// The operation's header texts: the start request's header and the reading of event headers,
// whose numbers services send as JSON integers or as decimal texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/src/dds/operation/event_header.hpp"
#include "sdk/src/dds/operation/request_header.hpp"
#include "sdk/src/json/reader.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using messages::RpcRespMsg;

TEST(OperationHeader, CompactWithKeysInAscendingOrder) {
  EXPECT_EQ(operation_header(1100, 1, "0b7e5a52-1c43-4a55-9d0e-2f6c1f0e9a11"),
            R"({"api_id":1100,"call_mode":1,"operation_command":1,)"
            R"("operation_id":"0b7e5a52-1c43-4a55-9d0e-2f6c1f0e9a11"})");
  // call_mode stays 1 whatever the command; texts are escaped as JSON strings.
  EXPECT_EQ(operation_header(-2147483648, 7, "a\"b"),
            R"({"api_id":-2147483648,"call_mode":1,"operation_command":7,"operation_id":"a\"b"})");
}

TEST(ParseI64, IntegersAndDecimalTextsOnly) {
  struct Case {
    const char* json;  // nullptr: the key is missing
    std::optional<int64_t> want;
  };
  const Case cases[] = {
      {"5", 5},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},   // above the signed range
      {"-9223372036854775809", std::nullopt},  // below it
      {"1.0", std::nullopt},
      {"1e2", std::nullopt},
      {R"("42")", 42},
      {R"("+5")", 5},
      {R"("-1")", -1},
      {R"("007")", 7},
      {R"("-9223372036854775808")", INT64_MIN},
      {R"("9223372036854775808")", std::nullopt},
      {R"(" 5")", std::nullopt},
      {R"("5 ")", std::nullopt},
      {R"("0x10")", std::nullopt},
      {R"("1.5")", std::nullopt},
      {R"("")", std::nullopt},
      {R"("+")", std::nullopt},
      {R"("+-5")", std::nullopt},
      {R"("--5")", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
      {R"({"a":1})", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<json::JsonValue> value;
    if (c.json) value = *json::parse(c.json);
    EXPECT_EQ(parse_i64(value ? &*value : nullptr), c.want) << (c.json ? c.json : "(missing)");
  }
}

// The event a header yields, in one line: "rejected", "intermediate api=.. status=.. msg=.." or
// "final api=.. status=.. code=.. msg=..".
std::string read(const std::string& header) {
  auto event = event_from_sample(RpcRespMsg{"op-1", header, "B"});
  if (!event) return "rejected";
  if (auto* i = std::get_if<ApiOperationEvent::Intermediate>(&event->kind)) {
    EXPECT_EQ(i->operation_id, "op-1");
    EXPECT_EQ(i->body, "B");
    return "intermediate api=" + std::to_string(i->api_id) +
           " status=" + std::to_string(i->status) + " msg=" + i->message;
  }
  const ApiOperationResult& r = std::get<ApiOperationEvent::Final>(event->kind).result;
  EXPECT_EQ(r.operation_id, "op-1");
  EXPECT_EQ(r.body, "B");
  return "final api=" + std::to_string(r.api_id) + " status=" + std::to_string(r.status) +
         " code=" + std::string(debug_name(r.result_code)) + " msg=" + r.message;
}

TEST(EventHeader, FieldsAsIntegersOrTexts) {
  struct Case {
    const char* header;
    const char* want;
  };
  const Case cases[] = {
      {R"({"event_type":"2","result_code":"1","status":"0"})",
       "final api=0 status=0 code=Succeeded msg="},
      {R"({"api_id":1100,"event_type":2,"result_code":3,"status":0,"message":"stopped"})",
       "final api=1100 status=0 code=Canceled msg=stopped"},
      {R"({"event_type":1,"api_id":"+7","status":-1,"message":"half"})",
       "intermediate api=7 status=-1 msg=half"},
      // Result codes outside 0..5 or unreadable read as Unknown.
      {R"({"event_type":2,"result_code":7})", "final api=0 status=0 code=Unknown msg="},
      {R"({"event_type":2,"result_code":-1})", "final api=0 status=0 code=Unknown msg="},
      {R"({"event_type":2,"result_code":1.0})", "final api=0 status=0 code=Unknown msg="},
      {R"({"event_type":2})", "final api=0 status=0 code=Unknown msg="},
      {R"({"event_type":2,"result_code":5,"status":8589934592})",
       "final api=0 status=8589934592 code=Timeout msg="},
      // A message that is not a string is no message; unreadable numbers fall back to 0.
      {R"({"event_type":2,"result_code":1,"message":42,"api_id":"x","status":null})",
       "final api=0 status=0 code=Succeeded msg="},
      {R"({"event_type":1,"message":{"a":"b"}})", "intermediate api=0 status=0 msg="},
      // Unicode white space around the header is allowed; a repeated key counts once, the last.
      {"\u00a0 {\"event_type\":1,\"event_type\":2} \n", "final api=0 status=0 code=Unknown msg="},
      {R"({"event_type":3})", "rejected"},
      {R"({"event_type":"1 "})", "rejected"},
      {R"({"event_type":1.0})", "rejected"},
      {R"({"status":0})", "rejected"},
      {R"([{"event_type":2}])", "rejected"},
      {R"("{\"event_type\":2}")", "rejected"},
      {"not json", "rejected"},
      {"", "rejected"},
      {R"({"event_type":2} x)", "rejected"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read(c.header), c.want) << c.header;
}

}  // namespace
}  // namespace corvane_sdk::dds::operation
