// speech_exchange: the SDK's own recognize_audio_once, timed call by call, for the Python
// benchmark (speech_bench.py) to set beside LuiClient.recognize_audio_once() in the same run.
//
//   speech_exchange [--iterations N] [--warmup N] [--chars N]
//
// Sends a "pcm" request of N Base64 characters (default 5,120,000: 120 s of 16 kHz mono 16-bit
// PCM, the largest clip that passes the client's checks) to whatever serves the speech topic and
// waits for each final result. Prints one line "latencies_us" followed by the duration of each
// timed call in microseconds; a failed call ends the program with status 1 and the error's text.
#include <cstdio>
#include <string>

#include "bench/timed_calls.hpp"
#include "sdk/src/client/ai/lui_client.hpp"

int main(int argc, char** argv) {
  using corvane_sdk::client::ai::LuiClient;
  using corvane_sdk::client::ai::LuiRecognizeAudioRequest;
  const long chars = bench::arg_value(argc, argv, "--chars", 5120000);
  auto client = LuiClient::with_startup_wait(corvane_sdk::types::Duration::from_millis(300));
  if (!client) {
    std::fprintf(stderr, "speech_exchange: %s\n", client.error().display().c_str());
    return 1;
  }
  const auto req = LuiRecognizeAudioRequest::from_pcm_base64(std::string(chars, 'A'));
  return bench::time_calls(
      "speech_exchange", argc, argv,
      [&]() -> std::string {
        auto reply = client->recognize_audio_once(req);
        return reply ? std::string() : reply.error().display();
      },
      50, 5);
}
