// Switching diagnostic logging on from the environment, once per process:
//   CORVANE_RPC_DEBUG  the switch: on when, trimmed of Unicode white space, it is "1" or "on",
//                      "yes" or "true" in any ASCII letter case; off when unset or anything else.
//   CORVANE_LOG        the filter directives (see filter.hpp); unset, empty or with any invalid
//                      directive, the default "corvane_sdk::rpc=debug" applies, silently.
//   NO_COLOR           a non-empty value turns the ANSI colour codes off.
// The filter and colour variables are only read when the switch is on.
#pragma once

namespace corvane_sdk::log {

inline constexpr const char* kDebugSwitchVariable = "CORVANE_RPC_DEBUG";
inline constexpr const char* kFilterVariable = "CORVANE_LOG";
inline constexpr const char* kNoColorVariable = "NO_COLOR";

// The switch rule applied to a value of CORVANE_RPC_DEBUG; nullptr (unset) and text that is not
// valid UTF-8 are off.
bool debug_switch_on(const char* value);

// Reads the three variables now and, when the switch is on, installs the subscriber. True when
// this call installed it; false when the switch is off or a subscriber was already installed.
bool install_from_env();

// The logging set-up of the process (the Python module body runs it first): the first call does
// install_from_env and then takes over the DDS implementation's log sink, routing its records into
// the subscriber when one is installed (by this call or earlier) and dropping them otherwise, so it
// never writes to standard error on its own. Every later call does nothing, whatever the
// environment says by then. Cannot fail and reports nothing. Defined in the SDK library
// (corvane_sdk), since it reaches into the DDS layer.
void init_from_env();

}  // namespace corvane_sdk::log
