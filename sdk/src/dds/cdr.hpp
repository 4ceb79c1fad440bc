// Our own CDR codec for the wire records. Writers always produce little-endian CDR (encapsulation
// 00 01 00 00); readers accept big-endian CDR (00 00), little-endian CDR (00 01) and
// little-endian parameter-list CDR (00 03, read as plain CDR). Alignment is counted from the
// first byte after the 4-byte encapsulation header.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace corvane_sdk::dds::cdr {

class Writer {
 public:
  explicit Writer(size_t reserve);
  void u8(uint8_t v);
  void u32(uint32_t v);
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  // Padding to 4, the length (UTF-8 bytes + 1), the bytes and one 0x00 terminator.
  void text(std::string_view s);
  std::vector<uint8_t> take() && { return std::move(buf_); }

 private:
  void align(size_t n);
  std::vector<uint8_t> buf_;
};

// Why a sample did not decode.
struct DecodeError {
  enum class Kind { BadEncapsulation, Truncated, InvalidUtf8 } kind;
  uint16_t identifier = 0;  // for BadEncapsulation
  std::string display() const;
};

class Reader {
 public:
  // Checks the encapsulation header and selects the byte order.
  static std::expected<Reader, DecodeError> open(const uint8_t* data, size_t size);
  std::expected<uint8_t, DecodeError> u8();
  std::expected<uint32_t, DecodeError> u32();
  // A text: the counted bytes, the last of which is the terminator and is dropped whatever its
  // value (`bad_terminator` is set when it was not 0x00); the rest must be valid UTF-8.
  std::expected<std::string, DecodeError> text(bool& bad_terminator);
  // Steps over `n` bytes; false when fewer remain.
  bool skip(size_t n);
  // How far reading has come, counted from the first byte after the encapsulation header.
  size_t offset() const { return off_; }

 private:
  Reader(const uint8_t* payload, size_t size, bool big_endian)
      : p_(payload), n_(size), big_endian_(big_endian) {}
  bool align(size_t n);
  const uint8_t* p_;
  size_t n_;
  size_t off_ = 0;
  bool big_endian_;
};

}  // namespace corvane_sdk::dds::cdr
