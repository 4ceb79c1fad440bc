// answer_flood: calls that wait for their answer while another participant floods the same reply
// topic (or the operation event topic) with samples meant for someone else.
//
//   answer_flood [--mode replies|events] [--rate N] [--seconds N] [--domain N]
//
// A peer process (forked before this one starts DDS) writes --rate foreign samples per second
// (default 100,000) for --seconds (default 10), and answers requests, through the same writers;
// they keep every sample, so an answer that goes missing is lost by the client:
//   replies  API id 1 answered 4 s after the request; API id 2 never; API id 4 at once
//   events   API ids 3 and 5 started at once; the final event of 3 follows 4 s later, 5 gets none
// During the flood this process runs, with the default time-out of 5 s:
//   replies  one call of API id 1 with a 8 s time-out (must return the answer, about 4 s later);
//            one call of API id 2 with a 2 s time-out (must end at 2 s + at most 0.1 s); then
//            calls of API id 4 back to back until the flood ends (each must return)
//   events   one operation of API id 3 waited for with 8 s (must return its final result); one of
//            API id 5 waited for with 2 s (must time out at 2 s + at most 0.1 s)
// It prints the rate the peer reached, each outcome with its time, the CPU time (user + system)
// this process used during the flood and its peak RSS. Exit status 1 when an answer was lost, a
// time-out overshot by more than 100 ms, or the peer failed.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/operation/client.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/json/reader.hpp"

namespace {

namespace dds = corvane_sdk::dds;
namespace op = corvane_sdk::dds::operation;
using corvane_sdk::types::Duration;
using dds::messages::RpcRespMsg;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kService = "rt/FloodApiTopic";
constexpr const char* kEvents = "rt/FloodApiOperationEvent";
constexpr auto kAnswerDelay = 4s;
constexpr const char* kFinal = R"({"event_type":2,"result_code":1,"status":0})";

struct Options {
  bool events = false;
  uint64_t rate = 100'000;
  int seconds = 10;
  uint16_t domain = 0;
};

double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

long peak_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The peer: floods, answers, and reports how many foreign samples it wrote. Runs in the child.
int run_peer(const Options& o, int go_fd, int report_fd) {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "answer_flood peer: %s\n", what);
    return 1;
  };
  auto node = dds::DdsNode::create(o.domain);
  if (!node) return fail(node.error().display().c_str());
  dds::QosSet keep_all_reply = dds::QosSet::rpc_response();
  keep_all_reply.keep_all = true;
  dds::QosSet keep_all_event = dds::QosSet::operation_event();
  keep_all_event.keep_all = true;
  auto requests = node->subscribe_reader(
      {std::string(kService) + "Req", dds::topics::kRpcReqType, dds::QosSet::rpc_request()});
  auto replies = node->publisher<RpcRespMsg>(
      {std::string(kService) + "Resp", dds::topics::kRpcRespType, keep_all_reply});
  auto events = node->publisher<RpcRespMsg>({kEvents, dds::topics::kRpcRespType, keep_all_event});
  if (!requests || !replies || !events) return fail("cannot create its endpoints");
  // The flood goes out through the same writer as the answers on that topic.
  const dds_entity_t flood = o.events ? events->writer() : replies->writer();
  const std::vector<uint8_t> foreign = dds::messages::encode(RpcRespMsg{
      "00000000-0000-4000-8000-000000000000", o.events ? kFinal : R"({"status":0})", "{}"});

  char go = 0;
  if (read(go_fd, &go, 1) != 1) return fail("no start from the client");
  std::multimap<Clock::time_point, std::pair<bool, RpcRespMsg>> due;  // (is event, sample)
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(o.seconds);
  uint64_t sent = 0;
  for (auto now = start; now < end; now = Clock::now()) {
    const auto target = static_cast<uint64_t>(std::chrono::duration<double>(now - start).count() *
                                              static_cast<double>(o.rate));
    for (; sent < target; ++sent)
      (void)dds::node::write_bytes(flood, foreign);
    for (auto taken = (*requests)->take(); taken.kind == dds::DdsReader::Taken::Kind::Item;
         taken = (*requests)->take()) {
      if (!*taken.item) continue;
      const RpcRespMsg& request = **taken.item;
      auto header = corvane_sdk::json::parse(request.header);
      if (!header) continue;
      const auto* id = header->find("api_id");
      const int64_t api = id != nullptr ? id->as_i64().value_or(0) : 0;
      const RpcRespMsg answer{request.uuid, R"({"status":0})", "answer"};
      if (api == 1) due.emplace(now + kAnswerDelay, std::pair{false, answer});
      if (api == 3 || api == 4 || api == 5) (void)replies->write(answer);
      if (api == 3) {
        const auto* operation = header->find("operation_id");
        if (operation != nullptr && operation->if_string() != nullptr) {
          due.emplace(now + kAnswerDelay,
                      std::pair{true, RpcRespMsg{*operation->if_string(), kFinal, "final"}});
        }
      }
    }
    while (!due.empty() && due.begin()->first <= now) {
      auto& [is_event, sample] = due.begin()->second;
      (void)(is_event ? events : replies)->write(sample);
      due.erase(due.begin());
    }
    std::this_thread::sleep_for(200us);
  }
  const double took = seconds_since(start);
  const double rate = static_cast<double>(sent) / took;
  (void)!write(report_fd, &rate, sizeof rate);
  // Stay (and keep answering nothing) until the client has finished with the peer's endpoints.
  while (read(go_fd, &go, 1) > 0) {
  }
  return 0;
}

