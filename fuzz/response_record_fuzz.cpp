// Fuzzes the decoder of response samples: the raw bytes a reader takes off the wire (encapsulation
// header first) become a response record or a decode error, never a crash or an over-read.
//
// A record that decodes must be sound: its texts are valid UTF-8 and fit in the sample, and
// writing it again (little-endian, with proper terminators) gives bytes that decode to the same
// record without complaint.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/util/unicode.hpp"

namespace messages = corvane_sdk::dds::messages;
using corvane_fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool bad_terminator = false;
  auto msg = messages::decode_rpc_resp(data, size, bad_terminator);
  if (!msg) {
    require(!msg.error().display().empty(), "a decode error has a text");
    return 0;
  }
  using corvane_sdk::util::valid_utf8;
  require(valid_utf8(msg->uuid) && valid_utf8(msg->header) && valid_utf8(msg->body),
          "texts are valid UTF-8");
  // Header, three length words and their texts: nothing can come from beyond the sample.
  require(4 + 12 + msg->uuid.size() + msg->header.size() + msg->body.size() <= size,
          "decoded texts fit in the sample");

  const auto again_bytes = messages::encode(*msg);
  bool again_bad = false;
  auto again = messages::decode_rpc_resp(again_bytes.data(), again_bytes.size(), again_bad);
  require(again.has_value(), "a re-encoded record decodes");
  require(!again_bad, "a re-encoded record has zero terminators");
  require(again->uuid == msg->uuid && again->header == msg->header && again->body == msg->body,
          "a re-encoded record decodes to the same texts");
  return 0;
}
