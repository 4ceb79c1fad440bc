// client_churn: SDK clients made and dropped by several threads at once against the fake robot
// service, and every call they make must be answered.
//
// Each of --threads threads loops: it makes a client (startup wait --startup-wait-ms, time-out
// --timeout-ms), drops every third one at once without a call, and lets each of the others make
// one call before it is dropped. That is what once cut a whole process off from a service for
// good: a participant per client, one of them deleted right after the service was found (see
// sdk/src/dds/domain.hpp, and cyclone_churn/ for the same with the DDS library alone).
//
//   sh tests/netns_run.sh build/tests/cpp/dds/client_churn [--client rpc|motion|vision|speech]
//       [--threads 4] [--seconds 6] [--startup-wait-ms 200] [--timeout-ms 1000]
//       [--services 1] [--padding 0] [--strays 0]
//
// --services N runs the churn against N services in turn, from the second on each started while
// the clients are already being made and dropped (at once, as no service is there), as when a
// robot service restarts beside a busy program; --padding N has each service also offer N other
// services, so that a new process has more of the service's announcements to catch up with (the
// window in which the fault struck); --strays N has the service send N replies to other requests
// after each answer. Prints a line per service and a total; exit status 1 when a call was not
// answered, 2 when the service could not be started.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/client/ai/lui_client.hpp"
#include "sdk/src/client/loco/corvane_client.hpp"
#include "sdk/src/client/vision/vision_client.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace {

namespace rpc = corvane_sdk::dds::rpc;
namespace client = corvane_sdk::client;
using corvane_sdk::CorvaneError;
using corvane_sdk::types::Duration;
using Clock = std::chrono::steady_clock;

// One call on a client; the client lives as long as the call object.
using Call = std::function<std::expected<void, CorvaneError>()>;

// A call that `call` makes on a newly made client (or why the client could not be made); the
// call keeps only whether it succeeded, and the client lives as long as the call object.
template <class Made, class F>
std::expected<Call, CorvaneError> calling(Made made, F call) {
  if (!made) return std::unexpected(std::move(made.error()));
  auto client = std::make_shared<typename Made::value_type>(std::move(*made));
  return Call([client, call]() -> std::expected<void, CorvaneError> {
    auto r = call(*client);
    if (!r) return std::unexpected(std::move(r.error()));
    return {};
  });
}

struct Kind {
  const char* name;
  const char* service;
  const char* answer;  // the service's reply step, before the strays are added
  std::function<std::expected<Call, CorvaneError>(rpc::RpcClientOptions)> make;
};

const Kind kKinds[] = {
    {"rpc", "rt/ChurnApiTopic", R"({"body": "{}")",
     [](rpc::RpcClientOptions o) {
       return calling(rpc::RpcClient::create(std::move(o)), [](const auto& c) {
         return c->call_with_header(R"({"api_id":1})", "{}", 1);
       });
     }},
    {"motion", client::loco::CorvaneClient::kServiceTopic, R"({"body": "{\"mode\":2}")",
     [](rpc::RpcClientOptions o) {
       return calling(client::loco::CorvaneClient::with_options(std::move(o)),
                      [](const auto& c) { return c.get_mode(); });
     }},
    {"vision", client::vision::VisionClient::kServiceTopic,
     R"({"body": "{\"objects\":[],\"count\":0}")",
     [](rpc::RpcClientOptions o) {
       return calling(client::vision::VisionClient::with_options(std::move(o)),
                      [](const auto& c) { return c.get_detection_object(); });
     }},
    {"speech", client::ai::LuiClient::kServiceTopic, R"({"body": "{}")",
     [](rpc::RpcClientOptions o) {
       return calling(client::ai::LuiClient::with_options(std::move(o)),
                      [](const auto& c) { return c.start_asr(); });
     }},
};

struct Options {
  const Kind* kind = &kKinds[0];
  int threads = 4;
  int seconds_ms = 6000;
  int startup_wait_ms = 200;
  int timeout_ms = 1000;
  int services = 1;
  int padding = 0;
  int strays = 0;
};

