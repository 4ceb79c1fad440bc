/*
 * Converts Duration into milliseconds, chrono nanoseconds, steady-clock deadlines and debug text;
 * the numeric conversions clamp at the target's largest value instead of overflowing.
 */
#include "sdk/src/types/duration.hpp"

#include <cstdio>
#include <limits>

namespace corvane_sdk::types {
namespace {

// "." and the fraction with `width` zero-padded digits, trailing zeros removed; nothing for 0.
void append_fraction(std::string& out, uint64_t frac, int width) {
  if (frac == 0) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(frac));
  std::string digits(buf);
  // Example: frac 500,000,000 at width 9 prints "500000000", which is trimmed to ".5". The zero
  // padding keeps leading zeros, so 5,000 at width 6 gives ".005".
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  out.push_back('.');
  out += digits;
}

}  // namespace

uint64_t Duration::as_millis() const {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  // Beyond this bound, secs * 1000 would wrap.
  if (secs > kMax / 1000) return kMax;
  return secs * 1000 + nanos / 1'000'000;
}

std::chrono::nanoseconds Duration::to_chrono_saturating() const {
  using Rep = std::chrono::nanoseconds::rep;
  constexpr auto kMax = std::numeric_limits<Rep>::max();
  // Staying one second under the limit leaves room to add up to 999,999,999 nanoseconds.
  if (secs > static_cast<uint64_t>(kMax / 1'000'000'000 - 1)) return std::chrono::nanoseconds(kMax);
  return std::chrono::nanoseconds(static_cast<Rep>(secs) * 1'000'000'000 + nanos);
}

std::string duration_debug(const Duration& d) {
  std::string out;
  if (d.secs > 0) {
    out += std::to_string(d.secs);
    append_fraction(out, d.nanos, 9);
    out += "s";
  } else if (d.nanos >= 1'000'000) {
    out += std::to_string(d.nanos / 1'000'000);
    append_fraction(out, d.nanos % 1'000'000, 6);
    out += "ms";
  } else if (d.nanos >= 1'000) {
    out += std::to_string(d.nanos / 1'000);
    append_fraction(out, d.nanos % 1'000, 3);
    out += "\u00b5s";
  } else {
    out += std::to_string(d.nanos);
    out += "ns";
  }
  return out;
}

std::chrono::steady_clock::time_point deadline_after(std::chrono::steady_clock::time_point now,
                                                     const Duration& d) {
  using Tp = std::chrono::steady_clock::time_point;
  auto span = d.to_chrono_saturating();
  auto room = Tp::max() - now;
  // Comparing against the room left before max keeps now + span from overflowing.
  if (span >= room) return Tp::max();
  return now + std::chrono::duration_cast<Tp::duration>(span);
}

}  // namespace corvane_sdk::types
