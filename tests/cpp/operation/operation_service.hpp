// A service that speaks the operation protocol, played inside the test process on a DDS node
// of its own: it answers every start request on "<base>Req" with a reply on
// "<base>Resp" and publishes the events that the test asks for on the event topic.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/json/reader.hpp"

namespace operation_e2e {

namespace dds = corvane_sdk::dds;
using dds::messages::RpcRespMsg;

class OperationService {
 public:
  struct Request {
    std::string uuid, header, body;
    std::string operation_id;  // from the header, empty when it has none
  };

  OperationService(std::string base, std::string event_topic) {
    auto node = dds::DdsNode::create(0);
    if (!node) {
      ADD_FAILURE() << node.error().display();
      return;
    }
    node_.emplace(std::move(*node));
    auto requests = node_->subscribe_reader(
        {base + "Req", dds::topics::kRpcReqType, dds::QosSet::rpc_request()});
    auto replies = node_->publisher<RpcRespMsg>(
        {base + "Resp", dds::topics::kRpcRespType, dds::QosSet::rpc_response()});
    auto events = node_->publisher<RpcRespMsg>(
        {event_topic, dds::topics::kRpcRespType, dds::QosSet::operation_event()});
    if (!requests || !replies || !events) {
      ADD_FAILURE() << "service endpoints";
      return;
    }
    requests_ = std::move(*requests);
    replies_.emplace(std::move(*replies));
    events_.emplace(std::move(*events));
    thread_ = std::thread([this] { serve(); });
  }
  ~OperationService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Runs on the service thread after a start request was read and before it is answered.
  void before_reply(std::function<void(const Request&)> f) {
    std::lock_guard lock(mutex_);
    before_reply_ = std::move(f);
  }
  void reply_header(std::string header) {
    std::lock_guard lock(mutex_);
    reply_header_ = std::move(header);
  }

  void publish(const std::string& operation_id, const std::string& header,
               const std::string& body = "") {
    auto written = events_->write(RpcRespMsg{operation_id, header, body});
    EXPECT_TRUE(written) << written.error().display();
  }

  // Waits until the client's event reader is matched, so that no published event goes nowhere.
  bool wait_event_reader(int count = 1) {
    for (int i = 0; i < 500; ++i) {
      dds_publication_matched_status_t st{};
      if (dds_get_publication_matched_status(events_->writer(), &st) == 0 &&
          static_cast<int>(st.current_count) >= count) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void serve() {
    while (!stop_) {
      auto taken = requests_->take();
      if (taken.kind != dds::DdsReader::Taken::Kind::Item || !*taken.item) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      RpcRespMsg& m = **taken.item;
      Request r{m.uuid, m.header, m.body, ""};
      if (auto h = corvane_sdk::json::parse(m.header)) {
        if (auto* id = h->find("operation_id"); id && id->if_string())
          r.operation_id = *id->if_string();
      }
      std::function<void(const Request&)> hook;
      std::string header;
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(r);
        hook = before_reply_;
        header = reply_header_;
      }
      if (hook) hook(r);
      auto written = replies_->write(RpcRespMsg{r.uuid, header, ""});
      EXPECT_TRUE(written) << written.error().display();
    }
  }

  std::optional<dds::DdsNode> node_;
  std::unique_ptr<dds::DdsReader> requests_;
  std::optional<dds::DdsPublisher<RpcRespMsg>> replies_;
  std::optional<dds::DdsPublisher<RpcRespMsg>> events_;
  std::mutex mutex_;
  std::function<void(const Request&)> before_reply_;
  std::string reply_header_ = R"({"status":0})";
  std::vector<Request> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace operation_e2e
