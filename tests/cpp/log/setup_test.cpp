// init_from_env in fresh child processes: each reads its own environment, installs (or not) the
// process-wide subscriber and takes over the DDS implementation's log sink. The child's standard
// error is captured through a pipe.
#include "sdk/src/log/setup.hpp"

#include <dds/dds.h>
#include <dds/ddsrt/log.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "sdk/src/log/log.hpp"

namespace corvane_sdk::log {
namespace {

using Env = std::vector<std::pair<const char*, const char*>>;

std::string run_child(const Env& env, void (*body)()) {
  int fds[2];
  if (pipe(fds) != 0) return "<pipe failed>";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    for (const char* name : {kDebugSwitchVariable, kFilterVariable, kNoColorVariable}) {
      unsetenv(name);
    }
    for (const auto& [name, value] : env)
      setenv(name, value, 1);
    init_from_env();
    body();
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

size_t count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// An RPC-layer debug event, DDS records of three levels written through the DDS implementation's
// own log call, and a real configuration error of the DDS implementation.
void log_everything() {
  event(Level::Debug, "corvane_sdk::rpc", "send rpc request", {Field::i64("api_id", 2000)});
  dds_log(DDS_LC_WARNING, __FILE__, __LINE__, "test", "dds warning %d\n", 1);
  dds_log(DDS_LC_INFO, __FILE__, __LINE__, "test", "dds info\n");
  dds_log(DDS_LC_TRACE, __FILE__, __LINE__, "test", "dds trace\n");
  dds_create_domain(7, "<NotAnElement/>");
}

TEST(InitFromEnvTest, SwitchOffWritesNothingNotEvenTheDdsImplementation) {
  for (const char* value : {"", "0", "yes please"}) {
    EXPECT_EQ(run_child({{kDebugSwitchVariable, value}}, log_everything), "") << value;
  }
  EXPECT_EQ(run_child({}, log_everything), "");
}

TEST(InitFromEnvTest, DefaultFilterShowsRpcOnlyWithoutColour) {
  // The invalid directive makes the whole variable fall back to the default, silently.
  const std::string out = run_child({{kDebugSwitchVariable, " TRUE "},
                                     {kFilterVariable, "cyclonedds=trace,bad target"},
                                     {kNoColorVariable, "1"}},
                                    log_everything);
  EXPECT_EQ(count(out, "\n"), 1u) << out;
  EXPECT_NE(out.find(" DEBUG ThreadId(01) corvane_sdk::rpc: send rpc request api_id=2000\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST(InitFromEnvTest, DdsRecordsAreForwardedOnceWithTheirLevel) {
  // At debug the DDS implementation's tracing categories are on as well, so both of its sinks see
  // the warning: it must still come out once.
  const std::string out = run_child(
      {{kDebugSwitchVariable, "on"}, {kFilterVariable, "cyclonedds=debug"}, {kNoColorVariable, ""}},
      log_everything);
  EXPECT_EQ(
      count(out, "\x1b[33m WARN\x1b[0m ThreadId(01) \x1b[2mcyclonedds:\x1b[0m dds warning 1\n"), 1u)
      << out;
  EXPECT_EQ(count(out, "\x1b[32m INFO\x1b[0m ThreadId(01) \x1b[2mcyclonedds:\x1b[0m dds info\n"),
            1u);
  EXPECT_EQ(count(out, "\x1b[31mERROR\x1b[0m"), 1u) << out;  // the configuration error
  EXPECT_EQ(count(out, "dds trace"), 0u);
  EXPECT_EQ(count(out, "corvane_sdk::rpc"), 0u);
}

TEST(InitFromEnvTest, RunsOnceReadingTheEnvironmentOnlyTheFirstTime) {
  const std::string out = run_child({{kDebugSwitchVariable, "0"}}, [] {
    setenv(kDebugSwitchVariable, "1", 1);
    init_from_env();
    log_everything();
  });
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace corvane_sdk::log
