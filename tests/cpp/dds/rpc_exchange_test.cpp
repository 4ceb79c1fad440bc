// RpcClient exchanges against the fake robot service: what goes on the wire, how reply statuses
// map to errors, skipped answers, time-outs, late and malformed answers, the startup wait, the log
// events, failed construction and the typed calls' reply decoding. Each test runs in its own
// network namespace (see tests/netns_run.sh), so tests never see each other's services.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <regex>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/log/filter.hpp"
#include "sdk/src/log/subscriber.hpp"
#include "sdk/src/log/test_hooks.hpp"
#include "tests/cpp/dds/e2e_support.hpp"

namespace dds_e2e {
namespace {

namespace rpc = corvane_sdk::dds::rpc;
using corvane_sdk::json::JsonValue;

enum class TestApiId : int32_t { ChangeMode = 2000 };

// What a test expects of one exchange: the body on success, else the error's display text.
std::string outcome(const std::expected<std::string, corvane_sdk::CorvaneError>& r) {
  return r ? "ok:" + *r : r.error().display();
}

// A script for rt/TestApiTopic: api id 0 answers "fine"; api id i + 1 answers with `step` put on
// the wire in the form of cases[i].
template <class Cases>
std::string script_of_forms(std::string_view step, const Cases& cases) {
  std::string script = R"({"services": {"rt/TestApiTopic": {"0": [{"body": "fine"}])";
  for (size_t i = 0; i < std::size(cases); ++i) {
    script += ",\"" + std::to_string(i + 1) + "\": [{" + std::string(step) + R"(, "malformed": ")" +
              cases[i].form + "\"}]";
  }
  return script + "}}}";
}

TEST(RpcExchange, RequestGoesOutAsGivenOnThePairedTopic) {
  auto robot = FakeRobot::start(R"({"services": {"rt/VisionApiTopic": {"2000": [{"body": ""}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  // Blanks and a "Req" suffix still pair to the service's own topics.
  auto client = make_client("  rt/VisionApiTopicReq ");
  ASSERT_TRUE(client);
  ASSERT_TRUE(rpc::call_void(*client, TestApiId::ChangeMode, R"({"mode":1})"));

  auto requests = (*robot)->records("request");
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(FakeRobot::text(r, "topic"), "rt/VisionApiTopicReq");
  EXPECT_EQ(FakeRobot::text(r, "header"), R"({"api_id":2000})");
  EXPECT_EQ(FakeRobot::text(r, "body"), R"({"mode":1})");
  const std::string uuid = FakeRobot::text(r, "uuid");
  EXPECT_TRUE(std::regex_match(
      uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << uuid;
  // Byte for byte our encoding; the DDS library may pad the sample with zeros to a multiple of 4.
  const std::string want = hex(corvane_sdk::dds::messages::encode(
      corvane_sdk::dds::messages::RpcReqMsg{uuid, R"({"api_id":2000})", R"({"mode":1})"}));
  const std::string got = FakeRobot::text(r, "hex");
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(got.substr(0, want.size()), want);
  EXPECT_EQ(got.substr(want.size()), std::string(got.size() - want.size(), '0'));

  // The client's endpoints are announced with the exact type names.
  auto pubs = (*robot)->records("publication", "rt/VisionApiTopicReq");
  ASSERT_FALSE(pubs.empty());
  EXPECT_EQ(FakeRobot::text(pubs[0], "type"), "corvane_msgs::msg::dds_::RpcReqMsg_");
  auto subs = (*robot)->wait_for("subscription", "rt/VisionApiTopicResp", 1);
  ASSERT_FALSE(subs.empty());
  EXPECT_EQ(FakeRobot::text(subs[0], "type"), "corvane_msgs::msg::dds_::RpcRespMsg_");
}

// Clients live on the process's one participant, which stays when they go: each takes with it
// everything it made there, and so does a construction that fails half way.
TEST(RpcExchange, ClientsShareOneParticipantAndLeaveNothingOnIt) {
  dds_entity_t found[4];
  dds_entity_t pp = 0;
  {
    auto a = make_client("rt/TestApiTopic", Duration{});
    auto b = make_client("rt/OtherApiTopic", Duration{});
    ASSERT_TRUE(a && b);
    ASSERT_EQ(dds_lookup_participant(0, found, 4), 1);
    pp = found[0];
    EXPECT_EQ(a->node().participant(), pp);
    EXPECT_EQ(b->node().participant(), pp);
  }
  ASSERT_EQ(dds_lookup_participant(0, found, 4), 1);
  EXPECT_EQ(found[0], pp);
  // No publisher, subscriber or topic of theirs remains.
  EXPECT_EQ(dds_get_children(pp, nullptr, 0), 0);
  // Topic names the DDS implementation refuses: the publisher and subscriber made before go.
  for (const char* topic : {"rt/bad topic", "rt/a*b"}) {
    auto client = RpcClient::create({topic, Duration::from_secs(5), Duration{}, 0});
    ASSERT_FALSE(client) << topic;
    const auto* dds = client.error().dds();
    ASSERT_NE(dds, nullptr) << client.error().display();
    EXPECT_TRUE(std::holds_alternative<corvane_sdk::DdsError::InitFailed>(dds->kind));
    EXPECT_TRUE(client.error().display().starts_with("DDS error: Failed to initialize DDS: "));
    EXPECT_EQ(dds_get_children(pp, nullptr, 0), 0) << topic;
  }
}

std::mutex g_log_mutex;
std::vector<std::string> g_log_lines;

// The lines are what people read when they switch diagnostics on: the messages, the fields and
// their order are fixed, and the previews escape line feeds.
TEST(RpcExchange, LogsEveryStepWithItsFieldsInOrder) {
  namespace log = corvane_sdk::log;
  log::testing::set_hooks({.clock = nullptr, .thread_number = 1, .sink = [](std::string_view l) {
                             std::lock_guard lock(g_log_mutex);
                             g_log_lines.emplace_back(l);
                           }});
  ASSERT_TRUE(log::install(*log::parse_filter("corvane_sdk::rpc=debug"), {.ansi = false}));
  struct Restore {
    ~Restore() {
      log::testing::uninstall();
      log::testing::set_hooks({});
    }
  } restore;

  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {
      "1": [{"foreign_first": 1, "intermediate": 1, "status": 409, "body": "busy"}],
      "2": [{"no_answer": true}],
      "3": [{"malformed": "enc2"}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client(" rt/TestApiTopicReq ");
  ASSERT_TRUE(client);
  EXPECT_FALSE(client->call_with_header(R"({"api_id":1})", "a\nb", 1));
  EXPECT_FALSE(client->call_with_header(R"({"api_id":2})", "", 2, Duration::from_millis(50)));
  EXPECT_FALSE(client->call_with_header(R"({"api_id":3})", "", 3));

  auto requests = (*robot)->records("request");
  ASSERT_EQ(requests.size(), 3u);
  std::vector<std::string> lines;
  {
    std::lock_guard lock(g_log_mutex);
    lines = g_log_lines;
  }
  // Without the timestamp; request uuids by their number, any other uuid as <other>.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (auto& line : lines) {
    line.erase(0, line.find(' ') + 1);
    for (size_t i = 0; i < requests.size(); ++i) {
      const std::string id = FakeRobot::text(requests[i], "uuid");
      for (size_t at; (at = line.find(id)) != std::string::npos;)
        line.replace(at, id.size(), "<" + std::to_string(i + 1) + ">");
    }
    line = std::regex_replace(line, uuid, "<other>");
  }
  const std::string debug = "DEBUG ThreadId(01) corvane_sdk::rpc: ";
  const std::string warn = " WARN ThreadId(01) corvane_sdk::rpc: ";
  const std::string topic = "service_topic=rt/TestApiTopic ";
  const std::vector<std::string> want = {
      debug + "initial startup wait before first rpc call " + topic + "startup_wait_ms=300\n",
      debug + "send rpc request " + topic +
          "api_id=1 request_uuid=<1> header={\"api_id\":1} body=a\\nb\n",
      debug + "ignoring response for a different request uuid " + topic +
          "api_id=1 request_uuid=<1> response_uuid=<other>\n",
      debug + "recv rpc response " + topic +
          "api_id=1 request_uuid=<1> response_uuid=<1> status_code=-1 header={\"status\":-1} "
          "body=\n",
      debug + "ignoring intermediate status=-1 " + topic + "api_id=1 request_uuid=<1>\n",
      debug + "recv rpc response " + topic +
          "api_id=1 request_uuid=<1> response_uuid=<1> status_code=409 header={\"status\":409} "
          "body=busy\n",
      debug + "send rpc request " + topic +
          "api_id=2 request_uuid=<2> header={\"api_id\":2} body=\n",
      warn + "rpc timeout " + topic + "api_id=2 request_uuid=<2> timeout_ms=50\n",
      debug + "send rpc request " + topic +
          "api_id=3 request_uuid=<3> header={\"api_id\":3} body=\n",
      warn + "rpc receive error " + topic +
          "api_id=3 request_uuid=<3> error=failed to decode sample on topic 'rt/TestApiTopicResp' "
          "of type corvane_msgs::msg::dds_::RpcRespMsg_: unsupported representation identifier "
          "0x00 0x02\n",
  };
  EXPECT_EQ(lines, want);
}

TEST(RpcExchange, ReplyStatusDecidesTheOutcome) {
  struct Case {
    const char* step;  // the fake's reply
    const char* want;  // "ok:" + body, or the error's display text
  };
  const Case cases[] = {
      {R"({"status": 0, "body": " {\"a\":1} "})", "ok: {\"a\":1} "},
      {R"({"status": 100, "body": "not shown"})", "RPC error: RPC request timed out after 0ns"},
      {R"({"status": 400, "body": " bad "})", "RPC error: Bad request:  bad "},
      // A blank body gives way to the whole header text.
      {R"({"status": "0400", "body": "  "})", R"(RPC error: Bad request: {"status":"0400"})"},
      {R"({"status": 409, "body": "m"})",
       "RPC error: Request conflicts with current robot state: m"},
      {R"({"status": 429, "body": "m"})",
       "RPC error: Request rejected because it is too frequent: m"},
      {R"({"status": 500, "body": "m"})", "RPC error: Internal server error: m"},
      {R"({"status": 501, "body": "m"})", "RPC error: Server refused request: m"},
      {R"({"status": 502, "body": "m"})", "RPC error: State transition failed: m"},
      {R"({"status": 503, "body": "m"})",
       "RPC error: Motion request refused because the battery is low: m"},
      {R"({"status": 7, "body": ""})", R"(RPC error: Request failed with status 7: {"status":7})"},
      {R"({"status": -2147483648, "body": "m"})",
       "RPC error: Request failed with status -2147483648: m"},
      {R"({"status": "-2147483648", "body": "m"})",
       "RPC error: Request failed with status -2147483648: m"},
      // Headers without a usable status count as success.
      {R"({"header": "", "body": "b"})", "ok:b"},
      {R"({"header": "not json", "body": "b"})", "ok:b"},
      {R"({"header": "[0]", "body": "b"})", "ok:b"},
      {R"({"header": "{\"code\":500}", "body": "b"})", "ok:b"},
      {R"({"status": null, "body": "b"})", "ok:b"},
      {R"({"header": "{\"status\":1.0}", "body": "b"})", "ok:b"},
      {R"({"status": " 5", "body": "b"})", "ok:b"},
      {R"({"status": 2147483648, "body": "b"})", "ok:b"},
  };
  // One service, one API id per case.
  std::string script = R"({"services": {"rt/TestApiTopic": {)";
  for (size_t i = 0; i < std::size(cases); ++i) {
    script +=
        (i ? "," : "") + std::string("\"") + std::to_string(i + 1) + "\": [" + cases[i].step + "]";
  }
  script += "}}}";
  auto robot = FakeRobot::start(script);
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto id = static_cast<int32_t>(i + 1);
    auto r = client->call_with_header(R"({"api_id":)" + std::to_string(id) + "}", "", id);
    EXPECT_EQ(outcome(r), cases[i].want) << cases[i].step;
  }
}

TEST(RpcExchange, ForeignAndIntermediateAnswersAreSkippedWithoutMovingTheDeadline) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {
      "1": [{"foreign_first": 3, "intermediate": 2, "body": "final"}],
      "2": [{"no_answer": true, "foreign_first": 2, "delay_ms": 200}],
      "3": [{"no_answer": true, "intermediate": 2, "delay_ms": 200}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":1})", "", 1)), "ok:final");

  // Answers that arrive two thirds into the time-out must not extend it.
  for (int id : {2, 3}) {
    const auto start = Clock::now();
    auto r = client->call_with_header("{\"api_id\":" + std::to_string(id) + "}", "", id,
                                      Duration::from_millis(300));
    const double took = millis_since(start);
    EXPECT_EQ(outcome(r), "RPC error: RPC request timed out after 300ms") << id;
    EXPECT_GE(took, 300.0) << id;
    EXPECT_LT(took, 450.0) << id;
  }
}

// Every client of a service receives the replies to every other client on the same topic. A
// reply with a burst of those right behind it, or right before it, still reaches its exchange
// at once, every time. The service's writers keep every sample, so a reply lost here is lost by
// the client.
TEST(RpcExchange, ReplyArrivesThroughBurstsOfOtherClientsReplies) {
  auto robot = FakeRobot::start(R"({"keep_all": true, "services": {"rt/TestApiTopic": {
      "1": [{"foreign_after": 1000, "body": "strays after"}],
      "2": [{"foreign_first": 1000, "body": "strays before"}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  for (int round = 0; round < 5; ++round) {
    for (int id : {1, 2}) {
      const auto start = Clock::now();
      auto r = client->call_with_header("{\"api_id\":" + std::to_string(id) + "}", "", id);
      const double took = millis_since(start);
      EXPECT_EQ(outcome(r), id == 1 ? "ok:strays after" : "ok:strays before") << round;
      // The startup wait (300 ms) is served by the first call.
      EXPECT_LT(took, round == 0 && id == 1 ? 1300.0 : 1000.0) << round << " " << id;
    }
  }
}

TEST(RpcExchange, TimeOutUsesTheCallersElseTheClientsDefault) {
  auto robot =
      FakeRobot::start(R"({"services": {"rt/TestApiTopic": {"*": [{"no_answer": true}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic", kStartupWait, Duration::from_millis(600));
  ASSERT_TRUE(client);
  (void)client->call_with_header("{}", "", 0, Duration::from_millis(1));  // serves the startup wait

  auto start = Clock::now();
  EXPECT_EQ(outcome(client->call_with_header("{}", "", 0)),
            "RPC error: RPC request timed out after 600ms");
  EXPECT_GE(millis_since(start), 600.0);
  // The caller's own time-out replaces the default; the bound sits well below the default so
  // that a loaded machine cannot make it fail.
  start = Clock::now();
  EXPECT_EQ(outcome(client->call_with_header("{}", "", 0, Duration::from_millis(60))),
            "RPC error: RPC request timed out after 60ms");
  EXPECT_GE(millis_since(start), 60.0);
  EXPECT_LT(millis_since(start), 400.0);
}

TEST(RpcExchange, ZeroTimeOutFailsAtOnceAndDrainsStaleAnswers) {
  // The zero time-out calls use API id 2, whose answer comes 50 ms late: an answer within
  // microseconds could legitimately be taken by a zero time-out if the caller's thread were
  // preempted between write and read.
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {
      "1": [{"body": "mine"}], "2": [{"delay_ms": 50, "body": "late"}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  ASSERT_EQ(outcome(client->call_with_header(R"({"api_id":1})", "", 1)), "ok:mine");

  auto start = Clock::now();
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":2})", "", 2, Duration{})),
            "RPC error: RPC request timed out after 0ns");
  EXPECT_LT(millis_since(start), 1000.0);  // not the 3 s default; the late answer is not awaited
  // That late answer now waits in the reader; a zero time-out reads it, drops it, and fails.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":2})", "", 2, Duration{})),
            "RPC error: RPC request timed out after 0ns");
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":1})", "", 1)), "ok:mine");
}

