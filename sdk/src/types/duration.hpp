// A span of time as whole seconds (unsigned 64-bit) plus nanoseconds, the form in which time-outs
// and startup waits travel through the SDK. It holds up to just below 2^64 seconds, more than
// std::chrono::nanoseconds can, so conversions to clock time saturate instead of overflowing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace corvane_sdk::types {

struct Duration {
  uint64_t secs = 0;
  uint32_t nanos = 0;  // 0 to 999,999,999

  static constexpr Duration from_secs(uint64_t s) { return {s, 0}; }
  static constexpr Duration from_millis(uint64_t ms) {
    return {ms / 1000, static_cast<uint32_t>(ms % 1000 * 1'000'000)};
  }
  static constexpr Duration from_nanos(uint64_t ns) {
    return {ns / 1'000'000'000, static_cast<uint32_t>(ns % 1'000'000'000)};
  }

  constexpr bool is_zero() const { return secs == 0 && nanos == 0; }
  // Whole milliseconds, the rest cut off; saturates at the largest unsigned 64-bit value.
  uint64_t as_millis() const;
  // The duration as std::chrono nanoseconds, clamped to the largest representable count.
  std::chrono::nanoseconds to_chrono_saturating() const;

  friend constexpr bool operator==(const Duration&, const Duration&) = default;
};

// The debug form used in time-out messages: "5s", "1.5s", "100ms", "999.999µs", "0ns".
std::string duration_debug(const Duration& d);

// steady_clock::now() + d, clamped to the clock's latest time point when the sum does not fit.
std::chrono::steady_clock::time_point deadline_after(std::chrono::steady_clock::time_point now,
                                                     const Duration& d);

}  // namespace corvane_sdk::types
