// A text fixed at compile time, usable as a template argument: the names and default texts of
// client method parameters and value class fields are declared with it. Also the declaration of
// one parameter of a client method or a static constructor.
#pragma once

#include <algorithm>
#include <cstddef>

namespace corvane_sdk_bindings {

template <size_t N>
struct Name {
  char text[N]{};
  consteval Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// One parameter: its name, the kind its argument converts as, and the default that its text
// signature shows ("None" gives "version=None"); without one the parameter is required. The kind
// decides what leaving it out means (std::optional, py::Omittable).
template <Name N, class Kind, Name Default = "">
struct Arg {
  using kind = Kind;
  static constexpr const char* name = N.text;
  static constexpr const char* default_text = Default.text;
  static constexpr bool required = Default.text[0] == '\0';
};

}  // namespace corvane_sdk_bindings
