// VisionClient: switches the robot's vision service on and off and asks it for the objects it
// detects. The client keeps nothing about the service's state; every operation is one exchange
// with the default time-out, sent whatever came before.
#pragma once

#include <vector>

#include "sdk/src/client/service_client.hpp"
#include "sdk/src/client/vision/api_ids.hpp"
#include "sdk/src/client/vision/detect_results.hpp"
#include "sdk/src/client/vision/requests.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk::client::vision {

// The focus ratio of get_detection_object.
inline constexpr float kDefaultFocusRatio = 0.33f;

// The detections in a reply: an array is the list itself; an object holds it under "objects"
// (other keys ignored); any other reply, or an object without "objects", holds none. One element
// that does not decode fails the whole list (Serialization error with the decoder's message).
Result<std::vector<DetectResults>> detections_of(const json::JsonValue& reply);

class VisionClient : public ServiceClient<VisionClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/VisionApiTopic";
  using Id = VisionApiId;

  Result<void> start_vision_service(bool enable_position, bool enable_color,
                                    bool enable_face_detection) const {
    return dds::rpc::call_serialized(
        *rpc_, Id::StartVisionService,
        StartVisionServiceParameter{enable_position, enable_color, enable_face_detection});
  }
  // The service expects the empty object here, not the empty text.
  Result<void> stop_vision_service() const {
    return dds::rpc::call_void(*rpc_, Id::StopVisionService, "{}");
  }
  Result<std::vector<DetectResults>> get_detection_object_with_ratio(float focus_ratio) const;
  Result<std::vector<DetectResults>> get_detection_object() const {
    return get_detection_object_with_ratio(kDefaultFocusRatio);
  }

 private:
  friend class ServiceClient<VisionClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::vision
