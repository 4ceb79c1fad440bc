// How the fake service puts a reply record on the wire. Besides the normal little-endian form it
// can send the record big-endian, or deliberately broken, so that tests can check how a client
// copes with samples its decoder must refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sdk/src/dds/messages.hpp"

namespace corvane_tools::fake_robot {

enum class SampleForm {
  Normal,          // little-endian CDR, as every writer of the SDK sends it
  BigEndian,       // big-endian CDR (identifier 00 00): valid, decodes to the same record
  BadTerminator,   // the body's terminator byte is not 0x00: still decodes, the byte is dropped
  Encapsulation2,  // identifier 00 02: reaches the reader, which must refuse it
  Encapsulation5,  // identifier 00 05: dropped by the DDS library before any reader sees it
  Truncated,       // ends right after the header's length word
  BadUtf8,         // the body carries a byte that is never valid UTF-8
};

// The script's name of a form ("enc2", "truncated", ...); nullopt for an unknown name.
std::optional<SampleForm> sample_form_from_name(std::string_view name);

// The sample bytes (encapsulation header first) of `reply` in the given form.
std::vector<uint8_t> encode_reply(const corvane_sdk::dds::messages::RpcRespMsg& reply,
                                  SampleForm form);

}  // namespace corvane_tools::fake_robot
