// cyclone_churn: the DDS library fault that made the SDK keep one participant per process
// (sdk/src/dds/domain.hpp), shown with nothing but Cyclone DDS's C API and a type made by idlc.
// No code of the SDK takes part, so it tells the library's behaviour apart from ours.
//
// A service (this program again, started with --serve) echoes every request on "churn/Req" to
// "churn/Resp". This process churns clients: each of --threads threads loops, making a client,
// dropping every third one at once and letting each of the others wait --startup-wait-ms, send
// one request and wait up to --timeout-ms for its answer before it is dropped. A client is, as
// the SDK's clients used to be, a participant of its own with a publisher, a subscriber, a
// request writer and an answer reader; with --shared-participant it makes the same publisher,
// subscriber, topics and endpoints on one participant that lives as long as the process.
//
// With a participant per client, some runs (a third to a half on Debian 12's 0.10.2 with the
// defaults) answer no request at all, from the first to the last: a participant dropped before
// its discovery readers had caught up with the newly found service takes the service's endpoint
// announcements with it for good, because the readers of the process's other participants were
// counted as caught up from the start. Nothing of the service matches any more; the service
// itself is fine and answers any other process. With --shared-participant every run answers
// every request.
//
//   sh tests/netns_run.sh build/tests/cpp/dds/cyclone_churn [--shared-participant]
//       [--threads 4] [--seconds 6] [--startup-wait-ms 200] [--timeout-ms 1000]
//       [--services 1] [--padding 0]
//
// --services N runs the churn against N services in turn, from the second on each started while
// the clients are already being made and dropped (at once, as no service is there); --padding N
// has each service also offer N readers and N writers of other topics, so that a new process has
// more of the service's announcements to catch up with and the fault strikes more often. Prints
// a line per service and a total; exit status 1 when a request went unanswered.
#include <dds/dds.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cyclone_churn.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The domain as the SDK configures it.
constexpr const char* kDomainConfig =
    "<CycloneDDS><Domain Id=\"any\">"
    "<General><Interfaces><NetworkInterface address=\"127.0.0.1\" multicast=\"true\"/>"
    "</Interfaces></General>"
    "<Discovery><ParticipantIndex>auto</ParticipantIndex>"
    "<MaxAutoParticipantIndex>100</MaxAutoParticipantIndex></Discovery>"
    "<Internal><SocketReceiveBufferSize min=\"default\" max=\"8388608B\"/></Internal>"
    "</Domain></CycloneDDS>";

struct Options {
  bool serve = false;
  bool shared_participant = false;
  int threads = 4;
  int seconds_ms = 6000;
  int startup_wait_ms = 200;
  int timeout_ms = 1000;
  int services = 1;
  int padding = 0;
};

// The SDK's request and answer QoS: reliable, keep last 10; answers transient-local.
dds_qos_t* make_qos(bool transient_local) {
  dds_qos_t* q = dds_create_qos();
  dds_qset_reliability(q, DDS_RELIABILITY_RELIABLE, DDS_MSECS(100));
  dds_qset_history(q, DDS_HISTORY_KEEP_LAST, 10);
  if (transient_local) dds_qset_durability(q, DDS_DURABILITY_TRANSIENT_LOCAL);
  return q;
}

struct Qos {
  dds_qos_t* request = make_qos(false);
  dds_qos_t* answer = make_qos(true);
  ~Qos() {
    dds_delete_qos(request);
    dds_delete_qos(answer);
  }
};

