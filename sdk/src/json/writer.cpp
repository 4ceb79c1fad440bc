/*
 * Turns a JsonValue into compact JSON text with a visitor over its storage, recursing through
 * arrays and objects. Strings go through a 256-entry escape table built at compile time. Doubles
 * and floats go to the text formatter only once they are known to be finite. Object members come
 * out in the map's key order, each key escaped like any string. Every function appends to a string
 * the caller owns, and to_string only calls append_value on a new one.
 */
#include "sdk/src/json/writer.hpp"

#include <charconv>
#include <cmath>

#include "sdk/src/util/text_format.hpp"

namespace corvane_sdk::json {
namespace {

// 0 for bytes written as they are, else the character after the backslash ('u' for \u00XX).
constexpr auto kEscapes = [] {
  struct Table {
    char c[256] = {};
  } t;
  for (int i = 0; i < 0x20; ++i)
    t.c[i] = 'u';
  auto set = [&t](unsigned char ch, char escape) { t.c[ch] = escape; };
  set('\b', 'b');
  set('\t', 't');
  set('\n', 'n');
  set('\f', 'f');
  set('\r', 'r');
  set('"', '"');
  set('\\', '\\');
  return t;
}();

template <class I>
void append_int(std::string& out, I v) {
  // 24 bytes hold any int64 or uint64 in decimal (20 characters at most, sign included), so
  // to_chars has room for every value.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

}  // namespace

void append_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  // Bytes that need no escape are copied in runs. At each escape the run before it is flushed and
  // a new run starts after the escaped byte. For a"b that gives "a", then \", then "b" from the
  // final append.
  size_t run = 0;  // start of the pending run of bytes that need no escape
  for (size_t i = 0; i < text.size(); ++i) {
    char esc = kEscapes.c[static_cast<unsigned char>(text[i])];
    if (esc == 0) continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    out.push_back('\\');
    out.push_back(esc);
    if (esc == 'u') {
      auto b = static_cast<unsigned char>(text[i]);
      out += "00";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  // Flushes the last run, which holds the whole text when nothing needed escaping. Bytes from 0x80
  // up pass through unchanged.
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

void append_f64(std::string& out, double value) {
  if (std::isfinite(value)) {
    util::append_f64_json(out, value);
  } else {
    out += "null";
  }
}

void append_f32(std::string& out, float value) {
  if (std::isfinite(value)) {
    util::append_f32_json(out, value);
  } else {
    out += "null";
  }
}

void append_value(std::string& out, const JsonValue& value) {
  struct Visitor {
    std::string& out;
    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(int64_t i) const { append_int(out, i); }
    void operator()(uint64_t u) const { append_int(out, u); }
    void operator()(double d) const { append_f64(out, d); }
    void operator()(const std::string& s) const { append_string(out, s); }
    void operator()(const JsonValue::Array& a) const {
      out.push_back('[');
      bool first = true;
      for (const auto& e : a) {
        if (!first) out.push_back(',');
        first = false;
        append_value(out, e);
      }
      out.push_back(']');
    }
    void operator()(const JsonValue::Object& o) const {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, v] : o) {
        if (!first) out.push_back(',');
        first = false;
        append_string(out, k);
        out.push_back(':');
        append_value(out, v);
      }
      out.push_back('}');
    }
  };
  // The overloads follow Storage's alternatives. std::monostate is a default-constructed value,
  // and it is written as null.
  std::visit(Visitor{out}, value.storage());
}

std::string to_string(const JsonValue& value) {
  std::string out;
  out.reserve(64);
  append_value(out, value);
  return out;
}

}  // namespace corvane_sdk::json
