// speech_exchange: the SDK's own recognize_audio_once, timed call by call, for the Python
// benchmark (speech_bench.py) to set beside LuiClient.recognize_audio_once() in the same run.
//
//   speech_exchange [--iterations N] [--warmup N] [--chars N]
//
// Sends a "pcm" request of N Base64 characters (default 5,120,000: 120 s of 16 kHz mono 16-bit
// PCM, the largest clip that passes the client's checks) to whatever serves the speech topic and
// waits for each final result. Prints one line "latencies_us" followed by the duration of each
// timed call in microseconds; a failed call ends the program with status 1 and the error's text.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/ai/lui_client.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using corvane_sdk::client::ai::LuiClient;
using corvane_sdk::client::ai::LuiRecognizeAudioRequest;

long arg_value(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (name == argv[i]) return std::strtol(argv[i + 1], nullptr, 10);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long iterations = arg_value(argc, argv, "--iterations", 50);
  const long warmup = arg_value(argc, argv, "--warmup", 5);
  const long chars = arg_value(argc, argv, "--chars", 5120000);
  auto client = LuiClient::with_startup_wait(corvane_sdk::types::Duration::from_millis(300));
  if (!client) {
    std::fprintf(stderr, "speech_exchange: %s\n", client.error().display().c_str());
    return 1;
  }
  const auto req = LuiRecognizeAudioRequest::from_pcm_base64(std::string(chars, 'A'));
  std::vector<double> us;
  us.reserve(static_cast<size_t>(iterations));
  for (long i = 0; i < warmup + iterations; ++i) {
    const auto start = Clock::now();
    auto reply = client->recognize_audio_once(req);
    const auto took = Clock::now() - start;
    if (!reply) {
      std::fprintf(stderr, "speech_exchange: %s\n", reply.error().display().c_str());
      return 1;
    }
    if (i >= warmup) us.push_back(std::chrono::duration<double, std::micro>(took).count());
  }
  std::string line = "latencies_us";
  for (double v : us) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.3f", v);
    line += buf;
  }
  std::puts(line.c_str());
  return 0;
}
