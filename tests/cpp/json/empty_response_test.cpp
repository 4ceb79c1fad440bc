// The reply of calls without a result: any object or an empty array.
#include <gtest/gtest.h>

#include "sdk/src/dds/empty_response.hpp"

namespace corvane_sdk::dds::rpc {
namespace {

// Checks that EmptyResponse reads any well-formed object, whatever its keys, repeated keys or
// nested values, and also reads an empty array, and that it writes itself back as {}. Every other
// value, and any malformed text, is refused with the reader's exact message and line/column. The
// column counts the characters read up to the fault, so "true" is reported at column 4 and empty
// text at column 0.
TEST(EmptyResponse, AcceptsAnyObjectOrAnEmptyArray) {
  // The inputs include padding, a repeated key and deep nesting, so an object's contents are
  // skipped rather than matched against fields.
  for (const char* text : {"{}", " { } ", "[]", "[ \n ]", "{\"a\":1,\"a\":[1,{\"b\":null}]}",
                           "{\"x\":{\"y\":[\"\\u00e9\",-1.5e3,true]}}"}) {
    auto r = json::from_str<EmptyResponse>(text);
    // gtest builds the streamed message only when the check fails, so r.error() is read only for a
    // failed parse.
    EXPECT_TRUE(r) << text << ": " << r.error().display();
  }
  // An empty array also reads, but writing always produces the object form.
  EXPECT_EQ(json::to_json_text(EmptyResponse{}), "{}");
}

// "[1]" fails as trailing characters at column 2 because an array is accepted only when its
// closing bracket follows at once, so the 1 itself is the fault.
TEST(EmptyResponse, RefusesEverythingElse) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"5", "invalid type: integer `5`, expected struct EmptyResponse at line 1 column 1"},
      {"-1.5",
       "invalid type: floating point `-1.5`, expected struct EmptyResponse at line 1 "
       "column 4"},
      {"\"ok\"", "invalid type: string \"ok\", expected struct EmptyResponse at line 1 column 4"},
      {"true", "invalid type: boolean `true`, expected struct EmptyResponse at line 1 column 4"},
      {"null", "invalid type: null, expected struct EmptyResponse at line 1 column 4"},
      {"[1]", "trailing characters at line 1 column 2"},
      {"[,]", "trailing comma at line 1 column 3"},
      {"{} {}", "trailing characters at line 1 column 4"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"{\"a\":[1,]}", "expected value at line 1 column 9"},
      {"{\"a\":tru}", "expected ident at line 1 column 9"},
      {"{\"a\":\"\\q\"}", "invalid escape at line 1 column 8"},
      {"{\"a\":01}", "invalid number at line 1 column 7"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"{\"a\":[1", "EOF while parsing a list at line 1 column 7"},
  };
  for (const auto& c : cases) {
    auto r = json::from_str<EmptyResponse>(c.text);
    // ASSERT_FALSE ends the test at the first text that is wrongly accepted, because r.error() has
    // no meaning for a success.
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().display(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace corvane_sdk::dds::rpc
