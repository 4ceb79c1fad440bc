/*
 * Sends the detection request, with its focus ratio as JSON text, and turns the reply into a list
 * of detections. A failed call keeps its own error, and a list that does not decode becomes a
 * Serialization error.
 */
#include "sdk/src/client/vision/vision_client.hpp"

#include <utility>

namespace corvane_sdk::client::vision {

Result<std::vector<DetectResults>> detections_of(const json::JsonValue& reply) {
  const json::JsonValue* list = &reply;
  if (reply.is_object()) {
    list = reply.find("objects");
    if (list == nullptr) return std::vector<DetectResults>{};
  } else if (!reply.is_array()) {
    return std::vector<DetectResults>{};
  }
  auto decoded = json::from_value<std::vector<DetectResults>>(*list);
  if (!decoded) return std::unexpected(CorvaneError::Serialization{std::move(decoded.error())});
  return std::move(*decoded);
}

Result<std::vector<DetectResults>> VisionClient::get_detection_object_with_ratio(
    float focus_ratio) const {
  auto reply = dds::rpc::call_response<json::JsonValue>(
      *rpc_, Id::GetDetectionObject, json::to_json_text(GetDetectionObjectParameter{focus_ratio}));
  // A failed exchange is returned as it is; only a reply that arrived is decoded.
  if (!reply) return std::unexpected(std::move(reply.error()));
  return detections_of(*reply);
}

}  // namespace corvane_sdk::client::vision
