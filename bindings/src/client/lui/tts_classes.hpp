// LuiTtsConfig and LuiTtsParameter: one text each, the voice type of a TTS session start and the
// text sent to the running session. The SDK operations take the bare texts, which the client
// methods copy out of these objects when they are called; neither class has a JSON form.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/value_class.hpp"

namespace corvane_sdk_bindings::client::lui {

struct LuiTtsConfig {
  std::string voice_type;
};

struct LuiTtsParameter {
  std::string text;
};

struct PyLuiTtsConfig : py::Value<PyLuiTtsConfig, LuiTtsConfig> {
  static constexpr const char* name = "LuiTtsConfig";
  static constexpr const char* doc = "LuiTtsConfig(voice_type)\n--\n\n";
  static constexpr auto kNew = py::signature("LuiTtsConfig.__new__()", py::required("voice_type"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<std::string>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap({std::move(std::get<0>(*v))}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&LuiTtsConfig::voice_type>("voice_type"),
      {},
  };
};

struct PyLuiTtsParameter : py::Value<PyLuiTtsParameter, LuiTtsParameter> {
  static constexpr const char* name = "LuiTtsParameter";
  static constexpr const char* doc = "LuiTtsParameter(text)\n--\n\n";
  static constexpr auto kNew = py::signature("LuiTtsParameter.__new__()", py::required("text"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<std::string>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap({std::move(std::get<0>(*v))}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&LuiTtsParameter::text>("text"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::lui
