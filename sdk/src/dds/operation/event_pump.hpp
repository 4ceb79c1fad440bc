// The event pump: one plain thread per operation client that polls the event reader and
// dispatches each sample. It owns the reader and holds the registry only weakly, so it never
// keeps the operations alive; when the registry is gone it ends and releases the reader.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "sdk/src/dds/operation/registry.hpp"
#include "sdk/src/dds/reader.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk::dds::operation {

// Starts the thread (detached: it ends on its own). When the system refuses a new thread the
// error is CorvaneError::Other "failed to spawn thread: ..." and the reader is released.
std::expected<void, CorvaneError> start_event_pump(std::unique_ptr<DdsReader> reader,
                                                   std::string topic,
                                                   std::weak_ptr<OperationRegistry> registry);

}  // namespace corvane_sdk::dds::operation
