// The fake robot service's script: which services it serves, how it answers each (topic, API id)
// request, and which other topics it records. A script is a JSON file:
//
//   {
//     "services": {
//       "rt/LocoApiTopic": {
//         "2000": [{"status": 0, "body": "{}"}, {"status": 409, "body": "busy"}],
//         "*": [{"echo": true}]
//       }
//     },
//     "gripper": true,
//     "watch": [{"topic": "rt/light_control", "type":
//     "corvane_interface::msg::dds_::LightControlMsg_"}], "event_topics":
//     ["rt/LuiApiOperationEvent"], "raw_echo": ["bench/raw"], "record": true, "keep_all": false
//   }
//
// A service listens on its base name + "Req" and answers on base name + "Resp". Its replies are
// chosen by the "api_id" of the request header (a decimal key), else by "*"; each list is used one
// step per request, the last step repeating. Without a list the reply is {"status":0} and an
// empty body. A step's keys:
//   status         integer or text; becomes the header {"status":N} (default 0); null: header {}
//   header         exact header text (overrides status)
//   body           exact body text (default empty)
//   echo           true: the body is the request's body
//   delay_ms       the whole answer goes out this much later; later requests are not held up
//   no_answer      true: no final answer (foreign and intermediate answers still go out)
//   foreign_first  N answers with other, random uuids before the real one
//   foreign_after  N answers with other, random uuids right after the real one
//   intermediate   N answers {"status":-1} with the request's uuid before the real one
//   malformed      the final answer's form: "enc2", "enc5", "enc_be_ok", "truncated",
//                  "bad_utf8", "bad_terminator"
//   duplicate      true: the final answer is sent twice
//   events         [{"topic", "header", "body", "uuid", "delay_ms", "before_answer",
//                  "malformed", "repeat", "rate"}] published after the final answer on an event
//                  topic; "uuid" defaults to the request header's "operation_id", else the
//                  request's uuid; delay_ms counts from the answer; "before_answer": true sends
//                  the event before any answer instead; "malformed" puts the event on the wire in
//                  that form; "repeat": N sends it N times (default 1), all at once, or "rate"
//                  per second from delay_ms on
//                  A step with events is held (answer included, at most 2 s) until every
//                  event topic it names has matched a reader of the requesting participant
//                  (the requesting process: its clients share one participant), so that a
//                  client that makes its event reader just before its start gets them;
//                  delay_ms then counts from the match.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fake_robot/sample_form.hpp"

namespace corvane_tools::fake_robot {

struct EventStep {
  std::string topic;
  std::optional<std::string> uuid;
  std::string header;
  std::string body;
  uint32_t delay_ms = 0;
  bool before_answer = false;
  SampleForm form = SampleForm::Normal;
  uint32_t repeat = 1;
  uint32_t rate = 0;  // copies per second; 0: all at once
};

struct ReplyStep {
  std::string header = "{\"status\":0}";
  std::string body;
  bool echo = false;
  uint32_t delay_ms = 0;
  bool no_answer = false;
  uint32_t foreign_first = 0;
  uint32_t foreign_after = 0;
  uint32_t intermediate = 0;
  SampleForm form = SampleForm::Normal;
  bool duplicate = false;
  std::vector<EventStep> events;
};

struct ServiceScript {
  std::string base;  // requests on base + "Req", answers on base + "Resp"
  // Keyed by the API id in decimal, or "*" for any other.
  std::map<std::string, std::vector<ReplyStep>> replies;
};

// A topic whose samples are recorded as raw bytes.
struct WatchTopic {
  std::string topic;
  std::string type_name;
};

struct Script {
  std::vector<ServiceScript> services;
  std::vector<WatchTopic> watch;  // "gripper": true adds rt/gripper_control
  std::vector<std::string> event_topics;
  std::vector<std::string> raw_echo;  // bases: bytes from base + "Req" go back on base + "Resp"
  bool record = true;                 // false: requests are not written to the record file
  // true: the answer and event writers keep every sample until every reader has it (keep all),
  // so that a scripted burst reaches the client whole, however fast it is written.
  bool keep_all = false;
};

// Parses a script's JSON text; the error names what is wrong and where.
std::expected<Script, std::string> parse_script(std::string_view text);

}  // namespace corvane_tools::fake_robot
