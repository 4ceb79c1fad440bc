/*
 * Adds the audio area's Python classes to the module with a single py::add_classes call, whose
 * template list fixes the order they are added in. The enumerations, options, replies, state
 * reports and device classes all come before PyAudioClient.
 */
#include "bindings/src/client/audio/register.hpp"

#include "bindings/src/client/audio/audio_client.hpp"
#include "bindings/src/client/audio/device_info.hpp"
#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/client/audio/flattened_info.hpp"
#include "bindings/src/client/audio/options.hpp"
#include "bindings/src/client/audio/replies.hpp"
#include "bindings/src/client/audio/session_info.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::audio {

// The order is the order of the names in __all__; the audio client class goes last.
py::PyResult<void> register_(PyObject* module) {
  // Whatever py::add_classes returns goes back unchanged to register_classes, where the first
  // failing area ends the import.
  return py::add_classes<
      PyAudioSourceType, PyPlayerPriority, PyPlayerState, PyRecorderState,
      PyAudioCaptureStreamState, PyPcmFormat, PyPlayerInitOptions, PyRecorderInitOptions,
      PyAudioCaptureStreamOptions, PyInitPlayerResponse, PyInitRecorderResponse,
      PyInitCaptureStreamResponse, PyPlayerInfo, PyRecorderInfo, PyAudioCaptureStreamInfo,
      PyAudioDeviceQueryType, PyAudioDeviceDirection, PyAudioDeviceTransport,
      PyAudioDeviceBackendAffinity, PyBluetoothDeviceState, PyBluetoothMajorClass,
      PyBluetoothAudioProfile, PyAudioDeviceInfo, PyBluetoothDeviceInfo, PyBluetoothScanOptions,
      PyBluetoothConnectOptions, PyBluetoothConnectResult, PyAudioClient>(module);
}

}  // namespace corvane_sdk_bindings::client::audio
