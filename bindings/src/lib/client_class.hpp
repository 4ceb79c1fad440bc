// The client classes: each Python client object holds one shared handle to its SDK client and
// is bound to the thread that created it.
//
// Constructor convention, shared by every client class: the signature is
// "Name(startup_wait_sec=None)"; absent or None means the SDK client's default startup wait; any
// other value goes through the interpreter's float conversion (its TypeError becomes
// "argument 'startup_wait_sec': ...", other errors pass unchanged), then through
// startup_wait_from_seconds; an SDK construction error is raised as CorvaneSdkError.
//
// Thread binding: every method, after matching its arguments and before converting them, calls
// `handle(self)`, which raises the panic exception "{full name} is unsendable, but sent to another
// thread" on any thread but the creator and does nothing else. Threads are told apart by their
// process-wide thread number (log/thread_number.hpp), never reused, unlike std::thread::id, which
// the C library hands to a new thread once the old one has ended. Releasing the object drops its
// handle on whichever thread that happens, silently: keeping an SDK client (and its DDS
// endpoints) alive until the process ends because the last reference went away on another
// thread would only leak it.
//
// Exit: the objects that the interpreter releases while it finalizes (a script's module-level
// clients) keep their SDK clients until the SDK deletes every client's endpoints at once
// (interpreter_exit.hpp).
//
// Declaring one (its methods and properties are declared with client_method.hpp):
//   struct PyCameraClient : ClientClass<PyCameraClient, sdk::CameraClient> {
//     static constexpr const char* name = "CameraClient";
//     static constexpr const char* full_name =
//         "corvane_sdk_bindings::client::camera::PyCameraClient";
//     // optional, when the SDK client's create() / with_startup_wait(wait) do not fit:
//     static std::expected<std::shared_ptr<sdk::CameraClient>, corvane_sdk::CorvaneError>
//     create(std::optional<corvane_sdk::types::Duration> startup_wait);  // none: new()
//     static PyMethodDef methods[];   // ClientMethods<PyCameraClient>::call<...>(), ..., {}
//     static PyGetSetDef getset[];    // optional: ClientMethods<...>::property<...>(), ..., {}
//   };
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cstdint>
#include <expected>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "bindings/src/lib/interpreter_exit.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/class_type.hpp"
#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/panic.hpp"
#include "bindings/src/lib/py/pending_signals.hpp"
#include "bindings/src/lib/py/ref.hpp"
#include "bindings/src/lib/sdk_error.hpp"
#include "bindings/src/runtime/bridge.hpp"
#include "sdk/src/log/thread_number.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings {

template <class Sdk>
struct ClientObject {
  PyObject ob_base;
  std::shared_ptr<Sdk> handle;
  uint64_t owner;  // the creating thread's number
};

namespace detail {
// Steps 1 to 3 of the constructor convention; `function` is "Name.__new__()".
py::PyResult<std::optional<corvane_sdk::types::Duration>> read_startup_wait(const char* function,
                                                                            PyObject* args,
                                                                            PyObject* kwargs);
py::PyErr unsendable(const char* full_name);
}  // namespace detail

template <class C, class SdkClient>
struct ClientClass {
  using Sdk = SdkClient;
  using Object = ClientObject<Sdk>;

  static py::PyResult<PyTypeObject*> type() {
    static py::TypeCell cell;
    return cell.get([] {
      static const std::string doc = std::string(C::name) + "(startup_wait_sec=None)\n--\n\n";
      py::TypeSpec spec;
      spec.name = C::name;
      spec.doc = doc.c_str();
      spec.basicsize = sizeof(Object);
      spec.dealloc = py::guarded<&dealloc>;
      spec.new_ = py::guarded<&new_>;
      if constexpr (requires { C::methods; }) spec.methods = C::methods;
      if constexpr (requires { C::getset; }) spec.getset = C::getset;
      return py::create_type(spec);
    });
  }

  // A second reference to the SDK client for one call, after checking that the calling thread is
  // the one that created the object.
  static py::PyResult<std::shared_ptr<Sdk>> handle(PyObject* self) {
    auto* object = reinterpret_cast<Object*>(self);
    if (object->owner != corvane_sdk::log::current_thread_number()) {
      return std::unexpected(detail::unsendable(C::full_name));
    }
    return object->handle;
  }

 private:
  // The class's own `create` when it declares one; otherwise the SDK client's `create()` (its
  // default startup wait) or `with_startup_wait`, as every single-service client has them.
  static std::expected<std::shared_ptr<Sdk>, corvane_sdk::CorvaneError> make_sdk(
      std::optional<corvane_sdk::types::Duration> wait) {
    if constexpr (requires { C::create(wait); }) {
      return C::create(wait);
    } else {
      auto made = wait ? Sdk::with_startup_wait(*wait) : Sdk::create();
      if (!made) return std::unexpected(std::move(made.error()));
      if constexpr (std::is_same_v<std::decay_t<decltype(*made)>, std::shared_ptr<Sdk>>) {
        return std::move(*made);  // a client that hands out shared handles itself
      } else {
        return std::make_shared<Sdk>(std::move(*made));
      }
    }
  }

  static PyObject* new_(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const std::string function = std::string(C::name) + ".__new__()";
    auto wait = detail::read_startup_wait(function.c_str(), args, kwargs);
    if (!wait) return py::raise(std::move(wait.error()));
    std::expected<std::shared_ptr<Sdk>, corvane_sdk::CorvaneError> made = make_sdk(*wait);
    if (!made) return py::raise(to_py_err(std::move(made.error())));
    PyObject* self = type->tp_alloc(type, 0);
    if (self == nullptr) return nullptr;  // the SDK client is released with `made`
    auto* object = reinterpret_cast<Object*>(self);
    new (&object->handle) std::shared_ptr<Sdk>(std::move(*made));
    object->owner = corvane_sdk::log::current_thread_number();
    return self;
  }

  static void dealloc(PyObject* self) {
    auto* object = reinterpret_cast<Object*>(self);
    release_client(std::move(object->handle));
    object->handle.~shared_ptr();
    py::free_instance(self);
  }
};

// The Python result of one SDK result (std::expected<T, CorvaneError>): the error raised as
// CorvaneSdkError, else `to_python(T&)`, a new reference or nullptr with the error set.
template <class Out, class ToPython>
PyObject* deliver(Out& out, ToPython&& to_python) {
  if (!out) return py::raise(to_py_err(std::move(out.error())));
  return to_python(*out);
}

// Runs one SDK call through the bridge and delivers its result; a runtime that cannot be created
// is raised as the panic exception. No Python object is made before the future has finished.
// Signals that arrived during the wait have their handlers run before the method returns or
// raises: a Ctrl-C during the call raises KeyboardInterrupt from it, with the call's own error, if
// any, as its context (pending_signals.hpp).
template <class Future, class ToPython>
PyObject* call_sdk(Future&& future, ToPython&& to_python) {
  auto out = runtime::wait_for_future(std::forward<Future>(future));
  PyObject* result =
      out ? deliver(*out, std::forward<ToPython>(to_python)) : py::raise(std::move(out.error()));
  return py::run_pending_signal_handlers(result);
}

}  // namespace corvane_sdk_bindings
