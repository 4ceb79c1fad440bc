// answer_flood: calls that wait for their answer while another participant floods the same reply
// topic (or the operation event topic) with samples meant for someone else.
//
//   answer_flood [--mode replies|events] [--rate N] [--seconds N] [--domain N]
//
// A peer process (forked before this one starts DDS) writes --rate foreign samples per second
// (default 100,000) for --seconds (default 10), and answers requests, through the same writers,
// until the client is done; they keep every sample, so an answer that goes missing is lost by the
// client:
//   replies  API id 1 answered 4 s after the request; API id 2 never; API id 4 at once
//   events   API ids 3 and 5 started at once; the final event of 3 follows 4 s later, 5 gets none
// During the flood this process runs, with the default time-out of 5 s:
//   replies  one call of API id 1 with a 8 s time-out (must return the answer, about 4 s later);
//            one call of API id 2 with a 2 s time-out (must end at 2 s + at most 0.1 s); then
//            calls of API id 4 back to back until the flood ends (each must return)
//   events   one operation of API id 3 waited for with 8 s (must return its final result); one of
//            API id 5 waited for with 2 s (must time out at 2 s + at most 0.1 s)
// It prints the rate the peer reached, each outcome with its time and, for answers, how long after
// the peer wrote it the call returned it (the peer's own delays, under the load of its flood, are
// not the client's), the CPU time (user + system) this process used during the flood and its peak
// RSS. Exit status 1 when an answer was lost, a
// time-out overshot by more than 100 ms, or the peer failed.
#include <poll.h>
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
#include <optional>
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

// Every answer's body is the time it was written, on the clock both processes share, so that the
// client can tell its own delay from the peer's.
RpcRespMsg stamped(RpcRespMsg answer) {
  answer.body = std::to_string(Clock::now().time_since_epoch().count());
  return answer;
}

