// Conversion of Python arguments into C++ values. `From<T>::extract(object)` converts one object
// to `From<T>::Out`; `extract_arg<T>(name, object)` does the same for a named parameter, turning
// a TypeError into "argument '{name}': {message}" (the original error kept as its cause) while
// every other error (OverflowError, UnicodeEncodeError...) passes unchanged.
//
// Kinds and their refusals:
//   float/double   anything the interpreter's float conversion takes; float narrows to the
//                  nearest 32-bit value (beyond its range: an infinity)
//   integers       int or an object with __index__ (never float); outside the field:
//                  OverflowError "out of range integral type conversion attempted"; beyond a C
//                  long: the interpreter's own OverflowError
//   bool           True, False and NumPy booleans only:
//                  "'{type}' object cannot be converted to 'bool'"
//   std::string    str only: "'{type}' object cannot be converted to 'str'"
//   std::vector    a list, a tuple or another collections.abc.Sequence, but not a str, its
//                  items as iteration yields them: "Can't extract `str` to `Vec`" /
//                  "'{type}' object cannot be converted to 'Sequence'"
//   std::tuple     a tuple of exactly that many items: "'{type}' object cannot be converted to
//                  'tuple'" / ValueError "expected tuple of length {n}, but got tuple of length
//                  {m}"
//   std::optional  None (or an absent argument) gives nullopt
//   Omittable      an absent argument gives nullopt; None is converted like any other object
//   As<Kind, T>    converted as Kind, handed on as T (an SDK enumeration)
//   Bytes          byte data: bytes and bytearray (subclasses too) copied from their buffer in
//                  one step; any other object under the list rule, each item an integer from 0 to
//                  255 (beyond: OverflowError); a str is "Can't extract `str` to `Vec`"
//   enumeration and value classes: an instance of exactly that class (enum_class.hpp,
//                  value_class.hpp)
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/py_err.hpp"
#include "sdk/src/util/narrow.hpp"

