// The option classes, each holding one SDK option record that the audio client copies into its
// request. Only PcmFormat shows its fields; the other five expose nothing. None stands for the
// default only for `priority`, `preferred_profile` and `requested_raw_format`; elsewhere it is a
// type error like any other wrong type.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "bindings/src/client/audio/enum_classes.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/audio/options.hpp"
#include "sdk/src/client/audio/pcm_format.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// Sample format value with three int32 fields, all optional and settable by position or keyword.
struct PyPcmFormat : py::Value<PyPcmFormat, sdk_audio::PcmFormat> {
  using R = sdk_audio::PcmFormat;
  static constexpr const char* name = "PcmFormat";
  // The docstring line before `--` is the text signature Python shows. Its 16000, 1 and 16 are
  // literals, so they must be kept equal to the SDK record's defaults, which new_ actually
  // applies.
  static constexpr const char* doc =
      "PcmFormat(sample_rate_hz=16000, channels=1, bits_per_sample=16)\n--\n\n";
  static constexpr auto kNew =
      py::signature("PcmFormat.__new__()", py::optional("sample_rate_hz"), py::optional("channels"),
                    py::optional("bits_per_sample"));
  // Each omitted argument is filled from a default-constructed record d. For example,
  // PcmFormat(48000) gives sample_rate_hz 48000 with d's channels and bits_per_sample, and
  // PcmFormat(channels=2) keeps d's rate and bit depth.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using I = py::Omittable<int32_t>;
    auto v = py::parse<I, I, I>(kNew, args, kwargs);
    // A failed parse raises its error at once, before any record is built.
    if (!v) return py::raise(std::move(v.error()));
    auto [rate, channels, bits] = *v;
    const R d;
    return py::release_or_raise(
        wrap({rate.value_or(d.sample_rate_hz), channels.value_or(d.channels),
              bits.value_or(d.bits_per_sample)}));
  }
  // No setters are defined, so a format cannot be changed after construction; build a new one
  // instead.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::sample_rate_hz>("sample_rate_hz"),
      py::readonly<&R::channels>("channels"),
      py::readonly<&R::bits_per_sample>("bits_per_sample"),
      {},
  };
};

