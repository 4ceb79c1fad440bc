// The AI chat and speech records' JSON forms, the decoding of the two speech replies, and the
// speech client's limits at their boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sdk/src/client/ai/chat_params.hpp"
#include "sdk/src/client/ai/speech_checks.hpp"
#include "sdk/src/client/ai/speech_records.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/util/unicode.hpp"

namespace {

namespace ai = corvane_sdk::client::ai;
namespace json = corvane_sdk::json;

// Chat parameters that differ only in persona. The other values cover a negative duration, a quote
// to escape, non-ASCII text, an empty string, and 127 and -128.
ai::StartAiChatParameter chat(std::optional<std::string> persona) {
  return {std::move(persona),    true, {-5, {"stop", "停"}}, {"sys \"q\"", "欢迎", ""},
          {"v", {127, -128, 0}}, false};
}

// Fields come out in declaration order. A nullopt persona drops the key entirely, while an empty
// one is still written.
TEST(ChatParams, WrittenInFieldOrder) {
  const std::string nested =
      R"("interrupt_mode":true,"asr_config":{"interrupt_speech_duration":-5,)"
      R"("interrupt_keywords":["stop","停"]},"llm_config":{"system_prompt":"sys \"q\"",)"
      R"("welcome_msg":"欢迎","prompt_name":""},"tts_config":{"voice_type":"v",)"
      R"("ignore_bracket_text":[127,-128,0]},"enable_face_tracking":false})";
  EXPECT_EQ(json::to_json_text(chat(std::nullopt)), "{" + nested);
  EXPECT_EQ(json::to_json_text(chat("")), R"({"persona_id":"",)" + nested);
  EXPECT_EQ(json::to_json_text(chat("p1")), R"({"persona_id":"p1",)" + nested);
  EXPECT_EQ(json::to_json_text(ai::TtsConfig{"", {}}),
            R"({"voice_type":"","ignore_bracket_text":[]})");
  EXPECT_EQ(json::to_json_text(ai::SpeakParameter{""}), R"({"msg":""})");
  EXPECT_EQ(json::to_json_text(ai::SpeakParameter{"a\"b\\c\n\x01 é"}),
            R"({"msg":"a\"b\\c\n\u0001 é"})");
}

TEST(SpeechRecords, RequestForms) {
  ai::LuiSynthesizeSpeechRequest synth;
  synth.text = "hi";
  // to_value goes through a generic value whose keys come out sorted, whereas to_json_text keeps
  // declaration order. The defaults shown are voice_type "default", speed 1.0 and playback false.
  EXPECT_EQ(json::to_string(json::to_value(synth)),
            R"({"playback":false,"speed":1.0,"text":"hi","voice_type":"default"})");
  // A NaN speed is written as null rather than as an invalid number.
  synth.speed = std::nan("");
  synth.playback = true;
  EXPECT_EQ(json::to_json_text(synth),
            R"({"text":"hi","voice_type":"default","speed":null,"playback":true})");

  const auto pcm = ai::LuiRecognizeAudioRequest::from_pcm_base64("QUJD");
  EXPECT_EQ(json::to_json_text(pcm),
            R"({"input_type":"pcm","audio_base64":"QUJD","sample_rate_hz":16000,"channels":1,)"
            R"("bits_per_sample":16,"format":"pcm_s16le"})");
  EXPECT_EQ(json::to_string(json::to_value(pcm)),
            R"({"audio_base64":"QUJD","bits_per_sample":16,"channels":1,"format":"pcm_s16le",)"
            R"("input_type":"pcm","sample_rate_hz":16000})");
  const auto file = ai::LuiRecognizeAudioRequest::from_file("/a b.wav");
  EXPECT_EQ(json::to_json_text(file),
            R"({"input_type":"file","file_path":"/a b.wav","sample_rate_hz":16000,"channels":1,)"
            R"("bits_per_sample":16,"format":"pcm_s16le"})");
  // Empty texts are left out of both forms.
  for (const auto& empty : {ai::LuiRecognizeAudioRequest::from_file(""),
                            ai::LuiRecognizeAudioRequest::from_pcm_base64("")}) {
    // Whichever constructor made it, an empty text field is absent from both writers' output.
    const std::string text = json::to_json_text(empty);
    EXPECT_EQ(text.find("file_path"), std::string::npos) << text;
    EXPECT_EQ(text.find("audio_base64"), std::string::npos) << text;
    EXPECT_EQ(json::to_string(json::to_value(empty)).find("file_path"), std::string::npos);
  }
}

