/*
 * Binds one call's arguments to a signature and builds the interpreter-style TypeError texts. Both
 * match forms copy the positional arguments into the first slots, hand each keyword to
 * place_keyword, which fills the slot of the same name, and then let check_missing report every
 * required slot still empty. The out span must have one entry per parameter and start as all
 * nullptr, since a filled slot is how a repeated argument is detected.
 */
#include "bindings/src/lib/py/args.hpp"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace corvane_sdk_bindings::py::detail {
namespace {

std::string were(Py_ssize_t n) {
  return n == 1 ? "was" : "were";
}

PyErr too_many_positional(const char* function, std::span<const Param> params, Py_ssize_t given) {
  size_t required = 0;
  for (const auto& p : params)
    required += p.required ? 1 : 0;
  std::string f = function;
  // With no optional parameters the message gives one count, for example "takes 3 positional
  // arguments but 4 were given"; otherwise it gives a range, for example with 2 required of 3,
  // "takes from 2 to 3".
  if (required == params.size()) {
    return type_error(f + " takes " + std::to_string(params.size()) + " positional arguments but " +
                      std::to_string(given) + " " + were(given) + " given");
  }
  return type_error(f + " takes from " + std::to_string(required) + " to " +
                    std::to_string(params.size()) + " positional arguments but " +
                    std::to_string(given) + " " + were(given) + " given");
}

PyErr missing(const char* function, const std::vector<const char*>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // Separator before each name after the first: two names get " and ", longer lists get ", " and
    // then ", and " before the last, so a, b, c becomes 'a', 'b', and 'c'.
    if (i > 0) list += names.size() == 2 ? " and " : (i + 1 == names.size() ? ", and " : ", ");
    list += "'";
    list += names[i];
    list += "'";
  }
  return type_error(std::string(function) + " missing " + std::to_string(names.size()) +
                    " required positional argument" + (names.size() == 1 ? "" : "s") + ": " + list);
}

// Places one keyword argument; the first error of the call ends it.
PyResult<void> place_keyword(const char* function, std::span<const Param> params, PyObject* name,
                             PyObject* value, std::span<PyObject*> out) {
  Py_ssize_t size = 0;
  // A non-str key gives nullptr with no error set; a str that cannot be encoded as UTF-8 leaves an
  // error set, which is passed on instead.
  const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8AndSize(name, &size) : nullptr;
  if (text == nullptr) {
    if (PyErr_Occurred()) return fetch_error();
    return std::unexpected(type_error(std::string(function) + " keywords must be strings"));
  }
  std::string_view key(text, size_t(size));
  for (size_t i = 0; i < params.size(); ++i) {
    if (key == params[i].name) {
      // The slot was already set by a positional argument or an earlier keyword.
      if (out[i] != nullptr) {
        return std::unexpected(type_error(
            std::string(function) + " got multiple values for argument '" + params[i].name + "'"));
      }
      out[i] = value;
      return {};
    }
  }
  return std::unexpected(type_error(
      std::string(function) + " got an unexpected keyword argument '" + std::string(key) + "'"));
}

PyResult<void> check_missing(const char* function, std::span<const Param> params,
                             std::span<PyObject*> out) {
  std::vector<const char*> names;
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].required && out[i] == nullptr) names.push_back(params[i].name);
  }
  if (names.empty()) return {};
  return std::unexpected(missing(function, names));
}

}  // namespace

PyResult<void> match(const char* function, std::span<const Param> params, PyObject* const* args,
                     Py_ssize_t nargs, PyObject* kwnames, std::span<PyObject*> out) {
  // Checked before any slot is written, because out has only params.size() entries.
  if (size_t(nargs) > params.size()) {
    return std::unexpected(too_many_positional(function, params, nargs));
  }
  for (Py_ssize_t i = 0; i < nargs; ++i)
    out[size_t(i)] = args[i];
  if (kwnames != nullptr) {
    Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < nkw; ++k) {
      // Keyword values follow the nargs positional values in the same array, in the order of
      // kwnames.
      auto r = place_keyword(function, params, PyTuple_GET_ITEM(kwnames, k), args[nargs + k], out);
      if (!r) return r;
    }
  }
  return check_missing(function, params, out);
}

PyResult<void> match(const char* function, std::span<const Param> params, PyObject* args,
                     PyObject* kwargs, std::span<PyObject*> out) {
  Py_ssize_t nargs = args == nullptr ? 0 : PyTuple_GET_SIZE(args);
  if (size_t(nargs) > params.size()) {
    return std::unexpected(too_many_positional(function, params, nargs));
  }
  for (Py_ssize_t i = 0; i < nargs; ++i)
    out[size_t(i)] = PyTuple_GET_ITEM(args, i);
  if (kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject *key = nullptr, *value = nullptr;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
      auto r = place_keyword(function, params, key, value, out);
      if (!r) return r;
    }
  }
  return check_missing(function, params, out);
}

}  // namespace corvane_sdk_bindings::py::detail
