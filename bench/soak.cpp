// soak: many RpcClient exchanges against the fake robot service, with the answers a real robot
// can produce mixed in (foreign, intermediate, duplicate, late and malformed ones), checking that
// every call gets exactly its own outcome and that the process does not grow.
//
// Each exchange picks one answer kind (the API id selects it in the service's script) and sends a
// body that names the exchange, which the service echoes. The outcome is checked against the kind:
//   normal, big-endian, bad terminator     the call returns its own body
//   foreign, intermediate, duplicate, mix  the same; the extra answers are skipped (a duplicate and
//                                          a foreign answer are read and dropped by later calls)
//   conflict (status 409)                  a state-conflict error whose message is its own body
//   late (answer after the time-out)       a time-out; the answer arrives during later calls
//   enc2, truncated, bad UTF-8             a receive error: the call's own answer does not decode
// Any other outcome is counted: "wrong" when a call got another call's body, "lost" otherwise.
//
// It prints calls per second, the RSS at the start (after a warm-up) and at the end, thread and
// descriptor counts, and a last line that sums it up. Exit status 1 when any reply was wrong or
// lost, or when the RSS grew by more than --rss-limit-mib (0: not judged).
//
//   soak [--exchanges N] [--late-every N] [--seed N] [--rss-limit-mib N] [--domain N]
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "sdk/src/dds/rpc/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace rpc = corvane_sdk::dds::rpc;
using corvane_sdk::CorvaneError;
using corvane_sdk::DdsError;
using corvane_sdk::RpcError;
using corvane_sdk::types::Duration;
using Clock = std::chrono::steady_clock;

// The late answer goes out this long after the service got the request, the late call gives up
// this long after writing it: the answer can never beat the deadline, however loaded the machine.
constexpr int kLateDelayMs = 150;
constexpr int kLateTimeoutMs = 20;

enum class Expect { Body, Conflict, Timeout, ReceiveError };

struct AnswerKind {
  const char* name;
  int32_t api_id;
  const char* step;  // the service's reply step for this API id
  Expect expect;
  int weight;  // relative share of the exchanges; late ones are placed by --late-every instead
};

const AnswerKind kKinds[] = {
    {"normal", 1, R"({"echo": true})", Expect::Body, 30},
    {"foreign", 2, R"({"echo": true, "foreign_first": 2})", Expect::Body, 10},
    {"intermediate", 3, R"({"echo": true, "intermediate": 2})", Expect::Body, 10},
    {"duplicate", 4, R"({"echo": true, "duplicate": true})", Expect::Body, 10},
    {"mix", 5, R"({"echo": true, "foreign_first": 1, "intermediate": 1, "duplicate": true})",
     Expect::Body, 10},
    {"big_endian", 6, R"({"echo": true, "malformed": "enc_be_ok"})", Expect::Body, 5},
    {"bad_terminator", 7, R"({"echo": true, "malformed": "bad_terminator"})", Expect::Body, 5},
    {"conflict", 8, R"({"echo": true, "status": 409})", Expect::Conflict, 5},
    {"enc2", 9, R"({"echo": true, "malformed": "enc2"})", Expect::ReceiveError, 3},
    {"truncated", 10, R"({"echo": true, "malformed": "truncated"})", Expect::ReceiveError, 3},
    {"bad_utf8", 11, R"({"echo": true, "malformed": "bad_utf8"})", Expect::ReceiveError, 3},
    {"late", 12, R"({"echo": true, "delay_ms": 150})", Expect::Timeout, 0},
};
constexpr size_t kLate = std::size(kKinds) - 1;
static_assert(kLateDelayMs == 150, "the late step's delay_ms above must match kLateDelayMs");

std::string script() {
  std::string s = R"({"record": false, "services": {"soak/rpc": {)";
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (i > 0) s += ", ";
    s += "\"" + std::to_string(kKinds[i].api_id) + "\": [" + kKinds[i].step + "]";
  }
  return s + "}}}";
}

struct Usage {
  double rss_mib;
  int threads;
  int fds;
};

int count_entries(const char* dir) {
  DIR* d = opendir(dir);
  if (d == nullptr) return -1;
  int n = 0;
  while (const dirent* e = readdir(d))
    n += e->d_name[0] != '.';
  closedir(d);
  return n;
}

double rss_mib(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long pages_total = 0, pages_resident = 0;
  if (!(statm >> pages_total >> pages_resident)) return -1;
  return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

Usage usage() {
  return {rss_mib(getpid()), count_entries("/proc/self/task"), count_entries("/proc/self/fd")};
}

// What the exchange's outcome says about it: "" when it is the expected one.
std::string verdict(const AnswerKind& kind, const std::string& body,
                    const std::expected<std::string, CorvaneError>& got, bool& wrong) {
  wrong = false;
  auto other_body = [&](const std::string& text) {
    wrong = text != body && text.starts_with("n=");
    return wrong ? "another call's body: " + text.substr(0, 40) : "unexpected body";
  };
  switch (kind.expect) {
    case Expect::Body:
      if (got && *got == body) return "";
      if (got) return other_body(*got);
      break;
    case Expect::Conflict:
      if (!got) {
        if (const RpcError* e = got.error().rpc()) {
          if (const auto* c = std::get_if<RpcError::StateConflict>(&e->kind)) {
            if (c->message == body) return "";
            return other_body(c->message);
          }
        }
      }
      break;
    case Expect::Timeout:
      if (!got) {
        if (const RpcError* e = got.error().rpc();
            e && std::holds_alternative<RpcError::Timeout>(e->kind))
          return "";
      }
      if (got) return other_body(*got);
      break;
    case Expect::ReceiveError:
      if (!got) {
        if (const DdsError* e = got.error().dds();
            e && std::holds_alternative<DdsError::ReceiveFailed>(e->kind))
          return "";
      }
      if (got) return other_body(*got);
      break;
  }
  return got ? "unexpected success" : "unexpected error: " + got.error().display();
}

std::atomic<int64_t> g_progress{0};

}  // namespace