// The decoder's outcome: the fields, or the error message.
template <class R>
std::string decoded(const std::string& text) {
  // Renders the decoded fields, or the error, as one string so each case is a single comparison.
  auto r = json::from_str<R>(text);
  if (!r) return "error: " + r.error().display();
  if constexpr (std::is_same_v<R, ai::LuiRecognizeAudioResponse>) {
    return "text=" + r->text;
  } else {
    return r->audio_base64 + "," + std::to_string(r->sample_rate_hz) + "," +
           std::to_string(r->channels) + "," + std::to_string(r->bits_per_sample) + "," + r->format;
  }
}

TEST(SpeechRecords, ReplyDecoding) {
  using Rec = ai::LuiRecognizeAudioResponse;
  using Syn = ai::LuiSynthesizeSpeechResponse;
  // Unknown keys are skipped whatever their nested value.
  EXPECT_EQ(decoded<Rec>(R"({"text":"","x":{"y":[1,null]}})"), "text=");
  // The array form gives the fields by position.
  EXPECT_EQ(decoded<Rec>(R"(["你好"])"), "text=你好");
  EXPECT_EQ(decoded<Rec>("{}"), "error: missing field `text` at line 1 column 2");
  // A repeated key is refused rather than overwriting the first.
  EXPECT_EQ(decoded<Rec>(R"({"text":"a","text":"b"})"),
            "error: duplicate field `text` at line 1 column 18");
  EXPECT_EQ(decoded<Rec>(""), "error: EOF while parsing a value at line 1 column 0");
  EXPECT_EQ(decoded<Rec>("null"),
            "error: invalid type: null, expected struct LuiRecognizeAudioResponse at line 1 "
            "column 4");
  // Extra array elements fail where the extra element starts instead of being ignored.
  EXPECT_EQ(decoded<Rec>(R"(["a","b"])"), "error: trailing characters at line 1 column 6");
  EXPECT_EQ(decoded<Rec>("[]"),
            "error: invalid length 0, expected struct LuiRecognizeAudioResponse with 1 element "
            "at line 1 column 2");

  // Keys may come in any order, and a negative rate is decoded unchanged.
  EXPECT_EQ(decoded<Syn>(R"({"format":"wav","audio_base64":"QQ==","sample_rate_hz":-1,)"
                         R"("channels":2,"bits_per_sample":16})"),
            "QQ==,-1,2,16,wav");
  EXPECT_EQ(decoded<Syn>(R"(["A",24000,1,16,"pcm"])"), "A,24000,1,16,pcm");
  // The array form needs all five elements.
  EXPECT_EQ(decoded<Syn>(R"(["A",24000,1,16])"),
            "error: invalid length 4, expected struct LuiSynthesizeSpeechResponse with 5 "
            "elements at line 1 column 16");
  // Both channels and format are missing, but only channels, the first in field order, is named,
  // at the closing brace in column 58.
  EXPECT_EQ(decoded<Syn>(R"({"audio_base64":"","sample_rate_hz":1,"bits_per_sample":1})"),
            "error: missing field `channels` at line 1 column 58");
  // A float, a value one past INT32_MAX and a quoted number are each refused for an integer field
  // instead of being converted.
  for (const char* rate : {"16000.0", "2147483648", "\"16000\""}) {
    const std::string text = std::string(R"({"audio_base64":"","sample_rate_hz":)") + rate +
                             R"(,"channels":1,"bits_per_sample":1,"format":""})";
    EXPECT_EQ(decoded<Syn>(text).rfind("error: invalid ", 0), 0u) << rate;
  }
}

std::string outcome(const std::expected<void, corvane_sdk::CorvaneError>& r) {
  return r ? "ok" : r.error().display();
}

