// The registry, the dispatch of event samples and the pending operation's wait, without DDS: the
// test plays the event pump by calling dispatch_event itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/dds/operation/api_operation.hpp"
#include "sdk/src/dds/operation/dispatch.hpp"
#include "sdk/src/dds/operation/test_hooks.hpp"
#include "sdk/src/log/filter.hpp"
#include "sdk/src/log/subscriber.hpp"
#include "sdk/src/log/test_hooks.hpp"

namespace corvane_sdk::dds::operation {
namespace {

using messages::RpcRespMsg;
using Clock = std::chrono::steady_clock;
using types::Duration;

constexpr const char* kTopic = "rt/TestOperationEvent";
constexpr const char* kFinalOk = R"({"event_type":2,"result_code":1,"status":0})";
constexpr const char* kProgress = R"({"event_type":1,"status":-1})";

std::mutex g_lines_mutex;
std::vector<std::string> g_lines;

// Registers operations by hand, as start() does before its request goes out, and catches the
// warnings that dispatching writes.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::testing::uninstall();
    {
      std::lock_guard lock(g_lines_mutex);
      g_lines.clear();
    }
    log::testing::set_hooks({.clock = nullptr, .thread_number = 1, .sink = [](std::string_view l) {
                               std::lock_guard lock(g_lines_mutex);
                               g_lines.emplace_back(l);
                             }});
    ASSERT_TRUE(log::install(*log::parse_filter("corvane_sdk::rpc=debug"), {.ansi = false}));
  }
  void TearDown() override {
    log::testing::uninstall();
    log::testing::set_hooks({});
  }

  ApiOperation add(const std::string& id) {
    EventChannel channel = EventChannel::create();
    EXPECT_TRUE(registry->with_lock(
        [&](OperationRegistry::Map& map) { map.insert_or_assign(id, std::move(channel.sender)); }));
    return ApiOperation(id, 1100, std::move(channel.receiver), registry);
  }
  void dispatch(const std::string& id, const std::string& header, const std::string& body = "") {
    dispatch_event(*registry, kTopic, RpcRespMsg{id, header, body});
  }
  static std::vector<std::string> lines() {
    std::lock_guard lock(g_lines_mutex);
    return g_lines;
  }

  std::shared_ptr<OperationRegistry> registry = std::make_shared<OperationRegistry>();
};

TEST_F(RegistryTest, FinalEventEndsTheWaitAndClosesTheOperation) {
  ApiOperation op = add("a");
  dispatch("a", kProgress, "half");
  dispatch("a", R"({"event_type":2,"result_code":"1","status":"0","api_id":1100})", " done ");
  EXPECT_EQ(testing::pending_count(*registry), 0);  // the final event removed it
  // Later events for the same id find nothing and are dropped silently.
  dispatch("a", "not json");

  auto result = op.wait_timeout(Duration::from_secs(1));
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(result->operation_id, "a");
  EXPECT_EQ(result->api_id, 1100);
  EXPECT_EQ(std::move(*result).into_body().value(), " done ");
  // The result was taken; waiting again fails at once, whatever the wait.
  for (int i = 0; i < 2; ++i) {
    auto again = i == 0 ? op.wait_timeout(Duration::from_secs(5)) : op.wait();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().display(),
              "RPC error: Request failed with status -1: operation event stream closed");
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(RegistryTest, UnreadableEventWarnsAndKeepsTheOperationWaiting) {
  ApiOperation op = add("b");
  dispatch("unknown-id", "not json");  // another operation's event: not even read
  dispatch("b", R"({"event_type":3,"result_code":1})");
  dispatch("b", "{");
  EXPECT_EQ(testing::pending_count(*registry), 1);

  auto all = lines();
  ASSERT_EQ(all.size(), 2u);
  for (const std::string& line : all) {
    EXPECT_TRUE(
        line.ends_with(" WARN ThreadId(01) corvane_sdk::rpc: failed to parse rpc operation "
                       "event topic=\"rt/TestOperationEvent\" operation_id=b\n"))
        << line;
  }
  // The wait goes on, and is served by a valid final event that follows.
  EXPECT_FALSE(op.wait_timeout(Duration::from_millis(20)));
  dispatch("b", kFinalOk, "x");
  EXPECT_EQ(op.wait_timeout(Duration::from_millis(20)).value().body, "x");
}

TEST_F(RegistryTest, WaitTimesOutOnIntermediateEventsOnlyAndStaysPending) {
  ApiOperation op = add("c");
  for (int i = 0; i < 3; ++i)
    dispatch("c", kProgress);
  const auto start = Clock::now();
  auto result = op.wait_timeout(Duration::from_millis(150));
  const auto waited = Clock::now() - start;
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().display(), "RPC error: RPC request timed out after 150ms");
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_LT(waited, std::chrono::milliseconds(400));
  EXPECT_EQ(testing::pending_count(*registry), 1);

  // Queued in time beats a deadline that has passed: even a zero wait returns it.
  dispatch("c", kFinalOk, "late");
  EXPECT_EQ(op.wait_timeout(Duration{}).value().body, "late");
}

