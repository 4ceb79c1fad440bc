// The poisoned mark of the shared lock: a section that fails marks it for good, and every later
// section is refused without running.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "sdk/src/runtime/poisonable_lock.hpp"

namespace corvane_sdk::runtime {
namespace {

TEST(PoisonableLock, AFailedSectionPoisonsItForGood) {
  PoisonableLock<std::string> lock("a");
  auto copy = lock.with_lock([](std::string& v) {
    v += "b";
    return v;
  });
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, "ab");

  auto failed = lock.with_lock([](std::string& v) {
    v += "c";  // half updated when the failure escapes
    throw std::bad_alloc();
  });
  EXPECT_FALSE(failed);
  EXPECT_TRUE(lock.poisoned());

  bool ran = false;
  EXPECT_FALSE(lock.with_lock([&](std::string&) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(lock.inspect_for_testing([](const std::string& v) { return v; }), "abc");
}

TEST(PoisonableLock, TestHookPoisonsWithoutAFault) {
  PoisonableLock<int> lock(1);
  lock.poison_for_testing();
  EXPECT_FALSE(lock.with_lock([](int& v) { return v; }));
}

}  // namespace
}  // namespace corvane_sdk::runtime
