// The enumeration classes: each instance holds one signed 32-bit member value. Members are class
// attributes made once with the class; `int()` gives the value; `==`/`!=` compare by value with
// members of the same class only (anything else falls back to identity, so a member never equals
// an int); orderings raise TypeError; instances are unhashable; the class cannot be called or
// subclassed and has no documentation. A class with a text form prints "Class.MEMBER"; the others
// keep the interpreter's default text.
//
// Declaring one over an SDK enumeration, which gives the class its name and its members:
//   struct PyRobotMode
//       : py::EnumOf<PyRobotMode, corvane_sdk::types::RobotMode, py::EnumText::ClassDotMember> {};
// or, for a set that the SDK carries as plain codes, with a table of its own:
//   struct PyCameraSetMode : py::Enum<PyCameraSetMode> {
//     static constexpr const char* name = "CameraSetMode";
//     static constexpr bool has_repr = true;
//     static constexpr py::EnumMember members[] = {{"CAMERA_MODE_NORMAL", 0}, ...};
//   };
// and add it with `py::add_class<PyRobotMode>(module)`. A parameter declared as PyRobotMode
// converts to the member's int32_t value. Replies that keep a raw code offer it as a member
// through `member_or_none` and `members_of`.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <concepts>
#include <cstdint>
#include <span>

#include "bindings/src/lib/py/class_type.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/ref.hpp"
#include "sdk/src/types/enum_table.hpp"

namespace corvane_sdk_bindings::py {

using EnumMember = corvane_sdk::EnumMember;

struct EnumObject {
  PyObject ob_base;
  int32_t value;
};

struct EnumTag {};

namespace detail {
PyResult<PyTypeObject*> create_enum_type(const char* name, std::span<const EnumMember> members,
                                         reprfunc repr);
PyResult<Ref> make_enum(PyTypeObject* type, int32_t value);
PyObject* enum_repr(PyObject* self, const char* class_name, std::span<const EnumMember> members);
}  // namespace detail

template <class E>
struct Enum : EnumTag {
  static PyResult<PyTypeObject*> type() {
    static TypeCell cell;
    return cell.get([] {
      return detail::create_enum_type(E::name, E::members, E::has_repr ? guarded<&repr> : nullptr);
    });
  }

  // A new instance holding `value` (equal to the class attribute of that value, not identical).
  static PyResult<Ref> make(int32_t value) {
    auto t = type();
    if (!t) return std::unexpected(std::move(t.error()));
    return detail::make_enum(*t, value);
  }

  static constexpr bool is_member(int32_t value) {
    for (const auto& member : E::members) {
      if (member.value == value) return true;
    }
    return false;
  }

  // For a raw code kept in a reply: a new member, or None for a code no member has.
  static PyResult<Ref> member_or_none(int32_t value) {
    if (!is_member(value)) return Ref::borrow(Py_None);
    return make(value);
  }

  // For a list of raw codes: a new list of new members in the order of the codes, leaving out
  // codes that no member has and keeping duplicates.
  static PyResult<Ref> members_of(std::span<const int32_t> values) {
    Ref list = Ref::steal(PyList_New(0));
    if (!list) return fetch_error();
    for (int32_t value : values) {
      if (!is_member(value)) continue;
      auto member = make(value);
      if (!member) return member;
      if (PyList_Append(list.get(), member->get()) < 0) return fetch_error();
    }
    return list;
  }

 private:
  static PyObject* repr(PyObject* self) { return detail::enum_repr(self, E::name, E::members); }
};

// Whether an enumeration class prints as "Class.MEMBER" or as the interpreter's default text.
enum class EnumText : bool { Default, ClassDotMember };

// The class of an SDK enumeration: its name and its member table are the enumeration's own.
template <class E, class SdkEnum, EnumText text>
struct EnumOf : Enum<E> {
  static constexpr const char* name = enum_name(SdkEnum{});
  static constexpr bool has_repr = text == EnumText::ClassDotMember;
  static constexpr const auto& members = enum_members(SdkEnum{});
};

template <class E>
requires std::derived_from<E, EnumTag>
struct From<E> {
  using Out = int32_t;
  static PyResult<int32_t> extract(PyObject* object) {
    auto t = E::type();
    if (!t) return std::unexpected(std::move(t.error()));
    if (Py_TYPE(object) != *t) return std::unexpected(detail::cannot_convert(object, E::name));
    return reinterpret_cast<EnumObject*>(object)->value;
  }
};

}  // namespace corvane_sdk_bindings::py
