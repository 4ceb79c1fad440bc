// The SDK side of the Python benchmarks: one client call timed call by call, printed as one line
// "latencies_us" followed by the duration of each timed call in microseconds, for the Python
// script beside it to read.
//
//   int main(int argc, char** argv) {
//     ...make the client...
//     return bench::time_calls("get_mode_exchange", argc, argv, [&] { return check(c.get_mode());
//     });
//   }
//
// Options: --iterations N (timed calls, 2000 by default) and --warmup N (untimed calls first, 200);
// a program may set other defaults.
// The call returns an empty text on success, else what went wrong: the program then ends with
// status 1 and that text.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline long arg_value(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (name == argv[i]) return std::strtol(argv[i + 1], nullptr, 10);
  }
  return fallback;
}

struct Percentiles {
  double p50, p99;
};

inline Percentiles percentiles(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  auto at = [&](double q) {
    return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))];
  };
  return {at(0.50), at(0.99)};
}

template <class Call>
int time_calls(const char* program, int argc, char** argv, Call&& call,
               long default_iterations = 2000, long default_warmup = 200) {
  using Clock = std::chrono::steady_clock;
  const long iterations = arg_value(argc, argv, "--iterations", default_iterations);
  const long warmup = arg_value(argc, argv, "--warmup", default_warmup);
  std::vector<double> us;
  us.reserve(static_cast<size_t>(iterations));
  for (long i = 0; i < warmup + iterations; ++i) {
    const auto start = Clock::now();
    const std::string failure = call();
    const auto took = Clock::now() - start;
    if (!failure.empty()) {
      std::fprintf(stderr, "%s: %s\n", program, failure.c_str());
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

}  // namespace bench
