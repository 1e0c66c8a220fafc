/*
 * Tests TClock, whose virtual mode is switched on by TVirtualClockScope. While a scope lives, Now,
 * GetTickCount and Sleep read and move a simulated time that only Advance, Sleep and the setters
 * change. Scopes nest, and leaving one restores the outer time. The tick count is an unsigned
 * 32-bit counter that wraps. Listeners added with AddListener hear each movement in milliseconds.
 * Outside any scope the real clock runs and the setters throw.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"

using namespace vcl;

namespace {

// Removes a listener when the test ends, also when it fails.
struct TListenerGuard {
  // The test that removes its listener early leaves the destructor to remove an id that is already
  // gone.
  Integer Id;
  explicit TListenerGuard(TClockListener listener) : Id(TClock::AddListener(std::move(listener))) {}
  ~TListenerGuard() { TClock::RemoveListener(Id); }
};

TEST(VirtualClock, ScopeSwitchesToVirtualTimeAndBack) {
  ASSERT_FALSE(TClock::IsVirtual());
  {
    TVirtualClockScope clock(EncodeDateTime(2024, 3, 5, 10, 0, 0, 0), 5000);
    EXPECT_TRUE(TClock::IsVirtual());
    EXPECT_TRUE(SameDateTime(Now(), EncodeDateTime(2024, 3, 5, 10, 0, 0, 0)));
    EXPECT_EQ(GetTickCount(), 5000u);
    // Advance and Sleep both move virtual time: 1500 + 250 = 1750 ms, giving 10:00:01.750 and a
    // tick count of 5000 + 1750 = 6750.
    TClock::Advance(1500);
    Sleep(250);
    EXPECT_TRUE(SameDateTime(Now(), EncodeDateTime(2024, 3, 5, 10, 0, 1, 750)));
    EXPECT_EQ(GetTickCount(), 6750u);
  }
  EXPECT_FALSE(TClock::IsVirtual());
  // With no virtual scope, moving or setting the clock throws.
  EXPECT_THROW(TClock::Advance(1), EInvalidOperation);
  EXPECT_THROW(TClock::SetDateTime(45292), EInvalidOperation);
  EXPECT_THROW(TClock::SetTickCount(1), EInvalidOperation);
}

TEST(VirtualClock, StartsAtAFixedMoment) {
  TVirtualClockScope clock;
  EXPECT_EQ(Now(), TClock::VirtualStart);
  EXPECT_EQ(GetTickCount(), 0u);
}

TEST(VirtualClock, NestedScopesRestoreTheOuterTime) {
  TVirtualClockScope outer(EncodeDate(2024, 1, 1), 100);
  TClock::Advance(10);
  {
    // Starts 500 ms before 2000 with a tick count 16 below the wrap. Advancing 1000 ms gives
    // 2000-01-01 00:00:00.500, and the tick count wraps to 1000 - 16.
    TVirtualClockScope inner(EncodeDateTime(1999, 12, 31, 23, 59, 59, 500), 0xFFFFFFF0u);
    TClock::Advance(1000);
    EXPECT_EQ(YearOf(Now()), 2000);
    EXPECT_EQ(GetTickCount(), 1000u - 0x10u);
  }
  EXPECT_TRUE(TClock::IsVirtual());
  // The outer scope keeps its own 10 ms. The inner scope's 1000 ms are not carried over, so the
  // tick count is 100 + 10 = 110.
  EXPECT_TRUE(SameDateTime(Now(), EncodeDateTime(2024, 1, 1, 0, 0, 0, 10)));
  EXPECT_EQ(GetTickCount(), 110u);
}

TEST(VirtualClock, TickCountWrapsAndElapsedTimeStaysRight) {
  TVirtualClockScope clock(EncodeDate(2024, 1, 1), 0xFFFFFF00u);
  const Cardinal start = GetTickCount();
  // 0xFFFFFF00 + 0x200 wraps to 0x100, and the unsigned difference still gives 0x200.
  TClock::Advance(0x200);
  EXPECT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(GetTickCount() - start, 0x200u);  // unsigned difference across the wrap
}

TEST(VirtualClock, ManySmallStepsDoNotDrift) {
  TVirtualClockScope clock(EncodeDateTime(2024, 12, 31, 23, 59, 0, 0));
  // 60000 steps of 1 ms add up to exactly one minute, so the per-step sum must not lose fractions
  // of a day.
  for (int i = 0; i < 60000; ++i) TClock::Advance(1);
  EXPECT_TRUE(SameDateTime(Now(), EncodeDate(2025, 1, 1)));
  EXPECT_EQ(MilliSecondOf(Now()), 0);
}

TEST(VirtualClock, BeforeTheEpochAndAtTheEndOfTheCalendar) {
  // Starts on the day before TDateTime's zero, so the advance crosses from negative date values
  // into positive ones.
  TVirtualClockScope clock(EncodeDateTime(1899, 12, 29, 23, 0, 0, 0));
  TClock::Advance(2 * 3600 * 1000);
  EXPECT_TRUE(SameDateTime(Now(), EncodeDateTime(1899, 12, 30, 1, 0, 0, 0)));
  TClock::SetDateTime(EncodeDateTime(9999, 12, 31, 23, 59, 59, 0));
  // Advancing past the last representable second throws and leaves the time unchanged.
  EXPECT_THROW(TClock::Advance(1000), EConvertError);
  EXPECT_TRUE(SameDateTime(Now(), EncodeDateTime(9999, 12, 31, 23, 59, 59, 0)));
  EXPECT_THROW(TClock::SetDateTime(1e9), EConvertError);
}

TEST(VirtualClockListeners, HearEveryAdvanceAndSleep) {
  TVirtualClockScope clock;
  std::vector<Cardinal> heard;
  TListenerGuard listener([&](Cardinal ms) { heard.push_back(ms); });
  TClock::Advance(10);
  Sleep(20);
  // SetTickCount changes the count but is not reported to listeners as movement.
  TClock::SetTickCount(5);  // setting is no movement
  EXPECT_EQ(heard, (std::vector<Cardinal>{10, 20}));
  TClock::RemoveListener(listener.Id);
  TClock::Advance(1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST(VirtualClockListeners, MayRemoveListenersAndAdvanceFromInside) {
  TVirtualClockScope clock(EncodeDate(2024, 1, 1), 0);
  std::vector<String> calls;
  Integer second = 0;
  Integer late = 0;
  TListenerGuard first([&](Cardinal ms) {
    calls.push_back("first " + std::to_string(ms));
    TClock::RemoveListener(second);  // removed before its turn: not called
    if (!late) late = TClock::AddListener([&](Cardinal) { calls.push_back("late"); });
    if (ms == 100) Sleep(5);  // a handler that sleeps moves time again
  });
  second = TClock::AddListener([&](Cardinal) { calls.push_back("second"); });
  // The first call, with 100, removes second, adds late and sleeps 5. That nested dispatch calls
  // first with 5 and then late. Back in the outer dispatch, second is gone and late is not called,
  // so late appears once. Time is 100 + 5 = 105.
  TClock::Advance(100);
  EXPECT_EQ(calls, (std::vector<String>{"first 100", "first 5", "late"}));
  EXPECT_EQ(GetTickCount(), 105u);
  // late has no guard, so it is removed by hand.
  TClock::RemoveListener(late);
}

TEST(RealClock, IsTheDefaultAndTicksForward) {
  ASSERT_FALSE(TClock::IsVirtual());
  const Cardinal before = GetTickCount();
  Sleep(0);
  // The real clock gives only a loose bound: less than a minute elapsed, and a year after 2000.
  EXPECT_LT(GetTickCount() - before, 60000u);
  EXPECT_GT(YearOf(Now()), 2000);
}

}  // namespace
