#include "sdk/src/dds/messages.hpp"

#include <algorithm>

namespace corvane_sdk::dds::messages {

namespace {

// Requests, responses and operation events share one layout: three texts.
std::vector<uint8_t> encode_texts(const std::string& uuid, const std::string& header,
                                  const std::string& body) {
  // At least 144 bytes; a large body gets its whole size at once (three length words and up to
  // three bytes of padding before each text).
  cdr::Writer w(std::max<size_t>(144, 4 + 3 * 8 + uuid.size() + header.size() + body.size() + 3));
  w.text(uuid);
  w.text(header);
  w.text(body);
  return std::move(w).take();
}

}  // namespace

std::vector<uint8_t> encode(const RpcReqMsg& m) {
  return encode_texts(m.uuid, m.header, m.body);
}

// The service side of an exchange (and of operation events); the SDK itself only decodes
// responses, but tests and tools play the service.
std::vector<uint8_t> encode(const RpcRespMsg& m) {
  return encode_texts(m.uuid, m.header, m.body);
}

std::vector<uint8_t> encode(const GripperControl& m) {
  cdr::Writer w(32);
  w.u8(m.hand);
  w.i32(m.position);
  w.i32(m.force);
  w.i32(m.speed);
  return std::move(w).take();
}

std::expected<RpcRespMsg, cdr::DecodeError> decode_rpc_resp(const uint8_t* data, size_t size,
                                                            bool& bad_terminator) {
  auto r = cdr::Reader::open(data, size);
  if (!r) return std::unexpected(r.error());
  RpcRespMsg m;
  for (std::string* field : {&m.uuid, &m.header, &m.body}) {
    auto t = r->text(bad_terminator);
    if (!t) return std::unexpected(t.error());
    *field = std::move(*t);
  }
  return m;  // bytes after the body are ignored
}

}  // namespace corvane_sdk::dds::messages
