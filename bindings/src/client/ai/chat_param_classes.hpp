// The parameter classes of the AI chat client: three configurations and the two request
// parameters. Constructors copy in and the properties copy out (a list or a nested configuration
// is a new object on every read); nothing is validated beyond the argument conversions.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/ai/chat_params.hpp"

namespace corvane_sdk_bindings::client::ai {

namespace sdk = corvane_sdk::client::ai;

// Python value class over an SDK TtsConfig: new_ parses the arguments into a record for wrap, and
// getset exposes the record's fields.
struct PyTtsConfig : py::Value<PyTtsConfig, sdk::TtsConfig> {
  using R = sdk::TtsConfig;
  static constexpr const char* name = "TtsConfig";
  // The text before the \n--\n\n marker is what CPython takes as the class's call signature; the
  // docstring after it is empty.
  static constexpr const char* doc = "TtsConfig(voice_type, ignore_bracket_text)\n--\n\n";
  // kNew only names the two parameters, both required, in the order parse fills its tuple; their
  // types come from the parse call in new_.
  static constexpr auto kNew = py::signature("TtsConfig.__new__()", py::required("voice_type"),
                                             py::required("ignore_bracket_text"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // voice_type becomes a string and ignore_bracket_text a vector of int8_t; a missing argument
    // or a failed conversion comes back as the error.
    auto v = py::parse<std::string, std::vector<int8_t>>(kNew, args, kwargs);
    // Any parse error ends construction here with a Python exception, and no object is made.
    if (!v) return py::raise(std::move(v.error()));
    auto& [voice_type, ignore_bracket_text] = *v;
    // The braced values fill the SDK record in order, so they must follow the order TtsConfig
    // takes its fields in.
    return py::release_or_raise(wrap({std::move(voice_type), std::move(ignore_bracket_text)}));
  }
  // Only getters are listed, one per field, each read from the wrapped record; the empty entry
  // ends the table.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::voice_type>("voice_type"),
      py::readonly<&R::ignore_bracket_text>("ignore_bracket_text"),
      {},
  };
};

// Wraps an SDK LlmConfig the same way as TtsConfig, with three required strings passed to the
// record unchanged.
struct PyLlmConfig : py::Value<PyLlmConfig, sdk::LlmConfig> {
  using R = sdk::LlmConfig;
  static constexpr const char* name = "LlmConfig";
  static constexpr const char* doc = "LlmConfig(system_prompt, welcome_msg, prompt_name)\n--\n\n";
  static constexpr auto kNew =
      py::signature("LlmConfig.__new__()", py::required("system_prompt"),
                    py::required("welcome_msg"), py::required("prompt_name"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // The three strings come back in signature order and are bound below by position, so
    // reordering kNew needs the binding reordered too.
    auto v = py::parse<std::string, std::string, std::string>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [system_prompt, welcome_msg, prompt_name] = *v;
    return py::release_or_raise(
        wrap({std::move(system_prompt), std::move(welcome_msg), std::move(prompt_name)}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::system_prompt>("system_prompt"),
      py::readonly<&R::welcome_msg>("welcome_msg"),
      py::readonly<&R::prompt_name>("prompt_name"),
      {},
  };
};

// Wraps an SDK AsrConfig: an interrupt duration and a keyword list, both required.
struct PyAsrConfig : py::Value<PyAsrConfig, sdk::AsrConfig> {
  using R = sdk::AsrConfig;
  static constexpr const char* name = "AsrConfig";
  static constexpr const char* doc =
      "AsrConfig(interrupt_speech_duration, interrupt_keywords)\n--\n\n";
  static constexpr auto kNew =
      py::signature("AsrConfig.__new__()", py::required("interrupt_speech_duration"),
                    py::required("interrupt_keywords"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // interrupt_speech_duration is taken as int32_t and interrupt_keywords as a list of strings;
    // no unit is applied to the duration here.
    auto v = py::parse<int32_t, std::vector<std::string>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [duration, keywords] = *v;
    return py::release_or_raise(wrap({duration, std::move(keywords)}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::interrupt_speech_duration>("interrupt_speech_duration"),
      py::readonly<&R::interrupt_keywords>("interrupt_keywords"),
      {},
  };
};

struct PyStartAiChatParameter : py::Value<PyStartAiChatParameter, sdk::StartAiChatParameter> {
  using R = sdk::StartAiChatParameter;
  static constexpr const char* name = "StartAiChatParameter";
  static constexpr const char* doc =
      "StartAiChatParameter(interrupt_mode, asr_config, llm_config, tts_config, "
      "enable_face_tracking, persona_id=None)\n--\n\n";
  // persona_id comes last here, while the record and its JSON form put it first.
  static constexpr auto kNew = py::signature(
      "StartAiChatParameter.__new__()", py::required("interrupt_mode"), py::required("asr_config"),
      py::required("llm_config"), py::required("tts_config"), py::required("enable_face_tracking"),
      py::optional("persona_id"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // The parse types follow kNew's order; the three configurations are taken through their
    // wrapper classes, and only persona_id may be left out.
    auto v =
        py::parse<bool, PyAsrConfig, PyLlmConfig, PyTtsConfig, bool, std::optional<std::string>>(
            kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // An omitted persona_id leaves it an empty optional.
    auto& [interrupt_mode, asr, llm, tts, face_tracking, persona_id] = *v;
    // persona_id moves from the last parsed slot to the first place of the record, whose order the
    // braced values follow.
    return py::release_or_raise(wrap({std::move(persona_id), interrupt_mode, std::move(asr),
                                      std::move(llm), std::move(tts), face_tracking}));
  }
  // Properties keep the record's order; each configuration property names its wrapper class, so
  // the nested record comes back as that Python type.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::persona_id>("persona_id"),
      py::readonly<&R::interrupt_mode>("interrupt_mode"),
      py::readonly<&R::asr_config, PyAsrConfig>("asr_config"),
      py::readonly<&R::llm_config, PyLlmConfig>("llm_config"),
      py::readonly<&R::tts_config, PyTtsConfig>("tts_config"),
      py::readonly<&R::enable_face_tracking>("enable_face_tracking"),
      {},
  };
};

struct PySpeakParameter : py::Value<PySpeakParameter, sdk::SpeakParameter> {
  using R = sdk::SpeakParameter;
  static constexpr const char* name = "SpeakParameter";
  static constexpr const char* doc = "SpeakParameter(msg)\n--\n\n";
  static constexpr auto kNew = py::signature("SpeakParameter.__new__()", py::required("msg"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<std::string>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    // With a single parsed value, std::get<0> takes it out of the tuple instead of a structured
    // binding.
    return py::release_or_raise(wrap({std::move(std::get<0>(*v))}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::msg>("msg"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::ai
