/*
 * Enforces the speech client's local limits on synthesis text and on PCM recognition audio,
 * returning RpcError::BadRequest with the measured value and the limit. The two checks depend only
 * on their input, share only the bad_request helper, and can run in any order.
 */
#include "sdk/src/client/ai/speech_checks.hpp"

#include <string>

#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::client::ai {
namespace {

// Wraps a message as the BadRequest kind of RpcError, the only error either check returns.
CorvaneError bad_request(std::string message) {
  return RpcError{RpcError::BadRequest{std::move(message)}};
}

}  // namespace

std::expected<void, CorvaneError> check_synthesis_text(std::string_view text) {
  // Counts characters, not bytes, so 1000 multibyte characters pass even though they take more
  // than 1000 bytes.
  const uint64_t count = util::char_count(text);
  if (count > kMaxSynthesisTextChars) {
    return std::unexpected(bad_request("text length " + std::to_string(count) + " exceeds limit " +
                                       std::to_string(kMaxSynthesisTextChars)));
  }
  return {};
}

std::expected<void, CorvaneError> validate_recognize_audio(const LuiRecognizeAudioRequest& req) {
  if (req.input_type != LuiRecognizeAudioRequest::kPcmInput) return {};

  const std::string_view b64 = req.audio_base64;
  const uint64_t n = b64.size();
  // Each trailing '=' removes one decoded byte. For example, "QUI=" has n 4 and padding 1, so
  // whole is 3 and decoded is 2. A text of only '=' gives 0 instead of wrapping below zero.
  uint64_t padding = 0;
  while (padding < n && b64[n - 1 - padding] == '=')
    ++padding;
  const uint64_t whole = n / 4 * 3;
  const uint64_t decoded = whole > padding ? whole - padding : 0;
  if (decoded > kMaxAudioBytes) {
    return std::unexpected(bad_request("audio size " + std::to_string(decoded) +
                                       " bytes exceeds limit " + std::to_string(kMaxAudioBytes) +
                                       " bytes"));
  }

  // The first product is exact in 64 bits; the second may overflow, and wraps (computed
  // unsigned, so the wrap is defined) before being read back as signed.
  const int64_t rate_channels =
      static_cast<int64_t>(req.sample_rate_hz) * static_cast<int64_t>(req.channels);
  const auto bits = static_cast<int64_t>(static_cast<uint64_t>(rate_channels) *
                                         static_cast<uint64_t>(int64_t{req.bits_per_sample}));
  // Fewer than 8 bits per second means zero or negative fields, or a wrapped product, so
  // bytes_per_second would be 0 and the division below would fault.
  if (bits < 8) return {};
  const uint64_t bytes_per_second = static_cast<uint64_t>(bits) / 8;
  // decoded is at most 6 MiB here, so the product cannot overflow.
  const uint64_t duration_ms = decoded * 1000 / bytes_per_second;
  if (duration_ms > kMaxAudioMillis) {
    return std::unexpected(bad_request("audio duration " + std::to_string(duration_ms) +
                                       " ms exceeds limit " + std::to_string(kMaxAudioMillis) +
                                       " ms"));
  }
  return {};
}

}  // namespace corvane_sdk::client::ai
