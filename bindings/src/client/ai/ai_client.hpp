// The Python class AiClient over the SDK AI chat client: methods that are each one exchange run to
// completion on a second reference to the SDK client. No properties and no state of its own.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <expected>
#include <memory>
#include <optional>

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/ai/ai_client.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings::client::ai {

struct PyAiClient : ClientClass<PyAiClient, corvane_sdk::client::ai::AiClient> {
  static constexpr const char* name = "AiClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::ai::PyAiClient";

  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::ai
