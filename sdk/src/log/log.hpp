// The structured logger of the SDK: events with a level, a target, a message and typed fields,
// nested spans per thread, and one process-wide subscriber that formats each event as one line on
// standard error (see subscriber.hpp to install it). Nothing is installed by default: until a
// subscriber is installed every log site costs one relaxed load and one comparison
// (`log::level_enabled`), and nothing is formatted.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane_sdk::log {

// Ordered from most to least verbose; a filter letting `Debug` through also lets Info, Warn, Error.
enum class Level : uint8_t { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

// How a field's value was recorded, which decides how it prints:
//   Display: the text as it is (no quotes);  Text: in double quotes with debug escapes;
//   I64/U64: decimal.
struct Field {
  enum class Kind : uint8_t { Display, Text, I64, U64 };
  std::string_view name;
  Kind kind;
  std::string_view text;  // Display and Text
  int64_t i = 0;          // I64
  uint64_t u = 0;         // U64

  static Field display(std::string_view n, std::string_view v) { return {n, Kind::Display, v}; }
  static Field quoted(std::string_view n, std::string_view v) { return {n, Kind::Text, v}; }
  static Field i64(std::string_view n, int64_t v) { return {n, Kind::I64, {}, v}; }
  static Field u64(std::string_view n, uint64_t v) { return {n, Kind::U64, {}, 0, v}; }
};

namespace detail {
// The most verbose level that the installed filter lets through for any target; an event passes
// the global check when its level is at least this. kOff (no subscriber) lets nothing through.
// Read on every log site, so it is a plain relaxed atomic.
inline constexpr uint8_t kOff = 5;
extern std::atomic<uint8_t> g_threshold;
}  // namespace detail

// The global maximum level check: true when some event of this level could be written.
inline bool level_enabled(Level level) {
  return static_cast<uint8_t>(level) >= detail::g_threshold.load(std::memory_order_relaxed);
}

// The full check: the level passes the global maximum and the installed filter accepts
// (target, level). Call before building anything expensive for an event.
bool enabled(Level level, std::string_view target);

// Writes one event if the filter accepts it. `message` is printed plain, then each field as
// name=value.
void event(Level level, std::string_view target, std::string_view message,
           std::initializer_list<Field> fields = {});

// A span entered on the current thread for the object's lifetime. The formatter prints the active
// spans of the emitting thread before the target ("wait_for_future:"). Entering a span that the
// filter does not enable records nothing.
class [[nodiscard]] SpanGuard {
 public:
  SpanGuard(Level level, std::string_view target, const char* name);
  // A span with fields, printed in braces after its name ("name{a=1}:"). They are rendered when
  // the span is entered, so the values need not outlive the constructor.
  SpanGuard(Level level, std::string_view target, const char* name,
            std::initializer_list<Field> fields);
  ~SpanGuard();
  SpanGuard(const SpanGuard&) = delete;
  SpanGuard& operator=(const SpanGuard&) = delete;

 private:
  bool entered_ = false;
};

}  // namespace corvane_sdk::log
