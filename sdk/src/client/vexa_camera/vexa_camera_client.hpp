// VexaCameraClient: sets the mode of the robot's camera-control service and reads back the state
// it reports. Each operation is one exchange with the default time-out; get_status sends the
// empty text.
#pragma once

#include "sdk/src/client/service_client.hpp"
#include "sdk/src/client/vexa_camera/api_ids.hpp"
#include "sdk/src/client/vexa_camera/records.hpp"

namespace corvane_sdk::client::vexa_camera {

class VexaCameraClient : public ServiceClient<VexaCameraClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/VexaCameraControl";
  using Id = VexaCameraApiId;

  // Any code is sent as given; the service judges it.
  Result<void> change_mode(int32_t mode) const {
    return dds::rpc::call_serialized(*rpc_, Id::ChangeMode, ChangeModeParameter{mode});
  }
  Result<GetStatusResponse> get_status() const {
    return dds::rpc::call_response<GetStatusResponse>(*rpc_, Id::GetStatus, "");
  }

 private:
  friend class ServiceClient<VexaCameraClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::vexa_camera
