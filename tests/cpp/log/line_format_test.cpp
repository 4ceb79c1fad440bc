/*
 * Tests the text of a log line: append_timestamp writes UTC with microseconds, and append_line
 * writes timestamp, padded level, thread number, span path, target, message and fields. The line
 * helper fixes the target and passes the fields as a span over the initializer list.
 */
#include "sdk/src/log/line_format.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane_sdk::log {
namespace {

// Wraps append_timestamp so that a time in whole seconds and nanoseconds can be compared as text.
std::string timestamp(int64_t seconds, uint32_t nanos) {
  std::string out;
  append_timestamp(out, {seconds, nanos});
  return out;
}

TEST(LineFormatTest, TimestampIsUtcWithMicroseconds) {
  EXPECT_EQ(timestamp(0, 0), "1970-01-01T00:00:00.000000Z");
  // Nanoseconds beyond the microsecond are cut off, not rounded.
  EXPECT_EQ(timestamp(1772719629, 123456999), "2026-03-05T14:07:09.123456Z");
  EXPECT_EQ(timestamp(951782400, 1000), "2000-02-29T00:00:00.000001Z");
  // Negative seconds count back from the epoch while the nanoseconds still add forward: -1 s plus
  // 999999000 ns is the last microsecond of 1969.
  EXPECT_EQ(timestamp(-1, 999999000), "1969-12-31T23:59:59.999999Z");
  // Years below 1000 keep four digits; from 10000 on they carry a "+".
  EXPECT_EQ(timestamp(-30610310400, 0), "0999-12-31T00:00:00.000000Z");
  EXPECT_EQ(timestamp(253402300799, 0), "9999-12-31T23:59:59.000000Z");
  EXPECT_EQ(timestamp(253402300800, 0), "+10000-01-01T00:00:00.000000Z");
}

std::string line(bool ansi, std::optional<Timestamp> ts, uint64_t thread,
                 const std::vector<SpanText>& spans, Level level, std::string_view message,
                 std::initializer_list<Field> fields) {
  std::string out;
  append_line(out, ansi, ts, thread, spans, level, "corvane_sdk::rpc", message,
              std::span<const Field>(fields.begin(), fields.size()));
  return out;
}

// 123456789 ns prints as .123456, with the trailing 789 dropped.
const Timestamp kTs{1772719629, 123456789};

TEST(LineFormatTest, PlainLine) {
  EXPECT_EQ(
      line(false, kTs, 1, {}, Level::Debug, "send rpc request",
           {Field::display("service_topic", "rt/LocoApiTopic"), Field::i64("api_id", -2000),
            Field::u64("timeout_ms", 5000), Field::quoted("topic", "rt/\"x\"\n")}),
      "2026-03-05T14:07:09.123456Z DEBUG ThreadId(01) corvane_sdk::rpc: send rpc request "
      "service_topic=rt/LocoApiTopic api_id=-2000 timeout_ms=5000 topic=\"rt/\\\"x\\\"\\n\"\n");
}

TEST(LineFormatTest, LevelsThreadNumbersSpansAndUnknownTime) {
  // A missing timestamp prints a placeholder; levels are padded to five characters, so INFO gets a
  // leading blank, and thread numbers get at least two digits.
  EXPECT_EQ(line(false, std::nullopt, 12, {}, Level::Info, "m", {}),
            "<unknown time>  INFO ThreadId(12) corvane_sdk::rpc: m\n");
  EXPECT_EQ(
      line(false, kTs, 123, {{"wait_for_future", ""}}, Level::Warn, "m", {}),
      "2026-03-05T14:07:09.123456Z  WARN ThreadId(123) wait_for_future: corvane_sdk::rpc: m\n");
  // Each span is its name, with its field text in braces when that text is non-empty; spans are
  // joined by colons, outer first, and an empty message leaves only the fields after the target.
  EXPECT_EQ(line(false, kTs, 3, {{"outer", "id=7 name=\"a\""}, {"inner", ""}}, Level::Trace, "",
                 {Field::display("k", "v")}),
            "2026-03-05T14:07:09.123456Z TRACE ThreadId(03) outer{id=7 name=\"a\"}:inner: "
            "corvane_sdk::rpc: k=v\n");
  EXPECT_EQ(line(false, kTs, 1, {}, Level::Error, "boom", {}),
            "2026-03-05T14:07:09.123456Z ERROR ThreadId(01) corvane_sdk::rpc: boom\n");
}

TEST(LineFormatTest, ColouredLine) {
  std::string span_fields;
  const Field f[] = {Field::i64("id", 7)};
  // With colour on, the span's field text already holds escape sequences when it goes into the
  // line.
  append_fields(span_fields, f, true);
  EXPECT_EQ(line(true, kTs, 1, {{"span", span_fields}}, Level::Debug, "msg",
                 {Field::display("a", "b"), Field::quoted("c", "d")}),
            "\x1b[2m2026-03-05T14:07:09.123456Z\x1b[0m \x1b[34mDEBUG\x1b[0m ThreadId(01) "
            "\x1b[1mspan{\x1b[0m\x1b[3mid\x1b[0m\x1b[2m=\x1b[0m7\x1b[1m}\x1b[0m\x1b[2m:\x1b[0m "
            "\x1b[2mcorvane_sdk::rpc:\x1b[0m msg "
            "\x1b[3ma\x1b[0m\x1b[2m=\x1b[0mb \x1b[3mc\x1b[0m\x1b[2m=\x1b[0m\"d\"\n");
  const std::pair<Level, std::string> colours[] = {{Level::Trace, "\x1b[35mTRACE"},
                                                   {Level::Info, "\x1b[32m INFO"},
                                                   {Level::Warn, "\x1b[33m WARN"},
                                                   {Level::Error, "\x1b[31mERROR"}};
  for (const auto& [level, text] : colours) {
    // Only each level's colour and padding are checked, between blanks and closed by the reset
    // sequence.
    EXPECT_NE(line(true, kTs, 1, {}, level, "m", {}).find(" " + text + "\x1b[0m "),
              std::string::npos);
  }
}

}  // namespace
}  // namespace corvane_sdk::log
