// The event pump: the event reader dispatches each sample to the pending operations as it
// arrives, and one plain thread per operation client owns that reader. The thread holds the
// registry only weakly, so it never keeps the operations alive; when the registry is gone it ends
// (within about 5 ms) and releases the reader.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "sdk/src/dds/operation/registry.hpp"
#include "sdk/src/dds/reader.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::operation {

// Starts dispatching and the thread (detached: it ends on its own). When the system refuses a new
// thread the error is CorvaneError::Other "failed to spawn thread: ..." and the reader is released.
std::expected<void, CorvaneError> start_event_pump(std::unique_ptr<DdsReader> reader,
                                                   std::string topic,
                                                   std::weak_ptr<OperationRegistry> registry);

}  // namespace corvane_sdk::dds::operation
