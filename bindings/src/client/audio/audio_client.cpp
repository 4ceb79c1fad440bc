/*
 * Builds the method table of the Python AudioClient class. Each entry binds a Python method name
 * to an SDK AudioClient member or to a local adapter, together with a Returns wrapper for the
 * result and the named, typed arguments in parameter order. Adapters exist only where the Python
 * form differs from the SDK signature: the PCM buffer is moved in, missing scan options become a
 * default record, and an omitted include_unpaired becomes true. Argument kinds used by many
 * entries are aliased once, so all session calls share one `session_id` argument.
 */
#include "bindings/src/client/audio/audio_client.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bindings/src/client/audio/device_info.hpp"
#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/client/audio/flattened_info.hpp"
#include "bindings/src/client/audio/options.hpp"
#include "bindings/src/client/audio/replies.hpp"
#include "bindings/src/client/audio/session_info.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace {

namespace sdk = corvane_sdk::client::audio;
using Sdk = sdk::AudioClient;
using M = ClientMethods<PyAudioClient>;

// Argument kinds.
using SessionId = Arg<"session_id", int64_t>;
using Volume = Arg<"volume", float>;
using Address = Arg<"address", std::string>;
using QueryType = py::As<PyAudioDeviceQueryType, sdk::AudioDeviceQueryType>;

// The bytes are moved into the operation, which releases them once they are written out.
sdk::Result<void> send_pcm_data(const Sdk& c, int64_t session_id, std::vector<uint8_t>& pcm) {
  // The vector is taken by non-const reference so that std::move can hand its buffer to the SDK
  // call instead of copying it.
  return c.send_pcm_data(session_id, std::move(pcm));
}

// Absent or None: a scan of 30 s for audio devices only, the options' defaults.
sdk::Result<void> start_bluetooth_scan(const Sdk& c,
                                       std::optional<sdk::BluetoothScanOptions>& options) {
  // A given record is moved out of the optional rather than copied; otherwise
  // BluetoothScanOptions{} supplies the record's own defaults.
  return c.start_bluetooth_scan(options ? std::move(*options) : sdk::BluetoothScanOptions{});
}

// Absent: true. Given, it must be a bool: None is refused like any other non-bool.
sdk::Result<std::vector<sdk::BluetoothDeviceInfo>> get_bluetooth_devices(
    const Sdk& c, std::optional<bool> include_unpaired) {
  // value_or(true) makes get_bluetooth_devices() send the same request as
  // get_bluetooth_devices(True); an explicit False is passed through unchanged.
  return c.get_bluetooth_devices(include_unpaired.value_or(true));
}

}  // namespace

// M::call binds an SDK member pointer directly when its signature fits, and otherwise one of the
// adapters above, whose first parameter is const Sdk&. M::direct is used only for client_id, which
// reads the held id. Returns<> with no class hands back None or the plain value, while Returns<X>
// wraps the reply in new X objects. The trailing {} is the zero entry CPython scans for to find
// the end of a PyMethodDef array, so new entries must go before it.
PyMethodDef PyAudioClient::methods[] = {
    M::call<"init", &Sdk::register_client, Returns<>>(),
    M::direct<"client_id", &Sdk::client_id, Returns<>>(),
    // Players and PCM sending.
    M::call<"init_player", &Sdk::init_player, Returns<PyInitPlayerResponse>,
            Arg<"options", PyPlayerInitOptions>>(),
    M::call<"start_player", &Sdk::start_player, Returns<>, SessionId>(),
    M::call<"pause_player", &Sdk::pause_player, Returns<>, SessionId>(),
    M::call<"stop_player", &Sdk::stop_player, Returns<>, SessionId>(),
    M::call<"reset_player", &Sdk::reset_player, Returns<>, SessionId>(),
    M::call<"destroy_player", &Sdk::destroy_player, Returns<>, SessionId>(),
    M::call<"set_player_volume", &Sdk::set_player_volume, Returns<>, SessionId, Volume>(),
    M::call<"get_player_info", &Sdk::get_player_info, Returns<PyPlayerInfo>, SessionId>(),
    M::call<"send_pcm_data", &send_pcm_data, Returns<>, SessionId, Arg<"pcm_bytes", py::Bytes>>(),
    // Recorders.
    M::call<"init_recorder", &Sdk::init_recorder, Returns<PyInitRecorderResponse>,
            Arg<"options", PyRecorderInitOptions>>(),
    M::call<"start_recorder", &Sdk::start_recorder, Returns<>, SessionId>(),
    M::call<"pause_recorder", &Sdk::pause_recorder, Returns<>, SessionId>(),
    M::call<"stop_recorder", &Sdk::stop_recorder, Returns<>, SessionId>(),
    M::call<"destroy_recorder", &Sdk::destroy_recorder, Returns<>, SessionId>(),
    M::call<"get_recorder_info", &Sdk::get_recorder_info, Returns<PyRecorderInfo>, SessionId>(),
    // Direction of arrival, system volume and mute.
    M::call<"get_doa_angle", &Sdk::get_doa_angle, Returns<>>(),
    M::call<"set_system_volume", &Sdk::set_system_volume, Returns<>, Volume>(),
    M::call<"get_system_volume", &Sdk::get_system_volume, Returns<>>(),
    M::call<"set_system_mute", &Sdk::set_system_mute, Returns<>, Arg<"mute", bool>>(),
    M::call<"get_system_mute", &Sdk::get_system_mute, Returns<>>(),
    // Capture streams.
    M::call<"init_capture_stream", &Sdk::init_capture_stream, Returns<PyInitCaptureStreamResponse>,
            Arg<"options", PyAudioCaptureStreamOptions>>(),
    M::call<"start_capture_stream", &Sdk::start_capture_stream, Returns<>, SessionId>(),
    M::call<"pause_capture_stream", &Sdk::pause_capture_stream, Returns<>, SessionId>(),
    M::call<"stop_capture_stream", &Sdk::stop_capture_stream, Returns<>, SessionId>(),
    M::call<"destroy_capture_stream", &Sdk::destroy_capture_stream, Returns<>, SessionId>(),
    M::call<"get_capture_stream_info", &Sdk::get_capture_stream_info,
            Returns<PyAudioCaptureStreamInfo>, SessionId>(),
    // Devices and Bluetooth.
    M::call<"get_devices", &Sdk::get_devices, Returns<PyAudioDeviceInfo>,
            Arg<"query_type", QueryType>>(),
    M::call<"start_bluetooth_scan", &start_bluetooth_scan, Returns<>,
            Arg<"options", std::optional<PyBluetoothScanOptions>, "None">>(),
    M::call<"stop_bluetooth_scan", &Sdk::stop_bluetooth_scan, Returns<>>(),
    M::call<"get_bluetooth_devices", &get_bluetooth_devices, Returns<PyBluetoothDeviceInfo>,
            Arg<"include_unpaired", py::Omittable<bool>, "True">>(),
    M::call<"connect_bluetooth_device", &Sdk::connect_bluetooth_device,
            Returns<PyBluetoothConnectResult>, Arg<"options", PyBluetoothConnectOptions>>(),
    M::call<"disconnect_bluetooth_device", &Sdk::disconnect_bluetooth_device, Returns<>, Address>(),
    M::call<"forget_bluetooth_device", &Sdk::forget_bluetooth_device, Returns<>, Address>(),
    {}};

}  // namespace corvane_sdk_bindings::client::audio
