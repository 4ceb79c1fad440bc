// fake_robot_service --script FILE [--record FILE] [--domain N] [--exit-on-eof]
//
// Serves the script's services until SIGTERM or SIGINT, so that it can be started by hand or in
// the background of a shell script, whose standard input is often /dev/null. With --exit-on-eof
// it also leaves when its standard input closes: a test harness keeps a pipe to it open, so the
// service goes away with the harness even when the harness crashes. Prints "READY" on standard
// output once every endpoint exists.
// Exit status: 0 after a clean stop or --help, 2 for bad arguments or a bad script, 1 when DDS
// fails.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "sdk/src/dds/domain.hpp"
#include "tools/fake_robot/service.hpp"

// The checked-in sample script, named in --help; CMake passes its path in the source tree.
#ifndef CORVANE_FAKE_ROBOT_SAMPLE
#define CORVANE_FAKE_ROBOT_SAMPLE "examples/fake_robot_script.json"
#endif

namespace {

using corvane_tools::fake_robot::FakeRobotService;

int bad_input(const std::string& why) {
  std::fprintf(stderr, "fake_robot_service: %s\n", why.c_str());
  return 2;
}

constexpr const char* kUsage =
    "usage: fake_robot_service --script FILE [--record FILE] [--domain N] [--exit-on-eof]\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "fake_robot_service: %s\n%s", why.c_str(), kUsage);
  std::fprintf(stderr, "fake_robot_service --help explains the options and the script.\n");
  return 2;
}

// The script format in brief; tools/fake_robot/script.hpp has it in full.
constexpr const char* kHelp = R"(
A stand-in for the robot's services on this computer: it answers the requests of the SDK's
clients over DDS on the loopback interface from a script, records what it receives, and runs
until SIGINT (Ctrl-C) or SIGTERM. "READY" on standard output means every endpoint exists.

Options:
  --script FILE   the JSON script of services and their answers (required)
  --record FILE   append one JSON line per request and sample received
  --domain N      the DDS domain id, 0 to 232 (default 0, the clients' domain)
  --exit-on-eof   also leave when standard input reaches its end (for test harnesses that keep
                  a pipe to it open, so that it never outlives them)
  --help          this text

Script (JSON):
  {"services": {"rt/LocoApiTopic": {"2017": [{"body": "{\"mode\":2}"}],
                                    "*": [{"status": 0, "body": "{}"}]}},
   "gripper": true}
  A service listens on its name + "Req" and answers on its name + "Resp". The answer is chosen
  by the request header's "api_id" (a decimal key), else by "*"; each list gives one step per
  request, its last step repeating. Without a list the answer is {"status":0} and an empty body.
  A step's keys: "status" (integer or text, default 0), "header" (exact header text), "body"
  (exact body text), "echo" (true: the request's body), "delay_ms", "no_answer",
  "foreign_first" and "intermediate" (stray answers before the real one), "foreign_after"
  (stray answers right after it), "malformed", "duplicate", and "events": [{"topic", "header",
  "body", "repeat", "rate", ...}] published on an event topic after the answer ("repeat": N
  copies, all at once or "rate" per second).
  Other top-level keys: "gripper" (true: record rt/gripper_control), "watch" (a list of
  {"topic", "type"} to record), "event_topics", "raw_echo", "record" (false: no request records),
  "keep_all" (true: the answer and event writers keep every sample).

Sample script, answering every service the examples use:
  %s
)";

void print_help() {
  std::printf("%s", kUsage);
  std::printf(kHelp, CORVANE_FAKE_ROBOT_SAMPLE);
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, record_path;
  unsigned long domain = 0;
  bool exit_on_eof = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      print_help();
      return 0;
    } else if (arg == "--script") {
      const char* v = value();
      if (v == nullptr) return usage("--script needs a file");
      script_path = v;
    } else if (arg == "--record") {
      const char* v = value();
      if (v == nullptr) return usage("--record needs a file");
      record_path = v;
    } else if (arg == "--domain") {
      const char* v = value();
      char* end = nullptr;
      if (v != nullptr) domain = std::strtoul(v, &end, 10);
      if (v == nullptr || *v == '\0' || *end != '\0' || domain > 232)
        return usage("--domain needs a number from 0 to 232");
    } else if (arg == "--exit-on-eof") {
      exit_on_eof = true;
    } else if (arg == "--ignore-stdin") {
      // Once needed to outlive a closed standard input; that is the default now, and scripts
      // written before may still pass it.
    } else {
      return usage("unknown argument " + std::string(arg));
    }
  }
  if (script_path.empty()) return usage("--script is required");

  std::ifstream in(script_path);
  if (!in) return bad_input("cannot read " + script_path);
  std::stringstream text;
  text << in.rdbuf();
  auto script = corvane_tools::fake_robot::parse_script(text.str());
  if (!script) return bad_input(script.error());
  auto log = corvane_tools::fake_robot::RecordLog::open(record_path);
  if (!log) return bad_input(log.error());

  // Block the stop signals here and so in every thread started from here on, and take them on one
  // thread of our own, which may then call into DDS.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  auto service =
      FakeRobotService::create(std::move(*script), std::move(*log), static_cast<uint16_t>(domain));
  if (!service) {
    std::fprintf(stderr, "fake_robot_service: %s\n", service.error().c_str());
    return 1;
  }
  // Both watchers end only with the process; they are detached and the process leaves through
  // _Exit, so neither is ever joined. Both may ask for the stop (a harness closes our input and
  // sends SIGTERM), the second one after the service is gone.
  static std::mutex stop_mutex;
  static FakeRobotService* serving = service->get();
  auto request_stop = [] {
    std::lock_guard lock(stop_mutex);
    if (serving != nullptr) serving->stop();
  };
  std::thread([request_stop, stop_signals] {
    int sig = 0;
    sigwait(&stop_signals, &sig);
    request_stop();
  }).detach();
  if (exit_on_eof) {
    std::thread([request_stop] {
      char buf[256];
      while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
      }
      request_stop();
    }).detach();
  }

  std::printf("READY\n");
  std::fflush(stdout);
  serving->run();
  // Every DDS entity goes, so that peers see us leave at once.
  {
    std::lock_guard lock(stop_mutex);
    serving = nullptr;
  }
  service->reset();
  corvane_sdk::dds::delete_process_participants();
  std::fflush(nullptr);
  std::_Exit(0);
}
