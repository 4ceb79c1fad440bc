// client_cost: what an RpcClient costs to make, to drop and to hold.
//
// Against one fake robot service, in one run:
//   - it makes and drops an RpcClient, and beside it a bare DDS participant (made and deleted
//     with nothing on it), interleaved one by one so that both see the same machine load, and
//     prints p50/p99 of each: the bare participant is the reference, what it costs the DDS library
//     to bring up a participant at all;
//   - it then makes --held clients and keeps them, and prints what they hold in this process:
//     threads, descriptors and resident memory, per client.
//
//   client_cost [--iterations N] [--held N]
#include <dds/dds.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "bench/timed_calls.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace rpc = corvane_sdk::dds::rpc;
using corvane_sdk::types::Duration;
using Clock = std::chrono::steady_clock;

struct Usage {
  long threads, fds;
  double rss_kib;
};

long entries(const char* dir) {
  long n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
    ++n;
  return n;
}

Usage usage() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return {entries("/proc/self/task"), entries("/proc/self/fd"),
          static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0};
}

double micros_since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long iterations = bench::arg_value(argc, argv, "--iterations", 200);
  const long held = bench::arg_value(argc, argv, "--held", 50);
  auto robot =
      corvane_test::FakeRobot::start(R"({"record": false, "services": {"bench/cost": {}}})");
  if (!robot) {
    std::fprintf(stderr, "client_cost: %s\n", robot.error().c_str());
    return 1;
  }
  const rpc::RpcClientOptions options{"bench/cost", Duration::from_secs(5), Duration{}, 0};
  auto make = [&] {
    auto c = rpc::RpcClient::create(options);
    if (!c) {
      std::fprintf(stderr, "client_cost: %s\n", c.error().display().c_str());
      std::_Exit(1);
    }
    return std::move(*c);
  };
  // One client first, so that what is made once per process is not counted, and time for the
  // service to be found.
  auto first = make();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::vector<double> make_us, drop_us, bare_us;
  for (long i = 0; i < iterations; ++i) {
    auto start = Clock::now();
    auto c = make();
    make_us.push_back(micros_since(start));
    start = Clock::now();
    c.reset();
    drop_us.push_back(micros_since(start));
    start = Clock::now();
    const dds_entity_t pp = dds_create_participant(0, nullptr, nullptr);
    if (pp < 0) {
      std::fprintf(stderr, "client_cost: %s\n", dds_strretcode(pp));
      return 1;
    }
    dds_delete(pp);
    bare_us.push_back(micros_since(start));
  }
  const auto m = bench::percentiles(make_us), d = bench::percentiles(drop_us),
             b = bench::percentiles(bare_us);
  std::printf("client_cost: %ld rounds, each a client made and dropped, then a bare participant\n",
              iterations);
  std::printf("  RpcClient made            p50 %8.1f us  p99 %8.1f us\n", m.p50, m.p99);
  std::printf("  RpcClient dropped         p50 %8.1f us  p99 %8.1f us\n", d.p50, d.p99);
  std::printf("  bare participant made and deleted  p50 %8.1f us  p99 %8.1f us\n", b.p50, b.p99);

  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Usage before = usage();
  std::vector<std::shared_ptr<rpc::RpcClient>> clients;
  for (long i = 0; i < held; ++i)
    clients.push_back(make());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Usage after = usage();
  const double n = static_cast<double>(held);
  std::printf(
      "  %ld clients held: threads %ld -> %ld, descriptors %ld -> %ld, RSS +%.0f KiB "
      "(%.1f KiB per client)\n",
      held, before.threads, after.threads, before.fds, after.fds, after.rss_kib - before.rss_kib,
      (after.rss_kib - before.rss_kib) / n);
  std::printf(
      "client made p50 %.1f us (bare participant %.1f us), dropped p50 %.1f us, held "
      "%.1f KiB, %.2f threads and %.2f descriptors each\n",
      m.p50, b.p50, d.p50, (after.rss_kib - before.rss_kib) / n,
      static_cast<double>(after.threads - before.threads) / n,
      static_cast<double>(after.fds - before.fds) / n);
  std::fflush(stdout);
  clients.clear();
  first.reset();
  (void)(*robot)->stop();
  return 0;
}
