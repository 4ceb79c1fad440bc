// Handing one event sample to the operation it belongs to; the event pump's work per sample.
#pragma once

#include <string_view>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/operation/registry.hpp"

namespace corvane_sdk::dds::operation {

// Looks the sample's uuid up among the pending operations and queues its event there; a final
// event also removes the operation, which closes its channel behind the event. Samples for ids
// that are not pending are dropped unread and silently (they belong to released operations or
// to other clients). A sample whose header cannot be read is dropped with the warning "failed to
// parse rpc operation event", the operation staying pending. With a poisoned registry the sample
// is dropped silently.
void dispatch_event(OperationRegistry& registry, std::string_view topic,
                    const messages::RpcRespMsg& sample);

}  // namespace corvane_sdk::dds::operation
