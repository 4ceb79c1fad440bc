// The writer: string escapes, number forms and compactness.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::json {
namespace {

// Checks the writer's output. append_string quotes and escapes a string, and to_string writes
// arrays and objects with no spaces, sorted object keys, shortest number forms and non-finite
// numbers as null. escaped runs append_string into a fresh buffer, so each call's full quoted
// output can be compared.
std::string escaped(std::string_view s) {
  std::string out;
  append_string(out, s);
  return out;
}

TEST(JsonWriter, EscapesOnlyQuoteBackslashAndControlCharacters) {
  EXPECT_EQ(escaped("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(escaped("\b\t\n\f\r"), "\"\\b\\t\\n\\f\\r\"");
  EXPECT_EQ(escaped(std::string("\0\x01\x0b\x1f", 4)), "\"\\u0000\\u0001\\u000b\\u001f\"");
  // DEL, the solidus and non-ASCII text go out raw.
  EXPECT_EQ(escaped("\x7f/\xc3\xa9\xe2\x82\xac"), "\"\x7f/\xc3\xa9\xe2\x82\xac\"");
  EXPECT_EQ(escaped(""), "\"\"");
}

TEST(JsonWriter, WritesNumbersInShortestFormAndNonFiniteAsNull) {
  // 0.1f is widened to double, so its float error shows in the output. 1e16 and 1.5e-7 are written
  // in exponent form, while 1.0 and 0.5 stay positional.
  JsonValue::Array a{JsonValue(1.0),
                     JsonValue(0.5),
                     JsonValue(0.1f),
                     JsonValue(-0.0),
                     JsonValue(1e16),
                     JsonValue(1.5e-7),
                     JsonValue(std::numeric_limits<double>::quiet_NaN()),
                     JsonValue(-std::numeric_limits<double>::infinity()),
                     JsonValue(-5),
                     JsonValue(std::numeric_limits<uint64_t>::max())};
  EXPECT_EQ(to_string(a),
            "[1.0,0.5,0.10000000149011612,-0.0,1e16,1.5e-7,null,null,-5,18446744073709551615]");
}

TEST(JsonWriter, WritesObjectsCompactWithSortedKeys) {
  JsonValue::Object o;
  o["mode"] = 2;
  o["api_id"] = 2000;
  // The keys are inserted out of order, so the output shows sorting at each nesting level.
  o["b"] = JsonValue::Object{{"z", nullptr}, {"a", JsonValue::Array{true, "x"}}};
  EXPECT_EQ(to_string(o), "{\"api_id\":2000,\"b\":{\"a\":[true,\"x\"],\"z\":null},\"mode\":2}");
  EXPECT_EQ(to_string(JsonValue::Object{}), "{}");
  EXPECT_EQ(to_string(JsonValue::Array{}), "[]");
}

}  // namespace
}  // namespace corvane_sdk::json
