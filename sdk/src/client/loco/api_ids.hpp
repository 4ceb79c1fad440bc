// The API ids of the locomotion service. Each request carries its id as the integer "api_id" of
// its header; the service dispatches on it. The values are the service's own table: 2002, 2003
// and 2014 are not in use, and several operations share one id, told apart by their bodies.
#pragma once

#include <cstdint>

namespace corvane_sdk::types {

enum class LocoApiId : int32_t {
  ChangeMode = 2000,
  MoveRobot = 2001,
  RotateHead = 2004,
  WaveHand = 2005,
  RotateHeadWithDirection = 2006,
  LieDown = 2007,
  GetUp = 2008,
  MoveHandEndEffector = 2009,
  ControlGripper = 2010,
  GetFrameTransform = 2011,
  SwitchHandEndEffectorControlMode = 2012,
  ControlDexterousHand = 2013,
  Handshake = 2015,
  Dance = 2016,
  GetMode = 2017,
  GetStatus = 2018,
  PushUp = 2019,
  PlaySound = 2020,
  StopSound = 2021,
  GetRobotInfo = 2022,
  StopHandEndEffector = 2023,
  Shoot = 2024,
  GetUpWithMode = 2025,
  ZeroTorqueDrag = 2026,
  RecordTrajectory = 2027,
  ReplayTrajectory = 2028,
  WholeBodyDance = 2029,
  UpperBodyCustomControl = 2030,
  ResetOdometry = 2031,
  LoadCustomTrainedTraj = 2032,
  ActivateCustomTrainedTraj = 2033,
  UnloadCustomTrainedTraj = 2034,
  EnterWbcGait = 2035,
  ExitWbcGait = 2036,
  MoveDualHandEndEffector = 2037,
  VisualKick = 2038,
  LionDancePrepare = 2039,
  LionDanceStart = 2040,
  LionDanceMove = 2041,
  SwitchGait = 2042,
  RotateHeadWithTime = 2043,
  GetSensors = 2044,
  GetHands = 2045,
  GetRobotModel = 2046,
};

}  // namespace corvane_sdk::types

namespace corvane_sdk::client::loco {
using types::LocoApiId;
}  // namespace corvane_sdk::client::loco
