// audio_records: decoding audio replies straight into records, beside json::parse of the same
// text into a JsonValue (the reference), in one run with the benchmarks interleaved at random:
//   - a list of 64 BluetoothDeviceInfo objects, decoded as std::vector<BluetoothDeviceInfo>;
//   - a connection reply {ret_code, ret_msg, flattened BluetoothConnectResult}, decoded as the
//     audio client declares it.
// Each is repeated; the median of the repetitions is the p50. The last lines give each decoder's
// p50 over its reference's and the bound it is held to (records <= 1.0x, flattened <= 2.0x).
//
//   audio_records [google benchmark flags]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/record.hpp"

namespace {

namespace json = corvane_sdk::json;
namespace audio = corvane_sdk::client::audio;

struct ConnectReply {
  int32_t ret_code = 0;
  std::string ret_msg;
  audio::BluetoothConnectResult info;
  static constexpr auto json_record() {
    using R = ConnectReply;
    return json::record("Response", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::flatten(&R::info));
  }
};

std::string bluetooth_device(int i) {
  std::string n = std::to_string(i);
  return "{\"address\":\"AA:BB:CC:DD:EE:" + std::to_string(10 + i % 90) + "\",\"name\":\"Headset " +
         n + "\",\"rssi\":-" + std::to_string(40 + i % 50) + ",\"state\":" + std::to_string(i % 6) +
         ",\"major_class\":" + std::to_string(i % 5) +
         ",\"paired\":true,\"trusted\":false,\"connected\":" + (i % 2 ? "true" : "false") +
         ",\"is_audio_sink\":true,\"is_audio_source\":false,\"is_hfp_capable\":true,"
         "\"connected_profiles\":[1,3],\"linked_pulse_sink_id\":\"bluez_sink.AA_BB_" +
         n + ".a2dp_sink\",\"linked_pulse_source_id\":\"\",\"last_seen_ms\":17340000" + n + "}";
}

const std::string& device_list() {
  static const std::string text = [] {
    std::string t = "[";
    for (int i = 0; i < 64; ++i) {
      if (i) t += ",";
      t += bluetooth_device(i);
    }
    return t + "]";
  }();
  return text;
}

const std::string& connect_reply() {
  static const std::string text =
      "{\"ret_code\":0,\"ret_msg\":\"connected\",\"device\":" + bluetooth_device(7) +
      ",\"pulse_sink_id\":\"bluez_sink.AA_BB_7.a2dp_sink\",\"pulse_source_id\":\"\","
      "\"active_profile\":1,\"pulse_endpoint_ready\":true,\"default_sink_applied\":true,"
      "\"default_source_applied\":false,\"default_route_error_code\":0,"
      "\"default_route_error_msg\":\"\"}";
  return text;
}

template <class T>
void decode(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto r = json::from_str<T>(text);
    if (!r) state.SkipWithError(r.error().display().c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto v = json::parse(text);
    if (!v) state.SkipWithError(v.error().display().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Keeps the median of every benchmark's repetitions besides printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianReporter(OutputOptions options) : ConsoleReporter(options) {}
  std::map<std::string, double> medians;  // ns per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  constexpr int kRepetitions = 30;
  benchmark::RegisterBenchmark("bt_list_64/records", [](benchmark::State& s) {
    decode<std::vector<audio::BluetoothDeviceInfo>>(s, device_list());
  })->Repetitions(kRepetitions);
  benchmark::RegisterBenchmark("bt_list_64/json_value", [](benchmark::State& s) {
    parse(s, device_list());
  })->Repetitions(kRepetitions);
  benchmark::RegisterBenchmark("connect_reply/flattened", [](benchmark::State& s) {
    decode<ConnectReply>(s, connect_reply());
  })->Repetitions(kRepetitions);
  benchmark::RegisterBenchmark("connect_reply/json_value", [](benchmark::State& s) {
    parse(s, connect_reply());
  })->Repetitions(kRepetitions);

  // Interleaved at random unless the caller says otherwise, so that both sides of each pair see
  // the same machine.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.insert(args.begin() + 1, {interleave.data(), aggregates.data()});
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  MedianReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& m = reporter.medians;
  auto line = [&](const char* what, const char* mine, const char* ref, double bound) {
    if (!m.count(mine) || !m.count(ref)) return;
    double ratio = m[mine] / m[ref];
    std::printf("%-26s p50 %9.0f ns vs json::parse %9.0f ns: %.2fx (bound %.1fx) %s\n", what,
                m[mine], m[ref], ratio, bound, ratio <= bound ? "ok" : "OVER");
  };
  line("64 BluetoothDeviceInfo", "bt_list_64/records", "bt_list_64/json_value", 1.0);
  line("flattened connect reply", "connect_reply/flattened", "connect_reply/json_value", 2.0);
  return 0;
}
