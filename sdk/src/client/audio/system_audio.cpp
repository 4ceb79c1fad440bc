// Direction of arrival, system volume and mute: the audio system as a whole. Nothing is cached;
// every call asks the service.
#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

Result<int32_t> AudioClient::get_doa_angle() const {
  return checked(call_service<DoaAngleResponse>(M::GetDoaAngle, JsonValue()),
                 [](const DoaAngleResponse& r) { return r.angle_deg; });
}

Result<void> AudioClient::set_system_volume(float volume) const {
  // Widened exactly to a double; null when not finite; never clamped.
  return call_result(M::SetSystemVolume, body::one("volume", JsonValue(volume)));
}

Result<float> AudioClient::get_system_volume() const {
  return checked(call_service<SystemVolumeResponse>(M::GetSystemVolume, JsonValue()),
                 [](const SystemVolumeResponse& r) { return r.volume; });
}

Result<void> AudioClient::set_system_mute(bool mute) const {
  return call_result(M::SetSystemMute, body::one("mute", JsonValue(mute)));
}

Result<bool> AudioClient::get_system_mute() const {
  return checked(call_service<SystemMuteResponse>(M::GetSystemMute, JsonValue()),
                 [](const SystemMuteResponse& r) { return r.mute; });
}

}  // namespace corvane_sdk::client::audio
