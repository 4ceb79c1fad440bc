// get_mode_exchange: the SDK's own get_mode exchange, timed call by call, for the Python
// benchmark (get_mode_bench.py) to set beside CorvaneClient.get_mode() in the same run.
//
//   get_mode_exchange [--iterations N] [--warmup N]
//
// Talks to whatever serves the locomotion topic (the benchmark starts the fake robot service).
// Prints one line "latencies_us" followed by the duration of each timed call in microseconds; a
// failed call ends the program with status 1 and the error's text.
#include <cstdio>
#include <string>

#include "bench/timed_calls.hpp"
#include "sdk/src/client/loco/corvane_client.hpp"

int main(int argc, char** argv) {
  using corvane_sdk::client::loco::CorvaneClient;
  auto client = CorvaneClient::with_startup_wait(corvane_sdk::types::Duration::from_millis(300));
  if (!client) {
    std::fprintf(stderr, "get_mode_exchange: %s\n", client.error().display().c_str());
    return 1;
  }
  return bench::time_calls("get_mode_exchange", argc, argv, [&]() -> std::string {
    auto reply = client->get_mode();
    return reply ? std::string() : reply.error().display();
  });
}
