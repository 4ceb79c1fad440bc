// Fork safety of the shared paths. A child forked before DDS or the runtime started is an ordinary
// process; a child forked after either started is refused at once on every path (DDS node,
// writers, readers, writes, exchanges, the runtime, operations) and can drop what it inherited
// without waiting for threads that did not survive the fork. The parent carries on unchanged.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "sdk/src/dds/operation/client.hpp"
#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/runtime.hpp"
#include "tests/cpp/dds/e2e_support.hpp"

namespace dds_e2e {
namespace {

namespace op = corvane_sdk::dds::operation;
namespace rt = corvane_sdk::runtime;
using corvane_sdk::CorvaneError;

using corvane_sdk::dds::messages::RpcReqMsg;
const corvane_sdk::dds::topics::TopicSpec kOtherTopic{
    "rt/OtherReq", corvane_sdk::dds::topics::kRpcReqType, corvane_sdk::dds::QosSet::rpc_request()};

constexpr const char* kScript =
    R"({"services": {"rt/TestApiTopic": {"*": [{"body": "{\"mode\":2}"}]}}})";

// Runs `body` in a forked child and returns what it reported: the empty text when all went as
// expected. A child that hangs is ended by its alarm and reported as such.
std::string in_child(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "<pipe failed>";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    alarm(20);
    const std::string report = body();
    if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[1024];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "<child ended abnormally>";
  return out;
}

// "" when `result` is the fork refusal, else what it was instead.
template <class R>
std::string refused(const char* what, const R& result) {
  if (result) return std::string(what) + ": succeeded; ";
  std::string got;
  if constexpr (std::is_same_v<typename R::error_type, std::string>) {
    got = result.error();  // the runtime's own error text
  } else {
    got = result.error().display();
  }
  return got == rt::forked_error().display() ? "" : std::string(what) + ": " + got + "; ";
}

std::string ok(const char* what, const std::expected<std::string, CorvaneError>& result) {
  if (!result) return std::string(what) + ": " + result.error().display() + "; ";
  return *result == R"({"mode":2})" ? "" : std::string(what) + ": body " + *result + "; ";
}

TEST(ForkSafety, ChildForkedBeforeAnythingStartedWorksLikeAnyProcess) {
  auto robot = FakeRobot::start(kScript);
  ASSERT_TRUE(robot) << robot.error();
  auto child = [] {
    if (rt::in_forked_child()) return std::string("marked as forked; ");
    auto client = RpcClient::create({"rt/TestApiTopic", Duration::from_secs(3), kStartupWait, 0});
    if (!client) return client.error().display();
    return ok("child exchange", (*client)->call_with_header(R"({"api_id":1})", "", 1));
  };
  EXPECT_EQ(in_child(child), "");
  auto client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  EXPECT_EQ(ok("parent exchange", client->call_with_header(R"({"api_id":1})", "", 1)), "");
}

// The parent has started the runtime only, DDS only, or both.
class ForkedAfterStart : public ::testing::TestWithParam<const char*> {};

TEST_P(ForkedAfterStart, ChildIsRefusedAtOnceOnEveryPathAndParentCarriesOn) {
  const std::string started = GetParam();
  auto robot = FakeRobot::start(kScript);
  ASSERT_TRUE(robot) << robot.error();
  std::shared_ptr<RpcClient> client;
  std::shared_ptr<op::RpcOperationClient> operations;
  std::optional<corvane_sdk::dds::DdsPublisher<RpcReqMsg>> writer;
  if (started != "dds") {
    ASSERT_TRUE(rt::Runtime::shared());
  }
  if (started != "runtime") {
    client = make_client("rt/TestApiTopic");
    ASSERT_TRUE(client);
    auto made = op::RpcOperationClient::create(client->node(), "rt/TestApiOperationEvent");
    ASSERT_TRUE(made) << made.error().display();
    operations = *made;
    auto other = client->node().publisher<RpcReqMsg>(kOtherTopic);
    ASSERT_TRUE(other) << other.error().display();
    writer.emplace(std::move(*other));
  }
  if (started == "both") {
    ASSERT_EQ(ok("parent exchange", client->call_with_header(R"({"api_id":1})", "", 1)), "");
  }

  auto child = [&] {
    std::string report;
    if (!rt::in_forked_child()) report += "not marked as forked; ";
    report += refused("runtime", rt::Runtime::shared());
    report += refused("new node", corvane_sdk::dds::DdsNode::create(0));
    report += refused("new client", RpcClient::create({"rt/TestApiTopic"}));
    auto channel = op::EventChannel::create();
    {
      op::ApiOperation operation("id", 1, std::move(channel.receiver),
                                 std::make_shared<op::OperationRegistry>());
      report += refused("operation wait", operation.wait());
      report += refused("operation wait_timeout", operation.wait_timeout(Duration::from_secs(1)));
    }
    if (client) {
      report += refused("exchange", client->call_with_header(R"({"api_id":1})", "", 1));
      report += refused("operation start", operations->start(*client, 1, ""));
      report += refused("operation client",
                        op::RpcOperationClient::create(client->node(), "rt/OtherEvent"));
      report += refused("new writer", client->node().publisher<RpcReqMsg>(kOtherTopic));
      report += refused("write", writer->write(RpcReqMsg{"id", "{}", ""}));
      // Releasing inherited entities must not wait for the DDS library's threads.
      writer.reset();
      operations.reset();
      client.reset();
    }
    return report;
  };
  EXPECT_EQ(in_child(child), "");

  EXPECT_FALSE(rt::in_forked_child());
  ASSERT_TRUE(rt::Runtime::shared());
  if (!client) client = make_client("rt/TestApiTopic");
  ASSERT_TRUE(client);
  EXPECT_EQ(ok("parent exchange", client->call_with_header(R"({"api_id":1})", "", 1)), "");
}

INSTANTIATE_TEST_SUITE_P(Started, ForkedAfterStart, ::testing::Values("runtime", "dds", "both"));

}  // namespace
}  // namespace dds_e2e