struct Outcome {
  std::string what;
  bool ok;
};

int run_client(const Options& o, int go_fd, int report_fd, pid_t peer) {
  auto rpc = dds::rpc::RpcClient::create({kService, Duration::from_secs(5), Duration{}, o.domain});
  if (!rpc) {
    std::fprintf(stderr, "answer_flood: %s\n", rpc.error().display().c_str());
    return 1;
  }
  std::shared_ptr<op::RpcOperationClient> ops;
  if (o.events) {
    auto created = op::RpcOperationClient::create((*rpc)->node(), kEvents);
    if (!created) return 1;
    ops = std::move(*created);
  }
  std::this_thread::sleep_for(1500ms);  // discovery and matching on loopback

  const double cpu_before = cpu_seconds();
  const auto flood_start = Clock::now();
  const auto flood_end = flood_start + std::chrono::seconds(o.seconds);
  if (write(go_fd, "g", 1) != 1) {
    std::fprintf(stderr, "answer_flood: the peer is gone\n");
    return 1;
  }
  std::this_thread::sleep_for(500ms);  // the flood is running

  std::vector<Outcome> outcomes;
  auto timed = [&](const char* name, auto&& call, bool want_answer, double want_seconds) {
    const auto t = Clock::now();
    const bool answered = call();
    const double took = seconds_since(t);
    const bool ok = answered == want_answer &&
                    (want_answer ? took < want_seconds + 1.0 : took < want_seconds + 0.1);
    char line[200];
    std::snprintf(line, sizeof line, "%-34s %-9s after %.3f s (expected %s %.1f s)", name,
                  answered ? "answered" : "timed out", took,
                  want_answer ? "an answer after about" : "a time-out at", want_seconds);
    outcomes.push_back({line, ok});
  };

  long quick_calls = 0, quick_failed = 0;
  std::vector<double> quick_ms;
  if (!o.events) {
    timed(
        "reply 4 s into the flood",
        [&] {
          return (*rpc)
              ->call_with_header(R"({"api_id":1})", "", 1, Duration::from_secs(8))
              .has_value();
        },
        true, 4.0);
    timed(
        "no reply, 2 s time-out",
        [&] {
          return (*rpc)
              ->call_with_header(R"({"api_id":2})", "", 2, Duration::from_secs(2))
              .has_value();
        },
        false, 2.0);
    while (Clock::now() < flood_end) {
      const auto t = Clock::now();
      ++quick_calls;
      if (!(*rpc)->call_with_header(R"({"api_id":4})", "", 4)) ++quick_failed;
      quick_ms.push_back(seconds_since(t) * 1000.0);
    }
  } else {
    timed(
        "final event 4 s into the flood",
        [&] {
          auto started = ops->start(**rpc, 3, "{}");
          return started && started->wait_timeout(Duration::from_secs(8)).has_value();
        },
        true, 4.0);
    auto unfinished = ops->start(**rpc, 5, "{}");
    timed(
        "no final event, 2 s time-out",
        [&] { return unfinished && unfinished->wait_timeout(Duration::from_secs(2)).has_value(); },
        false, 2.0);
    std::this_thread::sleep_until(flood_end);
  }
  const double cpu = cpu_seconds() - cpu_before;
  const double flood_seconds = seconds_since(flood_start);

  double peer_rate = 0;
  const bool reported = read(report_fd, &peer_rate, sizeof peer_rate) == sizeof peer_rate;
  close(go_fd);  // lets the peer go
  int status = 0;
  waitpid(peer, &status, 0);
  const bool peer_ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;

  std::printf("flood of foreign %s: %.0f samples/s for %d s (peer %s)\n",
              o.events ? "events" : "replies", peer_rate, o.seconds, peer_ok ? "ok" : "FAILED");
  bool all_ok = peer_ok;
  for (const auto& outcome : outcomes) {
    std::printf("  %s  %s\n", outcome.ok ? "ok  " : "LOST", outcome.what.c_str());
    all_ok = all_ok && outcome.ok;
  }
  if (!quick_ms.empty()) {
    std::sort(quick_ms.begin(), quick_ms.end());
    auto at = [&](double q) { return quick_ms[static_cast<size_t>(q * (quick_ms.size() - 1))]; };
    std::printf("  %s  %ld calls answered at once: %ld failed, p50 %.2f ms, p99 %.2f ms\n",
                quick_failed == 0 ? "ok  " : "LOST", quick_calls, quick_failed, at(0.5), at(0.99));
    all_ok = all_ok && quick_failed == 0;
  }
  std::printf(
      "client CPU during the flood: %.2f s in %.1f s (%.0f%% of one core); peak RSS %.1f MiB\n",
      cpu, flood_seconds, 100.0 * cpu / flood_seconds, peak_rss_kib() / 1024.0);
  return all_ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value == nullptr) {
      std::fprintf(stderr, "answer_flood: %s needs a value\n", argv[i]);
      return 2;
    }
    ++i;
    if (arg == "--mode" &&
        (std::strcmp(value, "replies") == 0 || std::strcmp(value, "events") == 0)) {
      o.events = std::strcmp(value, "events") == 0;
    } else if (arg == "--rate") {
      o.rate = std::strtoull(value, nullptr, 10);
    } else if (arg == "--seconds") {
      o.seconds = std::atoi(value);
    } else if (arg == "--domain") {
      o.domain = static_cast<uint16_t>(std::atoi(value));
    } else {
      std::fprintf(stderr,
                   "usage: answer_flood [--mode replies|events] [--rate N] [--seconds N] "
                   "[--domain N]\n");
      return 2;
    }
  }
  if (o.rate == 0 || o.seconds <= 0) {
    std::fprintf(stderr, "answer_flood: --rate and --seconds must be positive\n");
    return 2;
  }

  signal(SIGPIPE, SIG_IGN);  // a peer that died shows as a failed write, not a silent end
  // The peer is forked before this process touches DDS, so it starts DDS afresh.
  int go[2], report[2];
  if (pipe(go) != 0 || pipe(report) != 0) return 1;
  const pid_t peer = fork();
  if (peer < 0) return 1;
  if (peer == 0) {
    close(go[1]);
    close(report[0]);
    std::_Exit(run_peer(o, go[0], report[1]));
  }
  close(go[0]);
  close(report[1]);
  return run_client(o, go[1], report[0], peer);
}
