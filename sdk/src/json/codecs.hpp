// The codecs of the scalars and containers that records are made of: every field type that
// record.hpp lists except records themselves (record_codec.hpp). Codec<T> has four functions: read
// (from text, through a Reader), from_value (errors carry no position), write (compact text) and
// to_value.
//
// The containers' `read` takes the reader's type as a template parameter and hands it on to their
// elements' codecs, so that a record nested at any depth knows which kind of reader it is read
// through (see KeptValueReader). A codec that holds no record, like the scalars here, may simply
// take a Reader&.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/src/json/decode_errors.hpp"
#include "sdk/src/json/error.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/util/narrow.hpp"

namespace corvane_sdk::json {

// Codec<T>: read (from text), from_value, write (compact text) and to_value. Errors from
// from_value carry no position.
template <class T>
struct Codec;

// An enumeration whose valid codes, read as unsigned, are below `count` (so negative codes fail
// too); others fail with "invalid value: integer `N`, expected <expecting>", or, when the
// specialisation has `message` in place of `expecting`, with exactly that text.
template <class E>
struct EnumRange;

// The range of an enumeration with N codes (0 to N-1) whose other codes fail with the bare
// text "invalid value": `template <> struct EnumRange<E> : EnumRangeInvalidValue<3> {};`
template <uint64_t N>
struct EnumRangeInvalidValue {
  static constexpr uint64_t count = N;
  static constexpr std::string_view message = "invalid value";
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool is_empty(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return !v.has_value();
  } else if constexpr (requires { v.empty(); }) {
    return v.empty();
  } else {
    return false;
  }
}

inline std::unexpected<JsonError> fail(JsonError e) {
  return std::unexpected(std::move(e));
}

template <class I>
constexpr std::string_view int_name() {
  constexpr bool s = std::is_signed_v<I>;
  switch (sizeof(I)) {
    case 1:
      return s ? "i8" : "u8";
    case 2:
      return s ? "i16" : "u16";
    case 4:
      return s ? "i32" : "u32";
    default:
      return s ? "i64" : "u64";
  }
}

template <class I>
void append_int(std::string& out, I v) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// Number-to-field conversions shared by the text and the value paths.
template <class I>
ReadStatus int_from_number(const ParsedNumber& n, I& out) {
  constexpr auto kName = int_name<I>();
  switch (n.kind) {
    case ParsedNumber::Kind::Unsigned:
      if (n.u > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
        return fail(invalid_value(Unexpected::of_unsigned(n.u), kName));
      }
      out = static_cast<I>(n.u);
      return {};
    case ParsedNumber::Kind::Signed:
      if (!std::in_range<I>(n.i)) return fail(invalid_value(Unexpected::of_signed(n.i), kName));
      out = static_cast<I>(n.i);
      return {};
    case ParsedNumber::Kind::Float:
      break;
  }
  return fail(invalid_type(Unexpected::of_float(n.f), kName));
}

template <class F>
F float_from_number(const ParsedNumber& n) {
  double d = n.kind == ParsedNumber::Kind::Unsigned ? static_cast<double>(n.u)
             : n.kind == ParsedNumber::Kind::Signed ? static_cast<double>(n.i)
                                                    : n.f;
  if constexpr (std::is_same_v<F, float>) {
    // Integers narrow directly, so that a large one rounds once.
    if (n.kind == ParsedNumber::Kind::Unsigned) return static_cast<float>(n.u);
    if (n.kind == ParsedNumber::Kind::Signed) return static_cast<float>(n.i);
    return util::narrow_to_f32(d);
  } else {
    return d;
  }
}

inline std::optional<ParsedNumber> number_of(const JsonValue& v) {
  ParsedNumber n;
  switch (v.kind()) {
    case JsonValue::Kind::Int:
      n.kind = ParsedNumber::Kind::Signed;
      n.i = *v.as_i64();
      return n;
    case JsonValue::Kind::UInt:
      n.kind = ParsedNumber::Kind::Unsigned;
      n.u = *v.as_u64();
      return n;
    case JsonValue::Kind::Double:
      n.kind = ParsedNumber::Kind::Float;
      n.f = *v.as_f64();
      return n;
    default:
      return std::nullopt;
  }
}

// Reads a number field from text: `convert` turns the parsed number into the field.
template <class Convert>
ReadStatus read_number_field(Reader& r, std::string_view expected, Convert&& convert) {
  int c = r.peek_ws();
  if (c < 0) return fail(r.peek_error(msg::kEofValue));
  if (c != '-' && (c < '0' || c > '9')) return fail(r.invalid_type_here(expected));
  auto n = r.read_number();
  if (!n) return fail(std::move(n.error()));
  ReadStatus st = convert(*n);
  if (!st) r.fix_position(st.error());
  return st;
}

}  // namespace detail

