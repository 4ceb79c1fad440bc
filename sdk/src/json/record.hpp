// Records: C++ structs that declare their JSON fields once, in field order. The declaration drives
// decoding straight from text (with exact messages and positions), decoding from a JsonValue,
// writing compact text in field order and conversion to a JsonValue (keys sorted).
//
//   struct DeviceReply {
//     std::string name;                    // required
//     int32_t code = 0;                    // required
//     std::string region;                  // may be absent: keeps ""
//     std::optional<json::JsonValue> data; // absent or null: nullopt; not written while empty
//     static constexpr auto json_record() {
//       using R = DeviceReply;
//       return json::record("DeviceReply",  // expecting text "struct DeviceReply"
//                           json::field("name", &R::name), json::field("code", &R::code),
//                           json::field("region", &R::region, json::kDefaulted),
//                           json::field("data", &R::data, json::kOmitEmpty));
//     }
//   };
//
//   auto reply = json::from_str<DeviceReply>(body);   // std::expected<DeviceReply, JsonError>
//   std::string text = json::to_json_text(*reply);    // keys in field order
//   json::JsonValue value = json::to_value(*reply);   // keys sorted
//
// Field types: bool, int8..int64, uint8..uint64, float (its own shortest text in field order,
// widened to double in a JsonValue), double,
// std::string, std::optional<T>, std::vector<T>, other records, JsonValue, and enumerations (their
// underlying integer; specialise EnumRange to have out-of-range codes refused). Any other type can
// take part by specialising Codec<T> with the four functions that the codecs below have.
//
// Decoding rules: a record reads from a JSON object (keys it does not name are skipped whatever
// their value; a named key given twice fails with "duplicate field"; after the object, the first
// required field absent in declaration order fails with "missing field") or from a JSON array of
// its fields in order (too few elements: "invalid length N, expected struct X with M elements",
// N being the position of the first missing required field; too many: "trailing characters" from
// text, "invalid length" from a JsonValue). A std::optional field absent from an object, or null,
// is std::nullopt (in the array form it needs kDefaulted to be left out); a kDefaulted field
// absent from an object or from the end of an array keeps the value it has in a
// default-constructed record. null is refused by every other field.
//
// A flattened member (json::flatten(&R::info), at most one per record) is a record whose keys
// stand beside the enclosing record's own keys. Such a record reads only from an object: its own
// keys are taken by name (repeats refused), every other member is kept aside as its key and its
// value's text, in text order. At the closing brace the enclosing record's missing fields fail
// first; then the flattened record is read from the kept members by the object rules above, each
// value from its own text (so a repeated key inside a kept object still fails), and a record's
// array form there with surplus elements fails with "invalid length" as from a JsonValue. Errors
// of that second reading point at the enclosing object's closing brace.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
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

// How one field of a record is read and written.
enum FieldFlag : unsigned {
  kRequired = 0,
  kDefaulted = 1u << 0,  // may be absent from an object or from the end of an array
  kOmitEmpty = 1u << 1,  // not written while empty (nullopt, empty text or empty list)
  kFlattened = 1u << 2,  // a record whose keys stand among the enclosing record's (see above)
};

template <class T, class M>
struct Field {
  std::string_view key;
  M T::*member;
  unsigned flags = kRequired;
};

template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member, unsigned flags = kRequired) {
  return Field<T, M>{key, member, flags};
}

// A member record read from, and written among, the enclosing record's own keys.
template <class T, class M>
constexpr Field<T, M> flatten(M T::*member) {
  return Field<T, M>{{}, member, kFlattened};
}

template <class T, class... Fs>
struct RecordSpec {
  std::string_view name;  // expecting text "struct <name>"
  std::tuple<Fs...> fields;
};

template <class T, class... Ms>
constexpr RecordSpec<T, Field<T, Ms>...> record(std::string_view name, Field<T, Ms>... fields) {
  return RecordSpec<T, Field<T, Ms>...>{name, {fields...}};
}

template <class T>
concept JsonRecord = requires {
  T::json_record();
};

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

// A member of an object kept aside for a flattened record: its key, and its value's text.
struct KeptMember {
  std::string key;
  std::string_view value;
};

// Codec<T>: read (from text), from_value, write (compact text) and to_value. Errors from
// from_value carry no position.
template <class T>
struct Codec;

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

