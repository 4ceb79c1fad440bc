// Argument matching: binds the positional and keyword arguments of one call to the parameters of
// a signature, with the interpreter-like TypeError texts that users see:
//
//   "{f} takes {n} positional arguments but {m} {was|were} given"          (all parameters
//   required)
//   "{f} takes from {min} to {max} positional arguments but {m} {was|were} given"
//   "{f} got an unexpected keyword argument '{name}'"
//   "{f} got multiple values for argument '{name}'"
//   "{f} missing {k} required positional argument{s}: {names}"
//
// {f} is the function as "Class.method()" or "Class.__new__()". Decisions taken here once for
// every class:
//   - Order of checks: too many positional arguments first, then the keywords in the order the
//     caller wrote them (the first unknown or repeated one wins), then the missing parameters.
//   - Missing names are quoted and joined the way the interpreter joins them for its own
//     functions: 'a'; 'a' and 'b'; 'a', 'b', and 'c'.
//   - "positional arguments" stays plural even for one parameter (the template is fixed).
//   - Every parameter is positional-or-keyword; required parameters come before optional ones.
//   - A method without parameters is declared METH_NOARGS and never reaches this code: the
//     interpreter's own "takes no arguments" TypeError applies.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <array>
#include <cstddef>
#include <span>

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {

struct Param {
  const char* name;
  bool required = true;
};

// The parameters of one function and the name its messages use.
template <size_t N>
struct Signature {
  const char* function;  // "Position.__new__()"
  std::array<Param, N> params;
};

constexpr Param required(const char* name) {
  return {name, true};
}
constexpr Param optional(const char* name) {
  return {name, false};
}

// signature("Position.__new__()", required("x"), required("y"), optional("z"))
template <class... Ps>
constexpr Signature<sizeof...(Ps)> signature(const char* function, Ps... params) {
  return {function, {params...}};
}

// The arguments of one call, one borrowed object per parameter; nullptr where none was given.
// Valid only during the call that produced it.
template <size_t N>
struct Matched {
  std::array<PyObject*, N> slots{};
  PyObject* operator[](size_t i) const { return slots[i]; }
};

namespace detail {
// Vectorcall form (METH_FASTCALL | METH_KEYWORDS): keyword values follow the positional ones.
PyResult<void> match(const char* function, std::span<const Param> params, PyObject* const* args,
                     Py_ssize_t nargs, PyObject* kwnames, std::span<PyObject*> out);
// Tuple and dict form (tp_new).
PyResult<void> match(const char* function, std::span<const Param> params, PyObject* args,
                     PyObject* kwargs, std::span<PyObject*> out);
}  // namespace detail

template <size_t N>
PyResult<Matched<N>> match(const Signature<N>& sig, PyObject* const* args, Py_ssize_t nargs,
                           PyObject* kwnames) {
  Matched<N> m;
  auto r = detail::match(sig.function, sig.params, args, nargs, kwnames, m.slots);
  if (!r) return std::unexpected(std::move(r.error()));
  return m;
}

template <size_t N>
PyResult<Matched<N>> match(const Signature<N>& sig, PyObject* args, PyObject* kwargs) {
  Matched<N> m;
  auto r = detail::match(sig.function, sig.params, args, kwargs, m.slots);
  if (!r) return std::unexpected(std::move(r.error()));
  return m;
}

}  // namespace corvane_sdk_bindings::py
