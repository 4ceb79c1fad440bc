/*
 * Implements AudioClient's request path. An operation goes through framed_exchange, which
 * registers once (register_client caches the id under client_id_'s lock), draws a request id from
 * the atomic counter, merges both ids into the body object and renders it with body_text. It then
 * hands the text to exchange, which takes or lazily creates the operation's RpcClient and sends
 * with the fixed api_id 0 header. Replies are decoded by the header's templates and checked by
 * ensure_ret_code. A poisoned lock surfaces as CorvaneError::Other with a fixed message.
 */
#include "sdk/src/client/audio/audio_client.hpp"

#include <utility>

#include "sdk/src/client/audio/pcm_text.hpp"
#include "sdk/src/client/audio/replies.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::client::audio {
namespace {

using json::JsonValue;

// Every audio request names the API id 0: the topic alone tells the operations apart.
constexpr int32_t kAudioApiId = 0;

// These fixed messages replace whatever error the lock reports when it is poisoned.
constexpr std::string_view kClientsPoisoned = "audio clients mutex poisoned";
constexpr std::string_view kClientIdPoisoned = "audio client_id mutex poisoned";

CorvaneError poisoned(std::string_view what) {
  return CorvaneError::Other{std::string(what)};
}

}  // namespace

Result<void> ensure_ret_code(int32_t ret_code, std::string ret_msg) {
  if (ret_code == 0) return {};
  return std::unexpected(
      CorvaneError(RpcError{RpcError::RequestFailed{ret_code, std::move(ret_msg)}}));
}

Result<std::shared_ptr<AudioClient>> AudioClient::create() {
  return with_startup_wait(kDefaultStartupWait);
}

Result<std::shared_ptr<AudioClient>> AudioClient::with_startup_wait(types::Duration startup_wait) {
  return std::make_shared<AudioClient>(startup_wait);
}

// The template's topic is never used: each RpcClient gets its operation's topic.
AudioClient::AudioClient(types::Duration startup_wait)
    : options_(service_options("rt/LocoApiTopic", startup_wait)) {}

Result<std::shared_ptr<const dds::rpc::RpcClient>> AudioClient::rpc_client(
    AudioServiceMethod method) const {
  // The enum's value indexes the table, so a value outside the enum's range, such as one made by a
  // cast, is refused before the array is indexed.
  const auto index = static_cast<size_t>(method);
  if (index >= kAudioServiceMethodCount) {
    return std::unexpected(CorvaneError::Other{"unknown audio service method"});
  }
  using Out = Result<std::shared_ptr<const dds::rpc::RpcClient>>;
  auto got = rpc_clients_.with_lock([&](RpcTable& table) -> Out {
    if (table[index]) return table[index];
    // Created while the lock is held, so that concurrent first calls make one client.
    dds::rpc::RpcClientOptions options = options_;
    // Only the topic differs per operation; every other option comes from options_.
    options.service_topic = std::string(service_topic(method));
    auto made = dds::rpc::RpcClient::create(std::move(options));
    if (!made) return std::unexpected(std::move(made.error()));
    table[index] = std::move(*made);
    return table[index];
  });
  // Only a poisoned lock makes with_lock fail. A creation error comes back inside got and is
  // passed through unchanged.
  if (!got) return std::unexpected(poisoned(kClientsPoisoned));
  return std::move(*got);
}

std::string AudioClient::next_request_id() const {
  // Only distinct numbers matter; the order of ids carries no meaning.
  const uint64_t n = request_seq_.fetch_add(1, std::memory_order_relaxed);
  return "audio_req_" + std::to_string(n);
}

Result<std::optional<std::string>> AudioClient::client_id() const {
  // Returns a copy so that the lock is released before any exchange uses the id.
  auto copy = client_id_.with_lock([](std::optional<std::string>& id) { return id; });
  if (!copy) return std::unexpected(poisoned(kClientIdPoisoned));
  return std::move(*copy);
}