TEST(RpcExchange, LateAndDuplicateAnswersAreDiscardedByTheNextExchange) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {
      "1": [{"delay_ms": 300, "body": "late"}, {"body": "second"}],
      "2": [{"duplicate": true, "body": "dup"}, {"body": "after dup"}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":1})", "", 1, Duration::from_millis(100))),
            "RPC error: RPC request timed out after 100ms");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the late answer is waiting now
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":1})", "", 1)), "ok:second");

  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":2})", "", 2)), "ok:dup");
  EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":2})", "", 2)), "ok:after dup");
}

TEST(RpcExchange, MalformedAnswersEndTheExchangeWithAReceiveError) {
  struct Case {
    const char* form;
    const char* want;  // "ok:" + body, or a part of the error's display text
  };
  const Case cases[] = {
      {"enc2", "unsupported representation identifier 0x00 0x02"},
      {"truncated", "sample is shorter than its contents"},
      {"bad_utf8", "text is not valid UTF-8"},
      // Valid after all: big-endian CDR, and a terminator byte that is not zero (dropped).
      {"enc_be_ok", "ok:body"},
      {"bad_terminator", "ok:body"},
  };
  auto robot = FakeRobot::start(script_of_forms(R"("body": "body")", cases));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto id = static_cast<int32_t>(i + 1);
    auto r = client->call_with_header("{\"api_id\":" + std::to_string(id) + "}", "", id);
    const std::string want = cases[i].want;
    if (want.starts_with("ok:")) {
      EXPECT_EQ(outcome(r), want) << cases[i].form;
    } else {
      ASSERT_FALSE(r) << cases[i].form;
      const auto* dds = r.error().dds();
      ASSERT_NE(dds, nullptr) << r.error().display();
      EXPECT_TRUE(std::holds_alternative<corvane_sdk::DdsError::ReceiveFailed>(dds->kind));
      const std::string text = r.error().display();
      EXPECT_TRUE(text.starts_with("DDS error: Failed to receive message: ")) << text;
      EXPECT_NE(text.find("rt/TestApiTopicResp"), std::string::npos) << text;
      EXPECT_NE(text.find("corvane_msgs::msg::dds_::RpcRespMsg_"), std::string::npos) << text;
      EXPECT_NE(text.find(want), std::string::npos) << text;
    }
    // The client stays usable.
    EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":0})", "", 0)), "ok:fine")
        << cases[i].form;
  }
}

