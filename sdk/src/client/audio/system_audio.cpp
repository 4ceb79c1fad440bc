// Direction of arrival, system volume and mute: the audio system as a whole. Nothing is cached;
// every call asks the service.
#include "client/audio/audio_client.hpp"
#include "client/audio/operation_body.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

Result<void> AudioClient::set_system_volume(float volume) const {
  // Widened exactly to a double; null when not finite; never clamped.
  return call_result(M::SetSystemVolume, body::one("volume", JsonValue(volume)));
}

Result<void> AudioClient::set_system_mute(bool mute) const {
  return call_result(M::SetSystemMute, body::one("mute", JsonValue(mute)));
}

}  // namespace corvane_sdk::client::audio
