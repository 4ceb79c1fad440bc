// The behaviour of the motion records themselves: the grasp force limit and the typed view of the
// status reply's action codes.
#include <gtest/gtest.h>

#include <vector>

#include "sdk/src/types/gripper.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk::types {
namespace {

using client::loco::GripperCommand;

// grasp clamps the force into 50..1000: 0 and 10 give 50, while 2000 and 65535 give 1000. It
// always uses FORCE mode at speed 500; open and close set position 0 and 1000 in POSITION mode.
TEST(GripperCommandTest, GraspLimitsForce) {
  struct Case {
    uint16_t force, applied;
  } cases[] = {{0, 50},    {10, 50},     {50, 50},     {51, 51},     {700, 700},
               {999, 999}, {1000, 1000}, {2000, 1000}, {65535, 1000}};
  for (const auto& c : cases) {
    auto cmd = GripperCommand::grasp(Hand::RIGHT, c.force);
    EXPECT_EQ(cmd.motion_param, c.applied) << c.force;
    EXPECT_EQ(cmd.mode, GripperMode::FORCE);
    EXPECT_EQ(cmd.hand, Hand::RIGHT);
    EXPECT_EQ(cmd.speed, 500);
  }
  EXPECT_EQ(GripperCommand::open(Hand::LEFT).motion_param, 0);
  EXPECT_EQ(GripperCommand::close(Hand::LEFT).motion_param, 1000);
  EXPECT_EQ(GripperCommand::close(Hand::LEFT).mode, GripperMode::POSITION);
}

TEST(GetStatusResponseTest, ActionsEnumKeepsKnownCodesInOrder) {
  // Seven raw codes give four actions: 99 and -1 are dropped, the repeated 3 appears twice, and
  // the raw list stays unchanged.
  GetStatusResponse s{2, 14, {15, 3, 99, -1, 3, 0, 16}};
  EXPECT_EQ(s.current_actions_enum(),
            (std::vector<Action>{Action::RUN_RECORDED_TRAJ, Action::HAND_CONTROL,
                                 Action::HAND_CONTROL, Action::UNKNOWN}));
  EXPECT_EQ(s.current_actions, (std::vector<int32_t>{15, 3, 99, -1, 3, 0, 16}));
  // A default record has no actions, so the typed view is empty too.
  EXPECT_TRUE(GetStatusResponse{}.current_actions_enum().empty());
}

}  // namespace
}  // namespace corvane_sdk::types
