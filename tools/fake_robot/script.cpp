/*
 * Turns a script's JSON text into a Script and checks every key on the way. parse_script walks the
 * top-level object and hands each service to parse_service, which checks the API-id keys and runs
 * parse_step on each list entry; parse_step in turn runs parse_event on each event. The small *_at
 * helpers check the type of one JSON value and name its dotted path in the error, for example
 * "services.rt/LocoApiTopic.2000[1].status". The first error ends the whole parse. At the end
 * every topic an event uses is added to event_topics.
 */
#include "tools/fake_robot/script.hpp"

#include <algorithm>
#include <charconv>

#include "sdk/src/dds/topics.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_tools::fake_robot {
namespace {

using corvane_sdk::json::JsonValue;
using Fail = std::unexpected<std::string>;

std::expected<const JsonValue::Object*, std::string> object_at(const JsonValue& v,
                                                               const std::string& where) {
  const auto* o = v.if_object();
  if (o == nullptr) return Fail(where + ": expected an object");
  return o;
}

std::expected<std::string, std::string> text_at(const JsonValue& v, const std::string& where) {
  const auto* s = v.if_string();
  if (s == nullptr) return Fail(where + ": expected a text");
  return *s;
}

std::expected<uint32_t, std::string> count_at(const JsonValue& v, const std::string& where) {
  auto n = v.as_u64();
  // Fails when as_u64 gives no value or the value is above UINT32_MAX, so every count fits the
  // uint32_t fields.
  if (!n || *n > UINT32_MAX) return Fail(where + ": expected a whole number from 0");
  return static_cast<uint32_t>(*n);
}

std::expected<bool, std::string> flag_at(const JsonValue& v, const std::string& where) {
  const bool* b = v.if_bool();
  if (b == nullptr) return Fail(where + ": expected true or false");
  return *b;
}

// The reply header for a "status" value: {"status":N} for an integer, {"status":"..."} for a
// text (kept exactly, so "0400" or " 5" reach the client as written), {} for null.
std::expected<std::string, std::string> status_header(const JsonValue& v,
                                                      const std::string& where) {
  // A null status gives the header {}, so the client sees no status key at all.
  if (v.is_null()) return std::string("{}");
  std::string out = "{\"status\":";
  if (v.is_integer() || v.is_string()) {
    corvane_sdk::json::append_value(out, v);
  } else {
    // Booleans, fractions, lists and objects are refused as a status.
    return Fail(where + ": expected an integer, a text or null");
  }
  return out + "}";
}

std::expected<EventStep, std::string> parse_event(const JsonValue& v, const std::string& where) {
  auto o = object_at(v, where);
  if (!o) return Fail(o.error());
  EventStep e;
  // Every key is checked against the known ones, so a misspelt key fails instead of being ignored.
  for (const auto& [key, value] : **o) {
    const std::string at = where + "." + key;
    if (key == "topic") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      e.topic = *t;
    } else if (key == "uuid" || key == "header" || key == "body") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      if (key == "uuid")
        e.uuid = *t;
      else if (key == "header")
        e.header = *t;
      else
        e.body = *t;
    } else if (key == "delay_ms") {
      auto n = count_at(value, at);
      if (!n) return Fail(n.error());
      e.delay_ms = *n;
    } else if (key == "repeat" || key == "rate") {
      // count_at allows 0 here, so "repeat": 0 is accepted; "rate" 0 keeps the default of all
      // copies at once.
      auto n = count_at(value, at);
      if (!n) return Fail(n.error());
      (key == "repeat" ? e.repeat : e.rate) = *n;
    } else if (key == "before_answer") {
      const bool* b = value.if_bool();
      if (b == nullptr) return Fail(at + ": expected true or false");
      e.before_answer = *b;
    } else if (key == "malformed") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      auto form = sample_form_from_name(*t);
      // Any name sample_form_from_name does not know fails, with the name quoted in the error.
      if (!form) return Fail(at + ": unknown form \"" + *t + "\"");
      e.form = *form;
    } else {
      return Fail(at + ": unknown key");
    }
  }
  // "topic" is the only required key; an empty text is refused just like a missing key, since both
  // leave topic empty.
  if (e.topic.empty()) return Fail(where + ": an event needs a \"topic\"");
  return e;
}

