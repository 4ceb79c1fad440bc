// The audio client's pieces that need no service: topics, return codes, request ids, the PCM
// text, construction without I/O and the poisoned locks.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"
#include "sdk/src/client/audio/pcm_text.hpp"
#include "sdk/src/client/audio/service_method.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "tests/cpp/support/audio_service.hpp"

namespace {

using namespace corvane_sdk::client::audio;
using corvane_sdk::types::Duration;

// The size check runs first, so the loop can cast each index from zero to the count less one into
// an AudioServiceMethod and read the matching entry of kAudioTopicNames without leaving the table.
// A method added without a name in that table fails here.
TEST(AudioCore, EveryMethodHasItsTopic) {
  ASSERT_EQ(kAudioServiceMethodCount, std::size(corvane_test::kAudioTopicNames));
  for (size_t i = 0; i < kAudioServiceMethodCount; ++i) {
    EXPECT_EQ(service_topic(static_cast<AudioServiceMethod>(i)),
              corvane_test::audio_topic(corvane_test::kAudioTopicNames[i]))
        << i;
  }
  // Two topics are written out in full, so a mistake shared by service_topic and the audio_topic
  // helper the loop compares against still shows.
  EXPECT_EQ(service_topic(AudioServiceMethod::SetVolume), "rt/corvane/audio/set_volume");
  EXPECT_EQ(service_topic(AudioServiceMethod::ForgetBluetoothDevice),
            "rt/corvane/audio/forget_bluetooth_device");
}

// Only a zero code succeeds, and its message is not used. Any other code becomes an error made of
// the fixed prefix, the code in decimal and the message. The colon and space stay even when the
// message is empty, and INT32_MIN is printed whole.
TEST(AudioCore, EnsureRetCode) {
  EXPECT_TRUE(ensure_ret_code(0, "ignored"));
  struct Case {
    int32_t code;
    std::string msg, display;
  } cases[] = {
      {7, "denied", "RPC error: Request failed with status 7: denied"},
      {-2, "x", "RPC error: Request failed with status -2: x"},
      {1, "", "RPC error: Request failed with status 1: "},
      {INT32_MIN, "m", "RPC error: Request failed with status -2147483648: m"},
  };
  for (const auto& c : cases) {
    auto r = ensure_ret_code(c.code, c.msg);
    ASSERT_FALSE(r) << c.code;
    EXPECT_EQ(r.error().display(), c.display);
  }
}

// No service is started, so create and with_startup_wait must succeed with no peer. The defaults
// are a 3 s startup wait, a 5 s timeout and domain 0.
TEST(AudioCore, ConstructionCreatesNothingAndIdsCountFromOne) {
  auto client = AudioClient::create();
  ASSERT_TRUE(client);
  EXPECT_EQ((*client)->options().startup_wait, Duration::from_secs(3));
  EXPECT_EQ((*client)->options().timeout, Duration::from_secs(5));
  EXPECT_EQ((*client)->options().domain_id, 0);
  // client_id gives a result around an optional. The result holds because the lock was taken, and
  // the optional is empty because nothing has registered yet.
  auto id = (*client)->client_id();
  ASSERT_TRUE(id);
  EXPECT_FALSE(*id);
  // Each call takes the next number of this client's counter. These two use up 1 and 2, so a
  // request sent now would carry audio_req_3.
  EXPECT_EQ((*client)->next_request_id(), "audio_req_1");
  EXPECT_EQ((*client)->next_request_id(), "audio_req_2");
  auto zero = AudioClient::with_startup_wait(Duration{});
  ASSERT_TRUE(zero);
  EXPECT_TRUE((*zero)->options().startup_wait.is_zero());
  EXPECT_EQ((*zero)->next_request_id(), "audio_req_1");  // a counter per client
}

// Bytes are written as unsigned decimals joined by commas without spaces: 0xFF gives 255, not -1.
// An empty input gives only the brackets.
TEST(AudioCore, PcmText) {
  EXPECT_EQ(pcm_array_text({}), "[]");
  const std::vector<uint8_t> three{0x00, 0xFF, 0x10};
  EXPECT_EQ(pcm_array_text(three), "[0,255,16]");
  std::vector<uint8_t> all(256);
  std::string expected = "[";
  for (int i = 0; i < 256; ++i) {
    all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // Each value takes a comma except the last, which takes the closing bracket: i = 254 appends
    // "254," and i = 255 appends "255]".
    expected += std::to_string(i) + (i < 255 ? "," : "]");
  }
  EXPECT_EQ(pcm_array_text(all), expected);
}

// A negative timeout is clamped to zero and 2000 ms is added. 999 gives 2999 ms, shown as 2.999s,
// and -5 gives 2s. INT32_MAX gives 2147483647 + 2000 = 2147485647 ms, so the sum does not wrap at
// the int32 limit.
TEST(AudioCore, ConnectTimeoutAllowsTwoSecondsMore) {
  struct Case {
    int32_t timeout_ms;
    std::string shown;
  } cases[] = {{15000, "17s"},    {0, "2s"},       {-5, "2s"},
               {INT32_MIN, "2s"}, {999, "2.999s"}, {INT32_MAX, "2147485.647s"}};
  for (const auto& c : cases) {
    EXPECT_EQ(corvane_sdk::types::duration_debug(connect_timeout(c.timeout_ms)), c.shown)
        << c.timeout_ms;
  }
}

// What each operation's own reply record accepts: decoded whole, ret_code required, the flat
// ones also as arrays, the flattened ones only as objects.
template <class R>
std::string decode_error(std::string_view text) {
  auto r = corvane_sdk::dds::rpc::decode_response_body<R>(text);
  return r ? std::string("ok") : r.error().display();
}

// Blank text reads here as an empty object, so "  " fails on ret_code rather than at the end of
// input.
TEST(AudioCore, OperationRepliesDecodeWholeOrFail) {
  namespace op = corvane_sdk::client::audio::op;
  using Player = op::get_player_info::Response;
  using Recorder = op::get_recorder_info::Response;
  using Devices = op::get_devices::Response;
  using Capture = op::get_capture_stream_info::Response;
  using Connect = op::connect_bluetooth_device::Response;

  // The array form fills fields in order, so state is 2, total_bytes is 400 and the integer 1 is
  // read as volume 1.0.
  auto player = corvane_sdk::dds::rpc::decode_response_body<Player>(R"([0,"",2,100,400,1])");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->state, 2);
  EXPECT_EQ(player->total_bytes, 400);
  EXPECT_EQ(player->volume, 1.0f);
  // A missing field is reported at the closing brace: {"ret_code":3} is 14 characters, hence
  // column 14. The non-zero code does not excuse the missing state.
  EXPECT_EQ(decode_error<Player>(R"({"ret_code":3})"), "missing field `state` at line 1 column 14");
  EXPECT_EQ(decode_error<Player>(R"([0,"",2])"),
            "invalid length 3, expected struct Response with 6 elements at line 1 column 8");
  EXPECT_EQ(decode_error<Player>(R"("x")"),
            "invalid type: string \"x\", expected struct Response at line 1 column 3");
  EXPECT_EQ(decode_error<Recorder>(R"([0,"",9,640])"), "ok");
  EXPECT_EQ(decode_error<Recorder>(R"({"ret_code":0,"state":2})"),
            "missing field `captured_bytes` at line 1 column 24");
  // Devices may stop after ret_code in array form because its later fields have defaults. [] fails
  // because ret_code itself is required.
  EXPECT_EQ(decode_error<Devices>("[0]"), "ok");
  EXPECT_EQ(decode_error<Devices>("[]"),
            "invalid length 0, expected struct Response with 3 elements at line 1 column 2");
  EXPECT_EQ(decode_error<Devices>("  "), "missing field `ret_code` at line 1 column 2");

