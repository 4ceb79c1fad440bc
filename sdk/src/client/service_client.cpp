#include "sdk/src/client/service_client.hpp"

#include <string>

namespace corvane_sdk::client {

dds::rpc::RpcClientOptions service_options(std::string_view service_topic,
                                           types::Duration startup_wait) {
  dds::rpc::RpcClientOptions options;  // its own defaults: a 5 s time-out, domain 0
  options.service_topic = std::string(service_topic);
  options.startup_wait = startup_wait;
  return options;
}

}  // namespace corvane_sdk::client