Result<std::string> AudioClient::register_client() const {
  auto held = client_id();
  if (!held) return std::unexpected(std::move(held.error()));
  if (*held) return std::move(**held);

  JsonValue::Object body;
  // The registration body carries only a request id and goes through call_raw, so no framing and
  // no nested registration happen.
  body.emplace("request_id", JsonValue(next_request_id()));
  auto reply = call_raw<RegisterClientResponse>(AudioServiceMethod::RegisterClient,
                                                JsonValue(std::move(body)));
  if (!reply) return std::unexpected(std::move(reply.error()));
  // A non-zero ret_code fails before anything is stored, so the next call registers again.
  if (auto ok = ensure_ret_code(reply->ret_code, std::move(reply->ret_msg)); !ok) {
    return std::unexpected(std::move(ok.error()));
  }
  auto stored =
      client_id_.with_lock([&](std::optional<std::string>& id) { id = reply->client_id; });
  if (!stored) return std::unexpected(poisoned(kClientIdPoisoned));
  return std::move(reply->client_id);
}

Result<std::string> AudioClient::ensure_registered() const {
  return register_client();  // which answers from the held id without an exchange
}

Result<void> AudioClient::call_result(AudioServiceMethod method, JsonValue body,
                                      std::optional<RawMember> raw) const {
  auto reply = call_service<ServiceResult>(method, std::move(body), std::move(raw));
  if (!reply) return std::unexpected(std::move(reply.error()));
  return ensure_ret_code(reply->ret_code, std::move(reply->ret_msg));
}

std::string AudioClient::body_text(const JsonValue& body, const std::optional<RawMember>& raw) {
  if (!raw) return json::to_string(body);
  // The object's members in their sorted order with the raw member at its own sorted place: the
  // same text as the object holding that member would give.
  const JsonValue::Object* object = body.if_object();
  // Reserved from the PCM array bound plus the key and some room for the other members, so that a
  // large PCM payload is written without repeated regrowth.
  std::string out;
  out.reserve(pcm_array_size_bound(raw->bytes.size()) + raw->key.size() + 128);
  out.push_back('{');
  bool first = true, placed = false;
  auto separate = [&] {
    if (!first) out.push_back(',');
    first = false;
  };
  auto place_raw = [&] {
    separate();
    json::append_string(out, raw->key);
    out.push_back(':');
    append_pcm_array(out, raw->bytes);
    placed = true;
  };
  // A non-object body has no members, so only the raw member is written, giving {"key":[...]}.
  if (object != nullptr) {
    for (const auto& [key, value] : *object) {
      if (key == raw->key) continue;  // the raw member stands for it
      // The raw member goes in before the first key that sorts after it. For example, members
      // client_id, request_id and session_id with raw key pcm_bytes come out as client_id,
      // pcm_bytes, request_id, session_id.
      if (!placed && raw->key < key) place_raw();
      separate();
      json::append_string(out, key);
      out.push_back(':');
      json::append_value(out, value);
    }
  }
  // If the raw key sorts after every member, or there are no members, it is appended last.
  if (!placed) place_raw();
  out.push_back('}');
  return out;
}

Result<std::string> AudioClient::framed_exchange(AudioServiceMethod method, JsonValue body,
                                                 std::optional<types::Duration> timeout,
                                                 std::optional<RawMember> raw) const {
  // Registration comes first, so a failed one sends nothing for the operation and draws no request
  // id.
  auto id = ensure_registered();
  if (!id) return std::unexpected(std::move(id.error()));
  std::string request_id = next_request_id();

  JsonValue::Object object;
  if (JsonValue::Object* own = body.if_object()) {
    object = std::move(*own);
  } else if (!body.is_null()) {
    object.emplace("value", std::move(body));
  }
  object.insert_or_assign("client_id", JsonValue(std::move(*id)));
  object.insert_or_assign("request_id", JsonValue(std::move(request_id)));
  return exchange(method, body_text(JsonValue(std::move(object)), raw), timeout);
}

Result<std::string> AudioClient::exchange(AudioServiceMethod method, std::string body,
                                          std::optional<types::Duration> timeout) const {
  // A poisoned table lock or a failed RpcClient creation returns before anything is sent.
  auto rpc = rpc_client(method);
  if (!rpc) return std::unexpected(std::move(rpc.error()));
  // The same header on every request: written once, and never destroyed, since a thread may still
  // be calling while the process exits.
  static const std::string& header = *new std::string(dds::rpc::api_id_header(kAudioApiId));
  return (*rpc)->call_with_header(header, std::move(body), kAudioApiId, timeout);
}

}  // namespace corvane_sdk::client::audio
