// The camera-mode service's request and reply, and its API ids.
#pragma once

#include <cstdint>

#include "json/record.hpp"

namespace corvane_sdk::client::vexa_camera {

// Carried as the integer "api_id" of each request header.
enum class VexaCameraApiId : int32_t { ChangeMode = 5001, GetStatus = 5002 };

// The codes of the two Python enumerations; the records carry plain integers so that any code
// passes unchanged.
enum class CameraSetMode : int32_t {
  CAMERA_MODE_NORMAL = 0,
  CAMERA_MODE_HIGH_RESOLUTION = 1,
  CAMERA_MODE_NORMAL_ENABLE = 2,
  CAMERA_MODE_HIGH_RESOLUTION_ENABLE = 3,
};

enum class CameraControlStatus : int32_t {
  CAMERA_STATUS_NORMAL = 0,
  CAMERA_STATUS_HIGH_RESOLUTION = 1,
  CAMERA_STATUS_ERROR = 2,
  CAMERA_STATUS_NULL = 3,
};

struct ChangeModeParameter {
  int32_t mode = 0;  // a CameraSetMode code
  static constexpr auto json_record() {
    return json::record("ChangeModeParameter", json::field("mode", &ChangeModeParameter::mode));
  }
};

// The reply of get_status: "status" is required, so a blank reply does not decode.
struct GetStatusResponse {
  int32_t status = 0;  // a CameraControlStatus code, kept raw
  static constexpr auto json_record() {
    return json::record("GetStatusResponse", json::field("status", &GetStatusResponse::status));
  }
};

}  // namespace corvane_sdk::client::vexa_camera
