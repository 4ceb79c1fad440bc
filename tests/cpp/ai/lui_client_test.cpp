// The speech client against the fake robot service where Python cannot reach: broken locks, an
// operation client that cannot be made, the operation client made once, and operations waited
// for with short waits. Each test runs in its own network namespace.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "sdk/src/client/ai/lui_client.hpp"
#include "sdk/src/client/ai/test_hooks.hpp"
#include "sdk/src/dds/operation/test_hooks.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace ai = corvane_sdk::client::ai;
namespace op = corvane_sdk::dds::operation;
using ai::LuiApiId;
using ai::LuiClient;
using ai::testing::LuiAccess;
using corvane_sdk::types::Duration;
using corvane_test::FakeRobot;
using namespace std::chrono_literals;

constexpr const char* kReq = "rt/LuiApiTopicReq";
constexpr const char* kEvents = "rt/LuiApiOperationEvent";
constexpr const char* kFinalOk = R"({\"event_type\":2,\"result_code\":1,\"status\":0})";

// A speech service whose starts (any API id) answer at once and publish `events` after.
std::unique_ptr<FakeRobot> robot(const std::string& events = "[]") {
  auto r = FakeRobot::start(R"({"event_topics": ["rt/LuiApiOperationEvent"], "services": {
      "rt/LuiApiTopic": {"*": [{"body": "", "events": )" +
                            events + "}]}}}");
  EXPECT_TRUE(r) << r.error();
  return r ? std::move(*r) : nullptr;
}

// Made with another service topic, which the client replaces by its own: every test below sees
// its requests on "rt/LuiApiTopicReq".
LuiClient client() {
  auto c = LuiClient::with_options(
      {"rt/SomeOtherTopic", Duration::from_secs(5), Duration::from_millis(300), 0});
  EXPECT_TRUE(c) << c.error().display();
  return std::move(*c);
}

std::string outcome(const auto& r) {
  if (r) return "ok";
  return r.error().display();
}

TEST(LuiClient, PoisonedSessionLockRefusesEverySessionUseAndSendsNothing) {
  auto r = robot();
  LuiClient c = client();
  ASSERT_TRUE(c.start_asr());
  LuiAccess::poison_sessions(c);
  const std::string poisoned = "LUI session state poisoned";
  EXPECT_EQ(outcome(c.start_asr()), poisoned);
  EXPECT_EQ(outcome(c.stop_asr()), poisoned);
  EXPECT_EQ(outcome(c.start_tts("v")), poisoned);
  EXPECT_EQ(outcome(c.stop_tts()), poisoned);
  EXPECT_EQ(outcome(c.send_tts_text("t")), poisoned);
  EXPECT_EQ(outcome(c.start_audio_recognizer()), poisoned);
  EXPECT_EQ(outcome(c.stop_audio_recognizer()), poisoned);
  EXPECT_EQ(outcome(c.tts_session_id()), poisoned);
  ai::LuiSynthesizeSpeechRequest synth;
  EXPECT_EQ(outcome(c.synthesize_speech(synth)), poisoned);
  EXPECT_EQ(outcome(c.recognize_audio_in_session(ai::LuiRecognizeAudioRequest::from_file("f"))),
            poisoned);
  // The audio check still comes first.
  EXPECT_EQ(outcome(c.recognize_audio_in_session(
                ai::LuiRecognizeAudioRequest::from_pcm_base64(std::string(8388612, 'A')))),
            "RPC error: Bad request: audio size 6291459 bytes exceeds limit 6291456 bytes");
  EXPECT_EQ(c.current_asr_session_id(), std::nullopt);
  EXPECT_EQ(c.current_tts_session_id(), std::nullopt);
  EXPECT_EQ(c.current_audio_recognizer_session_id(), std::nullopt);
  EXPECT_EQ(r->records("request", kReq).size(), 1u);  // only the first start_asr
  EXPECT_FALSE(LuiAccess::has_operation_client(c));
}

TEST(LuiClient, ResultThatCannotBeRecordedLeavesTheSessionsAsTheyWere) {
  // The answers are held back long enough for the lock to break while the exchange runs.
  auto r = FakeRobot::start(R"({"services": {"rt/LuiApiTopic": {
      "1000": [{"delay_ms": 1000}, {"status": 0}], "1001": [{"delay_ms": 1000}]}}})");
  ASSERT_TRUE(r) << r.error();
  const std::string poisoned = "LUI session state poisoned";
  auto break_lock_during = [&](LuiClient& c, auto call, size_t requests_before) {
    std::expected<void, corvane_sdk::CorvaneError> result;
    std::thread caller([&] { result = call(); });
    EXPECT_EQ((*r)->wait_for("request", kReq, requests_before + 1).size(), requests_before + 1);
    LuiAccess::poison_sessions(c);
    caller.join();
    return outcome(result);
  };
  {
    // A started session is not recorded.
    LuiClient c = client();
    EXPECT_EQ(break_lock_during(
                  c, [&] { return c.start_asr(); }, 0),
              poisoned);
    EXPECT_EQ(LuiAccess::sessions(c).asr_session_id, std::nullopt);
  }
  {
    // A stopped session is not cleared.
    LuiClient c = client();
    ASSERT_TRUE(c.start_asr());
    const auto started = LuiAccess::sessions(c).asr_session_id;
    ASSERT_TRUE(started);
    EXPECT_EQ(break_lock_during(
                  c, [&] { return c.stop_asr(); }, 2),
              poisoned);
    EXPECT_EQ(LuiAccess::sessions(c).asr_session_id, started);
  }
}

