// FakeRobot: drives the fake robot service (tools/fake_robot) from C++ tests and the benchmark.
// It starts the service as a child process with a script, waits for its "READY", reads what it
// recorded and stops it.
//
//   auto robot = FakeRobot::start(R"({"services": {"rt/LocoApiTopic": {"*": [{"body": "{}"}]}}})");
//   ASSERT_TRUE(robot) << robot.error();
//   ... exchanges with an RpcClient on "rt/LocoApiTopic" ...
//   auto requests = (*robot)->records("request", "rt/LocoApiTopicReq");
//
// The service keeps a pipe from this process as its standard input and leaves when it closes, so
// a test that crashes does not leave it running. Records are JSON objects, one per line of the
// record file; a request is recorded before it is answered.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/value.hpp"

extern char** environ;

// The build places the service at build/tools/fake_robot_service; CMake passes that path in.
#ifndef CORVANE_FAKE_ROBOT_PATH
#define CORVANE_FAKE_ROBOT_PATH "fake_robot_service"
#endif

namespace corvane_test {

struct FakeRobotOptions {
  std::chrono::milliseconds ready_timeout{10000};
  std::string executable;  // empty: $CORVANE_FAKE_ROBOT, else the path the build gives
  uint16_t domain = 0;
};

class FakeRobot {
 public:
  using JsonValue = corvane_sdk::json::JsonValue;

  using Options = FakeRobotOptions;

  static std::expected<std::unique_ptr<FakeRobot>, std::string> start(std::string_view script,
                                                                      Options options = {}) {
    std::unique_ptr<FakeRobot> robot(new FakeRobot());
    if (auto ok = robot->launch(script, options); !ok) return std::unexpected(ok.error());
    return robot;
  }

  ~FakeRobot() {
    (void)stop();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  FakeRobot(const FakeRobot&) = delete;
  FakeRobot& operator=(const FakeRobot&) = delete;

  // Asks the service to leave (SIGTERM, and its standard input closed) and waits for it; after
  // 5 s it is killed. Returns its exit status (0 after a clean stop), or -1 when it was killed by
  // a signal. Stopping twice returns the first result.
  std::expected<int, std::string> stop() {
    if (pid_ <= 0) return exit_status_;
    if (stdin_fd_ >= 0) ::close(stdin_fd_);
    stdin_fd_ = -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) break;
      if (r < 0) return std::unexpected(std::string("waitpid failed"));
      if (std::chrono::steady_clock::now() > give_up) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return std::unexpected(std::string("fake robot service did not stop; killed"));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exit_status_;
  }

  // Every record so far, in the order the service wrote them.
  std::vector<JsonValue> records() const {
    std::ifstream in(record_path_);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::vector<JsonValue> out;
    size_t start = 0;
    // A line without its line feed is still being written: leave it for the next read.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      if (auto v = corvane_sdk::json::parse(std::string_view(text).substr(start, nl - start)))
        out.push_back(std::move(*v));
    }
    return out;
  }

  // The records of one kind ("request", "sample", "participant", "publication", "subscription",
  // and "participant_gone", "publication_gone", "subscription_gone"), optionally of one topic.
  std::vector<JsonValue> records(std::string_view kind, std::string_view topic = {}) const {
    std::vector<JsonValue> out;
    for (auto& r : records()) {
      if (text(r, "kind") == kind && (topic.empty() || text(r, "topic") == topic))
        out.push_back(std::move(r));
    }
    return out;
  }

  // Waits until at least `count` records of that kind and topic exist (or the time is up) and
  // returns them.
  std::vector<JsonValue> wait_for(std::string_view kind, std::string_view topic, size_t count,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      auto found = records(kind, topic);
      if (found.size() >= count || std::chrono::steady_clock::now() > end) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // A text field of a record; empty when absent.
  static std::string text(const JsonValue& record, std::string_view key) {
    const JsonValue* v = record.find(key);
    return v != nullptr && v->is_string() ? *v->if_string() : std::string();
  }

  const std::string& record_path() const { return record_path_; }
  pid_t pid() const { return pid_; }

 private:
  FakeRobot() = default;

  std::expected<void, std::string> launch(std::string_view script, const Options& options) {
    std::string exe = options.executable;
    if (exe.empty()) {
      const char* env = std::getenv("CORVANE_FAKE_ROBOT");
      exe = env != nullptr && *env != '\0' ? env : CORVANE_FAKE_ROBOT_PATH;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "fake_robot.XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) return fail("cannot make a temporary directory");
    dir_ = tmpl;
    const std::string script_path = dir_ + "/script.json";
    record_path_ = dir_ + "/records.jsonl";
    {
      std::ofstream out(script_path);
      out << script;
      if (!out) return fail("cannot write " + script_path);
    }
    std::ofstream(record_path_).flush();

    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return fail("pipe failed");
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return fail("pipe failed");
    }
    const std::string domain = std::to_string(options.domain);
    std::vector<const char*> argv{exe.c_str(),    "--script",           script_path.c_str(),
                                  "--record",     record_path_.c_str(), "--domain",
                                  domain.c_str(), "--exit-on-eof",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the child's copies; every other descriptor of ours closes.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int rc = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr,
                           const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_fd_ = in[1];
    if (rc != 0) {
      pid_ = -1;
      ::close(out[0]);
      return fail("cannot start " + exe + ": " + std::to_string(rc));
    }
    auto ready = wait_ready(out[0], options.ready_timeout);
    ::close(out[0]);
    if (!ready) {
      auto status = stop();
      return fail(ready.error() + (status ? " (exit status " + std::to_string(*status) + ")" : ""));
    }
    return {};
  }

  static std::expected<void, std::string> wait_ready(int fd, std::chrono::milliseconds timeout) {
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (seen.find("READY\n") == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return fail("fake robot service not ready in time");
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[256];
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return fail("fake robot service ended before it was ready");
      seen.append(buf, static_cast<size_t>(n));
    }
    return {};
  }

  static std::unexpected<std::string> fail(std::string why) {
    return std::unexpected(std::move(why));
  }

  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int exit_status_ = -1;
  std::string dir_;
  std::string record_path_;
};

}  // namespace corvane_test
