// The long-running operations: synthesis and the two recognitions. Checks come first, then the
// session lookup, then the operation client; none of them sends anything when it fails.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "sdk/src/client/ai/lui_client.hpp"
#include "sdk/src/client/ai/speech_checks.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::client::ai {

template <class Reply>
Result<Reply> LuiClient::run_operation(LuiApiId id, std::string body, types::Duration wait) const {
  auto ops = operation_client();
  if (!ops) return std::unexpected(std::move(ops.error()));
  auto operation = (*ops)->start(*rpc_, static_cast<int32_t>(id), std::move(body), kStartTimeout);
  if (!operation) return std::unexpected(std::move(operation.error()));
  // From here `operation` is deregistered when this function returns, whatever the path.
  auto result = operation->wait_timeout(wait);
  if (!result) return std::unexpected(std::move(result.error()));
  auto text = std::move(*result).into_body();
  if (!text) return std::unexpected(std::move(text.error()));
  // Unlike a plain reply, a blank final body is no "{}": the reply's fields are required.
  auto reply = json::from_str<Reply>(util::trim_unicode_ws(*text));
  if (!reply) return std::unexpected(CorvaneError::Serialization{std::move(reply.error())});
  return std::move(*reply);
}

template Result<LuiSynthesizeSpeechResponse> LuiClient::run_operation(LuiApiId, std::string,
                                                                      types::Duration) const;
template Result<LuiRecognizeAudioResponse> LuiClient::run_operation(LuiApiId, std::string,
                                                                    types::Duration) const;

namespace {

// Room for a body that carries `texts` (Base64 audio can be megabytes): Base64 and most texts
// need no escapes, so the text is written without growing the buffer again and again.
size_t room_for(std::initializer_list<std::string_view> texts) {
  size_t n = 256;
  for (auto t : texts)
    n += t.size();
  return n;
}

// The request as a sorted object with the session and client ids added.
std::string with_ids(json::JsonValue request, const std::string& session_id,
                     const std::string& client_id, size_t room) {
  json::JsonValue::Object& object = *request.if_object();
  object.insert_or_assign("session_id", json::JsonValue(session_id));
  object.insert_or_assign("client_id", json::JsonValue(client_id));
  std::string body;
  body.reserve(room);
  json::append_value(body, request);
  return body;
}

size_t room_for(const LuiRecognizeAudioRequest& req) {
  return room_for({req.input_type, req.file_path, req.audio_base64, req.format});
}

}  // namespace

Result<LuiSynthesizeSpeechResponse> LuiClient::synthesize_speech(
    const LuiSynthesizeSpeechRequest& req) const {
  if (auto ok = check_synthesis_text(req.text); !ok) return std::unexpected(std::move(ok.error()));
  auto session_id = tts_session_id();
  if (!session_id) return std::unexpected(std::move(session_id.error()));
  return run_operation<LuiSynthesizeSpeechResponse>(
      LuiApiId::SynthesizeSpeech,
      with_ids(json::to_value(req), *session_id, client_id_, room_for({req.text, req.voice_type})),
      kSynthesisWait);
}

Result<LuiRecognizeAudioResponse> LuiClient::recognize_audio_once(
    const LuiRecognizeAudioRequest& req) const {
  if (auto ok = validate_recognize_audio(req); !ok) return std::unexpected(std::move(ok.error()));
  // Written in field order, straight from the record.
  std::string body;
  body.reserve(room_for(req));
  json::append_json_text(body, req);
  return run_operation<LuiRecognizeAudioResponse>(LuiApiId::RecognizeAudioOnce, std::move(body),
                                                  kRecognitionWait);
}

Result<LuiRecognizeAudioResponse> LuiClient::recognize_audio_in_session(
    const LuiRecognizeAudioRequest& req) const {
  if (auto ok = validate_recognize_audio(req); !ok) return std::unexpected(std::move(ok.error()));
  auto session_id = with_sessions([](LuiSessions& s) { return s.audio_recognizer_session_id; });
  if (!session_id) return std::unexpected(std::move(session_id.error()));
  if (!*session_id) {
    return std::unexpected(RpcError{RpcError::BadRequest{"audio recognizer is not started"}});
  }
  return run_operation<LuiRecognizeAudioResponse>(
      LuiApiId::RecognizeAudioInSession,
      with_ids(json::to_value(req), **session_id, client_id_, room_for(req)), kRecognitionWait);
}

}  // namespace corvane_sdk::client::ai
