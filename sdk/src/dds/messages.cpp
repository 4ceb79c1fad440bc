#include "sdk/src/dds/messages.hpp"

#include <algorithm>
#include <initializer_list>

#include "sdk/src/util/unicode.hpp"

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

namespace {

// Reads the leading texts of a record into `fields`, in order.
std::expected<void, cdr::DecodeError> read_texts(cdr::Reader& r,
                                                 std::initializer_list<std::string*> fields,
                                                 bool& bad_terminator) {
  for (std::string* field : fields) {
    auto t = r.text(bad_terminator);
    if (!t) return std::unexpected(t.error());
    *field = std::move(*t);
  }
  return {};
}

}  // namespace

std::expected<RpcRespMsg, cdr::DecodeError> decode_rpc_resp(const uint8_t* data, size_t size,
                                                            bool& bad_terminator) {
  auto r = cdr::Reader::open(data, size);
  if (!r) return std::unexpected(r.error());
  RpcRespMsg m;
  if (auto read = read_texts(*r, {&m.uuid, &m.header, &m.body}, bad_terminator); !read)
    return std::unexpected(read.error());
  return m;  // bytes after the body are ignored
}

std::optional<RecordHead> decode_head(const uint8_t* data, size_t size) {
  auto r = cdr::Reader::open(data, size);
  if (!r) return std::nullopt;
  RecordHead head;
  bool bad_terminator = false;  // warned about when the whole sample is decoded
  if (!read_texts(*r, {&head.uuid, &head.header}, bad_terminator)) return std::nullopt;
  return head;
}

std::optional<BodySpan> locate_body(const uint8_t* data, size_t available, size_t total) {
  auto r = cdr::Reader::open(data, std::min(available, total));
  if (!r) return std::nullopt;
  for (int skipped = 0; skipped < 2; ++skipped) {  // uuid and header
    auto len = r->u32();
    if (!len || !r->skip(*len)) return std::nullopt;
  }
  auto len = r->u32();
  if (!len || *len == 0) return std::nullopt;
  const size_t at = 4 + r->offset();
  if (total - at < *len) return std::nullopt;
  return BodySpan{at, *len - 1};
}

std::expected<RpcRespMsg, cdr::DecodeError> decode_around_body(std::span<const uint8_t> head,
                                                               std::string_view body,
                                                               uint8_t terminator,
                                                               bool& bad_terminator) {
  auto r = cdr::Reader::open(head.data(), head.size());
  if (!r) return std::unexpected(r.error());
  RpcRespMsg m;
  if (auto read = read_texts(*r, {&m.uuid, &m.header}, bad_terminator); !read)
    return std::unexpected(read.error());
  // The head must end with the body's length word, and that word must count the body.
  auto len = r->u32();
  if (!len || 4 + r->offset() != head.size() || *len != body.size() + 1)
    return std::unexpected(cdr::DecodeError{cdr::DecodeError::Kind::Truncated});
  if (terminator != 0) bad_terminator = true;
  if (!util::valid_utf8(body))
    return std::unexpected(cdr::DecodeError{cdr::DecodeError::Kind::InvalidUtf8});
  return m;
}

}  // namespace corvane_sdk::dds::messages
