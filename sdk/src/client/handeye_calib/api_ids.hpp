// The API ids of the hand-eye calibration service, carried as the integer "api_id" of each
// request header.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::handeye_calib {

enum class HandEyeCalibApiId : int32_t {
  StartCalibration = 3100,
  StopCalibration = 3101,
  GetStatus = 3102,
  GetResult = 3103,
  ApplyResult = 3104,
};

}  // namespace corvane_sdk::client::handeye_calib
