// HandEyeCalibClient: runs calibration jobs of the robot's hand-eye calibration service. The job
// lives on the robot; the client keeps no job state, so the operations may come in any order and
// the service's answer decides. Each operation is one exchange with the default time-out; stop
// and the three queries send the empty text.
#pragma once

#include "sdk/src/client/handeye_calib/api_ids.hpp"
#include "sdk/src/client/handeye_calib/records.hpp"
#include "sdk/src/client/service_client.hpp"

namespace corvane_sdk::client::handeye_calib {

class HandEyeCalibClient : public ServiceClient<HandEyeCalibClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/HandEyeCalibApiTopic";
  using Id = HandEyeCalibApiId;

  Result<void> start_calibration(const StartHandEyeCalibParameter& param) const {
    return dds::rpc::call_serialized(*rpc_, Id::StartCalibration, param);
  }
  Result<void> stop_calibration() const {
    return dds::rpc::call_void(*rpc_, Id::StopCalibration, "");
  }
  Result<HandEyeCalibStatus> get_status() const {
    return dds::rpc::call_response<HandEyeCalibStatus>(*rpc_, Id::GetStatus, "");
  }
  // With the reprojection error filled in from result["rms_px"] when the service left it at 0.
  Result<HandEyeCalibResult> get_result() const {
    auto reply = dds::rpc::call_response<HandEyeCalibResult>(*rpc_, Id::GetResult, "");
    if (reply) fill_reprojection_error(*reply);
    return reply;
  }
  Result<HandEyeCalibApplyResult> apply_result() const {
    return dds::rpc::call_response<HandEyeCalibApplyResult>(*rpc_, Id::ApplyResult, "");
  }

 private:
  friend class ServiceClient<HandEyeCalibClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::handeye_calib
