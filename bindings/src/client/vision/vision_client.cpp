/*
 * Fills VisionClient's method table with four SDK operations, and each runs through the blocking
 * bridge with call.
 */
#include "bindings/src/client/vision/vision_client.hpp"

#include "bindings/src/client/vision/detect_results.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::vision {
namespace {
using Sdk = corvane_sdk::client::vision::VisionClient;
using M = ClientMethods<PyVisionClient>;
using Detections = Returns<PyDetectResults>;  // a new list of new DetectResults
}  // namespace

// start_vision_service converts its three flags as bool, in the listed order, which is also their
// positional order. stop_vision_service gives None. The two detection getters return lists of
// DetectResults, and the second first converts focus_ratio as float.
PyMethodDef PyVisionClient::methods[] = {
    M::call<"start_vision_service", &Sdk::start_vision_service, Returns<>,
            Arg<"enable_position", bool>, Arg<"enable_color", bool>,
            Arg<"enable_face_detection", bool>>(),
    M::call<"stop_vision_service", &Sdk::stop_vision_service, Returns<>>(),
    M::call<"get_detection_object", &Sdk::get_detection_object, Detections>(),
    M::call<"get_detection_object_with_ratio", &Sdk::get_detection_object_with_ratio, Detections,
            Arg<"focus_ratio", float>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::vision
