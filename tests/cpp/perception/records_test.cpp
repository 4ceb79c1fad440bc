// The perception and peripheral records: request bodies as they go on the wire, reply decoding
// as the typed calls do it (trimmed, a blank body read as "{}"), the detection list of a vision
// reply, and the reprojection fill-in of the hand-eye result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sdk/src/client/handeye_calib/records.hpp"
#include "sdk/src/client/light_control/records.hpp"
#include "sdk/src/client/vexa_camera/records.hpp"
#include "sdk/src/client/vision/vision_client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/writer.hpp"

namespace {

namespace rpc = corvane_sdk::dds::rpc;
namespace json = corvane_sdk::json;
namespace hec = corvane_sdk::client::handeye_calib;
namespace vision = corvane_sdk::client::vision;
namespace vexa = corvane_sdk::client::vexa_camera;
namespace light = corvane_sdk::client::light_control;

// The decoded record, or the reader's error text as the reply path would carry it.
template <class T>
std::string failure(std::string_view body) {
  // Returns "decoded" on success and otherwise the error's display text, so a table can compare
  // the exact message, including its line and column.
  auto r = rpc::decode_response_body<T>(body);
  return r ? "decoded" : r.error().display();
}

// --- Request bodies ------------------------------------------------------------------------------

TEST(PerceptionRequests, BodiesKeepFieldOrderAndShortestFloats) {
  // NaN and either infinity have no JSON number form, and the cases expect null in their place.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string got, want;
  };
  // A default StartHandEyeCalibParameter leaves out square_size_m altogether. Whole doubles keep
  // their ".0" and -0.0 keeps its sign. A float such as 0.1f is written as 0.1, not as the longer
  // double it widens to.
  const Case cases[] = {
      {json::to_json_text(hec::StartHandEyeCalibParameter{}), R"({"publish_feedback":true})"},
      {json::to_json_text(hec::StartHandEyeCalibParameter{false, 0.025}),
       R"({"publish_feedback":false,"square_size_m":0.025})"},
      {json::to_json_text(hec::StartHandEyeCalibParameter{true, nan}),
       R"({"publish_feedback":true,"square_size_m":null})"},
      {json::to_json_text(hec::StartHandEyeCalibParameter{true, -inf}),
       R"({"publish_feedback":true,"square_size_m":null})"},
      {json::to_json_text(hec::StartHandEyeCalibParameter{true, 1.0}),
       R"({"publish_feedback":true,"square_size_m":1.0})"},
      {json::to_json_text(hec::StartHandEyeCalibParameter{true, -0.0}),
       R"({"publish_feedback":true,"square_size_m":-0.0})"},
      {json::to_json_text(vision::StartVisionServiceParameter{true, false, true}),
       R"({"enable_position":true,"enable_color":false,"enable_face_detection":true})"},
      {json::to_json_text(vision::GetDetectionObjectParameter{vision::kDefaultFocusRatio}),
       R"({"focus_ratio":0.33})"},
      {json::to_json_text(vision::GetDetectionObjectParameter{0.1f}), R"({"focus_ratio":0.1})"},
      {json::to_json_text(vision::GetDetectionObjectParameter{-2.0f}), R"({"focus_ratio":-2.0})"},
      {json::to_json_text(vision::GetDetectionObjectParameter{std::nanf("")}),
       R"({"focus_ratio":null})"},
      {json::to_json_text(
           vision::GetDetectionObjectParameter{std::numeric_limits<float>::infinity()}),
       R"({"focus_ratio":null})"},
      {json::to_json_text(vexa::ChangeModeParameter{2}), R"({"mode":2})"},
      {json::to_json_text(vexa::ChangeModeParameter{-5}), R"({"mode":-5})"},
      {json::to_json_text(light::SetLedLightColorParameter{255, 0, 16}),
       R"({"r":255,"g":0,"b":16})"},
      {json::to_json_text(light::SetLedLightColorsParameter{{{255, 0, 0}, {0, 0, 255}}}),
       R"({"colors":[{"r":255,"g":0,"b":0},{"r":0,"g":0,"b":255}]})"},
      {json::to_json_text(light::SetLedLightColorsParameter{}), R"({"colors":[]})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

// --- Hand-eye calibration replies ----------------------------------------------------------------

TEST(HandEyeCalibReplies, EveryFieldDefaultsAndArraysMayEndEarly) {
  // Blank text, an empty object and a zero-length array each decode to all defaults for the three
  // hand-eye records.
  for (std::string_view body : {"", " \n\t", "{}", "[]"}) {
    auto s = rpc::decode_response_body<hec::HandEyeCalibStatus>(body);
    ASSERT_TRUE(s) << body;
    EXPECT_EQ(s->status, "");
    EXPECT_EQ(s->progress, 0.0);
    EXPECT_EQ(s->stage3_total, 0);
    EXPECT_FALSE(s->error);
    auto r = rpc::decode_response_body<hec::HandEyeCalibResult>(body);
    ASSERT_TRUE(r) << body;
    EXPECT_FALSE(r->result);
    EXPECT_EQ(r->reprojection_error_px, 0.0);
    ASSERT_TRUE(rpc::decode_response_body<hec::HandEyeCalibApplyResult>(body)) << body;
  }
  // The array form fills fields in order, status and then job_id. Fields past its end keep their
  // defaults, so stage stays empty.
  auto two = rpc::decode_response_body<hec::HandEyeCalibStatus>(R"(["done","j1"])");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->status, "done");
  EXPECT_EQ(two->job_id, "j1");
  EXPECT_EQ(two->stage, "");

  // Keys are case-sensitive: "Status" is not status, and its two copies raise no duplicate error.
  // The integer progress 1 reads as 1.0, and the i32 limits are accepted. error holds any JSON and
  // prints back with its keys sorted.
  auto full = rpc::decode_response_body<hec::HandEyeCalibStatus>(
      R"({"status":"running","job_id":"j","stage":"s2","started_at":"2026-01-01T00:00:00Z",
          "finished_at":"","progress":1,"stage2_done":3,"stage2_total":-2147483648,
          "stage3_done":0,"stage3_total":2147483647,"error":{"b":1,"a":[null]},
          "Status":{"x":[[{}],{"y":[]}]},"Status":1})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, "running");
  EXPECT_EQ(full->started_at, "2026-01-01T00:00:00Z");
  EXPECT_EQ(full->progress, 1.0);
  EXPECT_EQ(full->stage2_total, -2147483648);
  ASSERT_TRUE(full->error);
  EXPECT_EQ(json::to_string(*full->error), R"({"a":[null],"b":1})");

