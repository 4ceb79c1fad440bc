// Display texts of CorvaneError: what Python programs see as CorvaneSdkError messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/src/types/error.hpp"

namespace corvane_sdk {
namespace {

using types::Duration;

// Pairs an error with the exact text `display()` must return for it; the braces in the table
// convert each family value straight into a `CorvaneError`.
struct Case {
  CorvaneError error;
  std::string text;
};

// Each family puts its prefix before the message ("DDS error: ", "RPC error: ", "Command error: ",
// "State error: ", "Validation error: "). The top-level `Timeout` has no prefix, and `Other` shows
// its text alone. An empty payload, as in `BadRequest`, still leaves the template's trailing ": ".
TEST(CorvaneErrorDisplay, EveryKindRendersItsTemplate) {
  const Case cases[] = {
      {DdsError{DdsError::InitFailed{"x"}}, "DDS error: Failed to initialize DDS: x"},
      {DdsError{DdsError::CreatePublisherFailed{"rt/aReq", "boom"}},
       "DDS error: Failed to create publisher for topic 'rt/aReq': boom"},
      {DdsError{DdsError::CreateSubscriberFailed{"rt/aResp", "boom"}},
       "DDS error: Failed to create subscriber for topic 'rt/aResp': boom"},
      {DdsError{DdsError::PublishFailed{"p"}}, "DDS error: Failed to publish message: p"},
      {DdsError{DdsError::ReceiveFailed{"r"}}, "DDS error: Failed to receive message: r"},
      {DdsError{DdsError::NotInitialized{}}, "DDS error: DDS participant not initialized"},
      {RpcError{RpcError::Timeout{Duration::from_secs(5)}},
       "RPC error: RPC request timed out after 5s"},
      {RpcError{RpcError::Timeout{Duration{}}}, "RPC error: RPC request timed out after 0ns"},
      {RpcError{RpcError::BadRequest{""}}, "RPC error: Bad request: "},
      {RpcError{RpcError::InternalServerError{"m"}}, "RPC error: Internal server error: m"},
      {RpcError{RpcError::ServerRefused{"m"}}, "RPC error: Server refused request: m"},
      {RpcError{RpcError::StateConflict{"m"}},
       "RPC error: Request conflicts with current robot state: m"},
      {RpcError{RpcError::TooFrequent{"m"}},
       "RPC error: Request rejected because it is too frequent: m"},
      {RpcError{RpcError::StateTransitionFailed{"m"}}, "RPC error: State transition failed: m"},
      {RpcError{RpcError::LowBattery{"m"}},
       "RPC error: Motion request refused because the battery is low: m"},
      {RpcError{RpcError::InvalidStatus{-7}}, "RPC error: Invalid RPC status code: -7"},
      {RpcError{RpcError::RequestFailed{-1, "operation event stream closed"}},
       "RPC error: Request failed with status -1: operation event stream closed"},
      {RpcError{RpcError::RequestFailed{404, "line\n\"q\""}},
       "RPC error: Request failed with status 404: line\n\"q\""},
      {CommandError{CommandError::InvalidModeTransition{"a\"b", "c\td"}},
       "Command error: Invalid mode transition from \"a\\\"b\" to \"c\\td\""},
      {CommandError{CommandError::ParameterOutOfRange{"vx", 1.5f, -0.1f, 1e20f}},
       "Command error: Command parameter out of range: vx = 1.5 (valid range: -0.1 to "
       "100000000000000000000)"},
      {CommandError{CommandError::WrongMode{"walk", "damp\n"}},
       "Command error: Robot not in correct mode for command 'walk': current mode is \"damp\\n\""},
      {CommandError{CommandError::JointIndexOutOfRange{30, 29}},
       "Command error: Joint index 30 out of range (valid: 0-29)"},
      {CommandError{CommandError::NotSupported{"n"}}, "Command error: Command not supported: n"},
      {StateError{StateError::NoData{}}, "State error: No state data available"},
      {StateError{StateError::Stale{250}},
       "State error: State data is stale (last update: 250ms ago)"},
      {StateError{StateError::InvalidData{"i"}}, "State error: Invalid state data: i"},
      {StateError{StateError::FrameNotFound{"base"}}, "State error: Frame 'base' not found"},
      {CorvaneError::Validation{"v"}, "Validation error: v"},
      {CorvaneError::Timeout{1500}, "Operation timed out after 1500ms"},
      {CorvaneError::Serialization{json::JsonError{"expected value", 1, 3}},
       "Serialization error: expected value at line 1 column 3"},
      {CorvaneError::Serialization{json::JsonError{"no position", 0, 0}},
       "Serialization error: no position"},
      {CorvaneError::Other{"operation client poisoned"}, "operation client poisoned"},
  };
  // `EXPECT_EQ` rather than `ASSERT_EQ`, so every mismatching entry is reported in one run instead
  // of stopping at the first.
  for (const auto& c : cases)
    EXPECT_EQ(c.error.display(), c.text);
}

// NaN and the infinities take their special spellings ("NaN", "-inf", "inf") inside the template
// instead of any digit form.
TEST(CorvaneErrorDisplay, FloatPayloadsUseTheirSpecialForms) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Copy-initialisation, so this needs an implicit conversion from `CommandError` to
  // `CorvaneError`.
  CorvaneError e = CommandError{CommandError::ParameterOutOfRange{"p", nan, -inf, inf}};
  EXPECT_EQ(e.display(),
            "Command error: Command parameter out of range: p = NaN (valid range: -inf to inf)");
}

// Each duration is shown in seconds, milliseconds, microseconds or nanoseconds, with a trimmed
// decimal fraction. For example, `from_millis(1500)` gives "1.5s", 1'000'001 ns gives
// "1.000001ms", 999'999 ns gives "999.999µs", and 90 s stays "90s".
TEST(DurationDebug, Forms) {
  // `Duration{2, 1}` is 2 seconds plus 1 nanosecond, which is why nine fraction digits appear. The
  // last entry checks that the full `uint64_t` seconds count prints in decimal.
  const std::pair<Duration, const char*> cases[] = {
      {Duration::from_secs(5), "5s"},
      {Duration::from_millis(1500), "1.5s"},
      {Duration::from_millis(3500), "3.5s"},
      {Duration::from_secs(90), "90s"},
      {Duration{2, 1}, "2.000000001s"},
      {Duration::from_millis(100), "100ms"},
      {Duration::from_millis(1), "1ms"},
      {Duration::from_nanos(999'999), "999.999\u00b5s"},
      {Duration::from_nanos(1'500), "1.5\u00b5s"},
      {Duration::from_nanos(1'000'001), "1.000001ms"},
      {Duration::from_nanos(7), "7ns"},
      {Duration{}, "0ns"},
      {Duration{std::numeric_limits<uint64_t>::max(), 999'999'999},
       "18446744073709551615.999999999s"},
  };
  for (const auto& [d, text] : cases)
    EXPECT_EQ(types::duration_debug(d), text);
}

// `deadline_after` clamps to `time_point::max()` when the sum does not fit, instead of wrapping
// around to an earlier time.
TEST(Deadline, SaturatesInsteadOfOverflowing) {
  const auto now = std::chrono::steady_clock::now();
  // The largest representable `Duration`: maximum seconds plus 999'999'999 ns.
  const Duration huge{std::numeric_limits<uint64_t>::max(), 999'999'999};
  // Durations that fit add exactly, so 5 ms gives `now + 5ms` with no rounding.
  EXPECT_EQ(types::deadline_after(now, huge), std::chrono::steady_clock::time_point::max());
  EXPECT_EQ(types::deadline_after(now, Duration::from_millis(5)),
            now + std::chrono::milliseconds(5));
  // `as_millis` also clamps, because maximum seconds times 1000 would overflow `uint64_t`.
  EXPECT_EQ(huge.as_millis(), std::numeric_limits<uint64_t>::max());
}

}  // namespace
}  // namespace corvane_sdk
