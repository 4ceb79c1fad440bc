// The samples of the raw sample type as Cyclone sees them: what a write hands over, what a
// received request or response record keeps (its body apart from the rest), and that every way of
// reading a sample back gives exactly its bytes. Samples are built through the sample type the way
// Cyclone builds them, so this needs a participant, and runs in a network namespace of its own.
#include <dds/ddsi/ddsi_serdata.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sdk/src/dds/messages.hpp"
#include "sdk/src/dds/node.hpp"
#include "sdk/src/dds/qos.hpp"
#include "sdk/src/dds/raw_sample_type.hpp"
#include "sdk/src/dds/topics.hpp"

namespace {

namespace dds = corvane_sdk::dds;
namespace messages = corvane_sdk::dds::messages;
using Bytes = std::vector<uint8_t>;

size_t padded(size_t n) {
  return (n + 3) & ~size_t{3};
}

class RawSample : public ::testing::Test {
 protected:
  void SetUp() override {
    auto node = dds::DdsNode::create(0);
    ASSERT_TRUE(node) << node.error().display();
    node_.emplace(std::move(*node));
    auto qos = dds::QosSet::rpc_response().to_dds();
    topic_ = dds::raw::create_topic(node_->participant(), "test/rawResp", dds::topics::kRpcRespType,
                                    qos.get(), &type_);
    ASSERT_GT(topic_, 0);
  }

  // A sample received in pieces cut at `cuts`, as the receive path builds it.
  ddsi_serdata* received(const Bytes& b, std::vector<size_t> cuts) const {
    std::vector<ddsrt_iovec_t> iov;
    size_t from = 0;
    cuts.push_back(b.size());
    for (size_t to : cuts) {
      to = std::min(to, b.size());
      if (to <= from) continue;
      iov.push_back(
          {const_cast<uint8_t*>(b.data() + from), static_cast<ddsrt_iov_len_t>(to - from)});
      from = to;
    }
    return ddsi_serdata_from_ser_iov(type_, SDK_DATA, static_cast<ddsrt_msg_iovlen_t>(iov.size()),
                                     iov.data(), b.size());
  }

  // Every way Cyclone reads a sample gives its bytes, then zeros up to a multiple of 4.
  static void expect_bytes(ddsi_serdata* d, const Bytes& b, const std::string& what) {
    Bytes want = b;
    want.resize(padded(b.size()), 0);
    EXPECT_EQ(ddsi_serdata_size(d), b.size()) << what;
    Bytes whole(want.size(), 0xEE);
    ddsi_serdata_to_ser(d, 0, whole.size(), whole.data());
    EXPECT_EQ(whole, want) << what;
    // Ranges anywhere, by copy and by reference; those around the body's edges matter most.
    std::vector<size_t> offsets;
    for (size_t off = 0; off < want.size(); off += 1 + off / 3)
      offsets.push_back(off);
    if (auto body = messages::locate_body(b.data(), b.size(), b.size())) {
      for (size_t edge : {body->at, body->at + body->size}) {
        for (size_t off = edge - 3; off <= edge + 3 && off < want.size(); ++off)
          offsets.push_back(off);
      }
    }
    for (size_t off : offsets) {
      for (size_t len : {size_t{1}, size_t{5}, size_t{64}}) {
        len = std::min(len, want.size() - off);
        Bytes part(len, 0xEE);
        ddsi_serdata_to_ser(d, off, len, part.data());
        ddsrt_iovec_t ref;
        ddsi_serdata* held = ddsi_serdata_to_ser_ref(d, off, len, &ref);
        ASSERT_EQ(ref.iov_len, len) << what;
        const Bytes by_ref(static_cast<const uint8_t*>(ref.iov_base),
                           static_cast<const uint8_t*>(ref.iov_base) + len);
        ddsi_serdata_to_ser_unref(held, &ref);
        const Bytes expected(want.begin() + static_cast<ptrdiff_t>(off),
                             want.begin() + static_cast<ptrdiff_t>(off + len));
        ASSERT_EQ(part, expected) << what << " at " << off << "+" << len;
        ASSERT_EQ(by_ref, expected) << what << " by reference at " << off << "+" << len;
      }
    }
    dds::raw::RxSample rx;
    EXPECT_TRUE(ddsi_serdata_to_sample(d, &rx, nullptr, nullptr)) << what;
    EXPECT_EQ(rx.bytes, b) << what;
  }

