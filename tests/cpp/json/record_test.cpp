// Records declared once and read from text, read from a JsonValue, written in field order and
// turned into sorted JsonValue objects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::json {
namespace {

// Tests the record layer. A struct lists its fields once in a static constexpr json_record(), and
// from_str, from_value, from_members, to_json_text and to_value all work from that list. A record
// reads from an object by key, skipping unknown keys, or from an array by field position. Fields
// can be marked kDefaulted or kOmitEmpty, or a member record can be flattened into the enclosing
// object. Reads from text report line and column in their errors, while reads from a value carry
// no position; to_json_text writes in field order, and to_value builds an object whose keys come
// out sorted.
struct Position {
  float x = 0, y = 0, z = 0;
  static constexpr auto json_record() {
    return record("Position", field("x", &Position::x), field("y", &Position::y),
                  field("z", &Position::z));
  }
};

// In array form the four doubles are taken in field order x, y, z, w, so [0,0,0,1] sets only w to
// 1.
struct Quaternion {
  double x = 0, y = 0, z = 0, w = 0;
  static constexpr auto json_record() {
    return record("Quaternion", field("x", &Quaternion::x), field("y", &Quaternion::y),
                  field("z", &Quaternion::z), field("w", &Quaternion::w));
  }
};

// Each nested record may appear independently as an object or an array, as the first test mixes.
struct Transform {
  Position position;
  Quaternion orientation;
  static constexpr auto json_record() {
    return record("Transform", field("position", &Transform::position),
                  field("orientation", &Transform::orientation));
  }
};

// A single required field, so [2] fills mode, while [] and [2,3] fail.
struct Mode {
  int32_t mode = 0;
  static constexpr auto json_record() { return record("Mode", field("mode", &Mode::mode)); }
};

// Every kind of field, with a defaulted field between two required ones.
enum class Profile : int32_t { A = 0, B = 1, C = 2 };

struct Mixed {
  std::string name;
  int8_t small = 7;
  uint16_t port = 0;
  bool on = false;
  std::vector<int32_t> codes;
  std::optional<std::string> note;
  // Accepts any JSON value; when absent it stays a null JsonValue.
  JsonValue extra;
  // A JSON null here reads as nullopt (the full case checks this), and nullopt is written as null.
  std::optional<JsonValue> raw;
  uint64_t big = 0;
  Profile profile = Profile::A;
  static constexpr auto json_record() {
    using R = Mixed;
    // Field order fixes the array positions: name, small, port, on, codes, note, extra, raw, big,
    // profile. note is kOmitEmpty rather than kDefaulted, so an array must run through note (six
    // elements) before it may stop. In an object, only name and port are required.
    return record("Mixed", field("name", &R::name), field("small", &R::small, kDefaulted),
                  field("port", &R::port), field("on", &R::on, kDefaulted),
                  field("codes", &R::codes, kDefaulted), field("note", &R::note, kOmitEmpty),
                  field("extra", &R::extra, kDefaulted), field("raw", &R::raw, kDefaulted),
                  field("big", &R::big, kDefaulted), field("profile", &R::profile, kDefaulted));
  }
};

// A record lying flattened beside the keys of its enclosing record.
enum class Level : int32_t { LOW = 0, HIGH = 1 };

struct Inner {
  Position where;
  Level level = Level::LOW;
  static constexpr auto json_record() {
    return record("Inner", field("where", &Inner::where),
                  field("level", &Inner::level, kDefaulted));
  }
};

// code is Outer's own key; Inner's keys, where and level, are read from the same object through
// flatten and are written inline after code.
struct Outer {
  int32_t code = 0;
  Inner inner;
  static constexpr auto json_record() {
    return record("Outer", field("code", &Outer::code), flatten(&Outer::inner));
  }
};

}  // namespace

// These specializations sit in corvane_sdk::json, outside the anonymous namespace, because a
// template must be specialized in its own namespace. With this one, a level of 2 is refused as an
// invalid value, as the value cases show.
template <>
struct EnumRange<Level> : EnumRangeInvalidValue<2> {};

