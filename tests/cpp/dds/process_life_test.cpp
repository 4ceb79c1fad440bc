// Clients at the start and the end of a process: each case runs process_life.cpp as a process of
// its own against the fake robot service, and judges how it ends and what the service saw. Every
// case must end with status 0, no sanitizer report, and within kExitSeconds of beginning to exit;
// where the service stays up, the participant and every endpoint it saw of the process must be
// withdrawn at once, and a gripper command or note written last must have reached it byte for
// byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cpp/dds/process_life.hpp"
#include "tests/cpp/support/fake_robot.hpp"

extern char** environ;

#ifndef PROCESS_LIFE_PATH
#define PROCESS_LIFE_PATH "process_life"
#endif

namespace {

using corvane_test::FakeRobot;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kScript = std::string(R"({"gripper": true, "watch": [{"topic": ")") +
                            process_life::kOwnTopic + R"(", "type": ")" + process_life::kOwnType +
                            R"("}],
    "services": {"rt/LocoApiTopic": {"2017": [{"body": "{\"mode\":2}"}]}}})";
// GripperCommand::close(Hand::RIGHT): hand 1, position 1000, force 0, speed 500.
constexpr const char* kGripperHex =
    "00010000"
    "01000000"
    "e8030000"
    "00000000"
    "f4010000";
// One linger time (1 s) and room for a busy machine, far below the lingers of kHeldClients
// clients, or of kDomains domains, in turn.
constexpr double kExitSeconds = 3.5;
static_assert(kExitSeconds < process_life::kDomains && kExitSeconds < process_life::kHeldClients);

// What the driver does when the process says "PAUSE": stop or kill the service, send the process
// SIGTERM, or wait until the service has recorded the process's participant, a writer and a reader.
enum class AtPause { Nothing, Stop, Kill, Sigterm, Announced };

// What the process wrote last, which the service must have received.
enum class Written { Nothing, Gripper, OwnNote };

struct LifeCase {
  const char* name;
  AtPause at_pause = AtPause::Nothing;
  Written written = Written::Nothing;
  int domains = 1;  // a service on each of domains 0 to domains - 1
};

std::ostream& operator<<(std::ostream& os, const LifeCase& c) {
  return os << c.name;
}