// Milliseconds from the writing of a stamped answer until now.
double delivery_ms(const std::string& body) {
  const auto written = Clock::time_point(Clock::duration(std::strtoll(body.c_str(), nullptr, 10)));
  return std::chrono::duration<double, std::milli>(Clock::now() - written).count();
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
  // Takes the requests that have come in and writes the answers that are due.
  auto serve = [&](Clock::time_point now) {
    for (auto taken = (*requests)->take(); taken.kind == dds::DdsReader::Taken::Kind::Item;
         taken = (*requests)->take()) {
      if (!*taken.item) continue;
      const RpcRespMsg& request = **taken.item;
      auto header = corvane_sdk::json::parse(request.header);
      if (!header) continue;
      const auto* id = header->find("api_id");
      const int64_t api = id != nullptr ? id->as_i64().value_or(0) : 0;
      const RpcRespMsg answer{request.uuid, R"({"status":0})", ""};
      if (api == 1) due.emplace(now + kAnswerDelay, std::pair{false, answer});
      if (api == 3 || api == 4 || api == 5) (void)replies->write(stamped(answer));
      if (api == 3) {
        const auto* operation = header->find("operation_id");
        if (operation != nullptr && operation->if_string() != nullptr) {
          due.emplace(now + kAnswerDelay,
                      std::pair{true, RpcRespMsg{*operation->if_string(), kFinal, ""}});
        }
      }
    }
    while (!due.empty() && due.begin()->first <= now) {
      auto& [is_event, sample] = due.begin()->second;
      (void)(is_event ? events : replies)->write(stamped(sample));
      due.erase(due.begin());
    }
  };
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(o.seconds);
  uint64_t sent = 0;
  for (auto now = start; now < end; now = Clock::now()) {
    const auto target = static_cast<uint64_t>(std::chrono::duration<double>(now - start).count() *
                                              static_cast<double>(o.rate));
    for (; sent < target; ++sent)
      (void)dds::node::write_bytes(flood, foreign);
    serve(now);
    std::this_thread::sleep_for(200us);
  }
  const double took = seconds_since(start);
  const double rate = static_cast<double>(sent) / took;
  (void)!write(report_fd, &rate, sizeof rate);
  // Keep answering, without the flood, until the client has finished: it calls until the end of
  // the flood by its own clock, and its last request can reach this side after the end here. The
  // client closes its end of the pipe when it is done.
  for (;;) {
    serve(Clock::now());
    pollfd done{go_fd, POLLIN, 0};
    if (poll(&done, 1, 1) != 0) break;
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
  // `call` returns the answer's body, or nothing when it timed out.
  auto timed = [&](const char* name, auto&& call, bool want_answer, double want_seconds) {
    const auto t = Clock::now();
    const std::optional<std::string> body = call();
    const double took = seconds_since(t);
    char line[240];
    if (body) {
      std::snprintf(line, sizeof line, "%-32s answered after %.3f s, %.2f ms after it was written",
                    name, took, delivery_ms(*body));
    } else {
      std::snprintf(line, sizeof line, "%-32s timed out after %.3f s", name, took);
    }
    const char* verdict = want_answer
                              ? (body ? "ok  " : "LOST")
                              : (body ? "??  " : (took < want_seconds + 0.1 ? "ok  " : "LATE"));
    outcomes.push_back({std::string(verdict) + "  " + line, verdict[0] == 'o'});
  };

  long quick_failed = 0;
  std::vector<double> quick_ms;  // call to answer
  std::vector<double> delivery;  // answer written to answer returned
  if (!o.events) {
    timed(
        "reply 4 s after the request",
        [&]() -> std::optional<std::string> {
          auto r = (*rpc)->call_with_header(R"({"api_id":1})", "", 1, Duration::from_secs(8));
          return r ? std::optional(*r) : std::nullopt;
        },
        true, 4.0);
    timed(
        "no reply, 2 s time-out",
        [&]() -> std::optional<std::string> {
          auto r = (*rpc)->call_with_header(R"({"api_id":2})", "", 2, Duration::from_secs(2));
          return r ? std::optional(*r) : std::nullopt;
        },
        false, 2.0);
    while (Clock::now() < flood_end) {
      const auto t = Clock::now();
      auto r = (*rpc)->call_with_header(R"({"api_id":4})", "", 4);
      if (!r) {
        ++quick_failed;
        continue;
      }
      delivery.push_back(delivery_ms(*r));
      quick_ms.push_back(seconds_since(t) * 1000.0);
    }
  } else {
    timed(
        "final event 4 s after the start",
        [&]() -> std::optional<std::string> {
          auto started = ops->start(**rpc, 3, "{}");
          if (!started) return std::nullopt;
          auto result = started->wait_timeout(Duration::from_secs(8));
          return result ? std::optional(result->body) : std::nullopt;
        },
        true, 4.0);
    auto unfinished = ops->start(**rpc, 5, "{}");
    timed(
        "no final event, 2 s time-out",
        [&]() -> std::optional<std::string> {
          if (!unfinished) return std::nullopt;
          auto result = unfinished->wait_timeout(Duration::from_secs(2));
          return result ? std::optional(result->body) : std::nullopt;
        },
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
    std::printf("  %s\n", outcome.what.c_str());
    all_ok = all_ok && outcome.ok;
  }
  if (!quick_ms.empty() || quick_failed > 0) {
    auto at = [](std::vector<double>& v, double q) {
      if (v.empty()) return 0.0;
      std::sort(v.begin(), v.end());
      return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    std::printf(
        "  %s  calls answered at once: %zu answered, %ld timed out; call p50 %.2f ms, "
        "p99 %.2f ms; written to returned p50 %.2f ms, p99 %.2f ms\n",
        quick_failed == 0 ? "ok  " : "LOST", quick_ms.size(), quick_failed, at(quick_ms, 0.5),
        at(quick_ms, 0.99), at(delivery, 0.5), at(delivery, 0.99));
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
