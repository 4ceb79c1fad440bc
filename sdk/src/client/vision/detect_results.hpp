// DetectResults: one object the vision service reports, exactly as it reported it (no field is
// checked against another or against a range). Decoded from an object with all eight keys
// (others ignored) or from an array of exactly eight values in field order; never written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::vision {

struct DetectResults {
  int64_t xmin = 0;
  int64_t ymin = 0;
  int64_t xmax = 0;
  int64_t ymax = 0;
  std::vector<float> position;  // any length
  std::string tag;
  float conf = 0.0f;              // not limited to 0..1
  std::vector<int32_t> rgb_mean;  // any length

  static constexpr auto json_record() {
    using R = DetectResults;
    return json::record("DetectResults", json::field("xmin", &R::xmin),
                        json::field("ymin", &R::ymin), json::field("xmax", &R::xmax),
                        json::field("ymax", &R::ymax), json::field("position", &R::position),
                        json::field("tag", &R::tag), json::field("conf", &R::conf),
                        json::field("rgb_mean", &R::rgb_mean));
  }
};

}  // namespace corvane_sdk::client::vision
