// The speech client's own limits, checked before anything else of an operation happens (before
// the session lookup, before the operation client is made, before anything is sent). They keep
// requests the service would refuse anyway off the wire, and keep one caller from tying up the
// service with a huge clip.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "sdk/src/client/ai/speech_records.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::client::ai {

inline constexpr uint64_t kMaxSynthesisTextChars = 1000;
inline constexpr uint64_t kMaxAudioBytes = 6291456;  // 6 MiB of decoded audio
inline constexpr uint64_t kMaxAudioMillis = 120000;

// A synthesis text of more than 1000 characters (Unicode scalar values, not bytes) is
// RpcError::BadRequest "text length N exceeds limit 1000".
std::expected<void, CorvaneError> check_synthesis_text(std::string_view text);

// Only "pcm" requests carry audio, so only they are measured, and without decoding: the decoded
// size comes from the Base64 length and its trailing "=" characters, the duration from the format
// fields in integer arithmetic. RpcError::BadRequest "audio size N bytes exceeds limit 6291456
// bytes" or "audio duration N ms exceeds limit 120000 ms". A format whose bits per second come to
// less than 8 (zero or negative fields) cannot be timed, so the duration is not checked then.
std::expected<void, CorvaneError> validate_recognize_audio(const LuiRecognizeAudioRequest& req);

}  // namespace corvane_sdk::client::ai
