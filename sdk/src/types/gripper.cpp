/*
 * Builds ready-made gripper commands at the default speed of 500; open and close target the two
 * ends of the position range, 0 and 1000.
 */
#include "sdk/src/types/gripper.hpp"

#include <algorithm>

namespace corvane_sdk::client::loco {

GripperCommand GripperCommand::open(types::Hand hand) {
  return {hand, types::GripperMode::POSITION, kOpenPosition, kDefaultSpeed};
}

GripperCommand GripperCommand::close(types::Hand hand) {
  return {hand, types::GripperMode::POSITION, kClosedPosition, kDefaultSpeed};
}

GripperCommand GripperCommand::grasp(types::Hand hand, uint16_t force) {
  // A force of 20 becomes 50, and a force of 2000 becomes 1000.
  return {hand, types::GripperMode::FORCE, std::clamp(force, kMinGraspForce, kMaxGraspForce),
          kDefaultSpeed};
}

}  // namespace corvane_sdk::client::loco
