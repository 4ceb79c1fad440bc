// The start request and the three replies of the hand-eye calibration service.
//
// The replies carry what the service reports and nothing is interpreted, except that get_result
// takes the reprojection error from result["rms_px"] when the service left it at zero
// (fill_reprojection_error). Every reply field has a default, so a reply may leave out any key,
// and an array gives the fields in order, as many as it has. A null "error" or "result" is the
// same as an absent one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/src/json/record.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::client::handeye_calib {

struct StartHandEyeCalibParameter {
  bool publish_feedback = true;
  // Left out of the request while absent; passed on unchecked (NaN and infinities as null).
  std::optional<double> square_size_m;

  static constexpr auto json_record() {
    using R = StartHandEyeCalibParameter;
    return json::record("StartHandEyeCalibParameter",
                        json::field("publish_feedback", &R::publish_feedback),
                        json::field("square_size_m", &R::square_size_m, json::kOmitEmpty));
  }
};

struct HandEyeCalibStatus {
  std::string status;
  std::string job_id;
  std::string stage;
  std::string started_at;  // as the service wrote it
  std::string finished_at;
  double progress = 0.0;
  int32_t stage2_done = 0;
  int32_t stage2_total = 0;
  int32_t stage3_done = 0;
  int32_t stage3_total = 0;
  std::optional<json::JsonValue> error;

  static constexpr auto json_record() {
    using R = HandEyeCalibStatus;
    constexpr auto d = json::kDefaulted;
    return json::record(
        "HandEyeCalibStatus", json::field("status", &R::status, d),
        json::field("job_id", &R::job_id, d), json::field("stage", &R::stage, d),
        json::field("started_at", &R::started_at, d),
        json::field("finished_at", &R::finished_at, d), json::field("progress", &R::progress, d),
        json::field("stage2_done", &R::stage2_done, d),
        json::field("stage2_total", &R::stage2_total, d),
        json::field("stage3_done", &R::stage3_done, d),
        json::field("stage3_total", &R::stage3_total, d), json::field("error", &R::error, d));
  }
};

struct HandEyeCalibResult {
  std::string status;
  std::string job_id;
  std::string summary;
  std::optional<json::JsonValue> result;
  double reprojection_error_px = 0.0;
  double progress = 0.0;
  int32_t stage2_done = 0;
  int32_t stage2_total = 0;
  int32_t stage3_done = 0;
  int32_t stage3_total = 0;
  std::optional<json::JsonValue> error;

  static constexpr auto json_record() {
    using R = HandEyeCalibResult;
    constexpr auto d = json::kDefaulted;
    return json::record(
        "HandEyeCalibResult", json::field("status", &R::status, d),
        json::field("job_id", &R::job_id, d), json::field("summary", &R::summary, d),
        json::field("result", &R::result, d),
        json::field("reprojection_error_px", &R::reprojection_error_px, d),
        json::field("progress", &R::progress, d), json::field("stage2_done", &R::stage2_done, d),
        json::field("stage2_total", &R::stage2_total, d),
        json::field("stage3_done", &R::stage3_done, d),
        json::field("stage3_total", &R::stage3_total, d), json::field("error", &R::error, d));
  }
};

struct HandEyeCalibApplyResult {
  std::string status;
  std::string applied_path;  // a path on the robot
  std::optional<json::JsonValue> error;

  static constexpr auto json_record() {
    using R = HandEyeCalibApplyResult;
    constexpr auto d = json::kDefaulted;
    return json::record("HandEyeCalibApplyResult", json::field("status", &R::status, d),
                        json::field("applied_path", &R::applied_path, d),
                        json::field("error", &R::error, d));
  }
};

// A zero reprojection error (either sign) means the service did not fill it in: it becomes
// result["rms_px"] when that is a JSON number, else +0.0. Any other value, NaN included, stays.
// `result` itself is left as it is.
void fill_reprojection_error(HandEyeCalibResult& reply);

}  // namespace corvane_sdk::client::handeye_calib
