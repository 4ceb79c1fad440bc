#include "sdk/src/log/setup.hpp"

#include <mutex>

#include "sdk/src/dds/log_forwarder.hpp"

namespace corvane_sdk::log {

void init_from_env() {
  // The guard is taken even when the switch is off, so a later import attempt in the same process
  // (after a failed one) does not read the environment again.
  static std::once_flag once;
  std::call_once(once, [] {
    install_from_env();
    // Forwards into the subscriber when one is installed now, and silences the DDS implementation
    // otherwise.
    dds::install_dds_log_forwarder();
  });
}

}  // namespace corvane_sdk::log
