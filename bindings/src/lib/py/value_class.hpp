// The value classes: parameter, option and reply classes that each hold one SDK record by value.
// Constructors and setters copy in, getters copy out (a nested record is returned as a new
// instance of its own class), so no two objects ever share a record. No equality or hash of their
// own: `==` is identity and instances hash by identity.
//
// A value class is normally declared from its record's field list (value_fields.hpp): the
// constructor, its text signature and argument errors, the properties and the text form are all
// derived from `using fields = py::Fields<...>`. The hand-written form below remains for a class
// that truly differs, and any hand-written part (`new_`, `getset`, `methods`, `text`, `repr`)
// also completes or replaces the matching derived part of a declared class:
//   struct PyPosition : py::Value<PyPosition, types::Position> {
//     static constexpr const char* name = "Position";
//     static constexpr const char* doc = "Position(x, y, z)\n--\n\n";  // nullptr: no constructor
//     static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs);   // with doc
//     static inline PyGetSetDef getset[] = {py::writable<&types::Position::x>("x"), ..., {}};
//     // optional: static inline PyMethodDef methods[];
//     // a text form: static std::string text(const Record&) (see text_form.hpp), or a full
//     // static PyObject* repr(PyObject*)
//   };
// A parameter declared as PyPosition accepts only an instance of exactly that class and converts
// to a copy of its record. Properties: py::readonly<&Record::field>("name") and
// py::writable<...>; a nested value or enumeration field names its binding class as the second
// template argument (py::readonly<&Posture::position, PyPosition>("position")). A JSON field
// (JsonValue, or std::optional<JsonValue> where None stands for absent) reads back through
// json_value_to_py, afresh on every read.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <concepts>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bindings/src/lib/json_to_py.hpp"
#include "bindings/src/lib/py/class_type.hpp"
#include "bindings/src/lib/py/enum_class.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/ref.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/to_python.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk_bindings::py {

template <class R>
struct ValueObject {
  PyObject ob_base;
  R record;
};

struct ValueTag {};

// The parts of a class declared from its record's field list (value_fields.hpp).
template <class V>
struct Derived;

template <class V, class R>
struct Value : ValueTag {
  using Record = R;

  // The class options of a declared class (value_fields.hpp), each hidden by the class's own.
  static constexpr bool all_writable = false;
  static constexpr bool constructor = true;
  static constexpr bool properties = true;
  static constexpr bool text_form = false;
  static constexpr bool defaults_last = false;

  static PyResult<PyTypeObject*> type() {
    static TypeCell cell;
    return cell.get([] {
      TypeSpec spec;
      spec.name = V::name;
      spec.basicsize = sizeof(ValueObject<R>);
      spec.dealloc = guarded<&dealloc>;
      if constexpr (requires { typename V::fields; }) {
        Derived<V>::fill(spec);
      } else {
        if constexpr (requires { V::new_; }) {
          spec.new_ = guarded<&V::new_>;
          spec.doc = V::doc;
        }
        if constexpr (requires { V::getset; }) spec.getset = V::getset;
        if constexpr (requires { V::methods; }) spec.methods = V::methods;
      }
      if constexpr (requires { &V::repr; }) {
        spec.repr = guarded<&V::repr>;
      } else if constexpr (has_text_form()) {
        spec.repr = guarded<&text_repr>;
      }
      return create_type(spec);
    });
  }

  // Whether the class has a text form: its own `text`, or the derived one (`text_form = true`).
  static constexpr bool has_text_form() {
    return V::text_form || requires(const R& r) {
      V::text(r);
    };
  }

  // The text form of a record of this class, as repr() shows it; also what an enclosing class
  // writes for a nested value.
  static std::string text_of(const R& r) {
    if constexpr (requires { V::text(r); }) {
      return V::text(r);
    } else {
      static_assert(has_text_form(), "the class has no text form");
      return Derived<V>::text(r);
    }
  }

  // A new instance holding `record`.
  static PyResult<Ref> wrap(R record) {
    auto t = type();
    if (!t) return std::unexpected(std::move(t.error()));
    PyObject* object = (*t)->tp_alloc(*t, 0);
    if (object == nullptr) return fetch_error();
    new (&reinterpret_cast<ValueObject<R>*>(object)->record) R(std::move(record));
    return Ref::steal(object);
  }

  // The record of an instance of this class.
  static R& record(PyObject* self) { return reinterpret_cast<ValueObject<R>*>(self)->record; }

 private:
  static PyObject* text_repr(PyObject* self) { return text_to_python(text_of(record(self))); }

  static void dealloc(PyObject* self) {
    reinterpret_cast<ValueObject<R>*>(self)->record.~R();
    free_instance(self);
  }
};

