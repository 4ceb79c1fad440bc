#include "bindings/src/client/audio/register.hpp"

#include "bindings/src/client/audio/audio_client_class.hpp"
#include "bindings/src/client/audio/device_info_classes.hpp"
#include "bindings/src/client/audio/enum_classes.hpp"
#include "bindings/src/client/audio/flattened_info_classes.hpp"
#include "bindings/src/client/audio/option_classes.hpp"
#include "bindings/src/client/audio/reply_classes.hpp"
#include "bindings/src/client/audio/session_info_classes.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::audio {

// The order is the order of the names in __all__; the audio client class goes last.
py::PyResult<void> register_(PyObject* module) {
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
