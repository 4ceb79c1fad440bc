// The pure pieces of the exchange: topic pairing, reading the reply status and the log previews.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/rpc/status.hpp"

namespace {

using corvane_sdk::dds::rpc::base_topic;
using corvane_sdk::dds::rpc::parse_status_from_header;
using corvane_sdk::dds::rpc::preview_for_log;

// Each case gives base_topic an input and its expected result. White space is trimmed, including
// U+3000. An empty result after trimming falls back to rt/LocoApiTopic. Exactly one trailing "Req"
// or "Resp" is then cut, so a topic that is nothing but a suffix pairs to an empty base.
TEST(TopicPairing, BaseTopic) {
  struct Case {
    const char* service_topic;
    const char* base;
  };
  const Case cases[] = {
      {"rt/VisionApiTopic", "rt/VisionApiTopic"},
      {"  rt/VisionApiTopic\t\n", "rt/VisionApiTopic"},
      {"rt/VisionApiTopicReq", "rt/VisionApiTopic"},
      {"rt/VisionApiTopicResp", "rt/VisionApiTopic"},
      {" rt/VisionApiTopicReq ", "rt/VisionApiTopic"},
      {"", "rt/LocoApiTopic"},
      {" \t ", "rt/LocoApiTopic"},
      {"\xE3\x80\x80", "rt/LocoApiTopic"},  // U+3000 is white space too
      {"Req", ""},
      {"Resp", ""},
      {"xReqResp", "xReq"},  // one suffix only
      {"xRespReq", "xResp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(base_topic(c.service_topic), c.base) << c.service_topic;
}

// parse_status_from_header takes an int32 written either as a JSON integer or as a string of
// digits with an optional sign and leading zeros, and the last duplicate key counts. Floats, inner
// blanks, out-of-range values, non-objects and trailing text all give no status.
TEST(ReplyStatus, ParseStatusFromHeader) {
  struct Case {
    const char* header;
    // nullopt means the header carries no usable status, which the exchange treats as success.
    std::optional<int32_t> status;
  };
  const Case cases[] = {
      {R"({"status":0})", 0},
      {R"(  {"status":409}  )", 409},
      {R"({"status":-1})", -1},
      {R"({"status":"0400"})", 400},
      {R"({"status":"+5"})", 5},
      {R"({"status":"-1"})", -1},
      {R"({"status":"007"})", 7},
      {R"({"status":-2147483648})", INT32_MIN},
      {R"({"status":"-2147483648"})", INT32_MIN},
      {R"({"status":2147483647})", INT32_MAX},
      {R"({"status":1,"status":2})", 2},  // the last one counts
      {R"({"message":"x","status":500})", 500},
      // No usable status: the reply counts as success.
      {"", std::nullopt},
      {"not json", std::nullopt},
      {"[1]", std::nullopt},
      {R"({"code":5})", std::nullopt},
      {R"({"Status":5})", std::nullopt},
      {R"({"status":null})", std::nullopt},
      {R"({"status":1.0})", std::nullopt},
      {R"({"status":1e2})", std::nullopt},
      {R"({"status":" 5"})", std::nullopt},
      {R"({"status":"5 "})", std::nullopt},
      {R"({"status":""})", std::nullopt},
      {R"({"status":"-"})", std::nullopt},
      {R"({"status":2147483648})", std::nullopt},
      {R"({"status":"2147483648"})", std::nullopt},
      {R"({"status":-2147483649})", std::nullopt},
      {R"({"status":true})", std::nullopt},
      {R"({"status":[0]})", std::nullopt},
      {R"({"status":0} x)", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_status_from_header(c.header), c.status) << c.header;
}

// The limit counts characters, and "..." is appended only when something was cut: 301 'a' with a
// limit of 300 gives 300 'a' followed by "...".
TEST(LogPreview, CutsByCharactersAndEscapesLineFeeds) {
  const std::string exact(300, 'a');
  EXPECT_EQ(preview_for_log(exact, 300), exact);
  EXPECT_EQ(preview_for_log(exact + "b", 300), exact + "...");
  // Characters beyond ASCII count once each, however many bytes they take.
  std::string wide;
  for (int i = 0; i < 201; ++i)
    wide += "\xC3\xA9";
  std::string wide_200;
  for (int i = 0; i < 200; ++i)
    wide_200 += "\xC3\xA9";
  // With 201 two-byte characters and a limit of 200, the cut falls after 400 bytes, not after 200.
  EXPECT_EQ(preview_for_log(wide, 200), wide_200 + "...");
  // Only line feeds are escaped, as "\n"; carriage returns and tabs pass through unchanged.
  EXPECT_EQ(preview_for_log("{\"a\":\n1}\r\t", 200), "{\"a\":\\n1}\r\t");
  EXPECT_EQ(preview_for_log("", 200), "");
}

}  // namespace
