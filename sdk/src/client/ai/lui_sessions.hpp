// The speech sessions a LuiClient has started and not yet stopped. Only the client's own start
// and stop calls change them: the service does not tell the client when it ends a session.
#pragma once

#include <optional>
#include <string>

namespace corvane_sdk::client::ai {

struct TtsSession {
  std::string session_id;
  std::string voice_type;  // what it was started with; a start with another one is refused
};

struct LuiSessions {
  std::optional<std::string> asr_session_id;
  std::optional<std::string> audio_recognizer_session_id;
  std::optional<TtsSession> tts_session;
};

}  // namespace corvane_sdk::client::ai
