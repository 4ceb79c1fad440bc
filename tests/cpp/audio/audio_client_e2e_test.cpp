// The audio client against the fake robot service: registration and the framing of every request,
// one RpcClient per operation under concurrent use, and a megabyte of PCM in one request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/json/record.hpp"
#include "tests/cpp/support/audio_service.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

using namespace corvane_sdk::client::audio;
using corvane_sdk::json::JsonValue;
using corvane_sdk::types::Duration;
using corvane_test::audio_script;
using corvane_test::audio_topic;
using corvane_test::FakeRobot;

// Long enough for a new client's endpoints to match the fake service's before its first request.
constexpr Duration kStartupWait = Duration::from_millis(300);

std::string req(std::string_view name) {
  return audio_topic(name) + "Req";
}

// The bodies the service received on one operation's topic, in order.
std::vector<std::string> bodies(const FakeRobot& robot, std::string_view name) {
  std::vector<std::string> out;
  for (const auto& r : robot.records("request", req(name)))
    out.push_back(FakeRobot::text(r, "body"));
  return out;
}

struct Plain {
  int32_t ret_code = 0;
  static constexpr auto json_record() {
    return corvane_sdk::json::record("Plain",
                                     corvane_sdk::json::field("ret_code", &Plain::ret_code));
  }
};

std::shared_ptr<AudioClient> make_client() {
  return *AudioClient::with_startup_wait(kStartupWait);
}

TEST(AudioClientE2e, RegistersOnceThenFramesEveryRequest) {
  auto robot = FakeRobot::start(audio_script());
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  ASSERT_TRUE(client->set_system_mute(true));
  auto reg = (*robot)->records("request", req("register_client"));
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(FakeRobot::text(reg[0], "header"), R"({"api_id":0})");
  EXPECT_EQ(FakeRobot::text(reg[0], "body"), R"({"request_id":"audio_req_1"})");
  auto mute = (*robot)->records("request", req("set_system_mute"));
  ASSERT_EQ(mute.size(), 1u);
  EXPECT_EQ(FakeRobot::text(mute[0], "header"), R"({"api_id":0})");
  EXPECT_EQ(FakeRobot::text(mute[0], "body"),
            R"({"client_id":"A1","mute":true,"request_id":"audio_req_2"})");
  EXPECT_EQ(*client->client_id(), "A1");

  // Registered: no second registration; register_client answers from the slot.
  ASSERT_TRUE(client->set_system_volume(0.1f));
  EXPECT_EQ(*client->register_client(), "A1");
  EXPECT_EQ(bodies(**robot, "register_client").size(), 1u);
  EXPECT_EQ(bodies(**robot, "set_system_volume"),
            std::vector<std::string>{
                R"({"client_id":"A1","request_id":"audio_req_3","volume":0.10000000149011612})"});

  // Shaping: null gives the ids alone, any other non-object goes under "value", and the ids
  // replace members of the same names.
  using M = AudioServiceMethod;
  ASSERT_TRUE(client->call_service<Plain>(M::StopBluetoothScan, JsonValue()));
  ASSERT_TRUE(client->call_service<Plain>(M::StopBluetoothScan, JsonValue(5)));
  ASSERT_TRUE(client->call_service<Plain>(M::StopBluetoothScan, JsonValue(JsonValue::Array{})));
  ASSERT_TRUE(client->call_service<Plain>(
      M::StopBluetoothScan,
      JsonValue(JsonValue::Object{{"client_id", JsonValue(1)}, {"request_id", JsonValue()}})));
  EXPECT_EQ(bodies(**robot, "stop_bluetooth_scan"),
            (std::vector<std::string>{
                R"({"client_id":"A1","request_id":"audio_req_4"})",
                R"({"client_id":"A1","request_id":"audio_req_5","value":5})",
                R"({"client_id":"A1","request_id":"audio_req_6","value":[]})",
                R"({"client_id":"A1","request_id":"audio_req_7"})",
            }));
  // call_raw adds nothing.
  ASSERT_TRUE(client->call_raw<Plain>(M::StopBluetoothScan, JsonValue(JsonValue::Object{})));
  EXPECT_EQ(bodies(**robot, "stop_bluetooth_scan").back(), "{}");
}

