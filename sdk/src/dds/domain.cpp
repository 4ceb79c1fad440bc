#include "sdk/src/dds/domain.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/src/dds/log_forwarder.hpp"
#include "sdk/src/runtime/fork_guard.hpp"
#include "sdk/src/runtime/sdk_thread.hpp"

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

struct Domain {
  dds_entity_t configured = 0;   // the domain entity made here; 0 when it already existed
  dds_entity_t participant = 0;  // 0 until made
};

struct ProcessDomains {
  std::mutex mutex;
  std::map<uint16_t, Domain> domains;  // an entry once the domain is configured
  // Set once the participants have been deleted at exit: none is made after that.
  bool exiting = false;
  // The domains made here that were left at exit to the program's own participants.
  std::vector<std::pair<uint16_t, dds_entity_t>> left;
};

// Made on first use and never destroyed. A client made by a namespace-scope object, before this
// file's own static objects exist, finds it ready; and threads that still make clients while the
// process exits never find it destroyed under them.
ProcessDomains& process_domains() {
  static auto* domains = new ProcessDomains;
  return *domains;
}

// Calls `f` with every writer of the participant: the children of its publishers.
template <class F>
void for_each_writer(dds_entity_t participant, F&& f) {
  auto children = [](dds_entity_t parent) {
    std::vector<dds_entity_t> out(16);
    dds_return_t n;  // how many there are, which may be more than fit
    while ((n = dds_get_children(parent, out.data(), out.size())) > std::ssize(out))
      out.resize(static_cast<size_t>(n));
    out.resize(static_cast<size_t>(std::max<dds_return_t>(n, 0)));
    return out;
  };
  for (dds_entity_t parent : children(participant)) {
    for (dds_entity_t child : children(parent)) {
      if (dds_get_publisher(child) == parent) f(child);
    }
  }
}

// Cyclone keeps a reliable writer whose samples are not all acknowledged for up to its linger
// time (1 s) when it is deleted, so that they can still be resent, and deletes a participant's
// writers one after another: with a service that stopped answering, every client's request writer
// would add a whole second to the exit. Such writers, of every domain's participant, are deleted
// here each on a thread of its own, so that they linger side by side and the exit waits one linger
// time at the most. A writer to a live service is let go as soon as its last sample is
// acknowledged, as before; writers with nothing outstanding go with their participant.
void delete_unacknowledged_writers(const std::vector<dds_entity_t>& participants) {
  std::vector<std::thread> deleting;
  for (dds_entity_t participant : participants) {
    for_each_writer(participant, [&](dds_entity_t writer) {
      if (dds_wait_for_acks(writer, 0) != DDS_RETCODE_TIMEOUT) return;
      if (auto t = runtime::start_sdk_thread("corvane-exit", [writer] { dds_delete(writer); })) {
        deleting.push_back(std::move(*t));
      } else {
        dds_delete(writer);  // no thread to be had: in turn, as the participant would
      }
    });
  }
  for (auto& t : deleting)
    t.join();
}

// Whether a participant other than ours is left on the domain: the program's own, which it may
// still use (or delete) after this handler, or one made with the same library by someone else.
bool others_on(uint16_t domain_id) {
  return dds_lookup_participant(domain_id, nullptr, 0) != 0;
}

}  // namespace

void delete_process_participants() {
  if (runtime::in_forked_child()) return;
  ProcessDomains& process = process_domains();
  std::vector<std::pair<uint16_t, Domain>> deleting;
  {
    // Waits for a thread that is making a participant right now, so that none is made after this.
    std::lock_guard lock(process.mutex);
    if (process.exiting) return;
    process.exiting = true;
    for (auto& [domain_id, domain] : process.domains)
      deleting.emplace_back(domain_id, std::exchange(domain, {}));
  }
  // Threads still using their clients as the entities go get Cyclone's errors, never a crash:
  // every call looks its entity up in the library's handle table first. Deleting the last domain
  // would take that table down too, unless the library still holds an entity of its own.
  const bool library_kept = dds_create_guardcondition(DDS_CYCLONEDDS_HANDLE) > 0;
  std::vector<dds_entity_t> participants;
  for (const auto& [domain_id, domain] : deleting) {
    if (domain.participant > 0) participants.push_back(domain.participant);
  }
  delete_unacknowledged_writers(participants);
  for (dds_entity_t participant : participants)
    dds_delete(participant);
  std::vector<std::pair<uint16_t, dds_entity_t>> left;
  for (const auto& [domain_id, domain] : deleting) {
    // Cyclone hands the messages that tell peers the participant and its endpoints are gone to a
    // thread of its own; a process that ended right away could take some of them with it (about
    // one exit in 60 here), and its peers would keep seeing those until the lease ran out.
    // Deleting the domain stops that thread, which sends what it still holds first. But it would
    // also delete every other participant on the domain with everything on it, so a domain that
    // still has the program's own participants is left to them until the very end.
    if (domain.configured <= 0 || !library_kept) continue;
    if (others_on(domain_id)) {
      left.emplace_back(domain_id, domain.configured);
    } else {
      dds_delete(domain.configured);
    }
  }
  std::lock_guard lock(process.mutex);
  process.left = std::move(left);
}

namespace {

// The program's own participants on a domain made here are no different: deleted just before the
// process ends (by a static destructor), their farewells could go down with it, where on a domain
// of their own the last one would take the domain, and its sending thread, with it. So once every
// exit handler and static destructor has run (the C library runs the libraries' finalizers
// last), each domain left at exit is deleted after all, if its last participant has gone by then.
[[gnu::destructor]] void delete_domains_left() {
  if (runtime::in_forked_child()) return;
  ProcessDomains& process = process_domains();
  std::lock_guard lock(process.mutex);
  for (const auto& [domain_id, configured] : process.left) {
    if (!others_on(domain_id)) dds_delete(configured);
  }
  process.left.clear();
}

}  // namespace

std::expected<dds_entity_t, std::string> process_participant(uint16_t domain_id) {
  ProcessDomains& process = process_domains();
  std::lock_guard guard(process.mutex);
  if (process.exiting) return std::unexpected(std::string(kProcessExiting));
  auto [it, first] = process.domains.try_emplace(domain_id);
  Domain& domain = it->second;
  if (first) {
    // Cyclone writes its own log lines to stderr unless told otherwise; route them into ours
    // before anything of Cyclone's runs.
    install_dds_log_forwarder();
    runtime::note_dds_or_runtime_start();
    const dds_entity_t configured = dds_create_domain(domain_id, kDomainConfig);
    // PRECONDITION_NOT_MET: the domain already exists in this process (created by someone else
    // with the same library); its participants still work, so that is not an error for us.
    if (configured < 0 && configured != DDS_RETCODE_PRECONDITION_NOT_MET) {
      process.domains.erase(it);
      return std::unexpected(dds_strretcode(configured));
    }
    // The domain entity is deleted only at exit: the configuration stays for the life of the
    // process.
    domain.configured = std::max<dds_entity_t>(configured, 0);
  }
  if (domain.participant == 0) {
    dds_entity_t pp = dds_create_participant(domain_id, nullptr, nullptr);
    if (pp < 0) return std::unexpected(dds_strretcode(pp));
    domain.participant = pp;
    static const bool deleted_at_exit = std::atexit(delete_process_participants) == 0;
    (void)deleted_at_exit;
  }
  return domain.participant;
}

}  // namespace corvane_sdk::dds
