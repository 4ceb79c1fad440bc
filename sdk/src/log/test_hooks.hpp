// Hooks for tests of the logger: fix the parts of a line that vary (clock, thread number), catch
// lines instead of writing them to standard error, and take the subscriber away again so the next
// test can install its own. Not for production code: none of this is synchronised with threads
// that are logging at the same time.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane_sdk::log::testing {

struct Hooks {
  // Replaces the system clock; returning false stands for a clock that cannot be read.
  bool (*clock)(int64_t& seconds, uint32_t& nanos) = nullptr;
  // Replaces the number of the emitting thread in every line; 0 keeps the real one.
  uint64_t thread_number = 0;
  // Receives every finished line (with its "\n") instead of standard error.
  void (*sink)(std::string_view line) = nullptr;
};

// Replaces the current hooks; Hooks{} restores the real clock, thread numbers and stderr.
void set_hooks(const Hooks& hooks);

// Removes the installed subscriber (it is leaked, not destroyed, in case a thread still reads it)
// and turns the global level check off, so that `install` succeeds again.
void uninstall();

}  // namespace corvane_sdk::log::testing
