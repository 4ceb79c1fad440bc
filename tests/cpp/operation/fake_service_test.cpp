// Operations against the fake robot service process: the service answers the start and then
// publishes the operation's events, in the orders a real service may produce them.
#include <gtest/gtest.h>

#include "sdk/src/dds/operation/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace op = corvane_sdk::dds::operation;
using corvane_sdk::dds::rpc::RpcClient;
using corvane_sdk::types::Duration;
using corvane_test::FakeRobot;

// One start request (API id 1100); `events` is the JSON list of the step's events.
std::string script(const std::string& events) {
  return R"({"event_topics": ["rt/TestOpEvent"], "services": {"rt/TestOpApiTopic": {"1100": [
      {"body": "started", "events": )" +
         events + "}]}}}";
}

struct Fixture {
  std::unique_ptr<FakeRobot> robot;
  std::shared_ptr<RpcClient> rpc;
  std::shared_ptr<op::RpcOperationClient> ops;
};

Fixture open(const std::string& events) {
  Fixture f;
  auto robot = FakeRobot::start(script(events));
  EXPECT_TRUE(robot) << robot.error();
  if (robot) f.robot = std::move(*robot);
  auto rpc = RpcClient::create(
      {"rt/TestOpApiTopic", Duration::from_secs(3), Duration::from_millis(300), 0});
  EXPECT_TRUE(rpc) << rpc.error().display();
  if (rpc) f.rpc = std::move(*rpc);
  auto ops = op::RpcOperationClient::create(f.rpc->node(), "rt/TestOpEvent");
  EXPECT_TRUE(ops) << ops.error().display();
  if (ops) f.ops = std::move(*ops);
  return f;
}

// Starts one operation and turns its final result into the body or the error.
std::expected<std::string, corvane_sdk::CorvaneError> final_body(Fixture& f,
                                                                 std::string& operation_id) {
  auto operation = f.ops->start(*f.rpc, 1100, "{}");
  if (!operation) return std::unexpected(std::move(operation.error()));
  operation_id = operation->operation_id();
  auto result = operation->wait_timeout(Duration::from_secs(3));
  if (!result) return std::unexpected(std::move(result.error()));
  return std::move(*result).into_body();
}

TEST(OperationFakeService, EventsAroundTheAnswerReachTheOperation) {
  // An intermediate event before the start reply, a foreign operation id, an unreadable
  // "event_type", a sample the event reader cannot decode (the pump must go on after it), then
  // the final result with its numbers written as texts.
  auto f = open(R"([
      {"topic": "rt/TestOpEvent", "header": "{\"event_type\":1,\"status\":-1}", "body": "early",
       "before_answer": true},
      {"topic": "rt/TestOpEvent", "uuid": "someone-else",
       "header": "{\"event_type\":2,\"result_code\":1,\"status\":0}", "body": "not ours"},
      {"topic": "rt/TestOpEvent", "header": "{\"event_type\":\"x\"}", "body": "unreadable"},
      {"topic": "rt/TestOpEvent", "malformed": "truncated",
       "header": "{\"event_type\":2,\"result_code\":1,\"status\":0}", "body": "undecodable"},
      {"topic": "rt/TestOpEvent", "delay_ms": 20,
       "header": "{\"event_type\":\"2\",\"result_code\":\"1\",\"status\":\"0\"}",
       "body": "the result"}])");
  ASSERT_TRUE(f.ops);
  std::string operation_id;
  auto body = final_body(f, operation_id);
  ASSERT_TRUE(body) << body.error().display();
  EXPECT_EQ(*body, "the result");

  auto requests = f.robot->records("request", "rt/TestOpApiTopicReq");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(FakeRobot::text(requests[0], "header"),
            R"({"api_id":1100,"call_mode":1,"operation_command":1,"operation_id":")" +
                operation_id + "\"}");
}

TEST(OperationFakeService, FinalFailureBecomesTheStatusError) {
  auto f = open(R"([{"topic": "rt/TestOpEvent",
      "header": "{\"event_type\":2,\"result_code\":4,\"status\":409,\"message\":\"busy\"}"}])");
  ASSERT_TRUE(f.ops);
  std::string operation_id;
  auto body = final_body(f, operation_id);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().display(), "RPC error: Request conflicts with current robot state: busy");
}

}  // namespace
