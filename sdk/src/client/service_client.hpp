// The shape every single-service SDK client shares: one RpcClient on the client's own service
// topic (and with it the client's DDS endpoints), the standard options, and the constructors.
//
//   class CameraClient : public ServiceClient<CameraClient> {
//    public:
//     static constexpr const char* kServiceTopic = "rt/CameraApiTopic";
//     Result<types::DeviceInfo> get_cameras() const {
//       return device_query(CameraApiId::GetCameras, types::DeviceInfoKind::CAMERA);
//     }
//    private:
//     friend class ServiceClient<CameraClient>;
//     using ServiceClient::ServiceClient;
//   };
//
// A client with endpoints of its own beside the RpcClient (the motion client's writers) defines
// `static Result<Derived> from_rpc(std::shared_ptr<dds::rpc::RpcClient>)`, which makes them on the
// RpcClient's node; the RpcClient is released last, since the base is destroyed after the
// derived members. Clients hold no other state, so one instance may serve any number of threads:
// the RpcClient serialises their exchanges.
#pragma once

#include <expected>
#include <memory>
#include <string_view>
#include <utility>

#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/types/device_info.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::client {

template <class T>
using Result = std::expected<T, CorvaneError>;

// The startup wait of a client built without one.
inline constexpr types::Duration kDefaultStartupWait = types::Duration::from_secs(3);

// The options every client builds for one service topic: a 5 s call time-out, domain 0 and the
// given startup wait.
dds::rpc::RpcClientOptions service_options(std::string_view service_topic,
                                           types::Duration startup_wait);

template <class Derived>
class ServiceClient {
 public:
  static dds::rpc::RpcClientOptions options_with_startup_wait(types::Duration startup_wait) {
    return service_options(Derived::kServiceTopic, startup_wait);
  }

  // With the default startup wait of 3 s.
  static Result<Derived> create() { return with_startup_wait(kDefaultStartupWait); }
  // A zero duration means that the first exchange does not wait.
  static Result<Derived> with_startup_wait(types::Duration startup_wait) {
    return with_options(options_with_startup_wait(startup_wait));
  }
  // Creates the RpcClient (its node, request writer and response reader), then whatever
  // else the client makes on it. The first failure is returned unchanged, nothing kept.
  static Result<Derived> with_options(dds::rpc::RpcClientOptions options) {
    auto rpc = dds::rpc::RpcClient::create(std::move(options));
    if (!rpc) return std::unexpected(std::move(rpc.error()));
    return Derived::from_rpc(std::move(*rpc));
  }

  const dds::rpc::RpcClient& rpc() const { return *rpc_; }

 protected:
  explicit ServiceClient(std::shared_ptr<dds::rpc::RpcClient> rpc) : rpc_(std::move(rpc)) {}

  static Result<Derived> from_rpc(std::shared_ptr<dds::rpc::RpcClient> rpc) {
    return Derived(std::move(rpc));
  }

  // A device query: an empty body, and the reply handed on as it was read, any JSON value, with
  // the kind of the query (set here, never read from the reply).
  template <dds::rpc::ApiId Id>
  Result<types::DeviceInfo> device_query(Id id, types::DeviceInfoKind kind) const {
    auto body = dds::rpc::call_response<json::JsonValue>(*rpc_, id, "");
    if (!body) return std::unexpected(std::move(body.error()));
    // Filled in place: g++ 12 reports a false -Wmaybe-uninitialized on moving the JsonValue
    // through a temporary DeviceInfo.
    Result<types::DeviceInfo> info(std::in_place);
    info->kind = kind;
    info->body = std::move(*body);
    return info;
  }

  std::shared_ptr<dds::rpc::RpcClient> rpc_;
};

}  // namespace corvane_sdk::client
