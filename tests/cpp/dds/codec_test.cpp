// The CDR forms of the wire records, byte for byte, and how the response decoder treats every
// kind of sample a peer can send.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/dds/messages.hpp"

namespace {

using corvane_sdk::dds::cdr::DecodeError;
using corvane_sdk::dds::messages::decode_rpc_resp;
using corvane_sdk::dds::messages::encode;
using corvane_sdk::dds::messages::GripperControl;
using corvane_sdk::dds::messages::RpcReqMsg;
using Bytes = std::vector<uint8_t>;

const Bytes kLittleEndian = {0x00, 0x01, 0x00, 0x00};

Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CdrEncode, RequestRecords) {
  struct Case {
    const char* name;
    RpcReqMsg msg;
    Bytes payload;  // after the encapsulation header
  };
  const Case cases[] = {
      // Every text is padded to 4, counted with its terminator, and ends in one 0x00.
      {"empty texts", {"", "", ""}, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                                     0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {"two letters and braces",
       {"ab", "{}", ""},
       {0x03, 0, 0, 0, 0x61, 0x62, 0, 0, 0x03, 0, 0, 0, 0x7B, 0x7D, 0, 0, 0x01, 0, 0, 0, 0}},
      // The length counts UTF-8 bytes, not characters.
      {"three-byte character", {"\xE2\x82\xAC", "", ""}, {4, 0, 0, 0, 0xE2, 0x82, 0xAC, 0, 1, 0, 0,
                                                          0, 0, 0, 0, 0,    1,    0,    0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encode(c.msg), cat(kLittleEndian, c.payload)) << c.name;
  }
}

TEST(CdrEncode, GripperControl) {
  const Bytes expected =
      cat(kLittleEndian, {0x01, 0, 0, 0, 0, 0, 0, 0, 0xF4, 0x01, 0, 0, 0x2C, 0x01, 0, 0});
  EXPECT_EQ(encode(GripperControl{1, 0, 500, 300}), expected);
}

struct Decoded {
  std::string uuid, header, body;
  bool bad_terminator;
};

std::expected<Decoded, DecodeError> decode(const Bytes& b) {
  bool bad_terminator = false;
  auto m = decode_rpc_resp(b.data(), b.size(), bad_terminator);
  if (!m) return std::unexpected(m.error());
  return Decoded{m->uuid, m->header, m->body, bad_terminator};
}

// {"ab", "{}", ""} in both byte orders.
const Bytes kLePayload = {0x03, 0,    0,    0, 0x61, 0x62, 0, 0, 0x03, 0, 0,
                          0,    0x7B, 0x7D, 0, 0,    0x01, 0, 0, 0,    0};
const Bytes kBePayload = {0,    0,    0,    0x03, 0x61, 0x62, 0, 0, 0,    0, 0,
                          0x03, 0x7B, 0x7D, 0,    0,    0,    0, 0, 0x01, 0};

TEST(CdrDecode, AcceptedForms) {
  struct Case {
    const char* name;
    Bytes sample;
    Decoded want;
  };
  const Case cases[] = {
      {"little-endian", cat({0, 1, 0, 0}, kLePayload), {"ab", "{}", "", false}},
      {"big-endian", cat({0, 0, 0, 0}, kBePayload), {"ab", "{}", "", false}},
      {"parameter-list read as plain", cat({0, 3, 0, 0}, kLePayload), {"ab", "{}", "", false}},
      {"bytes after the body are ignored",
       cat(cat({0, 1, 0, 0}, kLePayload), {0, 0, 0, 0xFF}),
       {"ab", "{}", "", false}},
      // The last counted byte is the terminator whatever its value.
      {"terminator that is not zero",
       {0, 1, 0, 0, 3, 0, 0, 0, 0x61, 0x62, 0x63, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
       {"ab", "", "", true}},
      {"length zero is the empty text",
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"", "", "", false}},
  };
  for (const auto& c : cases) {
    auto got = decode(c.sample);
    ASSERT_TRUE(got) << c.name << ": " << got.error().display();
    EXPECT_EQ(got->uuid, c.want.uuid) << c.name;
    EXPECT_EQ(got->header, c.want.header) << c.name;
    EXPECT_EQ(got->body, c.want.body) << c.name;
    EXPECT_EQ(got->bad_terminator, c.want.bad_terminator) << c.name;
  }
}

TEST(CdrDecode, RefusedSamples) {
  const Bytes good = cat(kLittleEndian, kLePayload);
  // Cut anywhere inside the three texts (padding after the last text is not needed).
  for (size_t keep = 0; keep < good.size(); ++keep) {
    auto got = decode(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep)));
    ASSERT_FALSE(got) << "cut to " << keep << " bytes";
    EXPECT_EQ(got.error().kind, DecodeError::Kind::Truncated) << "cut to " << keep << " bytes";
  }
  for (uint8_t id : {0x02, 0x05, 0x0c}) {
    Bytes sample = good;
    sample[1] = id;
    auto got = decode(sample);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, DecodeError::Kind::BadEncapsulation);
    EXPECT_EQ(got.error().identifier, id);
  }
  const Bytes bad_utf8 = {0, 1, 0, 0, 3, 0, 0, 0, 0x61, 0xFF, 0, 0, 1,
                          0, 0, 0, 0, 0, 0, 0, 1, 0,    0,    0, 0};
  auto got = decode(bad_utf8);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, DecodeError::Kind::InvalidUtf8);
}

}  // namespace
