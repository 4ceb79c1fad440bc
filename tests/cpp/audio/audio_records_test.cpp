// The audio records: every reply read from its exact text (fields or the reader's message, with
// its position) and every option record written as the sorted body text the service receives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/enums.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"
#include "sdk/src/client/audio/options.hpp"
#include "sdk/src/client/audio/pcm_format.hpp"
#include "sdk/src/client/audio/replies.hpp"
#include "sdk/src/json/record.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::client::audio {
namespace {

// A decoded record as its compact text in field order (every field shown), or the error.
template <class T>
std::string decode(std::string_view text) {
  // from_str reads the whole text into T. On success, to_json_text writes the record back in field
  // order with every field, so defaults the text left out show in the expected string.
  auto r = json::from_str<T>(text);
  return r ? json::to_json_text(*r) : r.error().display();
}

using Decoder = std::string (*)(std::string_view);

// One row of the decode table. what labels a failing row in the output, decoder picks the record
// type, text is the reply as received, and expected is either the record written back or the
// reader's message with its line and column.
struct Case {
  const char* what;
  Decoder decoder;
  std::string text;
  std::string expected;
};

// Each decoder is one instance of decode taken by address, so rows of different record types share
// one array and one loop. ServiceResult is the common head. ret_code must be an i32 integer: 0.0,
// 1e2 (read as float 100.0), "0" and 2147483648 are all refused. ret_msg is empty when absent but
// refused when null. Keys are matched after unescaping and by exact case.
constexpr Decoder kService = &decode<ServiceResult>;
// client_id comes after the head and is required, as "[1]" shows. Escapes in it are kept, so
// "c\n1" is written back with the same escape.
constexpr Decoder kRegister = &decode<RegisterClientResponse>;
// session_id takes the full signed 64-bit range, down to -9223372036854775808.
constexpr Decoder kPlayer = &decode<InitPlayerResponse>;
constexpr Decoder kRecorder = &decode<InitRecorderResponse>;
// session_id is required here. data_topic_name defaults to empty when absent but is refused when
// null, so the array [0,"",-9] may end after the session.
constexpr Decoder kCapture = &decode<InitCaptureStreamResponse>;
// angle_deg is required, so the bare head fails both as an object and as [0].
constexpr Decoder kDoa = &decode<DoaAngleResponse>;
// The volume is read into a float, so 16777217 comes back as 16777216.0, the nearest value a float
// holds. An integer 1 is written back as 1.0.
constexpr Decoder kVolume = &decode<SystemVolumeResponse>;
// Only true and false are booleans: the integer 1 is refused with a type message.
constexpr Decoder kMute = &decode<SystemMuteResponse>;
// Fields are read in the order sample_rate_hz, channels, bits_per_sample. A format that is present
// needs channels and bits_per_sample, while writing fills all three with defaults.
constexpr Decoder kFormat = &decode<PcmFormat>;
// Devices arrive as a bare JSON array of records, written back as an array. direction takes 0 to
// 1, transport 0 to 4 and backend_affinity 0 to 2. A value out of range gives a bare invalid
// value, but 2147483648 gives the i32 message, so the integer is read before its range is checked.
// The array form needs nine elements through supports_output; the three trailing strings default.
constexpr Decoder kDevices = &decode<std::vector<AudioDeviceInfo>>;
// Only address, state and major_class are required. state takes 0 to 5, major_class 0 to 4 and
// each connected profile 0 to 4. Profiles keep their order and repeats, and rssi must fit an i16
// (-32768 to 32767).
constexpr Decoder kBluetooth = &decode<BluetoothDeviceInfo>;
// The flattened records write their data members at the top level beside ret_code and ret_msg. For
// the stream info only ret_code and state are required; the flags, counters and both formats take
// defaults. Members nested inside another member are not looked at, so the "state" under "x" is
// ignored.
constexpr Decoder kStreamInfo = &decode<op::get_capture_stream_info::Response>;
// Head faults are reported where they occur: a repeated ret_code at the end of its second key,
// column 34. Faults in the data are reported at the object's last column once the object is read.
// These include a repeated state or address, a null format, a bad active_profile or a missing
// device. When two data faults exist the earlier in the text wins, which is why both rows ending
// at column 72 differ in message. device is checked before active_profile.
constexpr Decoder kConnect = &decode<op::connect_bluetooth_device::Response>;

// The defaults of a BluetoothDeviceInfo after its "state" and "major_class", as written.
const std::string kBtRest =
    "\"paired\":false,\"trusted\":false,\"connected\":false,\"is_audio_sink\":false,"
    "\"is_audio_source\":false,\"is_hfp_capable\":false,\"connected_profiles\":[],"
    "\"linked_pulse_sink_id\":\"\",\"linked_pulse_source_id\":\"\",\"last_seen_ms\":0";
// PcmFormat's defaults in field order, as decode writes a format the reply left out. Writing
// options sorts the same keys instead.
const std::string kDefaultFormat =
    "{\"sample_rate_hz\":16000,\"channels\":1,\"bits_per_sample\":16}";

// bt puts the given members after an address, and error columns count from this prefix. In
// {"address":"aa","state":6 the digit 6 is column 25, where "bt state 6" reports its invalid
// value. "-1" ends one column later, at 26.
std::string bt(std::string_view head) {
  return "{\"address\":\"aa\"," + std::string(head) + "}";
}
// device builds a one-element device array with the three enumerated members spliced in as given.
// A value out of range is reported at its last character: direction 2 sits at column 50, and
// direction -1 ends at column 51.
std::string device(std::string_view direction, std::string_view transport,
                   std::string_view affinity) {
  return "[{\"device_id\":\"d\",\"display_name\":\"D\",\"direction\":" + std::string(direction) +
         ",\"transport\":" + std::string(transport) +
         ",\"backend_affinity\":" + std::string(affinity) +
         ",\"is_available\":true,\"is_system_default\":false,\"supports_input\":true,"
         "\"supports_output\":false}]";
}

// Missing fields are reported at the closing brace of their object, so {} gives column 2. A
// repeated named field is reported at the end of the repeated key, before its value is read:
// column 24 for the second ret_code even though its value is malformed. Syntax faults are reported
// at the offending character. Unnamed keys may repeat and hold any well-formed value. In every
// record listed, an empty object fails on ret_code first.
TEST(AudioReplies, DecodeWholeOrFailWithTheReadersMessage) {
  // White space around the value is allowed, but anything after it is a trailing-characters error.
  // A string, null or number body is refused as the wrong type, and blank text ends the input at
  // column 2. In array form, elements fill fields in order and trailing fields with defaults may
  // be left off. When an array ends before a required field, the length in the message is that
  // field's position: [0] for DoaAngleResponse reports 2, and ["aa"] for BluetoothDeviceInfo
  // reports 3.
  const Case cases[] = {
      // An empty object lacks "ret_code" first, whatever the record.
      {"{} service", kService, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} register", kRegister, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} player", kPlayer, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} recorder", kRecorder, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} capture", kCapture, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} doa", kDoa, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} volume", kVolume, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} mute", kMute, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} stream info", kStreamInfo, "{}", "missing field `ret_code` at line 1 column 2"},
      {"{} connect", kConnect, "{}", "missing field `ret_code` at line 1 column 2"},

      // The common head.
      {"ret_code alone", kService, "{\"ret_code\":0}", "{\"ret_code\":0,\"ret_msg\":\"\"}"},
      {"non-zero decodes too", kService, "{\"ret_msg\":\"no\",\"ret_code\":-7}",
       "{\"ret_code\":-7,\"ret_msg\":\"no\"}"},
      {"ret_msg null", kService, "{\"ret_code\":0,\"ret_msg\":null}",
       "invalid type: null, expected a string at line 1 column 28"},
      {"ret_code twice, second malformed", kService, "{\"ret_code\":0,\"ret_code\":x}",
       "duplicate field `ret_code` at line 1 column 24"},
      {"unnamed keys repeat", kService, "{\"x\":1,\"x\":{\"a\":[1,{}]},\"ret_code\":3,\"x\":[]}",
       "{\"ret_code\":3,\"ret_msg\":\"\"}"},
      {"malformed unnamed value", kService, "{\"ret_code\":0,\"x\":[1,}",
       "expected value at line 1 column 22"},
      {"ret_code 0.0", kService, "{\"ret_code\":0.0}",
       "invalid type: floating point `0.0`, expected i32 at line 1 column 15"},
      {"ret_code 1e2", kService, "{\"ret_code\":1e2}",
       "invalid type: floating point `100.0`, expected i32 at line 1 column 15"},
      {"ret_code text", kService, "{\"ret_code\":\"0\"}",
       "invalid type: string \"0\", expected i32 at line 1 column 15"},
      {"ret_code 2^31", kService, "{\"ret_code\":2147483648}",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 22"},
      {"escaped key", kService, "{\"ret\\u005fcode\":4}", "{\"ret_code\":4,\"ret_msg\":\"\"}"},
      {"key case matters", kService, "{\"RET_CODE\":4}",
       "missing field `ret_code` at line 1 column 14"},

      // Whole-text rules.
      {"white space around", kService, " \t\r\n{\"ret_code\":0} \n",
       "{\"ret_code\":0,\"ret_msg\":\"\"}"},
      {"trailing character", kService, "{\"ret_code\":0} x",
       "trailing characters at line 1 column 16"},
      {"text body", kService, "\"ok\"",
       "invalid type: string \"ok\", expected struct ServiceResult at line 1 column 4"},
      {"null body", kMute, "null",
       "invalid type: null, expected struct SystemMuteResponse at line 1 column 4"},
      {"number body", kDoa, "5",
       "invalid type: integer `5`, expected struct DoaAngleResponse at line 1 column 1"},
      {"nothing", kService, "  ", "EOF while parsing a value at line 1 column 2"},

      // Array forms.
      {"[0]", kService, "[0]", "{\"ret_code\":0,\"ret_msg\":\"\"}"},
      {"[]", kService, "[]",
       "invalid length 0, expected struct ServiceResult with 2 elements at line 1 column 2"},
      {"three elements", kService, "[0,\"m\",1]", "trailing characters at line 1 column 8"},
      {"doa [0]", kDoa, "[0]",
       "invalid length 2, expected struct DoaAngleResponse with 3 elements at line 1 column 3"},
      {"capture array", kCapture, "[0,\"\",-9]",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"session_id\":-9,\"data_topic_name\":\"\"}"},
      {"register array", kRegister, "[1]",
       "invalid length 2, expected struct RegisterClientResponse with 3 elements at line 1 "
       "column 3"},

      // The data fields.
      {"doa without angle", kDoa, "{\"ret_code\":0}",
       "missing field `angle_deg` at line 1 column 14"},
      {"volume 1", kVolume, "{\"ret_code\":0,\"volume\":1}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"volume\":1.0}"},
      {"volume narrowed to a float", kVolume, "{\"ret_code\":0,\"volume\":16777217}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"volume\":16777216.0}"},
      {"mute 1", kMute, "{\"ret_code\":0,\"mute\":1}",
       "invalid type: integer `1`, expected a boolean at line 1 column 22"},
      {"mute true", kMute, "{\"mute\":true,\"ret_code\":0}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"mute\":true}"},
      {"client id", kRegister, "{\"ret_code\":0,\"client_id\":\"c\\n1\"}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"client_id\":\"c\\n1\"}"},
      {"player session", kPlayer, "{\"ret_code\":0,\"session_id\":-9223372036854775808}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"session_id\":-9223372036854775808}"},
      {"recorder without session", kRecorder, "{\"ret_code\":0}",
       "missing field `session_id` at line 1 column 14"},
      {"capture without topic", kCapture, "{\"ret_code\":0,\"session_id\":5}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"session_id\":5,\"data_topic_name\":\"\"}"},
      {"capture topic null", kCapture, "{\"ret_code\":0,\"session_id\":5,\"data_topic_name\":null}",
       "invalid type: null, expected a string at line 1 column 51"},

      // PcmFormat.
      {"format array", kFormat, "[8000,2,24]",
       "{\"sample_rate_hz\":8000,\"channels\":2,\"bits_per_sample\":24}"},
      {"format without bits", kFormat, "{\"sample_rate_hz\":0,\"channels\":-1}",
       "missing field `bits_per_sample` at line 1 column 34"},
      {"format of two", kFormat, "[1,2]",
       "invalid length 2, expected struct PcmFormat with 3 elements at line 1 column 5"},

      // Audio devices: each enumeration at its highest member, its count and -1.
      {"device highest members", kDevices, device("1", "4", "2"),
       "[{\"device_id\":\"d\",\"display_name\":\"D\",\"direction\":1,\"transport\":4,"
       "\"backend_affinity\":2,\"is_available\":true,\"is_system_default\":false,"
       "\"supports_input\":true,\"supports_output\":false,\"provider_name\":\"\","
       "\"native_id\":\"\",\"metadata_json\":\"\"}]"},
      {"direction 2", kDevices, device("2", "0", "0"), "invalid value at line 1 column 50"},
      {"direction -1", kDevices, device("-1", "0", "0"), "invalid value at line 1 column 51"},
      {"transport 5", kDevices, device("0", "5", "0"), "invalid value at line 1 column 64"},
      {"transport -1", kDevices, device("0", "-1", "0"), "invalid value at line 1 column 65"},
      {"affinity 3", kDevices, device("0", "0", "3"), "invalid value at line 1 column 85"},
      {"affinity -1", kDevices, device("0", "0", "-1"), "invalid value at line 1 column 86"},
      {"direction 2^31", kDevices, device("2147483648", "0", "0"),
       "invalid value: integer `2147483648`, expected i32 at line 1 column 59"},
      {"device without supports_output", kDevices,
       "[{\"device_id\":\"d\",\"display_name\":\"D\",\"direction\":0,\"transport\":0,"
       "\"backend_affinity\":0,\"is_available\":true,\"is_system_default\":false,"
       "\"supports_input\":true}]",
       "missing field `supports_output` at line 1 column 154"},
      {"device array of 9", kDevices, "[[\"d\",\"D\",0,0,0,true,true,true,true]]",
       "[{\"device_id\":\"d\",\"display_name\":\"D\",\"direction\":0,\"transport\":0,"
       "\"backend_affinity\":0,\"is_available\":true,\"is_system_default\":true,"
       "\"supports_input\":true,\"supports_output\":true,\"provider_name\":\"\","
       "\"native_id\":\"\",\"metadata_json\":\"\"}]"},
      {"device array of 8", kDevices, "[[\"d\",\"D\",0,0,0,true,true,true]]",
       "invalid length 8, expected struct AudioDeviceInfo with 12 elements at line 1 column 31"},
      {"device null", kDevices, "[null]",
       "invalid type: null, expected struct AudioDeviceInfo at line 1 column 5"},
      {"no devices", kDevices, "[]", "[]"},

      // Bluetooth devices.
      {"bt required only", kBluetooth, bt("\"state\":5,\"major_class\":4"),
       "{\"address\":\"aa\",\"name\":\"\",\"rssi\":0,\"state\":5,\"major_class\":4," + kBtRest +
           "}"},
      {"bt state 6", kBluetooth, bt("\"state\":6,\"major_class\":0"),
       "invalid value at line 1 column 25"},
      {"bt state -1", kBluetooth, bt("\"state\":-1,\"major_class\":0"),
       "invalid value at line 1 column 26"},
      {"bt class 5", kBluetooth, bt("\"major_class\":5,\"state\":0"),
       "invalid value at line 1 column 31"},
      {"bt class -1", kBluetooth, bt("\"major_class\":-1,\"state\":0"),
       "invalid value at line 1 column 32"},
      {"profiles in order", kBluetooth,
       bt("\"state\":0,\"major_class\":0,\"connected_profiles\":[1,1,3],\"last_seen_ms\":-1"),
       "{\"address\":\"aa\",\"name\":\"\",\"rssi\":0,\"state\":0,\"major_class\":0,"
       "\"paired\":false,\"trusted\":false,\"connected\":false,\"is_audio_sink\":false,"
       "\"is_audio_source\":false,\"is_hfp_capable\":false,\"connected_profiles\":[1,1,3],"
       "\"linked_pulse_sink_id\":\"\",\"linked_pulse_source_id\":\"\",\"last_seen_ms\":-1}"},
      {"profile 4", kBluetooth, bt("\"state\":0,\"major_class\":0,\"connected_profiles\":[4]"),
       "{\"address\":\"aa\",\"name\":\"\",\"rssi\":0,\"state\":0,\"major_class\":0,"
       "\"paired\":false,\"trusted\":false,\"connected\":false,\"is_audio_sink\":false,"
       "\"is_audio_source\":false,\"is_hfp_capable\":false,\"connected_profiles\":[4],"
       "\"linked_pulse_sink_id\":\"\",\"linked_pulse_source_id\":\"\",\"last_seen_ms\":0}"},
      {"profile 5", kBluetooth, bt("\"state\":0,\"major_class\":0,\"connected_profiles\":[1,5]"),
       "invalid value at line 1 column 67"},
      {"profile -1", kBluetooth, bt("\"state\":0,\"major_class\":0,\"connected_profiles\":[-1]"),
       "invalid value at line 1 column 66"},
      {"profiles null", kBluetooth, bt("\"state\":0,\"major_class\":0,\"connected_profiles\":null"),
       "invalid type: null, expected a sequence at line 1 column 67"},
      {"rssi min", kBluetooth, bt("\"state\":0,\"major_class\":0,\"rssi\":-32768,\"name\":\"n\""),
       "{\"address\":\"aa\",\"name\":\"n\",\"rssi\":-32768,\"state\":0,\"major_class\":0," +
           kBtRest + "}"},
      {"rssi max", kBluetooth, bt("\"state\":0,\"major_class\":0,\"rssi\":32767"),
       "{\"address\":\"aa\",\"name\":\"\",\"rssi\":32767,\"state\":0,\"major_class\":0," + kBtRest +
           "}"},
      {"rssi above", kBluetooth, bt("\"state\":0,\"major_class\":0,\"rssi\":32768"),
       "invalid value: integer `32768`, expected i16 at line 1 column 54"},
      {"rssi below", kBluetooth, bt("\"state\":0,\"major_class\":0,\"rssi\":-32769"),
       "invalid value: integer `-32769`, expected i16 at line 1 column 55"},
      {"paired null", kBluetooth, bt("\"state\":0,\"major_class\":0,\"paired\":null"),
       "invalid type: null, expected a boolean at line 1 column 55"},
      {"bt array empty", kBluetooth, "[]",
       "invalid length 0, expected struct BluetoothDeviceInfo with 15 elements at line 1 "
       "column 2"},
      {"bt array of 1", kBluetooth, "[\"aa\"]",
       "invalid length 3, expected struct BluetoothDeviceInfo with 15 elements at line 1 "
       "column 6"},
      {"bt array of 3", kBluetooth, "[\"aa\",\"n\",-5]",
       "invalid length 3, expected struct BluetoothDeviceInfo with 15 elements at line 1 "
       "column 13"},
      {"bt array of 4", kBluetooth, "[\"aa\",\"n\",-5,2]",
       "invalid length 4, expected struct BluetoothDeviceInfo with 15 elements at line 1 "
       "column 15"},
      {"bt array of 5", kBluetooth, "[\"aa\",\"n\",-5,2,3]",
       "{\"address\":\"aa\",\"name\":\"n\",\"rssi\":-5,\"state\":2,\"major_class\":3," + kBtRest +
           "}"},

      // The flattened capture-stream info.
      {"only ret_code and state", kStreamInfo, "{\"ret_code\":0,\"state\":9}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"state\":9,\"raw_enabled\":false,"
       "\"naec_enabled\":false,\"actual_raw_format\":" +
           kDefaultFormat + ",\"actual_naec_format\":" + kDefaultFormat +
           ",\"published_frames\":0,\"dropped_frames\":0}"},
      {"every field", kStreamInfo,
       "{\"dropped_frames\":-2,\"state\":-1,\"ret_msg\":\"m\",\"x\":{\"state\":1},"
       "\"actual_naec_format\":[8000,1,8],\"raw_enabled\":true,\"ret_code\":3,"
       "\"actual_raw_format\":{\"channels\":4,\"bits_per_sample\":32,\"sample_rate_hz\":48000},"
       "\"naec_enabled\":true,\"published_frames\":7}",
       "{\"ret_code\":3,\"ret_msg\":\"m\",\"state\":-1,\"raw_enabled\":true,"
       "\"naec_enabled\":true,\"actual_raw_format\":{\"sample_rate_hz\":48000,\"channels\":4,"
       "\"bits_per_sample\":32},\"actual_naec_format\":{\"sample_rate_hz\":8000,\"channels\":1,"
       "\"bits_per_sample\":8},\"published_frames\":7,\"dropped_frames\":-2}"},
      {"no state", kStreamInfo, "{\"ret_code\":0,\"raw_enabled\":true}",
       "missing field `state` at line 1 column 33"},
      {"no ret_code", kStreamInfo, "{\"state\":1,\"state\":2}",
       "missing field `ret_code` at line 1 column 21"},
      {"state twice", kStreamInfo, "{\"state\":1,\"ret_code\":0,\"state\":2}",
       "duplicate field `state` at line 1 column 34"},
      {"ret_code twice", kStreamInfo, "{\"ret_code\":0,\"state\":1,\"ret_code\":0}",
       "duplicate field `ret_code` at line 1 column 34"},
      {"malformed after the record's keys", kStreamInfo, "{\"ret_code\":0,\"state\":1,\"x\":[}",
       "expected value at line 1 column 30"},
      {"format null", kStreamInfo, "{\"ret_code\":0,\"state\":1,\"actual_raw_format\":null}",
       "invalid type: null, expected struct PcmFormat at line 1 column 49"},
      {"format without channels", kStreamInfo,
       "{\"ret_code\":0,\"state\":1,\"actual_raw_format\":{\"sample_rate_hz\":1,"
       "\"bits_per_sample\":2}}",
       "missing field `channels` at line 1 column 85"},
      {"format of four", kStreamInfo,
       "{\"ret_code\":0,\"state\":1,\"actual_naec_format\":[1,2,3,4]}",
       "invalid length 4, expected fewer elements in array at line 1 column 55"},
      {"state as float", kStreamInfo, "{\"ret_code\":0,\"state\":1.5}",
       "invalid type: floating point `1.5`, expected i32 at line 1 column 26"},
      {"array reply", kStreamInfo, "[0,\"\",1]",
       "invalid type: sequence, expected struct Response at line 1 column 1"},
      {"text reply", kStreamInfo, "\"x\"",
       "invalid type: string \"x\", expected struct Response at line 1 column 3"},

      // The flattened connection result.
      {"connect", kConnect,
       "{\"active_profile\":4,\"ret_code\":0,\"pulse_sink_id\":\"s\",\"device\":[\"aa\",\"n\",-5,"
       "3,0,true,true,true,true,false,true,[1,1,3]],\"default_route_error_code\":-3}",
       "{\"ret_code\":0,\"ret_msg\":\"\",\"device\":{\"address\":\"aa\",\"name\":\"n\","
       "\"rssi\":-5,\"state\":3,\"major_class\":0,\"paired\":true,\"trusted\":true,"
       "\"connected\":true,\"is_audio_sink\":true,\"is_audio_source\":false,"
       "\"is_hfp_capable\":true,\"connected_profiles\":[1,1,3],\"linked_pulse_sink_id\":\"\","
       "\"linked_pulse_source_id\":\"\",\"last_seen_ms\":0},\"pulse_sink_id\":\"s\","
       "\"pulse_source_id\":\"\",\"active_profile\":4,\"pulse_endpoint_ready\":false,"
       "\"default_sink_applied\":false,\"default_source_applied\":false,"
       "\"default_route_error_code\":-3,\"default_route_error_msg\":\"\"}"},
      {"device before active_profile", kConnect, "{\"ret_code\":0}",
       "missing field `device` at line 1 column 14"},
      {"no active_profile", kConnect, "{\"ret_code\":0,\"device\":[\"aa\",\"\",0,0,0]}",
       "missing field `active_profile` at line 1 column 39"},
      {"keys nested in another member", kConnect,
       "{\"ret_code\":0,\"result\":{\"device\":[\"aa\",\"\",0,0,0],\"active_profile\":1}}",
       "missing field `device` at line 1 column 69"},
      {"address twice inside device", kConnect,
       "{\"ret_code\":0,\"device\":{\"address\":\"a\",\"address\":\"b\"},\"active_profile\":9}",
       "duplicate field `address` at line 1 column 72"},
      {"first fault in text order", kConnect,
       "{\"ret_code\":0,\"active_profile\":9,\"device\":{\"address\":\"a\",\"address\":\"b\"}}",
       "invalid value at line 1 column 72"},
      {"active_profile 5", kConnect,
       "{\"ret_code\":0,\"device\":[\"aa\",\"\",0,0,0],\"active_profile\":5}",
       "invalid value at line 1 column 58"},
      {"active_profile -1", kConnect,
       "{\"ret_code\":0,\"device\":[\"aa\",\"\",0,0,0],\"active_profile\":-1}",
       "invalid value at line 1 column 59"},
      {"device of sixteen", kConnect,
       "{\"ret_code\":0,\"active_profile\":0,\"device\":[\"a\",\"\",0,0,0,false,false,false,"
       "false,false,false,[],\"\",\"\",0,0]}",
       "invalid length 16, expected fewer elements in array at line 1 column 106"},
      {"device null", kConnect, "{\"ret_code\":0,\"active_profile\":0,\"device\":null}",
       "invalid type: null, expected struct BluetoothDeviceInfo at line 1 column 47"},
  };
  // EXPECT_EQ lets every row run after a failure. The label and the input text follow the message,
  // so the failing row can be found.
  for (const auto& c : cases)
    EXPECT_EQ(c.decoder(c.text), c.expected) << c.what << ": " << c.text;
}

