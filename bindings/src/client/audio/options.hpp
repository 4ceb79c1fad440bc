// The option classes, each holding one SDK option record that the audio client copies into its
// request. Only PcmFormat shows its fields; the other five expose nothing. None stands for the
// default only for `priority`, `preferred_profile` and `requested_raw_format`; elsewhere it is a
// type error like any other wrong type.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/audio/options.hpp"
#include "sdk/src/client/audio/pcm_format.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// Declarative counterpart of PcmFormat. Each py::F names a record member with its adapters: Via
// for the Python class a value goes through, and Default for a parameter that may be omitted.
struct PyPcmFormat : py::Value<PyPcmFormat, sdk_audio::PcmFormat> {
  using R = sdk_audio::PcmFormat;
  static constexpr const char* name = "PcmFormat";
  using fields =
      py::Fields<py::F<&R::sample_rate_hz, py::Default<>>, py::F<&R::channels, py::Default<>>,
                 py::F<&R::bits_per_sample, py::Default<>>>;
};

// source_type has a Via and no Default, matching its required parameter in the hand-written
// constructor; only priority pairs its Via with Default<"None">.
struct PyPlayerInitOptions : py::Value<PyPlayerInitOptions, sdk_audio::PlayerInitOptions> {
  using R = sdk_audio::PlayerInitOptions;
  static constexpr const char* name = "PlayerInitOptions";
  // PcmFormat is the one class here that leaves properties unset.
  static constexpr bool properties = false;
  using fields =
      py::Fields<py::F<&R::source_type, py::Via<PyAudioSourceType>>,
                 py::F<&R::sample_rate_hz, py::Default<>>, py::F<&R::channels, py::Default<>>,
                 py::F<&R::bits_per_sample, py::Default<>>,
                 py::F<&R::priority, py::Via<PyPlayerPriority>, py::Default<"None">>>;
  // pcm_stream becomes a static method that builds a PlayerInitOptions from R::pcm_stream(); the
  // {} ends the table.
  static inline PyMethodDef methods[] = {
      py::static_constructor<PyPlayerInitOptions, "pcm_stream", &R::pcm_stream>(),
      {},
  };
};

// Only the three format fields are listed, each with a default that applies when it is omitted.
struct PyRecorderInitOptions : py::Value<PyRecorderInitOptions, sdk_audio::RecorderInitOptions> {
  using R = sdk_audio::RecorderInitOptions;
  static constexpr const char* name = "RecorderInitOptions";
  static constexpr bool properties = false;
  using fields =
      py::Fields<py::F<&R::sample_rate_hz, py::Default<>>, py::F<&R::channels, py::Default<>>,
                 py::F<&R::bits_per_sample, py::Default<>>>;
};

// requested_raw_format goes through PcmFormat with Default<"None">, the same pairing as priority.
struct PyAudioCaptureStreamOptions
    : py::Value<PyAudioCaptureStreamOptions, sdk_audio::AudioCaptureStreamOptions> {
  using R = sdk_audio::AudioCaptureStreamOptions;
  static constexpr const char* name = "AudioCaptureStreamOptions";
  static constexpr bool properties = false;
  using fields =
      py::Fields<py::F<&R::enable_raw_pcm, py::Default<>>,
                 py::F<&R::enable_naec_pcm, py::Default<>>,
                 py::F<&R::requested_raw_format, py::Via<PyPcmFormat>, py::Default<"None">>>;
};

// Both fields are listed with plain defaults, so neither accepts None.
struct PyBluetoothScanOptions : py::Value<PyBluetoothScanOptions, sdk_audio::BluetoothScanOptions> {
  using R = sdk_audio::BluetoothScanOptions;
  static constexpr const char* name = "BluetoothScanOptions";
  static constexpr bool properties = false;
  using fields =
      py::Fields<py::F<&R::timeout_ms, py::Default<>>, py::F<&R::audio_only, py::Default<>>>;
};

// preferred_profile is the one field here that is converted through an enumeration class and
// defaults to None; auto_pair, make_default and timeout_ms take plain defaults.
struct PyBluetoothConnectOptions
    : py::Value<PyBluetoothConnectOptions, sdk_audio::BluetoothConnectOptions> {
  using R = sdk_audio::BluetoothConnectOptions;
  static constexpr const char* name = "BluetoothConnectOptions";
  static constexpr bool properties = false;
  using fields = py::Fields<
      py::F<&R::auto_pair, py::Default<>>, py::F<&R::make_default, py::Default<>>,
      py::F<&R::preferred_profile, py::Via<PyBluetoothAudioProfile>, py::Default<"None">>,
      py::F<&R::timeout_ms, py::Default<>>>;
};

}  // namespace corvane_sdk_bindings::client::audio
