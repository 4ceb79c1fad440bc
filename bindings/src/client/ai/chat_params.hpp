// The parameter classes of the AI chat client: three configurations and the two request
// parameters. Constructors copy in and the properties copy out (a list or a nested configuration
// is a new object on every read); nothing is validated beyond the argument conversions.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/ai/chat_params.hpp"

namespace corvane_sdk_bindings::client::ai {

namespace sdk = corvane_sdk::client::ai;

struct PyTtsConfig : py::Value<PyTtsConfig, sdk::TtsConfig> {
  static constexpr const char* name = "TtsConfig";
  using fields = py::Fields<>;
};

struct PyLlmConfig : py::Value<PyLlmConfig, sdk::LlmConfig> {
  static constexpr const char* name = "LlmConfig";
  using fields = py::Fields<>;
};

struct PyAsrConfig : py::Value<PyAsrConfig, sdk::AsrConfig> {
  static constexpr const char* name = "AsrConfig";
  using fields = py::Fields<>;
};

struct PyStartAiChatParameter : py::Value<PyStartAiChatParameter, sdk::StartAiChatParameter> {
  using R = sdk::StartAiChatParameter;
  static constexpr const char* name = "StartAiChatParameter";
  // persona_id is the only optional parameter, so it comes last, while the record and its JSON
  // form put it first; the properties keep the record's order.
  static constexpr bool defaults_last = true;
  using fields =
      py::Fields<py::F<&R::persona_id, py::Default<>>, py::F<&R::asr_config, py::Via<PyAsrConfig>>,
                 py::F<&R::llm_config, py::Via<PyLlmConfig>>,
                 py::F<&R::tts_config, py::Via<PyTtsConfig>>>;
};

struct PySpeakParameter : py::Value<PySpeakParameter, sdk::SpeakParameter> {
  static constexpr const char* name = "SpeakParameter";
  using fields = py::Fields<>;
};

}  // namespace corvane_sdk_bindings::client::ai
