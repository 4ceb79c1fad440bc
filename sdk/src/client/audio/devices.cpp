// Audio device listing: the service's view of the robot's inputs or outputs, asked anew each time.
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

Result<std::vector<AudioDeviceInfo>> AudioClient::get_devices(
    AudioDeviceQueryType query_type) const {
  using Response = op::get_devices::Response;
  const JsonValue query(static_cast<int32_t>(query_type));
  return checked(call_service<Response>(M::GetDevices, body::one("query_type", query)),
                 [](Response& r) { return std::move(r.devices); });
}

}  // namespace corvane_sdk::client::audio
