// The value reader: kinds of numbers, strings, duplicate keys, and the exact error texts with
// their positions.
#include <gtest/gtest.h>

#include <string>

#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::json {
namespace {

// Exercises parse. Each malformed input must give its exact message and line/column. Nesting stops
// at 127 levels. Integers keep an exact Int or UInt kind, and wider or fractional numbers fall
// back to Double. Strings, escapes, objects and arrays read as expected. error_of folds success
// and failure into one string, prefixing the written form with "ok: ", so a text that wrongly
// parses shows what it became instead of failing an unrelated check.
std::string error_of(std::string_view text) {
  auto v = parse(text);
  return v ? "ok: " + to_string(*v) : v.error().display();
}

// The column is the number of characters read when the fault was seen. "nulx" fails at 4 on the x,
// while "nul" runs out after 3 and reports EOF. A newline starts the next line at column 0, as in
// the last case. A raw byte that cannot begin or complete UTF-8 is refused at that byte, column 3.
TEST(JsonReader, ReportsEachFaultWithItsPosition) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   ", "EOF while parsing a value at line 1 column 3"},
      {"[", "EOF while parsing a list at line 1 column 1"},
      {"[1", "EOF while parsing a list at line 1 column 2"},
      {"{", "EOF while parsing an object at line 1 column 1"},
      {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
      {"{\"a\":", "EOF while parsing a value at line 1 column 5"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulx", "expected ident at line 1 column 4"},
      {"x", "expected value at line 1 column 1"},
      {"[,1]", "expected value at line 1 column 2"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"[1] x", "trailing characters at line 1 column 5"},
      {"{} {}", "trailing characters at line 1 column 4"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12G4\"", "invalid escape at line 1 column 7"},
      {"\"\\u12\"", "EOF while parsing a string at line 1 column 6"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.a", "invalid number at line 1 column 3"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"1ex", "invalid number at line 1 column 3"},
      {"+1", "expected value at line 1 column 1"},
      {"1e400", "number out of range at line 1 column 5"},
      {"[-1e400]", "number out of range at line 1 column 7"},
      {"\"a\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
       "column 3"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"\\ud800x\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xc3\"", "invalid unicode code point at line 1 column 3"},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "expected `:` at line 3 column 7"},
      {"[1,\n", "EOF while parsing a value at line 2 column 0"},
  };
  // Each expectation is tagged with its input, so a mismatch names the text that produced it.
  for (const auto& c : cases)
    EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

// The 128th opening bracket trips the limit at column 128, before any closing bracket is read.
TEST(JsonReader, NestsAtMost127Levels) {
  std::string ok = std::string(127, '[') + std::string(127, ']');
  EXPECT_TRUE(parse(ok).has_value());
  std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(error_of(deep), "recursion limit exceeded at line 1 column 128");
  // Each {"a": prefix is 5 characters long, so the 128th brace sits at 127*5+1 = 636 and is
  // reported there, with the text still unterminated.
  std::string objects;
  for (int i = 0; i < 128; ++i)
    objects += "{\"a\":";
  EXPECT_EQ(error_of(objects), "recursion limit exceeded at line 1 column 636");
}

// Integers that fit int64 stay Int, and those that fit only uint64 become UInt. Anything beyond
// both ranges, or with a fraction or exponent, becomes Double. "-0" reads as integer 0, so its
// sign is lost, whereas "-1e-400" underflows to a signed double zero.
TEST(JsonReader, KeepsIntegersExactAndOthersAsDoubles) {
  struct Case {
    std::string text;
    JsonValue::Kind kind;
    std::string written;
  };
  // Doubles are written in shortest round-trip form, with ".0" added to whole values, so "1E2"
  // writes as 100.0. 4.9e-324 reads as the smallest subnormal, whose shortest text is 5e-324.
  const Case cases[] = {
      {"0", JsonValue::Kind::Int, "0"},
      {"-0", JsonValue::Kind::Int, "0"},
      {"9223372036854775807", JsonValue::Kind::Int, "9223372036854775807"},
      {"-9223372036854775808", JsonValue::Kind::Int, "-9223372036854775808"},
      {"9223372036854775808", JsonValue::Kind::UInt, "9223372036854775808"},
      {"18446744073709551615", JsonValue::Kind::UInt, "18446744073709551615"},
      {"18446744073709551616", JsonValue::Kind::Double, "1.8446744073709552e19"},
      {"-9223372036854775809", JsonValue::Kind::Double, "-9.223372036854776e18"},
      {"1.0", JsonValue::Kind::Double, "1.0"},
      {"1E2", JsonValue::Kind::Double, "100.0"},
      {"0.1", JsonValue::Kind::Double, "0.1"},
      {"1e-400", JsonValue::Kind::Double, "0.0"},
      {"-1e-400", JsonValue::Kind::Double, "-0.0"},
      {"2.2250738585072011e-308", JsonValue::Kind::Double, "2.225073858507201e-308"},
      {"4.9e-324", JsonValue::Kind::Double, "5e-324"},
      {"1.7976931348623157e308", JsonValue::Kind::Double, "1.7976931348623157e308"},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << c.text << ": " << v.error().display();
    EXPECT_EQ(v->kind(), c.kind) << c.text;
    EXPECT_EQ(to_string(*v), c.written) << c.text;
  }
}

TEST(JsonReader, ReadsStringsObjectsAndArrays) {
  // The leading space and the trailing CR LF are accepted as whitespace around the value.
  auto v = parse(" {\"b\":[true,false,null],\"a\":\"x\\u00e9\\ud83d\\ude00\\n\\/\",\"a\":7}\r\n");
  ASSERT_TRUE(v) << v.error().display();
  // The last of two equal keys wins; keys come out sorted.
  EXPECT_EQ(to_string(*v), "{\"a\":7,\"b\":[true,false,null]}");

  auto s = parse("\"x\\u00e9\\ud83d\\ude00\\n\\/\\\"\\\\\\b\\f\\r\\t\"");
  ASSERT_TRUE(s);
  EXPECT_EQ(*s->if_string(), "x\xc3\xa9\xf0\x9f\x98\x80\n/\"\\\b\f\r\t");
  auto nul = parse("\"a\\u0000b\"");
  ASSERT_TRUE(nul);
  EXPECT_EQ(*nul->if_string(), std::string("a\0b", 3));

  auto obj = parse("{\"k\":{\"n\":[1,2]}}");
  ASSERT_TRUE(obj);
  // find returns nullptr for an absent key; this is checked before chaining, so a miss fails here
  // instead of dereferencing null.
  ASSERT_NE(obj->find("k"), nullptr);
  EXPECT_EQ(obj->find("k")->find("n")->if_array()->size(), 2u);
  EXPECT_EQ(obj->find("missing"), nullptr);
}

}  // namespace
}  // namespace corvane_sdk::json
