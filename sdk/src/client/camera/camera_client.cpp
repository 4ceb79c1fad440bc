/*
 * One query: get_cameras sends CameraApiId::GetCameras through the shared device_query helper,
 * tagging the reply with kind CAMERA.
 */
#include "sdk/src/client/camera/camera_client.hpp"

namespace corvane_sdk::client::camera {

Result<types::DeviceInfo> CameraClient::get_cameras() const {
  return device_query(CameraApiId::GetCameras, types::DeviceInfoKind::CAMERA);
}

}  // namespace corvane_sdk::client::camera
