/*
 * Converts a QosSet into a newly allocated Cyclone QoS object that owns only the policies listed.
 */
#include "sdk/src/dds/qos.hpp"

namespace corvane_sdk::dds {

QosSet::Owned QosSet::to_dds() const {
  Owned q(dds_create_qos());
  // With keep_all the depth is never read, so safe_mode's depth of 0 has no effect.
  if (keep_all)
    dds_qset_history(q.get(), DDS_HISTORY_KEEP_ALL, 0);
  else
    dds_qset_history(q.get(), DDS_HISTORY_KEEP_LAST, depth);
  // Every set is reliable; only history and durability differ.
  dds_qset_reliability(q.get(), DDS_RELIABILITY_RELIABLE, kMaxBlocking);
  if (transient_local) dds_qset_durability(q.get(), DDS_DURABILITY_TRANSIENT_LOCAL);
  return q;
}

}  // namespace corvane_sdk::dds