int main(int argc, char** argv) {
  long exchanges = 100000, late_every = 250, seed = 7, domain = 0;
  double rss_limit_mib = 4;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--exchanges")
      exchanges = std::max(1L, std::atol(v));
    else if (a == "--late-every")
      late_every = std::max(0L, std::atol(v));
    else if (a == "--seed")
      seed = std::atol(v);
    else if (a == "--rss-limit-mib")
      rss_limit_mib = std::atof(v);
    else if (a == "--domain")
      domain = std::clamp(std::atol(v), 0L, 232L);
    else {
      std::fprintf(stderr, "soak: unknown argument %s\n", argv[i]);
      return 2;
    }
  }

  corvane_test::FakeRobotOptions robot_options;
  robot_options.domain = static_cast<uint16_t>(domain);
  auto robot = corvane_test::FakeRobot::start(script(), robot_options);
  if (!robot) {
    std::fprintf(stderr, "soak: %s\n", robot.error().c_str());
    return 1;
  }
  // Discovery gets its time once, through the startup wait of the first exchange.
  auto client = rpc::RpcClient::create({"soak/rpc", Duration::from_secs(5),
                                        Duration::from_millis(500), static_cast<uint16_t>(domain)});
  if (!client) {
    std::fprintf(stderr, "soak: %s\n", client.error().display().c_str());
    return 1;
  }

  // Every exchange is bounded by its time-out; this only ends a run stuck inside DDS itself.
  std::thread([] {
    int64_t seen = -1;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(30));
      int64_t now = g_progress.load(std::memory_order_relaxed);
      if (now == seen) {
        std::fprintf(stderr, "soak: no exchange finished for 30 s; giving up\n");
        std::_Exit(1);
      }
      seen = now;
    }
  }).detach();

  std::mt19937 rng(static_cast<uint32_t>(seed));
  std::vector<int> weights;
  for (const auto& k : kKinds)
    weights.push_back(k.weight);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::uniform_int_distribution<size_t> filler_len(0, 200);

  // The allocator and DDS settle during the first exchanges; growth is measured after them.
  const long warmup = std::min(exchanges / 20, 2000L);
  const Usage before = usage();
  Usage start{}, end{};
  long per_kind[std::size(kKinds)] = {}, wrong = 0, lost = 0;
  Clock::time_point t0 = Clock::now();
  for (long i = 0; i < exchanges; ++i) {
    if (i == warmup) {
      start = usage();
      t0 = Clock::now();
    }
    const size_t k = late_every > 0 && i % late_every == late_every - 1 ? kLate : pick(rng);
    const AnswerKind& kind = kKinds[k];
    ++per_kind[k];
    std::string body = "n=" + std::to_string(i) + ";" + kind.name + ";";
    body.append(filler_len(rng), static_cast<char>('a' + i % 26));
    const std::string header = "{\"api_id\":" + std::to_string(kind.api_id) + "}";
    std::optional<Duration> timeout;
    if (kind.expect == Expect::Timeout) timeout = Duration::from_millis(kLateTimeoutMs);
    auto got = (*client)->call_with_header(header, body, kind.api_id, timeout);
    bool misdelivered = false;
    if (std::string why = verdict(kind, body, got, misdelivered); !why.empty()) {
      (misdelivered ? wrong : lost) += 1;
      if (wrong + lost <= 10)
        std::fprintf(stderr, "soak: exchange %ld (%s): %s\n", i, kind.name, why.c_str());
    }
    g_progress.fetch_add(1, std::memory_order_relaxed);
  }
  end = usage();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  const long measured = exchanges - warmup;
  const double robot_rss = rss_mib((*robot)->pid());
  (void)(*robot)->stop();

  std::printf("soak: %ld exchanges (%ld warm-up) on one client\n", exchanges, warmup);
  for (size_t k = 0; k < std::size(kKinds); ++k)
    std::printf("  %-15s %7ld\n", kKinds[k].name, per_kind[k]);
  std::printf("calls/s %.0f (%.1f s for %ld exchanges after warm-up, late time-outs included)\n",
              static_cast<double>(measured) / seconds, seconds, measured);
  std::printf("RSS MiB: before %.1f, start %.1f, end %.1f, growth %+.2f; fake service %.1f\n",
              before.rss_mib, start.rss_mib, end.rss_mib, end.rss_mib - start.rss_mib, robot_rss);
  std::printf("threads: start %d, end %d; descriptors: start %d, end %d\n", start.threads,
              end.threads, start.fds, end.fds);
  const bool rss_ok = rss_limit_mib <= 0 || end.rss_mib - start.rss_mib <= rss_limit_mib;
  const bool ok =
      wrong == 0 && lost == 0 && rss_ok && end.threads == start.threads && end.fds == start.fds;
  std::printf("soak %s: %ld exchanges, %ld wrong, %ld lost, %.0f calls/s, RSS %.1f -> %.1f MiB%s\n",
              ok ? "passed" : "FAILED", exchanges, wrong, lost,
              static_cast<double>(measured) / seconds, start.rss_mib, end.rss_mib,
              rss_ok ? "" : " (grew too much)");
  std::fflush(stdout);
  // DDS threads may still be delivering; leave without running static destructors under them.
  std::_Exit(ok ? 0 : 1);
}