// --- Scalars -------------------------------------------------------------------------------

template <>
struct Codec<bool> {
  static constexpr std::string_view kExpected = "a boolean";
  static ReadStatus read(Reader& r, bool& out) {
    int c = r.peek_ws();
    if (c < 0) return detail::fail(r.peek_error(msg::kEofValue));
    if (c == 't' || c == 'f') {
      auto lit = r.read_literal();
      if (!lit) return detail::fail(std::move(lit.error()));
      out = *lit == Literal::True;
      return {};
    }
    return detail::fail(r.invalid_type_here(kExpected));
  }
  static ReadStatus from_value(const JsonValue& v, bool& out) {
    if (auto* b = v.if_bool()) {
      out = *b;
      return {};
    }
    return detail::fail(invalid_type(Unexpected::of_value(v), kExpected));
  }
  static void write(std::string& out, bool v) { out += v ? "true" : "false"; }
  static JsonValue to_value(bool v) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool> &&
         !std::is_same_v<I, char>) struct Codec<I> {
  static ReadStatus read(Reader& r, I& out) {
    return detail::read_number_field(r, detail::int_name<I>(), [&](const ParsedNumber& n) {
      return detail::int_from_number(n, out);
    });
  }
  static ReadStatus from_value(const JsonValue& v, I& out) {
    if (auto n = detail::number_of(v)) return detail::int_from_number(*n, out);
    return detail::fail(invalid_type(Unexpected::of_value(v), detail::int_name<I>()));
  }
  static void write(std::string& out, I v) { detail::append_int(out, v); }
  static JsonValue to_value(I v) { return v; }
};

template <class F>
requires(std::is_same_v<F, float> || std::is_same_v<F, double>) struct Codec<F> {
  static constexpr std::string_view kName = std::is_same_v<F, float> ? "f32" : "f64";
  static ReadStatus read(Reader& r, F& out) {
    return detail::read_number_field(r, kName, [&](const ParsedNumber& n) -> ReadStatus {
      out = detail::float_from_number<F>(n);
      return {};
    });
  }
  static ReadStatus from_value(const JsonValue& v, F& out) {
    if (auto n = detail::number_of(v)) {
      out = detail::float_from_number<F>(*n);
      return {};
    }
    return detail::fail(invalid_type(Unexpected::of_value(v), kName));
  }
  // Written in field order, a 32-bit float keeps its own shortest form (0.33f as 0.33); placed in
  // a JsonValue it is widened exactly, so 0.1f goes out as 0.10000000149011612. NaN and
  // infinities go out as null either way.
  static void write(std::string& out, F v) {
    if constexpr (std::is_same_v<F, float>) {
      append_f32(out, v);
    } else {
      append_f64(out, v);
    }
  }
  static JsonValue to_value(F v) {
    if (!std::isfinite(v)) return nullptr;
    return static_cast<double>(v);
  }
};

template <>
struct Codec<std::string> {
  static constexpr std::string_view kExpected = "a string";
  static ReadStatus read(Reader& r, std::string& out) {
    int c = r.peek_ws();
    if (c < 0) return detail::fail(r.peek_error(msg::kEofValue));
    if (c != '"') return detail::fail(r.invalid_type_here(kExpected));
    r.bump();
    auto s = r.read_string();
    if (!s) return detail::fail(std::move(s.error()));
    out.assign(*s);
    return {};
  }
  static ReadStatus from_value(const JsonValue& v, std::string& out) {
    if (auto* s = v.if_string()) {
      out = *s;
      return {};
    }
    return detail::fail(invalid_type(Unexpected::of_value(v), kExpected));
  }
  static void write(std::string& out, const std::string& v) { append_string(out, v); }
  static JsonValue to_value(const std::string& v) { return v; }
};