// Bodies far larger than one DDS fragment, in every form a reply can take: the request reaches
// the service byte for byte, and the echoed body comes back unchanged or refused as its form asks.
TEST(RpcExchange, LargeBodiesCrossUnchangedBothWays) {
  struct Case {
    const char* form;
    const char* want;  // "echo", or a part of the error's display text
  };
  const Case cases[] = {
      {"normal", "echo"},
      {"enc_be_ok", "echo"},
      {"bad_terminator", "echo"},
      {"bad_utf8", "text is not valid UTF-8"},
  };
  auto robot = FakeRobot::start(script_of_forms(R"("echo": true)", cases));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  // Several characters of every UTF-8 length; the length is not a multiple of 4.
  std::string body;
  while (body.size() < 200000)
    body += "{\"k\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}";
  body += "!";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto id = static_cast<int32_t>(i + 1);
    const std::string header = "{\"api_id\":" + std::to_string(id) + "}";
    auto r = client->call_with_header(header, body, id);
    if (std::string_view(cases[i].want) == "echo") {
      ASSERT_TRUE(r) << cases[i].form << ": " << r.error().display();
      EXPECT_TRUE(*r == body) << cases[i].form << ": " << r->size() << " bytes back";
    } else {
      ASSERT_FALSE(r) << cases[i].form;
      EXPECT_NE(r.error().display().find(cases[i].want), std::string::npos) << r.error().display();
    }
    EXPECT_EQ(outcome(client->call_with_header(R"({"api_id":0})", "", 0)), "ok:fine")
        << cases[i].form;
  }
  auto requests = (*robot)->records("request");
  ASSERT_EQ(requests.size(), 2 * std::size(cases));
  const std::string uuid = FakeRobot::text(requests[0], "uuid");
  const std::string want = hex(corvane_sdk::dds::messages::encode(
      corvane_sdk::dds::messages::RpcReqMsg{uuid, R"({"api_id":1})", body}));
  const std::string got = FakeRobot::text(requests[0], "hex");
  ASSERT_GE(got.size(), want.size());
  EXPECT_TRUE(got.substr(0, want.size()) == want);
  EXPECT_EQ(got.substr(want.size()), std::string(got.size() - want.size(), '0'));
}

