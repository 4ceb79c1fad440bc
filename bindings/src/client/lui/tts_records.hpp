// LuiTtsConfig and LuiTtsParameter: one text each, the voice type of a TTS session start and the
// text sent to the running session. The SDK operations take the bare texts, which the client
// methods copy out of these objects when they are called; neither class has a JSON form.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/lib/py/value_fields.hpp"

namespace corvane_sdk_bindings::client::lui {

struct LuiTtsConfig {
  std::string voice_type;
};

struct LuiTtsParameter {
  std::string text;
};

struct PyLuiTtsConfig : py::Value<PyLuiTtsConfig, LuiTtsConfig> {
  static constexpr const char* name = "LuiTtsConfig";
  using fields = py::OwnFields<py::F<&LuiTtsConfig::voice_type, py::Key<"voice_type">>>;
};

struct PyLuiTtsParameter : py::Value<PyLuiTtsParameter, LuiTtsParameter> {
  static constexpr const char* name = "LuiTtsParameter";
  using fields = py::OwnFields<py::F<&LuiTtsParameter::text, py::Key<"text">>>;
};

}  // namespace corvane_sdk_bindings::client::lui
