// The installed subscriber end to end: level check, filter, spans, thread numbers and the line that
// reaches the sink.
#include "sdk/src/log/subscriber.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sdk/src/log/log.hpp"
#include "sdk/src/log/test_hooks.hpp"
#include "sdk/src/log/thread_number.hpp"

namespace corvane_sdk::log {
namespace {

// Lines handed to the sink by capture; SetUp clears them, so each test sees only its own.
std::vector<std::string> g_lines;

void capture(std::string_view line) {
  g_lines.emplace_back(line);
}

// A clock hook that always succeeds, with the instant that prints as 2026-03-05T14:07:09.123456Z.
bool fixed_clock(int64_t& seconds, uint32_t& nanos) {
  seconds = 1772719629;
  nanos = 123456789;
  return true;
}

class SubscriberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The subscriber is process-wide and install succeeds only once, so each test removes it here
    // and again in TearDown.
    testing::uninstall();
    g_lines.clear();
    // Clock and sink are replaced; with thread_number left at 0,
    // InstallOnceSetsThresholdAndFilters checks only the text before and after the thread number.
    testing::set_hooks({.clock = fixed_clock, .thread_number = 0, .sink = capture});
  }
  void TearDown() override {
    testing::uninstall();
    testing::set_hooks({});
  }
  static void install_plain(std::string_view directives) {
    ASSERT_TRUE(install(*parse_filter(directives), {.ansi = false}));
  }
};

TEST_F(SubscriberTest, NothingPassesWithoutSubscriber) {
  EXPECT_FALSE(level_enabled(Level::Error));
  EXPECT_FALSE(enabled(Level::Error, "corvane_sdk::rpc"));
  event(Level::Error, "corvane_sdk::rpc", "dropped");
  SpanGuard span(Level::Error, "corvane_sdk::rpc", "dropped_span");
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(SubscriberTest, InstallOnceSetsThresholdAndFilters) {
  ASSERT_TRUE(install(Filter::default_filter(), {.ansi = false}));
  // The second install returns false and the first filter stays in force, so trace remains
  // disabled below.
  EXPECT_FALSE(install(*parse_filter("trace"), {.ansi = false}));  // first one stays
  EXPECT_TRUE(level_enabled(Level::Debug));
  EXPECT_FALSE(level_enabled(Level::Trace));

  event(Level::Debug, "corvane_sdk::rpc", "send rpc request",
        {Field::display("service_topic", "rt/LocoApiTopic"), Field::i64("api_id", 2000)});
  event(Level::Trace, "corvane_sdk::rpc", "too verbose");
  // Error is above debug, but the default filter has no directive for cyclonedds, so the filter,
  // not the level, drops it.
  event(Level::Error, "cyclonedds", "other target");
  ASSERT_EQ(g_lines.size(), 1u);
  const std::string expected_prefix = "2026-03-05T14:07:09.123456Z DEBUG ThreadId(";
  EXPECT_EQ(g_lines[0].substr(0, expected_prefix.size()), expected_prefix);
  EXPECT_TRUE(g_lines[0].ends_with(
      ") corvane_sdk::rpc: send rpc request service_topic=rt/LocoApiTopic api_id=2000\n"))
      << g_lines[0];
}

TEST_F(SubscriberTest, UnreadableClockAndColour) {
  testing::set_hooks(
      {.clock = [](int64_t&, uint32_t&) { return false; }, .thread_number = 7, .sink = capture});
  ASSERT_TRUE(install(*parse_filter("warn"), {.ansi = true}));
  event(Level::Warn, "x", "m");
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0],
            "\x1b[2m<unknown time>\x1b[0m \x1b[33m WARN\x1b[0m ThreadId(07) \x1b[2mx:\x1b[0m m\n");
}

TEST_F(SubscriberTest, SpansNestPerThreadAndOnlyWhenEnabled) {
  // Thread number 1 for every thread, so the other thread's line below shows ThreadId(01) as well.
  testing::set_hooks({.clock = fixed_clock, .thread_number = 1, .sink = capture});
  install_plain("corvane_sdk_bindings::runtime=trace,corvane_sdk::rpc=debug");
  {
    SpanGuard outer(Level::Trace, "corvane_sdk_bindings::runtime", "wait_for_future");
    // Its target is enabled only at debug, so this trace span is never entered and is missing from
    // the span path.
    SpanGuard skipped(Level::Trace, "corvane_sdk::rpc", "not_enabled");
    SpanGuard inner(Level::Debug, "corvane_sdk::rpc", "call",
                    {Field::i64("api_id", 2000), Field::quoted("topic", "rt/x")});
    event(Level::Debug, "corvane_sdk::rpc", "inside");
    // Another thread has its own, empty, span stack.
    std::thread([] { event(Level::Debug, "corvane_sdk::rpc", "other thread"); }).join();
  }
  event(Level::Debug, "corvane_sdk::rpc", "after");
  // The other thread's event carries no spans, and once the guards leave scope their spans are
  // gone from this thread too.
  ASSERT_EQ(g_lines.size(), 3u);
  const std::string head = "2026-03-05T14:07:09.123456Z DEBUG ThreadId(01) ";
  EXPECT_EQ(g_lines[0], head +
                            "wait_for_future:call{api_id=2000 topic=\"rt/x\"}: "
                            "corvane_sdk::rpc: inside\n");
  EXPECT_EQ(g_lines[1], head + "corvane_sdk::rpc: other thread\n");
  EXPECT_EQ(g_lines[2], head + "corvane_sdk::rpc: after\n");
}

// Runs without hooks: the main thread is number 1, and each new thread gets a higher number and
// keeps it on later calls.
TEST(ThreadNumberTest, MainThreadIsOneOthersGetNewNumbers) {
  EXPECT_EQ(current_thread_number(), 1u);
  uint64_t a = 0, b = 0, a_again = 0;
  std::thread([&] {
    a = current_thread_number();
    a_again = current_thread_number();
  }).join();
  std::thread([&] { b = current_thread_number(); }).join();
  EXPECT_GT(a, 1u);
  EXPECT_EQ(a, a_again);
  EXPECT_GT(b, a);
}

}  // namespace
}  // namespace corvane_sdk::log
