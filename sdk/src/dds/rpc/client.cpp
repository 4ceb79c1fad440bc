#include "sdk/src/dds/rpc/client.hpp"

#include <deque>
#include <mutex>
#include <variant>

#include "sdk/src/dds/rpc/status.hpp"
#include "sdk/src/log/log.hpp"
#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/runtime.hpp"
#include "sdk/src/util/unicode.hpp"
#include "sdk/src/util/uuid.hpp"

namespace corvane_sdk::dds::rpc {
namespace {

constexpr std::string_view kTarget = "corvane_sdk::rpc";
constexpr size_t kHeaderPreview = 200;
constexpr size_t kBodyPreview = 300;

using log::Field;
using log::Level;

bool log_on(Level level) {
  return log::level_enabled(level) && log::enabled(level, kTarget);
}

// The error of a failing reply status; `message` is the body, or the header when the body is
// blank.
CorvaneError status_error(int32_t status, std::string message) {
  switch (status) {
    case 100:
      return RpcError{RpcError::Timeout{Duration{}}};
    case 400:
      return RpcError{RpcError::BadRequest{std::move(message)}};
    case 409:
      return RpcError{RpcError::StateConflict{std::move(message)}};
    case 429:
      return RpcError{RpcError::TooFrequent{std::move(message)}};
    case 500:
      return RpcError{RpcError::InternalServerError{std::move(message)}};
    case 501:
      return RpcError{RpcError::ServerRefused{std::move(message)}};
    case 502:
      return RpcError{RpcError::StateTransitionFailed{std::move(message)}};
    case 503:
      return RpcError{RpcError::LowBattery{std::move(message)}};
    default:
      return RpcError{RpcError::RequestFailed{status, std::move(message)}};
  }
}

}  // namespace

// The exchange in progress, as the response reader's listener sees it. The listener keeps only
// what that exchange can use: the replies with its uuid up to the first final one, or a read
// error (and, with debug logging on, a bounded number of foreign uuids to log). Everything else
// (replies for other clients, late answers to earlier exchanges, anything that arrives while no
// exchange is in progress) is dropped at once, so a flood of foreign traffic costs no memory.
struct RpcClient::Inbox {
  struct Live {
    std::string uuid;
    // In arrival order: the exchange's own samples, decoded by the exchange itself, and the read
    // errors and foreign uuids it is to log.
    std::deque<std::variant<DdsReader::Sample, DdsReader::Item>> items;
    size_t foreign_notices = 0;  // foreign uuids queued for the log
    // A final reply (any status but -1) or a read error is queued: the exchange ends there, so
    // nothing after it is kept.
    bool settled = false;
  };

  // How many foreign replies one exchange logs ("ignoring response for a different request
  // uuid"); under a flood with debug logging on, the lines beyond are left out.
  static constexpr size_t kMaxForeignNotices = 1024;

  // Runs on the listener thread for every sample. Only the sample's head is read here: a foreign
  // reply's body is never touched, and the exchange decodes its own.
  void accept(DdsReader::Sample&& sample) {
    std::lock_guard lock(mutex);
    if (!live || live->settled) return;
    std::optional<messages::RecordHead> head = sample.head();
    if (head && head->uuid != live->uuid) {
      // Logged by the exchange itself, on the caller's thread, so its line reads as every other
      // line of the exchange. Only the uuid is kept, and only so many, however many come.
      if (live->foreign_notices >= kMaxForeignNotices || !log_on(Level::Debug)) return;
      ++live->foreign_notices;
      live->items.emplace_back(
          DdsReader::Item(messages::RpcRespMsg{std::move(head->uuid), {}, {}}));
    } else {
      // Its own reply, or a sample whose head does not decode: the exchange's decoding gives the
      // read error.
      live->settled = !head || parse_status_from_header(head->header).value_or(0) != -1;
      live->items.emplace_back(std::move(sample));
    }
    waiter.notify();
  }

  // Makes an exchange the live one, until end().
  void begin(std::string uuid) {
    std::lock_guard lock(mutex);
    live.emplace();
    live->uuid = std::move(uuid);
    waiter.reset();  // a wake-up meant for an earlier exchange
  }
  void end() {
    std::optional<Live> ended;  // freed outside the lock
    std::lock_guard lock(mutex);
    ended.swap(live);
  }