// Applies `f` to the field with index `idx` of `fields` (a tuple).
template <class Tuple, class F>
ReadStatus with_field(const Tuple& fields, size_t idx, F&& f) {
  ReadStatus st;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (void)((I == idx ? (st = f(std::get<I>(fields)), true) : false) || ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
  return st;
}

template <class Tuple>
size_t index_of(const Tuple& fields, std::string_view key) {
  size_t idx = std::tuple_size_v<Tuple>;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (void)(((!(std::get<I>(fields).flags & kFlattened) && std::get<I>(fields).key == key)
                ? (idx = I, true)
                : false) ||
           ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
  return idx;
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
      r.bump();
      out = c == 't';
      return r.expect_ident(out ? "rue" : "alse");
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
  static ReadStatus read(Reader& r, std::optional<U>& out) {
    if (r.peek_ws() == 'n') {
      r.bump();
      out.reset();
      return r.expect_ident("ull");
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
  static ReadStatus read(Reader& r, std::vector<U>& out) {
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

// --- Records ----------------------------------------------------------------------------------

template <JsonRecord T>
struct Codec<T> {
  static constexpr auto kSpec = T::json_record();
  static constexpr size_t kSize = std::tuple_size_v<decltype(kSpec.fields)>;
  using Seen = std::array<bool, kSize + 1>;  // one spare slot keeps empty records simple
  // The index of the flattened member; kSize when the record has none.
  static constexpr size_t kFlat = [] {
    size_t idx = kSize;
    [&]<size_t... I>(std::index_sequence<I...>) {
      (void)(((std::get<I>(kSpec.fields).flags & kFlattened) ? (idx = I, true) : false) || ...);
    }
    (std::make_index_sequence<kSize>{});
    return idx;
  }();
  static constexpr bool kHasFlattened = kFlat < kSize;

  static std::string expecting() {
    std::string s = "struct ";
    s += kSpec.name;
    return s;
  }
  static std::string length_text() {
    std::string s = expecting();
    s += " with ";
    // std::to_string, not append_int: g++ 12 reports a false -Wrestrict on appending the
    // constant's digits once this is inlined into a caller.
    s += std::to_string(kSize);
    s += kSize == 1 ? " element" : " elements";
    return s;
  }

  static ReadStatus read(Reader& r, T& out) {
    int c = r.peek_ws();
    if (c < 0) return detail::fail(r.peek_error(msg::kEofValue));
    if (c != '[' && c != '{') return detail::fail(r.invalid_type_here(expecting()));
    if constexpr (kHasFlattened) {
      // Its keys are spread among the object's: there is no array form.
      if (c == '[') return detail::fail(r.invalid_type_here(expecting()));
    }
    if (auto s = r.enter(); !s) return s;
    r.bump();
    ReadStatus ret = c == '[' ? read_array(r, out) : read_object(r, out);
    r.leave();
    // The closing bracket is looked for even after a failure, so that an error of the record
    // itself (missing field, invalid length) points past the bracket that revealed it.
    ReadStatus end = c == '[' ? r.end_array() : r.end_object();
    if (!ret) {
      r.fix_position(ret.error());
      return ret;
    }
    return end;
  }

  static ReadStatus from_value(const JsonValue& v, T& out) {
    if (auto* obj = v.if_object()) {
      Seen seen{};
      if constexpr (kHasFlattened) {
        std::vector<std::pair<std::string, JsonValue>> kept;
        for (const auto& [key, value] : *obj) {
          if (detail::index_of(kSpec.fields, key) == kSize) {
            kept.emplace_back(key, value);
          } else if (auto s = take_member(key, value, seen, out); !s) {
            return s;
          }
        }
        if (auto s = check_missing(seen); !s) return s;
        const auto& fld = std::get<kFlat>(kSpec.fields);
        return Codec<MemberOf<decltype(fld)>>::from_members(kept, out.*fld.member);
      } else {
        for (const auto& [key, value] : *obj) {
          if (auto s = take_member(key, value, seen, out); !s) return s;
        }
        return check_missing(seen);
      }
    }
    if (auto* arr = v.if_array(); arr && !kHasFlattened) {
      ReadStatus st;
      [&]<size_t... I>(std::index_sequence<I...>) {
        (void)((st = element_from_value<I>(*arr, out)) && ...);
      }
      (std::make_index_sequence<kSize>{});
      if (!st) return st;
      if (arr->size() > kSize) {
        return detail::fail(invalid_length(arr->size(), "fewer elements in array"));
      }
      return {};
    }
    return detail::fail(invalid_type(Unexpected::of_value(v), expecting()));
  }

  // The object form over members kept in their text order (a record lying flattened among the
  // members of an enclosing object). Errors carry no position.
  static ReadStatus from_members(std::span<const std::pair<std::string, JsonValue>> members,
                                 T& out) {
    Seen seen{};
    for (const auto& [key, value] : members) {
      if (auto s = take_member(key, value, seen, out); !s) return s;
    }
    return check_missing(seen);
  }

  // The object form over members that an enclosing record kept aside, in their text order, each
  // value read from its own text. Errors carry no position.
  static ReadStatus from_kept(std::span<const KeptMember> members, T& out) {
    static_assert(!kHasFlattened, "a flattened record has no flattened member of its own");
    Seen seen{};
    for (const auto& member : members) {
      size_t idx = detail::index_of(kSpec.fields, member.key);
      if (idx == kSize) continue;
      if constexpr (kSize > 0) {
        if (seen[idx]) return detail::fail(duplicate_field(member.key));
        seen[idx] = true;
        Reader sub(member.value);
        sub.set_kept();
        auto st = detail::with_field(kSpec.fields, idx, [&](const auto& fld) {
          return Codec<MemberOf<decltype(fld)>>::read(sub, out.*fld.member);
        });
        if (!st) {
          st.error().line = 0;
          st.error().column = 0;
          return st;
        }
      }
    }
    return check_missing(seen);
  }

  static void write(std::string& out, const T& v) {
    out.push_back('{');
    bool first = true;
    write_members(out, v, first);
    out.push_back('}');
  }

  // The members of the object form without its braces; `first` tells whether none was written.
  static void write_members(std::string& out, const T& v, bool& first) {
    std::apply(
        [&](const auto&... f) {
          auto one = [&](const auto& fld) {
            const auto& m = v.*fld.member;
            if constexpr (JsonRecord<std::remove_cvref_t<decltype(m)>>) {
              if (fld.flags & kFlattened) {
                Codec<std::remove_cvref_t<decltype(m)>>::write_members(out, m, first);
                return;
              }
            }
            if ((fld.flags & kOmitEmpty) && detail::is_empty(m)) return;
            if (!first) out.push_back(',');
            first = false;
            append_string(out, fld.key);
            out.push_back(':');
            Codec<std::remove_cvref_t<decltype(m)>>::write(out, m);
          };
          (one(f), ...);
          (void)one;  // records without fields
        },
        kSpec.fields);
  }

  static JsonValue to_value(const T& v) {
    JsonValue::Object obj;
    std::apply(
        [&](const auto&... f) {
          auto one = [&](const auto& fld) {
            const auto& m = v.*fld.member;
            if constexpr (JsonRecord<std::remove_cvref_t<decltype(m)>>) {
              if (fld.flags & kFlattened) {
                JsonValue inner = Codec<std::remove_cvref_t<decltype(m)>>::to_value(m);
                for (auto& [key, value] : *inner.if_object())
                  obj.insert_or_assign(key, std::move(value));
                return;
              }
            }
            if ((fld.flags & kOmitEmpty) && detail::is_empty(m)) return;
            obj.insert_or_assign(std::string(fld.key),
                                 Codec<std::remove_cvref_t<decltype(m)>>::to_value(m));
          };
          (one(f), ...);
          (void)one;  // records without fields
        },
        kSpec.fields);
    return obj;
  }

 private:
  template <class Fld>
  using MemberOf = std::remove_cvref_t<decltype(std::declval<T&>().*(std::declval<Fld>().member))>;

  static ReadStatus read_object(Reader& r, T& out) {
    Seen seen{};
    bool first = true;
    std::string_view key;
    [[maybe_unused]] std::vector<KeptMember> kept;  // for the flattened member
    for (;;) {
      auto more = r.next_key(first, key);
      if (!more) return detail::fail(std::move(more.error()));
      if (!*more) break;
      size_t idx = detail::index_of(kSpec.fields, key);
      if (idx == kSize) {
        if constexpr (kHasFlattened) {
          std::string kept_key(key);
          if (auto s = r.object_colon(); !s) return s;
          r.peek_ws();
          const size_t start = r.offset();
          if (auto s = r.skip_value(); !s) return s;
          kept.push_back({std::move(kept_key), r.text_from(start)});
        } else {
          if (auto s = r.object_colon(); !s) return s;
          if (auto s = r.skip_value(); !s) return s;
        }
        continue;
      }
      // A record without fields never gets here; the guard keeps `seen[idx]` out of its code.
      if constexpr (kSize > 0) {
        if (seen[idx]) return detail::fail(duplicate_field(key));
        seen[idx] = true;
        if (auto s = r.object_colon(); !s) return s;
        auto st = detail::with_field(kSpec.fields, idx, [&](const auto& fld) {
          return Codec<MemberOf<decltype(fld)>>::read(r, out.*fld.member);
        });
        if (!st) return st;
      }
    }
    if (auto s = check_missing(seen); !s) return s;
    if constexpr (kHasFlattened) {
      const auto& fld = std::get<kFlat>(kSpec.fields);
      return Codec<MemberOf<decltype(fld)>>::from_kept(kept, out.*fld.member);
    }
    return {};
  }

  static ReadStatus read_array(Reader& r, T& out) {
    bool first = true;
    ReadStatus st;
    [&]<size_t... I>(std::index_sequence<I...>) {
      (void)((st = element_from_text<I>(r, first, out)) && ...);
    }
    (std::make_index_sequence<kSize>{});
    if (st && r.kept()) return surplus_elements(r, first);
    return st;
  }

  // Read from a kept value, surplus elements are a length error (as from a JsonValue) rather
  // than trailing characters.
  static ReadStatus surplus_elements(Reader& r, bool& first) {
    size_t length = kSize;
    for (;;) {
      auto more = r.next_element(first);
      if (!more) return detail::fail(std::move(more.error()));
      if (!*more) break;
      if (auto s = r.skip_value(); !s) return s;
      ++length;
    }
    if (length > kSize) return detail::fail(invalid_length(length, "fewer elements in array"));
    return {};
  }

  template <size_t I>
  static ReadStatus element_from_text(Reader& r, bool& first, T& out) {
    const auto& fld = std::get<I>(kSpec.fields);
    auto more = r.next_element(first);
    if (!more) return detail::fail(std::move(more.error()));
    if (!*more) {
      if (fld.flags & kDefaulted) return {};
      return detail::fail(invalid_length(I, length_text()));
    }
    return Codec<MemberOf<decltype(fld)>>::read(r, out.*fld.member);
  }

  template <size_t I>
  static ReadStatus element_from_value(const JsonValue::Array& arr, T& out) {
    const auto& fld = std::get<I>(kSpec.fields);
    if (I >= arr.size()) {
      if (fld.flags & kDefaulted) return {};
      return detail::fail(invalid_length(I, length_text()));
    }
    return Codec<MemberOf<decltype(fld)>>::from_value(arr[I], out.*fld.member);
  }

  static ReadStatus take_member(std::string_view key, const JsonValue& value, Seen& seen, T& out) {
    size_t idx = detail::index_of(kSpec.fields, key);
    if (idx == kSize) return {};
    if (seen[idx]) return detail::fail(duplicate_field(key));
    seen[idx] = true;
    return detail::with_field(kSpec.fields, idx, [&](const auto& fld) {
      return Codec<MemberOf<decltype(fld)>>::from_value(value, out.*fld.member);
    });
  }

  static ReadStatus check_missing(const Seen& seen) {
    ReadStatus st;
    [&]<size_t... I>(std::index_sequence<I...>) {
      (void)(([&] {
               const auto& fld = std::get<I>(kSpec.fields);
               if (seen[I] || (fld.flags & (kDefaulted | kFlattened)) ||
                   detail::IsOptional<MemberOf<decltype(fld)>>::value) {
                 return true;
               }
               st = detail::fail(missing_field(fld.key));
               return false;
             }()) &&
             ...);
    }
    (std::make_index_sequence<kSize>{});
    return st;
  }
};

// --- Entry points -------------------------------------------------------------------------------

// Decodes the whole text: one value of T's form, white space may follow, nothing else.
template <class T>
std::expected<T, JsonError> from_str(std::string_view text) {
  Reader r(text);
  T out{};
  if (auto s = Codec<T>::read(r, out); !s) return std::unexpected(std::move(s.error()));
  if (auto s = r.finish(); !s) return std::unexpected(std::move(s.error()));
  return out;
}

// Decodes from a value already read; errors carry no position.
template <class T>
std::expected<T, JsonError> from_value(const JsonValue& value) {
  T out{};
  if (auto s = Codec<T>::from_value(value, out); !s) return std::unexpected(std::move(s.error()));
  return out;
}

template <JsonRecord T>
std::expected<T, JsonError> from_members(
    std::span<const std::pair<std::string, JsonValue>> members) {
  T out{};
  if (auto s = Codec<T>::from_members(members, out); !s) {
    return std::unexpected(std::move(s.error()));
  }
  return out;
}

// Compact text; a record's keys come out in field order.
template <class T>
void append_json_text(std::string& out, const T& value) {
  Codec<T>::write(out, value);
}

template <class T>
std::string to_json_text(const T& value) {
  std::string out;
  out.reserve(128);
  Codec<T>::write(out, value);
  return out;
}

// The value form; a record becomes an object, so its keys come out sorted when written.
template <class T>
JsonValue to_value(const T& value) {
  return Codec<T>::to_value(value);
}

}  // namespace corvane_sdk::json
