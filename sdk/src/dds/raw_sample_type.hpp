// A Cyclone DDS sample type whose samples are the serialized bytes themselves (encapsulation
// header + payload), unchanged in both directions. Our own CDR codec encodes before the write and
// decodes after the take, so that the bytes on the wire are exactly ours and a sample that does
// not decode reaches the reader's owner as a read error instead of being dropped by Cyclone.
#pragma once

#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>

#include <cstdint>
#include <span>
#include <vector>

namespace corvane_sdk::dds::raw {

// What dds_write takes: the bytes to send, starting with the encapsulation header.
struct TxSample {
  const uint8_t* data;
  size_t size;
};

// What dds_take fills in.
struct RxSample {
  std::vector<uint8_t> bytes;
};

// The serialized bytes (encapsulation header first) held by a sample of a raw topic, as
// dds_takecdr hands it out: lets a reader decode without copying the sample first.
std::span<const uint8_t> serdata_bytes(const ddsi_serdata* d);

// Creates a keyless topic carrying raw samples under the given DDS type name. Returns the topic
// entity or a negative DDS return code.
dds_entity_t create_topic(dds_entity_t participant, const char* topic_name, const char* type_name,
                          const dds_qos_t* qos);

}  // namespace corvane_sdk::dds::raw