std::string script(const Options& o) {
  std::string s = R"({"record": false, "services": {")" + std::string(o.kind->service) +
                  R"(": {"*": [)" + o.kind->answer + R"(, "foreign_after": )" +
                  std::to_string(o.strays) + "}]}";
  for (int i = 0; i < o.padding; ++i)
    s += ", \"rt/ChurnPadding" + std::to_string(i) + "\": {}";
  return s + "}}";
}

struct Counts {
  long made = 0, answered = 0, unanswered = 0;
};

// The churn against one service; nothing when the service could not be started.
std::optional<Counts> churn_once(const Options& o, bool appear_during_churn) {
  std::unique_ptr<corvane_test::FakeRobot> robot;
  auto start = [&] {
    auto r = corvane_test::FakeRobot::start(script(o));
    if (!r) {
      std::fprintf(stderr, "client_churn: %s\n", r.error().c_str());
      return false;
    }
    robot = std::move(*r);
    return true;
  };
  if (!appear_during_churn && !start()) return std::nullopt;

  std::atomic<bool> up{!appear_during_churn}, stop{false};
  std::atomic<long> made{0}, answered{0}, unanswered{0};
  std::atomic<bool> told{false};
  auto run = [&] {
    rpc::RpcClientOptions options{o.kind->service, Duration::from_millis(o.timeout_ms),
                                  Duration::from_millis(o.startup_wait_ms), 0};
    while (!stop.load()) {
      const long n = made.fetch_add(1);
      auto call = o.kind->make(options);
      if (!call) {
        std::fprintf(stderr, "client_churn: %s\n", call.error().display().c_str());
        unanswered.fetch_add(1);
        continue;
      }
      if (!up.load() || n % 3 == 0) continue;  // dropped at once
      if (auto r = (*call)(); r) {
        answered.fetch_add(1);
      } else {
        unanswered.fetch_add(1);
        if (!told.exchange(true))
          std::fprintf(stderr, "client_churn: %s\n", r.error().display().c_str());
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < o.threads; ++t)
    threads.emplace_back(run);
  bool started = true;
  if (appear_during_churn) {
    started = start();
    up = true;
  }
  if (started) std::this_thread::sleep_for(std::chrono::milliseconds(o.seconds_ms));
  stop = true;
  for (auto& t : threads)
    t.join();
  if (!started) return std::nullopt;
  return Counts{made.load(), answered.load(), unanswered.load()};
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    auto number = [&](int& out, int scale = 1) { out = static_cast<int>(std::atof(v) * scale); };
    if (a == "--client") {
      o.kind = nullptr;
      for (const auto& k : kKinds) {
        if (k.name == std::string(v)) o.kind = &k;
      }
      if (o.kind == nullptr) return false;
    } else if (a == "--threads") {
      number(o.threads);
    } else if (a == "--seconds") {
      number(o.seconds_ms, 1000);
    } else if (a == "--startup-wait-ms") {
      number(o.startup_wait_ms);
    } else if (a == "--timeout-ms") {
      number(o.timeout_ms);
    } else if (a == "--services") {
      number(o.services);
    } else if (a == "--padding") {
      number(o.padding);
    } else if (a == "--strays") {
      number(o.strays);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "client_churn: bad arguments (the source's head lists them)\n");
    return 2;
  }
  long unanswered = 0;
  for (int s = 0; s < o.services; ++s) {
    const auto counts = churn_once(o, s > 0);
    if (!counts) return 2;
    std::printf("service %d: %ld clients made, %ld calls answered, %ld not\n", s + 1, counts->made,
                counts->answered, counts->unanswered);
    std::fflush(stdout);
    unanswered += counts->unanswered;
  }
  std::printf("%s clients: %ld calls not answered\n", o.kind->name, unanswered);
  return unanswered == 0 ? 0 : 1;
}
