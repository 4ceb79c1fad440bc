#include "sdk/src/client/audio/pcm_text.hpp"

#include <array>
#include <cstring>

namespace corvane_sdk::client::audio {
namespace {

// Each byte's decimal digits followed by a comma, packed as length and characters.
struct Entry {
  uint8_t size;
  char text[4];
};

constexpr std::array<Entry, 256> make_table() {
  std::array<Entry, 256> table{};
  for (int v = 0; v < 256; ++v) {
    Entry& e = table[static_cast<size_t>(v)];
    int n = 0;
    if (v >= 100) e.text[n++] = static_cast<char>('0' + v / 100);
    if (v >= 10) e.text[n++] = static_cast<char>('0' + v / 10 % 10);
    e.text[n++] = static_cast<char>('0' + v % 10);
    e.text[n++] = ',';
    e.size = static_cast<uint8_t>(n);
  }
  return table;
}

constexpr std::array<Entry, 256> kTable = make_table();

}  // namespace

void append_pcm_array(std::string& out, std::span<const uint8_t> bytes) {
  const size_t start = out.size();
  out.resize(start + pcm_array_size_bound(bytes.size()));
  char* p = out.data() + start;
  *p++ = '[';
  for (uint8_t b : bytes) {
    const Entry& e = kTable[b];
    std::memcpy(p, e.text, 4);  // always copy four; only `size` of them count
    p += e.size;
  }
  if (!bytes.empty()) --p;  // the last comma
  *p++ = ']';
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string pcm_array_text(std::span<const uint8_t> bytes) {
  std::string out;
  append_pcm_array(out, bytes);
  return out;
}

}  // namespace corvane_sdk::client::audio
