// A first C++ program on the SDK core: one RpcClient to the locomotion service, a mode change and
// a mode query, each printed with what was sent and what came back.
//
//   rpc_call [startup_wait_ms]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sdk/src/dds/rpc/client.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/json/writer.hpp"

using namespace corvane_sdk;

namespace {

void show(const char* what, const std::string& header, const std::string& body,
          const std::expected<std::string, CorvaneError>& reply) {
  std::printf("%s\n  sent     header=%s body=%s\n", what, header.c_str(), body.c_str());
  if (reply)
    std::printf("  received body=%s\n", reply->c_str());
  else
    std::printf("  failed   %s\n", reply.error().display().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  dds::rpc::RpcClientOptions options;
  options.service_topic = "rt/LocoApiTopic";
  options.startup_wait =
      types::Duration::from_millis(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 500);
  auto client = dds::rpc::RpcClient::create(std::move(options));
  if (!client) {
    std::printf("could not create the client: %s\n", client.error().display().c_str());
    return 1;
  }

  // Change mode (API id 2000) with the body {"mode":1}.
  json::JsonValue::Object body;
  body.emplace("mode", json::JsonValue(1));
  std::string change_body = json::to_string(json::JsonValue(std::move(body)));
  std::string header = dds::rpc::api_id_header(2000);
  show("change_mode(1)", header, change_body,
       (*client)->call_with_header(header, change_body, 2000));

  // Query the mode (API id 2017) with an empty body.
  header = dds::rpc::api_id_header(2017);
  show("get_mode()", header, "", (*client)->call_with_header(header, "", 2017));

  // A status error comes back as a typed error with its display text.
  header = dds::rpc::api_id_header(2002);
  show("a refused request", header, "", (*client)->call_with_header(header, "", 2002));
  return 0;
}