struct PyPlayerInitOptions : py::Value<PyPlayerInitOptions, sdk_audio::PlayerInitOptions> {
  using R = sdk_audio::PlayerInitOptions;
  static constexpr const char* name = "PlayerInitOptions";
  static constexpr const char* doc =
      "PlayerInitOptions(source_type, source_uri, sample_rate_hz=16000, channels=1, "
      "bits_per_sample=16, priority=None)\n--\n\n";
  // source_type and source_uri are required and come first, so PlayerInitOptions(t, uri) is the
  // shortest valid call; the other four may be omitted.
  static constexpr auto kNew = py::signature(
      "PlayerInitOptions.__new__()", py::required("source_type"), py::required("source_uri"),
      py::optional("sample_rate_hz"), py::optional("channels"), py::optional("bits_per_sample"),
      py::optional("priority"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using I = py::Omittable<int32_t>;
    auto v = py::parse<PyAudioSourceType, std::string, I, I, I, std::optional<PyPlayerPriority>>(
        kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // Binding by reference lets source_uri be moved out of the parsed tuple instead of copied.
    auto& [source_type, source_uri, rate, channels, bits, priority] = *v;
    R r;
    // The enumeration member converts to the SDK value by explicit construction. priority uses the
    // same form, and only when it is given, so the record's own priority remains otherwise.
    r.source_type = sdk_audio::AudioSourceType(source_type);
    r.source_uri = std::move(source_uri);
    // Each default is read from r before it is overwritten, so a default-constructed record is the
    // one source of defaults, as in PcmFormat.
    r.sample_rate_hz = rate.value_or(r.sample_rate_hz);
    r.channels = channels.value_or(r.channels);
    r.bits_per_sample = bits.value_or(r.bits_per_sample);
    if (priority) r.priority = sdk_audio::PlayerPriority(*priority);
    return py::release_or_raise(wrap(std::move(r)));
  }
  // Takes no arguments and wraps the record returned by R::pcm_stream(). It is registered as a
  // static method, so it is called on the class, as PlayerInitOptions.pcm_stream().
  static PyObject* pcm_stream(PyObject*, PyObject*) {
    return py::release_or_raise(wrap(R::pcm_stream()));
  }
  static inline PyMethodDef methods[] = {
      py::static_method_noargs<&pcm_stream>("pcm_stream", "pcm_stream()\n--\n\n"),
      {},
  };
};

struct PyRecorderInitOptions : py::Value<PyRecorderInitOptions, sdk_audio::RecorderInitOptions> {
  using R = sdk_audio::RecorderInitOptions;
  static constexpr const char* name = "RecorderInitOptions";
  static constexpr const char* doc =
      "RecorderInitOptions(output_path, sample_rate_hz=16000, channels=1, "
      "bits_per_sample=16)\n--\n\n";
  // output_path is the only required argument; the three format fields follow PcmFormat's rule
  // that an omitted value takes the default.
  static constexpr auto kNew = py::signature(
      "RecorderInitOptions.__new__()", py::required("output_path"), py::optional("sample_rate_hz"),
      py::optional("channels"), py::optional("bits_per_sample"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using I = py::Omittable<int32_t>;
    auto v = py::parse<std::string, I, I, I>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [output_path, rate, channels, bits] = *v;
    R r;
    r.output_path = std::move(output_path);
    r.sample_rate_hz = rate.value_or(r.sample_rate_hz);
    r.channels = channels.value_or(r.channels);
    r.bits_per_sample = bits.value_or(r.bits_per_sample);
    return py::release_or_raise(wrap(std::move(r)));
  }
};

struct PyAudioCaptureStreamOptions
    : py::Value<PyAudioCaptureStreamOptions, sdk_audio::AudioCaptureStreamOptions> {
  using R = sdk_audio::AudioCaptureStreamOptions;
  static constexpr const char* name = "AudioCaptureStreamOptions";
  static constexpr const char* doc =
      "AudioCaptureStreamOptions(enable_raw_pcm=True, enable_naec_pcm=False, "
      "requested_raw_format=None)\n--\n\n";
  // All three arguments are optional, so AudioCaptureStreamOptions() gives the record's defaults.
  static constexpr auto kNew =
      py::signature("AudioCaptureStreamOptions.__new__()", py::optional("enable_raw_pcm"),
                    py::optional("enable_naec_pcm"), py::optional("requested_raw_format"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using B = py::Omittable<bool>;
    auto v = py::parse<B, B, std::optional<PyPcmFormat>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [raw, naec, format] = *v;
    R r;
    r.enable_raw_pcm = raw.value_or(r.enable_raw_pcm);
    r.enable_naec_pcm = naec.value_or(r.enable_naec_pcm);
    // requested_raw_format is overwritten only when a PcmFormat was given; otherwise it keeps the
    // record's own value.
    if (format) r.requested_raw_format = *format;
    return py::release_or_raise(wrap(std::move(r)));
  }
};

struct PyBluetoothScanOptions : py::Value<PyBluetoothScanOptions, sdk_audio::BluetoothScanOptions> {
  using R = sdk_audio::BluetoothScanOptions;
  static constexpr const char* name = "BluetoothScanOptions";
  static constexpr const char* doc =
      "BluetoothScanOptions(timeout_ms=30000, audio_only=True)\n--\n\n";
  // Both arguments are optional. The 30000 and True in the docstring are literals that must track
  // the record's defaults.
  static constexpr auto kNew = py::signature(
      "BluetoothScanOptions.__new__()", py::optional("timeout_ms"), py::optional("audio_only"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<py::Omittable<int32_t>, py::Omittable<bool>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // Bound by value, unlike the other constructors, since both parsed values are scalars with
    // nothing to move.
    auto [timeout_ms, audio_only] = *v;
    R r;
    r.timeout_ms = timeout_ms.value_or(r.timeout_ms);
    r.audio_only = audio_only.value_or(r.audio_only);
    return py::release_or_raise(wrap(r));
  }
};

struct PyBluetoothConnectOptions
    : py::Value<PyBluetoothConnectOptions, sdk_audio::BluetoothConnectOptions> {
  using R = sdk_audio::BluetoothConnectOptions;
  static constexpr const char* name = "BluetoothConnectOptions";
  static constexpr const char* doc =
      "BluetoothConnectOptions(address, auto_pair=True, make_default=True, "
      "preferred_profile=None, timeout_ms=15000)\n--\n\n";
  // address is required; the other four are optional and can be given by keyword in the order
  // shown.
  static constexpr auto kNew = py::signature(
      "BluetoothConnectOptions.__new__()", py::required("address"), py::optional("auto_pair"),
      py::optional("make_default"), py::optional("preferred_profile"), py::optional("timeout_ms"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using B = py::Omittable<bool>;
    auto v = py::parse<std::string, B, B, std::optional<PyBluetoothAudioProfile>,
                       py::Omittable<int32_t>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // Reference bindings let address be moved into r rather than copied.
    auto& [address, auto_pair, make_default, profile, timeout_ms] = *v;
    R r;
    r.address = std::move(address);
    r.auto_pair = auto_pair.value_or(r.auto_pair);
    r.make_default = make_default.value_or(r.make_default);
    // preferred_profile changes only when a BluetoothAudioProfile member was given. The member
    // NONE counts as a given value and is stored, unlike Python's None.
    if (profile) r.preferred_profile = sdk_audio::BluetoothAudioProfile(*profile);
    // timeout_ms falls back to the record's own value, which the docstring shows as 15000.
    r.timeout_ms = timeout_ms.value_or(r.timeout_ms);
    return py::release_or_raise(wrap(std::move(r)));
  }
};

}  // namespace corvane_sdk_bindings::client::audio
