// The audio client's pieces that need no service: topics, return codes, request ids, the PCM
// text, construction without I/O and the poisoned locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/audio/audio_client.hpp"
#include "client/audio/pcm_text.hpp"
#include "client/audio/service_method.hpp"
#include "cpp/support/audio_service.hpp"

namespace {

using namespace corvane_sdk::client::audio;
using corvane_sdk::types::Duration;

TEST(AudioCore, EveryMethodHasItsTopic) {
  for (size_t i = 0; i < kAudioServiceMethodCount; ++i) {
    EXPECT_EQ(service_topic(static_cast<AudioServiceMethod>(i)),
              corvane_test::audio_topic(corvane_test::kAudioTopicNames[i]))
        << i;
  }
  EXPECT_EQ(service_topic(AudioServiceMethod::SetVolume), "rt/corvane/audio/set_volume");
  EXPECT_EQ(service_topic(AudioServiceMethod::ForgetBluetoothDevice),
            "rt/corvane/audio/forget_bluetooth_device");
}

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

TEST(AudioCore, ConstructionCreatesNothingAndIdsCountFromOne) {
  auto client = AudioClient::create();
  ASSERT_TRUE(client);
  EXPECT_EQ((*client)->options().startup_wait, Duration::from_secs(3));
  EXPECT_EQ((*client)->options().timeout, Duration::from_secs(5));
  EXPECT_EQ((*client)->options().domain_id, 0);
  auto id = (*client)->client_id();
  ASSERT_TRUE(id);
  EXPECT_FALSE(*id);
  EXPECT_EQ((*client)->next_request_id(), "audio_req_1");
  EXPECT_EQ((*client)->next_request_id(), "audio_req_2");
  auto zero = AudioClient::with_startup_wait(Duration{});
  ASSERT_TRUE(zero);
  EXPECT_TRUE((*zero)->options().startup_wait.is_zero());
  EXPECT_EQ((*zero)->next_request_id(), "audio_req_1");  // a counter per client
}

TEST(AudioCore, PcmText) {
  EXPECT_EQ(pcm_array_text({}), "[]");
  const std::vector<uint8_t> three{0x00, 0xFF, 0x10};
  EXPECT_EQ(pcm_array_text(three), "[0,255,16]");
  std::vector<uint8_t> all(256);
  std::string expected = "[";
  for (int i = 0; i < 256; ++i) {
    all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    expected += std::to_string(i) + (i < 255 ? "," : "]");
  }
  EXPECT_EQ(pcm_array_text(all), expected);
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
  ASSERT_FALSE(started);
  EXPECT_TRUE(started.error().display().starts_with("audio clients mutex"));
  EXPECT_EQ(client->next_request_id(), "audio_req_2");  // the registration drew one

  auto other = *AudioClient::create();
  other->poison_client_id_lock_for_testing();
  auto id = other->client_id();
  ASSERT_FALSE(id);
  EXPECT_TRUE(id.error().display().starts_with("audio client_id mutex"));
  for (auto r : {other->set_system_mute(true), other->stop_bluetooth_scan()}) {
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().display().starts_with("audio client_id mutex"));
  }
  EXPECT_FALSE(other->register_client());
  EXPECT_EQ(other->next_request_id(), "audio_req_1");  // failed before drawing an id
}

}  // namespace
