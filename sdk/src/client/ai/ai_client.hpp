// AiClient: the SDK's handle to the robot's AI chat service on "rt/AiApiTopic". Each operation
// is one exchange with the client's default time-out of 5 s; the client keeps no chat, speech or
// face-tracking state, so a stop without a chat or a second start is sent like any other request
// and the service's reply decides. Operations without a parameter send the empty body, never "{}".
#pragma once

#include "sdk/src/client/ai/api_ids.hpp"
#include "sdk/src/client/ai/chat_params.hpp"
#include "sdk/src/client/service_client.hpp"

namespace corvane_sdk::client::ai {

using client::Result;

class AiClient : public ServiceClient<AiClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/AiApiTopic";

  // The parameter is written in its field order (persona_id first, and only when present).
  Result<void> start_ai_chat(const StartAiChatParameter& param) const;
  Result<void> stop_ai_chat() const;
  // The text is sent as it is, the empty text included.
  Result<void> speak(const SpeakParameter& param) const;
  Result<void> start_face_tracking() const;
  Result<void> stop_face_tracking() const;

 private:
  friend class ServiceClient<AiClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::ai
