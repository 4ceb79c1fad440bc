// Operations end to end over DDS: an RpcClient and an RpcOperationClient on one node, and a
// service played by the test on another (operation_service.hpp). Each test runs in its own
// network namespace (tests/netns_run.sh), so tests never see each other's services.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "sdk/src/dds/operation/client.hpp"
#include "sdk/src/dds/operation/request_header.hpp"
#include "sdk/src/dds/operation/test_hooks.hpp"
#include "tests/cpp/operation/operation_service.hpp"

namespace operation_e2e {
namespace {

namespace op = corvane_sdk::dds::operation;
using corvane_sdk::dds::rpc::RpcClient;
using corvane_sdk::types::Duration;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kService = "rt/TestOpApiTopic";
constexpr const char* kEvents = "rt/TestOpApiOperationEvent";
constexpr int32_t kApiId = 1100;

// Waits until the event pumps of earlier tests in this process have wound down.
int settled_pump_count() {
  for (int i = 0; i < 100 && op::testing::running_event_pumps() > 0; ++i)
    std::this_thread::sleep_for(5ms);
  return op::testing::running_event_pumps();
}

class OperationE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service's endpoints exist first; the client's startup wait lets them match the
    // client's before the first start request goes out.
    auto client =
        RpcClient::create({kService, Duration::from_secs(3), Duration::from_millis(300), 0});
    ASSERT_TRUE(client) << client.error().display();
    rpc = std::move(*client);
    auto created = op::RpcOperationClient::create(rpc->node(), kEvents);
    ASSERT_TRUE(created) << created.error().display();
    ops = std::move(*created);
    ASSERT_TRUE(service.wait_event_reader());
  }

  std::future<std::expected<op::ApiOperation, corvane_sdk::CorvaneError>> start_async(
      std::string body = "{}") {
    return std::async(std::launch::async, [this, body] {
      return ops->start(*rpc, kApiId, body, Duration::from_secs(2));
    });
  }
  op::ApiOperation start() {
    auto started = ops->start(*rpc, kApiId, "{}", Duration::from_secs(2));
    EXPECT_TRUE(started) << started.error().display();
    return std::move(*started);
  }
  long pending() { return op::testing::pending_count(*op::testing::Access::registry(*ops)); }

  OperationService service{kService, kEvents};
  std::shared_ptr<RpcClient> rpc;
  std::shared_ptr<op::RpcOperationClient> ops;
};

TEST_F(OperationE2e, StartThenIntermediateAndFinalEvents) {
  op::ApiOperation operation = start();
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].operation_id, operation.operation_id());
  EXPECT_EQ(requests[0].header, op::operation_header(kApiId, 1, operation.operation_id()));
  EXPECT_EQ(requests[0].body, "{}");
  EXPECT_EQ(operation.operation_id().size(), 36u);
  EXPECT_NE(requests[0].uuid, operation.operation_id());  // the exchange has its own uuid

  service.publish(operation.operation_id(), R"({"event_type":1,"status":-1})", "half way");
  service.publish(operation.operation_id(),
                  R"({"api_id":"1100","event_type":"2","result_code":"1","status":"0"})",
                  " audio ");
  auto result = operation.wait_timeout(Duration::from_secs(2));
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(result->api_id, kApiId);
  EXPECT_EQ(result->result_code, op::ApiOperationResultCode::Succeeded);
  EXPECT_EQ(std::move(*result).into_body().value(), " audio ");
  EXPECT_EQ(pending(), 0);
}

TEST_F(OperationE2e, EventBeforeTheStartReplyIsKept) {
  service.before_reply([&](const OperationService::Request& r) {
    service.publish(r.operation_id, R"({"event_type":2,"result_code":1,"status":0})", "early");
    std::this_thread::sleep_for(50ms);  // let the pump dispatch it before the reply goes out
  });
  op::ApiOperation operation = start();
  EXPECT_EQ(operation.wait_timeout(Duration::from_secs(2)).value().body, "early");
}

TEST_F(OperationE2e, StatusesAndResultCodesAsIntegersOrTexts) {
  struct Case {
    const char* header;
    const char* want;
  };
  const Case cases[] = {
      {R"({"event_type":2,"result_code":1,"status":0})", "ok:B"},
      {R"({"event_type":"2","result_code":"3","status":"0","message":"user stop"})",
       "RPC error: Request failed with status 0: user stop"},
      {R"({"event_type":2,"result_code":2,"status":"503"})",
       "RPC error: Motion request refused because the battery is low: operation finished with "
       "Aborted"},
      {R"({"event_type":2,"result_code":5,"status":100,"message":"m"})",
       "RPC error: RPC request timed out after 0ns"},
  };
  for (const Case& c : cases) {
    op::ApiOperation operation = start();
    service.publish(operation.operation_id(), c.header, "B");
    auto result = operation.wait_timeout(Duration::from_secs(2));
    ASSERT_TRUE(result) << c.header << ": " << result.error().display();
    auto body = std::move(*result).into_body();
    EXPECT_EQ(body ? "ok:" + *body : body.error().display(), c.want) << c.header;
  }
}

TEST_F(OperationE2e, ForeignAndUnreadableEventsLeaveTheOperationWaiting) {
  op::ApiOperation operation = start();
  service.publish("00000000-0000-4000-8000-000000000000", R"({"event_type":2,"result_code":1})");
  service.publish(operation.operation_id(), R"({"event_type":3,"result_code":1})");
  service.publish(operation.operation_id(), "not json");
  auto timed_out = operation.wait_timeout(Duration::from_millis(200));
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().display(), "RPC error: RPC request timed out after 200ms");
  EXPECT_EQ(pending(), 1);

  service.publish(operation.operation_id(), R"({"event_type":2,"result_code":1})", "finally");
  EXPECT_EQ(operation.wait_timeout(Duration::from_secs(2)).value().body, "finally");
}

