// AudioClient: the SDK's handle to the robot's audio service.
//
// The audio service offers each operation as a service of its own ("rt/corvane/audio/<name>",
// see AudioServiceMethod), so the client keeps one RpcClient per operation, made on that
// operation's first call from the options template and kept for the client's life: the first call
// of every operation creates its DDS endpoints (on the process's one participant) and serves the
// startup wait once, later calls reuse both. Construction creates nothing and sends nothing.
//
// The service wants every client to register first: register_client asks
// "rt/corvane/audio/register_client" for a client id, and every later request carries that id and
// a request id of its own ("audio_req_<n>", n counting from 1 per client) in its body. Any
// operation registers by itself when no id is held yet; a failed registration stores nothing, so
// the next call tries again.
//
// Every request carries the header {"api_id":0}; its body is a JSON object written compactly with
// its keys sorted. A reply is decoded whole into its record before its "ret_code" is looked at,
// then a non-zero code becomes RpcError::RequestFailed with the code and "ret_msg".
//
// One instance may serve any number of threads: calls of one operation are serialised by that
// operation's RpcClient, calls of different operations run side by side. Two short locks guard the
// RpcClient table and the client id; neither is ever held over an exchange or a startup wait.
// Concurrent first calls may each register: each goes on with the id it was given and the slot
// keeps the last one stored.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/enums.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"
#include "sdk/src/client/audio/options.hpp"
#include "sdk/src/client/audio/replies.hpp"
#include "sdk/src/client/audio/service_method.hpp"
#include "sdk/src/client/audio/session_info.hpp"
#include "sdk/src/client/service_client.hpp"
#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/runtime/poisonable_lock.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::client::audio {

using client::Result;

// 0: success, the message dropped. Anything else: RpcError::RequestFailed with the code as status
// and the message, whose display text is "RPC error: Request failed with status N: msg".
Result<void> ensure_ret_code(int32_t ret_code, std::string ret_msg);

// The exchange time-out of connect_bluetooth_device: max(timeout_ms, 0) + 2000 ms.
types::Duration connect_timeout(int32_t timeout_ms);

// A member whose value is an array of byte values, written straight into the request body at its
// key's sorted place among the object's own members: PCM data too large to build as JsonValues
// first, and written once, into the body's own buffer.
struct RawMember {
  std::string_view key;
  std::vector<uint8_t> bytes;
};

class AudioClient {
 public:
  // With the default startup wait of 3 s. Neither constructor creates or sends anything, nor
  // fails; they return results like every SDK client's constructor.
  static Result<std::shared_ptr<AudioClient>> create();
  // A zero duration means that no operation's RpcClient waits before its first exchange.
  static Result<std::shared_ptr<AudioClient>> with_startup_wait(types::Duration startup_wait);

  // --- Core --------------------------------------------------------------------------------------

  // The operation's RpcClient, made on first use under the table's lock (so that two threads
  // needing it at once make one). A creation failure is returned and nothing is stored, so the
  // next call tries again.
  Result<std::shared_ptr<const dds::rpc::RpcClient>> rpc_client(AudioServiceMethod method) const;
  // "audio_req_" and the counter's value before it is advanced; every call draws a new number.
  std::string next_request_id() const;
  // The id held since the first successful registration, or none. Sends nothing.
  Result<std::optional<std::string>> client_id() const;

  // The held id, or a registration's new one (an exchange on register_client with the body
  // {"request_id": ...}, which draws a request id). A failure stores nothing.
  Result<std::string> register_client() const;
  // The held id without an exchange, else register_client().
  Result<std::string> ensure_registered() const;

  // The request framing of every operation after registration: registers if needed, draws a
  // request id, shapes `body` into an object (null: {}; an object: as it is; anything else:
  // {"value": body}), sets "client_id" and "request_id" in it (replacing members of those names),
  // then call_raw. `raw`, when given, is written into the body text as one more member.
  template <class T>
  Result<T> call_service(AudioServiceMethod method, json::JsonValue body,
                         std::optional<RawMember> raw = std::nullopt) const {
    return dds::rpc::decode_reply<T>(
        framed_exchange(method, std::move(body), std::nullopt, std::move(raw)));
  }
  // The same with a time-out of the exchange other than the default 5 s.
  template <class T>
  Result<T> call_service_with_timeout(AudioServiceMethod method, json::JsonValue body,
                                      types::Duration timeout) const {
    return dds::rpc::decode_reply<T>(
        framed_exchange(method, std::move(body), timeout, std::nullopt));
  }
  // One exchange of `body` as it is (no ids added) on the operation's RpcClient with the header
  // {"api_id":0}; the reply trimmed, a blank one read as "{}", decoded into T.
  template <class T>
  Result<T> call_raw(AudioServiceMethod method, const json::JsonValue& body,
                     std::optional<types::Duration> timeout = std::nullopt) const {
    return dds::rpc::decode_reply<T>(exchange(method, body_text(body, std::nullopt), timeout));
  }
  // call_service for the operations without reply data: the reply read as ServiceResult, then its
  // ret_code checked.
  Result<void> call_result(AudioServiceMethod method, json::JsonValue body,
                           std::optional<RawMember> raw = std::nullopt) const;

