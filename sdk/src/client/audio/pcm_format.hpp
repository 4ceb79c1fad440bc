// The format of a PCM stream. Sent nested in the capture-stream options and read back in the
// capture-stream info, where all three keys are required; values are taken as they come (zero
// and negative ones included).
#pragma once

#include <cstdint>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

struct PcmFormat {
  int32_t sample_rate_hz = 16000;
  int32_t channels = 1;
  int32_t bits_per_sample = 16;

  static constexpr auto json_record() {
    using R = PcmFormat;
    return json::record("PcmFormat", json::field("sample_rate_hz", &R::sample_rate_hz),
                        json::field("channels", &R::channels),
                        json::field("bits_per_sample", &R::bits_per_sample));
  }
};

}  // namespace corvane_sdk::client::audio
