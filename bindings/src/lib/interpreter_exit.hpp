// What becomes of the SDK's clients when the interpreter ends.
//
// The interpreter frees a script's module-level clients while it finalizes. Released one by one,
// each client whose service had stopped acknowledging would hold up the end for the DDS library's
// linger time (1 s) in turn; so a client object released while the interpreter finalizes keeps
// its SDK client, and the SDK's exit handler deletes every client's entities at once
// (sdk/src/dds/domain.hpp), their unacknowledged writers lingering side by side.
//
// That handler runs at the end of the interpreter's finalization, not only at exit(): a script
// that ends with an uncaught KeyboardInterrupt (Ctrl-C) is finalized and then kills itself with
// SIGINT, without ever calling exit(), and its peers would otherwise see it for another lease
// time (10 s). So finalizing the interpreter ends the module's part in DDS, as exit() does: every
// client made from Python loses its entities, and no client can be made after it (nor can the
// module be imported again: module_entry.hpp). The module's SDK is its own copy, whose names it
// does not export, so a program that embeds Python and links the SDK itself keeps its own
// participant and clients through Py_FinalizeEx.
#pragma once

#include <memory>

namespace corvane_sdk_bindings {

// Drops `handle`, or keeps it until the SDK's exit handler when the interpreter is finalizing.
void release_client(std::shared_ptr<const void> handle);

// Has the interpreter run the SDK's exit handler when it has finished finalizing. Called by the
// module body; a second call does nothing.
void end_sdk_with_interpreter();

}  // namespace corvane_sdk_bindings
