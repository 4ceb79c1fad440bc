#include "sdk/src/dds/domain.hpp"

#include <cstdlib>
#include <map>
#include <mutex>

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
// Per domain id: 0 once the domain is configured, then the participant's handle.
std::map<uint16_t, dds_entity_t> g_domains;

}  // namespace

void delete_process_participants() {
  if (runtime::in_forked_child()) return;
  // A thread that holds the lock is making a participant right now; leave everything as it is
  // rather than wait for it.
  std::unique_lock lock(g_mutex, std::try_to_lock);
  if (!lock) return;
  for (auto& [domain_id, pp] : g_domains) {
    if (pp > 0) dds_delete(pp);
    pp = 0;
  }
}

std::expected<dds_entity_t, std::string> process_participant(uint16_t domain_id) {
  std::lock_guard guard(g_mutex);
  auto [it, first] = g_domains.try_emplace(domain_id, 0);
  if (first) {
    // Cyclone writes its own log lines to stderr unless told otherwise; route them into ours
    // before anything of Cyclone's runs.
    install_dds_log_forwarder();
    runtime::note_dds_or_runtime_start();
    dds_entity_t domain = dds_create_domain(domain_id, kDomainConfig);
    // PRECONDITION_NOT_MET: the domain already exists in this process (created by someone else
    // with the same library); its participants still work, so that is not an error for us.
    if (domain < 0 && domain != DDS_RETCODE_PRECONDITION_NOT_MET) {
      g_domains.erase(it);
      return std::unexpected(dds_strretcode(domain));
    }
    // The domain entity is never deleted: the configuration stays for the life of the process.
  }
  if (it->second == 0) {
    dds_entity_t pp = dds_create_participant(domain_id, nullptr, nullptr);
    if (pp < 0) return std::unexpected(dds_strretcode(pp));
    it->second = pp;
    // Registered with the process's first participant, so it runs before the static objects
    // above are destroyed.
    static const bool deleted_at_exit = std::atexit(delete_process_participants) == 0;
    (void)deleted_at_exit;
  }
  return it->second;
}

}  // namespace corvane_sdk::dds
