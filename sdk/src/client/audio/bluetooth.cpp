// Bluetooth audio devices. The client keeps no Bluetooth state and checks no address: the service
// judges what it is sent.
#include <utility>

#include "client/audio/audio_client.hpp"
#include "client/audio/operation_body.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

Result<void> AudioClient::stop_bluetooth_scan() const {
  return call_result(M::StopBluetoothScan, JsonValue());
}

Result<void> AudioClient::disconnect_bluetooth_device(std::string address) const {
  return call_result(M::DisconnectBluetoothDevice,
                     body::one("address", JsonValue(std::move(address))));
}

Result<void> AudioClient::forget_bluetooth_device(std::string address) const {
  return call_result(M::ForgetBluetoothDevice, body::one("address", JsonValue(std::move(address))));
}

}  // namespace corvane_sdk::client::audio
