// What the player and recorder queries return. The audio client fills these from its own reply
// records; the state is the service's code unchanged, without a range test (the Python classes
// offer the typed view).
#pragma once

#include <cstdint>

namespace corvane_sdk::client::audio {

struct PlayerInfo {
  int32_t state = 0;  // a PlayerState code
  int64_t played_bytes = 0;
  int64_t total_bytes = 0;
  float volume = 0;
};

struct RecorderInfo {
  int32_t state = 0;  // a RecorderState code
  int64_t captured_bytes = 0;
};

}  // namespace corvane_sdk::client::audio