  // The flattened records keep their data under .data. An unknown member is skipped, and an absent
  // actual_raw_format takes its default of 16000 Hz.
  auto capture = corvane_sdk::dds::rpc::decode_response_body<Capture>(
      R"({"ret_code":0,"state":9,"extra":{"a":1}})");
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->data.state, 9);
  EXPECT_EQ(capture->data.actual_raw_format.sample_rate_hz, 16000);
  EXPECT_EQ(decode_error<Capture>(R"({"ret_code":4,"ret_msg":"gone"})"),
            "missing field `state` at line 1 column 31");
  // Flattened records accept only objects, so an array is refused at its first character.
  EXPECT_EQ(decode_error<Capture>(R"([0,"",2])"),
            "invalid type: sequence, expected struct Response at line 1 column 1");
  EXPECT_EQ(decode_error<Connect>(R"({"ret_code":1,"ret_msg":"busy"})"),
            "missing field `device` at line 1 column 31");
  auto connect = corvane_sdk::dds::rpc::decode_response_body<Connect>(
      R"({"ret_code":0,"active_profile":1,"device":{"address":"AA","state":3,"major_class":0}})");
  ASSERT_TRUE(connect) << connect.error().display();
  EXPECT_EQ(connect->data.device.address, "AA");
  EXPECT_EQ(connect->data.active_profile, BluetoothAudioProfile::A2DP_SINK);
}

// A poisoned lock makes every use of it an error value; nothing is sent or created meanwhile, so
// no service is needed to see it.
TEST(AudioCore, PoisonedLocksFailTheCallsThatNeedThem) {
  auto client = *AudioClient::with_startup_wait(Duration{});
  client->poison_clients_lock_for_testing();
  auto rpc = client->rpc_client(AudioServiceMethod::StartPlayer);
  ASSERT_FALSE(rpc);
  EXPECT_TRUE(rpc.error().display().starts_with("audio clients mutex"));
  // Registration needs an RpcClient too.
  auto started = client->start_player(1);
  // start_player registers first. Registration takes its request id before asking for its
  // RpcClient, so the counter moved once even though the call failed at the lock.
  ASSERT_FALSE(started);
  EXPECT_TRUE(started.error().display().starts_with("audio clients mutex"));
  EXPECT_EQ(client->next_request_id(), "audio_req_2");  // the registration drew one

  auto other = *AudioClient::create();
  other->poison_client_id_lock_for_testing();
  auto id = other->client_id();
  ASSERT_FALSE(id);
  EXPECT_TRUE(id.error().display().starts_with("audio client_id mutex"));
  // Both calls run while the list is built, before the first pass of the loop. Each stops at the
  // poisoned client_id lock, and register_client after them does too.
  for (auto r : {other->set_system_mute(true), other->stop_bluetooth_scan()}) {
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().display().starts_with("audio client_id mutex"));
  }
  EXPECT_FALSE(other->register_client());
  EXPECT_EQ(other->next_request_id(), "audio_req_1");  // failed before drawing an id
}

}  // namespace