TEST_F(OperationE2e, WaitNeverOutlivesItsDeadline) {
  op::ApiOperation operation = start();
  service.publish(operation.operation_id(), R"({"event_type":1})");
  const auto begin = Clock::now();
  auto result = operation.wait_timeout(Duration::from_millis(300));
  const auto waited = Clock::now() - begin;
  ASSERT_FALSE(result);
  EXPECT_TRUE(std::holds_alternative<corvane_sdk::RpcError::Timeout>(result.error().rpc()->kind));
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 450ms);
}

TEST_F(OperationE2e, BurstOf64EventsIsNotLost) {
  std::vector<op::ApiOperation> operations;
  for (int i = 0; i < 64; ++i)
    operations.push_back(start());
  // Each event is the final one of a different operation, so a lost event is a failed wait.
  for (int i = 0; i < 64; ++i) {
    service.publish(operations[i].operation_id(), R"({"event_type":2,"result_code":1})",
                    std::to_string(i));
  }
  for (int i = 0; i < 64; ++i) {
    auto result = operations[i].wait_timeout(Duration::from_secs(2));
    ASSERT_TRUE(result) << i << ": " << result.error().display();
    EXPECT_EQ(result->body, std::to_string(i));
  }
  EXPECT_EQ(pending(), 0);
}

TEST_F(OperationE2e, ReleasedOperationDropsLaterEvents) {
  std::string released_id;
  {
    op::ApiOperation released = start();
    released_id = released.operation_id();
    EXPECT_EQ(pending(), 1);
  }
  EXPECT_EQ(pending(), 0);
  service.publish(released_id, R"({"event_type":2,"result_code":1})", "dropped");
  // The client goes on serving new operations.
  op::ApiOperation next = start();
  service.publish(next.operation_id(), R"({"event_type":2,"result_code":1})", "next");
  EXPECT_EQ(next.wait_timeout(Duration::from_secs(2)).value().body, "next");
  EXPECT_EQ(pending(), 0);
}

TEST_F(OperationE2e, FailedStartIsDeregistered) {
  service.reply_header(R"({"status":409})");
  auto started = ops->start(*rpc, kApiId, "{}", Duration::from_secs(2));
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().display(),
            R"(RPC error: Request conflicts with current robot state: {"status":409})");
  EXPECT_EQ(pending(), 0);
}

TEST_F(OperationE2e, BrokenRegistryRefusesToStart) {
  op::testing::poison(*op::testing::Access::registry(*ops));
  auto started = ops->start(*rpc, kApiId, "{}");
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().display(), "RPC error: Bad request: operation registry poisoned");
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(service.requests().empty());  // nothing was sent
}

TEST_F(OperationE2e, PumpEndsSoonAfterTheLastHolderIsReleased) {
  // This fixture's own pump is running; wind the fixture's client down to count from zero.
  ops.reset();
  const int baseline = settled_pump_count();
  ASSERT_EQ(baseline, 0);

  auto created = op::RpcOperationClient::create(rpc->node(), kEvents);
  ASSERT_TRUE(created) << created.error().display();
  ops = std::move(*created);
  EXPECT_EQ(op::testing::running_event_pumps(), 1);
  std::optional<op::ApiOperation> operation(start());

  // The operation alone keeps the registry, and so the pump, alive.
  ops.reset();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(op::testing::running_event_pumps(), 1);
  service.publish(operation->operation_id(), R"({"event_type":2,"result_code":1})", "still");
  EXPECT_EQ(operation->wait_timeout(Duration::from_secs(2)).value().body, "still");

  operation.reset();
  const auto released = Clock::now();
  while (op::testing::running_event_pumps() > 0 && Clock::now() - released < 1s) {
    std::this_thread::sleep_for(1ms);
  }
  const auto took = Clock::now() - released;
  EXPECT_EQ(op::testing::running_event_pumps(), 0);
  // The pump notices within one 5 ms poll; the bound leaves room for a loaded sanitizer run.
  EXPECT_LT(took, 150ms) << std::chrono::duration<double, std::milli>(took).count() << " ms";
}

TEST(OperationClient, CreationFailuresAreErrorsAndStartNothing) {
  auto node = corvane_sdk::dds::DdsNode::create(0);
  ASSERT_TRUE(node) << node.error().display();
  const int before = settled_pump_count();

  // The event reader cannot be made: the DDS layer's error, unchanged.
  auto bad_topic = op::RpcOperationClient::create(*node, "bad*topic");
  ASSERT_FALSE(bad_topic);
  EXPECT_TRUE(
      std::holds_alternative<corvane_sdk::DdsError::InitFailed>(bad_topic.error().dds()->kind))
      << bad_topic.error().display();

  // The system refuses the pump's thread: an error, not a crash.
  op::testing::fail_next_thread_start();
  auto no_thread = op::RpcOperationClient::create(*node, kEvents);
  ASSERT_FALSE(no_thread);
  EXPECT_TRUE(no_thread.error().display().starts_with("failed to spawn thread: "))
      << no_thread.error().display();
  EXPECT_EQ(op::testing::running_event_pumps(), before);

  // Nothing is left broken: the next client starts normally.
  EXPECT_TRUE(op::RpcOperationClient::create(*node, kEvents));
}

}  // namespace
}  // namespace operation_e2e
