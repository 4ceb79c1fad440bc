// process_life: clients at the two edges of a process's life, before main and while the process
// exits. It runs one case per process, named by the environment variable PROCESS_LIFE_CASE (the
// first case acts before main, where there are no arguments yet), and talks to the fake robot
// service that process_life_test.cpp starts and judges:
//   namespace_scope     a client made at namespace scope, before main and before the SDK's own
//                       static objects exist (this file is linked ahead of the SDK), answers a call
//   made_after_exit     an exit handler of the program's that runs after the SDK's asks for a
//                       client, and is refused because the process is exiting
//   made_during_exit    four threads make and drop clients while main calls exit(), once the
//                       service has seen them (the driver answers "PAUSE" when it has)
//   unacknowledged      kHeldClients clients still held at exit, each of whose last request the
//                       service never acknowledged (it is stopped or killed at "PAUSE")
//   several_domains     the same with two clients on each of kDomains domains, each domain with
//                       a service of its own
//   written_then_exit   a gripper command written, then exit() at once with its client held
//   written_then_drop   a gripper command written, then its client dropped at once
//   own_participant     the program's own DDS participant, writer and reader beside a client,
//                       used one last time after the SDK's exit handler: each call must work,
//                       and the note written then must reach the service
//   sigterm_to_own_thread  once a client has called, main blocks SIGTERM and a thread of the
//                       program's takes it with sigwait; the driver sends it at "PAUSE"
// On standard output: "PAUSE" (then it waits for a line on standard input, sigterm_to_own_thread
// for its signal) and "EXIT", written just before the process begins to exit. A failure is a line
// "FAIL ..." on standard error and exit status 1.
//
//   PROCESS_LIFE_CASE=unacknowledged process_life
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/src/client/loco/corvane_client.hpp"
#include "sdk/src/dds/domain.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/raw_sample_type.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "tests/cpp/dds/process_life.hpp"

namespace {

using corvane_sdk::client::loco::CorvaneClient;
using corvane_sdk::client::loco::GripperCommand;
using corvane_sdk::types::Duration;
using corvane_sdk::types::Hand;

// Long enough for discovery and matching before the first request (as in the other e2e tests).
constexpr Duration kStartupWait = Duration::from_millis(300);

bool case_is(std::string_view name) {
  const char* c = std::getenv("PROCESS_LIFE_CASE");
  return c != nullptr && name == c;
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "FAIL %s\n", why.c_str());
  std::fflush(nullptr);
  std::_Exit(1);
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

CorvaneClient make_client(Duration startup_wait = kStartupWait) {
  auto made = CorvaneClient::with_startup_wait(startup_wait);
  if (!made) fail("client: " + made.error().display());
  return std::move(*made);
}

void answered(const CorvaneClient& client) {
  auto mode = client.get_mode();
  if (!mode) fail("get_mode: " + mode.error().display());
}

const GripperCommand kGripperCommand = GripperCommand::close(Hand::RIGHT);

// Before main, and so before the SDK's own namespace-scope objects are initialised.
const std::optional<corvane_sdk::client::Result<CorvaneClient>> g_namespace_client =
    case_is("namespace_scope") ? std::optional(CorvaneClient::with_startup_wait(kStartupWait))
                               : std::nullopt;

// Destroyed after the SDK's exit handler has run, as any namespace-scope container made before
// the first client: its clients are still held when the handler runs.
std::vector<CorvaneClient> g_held;
std::vector<std::shared_ptr<corvane_sdk::dds::rpc::RpcClient>> g_held_rpc;

void check(const char* what, dds_return_t rc) {
  if (rc < 0) fail(std::string(what) + ": " + dds_strretcode(rc));
}

// The program's own participant, writer and reader, as a program that reads a DDS topic itself
// (the audio capture stream) has them. Made before main and filled after the first client, so
// its destructor runs after the SDK's exit handler, and uses them one last time.
struct OwnEntities {
  dds_entity_t participant = 0, writer = 0, reader = 0;

  void make() {
    participant = dds_create_participant(0, nullptr, nullptr);
    check("dds_create_participant", participant);
    const auto qos = corvane_sdk::dds::QosSet::peripheral_command().to_dds();
    const dds_entity_t topic = corvane_sdk::dds::raw::create_topic(
        participant, process_life::kOwnTopic, process_life::kOwnType, qos.get());
    check("create_topic", topic);
    writer = dds_create_writer(participant, topic, qos.get(), nullptr);
    check("dds_create_writer", writer);
    reader = dds_create_reader(participant, topic, qos.get(), nullptr);
    check("dds_create_reader", reader);
  }

