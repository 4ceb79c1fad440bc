// The camera-mode service's request and reply.
#pragma once

#include <cstdint>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::vexa_camera {

struct ChangeModeParameter {
  int32_t mode = 0;  // a camera mode code, passed on unchecked
  static constexpr auto json_record() {
    return json::record("ChangeModeParameter", json::field("mode", &ChangeModeParameter::mode));
  }
};

// The reply of get_status: "status" is required, so a blank reply does not decode.
struct GetStatusResponse {
  int32_t status = 0;  // the service's state code, kept raw
  static constexpr auto json_record() {
    return json::record("GetStatusResponse", json::field("status", &GetStatusResponse::status));
  }
};

}  // namespace corvane_sdk::client::vexa_camera
