// The seven session operations. Each decides under the session lock, releases it, makes at most
// one exchange, and records or clears the session only after the exchange succeeded.
#include <utility>

#include "sdk/src/client/ai/lui_client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/util/uuid.hpp"

namespace corvane_sdk::client::ai {

namespace rpc = dds::rpc;

Result<void> LuiClient::start_session(LuiApiId id, SessionSlot slot) const {
  // A recorded id makes start succeed at once without an exchange, so repeated starts send
  // nothing.
  auto running = with_sessions([&](LuiSessions& s) { return (s.*slot).has_value(); });
  if (!running) return std::unexpected(std::move(running.error()));
  if (*running) return {};

  // Each start uses a fresh random id. The lock is released before the exchange, so two concurrent
  // starts can both send, and the later store wins.
  std::string session_id = util::uuid_v4();
  auto sent = rpc::call_void(*rpc_, id, json::to_string(session_body(session_id)));
  // A failed send returns before anything is recorded, so the slot stays empty and the next start
  // tries again with a new id.
  if (!sent) return sent;
  return with_sessions([&](LuiSessions& s) { s.*slot = std::move(session_id); });
}

Result<void> LuiClient::stop_session(LuiApiId id, SessionSlot slot) const {
  // The id is copied out under the lock so that the exchange runs without holding it.
  auto recorded = with_sessions([&](LuiSessions& s) { return s.*slot; });
  if (!recorded) return std::unexpected(std::move(recorded.error()));
  if (!*recorded) return {};

  // A failed stop keeps the id, so that the next stop sends it again.
  auto sent = rpc::call_void(*rpc_, id, json::to_string(session_body(**recorded)));
  if (!sent) return sent;
  // The slot is cleared only after the service has accepted the stop.
  return with_sessions([&](LuiSessions& s) { (s.*slot).reset(); });
}

// Each wrapper passes its API id and the member pointer of its slot, so a start and its stop touch
// the same slot.
Result<void> LuiClient::start_asr() const {
  return start_session(LuiApiId::StartAsr, &LuiSessions::asr_session_id);
}

Result<void> LuiClient::stop_asr() const {
  return stop_session(LuiApiId::StopAsr, &LuiSessions::asr_session_id);
}

Result<void> LuiClient::start_audio_recognizer() const {
  return start_session(LuiApiId::StartAudioRecognizer, &LuiSessions::audio_recognizer_session_id);
}

Result<void> LuiClient::stop_audio_recognizer() const {
  return stop_session(LuiApiId::StopAudioRecognizer, &LuiSessions::audio_recognizer_session_id);
}

Result<void> LuiClient::start_tts(const std::string& voice_type) const {
  // The running session's voice type when it differs from the one asked for.
  struct Decision {
    bool running = false;
    std::optional<std::string> conflict;
  };
  // One locked read decides everything. If a session with the same voice type is running, the call
  // succeeds without an exchange. If the voice type differs, it fails with StateConflict naming
  // the running one. For example, while "default" runs, start_tts("calm") fails and
  // start_tts("default") succeeds.
  auto decided = with_sessions([&](LuiSessions& s) {
    Decision d;
    if (s.tts_session) {
      d.running = true;
      if (s.tts_session->voice_type != voice_type) d.conflict = s.tts_session->voice_type;
    }
    return d;
  });
  if (!decided) return std::unexpected(std::move(decided.error()));
  if (decided->conflict) {
    return std::unexpected(RpcError{RpcError::StateConflict{
        "TTS already started with voice type '" + *decided->conflict + "'"}});
  }
  if (decided->running) return {};

  std::string session_id = util::uuid_v4();
  json::JsonValue body = session_body(session_id);
  // session_body must yield an object, because if_object() is dereferenced without a check.
  body.if_object()->insert_or_assign("voice_type", json::JsonValue(voice_type));
  auto sent = rpc::call_void(*rpc_, LuiApiId::StartTts, json::to_string(body));
  if (!sent) return sent;
  return with_sessions([&](LuiSessions& s) {
    // The voice type is stored with the id so that later starts can compare against it.
    s.tts_session = TtsSession{std::move(session_id), voice_type};
  });
}

Result<void> LuiClient::stop_tts() const {
  // Works like stop_session on the TTS slot: with nothing recorded, the call succeeds without
  // sending, and the slot is cleared only after a successful stop.
  auto recorded = recorded_tts_session_id();
  if (!recorded) return std::unexpected(std::move(recorded.error()));
  if (!*recorded) return {};

  auto sent = rpc::call_void(*rpc_, LuiApiId::StopTts, json::to_string(session_body(**recorded)));
  if (!sent) return sent;
  return with_sessions([](LuiSessions& s) { s.tts_session.reset(); });
}

Result<void> LuiClient::send_tts_text(const std::string& text) const {
  // The text is sent as given, without the 1000-character check that synthesize_speech applies,
  // and no session state changes.
  auto session_id = tts_session_id();
  if (!session_id) return std::unexpected(std::move(session_id.error()));
  json::JsonValue body = session_body(*session_id);
  body.if_object()->insert_or_assign("text", json::JsonValue(text));
  return rpc::call_void(*rpc_, LuiApiId::SendTtsText, json::to_string(body));
}

}  // namespace corvane_sdk::client::ai