  std::optional<dds::DdsNode> node_;
  dds_entity_t topic_ = 0;
  const ddsi_sertype* type_ = nullptr;
};

struct Decoded {
  bool ok;
  std::string text;  // the three texts, or the error's display text
  bool bad_terminator;
  bool operator==(const Decoded&) const = default;
};

Decoded decoded(const std::expected<messages::RpcRespMsg, dds::cdr::DecodeError>& m, bool bad) {
  if (!m) return {false, m.error().display(), bad};
  return {true, m->uuid + "|" + m->header + "|" + m->body, bad};
}

// A received record whose body is large keeps it apart, reads back byte for byte however it was
// cut into pieces, and decodes as the whole bytes do: the body copied while someone else holds the
// sample too, taken over without a copy when the reader holds the only reference.
TEST_F(RawSample, ReceivedRecordsReadBackExactlyAndDecodeAsTheirBytes) {
  const std::string body = std::string(70001, 'b') + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const Bytes le = messages::encode(messages::RpcRespMsg{"uuid-1", R"({"status":0})", body});
  Bytes be = {0, 0, 0, 0};  // the same record big-endian
  for (std::string text : {std::string("uuid-1"), std::string(R"({"status":0})"), body}) {
    while ((be.size() - 4) % 4 != 0)
      be.push_back(0);
    const auto n = static_cast<uint32_t>(text.size() + 1);
    for (int shift = 24; shift >= 0; shift -= 8)
      be.push_back(static_cast<uint8_t>(n >> shift));
    be.insert(be.end(), text.begin(), text.end());
    be.push_back(0);
  }
  Bytes bad_terminator = le;
  bad_terminator.back() = 'X';
  Bytes bad_utf8 = le;
  bad_utf8[bad_utf8.size() - 2] = 0xFF;
  Bytes trailing = le;
  trailing.insert(trailing.end(), {1, 2, 3});
  const Bytes truncated(le.begin(), le.end() - 100);
  const Bytes small = messages::encode(messages::RpcRespMsg{"u", "{}", "tiny"});

  struct Case {
    const char* name;
    const Bytes& sample;
  };
  const Case cases[] = {
      {"little-endian", le},
      {"big-endian", be},
      {"bad terminator", bad_terminator},
      {"body not UTF-8", bad_utf8},
      {"bytes after", trailing},
      {"cut short", truncated},
      {"small", small},
  };
  // Where the body of `le` starts: after "uuid-1" (12 bytes with its length) and the header.
  const size_t body_at = 4 + 12 + 4 + padded(13) + 4;
  // The body is kept apart only when the first piece holds everything before it, as the first
  // fragment of a received sample does.
  const std::vector<std::vector<size_t>> cuttings = {
      {},                                                           // one piece
      {body_at, body_at + 1, 40000, le.size() - 2, le.size() - 1},  // pieces at the body's edges
      {3, 7, body_at - 1, body_at + 5},                             // the first piece too short
  };
  for (const auto& c : cases) {
    bool whole_bad = false;
    const auto whole = messages::decode_rpc_resp(c.sample.data(), c.sample.size(), whole_bad);
    const Decoded want = decoded(whole, whole_bad);
    for (size_t k = 0; k < cuttings.size(); ++k) {
      const std::string what = std::string(c.name) + ", cutting " + std::to_string(k);
      ddsi_serdata* d = received(c.sample, cuttings[k]);
      ASSERT_NE(d, nullptr) << what;
      expect_bytes(d, c.sample, what);

      // Shared: decoding leaves the sample as it was.
      ddsi_serdata* other = ddsi_serdata_ref(d);
      bool bad = false;
      const auto shared = dds::raw::decode_taken(d, bad);
      EXPECT_EQ(decoded(shared, bad), want) << what << ", shared";
      expect_bytes(other, c.sample, what + ", after a shared decode");
      ddsi_serdata_unref(other);

      // The only reference: the same record, and a large body is the sample's own buffer.
      const bool kept_apart = c.sample.size() > body_at && k != 2;
      ddsrt_iovec_t at_body{};
      if (kept_apart) {
        ddsi_serdata* held = ddsi_serdata_to_ser_ref(d, body_at, 1, &at_body);
        ddsi_serdata_to_ser_unref(held, &at_body);
      }
      bad = false;
      auto m = dds::raw::decode_taken(d, bad);
      EXPECT_EQ(decoded(m, bad), want) << what << ", alone";
      if (m && kept_apart) {
        EXPECT_EQ(static_cast<const void*>(m->body.data()), at_body.iov_base) << what;
      }
      ddsi_serdata_unref(d);
    }
  }
  // Pieces may run past the sample's size: what lies beyond it is not the sample's.
  Bytes with_more = le;
  with_more.insert(with_more.end(), {0xAA, 0xAA, 0xAA, 0xAA});
  ddsrt_iovec_t whole{with_more.data(), static_cast<ddsrt_iov_len_t>(with_more.size())};
  ddsi_serdata* d = ddsi_serdata_from_ser_iov(type_, SDK_DATA, 1, &whole, le.size());
  ASSERT_NE(d, nullptr);
  expect_bytes(d, le, "pieces past the size");
  ddsi_serdata_unref(d);
}

// A write that hands over its encoding sends that very buffer; a write that keeps it sends a
// copy. Both send the encoding followed by zeros up to a multiple of 4.
TEST_F(RawSample, WrittenSamplesAreTheEncoding) {
  for (bool hand_over : {true, false}) {
    Bytes encoding = messages::encode(messages::RpcReqMsg{"u", "{}", std::string(65537, 'q')});
    const Bytes want = encoding;
    const uint8_t* buffer = encoding.data();
    dds::raw::TxSample tx{encoding.data(), encoding.size(), hand_over ? &encoding : nullptr};
    ddsi_serdata* d = ddsi_serdata_from_sample(type_, SDK_DATA, &tx);
    ASSERT_NE(d, nullptr);
    expect_bytes(d, want, hand_over ? "handed over" : "kept");
    ddsrt_iovec_t ref;
    ddsi_serdata* held = ddsi_serdata_to_ser_ref(d, 0, padded(want.size()), &ref);
    EXPECT_EQ(ref.iov_base == buffer, hand_over);
    ddsi_serdata_to_ser_unref(held, &ref);
    ddsi_serdata_unref(d);
  }
}

}  // namespace
