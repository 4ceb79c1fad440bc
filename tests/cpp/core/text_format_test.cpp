// The fixed renderings users see: debug-quoted texts, 32-bit floats without exponent, JSON doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/src/util/text_format.hpp"
#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::util {
namespace {

TEST(DebugQuoted, EscapesOnlyWhatIsNotPrintable) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"t\tr\rn\n", "\"t\\tr\\rn\\n\""},
      {std::string("nul\0", 4), "\"nul\\0\""},
      {"\x01\x1f\x7f", "\"\\u{1}\\u{1f}\\u{7f}\""},
      {"caf\u00e9 \u6a5f", "\"caf\u00e9 \u6a5f\""},
      {"\u200b", "\"\\u{200b}\""},
      {"'", "\"'\""},
  };
  // `<< in` adds the failing input to the failure message.
  for (const auto& [in, out] : cases)
    EXPECT_EQ(debug_quoted(in), out) << in;
}

// `f32_plain` writes the shortest float digits without an exponent. So `1e20f` becomes 21 digits,
// `1e-7f` becomes "0.0000001", and whole values have no ".0". Negative zero keeps its sign.
TEST(F32Plain, ShortestDigitsWithoutExponent) {
  const std::pair<float, const char*> cases[] = {
      {1.5f, "1.5"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {-2.0f, "-2"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1e20f, "100000000000000000000"},
      {1e-7f, "0.0000001"},
      {3.4028235e38f, "340282350000000000000000000000000000000"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [v, text] : cases)
    EXPECT_EQ(f32_plain(v), text) << text;
}

// Shortest digits that round-trip as a double. Whole values keep ".0" and switch to exponent form
// from `1e16`, while `1e15` stays plain. Widening `0.1f` exposes the float's binary error.
TEST(F64Json, ShortestRoundTrip) {
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"},
      {1.0, "1.0"},
      {-0.0, "-0.0"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e16, "1e16"},
      {1.5e-7, "1.5e-7"},
      {123456.789, "123456.789"},
      {1e15, "1000000000000000.0"},
  };
  for (const auto& [v, text] : cases)
    EXPECT_EQ(f64_json(v), text) << text;
}

// `f32_json` finds the shortest digits at single precision, so `0.33f` prints "0.33" rather than
// its double expansion. Values stay plain up to `1e12` and use an exponent from `1e13` upward and
// from `1e-7` downward.
TEST(F32Json, ShortestSinglePrecisionText) {
  const std::pair<float, const char*> cases[] = {
      {0.33f, "0.33"},
      {0.3f, "0.3"},
      {-2.0f, "-2.0"},
      {-0.0f, "-0.0"},
      {0.025f, "0.025"},
      {1e12f, "1000000000000.0"},
      {1e13f, "1e13"},
      {1.5e-6f, "0.0000015"},
      {1e-7f, "1e-7"},
      {3.4028235e38f, "3.4028235e38"},
      {1.17549435e-38f, "1.1754944e-38"},
  };
  for (const auto& [v, text] : cases)
    EXPECT_EQ(f32_json(v), text) << text;
}

// `trim_unicode_ws` strips Unicode White_Space from both ends, including U+3000, U+00A0, U+2028
// and U+2029. An input made only of these therefore trims to "".
TEST(UnicodeWhiteSpace, TrimAndPrefix) {
  EXPECT_EQ(trim_unicode_ws(" \t\n rt/X \u3000\u00a0"), "rt/X");
  EXPECT_EQ(trim_unicode_ws("\u2028\u2029"), "");
  EXPECT_EQ(trim_unicode_ws("\u200bx"), "\u200bx");  // zero-width space is not White_Space
  // `is_blank` is true only when every character is whitespace; a dot makes it false.
  EXPECT_TRUE(is_blank("  \r\n"));
  EXPECT_FALSE(is_blank(" . "));
  // `char_prefix` counts characters, not bytes. Two é characters take 4 UTF-8 bytes, and
  // `truncated` is set because a third character remains. Asking for exactly 3 characters of "abc"
  // is not truncated.
  auto p = char_prefix("\u00e9\u00e9\u00e9", 2);
  EXPECT_EQ(p.bytes, 4u);
  EXPECT_TRUE(p.truncated);
  EXPECT_FALSE(char_prefix("abc", 3).truncated);
}

}  // namespace
}  // namespace corvane_sdk::util
