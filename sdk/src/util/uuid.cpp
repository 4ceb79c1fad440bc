#include "sdk/src/util/uuid.hpp"

#include <sys/random.h>

#include <cstdint>
#include <random>

namespace corvane_sdk::util {
namespace {

// The kernel's generator: fork-safe and never repeats across processes. Falls back to
// std::random_device only if the system call is refused.
void fill_random(uint8_t* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = getrandom(out + got, n - got, 0);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  if (got < n) {
    std::random_device rd;
    for (size_t i = got; i < n; ++i)
      out[i] = static_cast<uint8_t>(rd());
  }
}

}  // namespace

std::string uuid_v4() {
  uint8_t b[16];
  fill_random(b, sizeof b);
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
    s.push_back(kHex[b[i] >> 4]);
    s.push_back(kHex[b[i] & 0xF]);
  }
  return s;
}

}  // namespace corvane_sdk::util