  // A null third element leaves error empty rather than holding a JSON null.
  auto applied =
      rpc::decode_response_body<hec::HandEyeCalibApplyResult>(R"(["ok","/data/c.yaml",null])");
  ASSERT_TRUE(applied);
  EXPECT_EQ(applied->applied_path, "/data/c.yaml");
  EXPECT_FALSE(applied->error);
  // An explicit null under the key is treated the same as an absent error.
  auto null_error = rpc::decode_response_body<hec::HandEyeCalibApplyResult>(R"({"error":null})");
  ASSERT_TRUE(null_error);
  EXPECT_FALSE(null_error->error);
}

// Columns point at the last character of what went wrong: the closing quote of the repeated key,
// the end of "done" at 6, the end of null at 4. In ["ok","/p",null,1], the fourth element at
// column 17 is more than the array form takes and is reported as trailing characters.
TEST(HandEyeCalibReplies, DecodeFailures) {
  EXPECT_EQ(failure<hec::HandEyeCalibApplyResult>(R"(["ok","/p",null,1])"),
            "trailing characters at line 1 column 17");
  EXPECT_EQ(failure<hec::HandEyeCalibStatus>(R"({"status":"a","status":"b"})"),
            "duplicate field `status` at line 1 column 22");
  EXPECT_EQ(failure<hec::HandEyeCalibStatus>(R"({"error":null,"error":1})"),
            "duplicate field `error` at line 1 column 21");
  EXPECT_EQ(failure<hec::HandEyeCalibStatus>(R"("done")"),
            "invalid type: string \"done\", expected struct HandEyeCalibStatus at line 1 column 6");
  EXPECT_EQ(failure<hec::HandEyeCalibResult>("null"),
            "invalid type: null, expected struct HandEyeCalibResult at line 1 column 4");
  EXPECT_EQ(
      failure<hec::HandEyeCalibApplyResult>("7"),
      "invalid type: integer `7`, expected struct HandEyeCalibApplyResult at line 1 column 1");
  // Integer fields take only integer literals in the i32 range, so 1.5, 1e2 and 2147483648 all
  // fail. status must be a string and progress a number, and any text after the value also fails.
  for (std::string_view body :
       {R"({"stage2_done":1.5})", R"({"stage2_done":1e2})", R"({"stage2_done":2147483648})",
        R"({"status":1})", R"({"status":null})", R"({"progress":"1"})", R"({} x)"}) {
    EXPECT_NE(failure<hec::HandEyeCalibStatus>(body), "decoded") << body;
  }
}