// The process_life child: its standard input and output are pipes, its standard error a file.
class Child {
 public:
  explicit Child(const std::string& life_case) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env_text{"PROCESS_LIFE_CASE=" + life_case};
    for (char** e = environ; *e != nullptr; ++e)
      env_text.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : env_text)
      env.push_back(e.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(PROCESS_LIFE_PATH), nullptr};
    if (posix_spawn(&pid_, PROCESS_LIFE_PATH, &actions, nullptr, argv, env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_fd_ = in[1];
    stdout_fd_ = out[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdin_fd_ >= 0) close(stdin_fd_);
    if (stdout_fd_ >= 0) close(stdout_fd_);
    std::filesystem::remove(stderr_path_);
  }

  bool started() const { return pid_ > 0; }

  // The next line of its standard output, or "" when it ends or stays silent for `within`.
  std::string next_line(std::chrono::milliseconds within = 20s) {
    const auto end = Clock::now() + within;
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      pollfd p{stdout_fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
      char chunk[256];
      const ssize_t n = read(stdout_fd_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  void go_on() { (void)!write(stdin_fd_, "go\n", 3); }
  void send_signal(int sig) { kill(pid_, sig); }

  // Its exit status (-1 when a signal ended it or it had to be killed after `within`).
  int wait(std::chrono::milliseconds within = 20s) {
    const auto end = Clock::now() + within;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > end) return -1;  // the destructor kills it
      std::this_thread::sleep_for(1ms);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string stderr_text() const {
    std::ifstream f(stderr_path_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int stdout_fd_ = -1;
  std::string buffer_;
  std::string stderr_path_ = (std::filesystem::temp_directory_path() /
                              ("process_life_" + std::to_string(getpid()) + ".err"))
                                 .string();
};

class ProcessLife : public ::testing::TestWithParam<LifeCase> {};

TEST_P(ProcessLife, EndsCleanlyAndAtOnce) {
  const LifeCase& c = GetParam();
  std::vector<std::unique_ptr<FakeRobot>> robots;
  for (int domain = 0; domain < c.domains; ++domain) {
    FakeRobot::Options options;
    options.domain = static_cast<uint16_t>(domain);
    auto robot = FakeRobot::start(kScript, options);
    ASSERT_TRUE(robot) << robot.error();
    robots.push_back(std::move(*robot));
  }
  FakeRobot& robot = *robots.front();
  Child child(c.name);
  ASSERT_TRUE(child.started());

  std::string line = child.next_line();
  if (line == "PAUSE") {
    if (c.at_pause == AtPause::Sigterm) {
      child.send_signal(SIGTERM);
    } else if (c.at_pause == AtPause::Announced) {
      for (const char* kind : {"participant", "publication", "subscription"})
        ASSERT_FALSE(robot.wait_for(kind, "", 1, 10s).empty()) << kind;
    } else if (c.at_pause != AtPause::Nothing) {
      for (const auto& r : robots)
        kill(r->pid(), c.at_pause == AtPause::Stop ? SIGSTOP : SIGKILL);
    }
    child.go_on();
    line = child.next_line();
  }
  ASSERT_EQ(line, "EXIT") << child.stderr_text();
  const auto exiting = Clock::now();
  const int status = child.wait();
  const double took = std::chrono::duration<double>(Clock::now() - exiting).count();
  if (c.at_pause == AtPause::Stop) {
    for (const auto& r : robots)
      kill(r->pid(), SIGCONT);
  }

  const std::string err = child.stderr_text();
  EXPECT_EQ(status, 0) << err;
  for (const char* report : {"FAIL", "Sanitizer", "runtime error"})
    EXPECT_EQ(err.find(report), std::string::npos) << err;
  EXPECT_LT(took, kExitSeconds);

  if (c.at_pause != AtPause::Stop && c.at_pause != AtPause::Kill) {
    for (auto [seen, gone] : {std::pair{"participant", "participant_gone"},
                              std::pair{"publication", "publication_gone"},
                              std::pair{"subscription", "subscription_gone"}}) {
      const size_t announced = robot.records(seen).size();
      EXPECT_GT(announced, 0u) << seen;
      EXPECT_EQ(robot.wait_for(gone, "", announced, 2s).size(), announced) << gone;
    }
  }
  if (c.written != Written::Nothing) {
    const bool gripper = c.written == Written::Gripper;
    auto samples =
        robot.wait_for("sample", gripper ? "rt/gripper_control" : process_life::kOwnTopic, 1, 2s);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(FakeRobot::text(samples[0], "hex"),
              gripper ? kGripperHex : process_life::kOwnNoteHex);
  }
}

const LifeCase kCases[] = {
    {"namespace_scope"},
    {"made_after_exit"},
    {"made_during_exit", AtPause::Announced},
    {"unacknowledged", AtPause::Stop},
    {"unacknowledged", AtPause::Kill},
    {"several_domains", AtPause::Stop, Written::Nothing, process_life::kDomains},
    {"written_then_exit", AtPause::Nothing, Written::Gripper},
    {"written_then_drop", AtPause::Nothing, Written::Gripper},
    {"own_participant", AtPause::Nothing, Written::OwnNote},
    {"sigterm_to_own_thread", AtPause::Sigterm},
};

std::string case_name(const ::testing::TestParamInfo<LifeCase>& info) {
  static constexpr const char* kServiceSuffix[] = {"", "_service_stopped", "_service_killed", "",
                                                   ""};
  return std::string(info.param.name) + kServiceSuffix[static_cast<int>(info.param.at_pause)];
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessLife, ::testing::ValuesIn(kCases), case_name);

}  // namespace
