// A text fixed at compile time, usable as a template argument: the names and default texts of
// client method parameters and value class fields are declared with it.
#pragma once

#include <algorithm>
#include <cstddef>

namespace corvane_sdk_bindings {

template <size_t N>
struct Name {
  char text[N]{};
  consteval Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

}  // namespace corvane_sdk_bindings
