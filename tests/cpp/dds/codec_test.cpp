// The CDR forms of the wire records, byte for byte, and how the response decoder treats every
// kind of sample a peer can send.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/dds/messages.hpp"

namespace {

using corvane_sdk::dds::cdr::DecodeError;
using corvane_sdk::dds::messages::decode_around_body;
using corvane_sdk::dds::messages::decode_rpc_resp;
using corvane_sdk::dds::messages::encode;
using corvane_sdk::dds::messages::GripperControl;
using corvane_sdk::dds::messages::locate_body;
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

// The receive path keeps a large sample in two parts, the body's characters apart from the rest,
// and decodes it from them. Whatever the sample, that must give what decoding it whole gives.
TEST(CdrDecode, SampleKeptAroundItsBodyDecodesAsAWhole) {
  const std::string euro = "\xE2\x82\xAC";
  const Bytes long_body = encode(RpcReqMsg{"id", "{}", std::string(5000, 'x') + euro + "!"});
  Bytes bad_body = long_body;
  bad_body[bad_body.size() - 3] = 0xFF;  // inside the body's last character
  const Bytes bad_header = {0, 1, 0, 0,    1, 0, 0, 0, 0, 0, 0, 0,    2,
                            0, 0, 0, 0xC0, 0, 0, 0, 2, 0, 0, 0, 0x61, 0};
  struct Case {
    const char* name;
    Bytes sample;
    size_t body_at;  // where locate_body finds the body's characters (0: nowhere)
  };
  const Case cases[] = {
      {"empty body", cat({0, 1, 0, 0}, kLePayload), 4 + 8 + 8 + 4},
      {"a body of its own", long_body, 4 + 8 + 8 + 4},
      {"big-endian",
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0x61, 0x62, 0},
       4 + 8 + 8 + 4},
      {"terminator that is not zero",
       {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0x61, 0x62, 0x63},
       4 + 8 + 8 + 4},
      {"bytes after the body", cat(long_body, {0xFF, 0xFF, 0xFF, 0xFF}), 4 + 8 + 8 + 4},
      {"body that is not UTF-8", bad_body, 4 + 8 + 8 + 4},
      {"header that is not UTF-8", bad_header, 4 + 8 + 8 + 4},
      {"body cut short", Bytes(long_body.begin(), long_body.end() - 2), 0},
      {"body length zero", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"unknown identifier", cat({0, 2, 0, 0}, kLePayload), 0},
  };
  for (const auto& c : cases) {
    const auto whole = decode(c.sample);
    const auto span = locate_body(c.sample.data(), c.sample.size(), c.sample.size());
    if (c.body_at == 0) {
      EXPECT_FALSE(span) << c.name;
      continue;
    }
    ASSERT_TRUE(span) << c.name;
    EXPECT_EQ(span->at, c.body_at) << c.name;
    // The head alone is enough to find the body.
    EXPECT_TRUE(locate_body(c.sample.data(), span->at, c.sample.size())) << c.name;
    EXPECT_FALSE(locate_body(c.sample.data(), span->at - 1, c.sample.size())) << c.name;

    const std::string body(c.sample.begin() + static_cast<ptrdiff_t>(span->at),
                           c.sample.begin() + static_cast<ptrdiff_t>(span->at + span->size));
    bool bad_terminator = false;
    auto parts = decode_around_body({c.sample.data(), span->at}, body,
                                    c.sample[span->at + span->size], bad_terminator);
    ASSERT_EQ(parts.has_value(), whole.has_value()) << c.name;
    if (!whole) {
      EXPECT_EQ(parts.error().kind, whole.error().kind) << c.name;
      continue;
    }
    EXPECT_EQ(parts->uuid, whole->uuid) << c.name;
    EXPECT_EQ(parts->header, whole->header) << c.name;
    EXPECT_EQ(body, whole->body) << c.name;
    EXPECT_TRUE(parts->body.empty()) << c.name;  // left for the caller to take over
    EXPECT_EQ(bad_terminator, whole->bad_terminator) << c.name;
  }
}

}  // namespace
