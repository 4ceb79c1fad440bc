/*
 * start_ai_chat and speak serialise their parameter record as the request body, while the stop and
 * face-tracking calls send the empty text; each is one exchange over rpc_ and returns only success
 * or the call's error.
 */
#include "sdk/src/client/ai/ai_client.hpp"

#include "sdk/src/dds/rpc/typed_calls.hpp"

namespace corvane_sdk::client::ai {

namespace rpc = dds::rpc;

Result<void> AiClient::start_ai_chat(const StartAiChatParameter& param) const {
  return rpc::call_serialized(*rpc_, AiApiId::StartAiChat, param);
}

Result<void> AiClient::stop_ai_chat() const {
  return rpc::call_void(*rpc_, AiApiId::StopAiChat, "");
}

Result<void> AiClient::speak(const SpeakParameter& param) const {
  return rpc::call_serialized(*rpc_, AiApiId::Speak, param);
}

Result<void> AiClient::start_face_tracking() const {
  return rpc::call_void(*rpc_, AiApiId::StartFaceTracking, "");
}

Result<void> AiClient::stop_face_tracking() const {
  return rpc::call_void(*rpc_, AiApiId::StopFaceTracking, "");
}

}  // namespace corvane_sdk::client::ai
