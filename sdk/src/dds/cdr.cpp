/*
 * Writes little-endian CDR into a growing byte buffer and reads CDR from a borrowed buffer with
 * bounds checks. The writer's buffer begins with the 4-byte header, and both sides pad relative to
 * the byte after it. The reader keeps an offset into the payload and reports Truncated instead of
 * reading past its end.
 */
#include "sdk/src/dds/cdr.hpp"

#include <cstdio>
#include <cstring>

#include "sdk/src/util/unicode.hpp"

namespace corvane_sdk::dds::cdr {

Writer::Writer(size_t reserve) {
  buf_.reserve(reserve);
  // assign replaces the contents but keeps the reserved capacity. The header makes buf_.size() at
  // least 4, which align relies on when it subtracts 4.
  buf_.assign({0x00, 0x01, 0x00, 0x00});
}

void Writer::align(size_t n) {
  // After the header and one u8 the size is 5: (5-4)%4 is 1, so three zero bytes go in and a u32
  // starts at payload offset 4.
  while ((buf_.size() - 4) % n != 0)
    buf_.push_back(0);
}

void Writer::u8(uint8_t v) {
  buf_.push_back(v);
}

void Writer::u32(uint32_t v) {
  align(4);
  for (int i = 0; i < 4; ++i)
    buf_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Writer::text(std::string_view s) {
  u32(static_cast<uint32_t>(s.size() + 1));
  const size_t at = buf_.size();
  buf_.resize(at + s.size() + 1);  // the last byte is the 0x00 terminator
  if (!s.empty()) std::memcpy(buf_.data() + at, s.data(), s.size());
}

std::string DecodeError::display() const {
  switch (kind) {
    case Kind::BadEncapsulation: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "unsupported representation identifier 0x%02x 0x%02x",
                    identifier >> 8, identifier & 0xFF);
      return buf;
    }
    case Kind::Truncated:
      return "sample is shorter than its contents";
    case Kind::InvalidUtf8:
      return "text is not valid UTF-8";
  }
  return "malformed sample";
}

std::expected<Reader, DecodeError> Reader::open(const uint8_t* data, size_t size) {
  if (size < 4) return std::unexpected(DecodeError{DecodeError::Kind::Truncated});
  // The first two bytes form the identifier, read big-endian; the two option bytes after them are
  // not checked.
  const uint16_t id = static_cast<uint16_t>(data[0] << 8 | data[1]);
  if (id == 0x0000) return Reader(data + 4, size - 4, true);
  if (id == 0x0001 || id == 0x0003) return Reader(data + 4, size - 4, false);
  return std::unexpected(DecodeError{DecodeError::Kind::BadEncapsulation, id});
}

bool Reader::align(size_t n) {
  // pad is the distance to the next multiple of n: at offset 5 with n=4, (4-1)%4 gives 3.
  size_t pad = (n - off_ % n) % n;
  if (n_ - off_ < pad) return false;
  off_ += pad;
  return true;
}

bool Reader::skip(size_t n) {
  if (n_ - off_ < n) return false;
  off_ += n;
  return true;
}

std::expected<uint8_t, DecodeError> Reader::u8() {
  if (n_ - off_ < 1) return std::unexpected(DecodeError{DecodeError::Kind::Truncated});
  return p_[off_++];
}

std::expected<uint32_t, DecodeError> Reader::u32() {
  if (!align(4) || n_ - off_ < 4) return std::unexpected(DecodeError{DecodeError::Kind::Truncated});
  const uint8_t* b = p_ + off_;
  off_ += 4;
  if (big_endian_) return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  return uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
}

std::expected<std::string, DecodeError> Reader::text(bool& bad_terminator) {
  auto len = u32();
  if (!len) return std::unexpected(len.error());
  // The declared length is checked against what remains before any byte is touched, so an
  // oversized length fails as Truncated.
  if (n_ - off_ < *len) return std::unexpected(DecodeError{DecodeError::Kind::Truncated});
  // A zero length has no room for a terminator and reads as an empty text.
  if (*len == 0) return std::string();
  const uint8_t* s = p_ + off_;
  off_ += *len;
  if (s[*len - 1] != 0) bad_terminator = true;
  if (!util::valid_utf8({reinterpret_cast<const char*>(s), *len - 1}))
    return std::unexpected(DecodeError{DecodeError::Kind::InvalidUtf8});
  return std::string(reinterpret_cast<const char*>(s), *len - 1);
}

}  // namespace corvane_sdk::dds::cdr