template <>
struct Codec<JsonValue> {
  static ReadStatus read(Reader& r, JsonValue& out) { return r.parse_value(out); }
  static ReadStatus from_value(const JsonValue& v, JsonValue& out) {
    out = v;
    return {};
  }
  static void write(std::string& out, const JsonValue& v) { append_value(out, v); }
  static JsonValue to_value(const JsonValue& v) { return v; }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
  using U = std::underlying_type_t<E>;
  static ReadStatus check(U raw) {
    if constexpr (requires { EnumRange<E>::count; }) {
      if (static_cast<std::make_unsigned_t<U>>(raw) >= EnumRange<E>::count) {
        if constexpr (requires { EnumRange<E>::message; }) {
          return detail::fail(JsonError{std::string(EnumRange<E>::message)});
        } else {
          auto found = std::is_signed_v<U> ? Unexpected::of_signed(static_cast<int64_t>(raw))
                                           : Unexpected::of_unsigned(static_cast<uint64_t>(raw));
          return detail::fail(invalid_value(found, EnumRange<E>::expecting));
        }
      }
    }
    return {};
  }
  static ReadStatus read(Reader& r, E& out) {
    U raw{};
    if (auto s = Codec<U>::read(r, raw); !s) return s;
    auto st = check(raw);
    if (!st) r.fix_position(st.error());
    out = static_cast<E>(raw);
    return st;
  }
  static ReadStatus from_value(const JsonValue& v, E& out) {
    U raw{};
    if (auto s = Codec<U>::from_value(v, raw); !s) return s;
    out = static_cast<E>(raw);
    return check(raw);
  }
  static void write(std::string& out, E v) { Codec<U>::write(out, static_cast<U>(v)); }
  static JsonValue to_value(E v) { return static_cast<U>(v); }
};

// --- Containers ------------------------------------------------------------------------------

template <class U>
struct Codec<std::optional<U>> {
  template <class In>
  static ReadStatus read(In& r, std::optional<U>& out) {
    if (r.peek_ws() == 'n') {
      if (auto lit = r.read_literal(); !lit) return detail::fail(std::move(lit.error()));
      out.reset();
      return {};
    }
    U v{};
    if (auto s = Codec<U>::read(r, v); !s) return s;
    out = std::move(v);
    return {};
  }
  static ReadStatus from_value(const JsonValue& v, std::optional<U>& out) {
    if (v.is_null()) {
      out.reset();
      return {};
    }
    U u{};
    if (auto s = Codec<U>::from_value(v, u); !s) return s;
    out = std::move(u);
    return {};
  }
  static void write(std::string& out, const std::optional<U>& v) {
    if (v) {
      Codec<U>::write(out, *v);
    } else {
      out += "null";
    }
  }
  static JsonValue to_value(const std::optional<U>& v) {
    return v ? Codec<U>::to_value(*v) : JsonValue();
  }
};

template <class U>
struct Codec<std::vector<U>> {
  static constexpr std::string_view kExpected = "a sequence";
  template <class In>
  static ReadStatus read(In& r, std::vector<U>& out) {
    int c = r.peek_ws();
    if (c < 0) return detail::fail(r.peek_error(msg::kEofValue));
    if (c != '[') return detail::fail(r.invalid_type_here(kExpected));
    if (auto s = r.enter(); !s) return s;
    r.bump();
    out.clear();
    bool first = true;
    for (;;) {
      auto more = r.next_element(first);
      if (!more) return detail::fail(std::move(more.error()));
      if (!*more) break;
      U v{};
      if (auto s = Codec<U>::read(r, v); !s) return s;
      out.push_back(std::move(v));
    }
    r.leave();
    return r.end_array();
  }
  static ReadStatus from_value(const JsonValue& v, std::vector<U>& out) {
    auto* arr = v.if_array();
    if (!arr) return detail::fail(invalid_type(Unexpected::of_value(v), kExpected));
    out.clear();
    out.reserve(arr->size());
    for (const auto& e : *arr) {
      U u{};
      if (auto s = Codec<U>::from_value(e, u); !s) return s;
      out.push_back(std::move(u));
    }
    return {};
  }
  static void write(std::string& out, const std::vector<U>& v) {
    out.push_back('[');
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out.push_back(',');
      Codec<U>::write(out, v[i]);
    }
    out.push_back(']');
  }
  static JsonValue to_value(const std::vector<U>& v) {
    JsonValue::Array arr;
    arr.reserve(v.size());
    for (const auto& e : v)
      arr.push_back(Codec<U>::to_value(e));
    return arr;
  }
};

}  // namespace corvane_sdk::json
