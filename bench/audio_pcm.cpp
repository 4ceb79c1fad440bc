// audio_pcm: what AudioClient::send_pcm_data costs beside a plain RpcClient exchange of the same
// body text, and what one megabyte of PCM adds to the process's peak memory.
//
// In one run, against one fake robot service process, interleaved call by call so that both see
// the same machine load:
//   - pcm: AudioClient::send_pcm_data with 32,000 bytes (one second of 16 kHz mono 16-bit audio),
//     registered and warm, the service answering {"ret_code":0};
//   - rpc: RpcClient::call_with_header with the same header and body text on a topic of its own,
//     the same answer.
// Then one send_pcm_data of 1,000,000 bytes, with the peak resident size (VmHWM) read before and
// after. Prints p50/p99 of both, their ratio at p50, and the peak growth.
//
//   audio_pcm [--iterations N] [--warmup N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/timed_calls.hpp"
#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/pcm_text.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "tests/cpp/support/audio_service.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

using bench::arg_value;
using bench::percentiles;

using Clock = std::chrono::steady_clock;
using corvane_sdk::client::audio::AudioClient;
using corvane_sdk::dds::rpc::RpcClient;
using corvane_sdk::types::Duration;

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(std::string_view field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "audio_pcm: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long iterations = arg_value(argc, argv, "--iterations", 1000);
  const long warmup = arg_value(argc, argv, "--warmup", 100);

  std::string script = corvane_test::audio_script();
  script.insert(script.find("\"services\": {") + 13,
                R"("bench/pcm": {"*": [{"body": "{\"ret_code\":0}"}]},)");
  script.insert(1, R"("record": false, )");
  auto robot = corvane_test::FakeRobot::start(script);
  if (!robot) return fail(robot.error());

  auto audio = *AudioClient::with_startup_wait(Duration::from_millis(300));
  auto rpc =
      RpcClient::create({"bench/pcm", Duration::from_secs(5), Duration::from_millis(300), 0});
  if (!rpc) return fail(rpc.error().display());

  std::vector<uint8_t> pcm(32000);
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<uint8_t>(i * 31);
  // The body text send_pcm_data writes (with a request id of the same length).
  const std::string body = R"({"client_id":"A1","pcm_bytes":)" +
                           corvane_sdk::client::audio::pcm_array_text(pcm) +
                           R"(,"request_id":"audio_req_1000","session_id":1})";
  const std::string header = corvane_sdk::dds::rpc::api_id_header(0);

  std::vector<double> pcm_us, rpc_us;
  for (long i = 0; i < warmup + iterations; ++i) {
    auto start = Clock::now();
    auto sent = audio->send_pcm_data(1, pcm);  // a copy per call, as from Python
    const auto pcm_took = Clock::now() - start;
    if (!sent) return fail(sent.error().display());
    start = Clock::now();
    auto reply = (*rpc)->call_with_header(header, body, 0);
    const auto rpc_took = Clock::now() - start;
    if (!reply) return fail(reply.error().display());
    if (i >= warmup) {
      pcm_us.push_back(std::chrono::duration<double, std::micro>(pcm_took).count());
      rpc_us.push_back(std::chrono::duration<double, std::micro>(rpc_took).count());
    }
  }
  const auto p = percentiles(pcm_us), r = percentiles(rpc_us);
  std::printf("send_pcm_data of 32,000 bytes (%zu-character body), %ld calls each, interleaved\n",
              body.size(), iterations);
  std::printf("  AudioClient::send_pcm_data        p50 %9.1f us   p99 %9.1f us\n", p.p50, p.p99);
  std::printf("  RpcClient exchange, same body     p50 %9.1f us   p99 %9.1f us\n", r.p50, r.p99);
  std::printf("  ratio at p50: %.2fx (budget 2x)\n", p.p50 / r.p50);

  std::vector<uint8_t> big(1'000'000);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<uint8_t>(i * 7);
  const long before = status_kib("VmHWM");
  auto sent = audio->send_pcm_data(1, std::move(big));
  const long after = status_kib("VmHWM");
  if (!sent) return fail(sent.error().display());
  std::printf(
      "send_pcm_data of 1,000,000 bytes: peak RSS %ld KiB -> %ld KiB, +%.1f MiB "
      "(budget 24 MiB)\n",
      before, after, static_cast<double>(after - before) / 1024.0);
  return 0;
}
