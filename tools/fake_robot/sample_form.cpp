#include "tools/fake_robot/sample_form.hpp"

#include "sdk/src/dds/cdr.hpp"

namespace corvane_tools::fake_robot {
namespace {

using corvane_sdk::dds::messages::RpcRespMsg;

// The record in little-endian CDR, the form the SDK's writers use.
std::vector<uint8_t> little_endian(const RpcRespMsg& m) {
  corvane_sdk::dds::cdr::Writer w(64 + m.uuid.size() + m.header.size() + m.body.size());
  w.text(m.uuid);
  w.text(m.header);
  w.text(m.body);
  return std::move(w).take();
}

// The SDK has no big-endian writer (it never sends one), so the fake spells it out.
std::vector<uint8_t> big_endian(const RpcRespMsg& m) {
  std::vector<uint8_t> out{0x00, 0x00, 0x00, 0x00};
  for (const std::string* s : {&m.uuid, &m.header, &m.body}) {
    while ((out.size() - 4) % 4 != 0)
      out.push_back(0);
    const auto n = static_cast<uint32_t>(s->size() + 1);
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<uint8_t>(n >> shift));
    out.insert(out.end(), s->begin(), s->end());
    out.push_back(0);
  }
  return out;
}

}  // namespace

std::optional<SampleForm> sample_form_from_name(std::string_view name) {
  if (name == "normal") return SampleForm::Normal;
  if (name == "enc_be_ok") return SampleForm::BigEndian;
  if (name == "bad_terminator") return SampleForm::BadTerminator;
  if (name == "enc2") return SampleForm::Encapsulation2;
  if (name == "enc5") return SampleForm::Encapsulation5;
  if (name == "truncated") return SampleForm::Truncated;
  if (name == "bad_utf8") return SampleForm::BadUtf8;
  return std::nullopt;
}

std::vector<uint8_t> encode_reply(const RpcRespMsg& reply, SampleForm form) {
  switch (form) {
    case SampleForm::Normal:
      return little_endian(reply);
    case SampleForm::BigEndian:
      return big_endian(reply);
    case SampleForm::BadTerminator: {
      // The body is the last text, so its terminator is the last byte of the sample.
      std::vector<uint8_t> out = little_endian(reply);
      out.back() = 'X';
      return out;
    }
    case SampleForm::Encapsulation2:
    case SampleForm::Encapsulation5: {
      std::vector<uint8_t> out = little_endian(reply);
      out[1] = form == SampleForm::Encapsulation2 ? 0x02 : 0x05;
      return out;
    }
    case SampleForm::Truncated: {
      // Cut right after the header's length word. That point is a multiple of 4 from the payload
      // start, so the zero padding the DDS library adds to every sample cannot complete the text.
      std::vector<uint8_t> out = little_endian(reply);
      size_t header_len_at = 4 + 4 + reply.uuid.size() + 1;
      header_len_at = 4 + ((header_len_at - 4 + 3) & ~size_t{3});
      out.resize(header_len_at + 4);
      return out;
    }
    case SampleForm::BadUtf8: {
      RpcRespMsg broken = reply;
      broken.body.push_back(static_cast<char>(0xFF));
      return little_endian(broken);
    }
  }
  return little_endian(reply);
}

}  // namespace corvane_tools::fake_robot