int serve(const Options& o) {
  Qos qos;
  dds_entity_t pp = dds_create_participant(0, nullptr, nullptr);
  if (pp < 0) return 2;
  dds_entity_t requests = dds_create_reader(
      pp, dds_create_topic(pp, &cyclone_churn_Message_desc, "churn/Req", qos.request, nullptr),
      qos.request, nullptr);
  dds_entity_t answers = dds_create_writer(
      pp, dds_create_topic(pp, &cyclone_churn_Message_desc, "churn/Resp", qos.answer, nullptr),
      qos.answer, nullptr);
  if (requests < 0 || answers < 0) return 2;
  for (int i = 0; i < o.padding; ++i) {
    const std::string name = "churn/pad" + std::to_string(i);
    dds_entity_t t =
        dds_create_topic(pp, &cyclone_churn_Message_desc, name.c_str(), qos.answer, nullptr);
    if (dds_create_reader(pp, t, qos.request, nullptr) < 0) return 2;
    if (dds_create_writer(pp, t, qos.answer, nullptr) < 0) return 2;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  // Leaves when the driver closes our standard input.
  std::thread([] {
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    _exit(0);
  }).detach();
  for (;;) {
    void* sample[1] = {nullptr};
    dds_sample_info_t info;
    const int n = dds_take(requests, sample, &info, 1, 1);
    if (n <= 0) {
      dds_sleepfor(DDS_MSECS(1));
      continue;
    }
    if (info.valid_data) dds_write(answers, sample[0]);
    dds_return_loan(requests, sample, n);
  }
}

// A service process; its standard input is the pipe that stops it.
struct Service {
  pid_t pid = -1;
  int stop_fd = -1;

  bool start(const char* self, const Options& o) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
    const std::string padding = std::to_string(o.padding);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>("--serve"),
                    const_cast<char*>("--padding"), const_cast<char*>(padding.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stop_fd = in[1];
    char ready[6] = {};
    const bool ok = rc == 0 && read(out[0], ready, sizeof ready) == sizeof ready;
    close(out[0]);
    return ok;
  }
  void stop() {
    close(stop_fd);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
};

// One client: its endpoints, on a participant of its own or on the shared one.
struct Client {
  dds_entity_t owner = 0;           // its own participant, deleted with all it holds
  dds_entity_t pubsub[2] = {0, 0};  // on the shared participant: deleted one by one
  dds_entity_t topics[2] = {0, 0};
  dds_entity_t writer = 0;
  dds_entity_t reader = 0;

  Client(dds_entity_t shared_participant, const Qos& qos) {
    dds_entity_t pp =
        shared_participant != 0 ? shared_participant : dds_create_participant(0, nullptr, nullptr);
    if (shared_participant == 0) owner = pp;
    dds_entity_t pub = dds_create_publisher(pp, nullptr, nullptr);
    dds_entity_t sub = dds_create_subscriber(pp, nullptr, nullptr);
    topics[0] =
        dds_create_topic(pp, &cyclone_churn_Message_desc, "churn/Req", qos.request, nullptr);
    topics[1] =
        dds_create_topic(pp, &cyclone_churn_Message_desc, "churn/Resp", qos.answer, nullptr);
    writer = dds_create_writer(pub, topics[0], qos.request, nullptr);
    reader = dds_create_reader(sub, topics[1], qos.answer, nullptr);
    if (shared_participant != 0) {
      pubsub[0] = pub;
      pubsub[1] = sub;
    }
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client() {
    if (owner != 0) {
      dds_delete(owner);
      return;
    }
    for (dds_entity_t e : {pubsub[0], pubsub[1], topics[0], topics[1]})
      dds_delete(e);
  }

  bool call(const std::string& id, int timeout_ms) const {
    cyclone_churn_Message request{const_cast<char*>(id.c_str())};
    if (dds_write(writer, &request) != DDS_RETCODE_OK) return false;
    const auto give_up = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < give_up) {
      void* sample[1] = {nullptr};
      dds_sample_info_t info;
      const int n = dds_take(reader, sample, &info, 1, 1);
      if (n <= 0) {
        dds_sleepfor(DDS_MSECS(1));
        continue;
      }
      const bool mine = info.valid_data && id == static_cast<cyclone_churn_Message*>(sample[0])->id;
      dds_return_loan(reader, sample, n);
      if (mine) return true;
    }
    return false;
  }
};

int churn(const char* self, const Options& o) {
  Qos qos;
  const dds_entity_t shared =
      o.shared_participant ? dds_create_participant(0, nullptr, nullptr) : 0;
  if (shared < 0) return 2;
  long unanswered_total = 0;
  for (int s = 0; s < o.services; ++s) {
    Service service;
    std::atomic<bool> up{false}, stop{false};
    std::atomic<long> made{0}, answered{0}, unanswered{0};
    auto run = [&] {
      while (!stop.load()) {
        const long n = made.fetch_add(1);
        Client client(shared, qos);
        if (!up.load() || n % 3 == 0) continue;  // dropped at once
        std::this_thread::sleep_for(std::chrono::milliseconds(o.startup_wait_ms));
        (client.call(std::to_string(n), o.timeout_ms) ? answered : unanswered).fetch_add(1);
      }
    };
    // The first service is there before any client; later ones appear during the churn.
    if (s == 0 && !service.start(self, o)) return 2;
    up = s == 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < o.threads; ++t)
      threads.emplace_back(run);
    if (s > 0) {
      if (!service.start(self, o)) return 2;
      up = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(o.seconds_ms));
    stop = true;
    for (auto& t : threads)
      t.join();
    service.stop();
    std::printf("service %d: %ld clients made, %ld requests answered, %ld not\n", s + 1,
                made.load(), answered.load(), unanswered.load());
    unanswered_total += unanswered.load();
  }
  std::printf("%s: %ld requests not answered\n",
              o.shared_participant ? "one shared participant" : "a participant per client",
              unanswered_total);
  return unanswered_total == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto number = [&](int& out, int scale = 1) {
      if (i + 1 >= argc) return false;
      out = static_cast<int>(std::atof(argv[++i]) * scale);
      return true;
    };
    bool ok = true;
    if (a == "--serve")
      o.serve = true;
    else if (a == "--shared-participant")
      o.shared_participant = true;
    else if (a == "--threads")
      ok = number(o.threads);
    else if (a == "--seconds")
      ok = number(o.seconds_ms, 1000);
    else if (a == "--startup-wait-ms")
      ok = number(o.startup_wait_ms);
    else if (a == "--timeout-ms")
      ok = number(o.timeout_ms);
    else if (a == "--services")
      ok = number(o.services);
    else if (a == "--padding")
      ok = number(o.padding);
    else
      ok = false;
    if (!ok) {
      std::fprintf(stderr, "cyclone_churn: bad argument %s (see the source's head)\n", argv[i]);
      return 2;
    }
  }
  if (dds_create_domain(0, kDomainConfig) < 0) return 2;
  return o.serve ? serve(o) : churn(argv[0], o);
}