TEST(RpcExchange, StartupWaitIsServedOnceAndOnlyByTheFirstExchange) {
  auto robot = FakeRobot::start(
      R"({"services": {"rt/TestApiTopic": {"*": [{"echo": true}], "9": [{"no_answer": true}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic", Duration::from_millis(700));
  ASSERT_TRUE(client);

  const auto start = Clock::now();
  auto first = std::async(std::launch::async, [&] {
    auto r = client->call_with_header("{}", "first", 0);
    return std::make_pair(outcome(r), millis_since(start));
  });
  // A second exchange that begins while the wait is served goes straight ahead.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  auto second = client->call_with_header("{}", "second", 0);
  const double second_done = millis_since(start);
  auto [first_outcome, first_done] = first.get();

  EXPECT_EQ(outcome(second), "ok:second");
  EXPECT_LT(second_done, 600.0);
  EXPECT_EQ(first_outcome, "ok:first");
  EXPECT_GE(first_done, 700.0);
  auto requests = (*robot)->records("request");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(FakeRobot::text(requests[0], "body"), "second");

  // Never again, also not after a failed exchange.
  auto again = Clock::now();
  EXPECT_FALSE(client->call_with_header(R"({"api_id":9})", "", 9, Duration::from_millis(20)));
  EXPECT_EQ(outcome(client->call_with_header("{}", "third", 0)), "ok:third");
  EXPECT_LT(millis_since(again), 600.0);  // a second 700 ms wait would exceed it
}

