// The record codec: Codec<T> for every struct T that declares its JSON fields with
// `static constexpr auto json_record()`, and the descriptors that declaration is made of
// (json::record, json::field, json::flatten and the field flags). How a record is declared and
// decoded, with an example, stands in record.hpp, the header to include.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/src/json/codecs.hpp"
#include "sdk/src/json/decode_errors.hpp"
#include "sdk/src/json/error.hpp"
#include "sdk/src/json/reader.hpp"
#include "sdk/src/json/value.hpp"
#include "sdk/src/json/writer.hpp"

namespace corvane_sdk::json {

// How one field of a record is read and written.
enum FieldFlag : unsigned {
  kRequired = 0,
  kDefaulted = 1u << 0,  // may be absent from an object or from the end of an array
  kOmitEmpty = 1u << 1,  // not written while empty (nullopt, empty text or empty list)
  kFlattened = 1u << 2,  // a record whose keys stand among the enclosing record's (record.hpp)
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

// A member of an object kept aside for a flattened record: its key, and its value's text.
struct KeptMember {
  std::string key;
  std::string_view value;
};

// A reader over the text of a member that an enclosing record kept aside for its flattened
// member. Only its type differs from Reader's: the containers' codecs hand the reader's type on,
// so every record read through it, at any depth, knows that its array form is read from a kept
// value, where surplus elements are a length error (as from a JsonValue) rather than trailing
// characters.
class KeptValueReader : public Reader {
 public:
  using Reader::Reader;
};

namespace detail {

// The fields of a record are a tuple, so reaching the one with a run-time index, or going through
// all of them in order, means one fold over their indices. These two are that fold; `f` and
// `pred` take the index as a std::integral_constant, usable in std::get.

template <class Pred, size_t... I>
constexpr size_t find_index_in(Pred& pred, std::index_sequence<I...>) {
  size_t found = sizeof...(I);
  (void)((pred(std::integral_constant<size_t, I>{}) ? (found = I, true) : false) || ...);
  return found;
}

// The first index I below N for which pred(I) holds (the later ones are not tried), else N.
template <size_t N, class Pred>
constexpr size_t find_index(Pred&& pred) {
  return find_index_in(pred, std::make_index_sequence<N>{});
}

template <class F, size_t... I>
ReadStatus until_error_in(F& f, std::index_sequence<I...>) {
  ReadStatus st;
  // Only a failure is stored: assigning every success would cost a move per field.
  auto succeeded = [&st](ReadStatus s) {
    if (s) return true;
    st = std::move(s);
    return false;
  };
  (void)(succeeded(f(std::integral_constant<size_t, I>{})) && ...);
  (void)succeeded;  // records without fields
  return st;
}

// Calls f(I) for I = 0 to N-1 until one fails, and returns that failure (else success).
template <size_t N, class F>
ReadStatus until_error(F&& f) {
  return until_error_in(f, std::make_index_sequence<N>{});
}

// Applies `f` to the field with index `idx` of `fields` (a tuple).
template <class Tuple, class F>
ReadStatus with_field(const Tuple& fields, size_t idx, F&& f) {
  ReadStatus st;
  find_index<std::tuple_size_v<Tuple>>([&](auto i) {
    if (i != idx) return false;
    st = f(std::get<i>(fields));
    return true;
  });
  return st;
}

}  // namespace detail

// --- Records ----------------------------------------------------------------------------------

template <JsonRecord T>
struct Codec<T> {
  static constexpr auto kSpec = T::json_record();
  static constexpr size_t kSize = std::tuple_size_v<decltype(kSpec.fields)>;
  using Seen = std::array<bool, kSize + 1>;  // one spare slot keeps empty records simple
  // The index of the flattened member; kSize when the record has none.
  static constexpr size_t kFlat = detail::find_index<kSize>(
      [](auto i) { return (std::get<i>(kSpec.fields).flags & kFlattened) != 0; });
  static constexpr bool kHasFlattened = kFlat < kSize;
  // The JSON keys in field order (the flattened member's stays empty and is never matched).
  static constexpr auto kKeys = std::apply(
      [](const auto&... f) { return std::array<std::string_view, kSize>{f.key...}; }, kSpec.fields);
  static_assert(
      [] {
        for (size_t i = 0; i < kSize; ++i) {
          for (size_t j = i + 1; j < kSize; ++j) {
            if (i != kFlat && j != kFlat && kKeys[i] == kKeys[j]) return false;
          }
        }
        return true;
      }(),
      "a record names each JSON key once");

  // The index of the field named `key`; kSize if none. The search starts at field `from` and
  // wraps around: members mostly come in field order, so starting after the field found last
  // mostly matches at once. The keys being unique, where it starts changes nothing else.
  static size_t index_of(std::string_view key, size_t from = 0) {
    for (size_t n = 0; n < kSize; ++n) {
      const size_t i = from + n < kSize ? from + n : from + n - kSize;
      if (i != kFlat && kKeys[i] == key) return i;
    }
    return kSize;
  }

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

  template <class In>
  static ReadStatus read(In& r, T& out) {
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
          if (index_of(key) == kSize) {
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
      auto st =
          detail::until_error<kSize>([&](auto i) { return element_from_value<i>(*arr, out); });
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
      size_t idx = index_of(member.key);
      if (idx == kSize) continue;
      if constexpr (kSize > 0) {
        if (seen[idx]) return detail::fail(duplicate_field(member.key));
        seen[idx] = true;
        KeptValueReader sub(member.value);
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

  template <class In>
  static ReadStatus read_object(In& r, T& out) {
    Seen seen{};
    bool first = true;
    std::string_view key;
    [[maybe_unused]] std::vector<KeptMember> kept;  // for the flattened member
    size_t next_field = 0;
    for (;;) {
      auto more = r.next_key(first, key);
      if (!more) return detail::fail(std::move(more.error()));
      if (!*more) break;
      size_t idx = index_of(key, next_field);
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
        next_field = idx + 1;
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

  template <class In>
  static ReadStatus read_array(In& r, T& out) {
    bool first = true;
    auto st =
        detail::until_error<kSize>([&](auto i) { return element_from_text<i>(r, first, out); });
    if constexpr (std::is_same_v<In, KeptValueReader>) {
      if (st) return surplus_elements(r, first);
    }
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

  template <size_t I, class In>
  static ReadStatus element_from_text(In& r, bool& first, T& out) {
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
    size_t idx = index_of(key);
    if (idx == kSize) return {};
    if (seen[idx]) return detail::fail(duplicate_field(key));
    seen[idx] = true;
    return detail::with_field(kSpec.fields, idx, [&](const auto& fld) {
      return Codec<MemberOf<decltype(fld)>>::from_value(value, out.*fld.member);
    });
  }

  static ReadStatus check_missing(const Seen& seen) {
    return detail::until_error<kSize>([&](auto i) -> ReadStatus {
      const auto& fld = std::get<i>(kSpec.fields);
      if (seen[i] || (fld.flags & (kDefaulted | kFlattened)) ||
          detail::IsOptional<MemberOf<decltype(fld)>>::value) {
        return {};
      }
      return detail::fail(missing_field(fld.key));
    });
  }
};

}  // namespace corvane_sdk::json