namespace corvane_sdk_bindings::py {

template <class T>
struct From;

namespace detail {
// TypeError "'{type name}' object cannot be converted to '{target}'".
PyErr cannot_convert(PyObject* object, std::string_view target);
PyErr out_of_range();
PyResult<double> to_double(PyObject* object);
// Signed: the interpreter's C long conversion of the object's __index__.
PyResult<long> to_long(PyObject* object);
// Unsigned 64-bit: negative values are out of range.
PyResult<unsigned long long> to_u64(PyObject* object);
bool is_numpy_bool(PyObject* object);
PyErr wrap_arg_error(const char* name, PyErr error);
// The module's one rule for list parameters: a list, a tuple or another instance of
// collections.abc.Sequence, never a str ("Can't extract `str` to `Vec`"); anything else is
// "'{type}' object cannot be converted to 'Sequence'" (a set, a generator, a number, a NumPy
// array). Returns how many items to reserve room for: the reported length is only a hint, capped
// so that a lying __len__ can neither exhaust memory nor fail the call.
PyResult<size_t> sequence_hint(PyObject* object);
}  // namespace detail

template <std::floating_point T>
struct From<T> {
  using Out = T;
  static PyResult<T> extract(PyObject* object) {
    auto d = detail::to_double(object);
    if (!d) return std::unexpected(std::move(d.error()));
    if constexpr (std::is_same_v<T, float>) {
      return corvane_sdk::util::narrow_to_f32(*d);  // to nearest; beyond the range an infinity
    } else {
      return static_cast<T>(*d);
    }
  }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct From<T> {
  using Out = T;
  static PyResult<T> extract(PyObject* object) {
    if constexpr (std::is_signed_v<T>) {
      auto v = detail::to_long(object);
      if (!v) return std::unexpected(std::move(v.error()));
      if (*v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) {
        return std::unexpected(detail::out_of_range());
      }
      return static_cast<T>(*v);
    } else if constexpr (sizeof(T) < sizeof(long)) {
      // Narrow unsigned fields go through the C long like the signed ones, so that an int beyond
      // 64 bits gets the interpreter's own OverflowError and only the values a C long holds are
      // reported as out of range of the field.
      auto v = detail::to_long(object);
      if (!v) return std::unexpected(std::move(v.error()));
      if (*v < 0 || static_cast<unsigned long>(*v) > std::numeric_limits<T>::max()) {
        return std::unexpected(detail::out_of_range());
      }
      return static_cast<T>(*v);
    } else {
      auto v = detail::to_u64(object);
      if (!v) return std::unexpected(std::move(v.error()));
      if (*v > std::numeric_limits<T>::max()) return std::unexpected(detail::out_of_range());
      return static_cast<T>(*v);
    }
  }
};

template <>
struct From<bool> {
  using Out = bool;
  static PyResult<bool> extract(PyObject* object);
};

template <>
struct From<std::string> {
  using Out = std::string;
  static PyResult<std::string> extract(PyObject* object);
};

template <class T>
struct From<std::optional<T>> {
  using Out = std::optional<typename From<T>::Out>;
  static PyResult<Out> extract(PyObject* object) {
    if (object == nullptr || object == Py_None) return Out{};
    auto v = From<T>::extract(object);
    if (!v) return std::unexpected(std::move(v.error()));
    return Out{std::move(*v)};
  }
};

// A parameter that may be left out but, when given, must convert as T (None included, unlike
// std::optional): absent gives nullopt.
template <class T>
struct Omittable {};

template <class T>
struct From<Omittable<T>> {
  using Out = std::optional<typename From<T>::Out>;
  static PyResult<Out> extract(PyObject* object) {
    if (object == nullptr) return Out{};
    auto v = From<T>::extract(object);
    if (!v) return std::unexpected(std::move(v.error()));
    return Out{std::move(*v)};
  }
};

template <class T>
struct From<std::vector<T>> {
  using Out = std::vector<typename From<T>::Out>;
  static PyResult<Out> extract(PyObject* object) {
    auto hint = detail::sequence_hint(object);
    if (!hint) return std::unexpected(std::move(hint.error()));
    // The items are whatever iterating the sequence yields, and an error of the iteration itself
    // is passed on.
    Out out;
    out.reserve(*hint);
    Ref iterator = Ref::steal(PyObject_GetIter(object));
    if (!iterator) return fetch_error();
    while (Ref item = Ref::steal(PyIter_Next(iterator.get()))) {
      auto v = From<T>::extract(item.get());
      if (!v) return std::unexpected(std::move(v.error()));
      out.push_back(std::move(*v));
    }
    if (PyErr_Occurred()) return fetch_error();
    return out;
  }
};

// Byte data (audio samples and the like), handed on as a vector of bytes.
struct Bytes {};

template <>
struct From<Bytes> {
  using Out = std::vector<uint8_t>;
  static PyResult<Out> extract(PyObject* object);
};

// A tuple (or a subclass) of exactly sizeof...(Ts) items, converted in order; anything else is
// "'{type}' object cannot be converted to 'tuple'", a wrong length the ValueError "expected tuple
// of length {n}, but got tuple of length {m}".
template <class... Ts>
struct From<std::tuple<Ts...>> {
  using Out = std::tuple<typename From<Ts>::Out...>;
  static PyResult<Out> extract(PyObject* object) {
    if (!PyTuple_Check(object)) return std::unexpected(detail::cannot_convert(object, "tuple"));
    constexpr size_t n = sizeof...(Ts);
    if (size_t(PyTuple_GET_SIZE(object)) != n) {
      return std::unexpected(value_error("expected tuple of length " + std::to_string(n) +
                                         ", but got tuple of length " +
                                         std::to_string(PyTuple_GET_SIZE(object))));
    }
    std::tuple<std::optional<typename From<Ts>::Out>...> slots;
    std::optional<PyErr> error;
    [&]<size_t... I>(std::index_sequence<I...>) {
      (
          [&] {
            if (error) return;
            auto v = From<Ts>::extract(PyTuple_GET_ITEM(object, Py_ssize_t(I)));
            if (v) {
              std::get<I>(slots).emplace(std::move(*v));
            } else {
              error.emplace(std::move(v.error()));
            }
          }(),
          ...);
    }
    (std::index_sequence_for<Ts...>{});
    if (error) return std::unexpected(std::move(*error));
    return std::apply([](auto&... s) { return Out{std::move(*s)...}; }, slots);
  }
};

// A parameter converted as Kind, then handed on as T: As<PyRobotMode, types::RobotMode> takes a
// RobotMode member and gives the SDK's enumeration value.
template <class Kind, class T>
struct As {};

template <class Kind, class T>
struct From<As<Kind, T>> {
  using Out = T;
  static PyResult<T> extract(PyObject* object) {
    auto v = From<Kind>::extract(object);
    if (!v) return std::unexpected(std::move(v.error()));
    return static_cast<T>(std::move(*v));
  }
};

template <class T>
PyResult<typename From<T>::Out> extract_arg(const char* name, PyObject* object) {
  auto v = From<T>::extract(object);
  if (!v) return std::unexpected(detail::wrap_arg_error(name, std::move(v.error())));
  return v;
}

// Converts the matched arguments parameter by parameter, in signature order, stopping at the
// first failure: convert<float, std::optional<int32_t>>(sig, matched).
template <class... Ts, size_t N>
PyResult<std::tuple<typename From<Ts>::Out...>> convert(const Signature<N>& sig,
                                                        const Matched<N>& args) {
  static_assert(sizeof...(Ts) == N, "one C++ type per parameter");
  std::tuple<std::optional<typename From<Ts>::Out>...> slots;
  std::optional<PyErr> error;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (error) return;
          auto v = extract_arg<Ts>(sig.params[I].name, args[I]);
          if (v) {
            std::get<I>(slots).emplace(std::move(*v));
          } else {
            error.emplace(std::move(v.error()));
          }
        }(),
        ...);
  }
  (std::index_sequence_for<Ts...>{});
  if (error) return std::unexpected(std::move(*error));
  return std::apply([](auto&... s) { return std::tuple{std::move(*s)...}; }, slots);
}

// Matching and conversion in one step, for functions that check nothing in between.
template <class... Ts, size_t N>
PyResult<std::tuple<typename From<Ts>::Out...>> parse(const Signature<N>& sig, PyObject* args,
                                                      PyObject* kwargs) {
  auto m = match(sig, args, kwargs);
  if (!m) return std::unexpected(std::move(m.error()));
  return convert<Ts...>(sig, *m);
}

template <class... Ts, size_t N>
PyResult<std::tuple<typename From<Ts>::Out...>> parse(const Signature<N>& sig,
                                                      PyObject* const* args, Py_ssize_t nargs,
                                                      PyObject* kwnames) {
  auto m = match(sig, args, nargs, kwnames);
  if (!m) return std::unexpected(std::move(m.error()));
  return convert<Ts...>(sig, *m);
}

}  // namespace corvane_sdk_bindings::py
