// The request and reply classes of the long-running speech operations. Only
// LuiSynthesizeSpeechRequest is constructed from Python; recognition requests come from the two
// static methods, replies from the operations. The Base64 audio of a recognition request is not
// readable back: it may be megabytes long.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/ai/speech_records.hpp"

namespace corvane_sdk_bindings::client::lui {

namespace sdk = corvane_sdk::client::ai;

// The one speech class with a constructor. new_ parses text and three optional arguments into a
// default-built SDK request and wraps it. The four fields read back only.
struct PyLuiSynthesizeSpeechRequest
    : py::Value<PyLuiSynthesizeSpeechRequest, sdk::LuiSynthesizeSpeechRequest> {
  using R = sdk::LuiSynthesizeSpeechRequest;
  static constexpr const char* name = "LuiSynthesizeSpeechRequest";
  // CPython's text signature form. voice_type=... shows no literal default because new_ keeps
  // whatever R's default holds when the argument is left out.
  static constexpr const char* doc =
      "LuiSynthesizeSpeechRequest(text, voice_type=..., speed=1.0, playback=False)\n--\n\n";
  // text is required; voice_type, speed and playback may be left out. Each may come by position or
  // keyword.
  static constexpr auto kNew =
      py::signature("LuiSynthesizeSpeechRequest.__new__()", py::required("text"),
                    py::optional("voice_type"), py::optional("speed"), py::optional("playback"));
  // The optional arguments may be left out, but None is no value for any of them.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // The Omittable types keep a left-out argument apart from a given one, so each missing
    // argument leaves R's default in place.
    auto v = py::parse<std::string, py::Omittable<std::string>, py::Omittable<double>,
                       py::Omittable<bool>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [text, voice_type, speed, playback] = *v;
    // R starts from its own defaults, and only the arguments given replace them. For example,
    // LuiSynthesizeSpeechRequest("hi", speed=1.5) sets text and speed and leaves voice_type and
    // playback as R had them.
    R r;
    r.text = std::move(text);
    if (voice_type) r.voice_type = std::move(*voice_type);
    if (speed) r.speed = *speed;
    if (playback) r.playback = *playback;
    // wrap builds the Python object around the moved request, and release_or_raise turns that into
    // new_'s return value, raising on failure.
    return py::release_or_raise(wrap(std::move(r)));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::text>("text"),
      py::readonly<&R::voice_type>("voice_type"),
      py::readonly<&R::speed>("speed"),
      py::readonly<&R::playback>("playback"),
      {},
  };
};

// Read-only view of the synthesis reply: the Base64 audio with its sample rate, channel count,
// bits per sample and format.
struct PyLuiSynthesizeSpeechResponse
    : py::Value<PyLuiSynthesizeSpeechResponse, sdk::LuiSynthesizeSpeechResponse> {
  using R = sdk::LuiSynthesizeSpeechResponse;
  static constexpr const char* name = "LuiSynthesizeSpeechResponse";
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::audio_base64>("audio_base64"),
      py::readonly<&R::sample_rate_hz>("sample_rate_hz"),
      py::readonly<&R::channels>("channels"),
      py::readonly<&R::bits_per_sample>("bits_per_sample"),
      py::readonly<&R::format>("format"),
      {},
  };
};

// Recognition request built only through from_file or from_pcm_base64. Its six getters cover the
// input type, the file path and the PCM description.
struct PyLuiRecognizeAudioRequest
    : py::Value<PyLuiRecognizeAudioRequest, sdk::LuiRecognizeAudioRequest> {
  using R = sdk::LuiRecognizeAudioRequest;
  static constexpr const char* name = "LuiRecognizeAudioRequest";

  // One required argument, by position or keyword.
  static constexpr auto kFromFile =
      py::signature("LuiRecognizeAudioRequest.from_file()", py::required("file_path"));
  // Fast-call static method taking an args array, a count and keyword names. It parses file_path,
  // builds the request with R::from_file and wraps it. A bad argument raises before R::from_file
  // runs.
  static PyObject* from_file(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                             PyObject* kwnames) {
    auto v = py::parse<std::string>(kFromFile, args, nargs, kwnames);
    if (!v) return py::raise(std::move(v.error()));
    // std::get<0> takes the one parsed string out of the tuple that parse returns. It is moved, so
    // the path is not copied again.
    return py::release_or_raise(wrap(R::from_file(std::move(std::get<0>(*v)))));
  }

  static constexpr auto kFromPcm =
      py::signature("LuiRecognizeAudioRequest.from_pcm_base64()", py::required("audio_base64"));
  // Same steps as from_file, with the Base64 PCM text passed to R::from_pcm_base64. Moving it
  // keeps long audio text from being copied here.
  static PyObject* from_pcm_base64(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                                   PyObject* kwnames) {
    auto v = py::parse<std::string>(kFromPcm, args, nargs, kwnames);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap(R::from_pcm_base64(std::move(std::get<0>(*v)))));
  }

  static inline PyGetSetDef getset[] = {
      py::readonly<&R::input_type>("input_type"),
      py::readonly<&R::file_path>("file_path"),
      py::readonly<&R::sample_rate_hz>("sample_rate_hz"),
      py::readonly<&R::channels>("channels"),
      py::readonly<&R::bits_per_sample>("bits_per_sample"),
      py::readonly<&R::format>("format"),
      {},
  };
  // Registered as static methods, so they are called on the class, e.g.
  // LuiRecognizeAudioRequest.from_file(path). The text after each name is its text signature.
  static inline PyMethodDef methods[] = {
      py::static_method<&from_file>("from_file", "from_file(file_path)\n--\n\n"),
      py::static_method<&from_pcm_base64>("from_pcm_base64",
                                          "from_pcm_base64(audio_base64)\n--\n\n"),
      {},
  };
};

// Recognition reply, holding only the recognised text as a read-only property.
struct PyLuiRecognizeAudioResponse
    : py::Value<PyLuiRecognizeAudioResponse, sdk::LuiRecognizeAudioResponse> {
  using R = sdk::LuiRecognizeAudioResponse;
  static constexpr const char* name = "LuiRecognizeAudioResponse";
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::text>("text"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::lui
