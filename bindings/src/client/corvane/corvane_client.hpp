// The Python class CorvaneClient over the SDK motion client. Each object holds one shared handle
// to its SDK client; every method call takes a second one for as long as the call runs, so the
// SDK client outlives any call on it even if the object goes away.
//
// The 49 request methods match their arguments, check the calling thread, convert every argument
// in parameter order (the first failure raises and nothing is sent), run one SDK operation through
// call_sdk and only then make the Python result: None, a reply object or a DeviceInfo. The two
// gripper methods write a DDS sample on the calling thread instead, without the runtime.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <expected>
#include <memory>
#include <optional>

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/loco/corvane_client.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings::client::corvane {

struct PyCorvaneClient : ClientClass<PyCorvaneClient, corvane_sdk::client::loco::CorvaneClient> {
  static constexpr const char* name = "CorvaneClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::corvane::PyCorvaneClient";

  // The methods, in the class's order, then the end marker.
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::corvane
