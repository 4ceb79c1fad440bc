// Players and PCM sending. Every body is built before the common path, so registration, the
// request id and the RpcClient come after it.
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

// The options become the whole body through body::of, and the reply is decoded as
// InitPlayerResponse, whose session_id is the number every later player call takes.
Result<InitPlayerResponse> AudioClient::init_player(PlayerInitOptions options) const {
  return checked(call_service<InitPlayerResponse>(M::InitPlayer, body::of(options)));
}

// Start, pause, stop, reset and destroy each send just body::session(session_id), and call_result
// turns the data-less reply into a Result<void>.
Result<void> AudioClient::start_player(int64_t session_id) const {
  return call_result(M::StartPlayer, body::session(session_id));
}

Result<void> AudioClient::pause_player(int64_t session_id) const {
  return call_result(M::PausePlayer, body::session(session_id));
}

Result<void> AudioClient::stop_player(int64_t session_id) const {
  return call_result(M::StopPlayer, body::session(session_id));
}

Result<void> AudioClient::reset_player(int64_t session_id) const {
  return call_result(M::ResetPlayer, body::session(session_id));
}

Result<void> AudioClient::destroy_player(int64_t session_id) const {
  return call_result(M::DestroyPlayer, body::session(session_id));
}

Result<void> AudioClient::set_player_volume(int64_t session_id, float volume) const {
  // The volume goes into the same object that already carries the session id, so the service gets
  // both keys in one body.
  JsonValue b = body::session(session_id);
  b.if_object()->emplace("volume", JsonValue(volume));  // widened exactly; null when not finite
  return call_result(M::SetVolume, std::move(b));
}

Result<PlayerInfo> AudioClient::get_player_info(int64_t session_id) const {
  using Response = op::get_player_info::Response;
  return checked(call_service<Response>(M::GetPlayerInfo, body::session(session_id)),
                 [](const Response& r) {
                   // Only state, played_bytes, total_bytes and volume are copied out; the reply's
                   // ret_code and ret_msg stay behind.
                   return PlayerInfo{r.state, r.played_bytes, r.total_bytes, r.volume};
                 });
}

// The vector is taken by value and moved into the member, so a caller that moves its buffer in
// pays for no copy here.
Result<void> AudioClient::send_pcm_data(int64_t session_id, std::vector<uint8_t> pcm_bytes) const {
  return call_result(M::SendPcmData, body::session(session_id),
                     RawMember{"pcm_bytes", std::move(pcm_bytes)});
}

}  // namespace corvane_sdk::client::audio