std::expected<ReplyStep, std::string> parse_step(const JsonValue& v, const std::string& where) {
  auto o = object_at(v, where);
  if (!o) return Fail(o.error());
  ReplyStep step;
  // Makes "header" win over "status" whatever their order. With "header" first, a later "status"
  // is still checked but not applied; with "status" first, "header" overwrites it.
  bool explicit_header = false;
  for (const auto& [key, value] : **o) {
    const std::string at = where + "." + key;
    // Starts as success; only the flag and count branches assign it, while the other branches
    // return at once on error. It is checked after the branch chain.
    std::expected<void, std::string> ok;
    auto take_count = [&](uint32_t& dst) -> std::expected<void, std::string> {
      auto n = count_at(value, at);
      if (!n) return Fail(n.error());
      dst = *n;
      return {};
    };
    auto take_flag = [&](bool& dst) -> std::expected<void, std::string> {
      auto b = flag_at(value, at);
      if (!b) return Fail(b.error());
      dst = *b;
      return {};
    };
    if (key == "status") {
      auto h = status_header(value, at);
      if (!h) return Fail(h.error());
      // For example {"status": 409} gives the header {"status":409} unless a "header" key was
      // already seen.
      if (!explicit_header) step.header = *h;
    } else if (key == "header") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      step.header = *t;
      explicit_header = true;
    } else if (key == "body") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      step.body = *t;
    } else if (key == "echo") {
      ok = take_flag(step.echo);
    } else if (key == "delay_ms") {
      ok = take_count(step.delay_ms);
    } else if (key == "no_answer") {
      ok = take_flag(step.no_answer);
    } else if (key == "foreign_first") {
      ok = take_count(step.foreign_first);
    } else if (key == "foreign_after") {
      ok = take_count(step.foreign_after);
    } else if (key == "intermediate") {
      ok = take_count(step.intermediate);
    } else if (key == "duplicate") {
      ok = take_flag(step.duplicate);
    } else if (key == "malformed") {
      auto t = text_at(value, at);
      if (!t) return Fail(t.error());
      auto form = sample_form_from_name(*t);
      if (!form) return Fail(at + ": unknown form \"" + *t + "\"");
      step.form = *form;
    } else if (key == "events") {
      const auto* list = value.if_array();
      if (list == nullptr) return Fail(at + ": expected a list");
      for (size_t i = 0; i < list->size(); ++i) {
        // The index goes into the path, so a bad third event is reported as ".events[2]".
        auto e = parse_event((*list)[i], at + "[" + std::to_string(i) + "]");
        if (!e) return Fail(e.error());
        step.events.push_back(std::move(*e));
      }
    } else {
      return Fail(at + ": unknown key");
    }
    if (!ok) return Fail(ok.error());
  }
  return step;
}

bool is_api_key(std::string_view key) {
  // "*" is the catch-all key for API ids that have no list of their own.
  if (key == "*") return true;
  int32_t id = 0;
  // from_chars takes an optional minus sign and no plus sign. So "2017", "-5" and "007" pass,
  // while "+5", "20x" (end stops at x) and values beyond int32_t (result_out_of_range) fail.
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  // An empty key fails, both through from_chars and through the explicit check.
  return ec == std::errc() && end == key.data() + key.size() && !key.empty();
}

std::expected<ServiceScript, std::string> parse_service(const std::string& base,
                                                        const JsonValue& v) {
  const std::string where = "services." + base;
  auto o = object_at(v, where);
  if (!o) return Fail(o.error());
  // Replies go into a std::map keyed by the key text, so "007" and "7" are separate entries.
  ServiceScript service{base, {}};
  for (const auto& [key, value] : **o) {
    const std::string at = where + "." + key;
    if (!is_api_key(key)) return Fail(at + ": expected an API id in decimal or \"*\"");
    const auto* list = value.if_array();
    // Refusing an empty list means every key has at least one step, the one that repeats.
    if (list == nullptr || list->empty()) return Fail(at + ": expected a non-empty list of steps");
    std::vector<ReplyStep> steps;
    for (size_t i = 0; i < list->size(); ++i) {
      auto step = parse_step((*list)[i], at + "[" + std::to_string(i) + "]");
      if (!step) return Fail(step.error());
      steps.push_back(std::move(*step));
    }
    // emplace leaves an existing entry for the same key unchanged.
    service.replies.emplace(key, std::move(steps));
  }
  return service;
}

