// Bluetooth audio devices. The client keeps no Bluetooth state and checks no address: the service
// judges what it is sent.
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"

namespace corvane_sdk::client::audio {

using json::JsonValue;
using M = AudioServiceMethod;

Result<void> AudioClient::start_bluetooth_scan(BluetoothScanOptions options) const {
  return call_result(M::StartBluetoothScan, body::of(options));
}

Result<void> AudioClient::stop_bluetooth_scan() const {
  return call_result(M::StopBluetoothScan, JsonValue());
}

Result<std::vector<BluetoothDeviceInfo>> AudioClient::get_bluetooth_devices(
    bool include_unpaired) const {
  using Response = op::get_bluetooth_devices::Response;
  return checked(call_service<Response>(M::GetBluetoothDevices,
                                        body::one("include_unpaired", JsonValue(include_unpaired))),
                 [](Response& r) { return std::move(r.devices); });
}

// The service's own attempt may take up to timeout_ms; the exchange allows it 2 s more
// for the answer. Unsigned, so the largest timeout_ms cannot overflow: (2^31 - 1) + 2000 fits.
types::Duration connect_timeout(int32_t timeout_ms) {
  const uint32_t ms = static_cast<uint32_t>(timeout_ms > 0 ? timeout_ms : 0) + 2000u;
  return types::Duration::from_millis(ms);
}

Result<BluetoothConnectResult> AudioClient::connect_bluetooth_device(
    BluetoothConnectOptions options) const {
  using Response = op::connect_bluetooth_device::Response;
  const types::Duration timeout = connect_timeout(options.timeout_ms);
  return checked(
      call_service_with_timeout<Response>(M::ConnectBluetoothDevice, body::of(options), timeout),
      [](Response& r) { return std::move(r.data); });
}

Result<void> AudioClient::disconnect_bluetooth_device(std::string address) const {
  return call_result(M::DisconnectBluetoothDevice,
                     body::one("address", JsonValue(std::move(address))));
}

Result<void> AudioClient::forget_bluetooth_device(std::string address) const {
  return call_result(M::ForgetBluetoothDevice, body::one("address", JsonValue(std::move(address))));
}

}  // namespace corvane_sdk::client::audio