TEST(LuiClient, PoisonedOperationClientLockMakesNoReader) {
  auto r = robot();
  LuiClient c = client();
  LuiAccess::poison_operation_client(c);
  const int pumps = op::testing::running_event_pumps();
  EXPECT_EQ(outcome(c.recognize_audio_once(ai::LuiRecognizeAudioRequest::from_file("f"))),
            "operation client poisoned");
  EXPECT_EQ(outcome(c.operation_client()), "operation client poisoned");
  EXPECT_EQ(op::testing::running_event_pumps(), pumps);
  // Sessions are not affected.
  EXPECT_EQ(outcome(c.start_tts("v")), "ok");
  EXPECT_EQ(outcome(c.synthesize_speech({"t", "v", 1.0, false})), "operation client poisoned");
  EXPECT_EQ(r->records("request", kReq).size(), 1u);
  std::this_thread::sleep_for(100ms);  // long enough for an announced reader to be recorded
  EXPECT_TRUE(r->records("subscription", kEvents).empty());
}

TEST(LuiClient, OperationClientThatCannotStartIsRetriedNextTime) {
  auto r = robot(std::string(R"([{"topic": "rt/LuiApiOperationEvent", "header": ")") + kFinalOk +
                 R"(", "body": "{\"text\":\"heard\"}"}])");
  LuiClient c = client();
  op::testing::fail_next_thread_start();
  auto req = ai::LuiRecognizeAudioRequest::from_file("/a.wav");
  const std::string failed = outcome(c.recognize_audio_once(req));
  EXPECT_EQ(failed.rfind("failed to spawn thread: ", 0), 0u) << failed;
  EXPECT_FALSE(LuiAccess::has_operation_client(c));
  EXPECT_TRUE(r->records("request", kReq).empty());

  auto heard = c.recognize_audio_once(req);
  ASSERT_TRUE(heard) << heard.error().display();
  EXPECT_EQ(heard->text, "heard");
  EXPECT_TRUE(LuiAccess::has_operation_client(c));
}

