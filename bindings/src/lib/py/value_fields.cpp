/*
 * Writes the default values and the text signature of a derived constructor, spelling each default
 * as Python would write it.
 */
#include "bindings/src/lib/py/value_fields.hpp"

#include <charconv>
#include <system_error>

namespace corvane_sdk_bindings::py::fields_detail {

std::string python_literal(bool value) {
  return value ? "True" : "False";
}

std::string python_literal(int64_t value) {
  return std::to_string(value);
}

std::string python_literal(uint64_t value) {
  return std::to_string(value);
}

// The shortest text that reads back to the same double, as repr() writes a float: "1.0", "0.5",
// "1e+16".
std::string python_literal(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // A NaN of either sign reads as "nan", as Python writes it.
  if (text == "nan" || text == "-nan") return "nan";
  // Integral text gains ".0", so "1" becomes "1.0"; "1e+16" and "inf" already read as floats.
  if (text.find_first_of(".ein") == std::string::npos) text += ".0";
  return text;
}

std::string python_literal(const std::string& value) {
  return "'" + value + "'";
}

std::string signature_text(const char* class_name, std::span<const Param> params,
                           std::span<const std::string> defaults) {
  std::string doc = std::string(class_name) + "(";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) doc += ", ";
    doc += params[i].name;
    // defaults is indexed like params, and its entries for required parameters go unused: a
    // required a and a b with default "1.0" give "Name(a, b=1.0)\n--\n\n".
    if (!params[i].required) {
      doc += '=';
      doc += defaults[i];
    }
  }
  doc += ")\n--\n\n";
  return doc;
}

}  // namespace corvane_sdk_bindings::py::fields_detail
