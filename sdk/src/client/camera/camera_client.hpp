// CameraClient: asks the robot's camera service which cameras it has. The answer is not
// interpreted: whatever JSON came back is handed on as a DeviceInfo of kind CAMERA.
#pragma once

#include "sdk/src/client/camera/api_ids.hpp"
#include "sdk/src/client/service_client.hpp"
#include "sdk/src/types/device_info.hpp"

namespace corvane_sdk::client::camera {

class CameraClient : public ServiceClient<CameraClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/CameraApiTopic";

  Result<types::DeviceInfo> get_cameras() const;

 private:
  friend class ServiceClient<CameraClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::camera
