#include "dds/messages.hpp"

namespace corvane_sdk::dds::messages {

std::vector<uint8_t> encode(const RpcReqMsg& m) {
  cdr::Writer w(144);
  w.text(m.uuid);
  w.text(m.header);
  w.text(m.body);
  return std::move(w).take();
}

// The service side of an exchange (and of operation events); the SDK itself only decodes
// responses, but tests and tools play the service.
std::vector<uint8_t> encode(const RpcRespMsg& m) {
  cdr::Writer w(144);
  w.text(m.uuid);
  w.text(m.header);
  w.text(m.body);
  return std::move(w).take();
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
