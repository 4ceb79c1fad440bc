// fake_robot_service --script FILE [--record FILE] [--domain N] [--ignore-stdin]
//
// Serves the script's services until SIGTERM or SIGINT, or until its standard input closes: a
// test harness keeps a pipe to it open, so the service goes away with the harness even when the
// harness crashes. Prints "READY" on standard output once every endpoint exists.
// Exit status: 0 after a clean stop, 2 for bad arguments or a bad script, 1 when DDS fails.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tools/fake_robot/service.hpp"

namespace {

using corvane_tools::fake_robot::FakeRobotService;

int bad_input(const std::string& why) {
  std::fprintf(stderr, "fake_robot_service: %s\n", why.c_str());
  return 2;
}

int usage(const char* why) {
  std::fprintf(stderr,
               "fake_robot_service: %s\n"
               "usage: fake_robot_service --script FILE [--record FILE] [--domain N] "
               "[--ignore-stdin]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, record_path;
  unsigned long domain = 0;
  bool watch_stdin = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--script") {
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
    } else if (arg == "--ignore-stdin") {
      watch_stdin = false;
    } else {
      return usage("unknown argument");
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

  // Block the stop signals in every thread (the DDS library's threads inherit the mask) and take
  // them on one thread of our own, which may then call into DDS.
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
  FakeRobotService* s = service->get();
  // Both watchers end only with the process; they are detached and the process leaves through
  // _Exit, so neither is ever joined.
  std::thread([s, stop_signals] {
    int sig = 0;
    sigwait(&stop_signals, &sig);
    s->stop();
  }).detach();
  if (watch_stdin) {
    std::thread([s] {
      char buf[256];
      while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
      }
      s->stop();
    }).detach();
  }

  std::printf("READY\n");
  std::fflush(stdout);
  s->run();
  service->reset();  // deletes every DDS entity, so peers see us leave at once
  std::fflush(nullptr);
  std::_Exit(0);
}