TEST_F(RegistryTest, WaitIsWokenByAnEventFromAnotherThread) {
  // The unlimited wait, and a wait so long that its deadline does not fit the clock: it must
  // mean no deadline, not one that has already passed.
  const Duration waits[] = {Duration{}, Duration{UINT64_MAX, 999'999'999},
                            Duration::from_secs(uint64_t{1} << 40)};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "d" + std::to_string(i);
    ApiOperation op = add(id);
    std::thread pump([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      dispatch(id, kFinalOk, "woken");
    });
    auto result = i == 0 ? op.wait() : op.wait_timeout(waits[i]);
    pump.join();
    EXPECT_EQ(result.value().body, "woken") << i;
  }
}

TEST_F(RegistryTest, ReleaseDeregistersAndLaterEventsAreDropped) {
  {
    ApiOperation op = add("e");
    ApiOperation moved = std::move(op);  // only the last owner deregisters
    EXPECT_EQ(testing::pending_count(*registry), 1);
  }
  EXPECT_EQ(testing::pending_count(*registry), 0);
  dispatch("e", "not json");
  dispatch("e", kFinalOk);
  EXPECT_TRUE(lines().empty());

  // An entry whose receiving end is gone: its events are dropped, and the final one still
  // removes the entry.
  {
    EventChannel channel = EventChannel::create();
    ASSERT_TRUE(registry->with_lock([&](OperationRegistry::Map& map) {
      map.insert_or_assign("orphan", std::move(channel.sender));
    }));
  }
  dispatch("orphan", kProgress);
  EXPECT_EQ(testing::pending_count(*registry), 1);
  dispatch("orphan", kFinalOk);
  EXPECT_EQ(testing::pending_count(*registry), 0);
}

TEST_F(RegistryTest, EventsQueueWithoutAWaiter) {
  // The pump never waits for the caller: a burst is queued while nobody is receiving.
  ApiOperation op = add("f");
  for (int i = 0; i < 1000; ++i)
    dispatch("f", kProgress);
  dispatch("f", kFinalOk, "after burst");
  EXPECT_EQ(op.wait_timeout(Duration{}).value().body, "after burst");
}

TEST_F(RegistryTest, BrokenLockDropsEventsAndKeepsEntries) {
  std::optional<ApiOperation> op(add("g"));
  testing::poison(*registry);
  EXPECT_TRUE(registry->poisoned());
  // The event pump drops the sample, silently, even one that would warn.
  dispatch("g", kFinalOk, "lost");
  dispatch("g", "not json");
  EXPECT_FALSE(op->wait_timeout(Duration::from_millis(20)));
  EXPECT_TRUE(lines().empty());
  // Releasing leaves the entry in place rather than touching a map that cannot be trusted.
  op.reset();
  EXPECT_EQ(testing::pending_count(*registry), 1);
}

}  // namespace
}  // namespace corvane_sdk::dds::operation
