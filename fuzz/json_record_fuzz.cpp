// Fuzzes the JSON reader with record decoding: a reply body, as the typed calls read it, becomes
// a record or the reader's error, never a crash, a hang or a runaway recursion.
//
// Every input goes through the general value parser and through the decoder of each reply record
// of the motion, audio and speech areas (the audio client's own operation replies included).
// Beyond "no crash", it checks what a caller relies on:
//   - an error carries a message and a position inside the text;
//   - a parsed value written as compact text parses back to the same value;
//   - a record that decodes from text decodes the same from the parsed value, and (for records of
//     exact fields: texts and integers) its compact text decodes back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.hpp"
#include "sdk/src/client/ai/speech_records.hpp"
#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"
#include "sdk/src/client/audio/replies.hpp"
#include "sdk/src/client/handeye_calib/records.hpp"
#include "sdk/src/client/vexa_camera/records.hpp"
#include "sdk/src/client/vision/detect_results.hpp"
#include "sdk/src/dds/empty_response.hpp"
#include "sdk/src/dds/rpc/typed_calls.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/types/custom_model.hpp"
#include "sdk/src/types/geometry.hpp"
#include "sdk/src/types/gripper.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace json = corvane_sdk::json;
namespace types = corvane_sdk::types;
namespace audio = corvane_sdk::client::audio;
using corvane_fuzz::require;

namespace {

// Lines are counted by line feeds; a column may point one past the last character of its line.
void check_error(const json::JsonError& e, std::string_view text) {
  require(!e.message.empty(), "an error has a message");
  if (e.line == 0) return;
  size_t lines = 1;
  for (char c : text)
    lines += c == '\n';
  require(e.line <= lines, "an error's line lies inside the text");
  require(e.column <= text.size() + 1, "an error's column lies inside the text");
  (void)e.display();
}

template <class T>
void check_record(std::string_view text, const std::expected<json::JsonValue, json::JsonError>& v,
                  bool exact_fields) {
  auto rec = corvane_sdk::dds::rpc::decode_response_body<T>(text);
  if (!rec) {
    // Positions count in the text the reader saw: trimmed, and "{}" for a blank body.
    const std::string_view seen = corvane_sdk::util::trim_unicode_ws(text);
    check_error(rec.error(), seen.empty() ? std::string_view("{}") : seen);
    return;
  }
  // A record that reads from the text reads from the same text parsed as a value. (The converse
  // does not hold: the record decoder skips unknown members without building them, so it takes
  // nesting and numbers there that the value parser refuses.)
  if (v && !corvane_sdk::util::is_blank(text)) {
    require(json::from_value<T>(*v).has_value(), "a record decodes from the parsed value too");
  }
  const std::string written = json::to_json_text(*rec);
  (void)json::to_value(*rec);
  if (!exact_fields) return;
  auto back = json::from_str<T>(written);
  require(back.has_value(), "a record's own text decodes");
  require(json::to_json_text(*back) == written, "a record's own text decodes to the same record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto value = json::parse(corvane_sdk::util::trim_unicode_ws(text));
  if (value) {
    const std::string written = json::to_string(*value);
    auto back = json::parse(written);
    require(back.has_value(), "a value's compact text parses");
    require(*back == *value, "a value's compact text parses to the same value");
  } else {
    check_error(value.error(), corvane_sdk::util::trim_unicode_ws(text));
  }

  check_record<corvane_sdk::dds::rpc::EmptyResponse>(text, value, true);
  check_record<types::GetModeResponse>(text, value, true);
  check_record<types::GetStatusResponse>(text, value, true);
  check_record<types::GetRobotInfoResponse>(text, value, true);
  check_record<types::LoadCustomTrainedTrajResponse>(text, value, true);
  check_record<corvane_sdk::client::ai::LuiSynthesizeSpeechResponse>(text, value, true);
  check_record<corvane_sdk::client::ai::LuiRecognizeAudioResponse>(text, value, true);
  // Floats may overflow to infinities, which are written as null: no round trip for these.
  check_record<types::Transform>(text, value, false);
  check_record<types::Posture>(text, value, false);
  check_record<types::CustomTrainedTraj>(text, value, false);
  check_record<types::DexterousFingerParameter>(text, value, false);

  check_record<audio::ServiceResult>(text, value, true);
  check_record<audio::RegisterClientResponse>(text, value, true);
  check_record<audio::InitPlayerResponse>(text, value, true);
  check_record<audio::InitRecorderResponse>(text, value, true);
  check_record<audio::InitCaptureStreamResponse>(text, value, true);
  check_record<audio::DoaAngleResponse>(text, value, true);
  check_record<audio::SystemVolumeResponse>(text, value, false);
  check_record<audio::SystemMuteResponse>(text, value, true);
  check_record<audio::op::get_player_info::Response>(text, value, false);
  check_record<audio::op::get_recorder_info::Response>(text, value, true);
  check_record<audio::op::get_devices::Response>(text, value, true);
  check_record<audio::op::get_bluetooth_devices::Response>(text, value, true);
  check_record<audio::op::get_capture_stream_info::Response>(text, value, true);
  check_record<audio::op::connect_bluetooth_device::Response>(text, value, true);

  // The perception replies: the camera-mode status, the hand-eye calibration records (JSON
  // fields and doubles: no round trip), and a detection list read from the parsed value, as the
  // vision client reads it.
  check_record<corvane_sdk::client::vexa_camera::GetStatusResponse>(text, value, true);
  check_record<corvane_sdk::client::handeye_calib::HandEyeCalibStatus>(text, value, false);
  check_record<corvane_sdk::client::handeye_calib::HandEyeCalibResult>(text, value, false);
  check_record<corvane_sdk::client::handeye_calib::HandEyeCalibApplyResult>(text, value, false);
  if (value) {
    auto found = json::from_value<std::vector<corvane_sdk::client::vision::DetectResults>>(*value);
    if (!found) require(!found.error().message.empty(), "a detection error has a message");
  }
  return 0;
}