// fill_reprojection_error replaces a zero reprojection_error_px with result.rms_px when that is a
// JSON number, integers and 18446744073709551615 included. It keeps a nonzero value such as 1.5.
// It leaves 0 for any other rms_px, for a key in other case and for a result that is not an
// object.
TEST(HandEyeCalibReplies, ReprojectionFillIn) {
  struct Case {
    const char* body;
    double want;
  };
  const Case cases[] = {
      {R"({"reprojection_error_px":0,"result":{"rms_px":0.42}})", 0.42},
      {R"({"result":{"rms_px":0.42}})", 0.42},
      {R"({"result":{"rms_px":2}})", 2.0},
      {R"({"result":{"rms_px":-3}})", -3.0},
      {R"({"result":{"rms_px":18446744073709551615}})", 18446744073709551615.0},
      {R"({"reprojection_error_px":1.5,"result":{"rms_px":0.42}})", 1.5},
      {R"({"result":{"rms_px":"0.42"}})", 0.0},
      {R"({"result":{"rms_px":null}})", 0.0},
      {R"({"result":{"rms_px":true}})", 0.0},
      {R"({"result":{"rms_px":[1]}})", 0.0},
      {R"({"result":{"RMS_px":1}})", 0.0},
      {R"({"result":[0.42]})", 0.0},
      {R"({"result":null})", 0.0},
      {R"({"result":0.42})", 0.0},
  };
  for (const auto& c : cases) {
    auto r = rpc::decode_response_body<hec::HandEyeCalibResult>(c.body);
    ASSERT_TRUE(r) << c.body;
    // Snapshot of result, to check that the fill-in leaves it unchanged.
    const std::string before = r->result ? json::to_string(*r->result) : "";
    hec::fill_reprojection_error(*r);
    EXPECT_EQ(r->reprojection_error_px, c.want) << c.body;
    EXPECT_EQ(r->result ? json::to_string(*r->result) : "", before) << c.body;
  }
  // A negative zero without a usable "rms_px" becomes positive zero; NaN is never replaced.
  hec::HandEyeCalibResult negative_zero;
  negative_zero.reprojection_error_px = -0.0;
  hec::fill_reprojection_error(negative_zero);
  EXPECT_FALSE(std::signbit(negative_zero.reprojection_error_px));
  hec::HandEyeCalibResult not_a_number;
  not_a_number.reprojection_error_px = std::nan("");
  // A usable rms_px is present here, so only the NaN itself keeps the value from being replaced.
  not_a_number.result = *json::parse(R"({"rms_px":0.42})");
  hec::fill_reprojection_error(not_a_number);
  EXPECT_TRUE(std::isnan(not_a_number.reprojection_error_px));
}

