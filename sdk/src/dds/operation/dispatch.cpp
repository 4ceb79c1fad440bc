#include "sdk/src/dds/operation/dispatch.hpp"

#include <optional>

#include "sdk/src/dds/operation/event_header.hpp"
#include "sdk/src/log/log.hpp"

namespace corvane_sdk::dds::operation {

void dispatch_event(OperationRegistry& registry, std::string_view topic,
                    const messages::RpcRespMsg& sample) {
  // The whole dispatch runs under the lock, so a release cannot slip in between the lookup and
  // the send. Everything done under it is short and never waits for a receiver.
  registry.with_lock([&](OperationRegistry::Map& map) {
    auto entry = map.find(sample.uuid);
    if (entry == map.end()) return;

    std::optional<ApiOperationEvent> event = event_from_sample(sample);
    if (!event) {
      if (log::level_enabled(log::Level::Warn)) {
        log::event(
            log::Level::Warn, "corvane_sdk::rpc", "failed to parse rpc operation event",
            {log::Field::quoted("topic", topic), log::Field::display("operation_id", sample.uuid)});
      }
      return;
    }
    const bool is_final = event->is_final();
    (void)entry->second.send(std::move(*event));  // a released receiver just drops it
    // Removing the entry drops the sender, closing the channel right behind the final event.
    if (is_final) map.erase(entry);
  });
}

}  // namespace corvane_sdk::dds::operation
