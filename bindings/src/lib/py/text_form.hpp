// Text forms of the value classes, "Name(field=value, field=value)", with one way of writing each
// kind of value for every class of the module:
//   32-bit float  the shortest decimal that reads back to the same float, never with an exponent
//                 ("1", "0.1", "0.0000001", "100000000000000000000", "-0", "NaN", "inf", "-inf")
//   integer       decimal
//   text          between single quotes, character for character (no escaping)
//   int list      "[1, 2]", "[]"
//   anything else (a nested value's own text, an elided "...") is given ready-made with `raw`.
// A value class declares `static std::string text(const Record&)` and the class uses it for
// repr() and str():
//   return py::TextForm("Position").field("x", r.x).field("y", r.y).field("z", r.z).finish();
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane_sdk_bindings::py {

class TextForm {
 public:
  explicit TextForm(std::string_view class_name);

  TextForm& field(std::string_view name, float value);
  TextForm& field(std::string_view name, std::string_view text);
  TextForm& field(std::string_view name, std::span<const int32_t> values);
  template <std::integral I>
  requires(!std::same_as<I, bool>) TextForm& field(std::string_view name, I value) {
    return raw(name, std::to_string(value));
  }
  TextForm& raw(std::string_view name, std::string_view text);

  // The text, closing parenthesis included; the form is left empty.
  std::string finish();

 private:
  void begin_field(std::string_view name);

  std::string out_;
  bool first_ = true;
};

// A str from UTF-8 text; invalid sequences are replaced so that a text form never fails on them.
PyObject* text_to_python(const std::string& text);

}  // namespace corvane_sdk_bindings::py