// Each row checks a constructor's defaults and the order of its arguments. {MP3_FILE, "", -1, 0,
// -16, HIGH} becomes sample_rate_hz -1, channels 0, bits_per_sample -16 and priority 2, so the
// values are written unchecked and enumerations go out as integers.
TEST(AudioOptions, WriteEveryKeySortedWithTheConstructorDefaults) {
  // Writing through a value sorts keys alphabetically, where decode above writes records in field
  // order.
  auto body = [](const auto& record) { return json::to_string(json::to_value(record)); };
  // The capture stream's requested format has 3 channels by default, not PcmFormat's 1. Its
  // arguments run raw, naec, format, and PcmFormat{-1, 1, 16} is sample rate, channels, bits. The
  // scan options take the timeout before audio_only and default to 30000 ms. The connect options
  // default to auto_pair, make_default, profile 0 and 15000 ms; HFP_AG is written as 4 and
  // INT32_MIN in full.
  const std::pair<std::string, std::string> cases[] = {
      {body(PcmFormat{}), "{\"bits_per_sample\":16,\"channels\":1,\"sample_rate_hz\":16000}"},
      {body(PlayerInitOptions{AudioSourceType::WAV_FILE, "/a.wav"}),
       "{\"bits_per_sample\":16,\"channels\":1,\"priority\":1,\"sample_rate_hz\":16000,"
       "\"source_type\":1,\"source_uri\":\"/a.wav\"}"},
      {body(PlayerInitOptions::pcm_stream()),
       "{\"bits_per_sample\":16,\"channels\":1,\"priority\":1,\"sample_rate_hz\":16000,"
       "\"source_type\":2,\"source_uri\":\"pcm_stream\"}"},
      {body(PlayerInitOptions{AudioSourceType::MP3_FILE, "", -1, 0, -16, PlayerPriority::HIGH}),
       "{\"bits_per_sample\":-16,\"channels\":0,\"priority\":2,\"sample_rate_hz\":-1,"
       "\"source_type\":3,\"source_uri\":\"\"}"},
      {body(RecorderInitOptions{"/r\"x.pcm"}),
       "{\"bits_per_sample\":16,\"channels\":1,\"output_path\":\"/r\\\"x.pcm\","
       "\"sample_rate_hz\":16000}"},
      {body(AudioCaptureStreamOptions{}),
       "{\"enable_naec_pcm\":false,\"enable_raw_pcm\":true,\"requested_raw_format\":"
       "{\"bits_per_sample\":16,\"channels\":3,\"sample_rate_hz\":16000}}"},
      {body(AudioCaptureStreamOptions{false, true, PcmFormat{-1, 1, 16}}),
       "{\"enable_naec_pcm\":true,\"enable_raw_pcm\":false,\"requested_raw_format\":"
       "{\"bits_per_sample\":16,\"channels\":1,\"sample_rate_hz\":-1}}"},
      {body(BluetoothScanOptions{}), "{\"audio_only\":true,\"timeout_ms\":30000}"},
      {body(BluetoothScanOptions{-5, false}), "{\"audio_only\":false,\"timeout_ms\":-5}"},
      {body(BluetoothConnectOptions{"AA:BB"}),
       "{\"address\":\"AA:BB\",\"auto_pair\":true,\"make_default\":true,"
       "\"preferred_profile\":0,\"timeout_ms\":15000}"},
      {body(BluetoothConnectOptions{"", false, false, BluetoothAudioProfile::HFP_AG, INT32_MIN}),
       "{\"address\":\"\",\"auto_pair\":false,\"make_default\":false,\"preferred_profile\":4,"
       "\"timeout_ms\":-2147483648}"},
  };
  for (const auto& [written, expected] : cases)
    EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace corvane_sdk::client::audio