TEST(SpeechChecks, SynthesisTextLengthInCharacters) {
  // Characters are scalar values: 1, 2, 3 and 4 bytes here make 4.
  EXPECT_EQ(corvane_sdk::util::char_count("a\u00e9\u4e2d\U0001F600"), 4u);
  EXPECT_EQ(outcome(ai::check_synthesis_text(std::string(1000, 'a'))), "ok");
  std::string wide;
  for (int i = 0; i < 1000; ++i)
    wide += "\u4e2d";  // three bytes each
  // 3000 bytes but 1000 characters, so still within the limit.
  EXPECT_EQ(outcome(ai::check_synthesis_text(wide)), "ok");
  EXPECT_EQ(outcome(ai::check_synthesis_text(wide + "a")),
            "RPC error: Bad request: text length 1001 exceeds limit 1000");
}

// A pcm request of `chars` Base64 characters plus `tail`, with the format fields set so tests can
// steer the duration check.
ai::LuiRecognizeAudioRequest pcm(size_t chars, const std::string& tail = "", int32_t rate = 16000,
                                 int32_t channels = 1, int32_t bits = 16) {
  auto r = ai::LuiRecognizeAudioRequest::from_pcm_base64(std::string(chars, 'A') + tail);
  r.sample_rate_hz = rate;
  r.channels = channels;
  r.bits_per_sample = bits;
  return r;
}

TEST(SpeechChecks, AudioSizeAndDuration) {
  const std::string size_error = "RPC error: Bad request: audio size ";
  struct Case {
    ai::LuiRecognizeAudioRequest req;
    std::string expected;
  };
  // 120 s at 32000 bytes per second is 3840000 bytes, 5120000 Base64 characters.
  auto no_timing = [](size_t chars, const std::string& tail) { return pcm(chars, tail, 1, 1, 4); };
  // Bytes are Base64 characters times 3/4 minus each trailing "=", and duration is bytes * 1000 /
  // bytes per second, floored. For example, 5120040 + "AA==" is 5120044 characters, so 3840033 - 2
  // = 3840031 bytes, and 3840031 / 32 = 120000 ms; with "AAA=", 3840032 / 32 = 120001 ms.
  // no_timing has 4 bits per second, so only the size limit applies, and 8388608 characters make
  // exactly 6291456 bytes.
  std::vector<Case> cases = {
      {pcm(0), "ok"},
      {pcm(0, "===="), "ok"},  // 3 - 4, floored at 0
      {pcm(5120000), "ok"},
      {pcm(5120040, "AA=="), "ok"},  // 3840031 bytes: still 120000 ms
      {pcm(5120040, "AAA="),         // 3840032 bytes: 120001 ms
       "RPC error: Bad request: audio duration 120001 ms exceeds limit 120000 ms"},
      {no_timing(8388608, ""), "ok"},
      {no_timing(8388612, ""), size_error + "6291459 bytes exceeds limit 6291456 bytes"},
      {no_timing(8388608, "AA=="), size_error + "6291457 bytes exceeds limit 6291456 bytes"},
      // Size is checked before duration.
      {pcm(8388612), size_error + "6291459 bytes exceeds limit 6291456 bytes"},
      // Fewer than 8 bits per second: no duration check, even near the size limit.
      {pcm(8388608, "", 16000, 0, 16), "ok"},
      {pcm(8388608, "", -16000, 1, 16), "ok"},
      // The last multiplication overflows and wraps (to a negative product) without undefined
      // behaviour.
      {pcm(8388608, "", INT32_MAX, INT32_MAX, 4), "ok"},
      // Every trailing "=" counts, not just two.
      {pcm(5120040, "A==="), "ok"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The index is printed so a failing case can be found in the table.
    EXPECT_EQ(outcome(ai::validate_recognize_audio(cases[i].req)), cases[i].expected) << i;
  }
  // Only "pcm" requests are measured.
  for (const char* type : {"file", "PCM", "pcm "}) {
    // 9000000 characters would be over the size limit as pcm, so "ok" shows the type is matched
    // exactly, case and trailing space included.
    auto r = pcm(9000000);
    r.input_type = type;
    EXPECT_EQ(outcome(ai::validate_recognize_audio(r)), "ok") << type;
  }
}

}  // namespace
