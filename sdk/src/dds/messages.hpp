// The wire records and their CDR forms. The request and response records of every RPC exchange
// are three texts; operation events use the response record too.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/src/dds/cdr.hpp"

namespace corvane_sdk::dds::messages {

struct RpcReqMsg {
  std::string uuid;
  std::string header;
  std::string body;
};

struct RpcRespMsg {
  std::string uuid;
  std::string header;
  std::string body;
};

struct GripperControl {
  uint8_t hand = 0;
  int32_t position = 0;
  int32_t force = 0;
  int32_t speed = 0;
};

// Writers of these two are opened and announced but never written, so they have no encoding.
struct LightControlMsg {};
struct SafeMode {};

std::vector<uint8_t> encode(const RpcReqMsg& m);
std::vector<uint8_t> encode(const RpcRespMsg& m);
std::vector<uint8_t> encode(const GripperControl& m);

// `bad_terminator` is set when a text's last counted byte was not 0x00 (the sample still
// decodes; the caller logs a warning).
std::expected<RpcRespMsg, cdr::DecodeError> decode_rpc_resp(const uint8_t* data, size_t size,
                                                            bool& bad_terminator);

// The two texts before the body: enough to tell whom a reply or event is for, and whether it is
// final, without reading (or copying) its body.
struct RecordHead {
  std::string uuid;
  std::string header;
};

// Decodes the uuid and header of a sample of the three-text layout from its first `size` bytes;
// nullopt when they do not decode (decoding the whole sample then gives the error).
std::optional<RecordHead> decode_head(const uint8_t* data, size_t size);

// Where the body's characters lie in a sample of the three-text layout: `at` bytes from the
// sample's first byte (the encapsulation header's), `size` bytes long, then the terminator.
struct BodySpan {
  size_t at;
  size_t size;
};

// Finds the body of a `total`-byte sample from its first `available` bytes: only the bytes up to
// the body's length word are read. Nullopt when they do not show it (a malformed sample, a uuid
// and header longer than `available`, or a body length of 0, which has no terminator): such a
// sample is kept and decoded whole.
std::optional<BodySpan> locate_body(const uint8_t* data, size_t available, size_t total);

// Decodes a sample kept in two parts, the way the receive path keeps a large one so that its body
// need not be copied again: `head` is the sample's first `at` bytes (BodySpan), `body` its `size`
// characters and `terminator` the byte after them. Fails as decoding the whole sample would, and
// otherwise gives its record with the body left empty: `body` has passed every check, and the
// caller puts it in, taking the characters over where it can.
std::expected<RpcRespMsg, cdr::DecodeError> decode_around_body(std::span<const uint8_t> head,
                                                               std::string_view body,
                                                               uint8_t terminator,
                                                               bool& bad_terminator);

}  // namespace corvane_sdk::dds::messages
