// The wire records and their CDR forms. The request and response records of every RPC exchange
// are three texts; operation events use the response record too.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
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

}  // namespace corvane_sdk::dds::messages
