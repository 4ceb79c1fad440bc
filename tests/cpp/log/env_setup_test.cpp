/*
 * Checks debug_switch_on against a table: the on-words pass in any case and with white space
 * around them, while extra words, stray bytes and a null pointer read as off.
 */
#include <gtest/gtest.h>

#include "sdk/src/log/setup.hpp"

namespace corvane_sdk::log {
namespace {

TEST(DebugSwitchTest, OnOffTable) {
  for (const char* on : {"1", " TRUE ", "On", "yes", "true", "\t\nYeS\r", "\u00a0on\u3000"}) {
    EXPECT_TRUE(debug_switch_on(on)) << "'" << on << "'";
  }
  for (const char* off :
       {"", " ", "0", "false", "yes please", "2", "y", "o n", "1 1", "＿1", "on\xff", "\xc2 1",
        "\xef\xbb\xbf"
        "1"}) {
    EXPECT_FALSE(debug_switch_on(off)) << "'" << off << "'";
  }
  EXPECT_FALSE(debug_switch_on(nullptr));
}

}  // namespace
}  // namespace corvane_sdk::log
