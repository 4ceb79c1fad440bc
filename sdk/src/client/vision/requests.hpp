// The request bodies of the vision service, written in field order.
#pragma once

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::vision {

struct StartVisionServiceParameter {
  bool enable_position = false;
  bool enable_color = false;
  bool enable_face_detection = false;

  static constexpr auto json_record() {
    using R = StartVisionServiceParameter;
    return json::record("StartVisionServiceParameter",
                        json::field("enable_position", &R::enable_position),
                        json::field("enable_color", &R::enable_color),
                        json::field("enable_face_detection", &R::enable_face_detection));
  }
};

// The ratio goes out as its own shortest 32-bit text ({"focus_ratio":0.33}); NaN and infinities
// as null. No range check: the service judges it.
struct GetDetectionObjectParameter {
  float focus_ratio = 0.0f;

  static constexpr auto json_record() {
    return json::record("GetDetectionObjectParameter",
                        json::field("focus_ratio", &GetDetectionObjectParameter::focus_ratio));
  }
};

}  // namespace corvane_sdk::client::vision
