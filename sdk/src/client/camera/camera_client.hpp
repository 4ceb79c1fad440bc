// CameraClient: asks the robot's camera service which cameras it has. The answer is not
// interpreted: whatever JSON came back is handed on as a DeviceInfo of kind CAMERA.
#pragma once

#include <cstdint>

#include "sdk/src/client/service_client.hpp"
#include "sdk/src/types/device_info.hpp"

namespace corvane_sdk::client::camera {

// The API ids of the camera service, carried as the integer "api_id" of the request header.
enum class CameraApiId : int32_t { GetCameras = 3100 };

class CameraClient : public ServiceClient<CameraClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/CameraApiTopic";

  Result<types::DeviceInfo> get_cameras() const;

 private:
  friend class ServiceClient<CameraClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::camera
