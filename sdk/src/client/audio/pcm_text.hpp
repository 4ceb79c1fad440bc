// The JSON text of PCM bytes as the audio service takes them: an array of the bytes' values,
// [0,255,16] for 00 FF 10, [] for none. Written straight into text: a megabyte of audio as
// JsonValues would first cost some 56 bytes per byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane_sdk::client::audio {

std::string pcm_array_text(std::span<const uint8_t> bytes);

}  // namespace corvane_sdk::client::audio
