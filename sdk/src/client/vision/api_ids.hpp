// The API ids of the vision service, carried as the integer "api_id" of each request header.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::vision {

enum class VisionApiId : int32_t {
  StartVisionService = 3000,
  StopVisionService = 3001,
  GetDetectionObject = 3002,
};

}  // namespace corvane_sdk::client::vision
