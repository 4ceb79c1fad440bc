// Narrowing a double to a 32-bit float the way the hardware rounds (to nearest, ties to even),
// with values beyond the float range becoming infinities. A plain static_cast is undefined
// behaviour in C++ for out-of-range values, so the range is handled here first.
#pragma once

#include <limits>

namespace corvane_sdk::util {

inline float narrow_to_f32(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kHalfwayToInf = kMax + 0x1p103;  // ties round to the even infinity
  if (d >= kHalfwayToInf) return std::numeric_limits<float>::infinity();
  if (d <= -kHalfwayToInf) return -std::numeric_limits<float>::infinity();
  if (d > kMax) return std::numeric_limits<float>::max();
  if (d < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(d);  // in range (or NaN): well defined
}

}  // namespace corvane_sdk::util
