/*
 * Builds the LuiClient's session bodies, reads its recorded session ids and lazily makes its
 * operation client. Session reads go through with_sessions; the current_* getters fold its
 * poisoned-lock error into none, while tts_session_id passes that error on. The operation client
 * is made under its own lock on the RpcClient's node and kept once made.
 */
#include "sdk/src/client/ai/lui_client.hpp"

#include <utility>

#include "sdk/src/util/uuid.hpp"

namespace corvane_sdk::client::ai {

Result<LuiClient> LuiClient::with_options(dds::rpc::RpcClientOptions options) {
  // The caller's topic is replaced on this by-value copy, whatever it held.
  options.service_topic = kServiceTopic;
  return ServiceClient::with_options(std::move(options));
}

// Each constructed client draws its own id, and the operation slot starts as a null pointer until
// first use.
LuiClient::LuiClient(std::shared_ptr<dds::rpc::RpcClient> rpc)
    : ServiceClient(std::move(rpc)),
      client_id_(util::uuid_v4()),
      locked_(std::make_unique<Locked>()) {}

json::JsonValue LuiClient::session_body(std::string_view session_id) const {
  return json::JsonValue::Object{
      {"client_id", json::JsonValue(client_id_)},
      {"session_id", json::JsonValue(std::string(session_id))},
  };
}

Result<std::optional<std::string>> LuiClient::recorded_tts_session_id() const {
  return with_sessions([](LuiSessions& s) -> std::optional<std::string> {
    if (!s.tts_session) return std::nullopt;
    return s.tts_session->session_id;
  });
}

Result<std::string> LuiClient::tts_session_id() const {
  auto id = recorded_tts_session_id();
  if (!id) return std::unexpected(std::move(id.error()));
  // A readable but empty TTS slot becomes BadRequest.
  if (!*id) return std::unexpected(RpcError{RpcError::BadRequest{"TTS is not started"}});
  return std::move(**id);
}

Result<std::shared_ptr<dds::operation::RpcOperationClient>> LuiClient::operation_client() const {
  using Ops = std::shared_ptr<dds::operation::RpcOperationClient>;
  // Made under the lock, so that concurrent first uses make one client, one reader and one pump.
  auto got = locked_->operations.with_lock([&](Ops& slot) -> Result<Ops> {
    if (slot) return slot;
    auto made = dds::operation::RpcOperationClient::create(rpc_->node(), kOperationEventTopic);
    // A failed create leaves the slot empty, so the next call tries again.
    if (!made) return std::unexpected(std::move(made.error()));
    slot = std::move(*made);
    return slot;
  });
  // Only a poisoned lock lands here; a create error is the inner Result in *got.
  if (!got) return std::unexpected(CorvaneError::Other{"operation client poisoned"});
  return std::move(*got);
}

std::optional<std::string> LuiClient::current_asr_session_id() const {
  return with_sessions([](LuiSessions& s) { return s.asr_session_id; }).value_or(std::nullopt);
}

std::optional<std::string> LuiClient::current_tts_session_id() const {
  return recorded_tts_session_id().value_or(std::nullopt);
}

std::optional<std::string> LuiClient::current_audio_recognizer_session_id() const {
  return with_sessions([](LuiSessions& s) { return s.audio_recognizer_session_id; })
      .value_or(std::nullopt);
}

}  // namespace corvane_sdk::client::ai