template <>
struct EnumRange<Profile> {
  // A count of 3 admits codes 0 to 2, so both 3 and -1 are refused.
  static constexpr uint64_t count = 3;
  // Supplies the wording of those refusals: "expected a profile code".
  static constexpr std::string_view expecting = "a profile code";
};

namespace {

// Collapses success to "ok", so each case compares a single string, and errors keep their
// position.
template <class T>
std::string error_of(std::string_view text) {
  auto v = from_str<T>(text);
  return v ? "ok" : v.error().display();
}

// The unknown keys frame and position2 are skipped whatever they hold. orientation arrives as an
// array in field order, and whitespace around [2] is allowed.
TEST(JsonRecord, DecodesObjectsArraysNestingAndSkipsUnknownKeys) {
  auto t = from_str<Transform>(
      "{\"position\":{\"x\":1,\"y\":2.5,\"z\":-3},\"orientation\":[0,0,0,1],"
      "\"frame\":{\"deep\":[1,{\"a\":\"\\u00e9\"},null,-1.5e3]},\"position2\":[]}");
  ASSERT_TRUE(t) << t.error().display();
  EXPECT_EQ(t->position.x, 1.0f);
  EXPECT_EQ(t->position.y, 2.5f);
  EXPECT_EQ(t->position.z, -3.0f);
  EXPECT_EQ(t->orientation.w, 1.0);

  auto m = from_str<Mode>(" [2] \n");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->mode, 2);
}

