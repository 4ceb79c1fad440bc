/*
 * Holds the out-of-line parts of every client class: reading the constructor's startup_wait_sec,
 * and building the error raised when an object is used off its creating thread.
 */
#include "bindings/src/lib/client_class.hpp"

#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/startup_wait.hpp"

namespace corvane_sdk_bindings::detail {

// Parses the one optional parameter as an optional double and passes it to
// startup_wait_from_seconds; a parse error is passed back unchanged, and nothing is converted.
py::PyResult<std::optional<corvane_sdk::types::Duration>> read_startup_wait(const char* function,
                                                                            PyObject* args,
                                                                            PyObject* kwargs) {
  // The signature is built per call from the class's own function name; it is tiny.
  const py::Signature<1> sig{function, {py::optional("startup_wait_sec")}};
  auto seconds = py::parse<std::optional<double>>(sig, args, kwargs);
  if (!seconds) return std::unexpected(std::move(seconds.error()));
  return startup_wait_from_seconds(std::get<0>(*seconds));
}

// This only builds the error: handle() returns it and the calling method raises it.
py::PyErr unsendable(const char* full_name) {
  return py::panic(std::string(full_name) + " is unsendable, but sent to another thread");
}

}  // namespace corvane_sdk_bindings::detail
