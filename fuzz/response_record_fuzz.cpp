// Fuzzes the decoder of response samples: the raw bytes a reader takes off the wire (encapsulation
// header first) become a response record or a decode error, never a crash or an over-read.
//
// A record that decodes must be sound: its texts are valid UTF-8 and fit in the sample, and
// writing it again (little-endian, with proper terminators) gives bytes that decode to the same
// record without complaint. A sample kept in two parts around its body, as the receive path keeps
// large ones, must decode exactly as the whole sample does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.hpp"
#include "sdk/src/dds/messages.hpp"
#include "sdk/src/util/unicode.hpp"

namespace messages = corvane_sdk::dds::messages;
using corvane_fuzz::require;

namespace {

void check_kept_around_body(
    const uint8_t* data, size_t size,
    const std::expected<messages::RpcRespMsg, corvane_sdk::dds::cdr::DecodeError>& whole,
    bool whole_bad_terminator) {
  const auto span = messages::locate_body(data, size, size);
  if (!span) return;
  require(span->at + span->size < size, "the body and its terminator lie inside the sample");
  const auto from_head = messages::locate_body(data, span->at, size);
  require(from_head && from_head->at == span->at && from_head->size == span->size,
          "the bytes before the body are enough to find it");
  const std::string_view body(reinterpret_cast<const char*>(data) + span->at, span->size);
  bool bad_terminator = false;
  auto parts = messages::decode_around_body({data, span->at}, body, data[span->at + span->size],
                                            bad_terminator);
  require(parts.has_value() == whole.has_value(), "both ways agree on decoding");
  if (!whole) {
    require(parts.error().kind == whole.error().kind, "both ways fail alike");
    return;
  }
  require(parts->uuid == whole->uuid && parts->header == whole->header && body == whole->body &&
              bad_terminator == whole_bad_terminator,
          "both ways give the same record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool bad_terminator = false;
  auto msg = messages::decode_rpc_resp(data, size, bad_terminator);
  check_kept_around_body(data, size, msg, bad_terminator);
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
