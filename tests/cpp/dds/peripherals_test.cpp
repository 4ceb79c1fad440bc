// Plain records and discovery seen from the robot's side: gripper samples byte for byte, writers
// that are announced but never written, clients on one participant that each withdraw their own
// endpoints when they go, and operation events.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/topics.hpp"
#include "tests/cpp/dds/e2e_support.hpp"

namespace dds_e2e {
namespace {

namespace topics = corvane_sdk::dds::topics;
using corvane_sdk::dds::DdsNode;
using corvane_sdk::dds::QosSet;
using corvane_sdk::dds::messages::GripperControl;
using corvane_sdk::dds::messages::LightControlMsg;
using corvane_sdk::dds::messages::SafeMode;

TEST(Peripherals, GripperSamplesArriveExactlyAndIdleWritersStayIdle) {
  auto robot = FakeRobot::start(R"({"gripper": true, "watch": [
      {"topic": "rt/light_control", "type": "corvane_interface::msg::dds_::LightControlMsg_"},
      {"topic": "rt/enter_safe_mode", "type": "corvane_msgs::msg::dds_::BinaryData_"}]})");
  ASSERT_TRUE(robot) << robot.error();
  auto node = DdsNode::create(0);
  ASSERT_TRUE(node) << node.error().display();
  auto gripper = node->publisher<GripperControl>(
      {topics::kGripperControlTopic, topics::kGripperControlType, QosSet::peripheral_command()});
  auto light = node->publisher<LightControlMsg>(
      {topics::kLightControlTopic, topics::kLightControlType, QosSet::peripheral_command()});
  auto safe = node->publisher<SafeMode>(
      {topics::kSafeModeTopic, topics::kSafeModeType, QosSet::safe_mode()});
  ASSERT_TRUE(gripper && light && safe);
  // Writers are volatile: the reader must have matched before the write.
  ASSERT_FALSE((*robot)->wait_for("publication", topics::kGripperControlTopic, 1).empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(kStartupWait.as_millis()));
  ASSERT_TRUE(gripper->write(GripperControl{1, 0, 500, 300}));

  auto samples = (*robot)->wait_for("sample", topics::kGripperControlTopic, 1);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(FakeRobot::text(samples[0], "hex"),
            "0001000001000000000000"
            "00f40100002c010000");
  EXPECT_EQ(samples[0].find("hand")->as_i64(), 1);
  EXPECT_EQ(samples[0].find("force")->as_i64(), 500);
  EXPECT_EQ(samples[0].find("speed")->as_i64(), 300);

  for (auto [topic, type] : {std::pair{topics::kLightControlTopic, topics::kLightControlType},
                             std::pair{topics::kSafeModeTopic, topics::kSafeModeType}}) {
    auto announced = (*robot)->wait_for("publication", topic, 1);
    ASSERT_EQ(announced.size(), 1u) << topic;
    EXPECT_EQ(FakeRobot::text(announced[0], "type"), type);
    EXPECT_TRUE((*robot)->records("sample", topic).empty()) << topic;
  }
}

TEST(Peripherals, ClientsShareOneParticipantAndADroppedClientsEndpointsLeaveAtOnce) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {"*": [{"body": "b"}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto a = make_client("rt/TestApiTopic");
  auto b = make_client("rt/TestApiTopic");
  ASSERT_TRUE(a && b);
  auto pubs = (*robot)->wait_for("publication", "rt/TestApiTopicReq", 2);
  auto subs = (*robot)->wait_for("subscription", "rt/TestApiTopicResp", 2);
  ASSERT_EQ(pubs.size(), 2u);
  ASSERT_EQ(subs.size(), 2u);
  std::set<std::string> participants;
  for (const auto& r : {pubs[0], pubs[1], subs[0], subs[1]})
    participants.insert(FakeRobot::text(r, "participant"));
  EXPECT_EQ(participants.size(), 1u);

  // The participant stays, but the dropped client's writer and reader are withdrawn from the
  // robot's view straight away; the other client's stay and keep working.
  a.reset();
  EXPECT_EQ((*robot)->wait_for("publication_gone", "rt/TestApiTopicReq", 1).size(), 1u);
  EXPECT_EQ((*robot)->wait_for("subscription_gone", "rt/TestApiTopicResp", 1).size(), 1u);
  auto r = b->call_with_header(R"({"api_id":1})", "", 1);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(*r, "b");
  EXPECT_EQ((*robot)->records("publication_gone").size(), 1u);
  EXPECT_EQ((*robot)->records("subscription_gone").size(), 1u);
}

// The process's participant outlives its clients, but not the process: a process that ends
// normally takes it, and whatever is still on it, off the wire at once, and its peers do not wait
// for its lease (10 s) to run out.
TEST(Peripherals, AProcessThatEndsLeavesAtOnce) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {}}})");
  ASSERT_TRUE(robot) << robot.error();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // Forked before this process has started DDS: the child is an ordinary process.
  const pid_t pid = fork();
  if (pid == 0) {
    close(go[1]);
    alarm(20);
    auto client = RpcClient::create({"rt/TestApiTopic", Duration::from_secs(1), Duration{}, 0});
    if (!client) _exit(2);
    char c;
    (void)read(go[0], &c, 1);
    std::exit(0);  // with the client still held
  }
  close(go[0]);
  EXPECT_EQ((*robot)->wait_for("publication", "rt/TestApiTopicReq", 1).size(), 1u);
  close(go[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ((*robot)->wait_for("publication_gone", "rt/TestApiTopicReq", 1).size(), 1u);
}

TEST(Peripherals, OperationEventsFollowTheAnswer) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {"*": [{"body": "started",
      "events": [{"topic": "rt/TestEvent", "header": "{\"status\":-1}", "body": "half"},
                 {"topic": "rt/TestEvent", "header": "{\"result_code\":1}", "body": "done",
                  "delay_ms": 50}]}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  auto events = client->node().subscribe_reader(
      {"rt/TestEvent", topics::kRpcRespType, QosSet::operation_event()});
  ASSERT_TRUE(events) << events.error().display();
  auto r = client->call_with_header(R"({"api_id":1,"operation_id":"op-7"})", "", 1);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ(*r, "started");
  for (const char* body : {"half", "done"}) {
    auto item = next_item(**events, std::chrono::seconds(3));
    ASSERT_TRUE(item && *item) << body;
    EXPECT_EQ((*item)->uuid, "op-7");
    EXPECT_EQ((*item)->body, body);
  }
  EXPECT_EQ((*robot)->stop(), 0);  // a clean stop on SIGTERM
}

}  // namespace
}  // namespace dds_e2e
