/*
 * Stands in for scripted robot RPC services over DDS and records what it sees. create makes the
 * node, then build creates a response writer and request reader per scripted service, readers for
 * watched topics, writers for event topics, raw echo pairs and three discovery readers, all on one
 * wait set with a stop guard. run wakes on that wait set and drains every reader; requests go to
 * on_request, which picks a reply step and either schedules its samples into scheduled_ or parks
 * them in held_ until the requester's event readers match. Each pass then calls release_held and
 * send_due, which move held steps into scheduled_ and write whatever is due. Discovery samples
 * feed announced_, so each peer, writer and reader is recorded once on arrival and once when it
 * goes.
 */
#include "tools/fake_robot/service.hpp"

#include <cstdio>
#include <cstring>

#include "sdk/src/dds/raw_sample_type.hpp"
#include "sdk/src/dds/topics.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/util/uuid.hpp"

namespace corvane_tools::fake_robot {
namespace {

using corvane_sdk::dds::QosSet;
using corvane_sdk::dds::messages::RpcRespMsg;
namespace topics = corvane_sdk::dds::topics;
using Fail = std::unexpected<std::string>;

constexpr const char* kIntermediateHeader = "{\"status\":-1}";
// How long a reply step with events waits for its event readers to be matched.
constexpr auto kEventMatchLimit = std::chrono::seconds(2);
// How often held steps are looked at again.
constexpr auto kHeldPoll = std::chrono::milliseconds(1);

// Turns the 16 bytes into 32 lowercase hex digits, high nibble first, so a byte 0x3a becomes "3a";
// used to record participant keys.
std::string guid_hex(const unsigned char (&v)[16]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : v) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

// The request header as a JSON object, when it is one.
std::optional<corvane_sdk::json::JsonValue> header_object(const std::string& header) {
  // A header that does not parse, or parses to a non-object such as an array, yields nullopt, so
  // the caller finds neither api_id nor operation_id.
  auto v = corvane_sdk::json::parse(header);
  if (!v || !v->is_object()) return std::nullopt;
  return std::move(*v);
}

}  // namespace

// The constructor is private, so a service exists only after build has made every endpoint; any
// failure returns its message and drops the half-built service.
std::expected<std::unique_ptr<FakeRobotService>, std::string> FakeRobotService::create(
    Script script, RecordLog log, uint16_t domain_id) {
  auto node = corvane_sdk::dds::DdsNode::create(domain_id);
  if (!node) return Fail(node.error().display());
  std::unique_ptr<FakeRobotService> s(
      new FakeRobotService(std::move(*node), std::move(script), std::move(log)));
  if (auto built = s->build(); !built) return Fail(built.error());
  return s;
}

FakeRobotService::~FakeRobotService() {
  // The wait set and the guard condition are not children of the participant.
  if (waitset_ > 0) dds_delete(waitset_);
  // Both handles start at 0 and stay 0 or negative when build stopped early, so the checks skip
  // handles that were never made.
  if (guard_ > 0) dds_delete(guard_);
}

std::expected<void, std::string> FakeRobotService::build() {
  const dds_entity_t pp = node_.participant();
  // own_guid_ lets drain_builtin skip this process's own participant and endpoints in the
  // discovery data.
  if (dds_get_guid(pp, &own_guid_) != DDS_RETCODE_OK) return Fail("cannot read own participant id");
  waitset_ = dds_create_waitset(DDS_CYCLONEDDS_HANDLE);
  guard_ = dds_create_guardcondition(DDS_CYCLONEDDS_HANDLE);
  if (waitset_ < 0 || guard_ < 0) return Fail("cannot create the wait set");
  // The guard's attach argument is never inspected; run reads the guard itself after every wake.
  if (dds_waitset_attach(waitset_, guard_, guard_) != DDS_RETCODE_OK)
    return Fail("cannot attach the stop condition");

  // Keep-all writers hold every sample of a burst until the client has it; history and
  // reliability are not matched between endpoints, so the client's readers pair with them alike.
  auto writer_qos = [&](QosSet qos) {
    // Keep-all applies when either the QoS preset or the script asks for it.
    qos.keep_all = qos.keep_all || script_.keep_all;
    return qos;
  };
  for (auto& script : script_.services) {
    auto w =
        add_writer(script.base + "Resp", topics::kRpcRespType, writer_qos(QosSet::rpc_response()));
    if (!w) return Fail(w.error());
    services_.push_back({script, *w, {}});
  }
  // Each request reader carries i, its position in services_, so drain can reach that service's
  // script, writer and served counters.
  for (size_t i = 0; i < services_.size(); ++i) {
    auto r = add_reader(
        {Endpoint::Kind::Requests, 0, services_[i].script.base + "Req", topics::kRpcReqType, i},
        QosSet::rpc_request());
    if (!r) return Fail(r.error());
  }
  for (const auto& watch : script_.watch) {
    auto r = add_reader({Endpoint::Kind::Watch, 0, watch.topic, watch.type_name, 0},
                        QosSet::peripheral_command());
    if (!r) return Fail(r.error());
  }
  for (const auto& topic : script_.event_topics) {
    auto w = add_writer(topic, topics::kRpcRespType, writer_qos(QosSet::operation_event()));
    if (!w) return Fail(w.error());
    event_writers_[topic] = *w;
  }
  for (const auto& base : script_.raw_echo) {
    // Echo writers take the plain response QoS, not writer_qos, so the script's keep_all does not
    // reach them; the reader's index is this writer's index.
    auto w = add_writer(base + "Resp", topics::kRpcRespType, QosSet::rpc_response());
    if (!w) return Fail(w.error());
    auto r = add_reader({Endpoint::Kind::RawEcho, 0, base + "Req", topics::kRpcReqType, *w},
                        QosSet::rpc_request());
    if (!r) return Fail(r.error());
  }
  // Discovery readers come last; the first failure is returned as is.
  if (auto r = add_builtin_reader(Endpoint::Kind::Participants, DDS_BUILTIN_TOPIC_DCPSPARTICIPANT);
      !r)
    return r;
  if (auto r = add_builtin_reader(Endpoint::Kind::Publications, DDS_BUILTIN_TOPIC_DCPSPUBLICATION);
      !r)
    return r;
  return add_builtin_reader(Endpoint::Kind::Subscriptions, DDS_BUILTIN_TOPIC_DCPSSUBSCRIPTION);
}

std::expected<size_t, std::string> FakeRobotService::add_writer(const std::string& topic,
                                                                const char* type_name, QosSet qos) {
  // Writers are only ever appended, so the returned index stays valid for the service's lifetime.
  auto w = node_.publisher<RpcRespMsg>(topics::TopicSpec{topic, type_name, qos});
  if (!w) return Fail(w.error().display());
  writers_.push_back(std::move(*w));
  return writers_.size() - 1;
}

std::expected<void, std::string> FakeRobotService::add_reader(Endpoint endpoint, QosSet qos) {
  topics::TopicSpec spec{endpoint.topic, endpoint.type_name.c_str(), qos};
  auto topic = spec.create_topic(node_.participant());
  if (!topic) return Fail(topic.error().display());
  auto dds_qos = qos.to_dds();
  // Readers belong to the participant (an implicit subscriber) and go with it.
  dds_entity_t rd =
      dds_create_reader(node_.participant(), topic->release(), dds_qos.get(), nullptr);
  if (rd < 0) return Fail("cannot create reader on " + endpoint.topic + ": " + dds_strretcode(rd));
  // A read condition on any state stays triggered while a sample remains in the reader, so drain
  // must take everything or the next wait returns at once; the attach argument is the reader but
  // run does not use it.
  dds_entity_t cond = dds_create_readcondition(rd, DDS_ANY_STATE);
  if (cond < 0 || dds_waitset_attach(waitset_, cond, static_cast<dds_attach_t>(rd)) != 0)
    return Fail("cannot wait on reader of " + endpoint.topic);
  endpoint.reader = rd;
  endpoints_.push_back(std::move(endpoint));
  return {};
}

std::expected<void, std::string> FakeRobotService::add_builtin_reader(Endpoint::Kind kind,
                                                                      dds_entity_t topic) {
  // Builtin topics use the default reader QoS and need no topic of our own.
  dds_entity_t rd = dds_create_reader(node_.participant(), topic, nullptr, nullptr);
  if (rd < 0) return Fail(std::string("cannot read discovery data: ") + dds_strretcode(rd));
  dds_entity_t cond = dds_create_readcondition(rd, DDS_ANY_STATE);
  if (cond < 0 || dds_waitset_attach(waitset_, cond, static_cast<dds_attach_t>(rd)) != 0)
    return Fail("cannot wait on discovery data");
  // Discovery endpoints have no topic, type or index.
  endpoints_.push_back({kind, rd, {}, {}, 0});
  return {};
}

void FakeRobotService::stop() {
  // Only raises the guard; run sees it after its current wait returns and exits before draining
  // anything more.
  dds_set_guardcondition(guard_, true);
}

void FakeRobotService::run() {
  for (;;) {
    // Wait forever when nothing is pending; otherwise until the earliest scheduled sample, clamped
    // to 0 when already overdue. With held steps the wait is capped at 1 ms, so a sample due in 30
    // ms still wakes the loop after 1 ms to check matches and give-up times.
    dds_duration_t timeout = DDS_INFINITY;
    if (!scheduled_.empty()) {
      auto wait = scheduled_.begin()->first - Clock::now();
      timeout = std::max<dds_duration_t>(
          0, std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count());
    }
    if (!held_.empty()) {
      timeout = std::min<dds_duration_t>(
          timeout, std::chrono::duration_cast<std::chrono::nanoseconds>(kHeldPoll).count());
    }
    // Whatever woke the wait, every reader is drained, and the result of the wait is not used.
    dds_waitset_wait(waitset_, nullptr, 0, timeout);
    bool stopping = false;
    dds_read_guardcondition(guard_, &stopping);
    if (stopping) return;
    for (const auto& endpoint : endpoints_) {
      if (endpoint.kind == Endpoint::Kind::Participants ||
          endpoint.kind == Endpoint::Kind::Publications ||
          endpoint.kind == Endpoint::Kind::Subscriptions)
        drain_builtin(endpoint);
      else
        drain(endpoint);
    }
    // Held steps are released before send_due, so a released step whose delay is 0 goes out in the
    // same pass.
    release_held();
    send_due();
  }
}

void FakeRobotService::drain(const Endpoint& endpoint) {
  for (;;) {
    corvane_sdk::dds::raw::RxSample rx;
    dds_sample_info_t info;
    void* ptrs[1] = {&rx};
    // Takes one sample at a time until the reader is empty or the take fails.
    if (dds_take(endpoint.reader, ptrs, &info, 1, 1) <= 0) return;
    // Samples without data, such as disposal notices, are still taken so the read condition
    // clears.
    if (!info.valid_data) continue;
    switch (endpoint.kind) {
      case Endpoint::Kind::RawEcho:
        // The floor under an exchange: the same bytes straight back, nothing decoded.
        (void)corvane_sdk::dds::node::write_bytes(writers_[endpoint.index].writer(), rx.bytes);
        break;
      case Endpoint::Kind::Requests: {
        // The participant that wrote the request: its event reader is the one to wait for.
        std::optional<dds_guid_t> requester;
        // The matched publication gives the writer's participant key; when it cannot be looked up,
        // requester stays empty and on_request never holds the step.
        if (dds_builtintopic_endpoint_t* pub =
                dds_get_matched_publication_data(endpoint.reader, info.publication_handle)) {
          requester.emplace();
          std::memcpy(requester->v, pub->participant_key.v, sizeof requester->v);
          dds_builtintopic_free_endpoint(pub);
        }
        on_request(services_[endpoint.index], endpoint.topic, std::move(rx.bytes), requester);
        break;
      }
      case Endpoint::Kind::Watch: {
        RecordLine line;
        line.text("kind", "sample").text("topic", endpoint.topic).text("type", endpoint.type_name);
        // Reads one u8 then three u32 fields in order; the fields are recorded only when all four
        // read, and each u32 is cast to int32_t, so values above INT32_MAX appear negative. The
        // hex dump is appended either way.
        if (endpoint.type_name == topics::kGripperControlType) {
          // Decoded too, so that tests can compare fields instead of bytes.
          auto r = corvane_sdk::dds::cdr::Reader::open(rx.bytes.data(), rx.bytes.size());
          if (r) {
            auto hand = r->u8();
            auto position = r->u32();
            auto force = r->u32();
            auto speed = r->u32();
            if (hand && position && force && speed) {
              line.integer("hand", *hand)
                  .integer("position", static_cast<int32_t>(*position))
                  .integer("force", static_cast<int32_t>(*force))
                  .integer("speed", static_cast<int32_t>(*speed));
            }
          }
        }
        log_.append(std::move(line.hex("hex", rx.bytes)).finish());
        break;
      }
      case Endpoint::Kind::Participants:
      case Endpoint::Kind::Publications:
      case Endpoint::Kind::Subscriptions:
        break;
    }
  }
}

void FakeRobotService::drain_builtin(const Endpoint& endpoint) {
  // Names the records: "participant", "publication" or "subscription", with "_gone" added on
  // withdrawal.
  const char* kind = endpoint.kind == Endpoint::Kind::Participants   ? "participant"
                     : endpoint.kind == Endpoint::Kind::Publications ? "publication"
                                                                     : "subscription";
  auto record = [&](const std::string& what, const Announcement& a) {
    RecordLine line;
    line.text("kind", what);
    if (endpoint.kind != Endpoint::Kind::Participants)
      line.text("topic", a.topic).text("type", a.type);
    log_.append(std::move(line.text("participant", a.participant)).finish());
  };
  for (;;) {
    // Null sample pointers ask for loaned samples, up to 8 per take; each batch is returned at the
    // end of its loop.
    void* samples[8] = {};
    dds_sample_info_t infos[8];
    dds_return_t n = dds_take(endpoint.reader, samples, infos, 8, 8);
    if (n <= 0) return;
    for (dds_return_t i = 0; i < n; ++i) {
      const dds_sample_info_t& info = infos[i];
      // extract removes the entry, so a withdrawal is recorded only once, and handles never
      // recorded, such as our own, produce no record.
      if (info.instance_state != DDS_IST_ALIVE) {
        // A participant, writer or reader went away. Its withdrawal carries only its key, so the
        // record repeats what its announcement said.
        if (auto gone = announced_.extract(info.instance_handle); !gone.empty())
          record(std::string(kind) + "_gone", gone.mapped());
        continue;
      }
      if (!info.valid_data) continue;
      Announcement a;
      if (endpoint.kind == Endpoint::Kind::Participants) {
        const auto* p = static_cast<const dds_builtintopic_participant_t*>(samples[i]);
        // Our own participant is skipped here and our own writers and readers just below.
        if (std::memcmp(p->key.v, own_guid_.v, sizeof own_guid_.v) == 0) continue;
        a.participant = guid_hex(p->key.v);
      } else {
        const auto* ep = static_cast<const dds_builtintopic_endpoint_t*>(samples[i]);
        if (std::memcmp(ep->participant_key.v, own_guid_.v, sizeof own_guid_.v) == 0) continue;
        a = {ep->topic_name, ep->type_name, guid_hex(ep->participant_key.v)};
      }
      // A participant's announcement repeats while it lives: record it once.
      auto [it, first] = announced_.insert_or_assign(info.instance_handle, std::move(a));
      if (first) record(kind, it->second);
    }
    dds_return_loan(endpoint.reader, samples, n);
  }
}

void FakeRobotService::on_request(Service& service, const std::string& topic,
                                  std::vector<uint8_t> bytes,
                                  const std::optional<dds_guid_t>& requester) {
  // The request record has the same three-text layout as the response record.
  bool bad_terminator = false;
  auto request =
      corvane_sdk::dds::messages::decode_rpc_resp(bytes.data(), bytes.size(), bad_terminator);
  // An undecodable request is recorded with its error and bytes when recording is on, and never
  // answered.
  if (!request) {
    if (script_.record) {
      RecordLine line;
      line.text("kind", "request").text("topic", topic).text("error", request.error().display());
      log_.append(std::move(line.hex("hex", bytes)).finish());
    }
    return;
  }
  auto header = header_object(request->header);
  std::optional<int64_t> api_id;
  if (header) {
    if (const auto* id = header->find("api_id")) api_id = id->as_i64();
  }
  if (script_.record) {
    // Recorded before it is answered: whoever holds the answer can read the record.
    RecordLine line;
    line.text("kind", "request")
        .text("topic", topic)
        .text("uuid", request->uuid)
        .text("header", request->header)
        .text("body", request->body);
    if (api_id)
      line.integer("api_id", *api_id);
    else
      line.null("api_id");
    log_.append(std::move(line.hex("hex", bytes)).finish());
  }

  // Picks the reply list by the decimal api_id, falling back to "*", and to a default step when
  // neither exists.
  static const ReplyStep kDefault;
  const ReplyStep* step = &kDefault;
  auto list =
      api_id ? service.script.replies.find(std::to_string(*api_id)) : service.script.replies.end();
  if (list == service.script.replies.end()) list = service.script.replies.find("*");
  if (list != service.script.replies.end()) {
    // served is keyed by list name, so all requests falling to "*" share one count.
    size_t& served = service.served[list->first];
    // Steps are served in order and the last repeats once the list runs out: with two steps,
    // requests get step 0, then 1, 1, 1 and so on.
    step = &list->second[std::min(served, list->second.size() - 1)];
    ++served;
  }

  // Events carry the request uuid unless the header has a string operation_id, which then replaces
  // it.
  std::string event_uuid = request->uuid;
  if (header) {
    if (const auto* op = header->find("operation_id"); op != nullptr && op->is_string())
      event_uuid = *op->if_string();
  }
  // A step is held only when it has events, the requester is known and its event readers are not
  // yet matched; otherwise it is scheduled now. The held step points into service.script, which
  // must not move while it waits.
  if (!step->events.empty() && requester && !events_matched(*step, *requester)) {
    // The answer waits with its events, so that their order around it stays as scripted.
    held_.push_back({step, service.writer, request->uuid, event_uuid, request->body, *requester,
                     Clock::now() + kEventMatchLimit});
    return;
  }
  schedule(*step, service.writer, request->uuid, event_uuid, request->body);
}

bool FakeRobotService::events_matched(const ReplyStep& step, const dds_guid_t& requester) const {
  for (const auto& e : step.events) {
    // at throws when an event's topic is not among script_.event_topics, so every event topic must
    // be declared there.
    const dds_entity_t writer = writers_[event_writers_.at(e.topic)].writer();
    dds_instance_handle_t handles[64];
    // Only the first 64 matched readers are examined; one belonging to the requesting participant
    // counts as found, and every event of the step must find one.
    const dds_return_t n = dds_get_matched_subscriptions(writer, handles, 64);
    bool found = false;
    for (dds_return_t i = 0; i < std::min<dds_return_t>(n, 64) && !found; ++i) {
      if (dds_builtintopic_endpoint_t* sub =
              dds_get_matched_subscription_data(writer, handles[i])) {
        found = std::memcmp(sub->participant_key.v, requester.v, sizeof requester.v) == 0;
        dds_builtintopic_free_endpoint(sub);
      }
    }
    if (!found) return false;
  }
  return true;
}

void FakeRobotService::release_held() {
  const auto now = Clock::now();
  for (auto it = held_.begin(); it != held_.end();) {
    // Keeps holding while before give_up and still unmatched; at give_up (arrival plus 2 s) the
    // step is scheduled anyway.
    if (now < it->give_up && !events_matched(*it->step, it->requester)) {
      ++it;
      continue;
    }
    schedule(*it->step, it->writer, it->request_uuid, it->event_uuid, it->request_body);
    it = held_.erase(it);
  }
}

void FakeRobotService::schedule(const ReplyStep& step, size_t writer,
                                const std::string& request_uuid, const std::string& event_uuid,
                                const std::string& request_body) {
  // Every sample of the step is timed from at, now plus the step's delay.
  const auto at = Clock::now() + std::chrono::milliseconds(step.delay_ms);
  auto put = [&](Clock::time_point when, size_t w, const RpcRespMsg& m, SampleForm form) {
    scheduled_.emplace(when, Outgoing{w, encode_reply(m, form)});
  };
  // With echo set, the request body replaces the scripted body for the answer and the foreign
  // samples.
  const std::string& body = step.echo ? request_body : step.body;
  // Samples due at the same time go out in the order they were scheduled.
  auto put_events = [&](bool before_answer) {
    for (const auto& e : step.events) {
      if (e.before_answer != before_answer) continue;
      const auto first = at + std::chrono::milliseconds(e.delay_ms);
      const RpcRespMsg event{e.uuid.value_or(event_uuid), e.header, e.body};
      for (uint32_t i = 0; i < e.repeat; ++i) {
        // Repeats are spread at rate per second: repeat 3 at rate 10 gives offsets 0, 100 and 200
        // ms after first; rate 0 puts all at first.
        const auto offset = e.rate == 0 ? std::chrono::nanoseconds(0)
                                        : std::chrono::nanoseconds(i * 1'000'000'000ull / e.rate);
        put(first + offset, event_writers_.at(e.topic), event, e.form);
      }
    }
  };
  put_events(true);
  // Foreign samples get a fresh random uuid, so they answer no request; they go before the
  // intermediates and the answer.
  for (uint32_t i = 0; i < step.foreign_first; ++i)
    put(at, writer, {corvane_sdk::util::uuid_v4(), step.header, body}, SampleForm::Normal);
  for (uint32_t i = 0; i < step.intermediate; ++i)
    put(at, writer, {request_uuid, kIntermediateHeader, ""}, SampleForm::Normal);
  // no_answer drops the answer and its duplicate, but the events, intermediates and foreign
  // samples still go.
  if (!step.no_answer) {
    const RpcRespMsg reply{request_uuid, step.header, body};
    put(at, writer, reply, step.form);
    if (step.duplicate) put(at, writer, reply, step.form);
  }
  for (uint32_t i = 0; i < step.foreign_after; ++i)
    put(at, writer, {corvane_sdk::util::uuid_v4(), step.header, body}, SampleForm::Normal);
  put_events(false);
}

void FakeRobotService::send_due() {
  const auto now = Clock::now();
  // Sends every sample due by now, earliest first; each is removed before writing, so a failed
  // write is reported on stderr and not retried.
  while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
    auto node = scheduled_.extract(scheduled_.begin());
    const Outgoing& out = node.mapped();
    if (auto ok = corvane_sdk::dds::node::write_bytes(writers_[out.writer].writer(), out.bytes);
        !ok) {
      std::fprintf(stderr, "fake_robot_service: write failed: %s\n", ok.error().display().c_str());
    }
  }
}

}  // namespace corvane_tools::fake_robot
