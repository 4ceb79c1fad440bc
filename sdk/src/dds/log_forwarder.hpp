// The DDS implementation writes its own log records (errors, warnings, configuration notes and, on
// request, tracing) through a process-wide sink that prints to standard error by default. We take
// that sink over in every case: the records either go into our subscriber or nowhere, so the DDS
// implementation never writes to standard error on its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/src/log/log.hpp"

namespace corvane_sdk::dds {

// The target of forwarded records, for filter directives such as "cyclonedds=warn".
inline constexpr std::string_view kDdsLogTarget = "cyclonedds";

// The level of a record of the given DDS log category (a DDS_LC_* bit; with several bits the most
// severe one counts): fatal and error -> Error, warning -> Warn, info and config -> Info,
// discovery and topic -> Debug, every other (tracing) category -> Trace.
log::Level dds_category_level(uint32_t category);

// Takes over the DDS implementation's log and trace sinks. Call it before the DDS implementation
// first runs, and again whenever a subscriber may have been installed since; it is cheap to repeat.
// - With a subscriber installed: records are routed into it with their own level and the target
//   kDdsLogTarget. The DDS implementation is told to build only the categories the filter lets
//   through for that target (with the default filter: none), and each record is checked against
//   the filter again before anything is formatted. Once forwarding, later calls do nothing.
// - Without one (logging off): every record is dropped, and the DDS implementation is told to build
//   none. A later call after a subscriber has been installed switches to forwarding.
void install_dds_log_forwarder();

}  // namespace corvane_sdk::dds
