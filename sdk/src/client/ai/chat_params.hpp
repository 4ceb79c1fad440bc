// The parameters of the AI chat service's requests. They are only ever written: the JSON form of
// StartAiChatParameter is the body of a chat start and that of SpeakParameter the body of a speak
// request, both written straight from the record, so their keys go out in field order. Values are
// passed on as they are; what they mean is the service's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::ai {

struct TtsConfig {
  std::string voice_type;
  std::vector<int8_t> ignore_bracket_text;
  static constexpr auto json_record() {
    using R = TtsConfig;
    return json::record("TtsConfig", json::field("voice_type", &R::voice_type),
                        json::field("ignore_bracket_text", &R::ignore_bracket_text));
  }
};

struct LlmConfig {
  std::string system_prompt;
  std::string welcome_msg;
  std::string prompt_name;
  static constexpr auto json_record() {
    using R = LlmConfig;
    return json::record("LlmConfig", json::field("system_prompt", &R::system_prompt),
                        json::field("welcome_msg", &R::welcome_msg),
                        json::field("prompt_name", &R::prompt_name));
  }
};

struct AsrConfig {
  int32_t interrupt_speech_duration = 0;
  std::vector<std::string> interrupt_keywords;
  static constexpr auto json_record() {
    using R = AsrConfig;
    return json::record("AsrConfig",
                        json::field("interrupt_speech_duration", &R::interrupt_speech_duration),
                        json::field("interrupt_keywords", &R::interrupt_keywords));
  }
};

struct StartAiChatParameter {
  // Absent: the key is left out. An empty text is a present persona and is sent as "".
  std::optional<std::string> persona_id;
  bool interrupt_mode = false;
  AsrConfig asr_config;
  LlmConfig llm_config;
  TtsConfig tts_config;
  bool enable_face_tracking = false;
  static constexpr auto json_record() {
    using R = StartAiChatParameter;
    return json::record(
        "StartAiChatParameter", json::field("persona_id", &R::persona_id, json::kOmitEmpty),
        json::field("interrupt_mode", &R::interrupt_mode),
        json::field("asr_config", &R::asr_config), json::field("llm_config", &R::llm_config),
        json::field("tts_config", &R::tts_config),
        json::field("enable_face_tracking", &R::enable_face_tracking));
  }
};

struct SpeakParameter {
  std::string msg;
  static constexpr auto json_record() {
    return json::record("SpeakParameter", json::field("msg", &SpeakParameter::msg));
  }
};

}  // namespace corvane_sdk::client::ai