TEST(LuiClient, ConcurrentFirstUsesMakeOneOperationClientThatEndsWithTheClient) {
  const int before = op::testing::running_event_pumps();
  {
    LuiClient c = client();
    EXPECT_FALSE(LuiAccess::has_operation_client(c));
    EXPECT_EQ(op::testing::running_event_pumps(), before);
    std::vector<std::thread> threads;
    std::vector<const void*> got(8);
    for (size_t i = 0; i < got.size(); ++i) {
      threads.emplace_back([&, i] {
        auto ops = c.operation_client();
        got[i] = ops ? ops->get() : nullptr;
      });
    }
    for (auto& t : threads)
      t.join();
    EXPECT_EQ(std::set<const void*>(got.begin(), got.end()).size(), 1u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(op::testing::running_event_pumps(), before + 1);
  }
  const auto give_up = std::chrono::steady_clock::now() + 2s;
  while (op::testing::running_event_pumps() != before &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(op::testing::running_event_pumps(), before);
}

// Runs a one-shot recognition operation with a short wait and reports the pending operations
// left afterwards.
struct Ran {
  std::string outcome;
  long pending;
};
Ran run(LuiClient& c, Duration wait) {
  auto r = LuiAccess::run_operation<ai::LuiRecognizeAudioResponse>(
      c, LuiApiId::RecognizeAudioOnce, R"({"input_type":"file"})", wait);
  auto ops = c.operation_client();
  const long pending = ops ? op::testing::pending_count(*op::testing::Access::registry(**ops)) : -1;
  return {r ? "text=" + r->text : r.error().display(), pending};
}

TEST(LuiClient, RunOperationWaitsForTheFinalResultOnly) {
  // Intermediate events for longer than the wait do not extend it; the final event comes after
  // the wait and is dropped.
  const std::string intermediate =
      R"({"topic": "rt/LuiApiOperationEvent", "header": "{\"event_type\":1}", "delay_ms": )";
  auto r =
      robot("[" + intermediate + "50}, " + intermediate + "150}, " + intermediate +
            "250}, {\"topic\": \"rt/LuiApiOperationEvent\", \"delay_ms\": 600, \"header\": \"" +
            kFinalOk + "\", \"body\": \"{\\\"text\\\":\\\"late\\\"}\"}]");
  LuiClient c = client();
  const auto start = std::chrono::steady_clock::now();
  Ran first = run(c, Duration::from_millis(300));
  EXPECT_EQ(first.outcome, "RPC error: RPC request timed out after 300ms");
  EXPECT_EQ(first.pending, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  // The late final event arrives meanwhile and goes nowhere: nothing becomes pending for it...
  std::this_thread::sleep_for(500ms);
  auto ops = c.operation_client();
  ASSERT_TRUE(ops);
  EXPECT_EQ(op::testing::pending_count(*op::testing::Access::registry(**ops)), 0);
  // ...and it is not kept for the next operation, which waits for its own final event: the
  // service sends that one no sooner than 600 ms after the start.
  const auto again = std::chrono::steady_clock::now();
  Ran second = run(c, Duration::from_secs(5));
  EXPECT_EQ(second.outcome, "text=late");
  EXPECT_EQ(second.pending, 0);
  EXPECT_GE(std::chrono::steady_clock::now() - again, 600ms);
}

TEST(LuiClient, RunOperationDecodesTheFinalBody) {
  // One final body per start, in order.
  struct Case {
    const char* body;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {R"( \n {\"text\":\"a\",\"extra\":[1]} \t)", "text=a"},
      {"", "Serialization error: EOF while parsing a value at line 1 column 0"},
      {"  ", "Serialization error: EOF while parsing a value at line 1 column 0"},
      {"null",
       "Serialization error: invalid type: null, expected struct LuiRecognizeAudioResponse at "
       "line 1 column 4"},
      {"{}", "Serialization error: missing field `text` at line 1 column 2"},
  };
  std::string steps;
  for (const auto& c : cases) {
    if (!steps.empty()) steps += ",";
    steps +=
        std::string(R"({"body": "", "events": [{"topic": "rt/LuiApiOperationEvent", "header": ")") +
        kFinalOk + R"(", "body": ")" + c.body + "\"}]}";
  }
  // A failed final result: its message and status, never the body.
  steps +=
      std::string(R"(,{"body": "", "events": [{"topic": "rt/LuiApiOperationEvent", "header": )") +
      R"("{\"event_type\":2,\"result_code\":2,\"status\":500,\"message\":\"oops\"}", "body": "{\"text\":\"x\"}"}]})";
  auto r = FakeRobot::start(
      R"({"event_topics": ["rt/LuiApiOperationEvent"], "services": {"rt/LuiApiTopic": {"*": [)" +
      steps + "]}}}");
  ASSERT_TRUE(r) << r.error();
  LuiClient c = client();
  for (const auto& one : cases) {
    Ran got = run(c, Duration::from_secs(5));
    EXPECT_EQ(got.outcome, one.expected) << one.body;
    EXPECT_EQ(got.pending, 0);
  }
  Ran failed = run(c, Duration::from_secs(5));
  EXPECT_EQ(failed.outcome, "RPC error: Internal server error: oops");
  EXPECT_EQ(failed.pending, 0);
}

TEST(LuiClient, StartWithoutAnswerTimesOutAfter3sAndLeavesNothingRegistered) {
  auto r = FakeRobot::start(
      R"({"event_topics": ["rt/LuiApiOperationEvent"], "services": {"rt/LuiApiTopic": {"*": [
      {"no_answer": true}, {"status": 409, "body": "busy"}]}}})");
  ASSERT_TRUE(r) << r.error();
  LuiClient c = client();
  const auto start = std::chrono::steady_clock::now();
  Ran timed_out = run(c, Duration::from_secs(5));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(timed_out.outcome, "RPC error: RPC request timed out after 3s");
  EXPECT_EQ(timed_out.pending, 0);
  EXPECT_GE(took, 3s);
  EXPECT_LT(took, 5s);
  Ran refused = run(c, Duration::from_secs(5));
  EXPECT_EQ(refused.outcome, "RPC error: Request conflicts with current robot state: busy");
  EXPECT_EQ(refused.pending, 0);
}

}  // namespace
