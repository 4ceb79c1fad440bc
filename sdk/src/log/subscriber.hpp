// The one process-wide subscriber: the filter and the line format that every event goes through.
// Installed at most once and never removed, so that log sites on any thread can read it without a
// lock; until it is installed every event is discarded at the level check.
#pragma once

#include "sdk/src/log/filter.hpp"
#include "sdk/src/log/log.hpp"

namespace corvane_sdk::log {

struct FormatOptions {
  // ANSI colour codes in the lines (dimmed timestamp, coloured level, bold span names, ...).
  bool ansi = true;
};

// Installs the subscriber and raises the global level check to the filter's most verbose level.
// Returns false, changing nothing, when a subscriber is already installed.
bool install(Filter filter, FormatOptions options);

// True once a subscriber is installed.
bool installed();

}  // namespace corvane_sdk::log
