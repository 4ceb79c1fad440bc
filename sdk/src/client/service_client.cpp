#include "client/service_client.hpp"

#include <string>

namespace corvane_sdk::client {

dds::rpc::RpcClientOptions service_options(std::string_view service_topic,
                                           types::Duration startup_wait) {
  dds::rpc::RpcClientOptions options;
  options.service_topic = std::string(service_topic);
  options.timeout = types::Duration::from_secs(5);
  options.startup_wait = startup_wait;
  options.domain_id = 0;
  return options;
}

}  // namespace corvane_sdk::client
