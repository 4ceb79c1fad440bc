// JSON forms of the motion records: what goes out (sorted JsonValue bodies vs field-order text,
// widened floats, null for non-finite numbers) and how replies are read, with the exact messages
// that reach Python.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/types/custom_model.hpp"
#include "sdk/src/types/geometry.hpp"
#include "sdk/src/types/gripper.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk::types {
namespace {

// The written bodies must turn each of these float values into null, as the cases below check
// field by field.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The body goes through a JsonValue, whose objects come out with keys sorted; to_json_text in the
// next test keeps declaration order instead.
template <class T>
std::string value_text(const T& record) {
  return json::to_string(json::to_value(record));
}

// Worked cases: 0.1f is widened exactly to double and prints as 0.10000000149011612, -0.0 keeps
// its sign, float fields always carry ".0", and integer fields print bare, from INT32_MIN to
// INT32_MAX.
TEST(MotionJsonWritten, ValueBodiesSortKeysWidenFloatsAndNullNonFinite) {
  // Both texts are built up front, so a failing case shows the whole produced body next to the
  // expected one.
  struct Case {
    std::string got, want;
  } cases[] = {
      {value_text(Posture{{0.5f, 0, 1}, {0, 0, 1.5f}}),
       R"({"orientation":{"pitch":0.0,"roll":0.0,"yaw":1.5},"position":{"x":0.5,"y":0.0,"z":1.0}})"},
      {value_text(Position{0.1f, -0.0f, 1e20f}),
       R"({"x":0.10000000149011612,"y":-0.0,"z":1.0000000200408773e20})"},
      {value_text(Position{kNan, kInf, 1}), R"({"x":null,"y":null,"z":1.0})"},
      {value_text(Orientation{-kInf, 2, 3}), R"({"pitch":2.0,"roll":null,"yaw":3.0})"},
      {value_text(GripperMotionParameter{500, 30, 100}),
       R"({"force":30,"position":500,"speed":100})"},
      {value_text(GripperMotionParameter{-1, INT32_MIN, INT32_MAX}),
       R"({"force":-2147483648,"position":-1,"speed":2147483647})"},
      {value_text(DexterousFingerParameter{2, 800, 300, 200}),
       R"({"angle":800,"force":300,"seq":2,"speed":200})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

// Field order here is declaration order (traj_file_path before model, action_scale, kp, kd), and
// the JointOrder values are written as integers: ISAAC_LAB as 1, MUJOCO as 0.
TEST(MotionJsonWritten, TrainedTrajectoryTextKeepsFieldOrder) {
  CustomTrainedTraj traj{"t", {"m", {{{0.5}, {20, 20}, {}}}, JointOrder::ISAAC_LAB}};
  EXPECT_EQ(json::to_json_text(traj),
            R"({"traj_file_path":"t","model":{"file_path":"m","params":[{"action_scale":[0.5],)"
            R"("kp":[20.0,20.0],"kd":[]}],"joint_order":1}})");

  // Escapes in paths, non-ASCII unchanged, non-finite gains as null, no parameter sets.
  CustomTrainedTraj odd{"a\"b\\c\n\x01/é", {"", {}, JointOrder::MUJOCO}};
  EXPECT_EQ(json::to_json_text(odd),
            R"({"traj_file_path":"a\"b\\c\n\u0001/é","model":{"file_path":"","params":[],)"
            R"("joint_order":0}})");
  // For doubles, NaN and -infinity become null, while 0.1 prints as 0.1 and 1e300 keeps exponent
  // form, unlike the widened float at 341.
  CustomModelParams gains{{std::nan(""), 0.1}, {-std::numeric_limits<double>::infinity()}, {1e300}};
  EXPECT_EQ(json::to_json_text(gains), R"({"action_scale":[null,0.1],"kp":[null],"kd":[1e300]})");
}

// One decoding case: the body, and either the error text or a check of the decoded record.
template <class T>
struct ReadCase {
  // JSON text handed to from_str<T>.
  const char* body;
  // The expected display() text, which includes the line and column.
  const char* error;  // nullptr: must decode
};

template <class T>
void expect_reads(std::initializer_list<ReadCase<T>> cases) {
  // The message after EXPECT_TRUE is built only when the check fails, so got.error() is read only
  // when decoding did fail.
  for (const auto& c : cases) {
    auto got = json::from_str<T>(c.body);
    if (c.error == nullptr) {
      EXPECT_TRUE(got.has_value()) << c.body << ": " << got.error().display();
    } else if (got) {
      // A body that was meant to be rejected but decoded is reported together with the error it
      // should have given.
      ADD_FAILURE() << c.body << " decoded, expected " << c.error;
    } else {
      // The whole message is compared, so a moved column number fails the case.
      EXPECT_EQ(got.error().display(), c.error) << c.body;
    }
  }
}

TEST(MotionJsonRead, Transform) {
  // Structs are read from an object or a positional array, and an unknown key such as "frame" is
  // ignored.
  auto t = json::from_str<Transform>(
      R"({"position":{"x":1,"y":2,"z":3},"orientation":[0,0,0.5,1e40],"frame":"body"})");
  ASSERT_TRUE(t.has_value()) << t.error().display();
  EXPECT_EQ(t->position.z, 3.0f);
  EXPECT_EQ(t->orientation.z, 0.5f);
  EXPECT_EQ(t->orientation.w, kInf);  // beyond the float range: an infinity

  // Columns point at the character where reading stopped: in the first body the inner closing
  // brace is character 25; a fourth position element stops at column 20 as trailing characters,
  // not as a length error.
  expect_reads<Transform>({
      {R"({"position":{"x":1,"y":2}})", "missing field `z` at line 1 column 25"},
      {R"([{"x":1,"y":2,"z":3}])",
       "invalid length 1, expected struct Transform with 2 elements at line 1 column 21"},
      {R"("text")", "invalid type: string \"text\", expected struct Transform at line 1 column 6"},
      {R"({"position":{"x":1,"y":2,"z":3}})", "missing field `orientation` at line 1 column 32"},
      {R"({"position":[1,2,3],"position":[1,2,3]})",
       "duplicate field `position` at line 1 column 30"},
      {R"({"position":[1,2,3],"orientation":[0,0,0,1]} x)",
       "trailing characters at line 1 column 46"},
      {R"({"position":[1,2,3,4],"orientation":[0,0,0,1]})",
       "trailing characters at line 1 column 20"},
      {R"({"position":[1,null,3],"orientation":[0,0,0,1]})",
       "invalid type: null, expected f32 at line 1 column 19"},
      {"", "EOF while parsing a value at line 1 column 0"},
  });
}

TEST(MotionJsonRead, Replies) {
  // The unknown "extra" key is skipped even though its value is nested.
  auto mode = json::from_str<GetModeResponse>(R"({"mode":2,"extra":{"a":[1,2]}})");
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->mode, 2);
  EXPECT_EQ(json::from_str<GetModeResponse>("[-7]")->mode, -7);  // unknown codes are kept

  // i32 fields reject every float form, even whole ones such as 2.0 and 1e2 (shown as 100.0);
  // 2147483648 is one past INT32_MAX.
  expect_reads<GetModeResponse>({
      {R"({"mode":2.0})", "invalid type: floating point `2.0`, expected i32 at line 1 column 11"},
      {R"({"mode":1e2})", "invalid type: floating point `100.0`, expected i32 at line 1 column 11"},
      {R"({"mode":2147483648})",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 18"},
      {R"({"mode":2,"mode":3})", "duplicate field `mode` at line 1 column 16"},
      {"[]", "invalid length 0, expected struct GetModeResponse with 1 element at line 1 column 2"},
      {"{}", "missing field `mode` at line 1 column 2"},
  });

  auto status = json::from_str<GetStatusResponse>(
      R"({"current_mode":1,"current_body_control":2,"current_actions":[15,99,-1]})");
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->current_actions, (std::vector<int32_t>{15, 99, -1}));
  // An empty action list is valid, but null or a map in its place is not.
  expect_reads<GetStatusResponse>({
      {R"({"current_mode":1,"current_body_control":2,"current_actions":[]})", nullptr},
      {R"({"current_mode":1,"current_body_control":2,"current_actions":null})",
       "invalid type: null, expected a sequence at line 1 column 65"},
      {R"({"current_mode":1,"current_body_control":2,"current_actions":{}})",
       "invalid type: map, expected a sequence at line 1 column 62"},
      {"{}", "missing field `current_mode` at line 1 column 2"},
  });

  auto info = json::from_str<GetRobotInfoResponse>(
      R"({"name":"r","nickname":"n","version":"v","model":"m","serial_number":"s\u00e9"})");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->serial_number, "s\u00e9");
  EXPECT_EQ(info->edition, "");
  EXPECT_EQ(info->region, "");
  // Six positional strings fill edition and leave region empty; seven empty strings are accepted,
  // and the length error for four still names all seven elements.
  auto six = json::from_str<GetRobotInfoResponse>(R"(["a","b","c","d","e","f"])");
  ASSERT_TRUE(six.has_value());
  EXPECT_EQ(six->edition, "f");
  EXPECT_EQ(six->region, "");
  expect_reads<GetRobotInfoResponse>({
      {R"(["","","","","","",""])", nullptr},
      {R"({"name":"r","nickname":"n","version":"v","model":"m"})",
       "missing field `serial_number` at line 1 column 53"},
      {R"(["a","b","c","d"])",
       "invalid length 4, expected struct GetRobotInfoResponse with 7 elements at line 1 column "
       "17"},
      {"{}", "missing field `name` at line 1 column 2"},
      {R"({"name":1})", "invalid type: integer `1`, expected a string at line 1 column 9"},
  });

  // An empty tid is accepted; only its absence is an error.
  expect_reads<LoadCustomTrainedTrajResponse>({
      {R"({"tid":""})", nullptr},
      {"{}", "missing field `tid` at line 1 column 2"},
  });
}

}  // namespace
}  // namespace corvane_sdk::types
