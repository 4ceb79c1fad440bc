#include "sdk/src/dds/domain.hpp"

#include <dds/dds.h>

#include <mutex>
#include <set>

#include "sdk/src/dds/log_forwarder.hpp"
#include "sdk/src/runtime/fork_guard.hpp"

namespace corvane_sdk::dds {
namespace {

// - multicast="true": the loopback interface has no MULTICAST flag although the kernel carries
//   multicast on it; without it discovery falls back to unicast and a peer that starts later can
//   take seconds to be found.
// - MaxAutoParticipantIndex 100: the default of 9 runs out when tests and services share a host.
// - The 8 MiB buffer is asked for as the maximum: a stock kernel caps it (net.core.rmem_max) and
//   asking for it as the minimum would make the domain fail to start.
constexpr const char* kDomainConfig =
    "<CycloneDDS><Domain Id=\"any\">"
    "<General><Interfaces><NetworkInterface address=\"127.0.0.1\" multicast=\"true\"/>"
    "</Interfaces></General>"
    "<Discovery><ParticipantIndex>auto</ParticipantIndex>"
    "<MaxAutoParticipantIndex>100</MaxAutoParticipantIndex></Discovery>"
    "<Internal><SocketReceiveBufferSize min=\"default\" max=\"8388608B\"/></Internal>"
    "</Domain></CycloneDDS>";

std::mutex g_mutex;
std::set<uint16_t> g_configured;

}  // namespace

std::expected<void, std::string> ensure_domain(uint16_t domain_id) {
  std::lock_guard guard(g_mutex);
  if (g_configured.contains(domain_id)) return {};
  // Cyclone writes its own log lines to stderr unless told otherwise; route them into ours
  // before anything of Cyclone's runs.
  install_dds_log_forwarder();
  runtime::note_dds_or_runtime_start();
  dds_entity_t domain = dds_create_domain(domain_id, kDomainConfig);
  // PRECONDITION_NOT_MET: the domain already exists in this process (created by someone else with
  // the same library); its participants still work, so that is not an error for us.
  if (domain < 0 && domain != DDS_RETCODE_PRECONDITION_NOT_MET)
    return std::unexpected(dds_strretcode(domain));
  // The domain entity is kept for the life of the process: participants come and go, the
  // configuration stays.
  g_configured.insert(domain_id);
  return {};
}

}  // namespace corvane_sdk::dds