  // The next item for the live exchange, if one has come.
  std::optional<std::variant<DdsReader::Sample, DdsReader::Item>> next() {
    std::lock_guard lock(mutex);
    if (!live || live->items.empty()) return std::nullopt;
    auto item = std::move(live->items.front());
    live->items.pop_front();
    return item;
  }

  std::mutex mutex;
  std::optional<Live> live;
  runtime::Waiter waiter;  // woken by the listener when an item is queued, and by the deadline
};

std::string base_topic(std::string_view service_topic) {
  std::string_view t = util::trim_unicode_ws(service_topic);
  if (t.empty()) return "rt/LocoApiTopic";
  if (t.ends_with("Req"))
    t.remove_suffix(3);
  else if (t.ends_with("Resp"))
    t.remove_suffix(4);
  return std::string(t);
}

std::expected<std::shared_ptr<RpcClient>, CorvaneError> RpcClient::create(
    RpcClientOptions options) {
  auto node = DdsNode::create(options.domain_id);
  if (!node) return std::unexpected(std::move(node.error()));
  std::string base = base_topic(options.service_topic);
  topics::TopicSpec request_spec{base + "Req", topics::kRpcReqType, QosSet::rpc_request()};
  topics::TopicSpec response_spec{base + "Resp", topics::kRpcRespType, QosSet::rpc_response()};
  // Each failure returns at once; what was made so far (node, writer) is released with it.
  auto writer = node->publisher<messages::RpcReqMsg>(request_spec);
  if (!writer) return std::unexpected(std::move(writer.error()));
  auto reader = node->subscribe_reader(response_spec);
  if (!reader) return std::unexpected(std::move(reader.error()));
  auto inbox = std::make_shared<Inbox>();
  (*reader)->deliver_to([inbox](DdsReader::Sample&& sample) { inbox->accept(std::move(sample)); });
  return std::shared_ptr<RpcClient>(new RpcClient(std::move(*node), std::move(*writer),
                                                  std::move(*reader), std::move(inbox),
                                                  std::move(base), options));
}

RpcClient::RpcClient(DdsNode node, DdsPublisher<messages::RpcReqMsg> writer,
                     std::unique_ptr<DdsReader> responses, std::shared_ptr<Inbox> inbox,
                     std::string service_topic, const RpcClientOptions& options)
    : node_(std::move(node)),
      request_writer_(std::move(writer)),
      inbox_(std::move(inbox)),
      responses_(std::move(responses)),
      service_topic_(std::move(service_topic)),
      timeout_(options.timeout),
      startup_wait_(options.startup_wait) {}

std::expected<std::string, CorvaneError> RpcClient::call_with_header(
    std::string header, std::string body, int32_t api_id, std::optional<Duration> timeout) const {
  // Before anything inherited across a fork is touched: the response lock may be held forever.
  if (auto usable = runtime::ensure_not_forked(); !usable) {
    return std::unexpected(std::move(usable.error()));
  }
  // Timers (startup wait, deadline) are served by the process-wide runtime, made on first use.
  auto runtime = runtime::Runtime::shared();
  if (!runtime) return std::unexpected(CorvaneError(CorvaneError::Other{runtime.error()}));

  // The startup wait is served once per client, by whichever exchange gets here first, before
  // the lock and outside the time-out. Exchanges that arrive meanwhile do not wait for it.
  if (!startup_wait_.is_zero() && !startup_done_.exchange(true, std::memory_order_acq_rel)) {
    if (log_on(Level::Debug)) {
      log::event(Level::Debug, kTarget, "initial startup wait before first rpc call",
                 {Field::display("service_topic", service_topic_),
                  Field::u64("startup_wait_ms", startup_wait_.as_millis())});
    }
    (*runtime)->sleep_for(startup_wait_);
  }

  std::lock_guard guard(responses_lock_);
  return exchange_locked(std::move(header), std::move(body), api_id, timeout.value_or(timeout_));
}

std::expected<std::string, CorvaneError> RpcClient::exchange_locked(std::string header,
                                                                    std::string body,
                                                                    int32_t api_id,
                                                                    const Duration& timeout) const {
  messages::RpcReqMsg request{util::uuid_v4(), std::move(header), std::move(body)};
  const std::string& uuid = request.uuid;
  if (log_on(Level::Debug)) {
    log::event(Level::Debug, kTarget, "send rpc request",
               {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
                Field::display("request_uuid", uuid),
                Field::display("header", preview_for_log(request.header, kHeaderPreview)),
                Field::display("body", preview_for_log(request.body, kBodyPreview))});
  }

  // Live before the write: the reply may be back before the write returns.
  inbox_->begin(uuid);
  struct EndLive {
    Inbox& inbox;
    ~EndLive() { inbox.end(); }
  } end_live{*inbox_};
  if (auto written = node::write_bytes(request_writer_.writer(), messages::encode(request));
      !written) {
    const auto& publish = std::get<DdsError::PublishFailed>(written.error().dds()->kind);
    return std::unexpected(
        RpcError{RpcError::BadRequest{"Failed to send request: " + publish.message}});
  }

  // The deadline is fixed once, after the write: skipped answers do not extend it.
  const auto deadline = types::deadline_after(runtime::Clock::now(), timeout);
  std::optional<runtime::Runtime::Timer> timer;  // armed the first time the inbox runs dry

  for (;;) {
    // An item already queued is taken even when the deadline has passed.
    auto next = inbox_->next();
    if (!next) {
      if (runtime::Clock::now() >= deadline) {
        if (log_on(Level::Warn)) {
          log::event(Level::Warn, kTarget, "rpc timeout",
                     {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
                      Field::display("request_uuid", uuid),
                      Field::u64("timeout_ms", timeout.as_millis())});
        }
        return std::unexpected(RpcError{RpcError::Timeout{timeout}});
      }
      if (!timer)
        timer.emplace(runtime::Runtime::if_created()->notify_at(deadline, inbox_->waiter));
      inbox_->waiter.wait();
      continue;
    }

    // Decoded here, on the caller's thread, outside the inbox's lock.
    DdsReader::Item item = std::holds_alternative<DdsReader::Sample>(*next)
                               ? responses_->decode(std::get<DdsReader::Sample>(std::move(*next)))
                               : std::get<DdsReader::Item>(std::move(*next));
    if (!item) {
      if (log_on(Level::Warn)) {
        log::event(Level::Warn, kTarget, "rpc receive error",
                   {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
                    Field::display("request_uuid", uuid), Field::display("error", item.error())});
      }
      return std::unexpected(DdsError{DdsError::ReceiveFailed{std::move(item.error())}});
    }
    messages::RpcRespMsg& reply = *item;
    if (reply.uuid != uuid) {
      if (log_on(Level::Debug)) {
        log::event(
            Level::Debug, kTarget, "ignoring response for a different request uuid",
            {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
             Field::display("request_uuid", uuid), Field::display("response_uuid", reply.uuid)});
      }
      continue;
    }
    const int32_t status = parse_status_from_header(reply.header).value_or(0);
    if (log_on(Level::Debug)) {
      log::event(Level::Debug, kTarget, "recv rpc response",
                 {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
                  Field::display("request_uuid", uuid), Field::display("response_uuid", reply.uuid),
                  Field::i64("status_code", status),
                  Field::display("header", preview_for_log(reply.header, kHeaderPreview)),
                  Field::display("body", preview_for_log(reply.body, kBodyPreview))});
    }
    if (status == -1) {
      if (log_on(Level::Debug)) {
        log::event(Level::Debug, kTarget, "ignoring intermediate status=-1",
                   {Field::display("service_topic", service_topic_), Field::i64("api_id", api_id),
                    Field::display("request_uuid", uuid)});
      }
      continue;
    }
    if (status == 0) return std::move(reply.body);
    std::string message =
        util::is_blank(reply.body) ? std::move(reply.header) : std::move(reply.body);
    return std::unexpected(status_error(status, std::move(message)));
  }
}

}  // namespace corvane_sdk::dds::rpc