TEST(AudioClientE2e, AFailedRegistrationStoresNothingAndSendsNothingElse) {
  auto robot = FakeRobot::start(audio_script({
      {"register_client",
       R"([{"body": "{\"ret_code\":7,\"ret_msg\":\"denied\",\"client_id\":\"X\"}"},
           {"body": "{\"ret_code\":0}"},
           {"body": " {\"ret_code\":0,\"client_id\":\"\"} "}])"},
      {"start_player", R"([{"body": "{\"ret_code\":3}"}, {"body": ""}])"},
  }));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  auto first = client->start_player(4);
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().display(), "RPC error: Request failed with status 7: denied");
  EXPECT_FALSE(*client->client_id());
  // Without a client id the reply does not decode: status 0, whatever its code.
  auto second = client->start_player(4);
  ASSERT_FALSE(second);
  EXPECT_TRUE(second.error().display().starts_with(
      "RPC error: Request failed with status 0: Failed to deserialize response body: missing "
      "field `client_id`"))
      << second.error().display();
  EXPECT_TRUE(bodies(**robot, "start_player").empty());
  EXPECT_FALSE(*client->client_id());

  // An empty id is an id.
  auto third = client->start_player(-4);
  ASSERT_FALSE(third);
  EXPECT_EQ(third.error().display(), "RPC error: Request failed with status 3: ");
  EXPECT_EQ(*client->client_id(), "");
  auto fourth = client->start_player(-4);  // a blank reply reads as {}: ret_code is missing
  ASSERT_FALSE(fourth);
  EXPECT_NE(fourth.error().display().find("missing field `ret_code`"), std::string::npos);
  EXPECT_EQ(bodies(**robot, "register_client"),
            (std::vector<std::string>{R"({"request_id":"audio_req_1"})",
                                      R"({"request_id":"audio_req_2"})",
                                      R"({"request_id":"audio_req_3"})"}));
  EXPECT_EQ(
      bodies(**robot, "start_player"),
      (std::vector<std::string>{R"({"client_id":"","request_id":"audio_req_4","session_id":-4})",
                                R"({"client_id":"","request_id":"audio_req_5","session_id":-4})"}));
}

TEST(AudioClientE2e, ConcurrentFirstCallsShareOneRpcClient) {
  auto robot = FakeRobot::start(audio_script());
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  constexpr int kThreads = 8;
  std::vector<const void*> seen(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads)
        std::this_thread::yield();
      auto rpc = client->rpc_client(AudioServiceMethod::GetDoaAngle);
      seen[static_cast<size_t>(i)] = rpc ? rpc->get() : nullptr;
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_NE(seen[0], nullptr);
  EXPECT_EQ(std::set<const void*>(seen.begin(), seen.end()).size(), 1u);
  // One writer was announced on that operation's request topic.
  auto pubs = (*robot)->wait_for("publication", req("get_doa_angle"), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // room for a second one to show
  EXPECT_EQ((*robot)->records("publication", req("get_doa_angle")).size(), 1u);
}

TEST(AudioClientE2e, ASlowOperationDelaysNoOtherOperation) {
  auto robot = FakeRobot::start(audio_script({
      {"set_system_volume", R"([{"body": "{\"ret_code\":0}", "delay_ms": 3000}])"},
  }));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  ASSERT_TRUE(client->set_system_mute(false));  // registered, its own RpcClient warm
  std::atomic<bool> slow_done{false};
  std::thread slow([&] {
    EXPECT_TRUE(client->set_system_volume(0.5f));
    slow_done = true;
  });
  ASSERT_EQ((*robot)->wait_for("request", req("set_system_volume"), 1).size(), 1u);
  ASSERT_TRUE(client->set_system_mute(true));
  EXPECT_FALSE(slow_done.load()) << "the fast call waited for the slow one";
  slow.join();
}

TEST(AudioClientE2e, CallsOfOneOperationRunOneAtATime) {
  auto robot = FakeRobot::start(audio_script({
      {"start_player", R"([{"body": "{\"ret_code\":0}"},
                           {"body": "{\"ret_code\":0}", "delay_ms": 1000},
                           {"body": "{\"ret_code\":0}"}])"},
  }));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  ASSERT_TRUE(client->start_player(1));  // registered, the RpcClient made and its wait served
  const auto start = std::chrono::steady_clock::now();
  std::thread first([&] { EXPECT_TRUE(client->start_player(2)); });
  ASSERT_EQ((*robot)->wait_for("request", req("start_player"), 2).size(), 2u);
  std::thread second([&] { EXPECT_TRUE(client->start_player(3)); });
  // The second request may only go out once the first has its answer, 1 s after it arrived.
  ASSERT_EQ((*robot)->wait_for("request", req("start_player"), 3).size(), 3u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  first.join();
  second.join();
}