  ~OwnEntities() {
    if (participant == 0) return;
    const corvane_sdk::dds::raw::TxSample note{process_life::kOwnNote,
                                               sizeof process_life::kOwnNote};
    check("dds_write", dds_write(writer, &note));
    check("dds_wait_for_acks", dds_wait_for_acks(writer, DDS_SECS(5)));
    corvane_sdk::dds::raw::RxSample taken;
    void* samples[1] = {&taken};
    dds_sample_info_t info;
    check("dds_take", dds_take(reader, samples, &info, 1, 1));
    check("dds_delete", dds_delete(participant));
  }
};
OwnEntities g_own;

// Says "PAUSE" and waits until the driver has done what the case asks of it.
void pause_for_driver() {
  say("PAUSE");
  char line[8];
  if (std::fgets(line, sizeof line, stdin) == nullptr) fail("no line after PAUSE");
}

// Held clients whose last request the service, stopped at "PAUSE", never acknowledges.
void unanswered_requests(const std::vector<const corvane_sdk::dds::rpc::RpcClient*>& clients) {
  pause_for_driver();
  for (const auto* rpc : clients) {
    auto r = rpc->call_with_header(R"({"api_id":2017})", "", 2017, Duration::from_millis(200));
    if (r) fail("answered by a service that was stopped");
  }
}

void make_client_after_exit() {
  auto made = CorvaneClient::with_startup_wait(Duration{});
  const std::string exiting =
      std::string("DDS error: Failed to initialize DDS: ") + corvane_sdk::dds::kProcessExiting;
  if (made) fail("a client was made after the exit handler had run");
  if (made.error().display() != exiting) fail("refused with: " + made.error().display());
}

int run() {
  if (case_is("namespace_scope")) {
    if (!*g_namespace_client) fail("client: " + g_namespace_client->error().display());
    answered(**g_namespace_client);
  } else if (case_is("made_after_exit")) {
    // Registered before the first client, so it runs after the handler that client registers.
    std::atexit(make_client_after_exit);
    answered(make_client());
  } else if (case_is("made_during_exit")) {
    for (int i = 0; i < 4; ++i) {
      std::thread([] {
        std::optional<CorvaneClient> latest;  // held, so that some are alive at exit
        for (;;) {
          auto made = CorvaneClient::with_startup_wait(Duration{});
          // Refused once the exit has begun, with the "exiting" text or, for a client that was
          // being made as its participant went, with the DDS library's text.
          if (made) latest.emplace(std::move(*made));
        }
      }).detach();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pause_for_driver();  // until the service has seen the process, a writer and a reader of it
    say("EXIT");
    std::exit(0);
  } else if (case_is("unacknowledged")) {
    for (int i = 0; i < process_life::kHeldClients; ++i)
      g_held.push_back(make_client());
    std::vector<const corvane_sdk::dds::rpc::RpcClient*> rpcs;
    for (const auto& client : g_held) {
      answered(client);
      rpcs.push_back(&client.rpc());
    }
    unanswered_requests(rpcs);
  } else if (case_is("several_domains")) {
    for (uint16_t domain = 0; domain < process_life::kDomains; ++domain) {
      for (int i = 0; i < 2; ++i) {
        auto made = corvane_sdk::dds::rpc::RpcClient::create(
            {"rt/LocoApiTopic", Duration::from_secs(5), kStartupWait, domain});
        if (!made) fail("client: " + made.error().display());
        g_held_rpc.push_back(std::move(*made));
      }
    }
    std::vector<const corvane_sdk::dds::rpc::RpcClient*> rpcs;
    for (const auto& rpc : g_held_rpc) {
      auto r = rpc->call_with_header(R"({"api_id":2017})", "", 2017);
      if (!r) fail("get_mode: " + r.error().display());
      rpcs.push_back(rpc.get());
    }
    unanswered_requests(rpcs);
  } else if (case_is("written_then_exit")) {
    CorvaneClient client = make_client();
    answered(client);  // after the startup wait, so that the gripper writer is matched too
    if (auto w = client.publish_gripper_command(kGripperCommand); !w) fail(w.error().display());
    say("EXIT");
    std::exit(0);  // the client is still held
  } else if (case_is("written_then_drop")) {
    {
      CorvaneClient client = make_client();
      answered(client);
      if (auto w = client.publish_gripper_command(kGripperCommand); !w) fail(w.error().display());
    }
  } else if (case_is("sigterm_to_own_thread")) {
    g_held.push_back(make_client());
    answered(g_held.front());
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    int taken = 0;
    std::thread waiter([&] { sigwait(&term, &taken); });
    say("PAUSE");
    waiter.join();
    if (taken != SIGTERM) fail("sigwait took " + std::to_string(taken));
  } else if (case_is("own_participant")) {
    g_held.push_back(make_client());
    g_own.make();
    answered(g_held.front());
  } else {
    fail("no such case: set PROCESS_LIFE_CASE");
  }
  say("EXIT");
  return 0;
}

}  // namespace

int main() {
  return run();
}
