// FakeRobotService: a stand-in for the robot's services on the SDK's own DDS layer. It answers
// requests as its script says, records every request and every sample of the watched topics, and
// records which other participants it sees and which topics they announce writers and readers on,
// and when those go.
//
// Everything runs on the thread that calls run(): one wait set over all readers, woken by data,
// by the earliest scheduled answer, or by stop().
#pragma once

#include <dds/dds.h>

#include <chrono>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "tools/fake_robot/record_log.hpp"
#include "tools/fake_robot/script.hpp"

namespace corvane_tools::fake_robot {

class FakeRobotService {
 public:
  // Creates every endpoint of the script on a node of `domain_id`. When it returns,
  // the endpoints exist; peers still need discovery time before they match.
  static std::expected<std::unique_ptr<FakeRobotService>, std::string> create(Script script,
                                                                              RecordLog log,
                                                                              uint16_t domain_id);
  ~FakeRobotService();

  // Serves until stop() is called.
  void run();
  // Safe from any thread (not from a signal handler).
  void stop();

  FakeRobotService(const FakeRobotService&) = delete;
  FakeRobotService& operator=(const FakeRobotService&) = delete;

 private:
  using Clock = std::chrono::steady_clock;
  using Writer = corvane_sdk::dds::DdsPublisher<corvane_sdk::dds::messages::RpcRespMsg>;

  struct Endpoint {
    enum class Kind { Requests, Watch, RawEcho, Participants, Publications, Subscriptions } kind;
    dds_entity_t reader;
    std::string topic;
    std::string type_name;
    size_t index = 0;  // the service (Requests) or the echo writer (RawEcho)
  };
  struct Service {
    ServiceScript script;
    size_t writer;                         // index into writers_
    std::map<std::string, size_t> served;  // requests answered per reply list
  };
  struct Outgoing {
    size_t writer;
    std::vector<uint8_t> bytes;
  };
  // A reply step with events, held until its event writers have matched a reader of the
  // requesting participant (a client makes its event reader just before its first start, and a
  // sample published before the match is lost), or until kEventMatchLimit has passed. Every
  // client of a process is on the process's one participant, so a reader of another client of
  // the same process also counts: a script that serves two speech clients of one process at once
  // may send the events before the second one's reader is matched.
  struct HeldStep {
    const ReplyStep* step;
    size_t writer;
    std::string request_uuid, event_uuid, request_body;
    dds_guid_t requester;
    Clock::time_point give_up;
  };

  FakeRobotService(corvane_sdk::dds::DdsNode node, Script script, RecordLog log)
      : node_(std::move(node)), script_(std::move(script)), log_(std::move(log)) {}
  std::expected<void, std::string> build();
  std::expected<size_t, std::string> add_writer(const std::string& topic, const char* type_name,
                                                corvane_sdk::dds::QosSet qos);
  std::expected<void, std::string> add_reader(Endpoint endpoint, corvane_sdk::dds::QosSet qos);
  std::expected<void, std::string> add_builtin_reader(Endpoint::Kind kind, dds_entity_t topic);

  void drain(const Endpoint& endpoint);
  void drain_builtin(const Endpoint& endpoint);
  void on_request(Service& service, const std::string& topic, std::vector<uint8_t> bytes,
                  const std::optional<dds_guid_t>& requester);
  bool events_matched(const ReplyStep& step, const dds_guid_t& requester) const;
  void release_held();
  void schedule(const ReplyStep& step, size_t writer, const std::string& request_uuid,
                const std::string& event_uuid, const std::string& request_body);
  void send_due();

  corvane_sdk::dds::DdsNode node_;
  Script script_;
  RecordLog log_;
  dds_guid_t own_guid_{};
  dds_entity_t waitset_ = 0;
  dds_entity_t guard_ = 0;
  std::vector<Writer> writers_;
  std::map<std::string, size_t> event_writers_;  // topic -> index into writers_
  std::vector<Service> services_;
  std::vector<Endpoint> endpoints_;
  // The other participants and their writers and readers that are there now, by their instance
  // handle in the discovery readers, to be recorded again when they go.
  struct Announcement {
    std::string topic, type, participant;
  };
  std::map<dds_instance_handle_t, Announcement> announced_;
  // Answers waiting for their time; equal times keep the order in which they were scheduled.
  std::multimap<Clock::time_point, Outgoing> scheduled_;
  std::vector<HeldStep> held_;  // in arrival order
};

}  // namespace corvane_tools::fake_robot
