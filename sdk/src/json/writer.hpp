// Compact JSON text: no blanks between tokens; strings with only the quotation mark, the
// backslash and the control characters escaped (everything else, non-ASCII included, is written
// as raw UTF-8); doubles in their shortest round-trip form; non-finite doubles as null, so
// writing never fails.
#pragma once

#include <string>
#include <string_view>

#include "sdk/src/json/value.hpp"

namespace corvane_sdk::json {

// `text` as a JSON string, quotes included.
void append_string(std::string& out, std::string_view text);

// A double as a JSON number (1.0, 0.1, 1e16), or null when it is NaN or infinite.
void append_f64(std::string& out, double value);
// A 32-bit float written as such (0.33f as 0.33), or null when it is NaN or infinite. Only records
// written in field order use it: a float placed in a JsonValue is widened to a double first.
void append_f32(std::string& out, float value);

void append_value(std::string& out, const JsonValue& value);
std::string to_string(const JsonValue& value);

}  // namespace corvane_sdk::json
