/*
 * Parses comma-separated filter directives and answers which level bound applies to a target. set
 * keeps targets_ sorted by descending target length, so bound_for returns at the first prefix
 * match, which is the longest one. Targets that match nothing fall back to default_bound_.
 * parse_filter builds a Filter through set and by writing default_bound_ directly, and a single
 * bad directive discards the whole result.
 */
#include "sdk/src/log/filter.hpp"

#include <algorithm>
#include <array>

namespace corvane_sdk::log {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool is_segment_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// segment ("::" segment)*
bool is_valid_target(std::string_view t) {
  if (t.empty()) return false;
  size_t i = 0;
  while (true) {
    size_t start = i;
    while (i < t.size() && is_segment_char(t[i]))
      ++i;
    // A segment of zero characters fails, which rejects "::x", "x::" and "a::::b".
    if (i == start) return false;
    if (i == t.size()) return true;
    if (t.substr(i, 2) != "::") return false;
    i += 2;
  }
}

bool applies(std::string_view directive_target, std::string_view target) {
  return target.starts_with(directive_target);
}

}  // namespace

std::optional<LevelBound> parse_level_bound(std::string_view word) {
  static constexpr std::array<std::string_view, 6> kNames = {"trace", "debug", "info",
                                                             "warn",  "error", "off"};
  for (size_t n = 0; n < kNames.size(); ++n) {
    std::string_view name = kNames[n];
    if (word.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < word.size() && same; ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == name[i];
    }
    if (same) return static_cast<LevelBound>(n);  // kNames follows Level, then kOff
  }
  return std::nullopt;
}

Filter Filter::default_filter() {
  Filter f;
  f.set("corvane_sdk::rpc", static_cast<LevelBound>(Level::Debug));
  return f;
}

void Filter::set(std::string_view target, LevelBound bound) {
  for (Directive& d : targets_) {
    // A target that is already present has its bound replaced in place, so a later directive wins
    // and no duplicate is kept.
    if (d.target == target) {
      d.bound = bound;
      return;
    }
  }
  Directive d{std::string(target), bound};
  // Inserts before the first strictly shorter target, so targets of equal length keep their
  // insertion order. Inserting "a::b" into ["a::bc", "a"] gives ["a::bc", "a::b", "a"].
  auto pos = std::find_if(targets_.begin(), targets_.end(),
                          [&](const Directive& e) { return e.target.size() < d.target.size(); });
  targets_.insert(pos, std::move(d));
}

LevelBound Filter::bound_for(std::string_view target) const {
  for (const Directive& d : targets_) {
    if (applies(d.target, target)) return d.bound;
  }
  return default_bound_;
}

LevelBound Filter::most_verbose() const {
  // Lower bounds are more verbose, so the minimum over the default and every directive is the most
  // verbose bound. With no directives it is default_bound_, which starts at detail::kOff.
  LevelBound b = default_bound_;
  for (const Directive& d : targets_)
    b = std::min(b, d.bound);
  return b;
}

std::expected<Filter, std::string> parse_filter(std::string_view text) {
  Filter filter;
  bool any = false;
  size_t pos = 0;
  // The test is <= so that the empty piece after a trailing comma, or the whole of an empty text,
  // is visited. pos then becomes size+1 and the loop ends. For example, "" yields no directive and
  // fails with "empty log filter".
  while (pos <= text.size()) {
    size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view raw = text.substr(pos, comma - pos);
    std::string_view directive = trim_blanks(raw);
    pos = comma + 1;
    if (directive.empty()) continue;
    any = true;

    size_t eq = directive.find('=');
    if (eq == std::string_view::npos) {
      // A bare word is tried as a level first, so "info" always sets the default bound and is
      // never read as a target name.
      if (auto bound = parse_level_bound(directive)) {
        filter.default_bound_ = *bound;
      } else if (is_valid_target(directive)) {
        filter.set(directive, static_cast<LevelBound>(Level::Trace));
      } else {
        return std::unexpected("invalid log filter directive '" + std::string(directive) + "'");
      }
      continue;
    }
    // Both halves are trimmed, so "rpc = warn" is accepted. "=debug" fails on the target, and
    // "rpc=" fails on the level.
    std::string_view target = trim_blanks(directive.substr(0, eq));
    std::string_view level = trim_blanks(directive.substr(eq + 1));
    if (!is_valid_target(target)) {
      return std::unexpected("invalid target in log filter directive '" + std::string(directive) +
                             "'");
    }
    auto bound = parse_level_bound(level);
    if (!bound) {
      return std::unexpected("invalid level in log filter directive '" + std::string(directive) +
                             "'");
    }
    filter.set(target, *bound);
  }
  if (!any) return std::unexpected("empty log filter");
  return filter;
}

}  // namespace corvane_sdk::log
