// Shared pieces of the end-to-end tests: clients with the tests' startup wait, a clock, and a
// bounded wait on a DDS reader.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "sdk/src/dds/reader.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "tests/cpp/support/fake_robot.hpp"

namespace dds_e2e {

using corvane_sdk::dds::rpc::RpcClient;
using corvane_sdk::types::Duration;
using corvane_test::FakeRobot;
using Clock = std::chrono::steady_clock;

// Long enough for a new client to discover the fake service and be matched before its first
// request goes out; measured on loopback in a private network namespace under ctest -j8 load.
inline constexpr Duration kStartupWait = Duration::from_millis(300);

inline std::shared_ptr<RpcClient> make_client(const std::string& topic,
                                              Duration startup_wait = kStartupWait,
                                              Duration timeout = Duration::from_secs(3)) {
  auto client = RpcClient::create({topic, timeout, startup_wait, 0});
  if (!client) {
    ADD_FAILURE() << client.error().display();
    return nullptr;
  }
  return std::move(*client);
}

inline double millis_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The next item of `reader`, waiting at most `timeout`.
inline std::optional<corvane_sdk::dds::DdsReader::Item> next_item(
    corvane_sdk::dds::DdsReader& reader, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    auto taken = reader.take();
    if (taken.kind == corvane_sdk::dds::DdsReader::Taken::Kind::Item) return std::move(taken.item);
    if (Clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

inline std::string hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

}  // namespace dds_e2e
