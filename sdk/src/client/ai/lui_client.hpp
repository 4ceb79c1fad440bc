// LuiClient: the SDK's handle to the robot's speech service on "rt/LuiApiTopic".
//
// Beside its RpcClient it holds a client id (a version 4 UUID drawn at construction and sent in
// every session, synthesis and in-session recognition body), the sessions it has started, and the
// operation client of the long-running operations, made on first use on the RpcClient's node
// with the event topic "rt/LuiApiOperationEvent" (so no event reader or pump thread
// exists before the first synthesis or recognition).
//
// Session rules, applied before anything is sent: starting a session that is recorded, or
// stopping one that is not, sends nothing and succeeds; a TTS start with another voice type than
// the running session's is refused; TTS text and synthesis need a TTS session, recognition in
// session an audio recognizer session. A start is recorded, and a stop cleared, only after the
// service accepted it.
//
// Locks: the sessions and the operation client slot each sit behind a plain lock that is
// poisoned for good if work under it fails abnormally. Each is held only to copy, compare or
// replace a few texts (and, for the slot, to make the operation client), never across an exchange
// or a wait, and never both at once. The client may be shared between threads; exchanges are
// serialised by the RpcClient. Two overlapping starts of one kind from different threads would
// both be sent; the later recorded id wins (the Python class never overlaps calls).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sdk/src/client/ai/api_ids.hpp"
#include "sdk/src/client/ai/lui_sessions.hpp"
#include "sdk/src/client/ai/speech_records.hpp"
#include "sdk/src/client/service_client.hpp"
#include "sdk/src/dds/operation/client.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/runtime/poisonable_lock.hpp"
#include "sdk/src/types/duration.hpp"

namespace corvane_sdk::client::ai {

using client::Result;

namespace testing {
struct LuiAccess;
}

class LuiClient : public ServiceClient<LuiClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/LuiApiTopic";
  static constexpr const char* kOperationEventTopic = "rt/LuiApiOperationEvent";
  // The start of a long-running operation gets its own, shorter time-out; the final result is
  // awaited for the operation's wait, counted from the start's reply.
  static constexpr types::Duration kStartTimeout = types::Duration::from_secs(3);
  static constexpr types::Duration kSynthesisWait = types::Duration::from_secs(1800);
  static constexpr types::Duration kRecognitionWait = types::Duration::from_secs(900);

  // The service topic of `options` is replaced by "rt/LuiApiTopic" whatever it held; the
  // time-out, startup wait and domain id are kept.
  static Result<LuiClient> with_options(dds::rpc::RpcClientOptions options);

  // Read without a lock: it never changes.
  const std::string& client_id() const { return client_id_; }

  // {"client_id":...,"session_id":...}: the body of every session request, to which start_tts
  // and send_tts_text add their member.
  json::JsonValue session_body(std::string_view session_id) const;

  // The running TTS session's id; RpcError::BadRequest "TTS is not started" without one.
  Result<std::string> tts_session_id() const;

  // The shared operation client, made on first use. A failure to make it (its reader, its pump
  // thread) is returned and not remembered: the next call tries again.
  Result<std::shared_ptr<dds::operation::RpcOperationClient>> operation_client() const;

  // Copies of the recorded session ids; none also when the session lock is poisoned.
  std::optional<std::string> current_asr_session_id() const;
  std::optional<std::string> current_tts_session_id() const;
  std::optional<std::string> current_audio_recognizer_session_id() const;

  // --- Sessions ---------------------------------------------------------------------------------
  Result<void> start_asr() const;
  Result<void> stop_asr() const;
  Result<void> start_tts(const std::string& voice_type) const;
  Result<void> stop_tts() const;
  Result<void> send_tts_text(const std::string& text) const;
  Result<void> start_audio_recognizer() const;
  Result<void> stop_audio_recognizer() const;

  // --- Long-running operations ------------------------------------------------------------------
  // Needs a TTS session; the request's own voice type is sent.
  Result<LuiSynthesizeSpeechResponse> synthesize_speech(
      const LuiSynthesizeSpeechRequest& req) const;
  Result<LuiRecognizeAudioResponse> recognize_audio_once(const LuiRecognizeAudioRequest& req) const;
  // Needs an audio recognizer session; the audio is checked first.
  Result<LuiRecognizeAudioResponse> recognize_audio_in_session(
      const LuiRecognizeAudioRequest& req) const;

 private:
  friend class ServiceClient<LuiClient>;
  friend struct testing::LuiAccess;

  // What the locks guard. Kept behind a pointer so that the client itself can be moved.
  struct Locked {
    runtime::PoisonableLock<LuiSessions> sessions;
    runtime::PoisonableLock<std::shared_ptr<dds::operation::RpcOperationClient>> operations;
  };
  using SessionSlot = std::optional<std::string> LuiSessions::*;

  explicit LuiClient(std::shared_ptr<dds::rpc::RpcClient> rpc);

  // Runs `work(LuiSessions&)` under the session lock; a poisoned lock is CorvaneError::Other
  // "LUI session state poisoned".
  template <class F>
  auto with_sessions(F&& work) const -> Result<std::invoke_result_t<F&, LuiSessions&>>;

  // The TTS session id, none when no session is recorded.
  Result<std::optional<std::string>> recorded_tts_session_id() const;
  Result<void> start_session(LuiApiId id, SessionSlot slot) const;
  Result<void> stop_session(LuiApiId id, SessionSlot slot) const;

  // Starts the operation (3 s for the start exchange), waits `wait` for its final result and
  // decodes its body into Reply. The operation is deregistered on every path before returning.
  template <class Reply>
  Result<Reply> run_operation(LuiApiId id, std::string body, types::Duration wait) const;

  std::string client_id_;
  std::unique_ptr<Locked> locked_;
};

template <class F>
auto LuiClient::with_sessions(F&& work) const -> Result<std::invoke_result_t<F&, LuiSessions&>> {
  using R = std::invoke_result_t<F&, LuiSessions&>;
  auto done = locked_->sessions.with_lock(work);
  if (!done) return std::unexpected(CorvaneError::Other{"LUI session state poisoned"});
  if constexpr (std::is_void_v<R>) {
    return {};
  } else {
    return std::move(*done);
  }
}

}  // namespace corvane_sdk::client::ai
