// A Cyclone DDS sample type whose samples are the serialized bytes themselves (encapsulation
// header + payload), unchanged in both directions. Our own CDR codec encodes before the write and
// decodes after the take, so that the bytes on the wire are exactly ours and a sample that does
// not decode reaches the reader's owner as a read error instead of being dropped by Cyclone.
//
// Large bodies are copied once each way. A write can hand over the buffer its encoding was made
// in, which becomes the sample. A received request or response record keeps its body's characters
// in a text of their own, filled straight from the received fragments, which the decoded record
// then takes over.
#pragma once

#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>

#include <cstdint>
#include <expected>
#include <vector>

#include "sdk/src/dds/cdr.hpp"
#include "sdk/src/dds/messages.hpp"

namespace corvane_sdk::dds::raw {

// What dds_write takes: the bytes to send, starting with the encapsulation header. With `adopt`
// set to the vector that holds them, the sample takes that vector over instead of copying it.
struct TxSample {
  const uint8_t* data;
  size_t size;
  std::vector<uint8_t>* adopt = nullptr;
};

// What dds_take fills in.
struct RxSample {
  std::vector<uint8_t> bytes;
};

// Decodes a sample of a raw topic taken with dds_takecdr as a response record (requests and
// operation events have the same layout). The caller's reference stays the caller's to release.
// When it is the only reference left, the body moves from the sample into the record instead of
// being copied, and the sample is then fit only to be released. Cyclone holds a reference of its
// own while it delivers a sample, so inside a listener callback the body is always copied; a
// reader woken by the callback mostly finds that reference gone.
std::expected<messages::RpcRespMsg, cdr::DecodeError> decode_taken(ddsi_serdata* taken,
                                                                   bool& bad_terminator);

// The uuid and header of a sample taken with dds_takecdr, read without touching its body; nullopt
// when they do not decode. The sample is left as it was, for decode_taken.
std::optional<messages::RecordHead> decode_taken_head(const ddsi_serdata* taken);

// Creates a keyless topic carrying raw samples under the given DDS type name. Returns the topic
// entity or a negative DDS return code. `type_in_use`, when given, receives the sample type the
// topic uses (Cyclone's, valid while the topic exists), through which samples can be built
// directly.
dds_entity_t create_topic(dds_entity_t participant, const char* topic_name, const char* type_name,
                          const dds_qos_t* qos, const ddsi_sertype** type_in_use = nullptr);

}  // namespace corvane_sdk::dds::raw
