// The one call path of every client method. A method is declared by one entry of its class's
// method table: its name, the SDK operation it runs, how the result reaches Python, and its
// parameters with the kinds their arguments convert as (extract.hpp):
//
//   using M = ClientMethods<PyCorvaneClient>;
//   PyMethodDef PyCorvaneClient::methods[] = {
//       M::call<"get_mode", &Sdk::get_mode, Returns<PyGetModeResponse>>(),
//       M::call<"change_mode",
//               [](const Sdk& c, int32_t mode) { return c.change_mode(types::RobotMode(mode)); },
//               Returns<>, Arg<"mode", PyRobotMode>>(),
//       {}};
//
// Every call goes the same way: match the arguments by position or keyword, check the calling
// thread, convert every argument in parameter order (the first failure raises and nothing else
// happens), then run the operation and only afterwards make the Python result. `call` runs the
// operation as a future through the blocking bridge, on a second reference to the SDK client, so
// the client outlives the call even if the object goes away; `direct` runs it on the calling
// thread without the runtime (a DDS write, or an answer from the client's own state). The text
// signature ("change_mode($self, mode)\n--\n\n") and the name in argument errors
// ("CorvaneClient.change_mode()") are made from the same declaration, so they cannot drift apart.
// A method without parameters is METH_NOARGS: the interpreter refuses arguments itself.
//
// Read-only properties go through the thread check too and read the SDK client directly:
//   PyGetSetDef PyLuiClient::getset[] = {M::property<"client_id", &Sdk::client_id>(), {}};
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <algorithm>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "bindings/src/lib/client_class.hpp"
#include "bindings/src/lib/json_to_py.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/name.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "bindings/src/lib/sdk_error.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings {

// How a result reaches Python: an operation that yields nothing gives None; any other value goes
// through the named binding class (a reply or info class, a list of them, an enumeration member)
// or, without one, as a plain value (bool, int, float, str, None for an empty optional, lists).
template <class As = void>
struct Returns {
  // `value` is the call's own result, used once: nested records are moved, not copied.
  template <class T>
  static PyObject* from(T& value) {
    if constexpr (std::is_same_v<T, std::monostate>) {
      Py_RETURN_NONE;
    } else {
      return py::detail::take_to_python<T, As>(value);
    }
  }
};

// A JSON reply handed to Python as json.loads would make it.
struct ReturnsJson {
  static PyObject* from(const corvane_sdk::json::JsonValue& value) {
    return py::release_or_raise(json_value_to_py(value));
  }
};

namespace detail {

template <class T>
struct IsExpected : std::false_type {};
template <class T, class E>
struct IsExpected<std::expected<T, E>> : std::true_type {};

// What an operation yields, as a result: void becomes a unit value, so every future hands one on;
// an operation that cannot fail (a getter of the client's own state) always succeeds.
template <class Out>
auto as_value(Out out) {
  if constexpr (!IsExpected<Out>::value) {
    return std::expected<Out, corvane_sdk::CorvaneError>(std::move(out));
  } else if constexpr (std::is_void_v<typename Out::value_type>) {
    using Unit = std::expected<std::monostate, corvane_sdk::CorvaneError>;
    return out ? Unit(std::monostate{}) : Unit(std::unexpect, std::move(out.error()));
  } else {
    return out;
  }
}

std::string text_signature(const char* method, std::initializer_list<const char*> params,
                           std::initializer_list<const char*> defaults);

}  // namespace detail

template <class C>
struct ClientMethods {
  using Sdk = typename C::Sdk;

  template <Name M, auto Op, class To, class... Args>
  static PyMethodDef call() {
    return entry<M, Op, To, false, Args...>();
  }

  template <Name M, auto Op, class To, class... Args>
  static PyMethodDef direct() {
    return entry<M, Op, To, true, Args...>();
  }

  template <Name P, auto Read, class To = Returns<>>
  static PyGetSetDef property() {
    return {P.text, py::guarded<&get<Read, To>>, nullptr, nullptr, nullptr};
  }

 private:
  template <Name M, auto Op, class To, bool Direct, class... Args>
  static PyMethodDef entry() {
    static const std::string doc =
        detail::text_signature(M.text, {Args::name...}, {Args::default_text...});
    if constexpr (sizeof...(Args) == 0) {
      return py::method_noargs<&run_noargs<Op, To, Direct>>(M.text, doc.c_str());
    } else {
      return py::method<&run<M, Op, To, Direct, Args...>>(M.text, doc.c_str());
    }
  }

  template <Name M, class... Args>
  static const py::Signature<sizeof...(Args)>& signature() {
    static const std::string function = std::string(C::name) + "." + M.text + "()";
    static const py::Signature<sizeof...(Args)> sig{function.c_str(),
                                                    {py::Param{Args::name, Args::required}...}};
    return sig;
  }

  template <Name M, auto Op, class To, bool Direct, class... Args>
  static PyObject* run(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    const auto& sig = signature<M, Args...>();
    auto matched = py::match(sig, args, nargs, kwnames);
    if (!matched) return py::raise(std::move(matched.error()));
    auto client = C::handle(self);
    if (!client) return py::raise(std::move(client.error()));
    auto values = py::convert<typename Args::kind...>(sig, *matched);
    if (!values) return py::raise(std::move(values.error()));
    return finish<Op, To, Direct>(std::move(*client), std::move(*values));
  }

  template <auto Op, class To, bool Direct>
  static PyObject* run_noargs(PyObject* self, PyObject*) {
    auto client = C::handle(self);
    if (!client) return py::raise(std::move(client.error()));
    return finish<Op, To, Direct>(std::move(*client), std::tuple<>{});
  }

  template <auto Op, class To, bool Direct, class Values>
  static PyObject* finish(std::shared_ptr<Sdk> client, Values values) {
    // The future owns its own reference to the SDK client and the converted arguments.
    auto future = [client = std::move(client), values = std::move(values)]() mutable {
      return detail::as_value(
          std::apply([&](auto&... v) { return std::invoke(Op, *client, v...); }, values));
    };
    auto to_python = [](auto& value) { return To::from(value); };
    if constexpr (Direct) {
      auto out = future();
      return deliver(out, to_python);
    } else {
      return call_sdk(std::move(future), to_python);
    }
  }

  template <auto Read, class To>
  static PyObject* get(PyObject* self, void*) {
    auto client = C::handle(self);
    if (!client) return py::raise(std::move(client.error()));
    auto value = std::invoke(Read, **client);
    return To::from(value);
  }
};

}  // namespace corvane_sdk_bindings
