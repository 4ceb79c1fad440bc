#include "bindings/src/client/client.hpp"

#include "bindings/src/client/ai/register.hpp"
#include "bindings/src/client/audio/register.hpp"
#include "bindings/src/client/camera/register.hpp"
#include "bindings/src/client/corvane/register.hpp"
#include "bindings/src/client/handeye_calib/register.hpp"
#include "bindings/src/client/light_control/register.hpp"
#include "bindings/src/client/lui/register.hpp"
#include "bindings/src/client/vexa_camera/register.hpp"
#include "bindings/src/client/vision/register.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client {

// The order below is the order of the names in __all__, which Python code sees. Each step is an
// area's `register_(module)`; the first step that fails ends the import with its error, the names
// added before it staying.
py::PyResult<void> register_classes(PyObject* module) {
  if (auto r = corvane::register_(module); !r) return r;
  if (auto r = camera::register_(module); !r) return r;
  if (auto r = handeye_calib::register_(module); !r) return r;
  if (auto r = ai::register_(module); !r) return r;
  if (auto r = audio::register_(module); !r) return r;
  if (auto r = lui::register_(module); !r) return r;
  if (auto r = light_control::register_(module); !r) return r;
  if (auto r = vision::register_(module); !r) return r;
  if (auto r = vexa_camera::register_(module); !r) return r;
  return {};
}

}  // namespace corvane_sdk_bindings::client