std::expected<std::vector<std::string>, std::string> text_list(const JsonValue& v,
                                                               const std::string& where) {
  const auto* list = v.if_array();
  if (list == nullptr) return Fail(where + ": expected a list of texts");
  std::vector<std::string> out;
  for (const auto& item : *list) {
    auto t = text_at(item, where);
    if (!t) return Fail(t.error());
    out.push_back(std::move(*t));
  }
  return out;
}

}  // namespace

std::expected<Script, std::string> parse_script(std::string_view text) {
  auto doc = corvane_sdk::json::parse(text);
  // The JSON reader's own error text is kept, after a prefix.
  if (!doc) return Fail("script is not JSON: " + doc.error().display());
  auto top = object_at(*doc, "script");
  if (!top) return Fail(top.error());
  Script script;
  for (const auto& [key, value] : **top) {
    if (key == "services") {
      auto services = object_at(value, "services");
      if (!services) return Fail(services.error());
      // Services are appended in the order the JSON object yields them.
      for (const auto& [base, replies] : **services) {
        auto service = parse_service(base, replies);
        if (!service) return Fail(service.error());
        script.services.push_back(std::move(*service));
      }
    } else if (key == "gripper") {
      auto on = flag_at(value, "gripper");
      if (!on) return Fail(on.error());
      // "gripper": false adds nothing; true adds the gripper control topic and its type to watch.
      if (*on) {
        script.watch.push_back({corvane_sdk::dds::topics::kGripperControlTopic,
                                corvane_sdk::dds::topics::kGripperControlType});
      }
    } else if (key == "watch") {
      const auto* list = value.if_array();
      if (list == nullptr) return Fail("watch: expected a list");
      for (const auto& item : *list) {
        auto o = object_at(item, "watch");
        if (!o) return Fail(o.error());
        const JsonValue* topic = item.find("topic");
        const JsonValue* type = item.find("type");
        // Only "topic" and "type" are looked up, so other keys in a watch entry are ignored and
        // not refused.
        if (topic == nullptr || !topic->is_string() || type == nullptr || !type->is_string())
          return Fail("watch: each entry needs \"topic\" and \"type\" texts");
        // if_string is non-null here because is_string was checked just before.
        script.watch.push_back({*topic->if_string(), *type->if_string()});
      }
    } else if (key == "event_topics" || key == "raw_echo") {
      // One helper serves both keys, and the key itself becomes the path in any error.
      auto list = text_list(value, key);
      if (!list) return Fail(list.error());
      (key == "event_topics" ? script.event_topics : script.raw_echo) = std::move(*list);
    } else if (key == "record" || key == "keep_all") {
      auto on = flag_at(value, key);
      // The ternary picks which flag gets the value; both default as declared in Script.
      if (!on) return Fail(on.error());
      (key == "record" ? script.record : script.keep_all) = *on;
    } else {
      return Fail(key + ": unknown key");
    }
  }
  // Every event topic a step publishes on needs its writer from the start: a writer made at the
  // moment of the first event would not be matched yet, and the event would be lost.
  for (const auto& service : script.services) {
    for (const auto& [key, steps] : service.replies) {
      for (const auto& step : steps) {
        for (const auto& e : step.events) {
          // A topic is added only when absent, so one used by several steps, or already listed by
          // the script, is not added again.
          if (std::ranges::find(script.event_topics, e.topic) == script.event_topics.end())
            script.event_topics.push_back(e.topic);
        }
      }
    }
  }
  return script;
}

}  // namespace corvane_tools::fake_robot
