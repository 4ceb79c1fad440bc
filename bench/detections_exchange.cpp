// detections_exchange: the SDK's own detection query, timed call by call, for the Python benchmark
// (detections_bench.py) to set beside VisionClient.get_detection_object() in the same run.
//
//   detections_exchange [--iterations N] [--warmup N] [--expect N]
//
// Talks to whatever serves the vision topic (the benchmark starts the fake robot service). Prints
// one line "latencies_us" followed by the duration of each timed call in microseconds; a failed
// call, or a reply with another number of detections than --expect, ends the program with
// status 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/vision/vision_client.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using corvane_sdk::client::vision::VisionClient;

long arg_value(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (name == argv[i]) return std::strtol(argv[i + 1], nullptr, 10);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long iterations = arg_value(argc, argv, "--iterations", 2000);
  const long warmup = arg_value(argc, argv, "--warmup", 200);
  const long expect = arg_value(argc, argv, "--expect", 100);
  auto client = VisionClient::with_startup_wait(corvane_sdk::types::Duration::from_millis(300));
  if (!client) {
    std::fprintf(stderr, "detections_exchange: %s\n", client.error().display().c_str());
    return 1;
  }
  std::vector<double> us;
  us.reserve(static_cast<size_t>(iterations));
  for (long i = 0; i < warmup + iterations; ++i) {
    const auto start = Clock::now();
    auto found = client->get_detection_object();
    const auto took = Clock::now() - start;
    if (!found) {
      std::fprintf(stderr, "detections_exchange: %s\n", found.error().display().c_str());
      return 1;
    }
    if (static_cast<long>(found->size()) != expect) {
      std::fprintf(stderr, "detections_exchange: %zu detections\n", found->size());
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