// --- Detection replies ---------------------------------------------------------------------------

constexpr const char* kCup =
    R"({"xmin":1,"ymin":2,"xmax":3,"ymax":4,"position":[0.5,1,2],"tag":"cup","conf":0.9,)"
    R"("rgb_mean":[10,20,30],"status":7})";

// The detections of a reply body as the vision client reads it: the count, or the error's text.
std::string detections(std::string_view body) {
  // Decodes to a generic JSON value first, as the vision client does, then counts what
  // detections_of finds. "not JSON" marks a body that fails even that first step.
  auto value = rpc::decode_response_body<json::JsonValue>(body);
  if (!value) return "not JSON";
  auto list = vision::detections_of(*value);
  return list ? std::to_string(list->size()) : list.error().display();
}

// Only an array, or an object's lowercase "objects" key, holds detections. Scalars, null and other
// keys give an empty list, but "objects" holding anything other than an array is an error.
TEST(DetectionReplies, ShapesOfTheReply) {
  const std::string cup = kCup;
  struct Case {
    std::string body, want;
  };
  const Case cases[] = {
      {"", "0"},
      {"{}", "0"},
      {R"({"other":1})", "0"},
      {R"({"Objects":[1]})", "0"},
      {"null", "0"},
      {"5", "0"},
      {"true", "0"},
      {R"("text")", "0"},
      {"[]", "0"},
      {R"({"objects":[]})", "0"},
      {"[" + cup + "]", "1"},
      {R"({"objects":[)" + cup + "," + cup + R"(],"count":2})", "2"},
      // An array is the list itself, so an element's array form must be nested in it.
      {R"([1,2,3,4,[],"cup",1,[]])",
       "Serialization error: invalid type: integer `1`, expected struct DetectResults"},
      {"[[1,2,3,4,[],\"cup\",1,[]]]", "1"},
      {R"({"objects":null})", "Serialization error: invalid type: null, expected a sequence"},
      {R"({"objects":{}})", "Serialization error: invalid type: map, expected a sequence"},
      {R"({"objects":"x"})",
       "Serialization error: invalid type: string \"x\", expected a sequence"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(detections(c.body), c.want) << c.body;
}

// A list may mix the object form with the eight-element array form, which is read by position: the
// second element's first value, -1, lands in xmin and its seventh, 1, in conf.
TEST(DetectionReplies, ElementsDecodeOrFailTheWholeList) {
  auto value = json::parse(std::string("[") + kCup + ",[-1,-2,-3,-4,[],\"\",1,[]]]");
  ASSERT_TRUE(value);
  auto list = vision::detections_of(*value);
  ASSERT_TRUE(list) << list.error().display();
  ASSERT_EQ(list->size(), 2u);
  const auto& cup = (*list)[0];
  EXPECT_EQ(cup.xmin, 1);
  EXPECT_EQ(cup.ymax, 4);
  EXPECT_EQ(cup.position, (std::vector<float>{0.5f, 1.0f, 2.0f}));
  EXPECT_EQ(cup.tag, "cup");
  EXPECT_EQ(cup.conf, 0.9f);
  EXPECT_EQ(cup.rgb_mean, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ((*list)[1].xmin, -1);
  EXPECT_EQ((*list)[1].conf, 1.0f);

  const std::string ok = kCup;
  // Edits one copy of kCup by replacing the first occurrence of from with to, then puts it second
  // in a two-element list.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = ok;
    s.replace(s.find(from), from.size(), to);
    return "[" + ok + "," + s + "]";  // the good element first: one bad one fails the list
  };
  const std::string prefix = "Serialization error: ";
  struct Case {
    std::string body, want;
  };
  // xmin takes the full i64 range, so its minimum decodes and one past its maximum fails, while
  // rgb_mean elements are i32. The array form needs exactly eight elements, and seven and nine
  // fail with different texts.
  const Case cases[] = {
      {with(R"("conf":0.9,)", ""), "missing field `conf`"},
      {with(R"("tag":"cup",)", ""), "missing field `tag`"},
      {with(R"("xmin":1,)", ""), "missing field `xmin`"},
      {with(R"("xmin":1)", R"("xmin":1.0)"), "invalid type: floating point `1.0`, expected i64"},
      {with(R"("xmin":1)", R"("xmin":9223372036854775808)"),
       "invalid value: integer `9223372036854775808`, expected i64"},
      {with(R"("xmin":1)", R"("xmin":-9223372036854775808)"), ""},
      {with("[10,20,30]", "[2147483648]"), "invalid value: integer `2147483648`, expected i32"},
      {with("[10,20,30]", "[1.5]"), "invalid type: floating point `1.5`, expected i32"},
      {with(R"("tag":"cup")", R"("tag":5)"), "invalid type: integer `5`, expected a string"},
      {with(R"("conf":0.9)", R"("conf":null)"), "invalid type: null, expected f32"},
      {with("[0.5,1,2]", "null"), "invalid type: null, expected a sequence"},
      {with("[0.5,1,2]", R"(["1"])"), "invalid type: string \"1\", expected f32"},
      {"[" + ok + ",5]", "invalid type: integer `5`, expected struct DetectResults"},
      {"[" + ok + ",null]", "invalid type: null, expected struct DetectResults"},
      {"[[1,2,3,4,[],\"cup\",1]]",
       "invalid length 7, expected struct DetectResults with 8 elements"},
      {"[[1,2,3,4,[],\"cup\",1,[],0]]", "invalid length 9, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    // An empty want means both elements decode, giving a count of 2.
    EXPECT_EQ(detections(c.body), c.want.empty() ? "2" : prefix + c.want) << c.body;
  }
  // Two bad values: the one whose key sorts first is reported.
  std::string two = ok;
  // 8 and 10 are the lengths of "xmin":1 and "conf":0.9, so each edit replaces exactly that key
  // and value. "conf" sorts before "xmin", so the string error on conf is the one reported.
  two.replace(two.find(R"("xmin":1)"), 8, R"("xmin":1.5)");
  two.replace(two.find(R"("conf":0.9)"), 10, R"("conf":"x")");
  EXPECT_EQ(detections("[" + two + "]"), prefix + "invalid type: string \"x\", expected f32");
}

// --- Camera-mode status --------------------------------------------------------------------------

TEST(VexaCameraStatus, StatusIsRequiredAndA32BitInteger) {
  // The object form ignores the extra "detail" key, and the one-element array [3] is the
  // positional form.
  auto one = rpc::decode_response_body<vexa::GetStatusResponse>(R"({"status": 1, "detail": "x"})");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 1);
  auto three = rpc::decode_response_body<vexa::GetStatusResponse>("[3]");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->status, 3);
  struct Case {
    const char* body;
    const char* want;
  };
  // Blank bodies are read as "{}", so the missing field is reported at column 2, the closing brace
  // of that text. Unlike the hand-eye fields, status has no default here.
  const Case cases[] = {
      {"", "missing field `status` at line 1 column 2"},
      {"  ", "missing field `status` at line 1 column 2"},
      {R"({"status":"1"})", "invalid type: string \"1\", expected i32 at line 1 column 13"},
      {R"({"status":1.5})", "invalid type: floating point `1.5`, expected i32 at line 1 column 13"},
      {R"({"status":2147483648})",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 20"},
      {R"({"status":1,"status":2})", "duplicate field `status` at line 1 column 20"},
      {"[]",
       "invalid length 0, expected struct GetStatusResponse with 1 element at line 1 column 2"},
      {"[1,2]", "trailing characters at line 1 column 4"},
      {"null", "invalid type: null, expected struct GetStatusResponse at line 1 column 4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure<vexa::GetStatusResponse>(c.body), c.want) << c.body;
}

}  // namespace