TEST(AudioClientE2e, ConcurrentFirstCallsMayBothRegister) {
  auto robot = FakeRobot::start(audio_script({
      {"register_client",
       R"([{"body": "{\"ret_code\":0}"},
           {"body": "{\"ret_code\":0,\"client_id\":\"A1\"}", "delay_ms": 1500},
           {"body": "{\"ret_code\":0,\"client_id\":\"B2\"}", "delay_ms": 1500}])"},
  }));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  // The registration's RpcClient warm first (an exchange that registers nothing): an RpcClient
  // serves its startup wait on one exchange only, and one that overtook it would go out before
  // the service is discovered.
  ASSERT_TRUE(client->call_raw<Plain>(AudioServiceMethod::RegisterClient, JsonValue()));
  std::atomic<int> ready{0};
  auto call = [&](auto op) {
    ready.fetch_add(1);
    while (ready.load() < 2)
      std::this_thread::yield();
    auto r = op();
    EXPECT_TRUE(r) << r.error().display();
  };
  std::thread a(call, [&] { return client->set_system_mute(true); });
  std::thread b(call, [&] { return client->stop_player(1); });
  a.join();
  b.join();
  // Neither waited for the other's registration: two were sent, each call went on with the id
  // its own registration gave, and the slot keeps one of them.
  EXPECT_EQ(bodies(**robot, "register_client").size(), 3u);
  std::set<std::string> ids;
  for (auto name : {"set_system_mute", "stop_player"}) {
    auto sent = (*robot)->records("request", req(name));
    ASSERT_EQ(sent.size(), 1u);
    auto body = corvane_sdk::json::parse(FakeRobot::text(sent[0], "body"));
    ASSERT_TRUE(body);
    ids.insert(*body->find("client_id")->if_string());
  }
  EXPECT_EQ(ids, (std::set<std::string>{"A1", "B2"}));
  EXPECT_TRUE(ids.contains(**client->client_id()));
}

TEST(AudioClientE2e, RpcClientsEndWithTheLastHandle) {
  auto robot = FakeRobot::start(audio_script({
      {"stop_player", R"([{"body": "{\"ret_code\":0}", "delay_ms": 500}])"},
  }));
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  ASSERT_TRUE(client->start_player(1));
  std::weak_ptr<const corvane_sdk::dds::rpc::RpcClient> start =
      *client->rpc_client(AudioServiceMethod::StartPlayer);
  std::weak_ptr<AudioClient> weak = client;
  // A call in flight holds its own handle: the client outlives the caller's.
  std::thread in_flight([c = client] { EXPECT_TRUE(c->stop_player(1)); });
  ASSERT_EQ((*robot)->wait_for("request", req("stop_player"), 1).size(), 1u);
  client.reset();
  in_flight.join();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(start.expired());
}

TEST(AudioClientE2e, AMegabyteOfPcmGoesOutAsOneRequest) {
  auto robot = FakeRobot::start(audio_script());
  ASSERT_TRUE(robot) << robot.error();
  auto client = make_client();
  std::vector<uint8_t> pcm(1'000'000);
  std::string expected = R"({"client_id":"A1","pcm_bytes":[)";
  for (size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<uint8_t>(i * 7 + i / 256);
    expected += std::to_string(pcm[i]);
    expected += i + 1 < pcm.size() ? "," : "";
  }
  expected += R"(],"request_id":"audio_req_2","session_id":9})";
  ASSERT_TRUE(client->send_pcm_data(9, std::move(pcm)));
  auto sent = bodies(**robot, "send_pcm_data");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0] == expected) << "body of " << sent[0].size() << " characters differs";
  ASSERT_TRUE(client->send_pcm_data(9, {}));
  EXPECT_EQ(bodies(**robot, "send_pcm_data").back(),
            R"({"client_id":"A1","pcm_bytes":[],"request_id":"audio_req_3","session_id":9})");
}

}  // namespace
