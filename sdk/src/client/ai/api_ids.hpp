// The API ids of the AI chat service ("rt/AiApiTopic") and of the speech service
// ("rt/LuiApiTopic"). Each request carries its id as the integer "api_id" of its header; the
// service dispatches on it.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::ai {

enum class AiApiId : int32_t {
  StartAiChat = 2000,
  StopAiChat = 2001,
  Speak = 2002,
  StartFaceTracking = 2003,
  StopFaceTracking = 2004,
};

enum class LuiApiId : int32_t {
  StartAsr = 1000,
  StopAsr = 1001,
  StartTts = 1050,
  StopTts = 1051,
  SendTtsText = 1052,
  // Long-running operations: the final result arrives on the operation event topic.
  SynthesizeSpeech = 1100,
  RecognizeAudioOnce = 1101,
  StartAudioRecognizer = 1102,
  StopAudioRecognizer = 1103,
  RecognizeAudioInSession = 1104,
};

}  // namespace corvane_sdk::client::ai
