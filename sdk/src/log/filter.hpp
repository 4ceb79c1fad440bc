// Which events the subscriber lets through: a list of directives naming a target (or no target,
// for the default) and the most verbose level let through for it.
//
// Syntax, as read from the log-filter environment variable:
//   filter    := directive ("," directive)*
//   directive := target "=" level  |  target  |  level
//   level     := trace | debug | info | warn | error | off      (ASCII case-insensitive)
//   target    := segment ("::" segment)*,  segment := [A-Za-z0-9_.-]+
// A target alone means trace for that target; a level alone is the default for every target that
// no target directive matches. Blanks around directives and around "=" are ignored, and empty
// directives (",,", a trailing comma) are skipped, but a filter with no directive at all is
// rejected so that an empty variable falls back to the default filter like an unset one.
//
// Matching: a directive for T applies to the target X when X is T or begins with T, as plain text
// ("corvane_sdk::rpc" covers "corvane_sdk::rpc::inner" and "corvane_sdk::rpcx" alike, and
// "corvane_sdk" covers "corvane_sdk_bindings::runtime"). The longest applicable T wins; without one
// the default applies, and without a default nothing passes. When a target (or the default) is
// given twice, the later directive counts.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/src/log/log.hpp"

namespace corvane_sdk::log {

// The filter used when the variable is unset or unusable: the RPC layer at debug and above.
inline constexpr std::string_view kDefaultFilter = "corvane_sdk::rpc=debug";

// A level bound: the numeric value of the most verbose `Level` let through, or detail::kOff.
using LevelBound = uint8_t;

class Filter {
 public:
  struct Directive {
    std::string target;  // never empty: the default is kept apart
    LevelBound bound;
  };

  // Lets nothing through.
  Filter() = default;
  // kDefaultFilter.
  static Filter default_filter();

  // The bound that applies to `target`.
  LevelBound bound_for(std::string_view target) const;
  bool allows(Level level, std::string_view target) const {
    return static_cast<uint8_t>(level) >= bound_for(target);
  }
  // The most verbose bound over all directives and the default: no event below it can pass, for
  // any target. detail::kOff when the filter lets nothing through.
  LevelBound most_verbose() const;

 private:
  friend std::expected<Filter, std::string> parse_filter(std::string_view text);
  void set(std::string_view target, LevelBound bound);

  LevelBound default_bound_ = detail::kOff;
  // Longest target first, so the first match is the most specific one.
  std::vector<Directive> targets_;
};

// Reads a filter text (syntax above). Any invalid directive fails the whole text; the error names
// the directive.
std::expected<Filter, std::string> parse_filter(std::string_view text);

// "trace".."error" and "off" in any ASCII letter case; nullopt for anything else.
std::optional<LevelBound> parse_level_bound(std::string_view word);

}  // namespace corvane_sdk::log
