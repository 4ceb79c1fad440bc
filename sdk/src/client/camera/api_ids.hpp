// The API ids of the camera service, carried as the integer "api_id" of each request header.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::camera {

enum class CameraApiId : int32_t { GetCameras = 3100 };

}  // namespace corvane_sdk::client::camera
