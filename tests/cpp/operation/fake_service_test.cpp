// Operations against the fake robot service process: the service answers the start and then
// publishes the operation's events, in the orders a real service may produce them.
#include <gtest/gtest.h>

#include <chrono>

#include "sdk/src/dds/operation/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace op = corvane_sdk::dds::operation;
using corvane_sdk::dds::rpc::RpcClient;
using corvane_sdk::types::Duration;
using corvane_test::FakeRobot;

// One start request (API id 1100); `events` is the JSON list of the step's events. With
// `keep_all` the service's writers keep every sample, so that a burst reaches the client whole.
std::string script(const std::string& events, bool keep_all = false) {
  return std::string(R"({"keep_all": )") + (keep_all ? "true" : "false") +
         R"(, "event_topics": ["rt/TestOpEvent"], "services": {"rt/TestOpApiTopic": {"1100": [
      {"body": "started", "events": )" +
         events + "}]}}}";
}

struct Fixture {
  std::unique_ptr<FakeRobot> robot;
  std::shared_ptr<RpcClient> rpc;
  std::shared_ptr<op::RpcOperationClient> ops;
};

Fixture open(const std::string& events, bool keep_all = false) {
  Fixture f;
  auto robot = FakeRobot::start(script(events, keep_all));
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

// Starts one operation and turns its final result into the body or the error. `waited` is how
// long the wait for the final result took.
std::expected<std::string, corvane_sdk::CorvaneError> final_body(
    Fixture& f, std::string& operation_id, std::chrono::steady_clock::duration* waited = nullptr) {
  auto operation = f.ops->start(*f.rpc, 1100, "{}");
  if (!operation) return std::unexpected(std::move(operation.error()));
  operation_id = operation->operation_id();
  const auto begin = std::chrono::steady_clock::now();
  auto result = operation->wait_timeout(Duration::from_secs(3));
  if (waited != nullptr) *waited = std::chrono::steady_clock::now() - begin;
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

// Every speech client of the robot shares the event topic. A final event with a burst of other
// operations' events right behind it, or amid samples the reader cannot decode, still reaches its
// operation at once, every time.
TEST(OperationFakeService, FinalEventArrivesThroughBurstsOfOtherTraffic) {
  constexpr const char* kFinal = R"("header": "{\"event_type\":2,\"result_code\":1}")";
  struct Case {
    const char* name;
    std::string events;
  };
  const Case cases[] = {
      {"10000 events of another operation right after the final",
       std::string(R"([{"topic": "rt/TestOpEvent", "body": "the result", )") + kFinal +
           R"(}, {"topic": "rt/TestOpEvent", "uuid": "another-operation", "body": "not ours",
                  "repeat": 10000, )" +
           kFinal + "}]"},
      {"undecodable samples at 1000/s from 200 ms before to 200 ms after the final",
       std::string(R"([{"topic": "rt/TestOpEvent", "malformed": "truncated", "repeat": 400,
                        "rate": 1000, )") +
           kFinal + R"(}, {"topic": "rt/TestOpEvent", "delay_ms": 200, "body": "the result", )" +
           kFinal + "}]"},
  };
  for (const Case& c : cases) {
    auto f = open(c.events, true);
    ASSERT_TRUE(f.ops) << c.name;
    // The step repeats for every start.
    for (int round = 0; round < 3; ++round) {
      std::string operation_id;
      std::chrono::steady_clock::duration waited{};
      auto body = final_body(f, operation_id, &waited);
      ASSERT_TRUE(body) << c.name << ", round " << round << ": " << body.error().display();
      EXPECT_EQ(*body, "the result") << c.name;
      EXPECT_LT(waited, std::chrono::milliseconds(800)) << c.name << ", round " << round;
    }
  }
}

}  // namespace
