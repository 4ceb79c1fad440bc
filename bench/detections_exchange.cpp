// detections_exchange: the SDK's own detection query, timed call by call, for the Python benchmark
// (detections_bench.py) to set beside VisionClient.get_detection_object() in the same run.
//
//   detections_exchange [--iterations N] [--warmup N] [--expect N]
//
// Talks to whatever serves the vision topic (the benchmark starts the fake robot service). Prints
// one line "latencies_us" followed by the duration of each timed call in microseconds; a failed
// call, or a reply with another number of detections than --expect (100 by default), ends the
// program with status 1.
#include <cstdio>
#include <string>

#include "bench/timed_calls.hpp"
#include "sdk/src/client/vision/vision_client.hpp"

int main(int argc, char** argv) {
  using corvane_sdk::client::vision::VisionClient;
  const auto expect = static_cast<size_t>(bench::arg_value(argc, argv, "--expect", 100));
  auto client = VisionClient::with_startup_wait(corvane_sdk::types::Duration::from_millis(300));
  if (!client) {
    std::fprintf(stderr, "detections_exchange: %s\n", client.error().display().c_str());
    return 1;
  }
  return bench::time_calls("detections_exchange", argc, argv, [&]() -> std::string {
    auto found = client->get_detection_object();
    if (!found) return found.error().display();
    if (found->size() != expect) return std::to_string(found->size()) + " detections";
    return {};
  });
}
