// Plain records and discovery seen from the robot's side: gripper samples byte for byte, writers
// that are announced but never written, one participant per client, and operation events.
#include <gtest/gtest.h>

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

TEST(Peripherals, EveryRpcClientIsAParticipantOfItsOwn) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto a = make_client("rt/TestApiTopic");
  auto b = make_client("rt/TestApiTopic");
  ASSERT_TRUE(a && b);
  auto pubs = (*robot)->wait_for("publication", "rt/TestApiTopicReq", 2);
  std::set<std::string> participants;
  for (const auto& p : pubs)
    participants.insert(FakeRobot::text(p, "participant"));
  EXPECT_EQ(participants.size(), 2u);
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
