// The five quality-of-service sets of the system. Every policy not named is left unset, so
// Cyclone's default applies (volatile durability, for instance).
#pragma once

#include <dds/dds.h>

#include <cstdint>
#include <memory>

namespace corvane_sdk::dds {

struct QosSet {
  bool keep_all = false;  // else keep last `depth`
  int32_t depth = 10;
  bool transient_local = false;  // else durability unset
  // Reliable with a maximum blocking time of 0 s + 0x19999999 / 2^32 s (100 ms).
  static constexpr dds_duration_t kMaxBlocking = DDS_MSECS(100);

  static constexpr QosSet rpc_request() { return {false, 10, false}; }
  static constexpr QosSet rpc_response() { return {false, 10, true}; }
  static constexpr QosSet operation_event() { return {false, 64, false}; }
  static constexpr QosSet peripheral_command() { return {false, 10, false}; }
  static constexpr QosSet safe_mode() { return {true, 0, false}; }

  struct Deleter {
    void operator()(dds_qos_t* q) const { dds_delete_qos(q); }
  };
  using Owned = std::unique_ptr<dds_qos_t, Deleter>;
  // A fresh Cyclone QoS object holding exactly these policies.
  Owned to_dds() const;

  friend constexpr bool operator==(const QosSet&, const QosSet&) = default;
};

}  // namespace corvane_sdk::dds
