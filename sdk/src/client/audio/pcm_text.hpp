// The JSON text of PCM bytes as the audio service takes them: an array of the bytes' values,
// [0,255,16] for 00 FF 10, [] for none. Written straight into text: a megabyte of audio as
// JsonValues would first cost some 56 bytes per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace corvane_sdk::client::audio {

// Appends the array to `out`, which should have room for pcm_array_size_bound(bytes.size()) more.
void append_pcm_array(std::string& out, std::span<const uint8_t> bytes);
std::string pcm_array_text(std::span<const uint8_t> bytes);

// At most four characters per byte, plus the brackets.
constexpr size_t pcm_array_size_bound(size_t count) {
  return count * 4 + 2;
}

}  // namespace corvane_sdk::client::audio
