// The Python class LuiClient over the SDK speech client: the session methods, the long-running
// synthesis and recognitions, and read-only properties for the client id and the recorded
// session ids. Methods and properties check the calling thread first.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <expected>
#include <memory>
#include <optional>

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/ai/lui_client.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings::client::lui {

struct PyLuiClient : ClientClass<PyLuiClient, corvane_sdk::client::ai::LuiClient> {
  static constexpr const char* name = "LuiClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::lui::PyLuiClient";

  static PyMethodDef methods[];
  static PyGetSetDef getset[];
};

}  // namespace corvane_sdk_bindings::client::lui
