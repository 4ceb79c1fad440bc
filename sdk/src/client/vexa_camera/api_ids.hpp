// The API ids of the camera-mode service, carried as the integer "api_id" of each request header.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::vexa_camera {

enum class VexaCameraApiId : int32_t { ChangeMode = 5001, GetStatus = 5002 };

}  // namespace corvane_sdk::client::vexa_camera