TEST(RpcExchange, ZeroStartupWaitNeverWaits) {
  auto robot = FakeRobot::start(R"({"services": {"rt/TestApiTopic": {"*": [{"echo": true}]}}})");
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic", Duration{});
  ASSERT_TRUE(client);
  // Give discovery the time a startup wait would have given, then expect no wait at all.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto start = Clock::now();
  EXPECT_EQ(outcome(client->call_with_header("{}", "now", 0)), "ok:now");
  // A wait served by mistake would be the default 3 s; the bound leaves room for a loaded
  // machine (a sanitizer build under load took over 200 ms) without letting such a wait pass.
  EXPECT_LT(millis_since(start), 1500.0);
}

TEST(TypedCalls, ReplyBodiesAreDecodedIntoTheCallersType) {
  struct Case {
    const char* body;
    const char* want;  // "ok", or the start of the error's display text
  };
  const std::string failed =
      "RPC error: Request failed with status 0: "
      "Failed to deserialize response body: ";
  const Case cases[] = {
      {"", "ok"},
      {"  \n ", "ok"},
      {"{}", "ok"},
      {R"({"a":[1,{}],"a":null})", "ok"},
      {"[]", "ok"},
      {"\n [ ] \n", "ok"},
      {" {\"x\":1} \n", "ok"},
      {"5", "invalid type: integer `5`, expected struct EmptyResponse"},
      {"\"s\"", "invalid type: string \"s\", expected struct EmptyResponse"},
      {"[1]", "trailing characters"},
      {"{} {}", "trailing characters"},
  };
  std::string script = R"({"services": {"rt/TestApiTopic": {)";
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string body;
    corvane_sdk::json::append_string(body, cases[i].body);
    script += (i ? "," : "") + std::string("\"") + std::to_string(2000 + i) +
              "\": [{\"body\": " + body + "}]";
  }
  script += R"(, "1999": [{"status": 409, "body": "[1]"}]}}})";
  auto robot = FakeRobot::start(script);
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto r = rpc::call_void(*client, static_cast<TestApiId>(2000 + i), "");
    const std::string want = cases[i].want;
    if (want == "ok") {
      EXPECT_TRUE(r) << cases[i].body << ": " << r.error().display();
    } else {
      ASSERT_FALSE(r) << cases[i].body;
      EXPECT_TRUE(r.error().display().starts_with(failed + want)) << r.error().display();
    }
  }
  // A blank reply is an empty object for a JSON reply too.
  auto value = rpc::call_response<JsonValue>(*client, static_cast<TestApiId>(2001), "");
  ASSERT_TRUE(value) << value.error().display();
  EXPECT_EQ(*value, JsonValue(JsonValue::Object{}));
  // A status error comes back as the exchange made it; the body is not decoded.
  auto refused = rpc::call_void(*client, static_cast<TestApiId>(1999), "");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(),
            "RPC error: Request conflicts with current robot state: [1]");
}

}  // namespace
}  // namespace dds_e2e
