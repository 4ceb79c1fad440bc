// The text of one log line, with or without ANSI colour codes:
//   <timestamp> <LEVEL> ThreadId(NN) <span>{<fields>}:<span>: <target>: <message> <name>=<value>...
// Kept apart from the subscriber so the exact bytes can be checked without global state.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/src/log/log.hpp"

namespace corvane_sdk::log {

// A wall-clock instant as seconds and nanoseconds since 1970-01-01T00:00:00Z.
struct Timestamp {
  int64_t seconds;
  uint32_t nanos;
};

// One active span as the line shows it. `fields` holds the span's fields already rendered (with
// the colour setting of the subscriber that was installed when the span was entered), without the
// braces; empty when the span has none.
struct SpanText {
  std::string name;
  std::string fields;
};

// The escape sequences of the coloured format, in one place.
namespace ansi {
inline constexpr std::string_view kReset = "\x1b[0m";
inline constexpr std::string_view kBold = "\x1b[1m";
inline constexpr std::string_view kDim = "\x1b[2m";
inline constexpr std::string_view kItalic = "\x1b[3m";
// Indexed by Level: trace purple, debug blue, info green, warn yellow, error red.
inline constexpr std::string_view kLevelColour[] = {"\x1b[35m", "\x1b[34m", "\x1b[32m", "\x1b[33m",
                                                    "\x1b[31m"};
}  // namespace ansi

// "2026-03-05T14:07:09.123456Z": UTC, microseconds (the nanoseconds beyond are cut off), a year of
// at least four digits (leading zeros), "+" before years from 10000 on and "-" before years
// before year 0.
void append_timestamp(std::string& out, Timestamp ts);

// Fields separated by single blanks as name=value: Display values as they are, Text values in
// double quotes with debug escapes, integers in decimal.
void append_fields(std::string& out, std::span<const Field> fields, bool ansi);

// One complete line, ending in "\n". Without a timestamp, "<unknown time>" stands in its place.
void append_line(std::string& out, bool ansi, std::optional<Timestamp> ts, uint64_t thread_number,
                 std::span<const SpanText> spans, Level level, std::string_view target,
                 std::string_view message, std::span<const Field> fields);

}  // namespace corvane_sdk::log