// A parameter that reads the record of an instance of V in place instead of copying it: for
// records that may hold megabytes (audio) and are only read by the call. Sound because value
// objects never change after construction, and the caller's reference keeps the object alive
// for the whole call (the call's future runs to completion before the method returns).
template <class V>
struct Borrowed {};

template <class V>
requires std::derived_from<V, ValueTag>
struct From<Borrowed<V>> {
  using Out = std::reference_wrapper<const typename V::Record>;
  static PyResult<Out> extract(PyObject* object) {
    auto t = V::type();
    if (!t) return std::unexpected(std::move(t.error()));
    if (Py_TYPE(object) != *t) return std::unexpected(detail::cannot_convert(object, V::name));
    return std::cref(V::record(object));
  }
};

// A parameter declared as V: a copy of the record of an instance of exactly that class.
template <class V>
requires std::derived_from<V, ValueTag>
struct From<V> {
  using Out = typename V::Record;
  static PyResult<Out> extract(PyObject* object) {
    auto borrowed = From<Borrowed<V>>::extract(object);
    if (!borrowed) return std::unexpected(std::move(borrowed.error()));
    return borrowed->get();
  }
};

namespace detail {

template <class M>
struct MemberOf;
template <class R, class F>
struct MemberOf<F R::*> {
  using Record = R;
  using Field = F;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The field as Python sees it: through its binding class when one is named (also for each
// element of a list field).
template <class Field, class As>
PyObject* field_to_python(const Field& value) {
  if constexpr (!std::is_void_v<As> && IsVector<Field>::value) {
    // A list of nested values: a new list of new instances.
    return new_list(value.size(), [&](size_t i) {
      return field_to_python<typename Field::value_type, As>(value[i]);
    });
  } else if constexpr (std::derived_from<As, ValueTag>) {
    return release_or_raise(As::wrap(value));
  } else if constexpr (std::derived_from<As, EnumTag>) {
    return release_or_raise(As::make(static_cast<int32_t>(value)));
  } else if constexpr (std::is_same_v<Field, corvane_sdk::json::JsonValue>) {
    // JSON carried as received: converted afresh on every read, so callers may change what
    // they get without touching the record.
    return release_or_raise(json_value_to_py(value));
  } else if constexpr (std::is_same_v<Field, std::optional<corvane_sdk::json::JsonValue>>) {
    if (!value) Py_RETURN_NONE;
    return release_or_raise(json_value_to_py(*value));
  } else {
    return to_python(value);
  }
}

// As field_to_python, for a value handed over for good (a call's result): the records of nested
// values are moved into their new instances instead of copied.
template <class Field, class As>
PyObject* take_to_python(Field& value) {
  if constexpr (std::derived_from<As, ValueTag> && IsVector<Field>::value) {
    return new_list(value.size(),
                    [&](size_t i) { return release_or_raise(As::wrap(std::move(value[i]))); });
  } else if constexpr (std::derived_from<As, ValueTag>) {
    return release_or_raise(As::wrap(std::move(value)));
  } else {
    return field_to_python<Field, As>(value);
  }
}

template <auto Member, class As>
PyObject* get_field(PyObject* self, void*) {
  using Record = typename MemberOf<decltype(Member)>::Record;
  using Field = typename MemberOf<decltype(Member)>::Field;
  return field_to_python<Field, As>(reinterpret_cast<ValueObject<Record>*>(self)->record.*Member);
}

PyErr cannot_delete();

// Converts before touching the record, so a failed assignment leaves the object unchanged.
template <auto Member, class As>
int set_field(PyObject* self, PyObject* value, void*) {
  using Record = typename MemberOf<decltype(Member)>::Record;
  using Field = typename MemberOf<decltype(Member)>::Field;
  if (value == nullptr) {
    raise(cannot_delete());
    return -1;
  }
  auto converted = extract_arg<std::conditional_t<std::is_void_v<As>, Field, As>>("value", value);
  if (!converted) {
    raise(std::move(converted.error()));
    return -1;
  }
  reinterpret_cast<ValueObject<Record>*>(self)->record.*Member =
      static_cast<Field>(std::move(*converted));
  return 0;
}

}  // namespace detail

template <auto Member, class As = void>
constexpr PyGetSetDef readonly(const char* name) {
  return {name, guarded<&detail::get_field<Member, As>>, nullptr, nullptr, nullptr};
}

template <auto Member, class As = void>
constexpr PyGetSetDef writable(const char* name) {
  return {name, guarded<&detail::get_field<Member, As>>, guarded<&detail::set_field<Member, As>>,
          nullptr, nullptr};
}

}  // namespace corvane_sdk_bindings::py
