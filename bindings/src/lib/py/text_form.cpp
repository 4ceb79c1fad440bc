/*
 * Builds the "Name(field=value, ...)" text by appending to one string. The constructor writes the
 * name and the opening parenthesis, each field call adds its separator through begin_field and
 * then its value, and finish adds the closing parenthesis and moves the string out, so it must
 * come last.
 */
#include "bindings/src/lib/py/text_form.hpp"

#include "sdk/src/util/text_format.hpp"

namespace corvane_sdk_bindings::py {

TextForm::TextForm(std::string_view class_name) : out_(class_name) {
  out_.push_back('(');
}

void TextForm::begin_field(std::string_view name) {
  // Only the first field goes without ", ": fields x then y give "Position(x=1, y=2)".
  if (!first_) out_ += ", ";
  first_ = false;
  out_ += name;
  out_.push_back('=');
}

TextForm& TextForm::field(std::string_view name, float value) {
  begin_field(name);
  corvane_sdk::util::append_f32_plain(out_, value);
  return *this;
}

TextForm& TextForm::field(std::string_view name, std::string_view text) {
  begin_field(name);
  out_.push_back('\'');
  out_ += text;
  out_.push_back('\'');
  return *this;
}

TextForm& TextForm::field(std::string_view name, std::span<const int32_t> values) {
  begin_field(name);
  out_.push_back('[');
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_ += ", ";
    out_ += std::to_string(values[i]);
  }
  out_.push_back(']');
  return *this;
}

TextForm& TextForm::raw(std::string_view name, std::string_view text) {
  begin_field(name);
  out_ += text;
  return *this;
}

std::string TextForm::finish() {
  out_.push_back(')');
  return std::move(out_);
}

PyObject* text_to_python(const std::string& text) {
  return PyUnicode_DecodeUTF8(text.data(), Py_ssize_t(text.size()), "replace");
}

}  // namespace corvane_sdk_bindings::py
