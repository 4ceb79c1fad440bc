// Closed sets of codes, each declared once. One member list gives both the `enum class` and its
// table of {name, value} rows in declaration order; everything else that needs the members reads
// the table (the range check of codes read from replies, the Python enumeration classes), so a
// member cannot be added to one of them and forgotten in another:
//
//   #define CORVANE_HAND_MEMBERS(X) X(LEFT, 0) X(RIGHT, 1)
//   CORVANE_ENUM(Hand, CORVANE_HAND_MEMBERS);
//
// declares `enum class Hand : int32_t { LEFT = 0, RIGHT = 1 }`, and, found by argument-dependent
// look-up, `enum_members(Hand{})` (the rows) and `enum_name(Hand{})` ("Hand").
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace corvane_sdk {

struct EnumMember {
  std::string_view name;
  int32_t value;
};

namespace detail {
// Never defined: reaching a call to it during constant evaluation stops the build there.
void enum_codes_must_run_from_zero_without_gaps();
}  // namespace detail

// The number of codes of an enumeration whose members are 0 to N-1 in declaration order, for a
// range check that takes a code as valid when it is below that number. Any other table (a gap, a
// negative code, another order) fails to compile.
template <class E>
consteval uint64_t dense_code_count() {
  const auto& members = enum_members(E{});
  for (size_t i = 0; i < std::size(members); ++i) {
    if (members[i].value != static_cast<int32_t>(i)) {
      detail::enum_codes_must_run_from_zero_without_gaps();
    }
  }
  return std::size(members);
}

}  // namespace corvane_sdk

#define CORVANE_ENUM_ENUMERATOR(member, value) member = value,
#define CORVANE_ENUM_ROW(member, value) ::corvane_sdk::EnumMember{#member, value},

// Needs a semicolon after it, like the declarations it stands for.
#define CORVANE_ENUM(Name, MEMBERS)                                                            \
  enum class Name : int32_t { MEMBERS(CORVANE_ENUM_ENUMERATOR) };                              \
  inline constexpr ::corvane_sdk::EnumMember k##Name##Members[] = {MEMBERS(CORVANE_ENUM_ROW)}; \
  constexpr const auto& enum_members(Name) {                                                   \
    return k##Name##Members;                                                                   \
  }                                                                                            \
  constexpr const char* enum_name(Name) {                                                      \
    return #Name;                                                                              \
  }                                                                                            \
  static_assert(std::size(k##Name##Members) > 0)