// A missing field is reported at the closing brace of its object: in the first case {"x":1,"y":2}
// ends at column 25. A repeated key is reported at the end of its second occurrence (column 30). A
// fourth element for Position is reported as trailing characters at column 20.
TEST(JsonRecord, ReportsRecordErrorsWithTheirPositions) {
  struct Case {
    std::string text, error;
  };
  const Case transform_cases[] = {
      {"{\"position\":{\"x\":1,\"y\":2}}", "missing field `z` at line 1 column 25"},
      {"{\"position\":{\"x\":1,\"y\":2,\"z\":3}}",
       "missing field `orientation` at line 1 column 32"},
      {"[{\"x\":1,\"y\":2,\"z\":3}]",
       "invalid length 1, expected struct Transform with 2 elements at line 1 column 21"},
      {"\"body\"", "invalid type: string \"body\", expected struct Transform at line 1 column 6"},
      {"null", "invalid type: null, expected struct Transform at line 1 column 4"},
      {"{\"position\":[1,2,3],\"position\":[1,2,3]}",
       "duplicate field `position` at line 1 column 30"},
      {"{\"position\":[1,2,3,4]}", "trailing characters at line 1 column 20"},
      {"{\"position\":[1,2,3,]}", "trailing comma at line 1 column 20"},
      {"{\"position\":{\"x\":\"1\"}}",
       "invalid type: string \"1\", expected f32 at line 1 column 20"},
      {"{\"frame\":[1,}", "expected value at line 1 column 13"},
      {"{\"position\" {}}", "expected `:` at line 1 column 13"},
  };
  for (const auto& c : transform_cases)
    EXPECT_EQ(error_of<Transform>(c.text), c.error) << c.text;

  // 1e2 is a double even though it is whole, so an i32 field refuses it, and the message writes it
  // back as 100.0. An integer beyond i32's range is an invalid value rather than an invalid type.
  const Case mode_cases[] = {
      {"{}", "missing field `mode` at line 1 column 2"},
      {"[]", "invalid length 0, expected struct Mode with 1 element at line 1 column 2"},
      {"[2,3]", "trailing characters at line 1 column 4"},
      {"{\"mode\":2,\"mode\":3}", "duplicate field `mode` at line 1 column 16"},
      {"{\"mode\":2.0}", "invalid type: floating point `2.0`, expected i32 at line 1 column 11"},
      {"{\"mode\":1e2}", "invalid type: floating point `100.0`, expected i32 at line 1 column 11"},
      {"{\"mode\":2147483648}",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 18"},
      {"{\"mode\":-2147483649}",
       "invalid value: integer `-2147483649`, expected i32 at line 1 column 19"},
      {"{\"mode\":null}", "invalid type: null, expected i32 at line 1 column 12"},
      {"{\"mode\":true}", "invalid type: boolean `true`, expected i32 at line 1 column 12"},
      {"{\"mode\":[1]}", "invalid type: sequence, expected i32 at line 1 column 9"},
      {"{\"mode\":{}}", "invalid type: map, expected i32 at line 1 column 9"},
      {"{\"mode\":\"7\"}", "invalid type: string \"7\", expected i32 at line 1 column 11"},
      {"{\"mode\":2}x", "trailing characters at line 1 column 11"},
      {"{\"mode\":", "EOF while parsing a value at line 1 column 8"},
  };
  for (const auto& c : mode_cases)
    EXPECT_EQ(error_of<Mode>(c.text), c.error) << c.text;
  // The lower bound of i32 itself still fits.
  EXPECT_EQ(from_str<Mode>("{\"mode\":-2147483648}")->mode, INT32_MIN);
}

// An array or object where a scalar (or an object where a list) belongs is refused at its opening
// bracket, which the error points at, on every path that reads from text. Values that a flattened
// record reads from kept members point at the enclosing object's closing brace instead.
TEST(JsonRecord, WrongBracketIsReportedAtItsOwnColumn) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      // The whole text.
      {error_of<int32_t>("[1]"), "invalid type: sequence, expected i32 at line 1 column 1"},
      {error_of<std::string>("{}"), "invalid type: map, expected a string at line 1 column 1"},
      {error_of<Outer>("[1,[1,2,3]]"),
       "invalid type: sequence, expected struct Outer at line 1 column 1"},
      {error_of<Outer>("\n\n  [1]"),
       "invalid type: sequence, expected struct Outer at line 3 column 3"},
      // Field values, nested records in both forms, list elements.
      {error_of<Mode>("{\n \"mode\": [1]}"),
       "invalid type: sequence, expected i32 at line 2 column 10"},
      {error_of<Transform>("{\"position\":{\"x\":1,\"y\":{},\"z\":3}}"),
       "invalid type: map, expected f32 at line 1 column 24"},
      {error_of<Transform>("[[1,2,[3]],[0,0,0,1]]"),
       "invalid type: sequence, expected f32 at line 1 column 7"},
      {error_of<std::vector<Mode>>("[{\"mode\":1},{\"mode\":[]}]"),
       "invalid type: sequence, expected i32 at line 1 column 21"},
      {error_of<Mixed>("{\"name\":\"n\",\"port\":1,\"codes\":{}}"),
       "invalid type: map, expected a sequence at line 1 column 30"},
      // A record with a flattened member: its own key, then kept members.
      {error_of<Outer>("{\"code\":[1]}"),
       "invalid type: sequence, expected i32 at line 1 column 9"},
      {error_of<Outer>("{\"code\":1,\"where\":{\"x\":[1],\"y\":2,\"z\":3}}"),
       "invalid type: sequence, expected f32 at line 1 column 40"},
      {error_of<Outer>("{\"code\":1,\"level\":{}}"),
       "invalid type: map, expected i32 at line 1 column 21"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

// A number that the end of the text cuts short is "EOF while parsing a value" where a field reads
// it, but "invalid number" where it is skipped under a key that the record does not name.
TEST(JsonRecord, NumberCutShortByTheEndOfTextReadsAndSkipsWithTheirOwnMessages) {
  struct Case {
    std::string text, error;
  };
  // For mode the texts end after 9, 10 and 11 characters. The frame cases are one longer only
  // because frame is one letter longer, so every case points at the last character read.
  const Case cases[] = {
      {"{\"mode\":-", "EOF while parsing a value at line 1 column 9"},
      {"{\"mode\":1.", "EOF while parsing a value at line 1 column 10"},
      {"{\"mode\":1e-", "EOF while parsing a value at line 1 column 11"},
      {"{\"frame\":-", "invalid number at line 1 column 10"},
      {"{\"frame\":1.", "invalid number at line 1 column 11"},
      {"{\"frame\":1e-", "invalid number at line 1 column 12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of<Mode>(c.text), c.error) << c.text;
}

// The full object sets every field and probes bounds at their limits: small at i8's -128, port at
// u16's 65535, and big at u64's maximum.
TEST(JsonRecord, AppliesFieldRulesOfEveryKind) {
  const char* full =
      "{\"name\":\"n\",\"small\":-128,\"port\":65535,\"on\":true,\"codes\":[1,-2],"
      "\"note\":\"hi\",\"extra\":{\"b\":1,\"a\":[null]},\"raw\":null,\"big\":18446744073709551615,"
      "\"profile\":2}";
  auto m = from_str<Mixed>(full);
  ASSERT_TRUE(m) << m.error().display();
  EXPECT_EQ(m->small, -128);
  EXPECT_EQ(m->port, 65535);
  EXPECT_EQ(m->codes, (std::vector<int32_t>{1, -2}));
  EXPECT_EQ(m->note, "hi");
  EXPECT_EQ(to_string(m->extra), "{\"a\":[null],\"b\":1}");
  EXPECT_FALSE(m->raw.has_value());
  EXPECT_EQ(m->big, UINT64_MAX);
  EXPECT_EQ(m->profile, Profile::C);

  // Absent defaulted and optional fields keep their defaults.
  auto d = from_str<Mixed>("{\"port\":1,\"name\":\"\"}");
  ASSERT_TRUE(d) << d.error().display();
  EXPECT_EQ(d->small, 7);
  EXPECT_FALSE(d->note.has_value());
  EXPECT_TRUE(d->extra.is_null());

  struct Case {
    std::string text, error;
  };
  // A number out of a field's range (-1 for u16, 128 for i8, 3 for Profile) is an invalid value,
  // whereas a JSON value of the wrong kind is an invalid type.
  const Case cases[] = {
      {"{\"name\":\"n\"}", "missing field `port` at line 1 column 12"},
      {"{\"name\":\"n\",\"port\":-1}",
       "invalid value: integer `-1`, expected u16 at line 1 column 21"},
      {"{\"name\":\"n\",\"port\":1,\"small\":128}",
       "invalid value: integer `128`, expected i8 at line 1 column 32"},
      {"{\"name\":5,\"port\":1}",
       "invalid type: integer `5`, expected a string at line 1 column 9"},
      {"{\"name\":\"n\",\"port\":1,\"on\":1}",
       "invalid type: integer `1`, expected a boolean at line 1 column 27"},
      {"{\"name\":\"n\",\"port\":1,\"on\":null}",
       "invalid type: null, expected a boolean at line 1 column 30"},
      {"{\"name\":\"n\",\"port\":1,\"codes\":null}",
       "invalid type: null, expected a sequence at line 1 column 33"},
      {"{\"name\":\"n\",\"port\":1,\"codes\":[1,2.5]}",
       "invalid type: floating point `2.5`, expected i32 at line 1 column 35"},
      {"{\"name\":\"n\",\"port\":1,\"note\":7}",
       "invalid type: integer `7`, expected a string at line 1 column 29"},
      {"{\"name\":\"n\",\"port\":1,\"big\":-1}",
       "invalid value: integer `-1`, expected u64 at line 1 column 29"},
      {"{\"name\":\"n\",\"port\":1,\"profile\":3}",
       "invalid value: integer `3`, expected a profile code at line 1 column 32"},
      {"{\"name\":\"n\",\"port\":1,\"profile\":-1}",
       "invalid value: integer `-1`, expected a profile code at line 1 column 33"},
      // Array form: a defaulted element may be missing at the end, a required one may not;
      // the length names the position of the first missing required field.
      {"[\"n\"]", "invalid length 2, expected struct Mixed with 10 elements at line 1 column 5"},
      {"[]", "invalid length 0, expected struct Mixed with 10 elements at line 1 column 2"},
      // An optional field is absent-as-nullopt in an object only; in an array it needs
      // kDefaulted to be left out.
      {"[\"n\",1,2]",
       "invalid length 5, expected struct Mixed with 10 elements at line 1 column 9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of<Mixed>(c.text), c.error) << c.text;

  // Six elements reach note; small takes the second element, so it becomes 1 instead of its
  // default 7, and the null sixth element gives nullopt.
  auto arr = from_str<Mixed>("[\"n\",1,2,true,[],null]");
  ASSERT_TRUE(arr) << arr.error().display();
  EXPECT_EQ(arr->small, 1);
  EXPECT_EQ(arr->port, 2);
  EXPECT_TRUE(arr->on);
  EXPECT_FALSE(arr->note.has_value());
}

// Doubles are narrowed to float by rounding to nearest. 1e39 is beyond float range and becomes
// infinity, and 16777217 lies halfway between two floats, so the tie goes to the even neighbour,
// 16777216.
TEST(JsonRecord, NarrowsNumbersIntoFloatFields) {
  auto p = from_str<Position>("{\"x\":0.1,\"y\":1e39,\"z\":16777217}");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 0.1f);
  EXPECT_EQ(p->y, std::numeric_limits<float>::infinity());
  EXPECT_EQ(p->z, 16777216.0f);
  // 3.4028235e38 rounds down to float's maximum rather than overflowing.
  auto max = from_str<Position>("[3.4028235e38,-3.4028235677973366e38,0]");
  ASSERT_TRUE(max);
  EXPECT_EQ(max->x, std::numeric_limits<float>::max());
  EXPECT_EQ(max->y, -std::numeric_limits<float>::infinity());  // exactly halfway: rounds away
}

TEST(JsonRecord, WritesTextInFieldOrderAndValuesWithSortedKeys) {
  // In field order a 32-bit float keeps its own shortest text; in a JsonValue it is widened.
  Transform t{{0.1f, 1.0f, std::nanf("")}, {0, 0, 0.5, 1}};
  // NaN has no JSON form and is written as null, and whole floats gain ".0".
  EXPECT_EQ(to_json_text(t),
            "{\"position\":{\"x\":0.1,\"y\":1.0,\"z\":null},"
            "\"orientation\":{\"x\":0.0,\"y\":0.0,\"z\":0.5,\"w\":1.0}}");
  // to_value widens 0.1f to double, which exposes the float's exact double text,
  // 0.10000000149011612.
  EXPECT_EQ(to_string(to_value(t)),
            "{\"orientation\":{\"w\":1.0,\"x\":0.0,\"y\":0.0,\"z\":0.5},"
            "\"position\":{\"x\":0.10000000149011612,\"y\":1.0,\"z\":null}}");

  Mixed m;
  m.name = "a\"b";
  m.codes = {3};
  m.big = UINT64_MAX;
  m.profile = Profile::B;
  // "note" is left out while empty; "raw" (not marked kOmitEmpty) goes out as null.
  EXPECT_EQ(to_json_text(m),
            "{\"name\":\"a\\\"b\",\"small\":7,\"port\":0,\"on\":false,\"codes\":[3],"
            "\"extra\":null,\"raw\":null,\"big\":18446744073709551615,\"profile\":1}");
  m.note = "";
  // An engaged but empty note is still written, so here kOmitEmpty drops the key only for nullopt,
  // not for an empty string.
  EXPECT_NE(to_json_text(m).find("\"note\":\"\""), std::string::npos);

  // What is written reads back as the same record.
  auto back = from_str<Mixed>(to_json_text(m));
  ASSERT_TRUE(back) << back.error().display();
  EXPECT_EQ(back->name, "a\"b");
  EXPECT_EQ(back->big, UINT64_MAX);
}

TEST(JsonRecord, DecodesFromValuesWithoutPositions) {
  auto v =
      parse("{\"z\":1,\"position\":[1,2,3],\"orientation\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1}}");
  ASSERT_TRUE(v);
  // from_value reads a parsed JsonValue, and the unknown key z is skipped as it is with text.
  auto t = from_value<Transform>(*v);
  ASSERT_TRUE(t) << t.error().display();
  EXPECT_EQ(t->position.z, 3.0f);

  struct Case {
    std::string text, error;
  };
  // An extra array element is reported as "expected fewer elements in array" rather than as
  // trailing characters, and with no text there is no position, so line stays 0.
  const Case cases[] = {
      {"[1,2]", "invalid length 2, expected fewer elements in array"},
      {"[]", "invalid length 0, expected struct Mode with 1 element"},
      {"{}", "missing field `mode`"},
      {"{\"mode\":1.5}", "invalid type: floating point `1.5`, expected i32"},
      {"{\"mode\":4294967296}", "invalid value: integer `4294967296`, expected i32"},
      {"\"m\"", "invalid type: string \"m\", expected struct Mode"},
  };
  for (const auto& c : cases) {
    auto value = parse(c.text);
    ASSERT_TRUE(value) << c.text;
    auto r = from_value<Mode>(*value);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().display(), c.error) << c.text;
    EXPECT_EQ(r.error().line, 0u);
  }
  // Elements of the list may mix object and array forms.
  auto list = from_value<std::vector<Mode>>(*parse("[{\"mode\":1},[2]]"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->at(1).mode, 2);
  // nullptr converts to a null JsonValue, which a vector refuses as not being a sequence.
  EXPECT_EQ(from_value<std::vector<Mode>>(nullptr).error().message,
            "invalid type: null, expected a sequence");
  EXPECT_EQ(from_value<std::vector<Mode>>(*parse("[[1,2]]")).error().message,
            "invalid length 2, expected fewer elements in array");
}

// from_members takes key/value pairs in their order. Because they are a vector, a repeated mode
// survives to be reported as a duplicate, and an empty list lacks the required mode.
TEST(JsonRecord, DecodesFromMembersInTheirOrder) {
  std::vector<std::pair<std::string, JsonValue>> members{{"other", 1}, {"mode", 4}};
  EXPECT_EQ(from_members<Mode>(members)->mode, 4);
  members.emplace_back("mode", 5);
  EXPECT_EQ(from_members<Mode>(members).error().message, "duplicate field `mode`");
  EXPECT_EQ(from_members<Mode>({}).error().message, "missing field `mode`");
}

TEST(JsonRecord, FlattenedMembersReadFromTheirOwnTextAndWriteInline) {
  // The nested {"level":9} under the unknown key x is skipped, so level comes from the top-level
  // 1, and where is read from its array form.
  const char* text = "{\"where\":[1,2,3],\"x\":{\"level\":9},\"code\":4,\"level\":1}";
  auto o = from_str<Outer>(text);
  ASSERT_TRUE(o) << o.error().display();
  EXPECT_EQ(o->code, 4);
  EXPECT_EQ(o->inner.where.z, 3.0f);
  EXPECT_EQ(o->inner.level, Level::HIGH);
  // Written text places the flattened keys inline after code, in declaration order, while to_value
  // sorts them among code.
  EXPECT_EQ(to_json_text(*o), "{\"code\":4,\"where\":{\"x\":1.0,\"y\":2.0,\"z\":3.0},\"level\":1}");
  EXPECT_EQ(to_string(to_value(*o)),
            "{\"code\":4,\"level\":1,\"where\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}}");
  auto back = from_str<Outer>(to_json_text(*o));
  ASSERT_TRUE(back);
  EXPECT_EQ(to_json_text(*back), to_json_text(*o));

  // From a JsonValue: the same rules, without positions (and without the text's repeats).
  const std::pair<std::string, std::string> value_cases[] = {
      {text, "ok"},
      {"{\"where\":[1,2,3]}", "missing field `code`"},
      {"{\"code\":1}", "missing field `where`"},
      {"{\"code\":1,\"where\":[1,2,3],\"level\":2}", "invalid value"},
      {"{\"code\":1,\"where\":[1,2,3,4]}", "invalid length 4, expected fewer elements in array"},
      {"[1,[1,2,3]]", "invalid type: sequence, expected struct Outer"},
  };
  // parse's result is dereferenced without a check, since every input here is well-formed JSON.
  for (const auto& [input, error] : value_cases) {
    auto r = from_value<Outer>(*parse(input));
    EXPECT_EQ(r ? "ok" : r.error().display(), error) << input;
  }
  // A flattened member's key is never matched by an empty JSON key.
  EXPECT_EQ(error_of<Outer>("{\"code\":1,\"\":{}}"), "missing field `where` at line 1 column 16");
}

}  // namespace
}  // namespace corvane_sdk::json
