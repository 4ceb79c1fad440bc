// Number and text renderings shared by error display texts, JSON messages and value-class text
// forms. They are fixed formats that users see, so they live in one place.
#pragma once

#include <string>
#include <string_view>

namespace corvane_sdk::util {

// The debug form of a text: in double quotes, with \\ \" \t \r \n \0 escaped and any other
// non-printable character written as \u{hex}.
void append_debug_quoted(std::string& out, std::string_view text);
std::string debug_quoted(std::string_view text);

// A 32-bit float as the shortest decimal that reads back to the same value, never with an
// exponent: 1.5, 100, 0.1, -2, 100000000000000000000 for 1e20. NaN, inf and -inf as such.
void append_f32_plain(std::string& out, float value);
std::string f32_plain(float value);

// A finite double the way JSON output writes it: the shortest round-trip digits, a ".0" on
// integral values, and an exponent only outside 1e-5 <= |x| < 1e16 (0.1, 1.0, 1e16, 1.5e-7).
void append_f64_json(std::string& out, double value);
std::string f64_json(double value);

// A finite 32-bit float written as a 32-bit value: the fewest digits that read back as the same
// float (0.33f as 0.33, not 0.33000001311302185), ".0" on integral values, an exponent only
// outside 1e-6 <= |x| < 1e13.
void append_f32_json(std::string& out, float value);
std::string f32_json(float value);

}  // namespace corvane_sdk::util
