/*
 * Tests parse_filter and Filter, which turn a comma-separated list of target=level directives into
 * a level bound per target. Each valid case parses its text and checks bound_for on sample targets
 * and most_verbose. An invalid text must fail as a whole, and the default filter must pass only
 * the RPC target at debug and above.
 */
#include "sdk/src/log/filter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane_sdk::log {
namespace {

// Bounds rise with severity, trace at 0 to error at 4; bound_for gives OFF for a target no
// directive covers when there is no bare level.
constexpr LevelBound T = 0, D = 1, I = 2, W = 3, E = 4, OFF = detail::kOff;

struct Lookup {
  std::string target;
  LevelBound bound;
};

struct ValidCase {
  std::string text;
  std::vector<Lookup> lookups;
  // The lowest bound among the directives, or OFF when every directive is off:
  // "corvane_sdk=error,corvane_sdk::rpc=off" gives error.
  LevelBound most_verbose;
};

TEST(FilterTest, ValidFiltersResolveTargets) {
  const std::vector<ValidCase> cases = {
      {"corvane_sdk::rpc=debug",
       {{"corvane_sdk::rpc", D},
        {"corvane_sdk::rpc::inner", D},
        {"corvane_sdk::rpcx", D},  // a target begins with the directive's as plain text
        {"corvane_sdk", OFF},
        {"cyclonedds", OFF}},
       D},
      // A target alone means trace; a bare level is the default for the rest.
      {"corvane_sdk_bindings::runtime", {{"corvane_sdk_bindings::runtime", T}, {"x", OFF}}, T},
      {"WARN", {{"anything", W}, {"", W}}, W},
      // The longest applicable target wins, whatever the order of the directives.
      {"corvane_sdk::rpc=trace,corvane_sdk=error,info",
       {{"corvane_sdk::rpc", T},
        {"corvane_sdk::json", E},
        {"corvane_sdk", E},
        {"corvane_sdk_bindings::runtime", E},
        {"other", I}},
       T},
      {"corvane_sdk=error,corvane_sdk::rpc=off",
       {{"corvane_sdk::rpc", OFF}, {"corvane_sdk::dds", E}},
       E},
      // Blanks and empty directives are ignored; levels in any case; later directives win.
      {" cyclonedds = Debug ,, corvane_sdk::rpc=INFO, cyclonedds=warn,",
       {{"cyclonedds", W}, {"corvane_sdk::rpc", I}},
       I},
      {"off", {{"corvane_sdk::rpc", OFF}}, OFF},
  };
  for (const ValidCase& c : cases) {
    auto filter = parse_filter(c.text);
    // ASSERT ends the test at the first bad parse, since the lookups below dereference the filter.
    ASSERT_TRUE(filter.has_value()) << c.text << ": " << filter.error();
    for (const Lookup& l : c.lookups) {
      EXPECT_EQ(filter->bound_for(l.target), l.bound) << c.text << " for " << l.target;
    }
    EXPECT_EQ(filter->most_verbose(), c.most_verbose) << c.text;
  }
}

TEST(FilterTest, InvalidDirectiveRejectsWholeFilter) {
  for (const char* text : {"", " , ,", "corvane_sdk::rpc=verbose", "=debug", "a=", "a=debug=info",
                           "a b=debug", "corvane_sdk:rpc=debug", "corvane_sdk::=debug", "::rpc",
                           "corvane_sdk::rpc=debug,bad target", "ünïcode=debug"}) {
    // One bad directive, such as an unknown level, an empty target or a single colon, fails the
    // whole text, and so does a text with no directive at all.
    EXPECT_FALSE(parse_filter(text).has_value()) << "'" << text << "'";
  }
}

TEST(FilterTest, DefaultFilterIsRpcAtDebug) {
  const Filter f = Filter::default_filter();
  EXPECT_TRUE(f.allows(Level::Debug, "corvane_sdk::rpc"));
  EXPECT_TRUE(f.allows(Level::Error, "corvane_sdk::rpc"));
  EXPECT_FALSE(f.allows(Level::Trace, "corvane_sdk::rpc"));
  EXPECT_FALSE(f.allows(Level::Error, "cyclonedds"));
  EXPECT_FALSE(f.allows(Level::Trace, "corvane_sdk_bindings::runtime"));
  EXPECT_EQ(f.most_verbose(), D);
  // kDefaultFilter is the text form of the default, and parsing it gives the same rpc bound.
  EXPECT_EQ(parse_filter(kDefaultFilter)->bound_for("corvane_sdk::rpc"), D);
}

}  // namespace
}  // namespace corvane_sdk::log
