// rpc_roundtrip: what an RpcClient exchange costs over the DDS round trip beneath it.
//
// In one run, against one fake robot service process, it measures
//   - rpc: RpcClient::call_with_header, the service echoing the body back in its reply, and
//   - raw: the same request bytes written on a raw topic of the same DDS types and echoed back
//     unchanged by the same service, taken with the same reader and waiter machinery: the floor
//     under an exchange,
// interleaved one by one so that both see the same machine load, first with 100-byte bodies, then
// with 64 KiB bodies. It prints p50/p99 of both and their ratio; the last line sums it up.
//
//   rpc_roundtrip [--iterations N] [--warmup N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/timed_calls.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/util/uuid.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace dds = corvane_sdk::dds;
using Clock = std::chrono::steady_clock;

constexpr const char* kScript = R"({"record": false,
  "services": {"bench/rpc": {"*": [{"echo": true}]}},
  "raw_echo": ["bench/raw"]})";

// Any round trip that stalls for this long means a lost sample: the benchmark gives up.
constexpr auto kStall = std::chrono::seconds(5);
std::atomic<int64_t> g_progress{0};

class RawEcho {
 public:
  static std::optional<RawEcho> create(const dds::DdsNode& node) {
    auto writer = node.publisher<dds::messages::RpcReqMsg>(
        {"bench/rawReq", dds::topics::kRpcReqType, dds::QosSet::rpc_request()});
    auto reader = node.subscribe_reader(
        {"bench/rawResp", dds::topics::kRpcRespType, dds::QosSet::rpc_response()});
    if (!writer || !reader) return std::nullopt;
    return RawEcho(std::move(*writer), std::move(*reader));
  }

  // One write and the wait for its echo. False when the write fails.
  bool round_trip(const std::vector<uint8_t>& bytes) {
    if (!dds::node::write_bytes(writer_.writer(), bytes)) return false;
    for (;;) {
      if (auto echo = reader_->take_raw(); echo && echo->size() >= bytes.size()) return true;
      reader_->waiter().wait();
    }
  }

 private:
  RawEcho(dds::DdsPublisher<dds::messages::RpcReqMsg> w, std::unique_ptr<dds::DdsReader> r)
      : writer_(std::move(w)), reader_(std::move(r)) {}
  dds::DdsPublisher<dds::messages::RpcReqMsg> writer_;
  std::unique_ptr<dds::DdsReader> reader_;
};

struct CaseResult {
  bench::Percentiles rpc, raw;
  double ratio() const { return rpc.p50 / raw.p50; }
};

std::optional<CaseResult> run_case(const dds::rpc::RpcClient& client, RawEcho& raw,
                                   size_t body_size, int warmup, int iterations) {
  const std::string header = R"({"api_id":1})";
  const std::string body(body_size, 'x');
  // The raw sample is exactly what an exchange writes: the same three texts, a fresh uuid.
  const auto raw_bytes =
      dds::messages::encode(dds::messages::RpcReqMsg{corvane_sdk::util::uuid_v4(), header, body});
  std::vector<double> rpc_us, raw_us;
  for (int i = -warmup; i < iterations; ++i) {
    auto t0 = Clock::now();
    auto reply = client.call_with_header(header, body, 1);
    auto t1 = Clock::now();
    if (!reply || reply->size() != body.size()) {
      std::fprintf(stderr, "rpc_roundtrip: exchange failed: %s\n",
                   reply ? "wrong echo" : reply.error().display().c_str());
      return std::nullopt;
    }
    if (!raw.round_trip(raw_bytes)) {
      std::fprintf(stderr, "rpc_roundtrip: raw write failed\n");
      return std::nullopt;
    }
    auto t2 = Clock::now();
    g_progress.fetch_add(1, std::memory_order_relaxed);
    if (i < 0) continue;
    rpc_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    raw_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  return CaseResult{bench::percentiles(rpc_us), bench::percentiles(raw_us)};
}

std::string size_name(size_t n) {
  return n % 1024 == 0 ? std::to_string(n / 1024) + " KiB" : std::to_string(n) + " B";
}

}  // namespace

int main(int argc, char** argv) {
  int iterations = 2000, warmup = 200;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view a = argv[i];
    if (a == "--iterations") iterations = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--warmup") warmup = std::max(0, std::atoi(argv[i + 1]));
  }

  auto robot = corvane_test::FakeRobot::start(kScript);
  if (!robot) {
    std::fprintf(stderr, "rpc_roundtrip: %s\n", robot.error().c_str());
    return 1;
  }
  // No startup wait inside the measurement: discovery is given its time here, once.
  auto client =
      dds::rpc::RpcClient::create({"bench/rpc", corvane_sdk::types::Duration::from_secs(5), {}, 0});
  auto node = dds::DdsNode::create(0);
  if (!client || !node) {
    std::fprintf(stderr, "rpc_roundtrip: cannot create DDS endpoints\n");
    return 1;
  }
  auto raw = RawEcho::create(*node);
  if (!raw) {
    std::fprintf(stderr, "rpc_roundtrip: cannot create the raw echo endpoints\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // The raw loop has no time-out of its own (a timer would add to the floor); a watchdog ends
  // the run instead if nothing moves for a while.
  std::thread([] {
    int64_t seen = -1;
    for (;;) {
      std::this_thread::sleep_for(kStall);
      int64_t now = g_progress.load(std::memory_order_relaxed);
      if (now == seen) {
        std::fprintf(stderr, "rpc_roundtrip: no progress for %lld s; giving up\n",
                     static_cast<long long>(kStall.count()));
        std::_Exit(1);
      }
      seen = now;
    }
  }).detach();

  std::printf("rpc_roundtrip: %d round trips per case after %d warm-up, rpc and raw interleaved\n",
              iterations, warmup);
  std::string summary = "p50 ratio rpc/raw:";
  for (size_t size : {size_t{100}, size_t{64 * 1024}}) {
    auto r = run_case(**client, *raw, size, warmup, iterations);
    if (!r) return 1;
    std::printf(
        "body %-7s rpc p50 %8.1f us p99 %8.1f us | raw echo p50 %8.1f us p99 %8.1f us | "
        "p50 ratio %.3f\n",
        size_name(size).c_str(), r->rpc.p50, r->rpc.p99, r->raw.p50, r->raw.p99, r->ratio());
    char part[96];
    std::snprintf(part, sizeof part, " %s %.3f (rpc %.1f/%.1f us, raw %.1f/%.1f us p50/p99)",
                  size_name(size).c_str(), r->ratio(), r->rpc.p50, r->rpc.p99, r->raw.p50,
                  r->raw.p99);
    summary += part;
    if (size == 100) summary += ";";
  }
  std::fflush(stdout);
  (void)(*robot)->stop();
  std::printf("%s\n", summary.c_str());
  std::fflush(stdout);
  std::_Exit(0);
}
