#include "bindings/src/lib/startup_wait.hpp"

#include <cmath>
#include <cstdint>

namespace corvane_sdk_bindings {
namespace {

__extension__ typedef unsigned __int128 u128;

// The nanoseconds in `fraction` (0 <= fraction < 1), rounded half to even. Computed exactly from
// the binary form of the double: fraction = m * 2^-shift, so the count is m * 10^9 / 2^shift,
// and m * 10^9 < 2^83 fits in 128 bits. Multiplying in floating point would round first and
// could turn an exact tie (1/1024 s = 976562.5 ns) into a non-tie.
uint64_t round_nanos(double fraction) {
  if (fraction == 0.0) return 0;
  int exponent = 0;
  double mantissa = std::frexp(fraction, &exponent);  // fraction = mantissa * 2^exponent
  auto m = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  int shift = 53 - exponent;   // >= 53, since fraction < 1
  if (shift >= 120) return 0;  // below 2^-17 ns: rounds to zero
  u128 scaled = u128(m) * 1'000'000'000u;
  u128 quotient = scaled >> shift;
  u128 rest = scaled - (quotient << shift);
  u128 half = u128(1) << (shift - 1);
  if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
  return static_cast<uint64_t>(quotient);
}

}  // namespace

py::PyResult<std::optional<corvane_sdk::types::Duration>> startup_wait_from_seconds(
    std::optional<double> seconds) {
  if (!seconds) return std::optional<corvane_sdk::types::Duration>{};
  double s = *seconds;
  if (!std::isfinite(s)) return std::unexpected(py::value_error("startup_wait_sec must be finite"));
  if (s < 0) return std::unexpected(py::value_error("startup_wait_sec must be >= 0"));
  if (s >= 18446744073709551616.0) {
    return std::unexpected(py::value_error("startup_wait_sec must be less than 2**64 seconds"));
  }
  double whole = std::floor(s);
  auto secs = static_cast<uint64_t>(whole);
  uint64_t nanos = round_nanos(s - whole);  // the subtraction is exact
  if (nanos == 1'000'000'000) {
    // Only reachable for fractions just below one, where whole + 1 still fits.
    ++secs;
    nanos = 0;
  }
  return corvane_sdk::types::Duration{secs, static_cast<uint32_t>(nanos)};
}

}  // namespace corvane_sdk_bindings