  // --- Players and PCM sending -------------------------------------------------------------------
  // The service names each player by the session id of its init reply; nothing here keeps or
  // checks session ids (nor those of recorders and capture streams).
  // The whole reply (ret_code 0, ret_msg as sent, the new session id).
  Result<InitPlayerResponse> init_player(PlayerInitOptions options) const;
  Result<void> start_player(int64_t session_id) const;
  Result<void> pause_player(int64_t session_id) const;
  Result<void> stop_player(int64_t session_id) const;
  Result<void> reset_player(int64_t session_id) const;
  Result<void> destroy_player(int64_t session_id) const;
  // On "set_volume". A NaN or infinite volume is sent as null; nothing is clamped.
  Result<void> set_player_volume(int64_t session_id, float volume) const;
  Result<PlayerInfo> get_player_info(int64_t session_id) const;
  // The bytes go out whole in this one request as "pcm_bytes", a JSON array of their values.
  Result<void> send_pcm_data(int64_t session_id, std::vector<uint8_t> pcm_bytes) const;

  // --- Recorders ---------------------------------------------------------------------------------
  Result<InitRecorderResponse> init_recorder(RecorderInitOptions options) const;
  Result<void> start_recorder(int64_t session_id) const;
  Result<void> pause_recorder(int64_t session_id) const;
  Result<void> stop_recorder(int64_t session_id) const;
  Result<void> destroy_recorder(int64_t session_id) const;
  Result<RecorderInfo> get_recorder_info(int64_t session_id) const;

  // --- Direction of arrival, system volume and mute ----------------------------------------------
  Result<int32_t> get_doa_angle() const;
  // A NaN or infinite volume is sent as null; nothing is clamped.
  Result<void> set_system_volume(float volume) const;
  Result<float> get_system_volume() const;
  Result<void> set_system_mute(bool mute) const;
  Result<bool> get_system_mute() const;

  // --- Capture streams ---------------------------------------------------------------------------
  // The service publishes the audio on a topic of its own; nothing here reads it.
  // The whole reply, with the name of the topic that the service publishes the stream on.
  Result<InitCaptureStreamResponse> init_capture_stream(AudioCaptureStreamOptions options) const;
  Result<void> start_capture_stream(int64_t session_id) const;
  Result<void> pause_capture_stream(int64_t session_id) const;
  Result<void> stop_capture_stream(int64_t session_id) const;
  Result<void> destroy_capture_stream(int64_t session_id) const;
  Result<AudioCaptureStreamInfo> get_capture_stream_info(int64_t session_id) const;

  // --- Devices -----------------------------------------------------------------------------------
  // In reply order; one bad element fails the whole reply.
  Result<std::vector<AudioDeviceInfo>> get_devices(AudioDeviceQueryType query_type) const;

  // --- Bluetooth ---------------------------------------------------------------------------------
  // The scan's own "timeout_ms" travels in the body only; the exchange waits the default 5 s.
  Result<void> start_bluetooth_scan(BluetoothScanOptions options) const;
  Result<void> stop_bluetooth_scan() const;
  Result<std::vector<BluetoothDeviceInfo>> get_bluetooth_devices(bool include_unpaired) const;
  // The exchange waits max(timeout_ms, 0) + 2000 ms from the write; the body carries the
  // caller's timeout_ms unchanged.
  Result<BluetoothConnectResult> connect_bluetooth_device(BluetoothConnectOptions options) const;
  Result<void> disconnect_bluetooth_device(std::string address) const;
  Result<void> forget_bluetooth_device(std::string address) const;

  const dds::rpc::RpcClientOptions& options() const { return options_; }

  // For tests: the table's and the id slot's locks as an abnormal end inside them leaves them.
  void poison_clients_lock_for_testing() const { rpc_clients_.poison_for_testing(); }
  void poison_client_id_lock_for_testing() const { client_id_.poison_for_testing(); }

  explicit AudioClient(types::Duration startup_wait);
  AudioClient(const AudioClient&) = delete;
  AudioClient& operator=(const AudioClient&) = delete;

 private:
  using RpcTable = std::array<std::shared_ptr<const dds::rpc::RpcClient>, kAudioServiceMethodCount>;

  static std::string body_text(const json::JsonValue& body, const std::optional<RawMember>& raw);
  // Registration, request id, shaping and ids, then exchange(); the reply body text.
  Result<std::string> framed_exchange(AudioServiceMethod method, json::JsonValue body,
                                      std::optional<types::Duration> timeout,
                                      std::optional<RawMember> raw) const;
  Result<std::string> exchange(AudioServiceMethod method, std::string body,
                               std::optional<types::Duration> timeout) const;

  dds::rpc::RpcClientOptions options_;
  mutable runtime::PoisonableLock<RpcTable> rpc_clients_;
  mutable runtime::PoisonableLock<std::optional<std::string>> client_id_;
  mutable std::atomic<uint64_t> request_seq_{1};
};

}  // namespace corvane_sdk::client::audio
