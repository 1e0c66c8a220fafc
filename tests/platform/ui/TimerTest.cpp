/*
 * Tests TTimer and raw window timers against the virtual clock of MessageLoopTest. AdvanceTime
 * moves the tick count and delivers each event at its own due tick, while TClock::Advance only
 * moves the clock, so a later Application->ProcessMessages delivers what fell due. Recording
 * builds a timer that appends GetTickCount to a caller's vector at each event. Timers are made
 * without owner and freed by the tests, and ActiveTimerCount shows how many are armed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/ui/MessageTestSupport.h"

using namespace vcl;
using namespace message_test;

namespace {

class Timers : public MessageLoopTest {
 protected:
  // A timer that records the tick count of each event.
  TTimer* Recording(Cardinal interval, std::vector<Cardinal>* ticks) {
    // Created with no owner, so the test must free it.
    TTimer* timer = TTimer::Create(nullptr);
    timer->SetInterval(interval);
    // Captures the vector pointer, which must outlive the timer.
    timer->SetOnTimer([ticks](TObject*) { ticks->push_back(GetTickCount()); });
    return timer;
  }
};

// ---- Freeing ------------------------------------------------------------------------------------

TEST_F(Timers, AHandlerMayFreeItsOwnTimer) {
  int events = 0;
  TTimer* timer = TTimer::Create(nullptr);
  timer->SetInterval(200);
  // timer is captured by reference so FreeAndNil clears the test's own variable.
  timer->SetOnTimer([&events, &timer](TObject* sender) {
    ++events;
    EXPECT_EQ(sender, timer);
    FreeAndNil(timer);  // the grid's delayed work frees its timer first
  });
  AdvanceTime(1000);
  // Only one of the five intervals in 1000 ms fires, since the handler freed the timer.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(ActiveTimerCount(), 0);
}

TEST_F(Timers, AFreedTimerFiresNoMoreEvenWhenItWasDue) {
  std::vector<Cardinal> ticks;
  TTimer* timer = Recording(100, &ticks);
  TClock::Advance(500);  // due, not yet pumped
  timer->Free();
  // Pumping after Free delivers nothing for the freed timer.
  Application->ProcessMessages();
  AdvanceTime(500);
  EXPECT_TRUE(ticks.empty());
}

// ---- Re-arming ------------------------------------------------------------------------------------

struct TRearmCase {
  const char* Name;
  std::function<void(TTimer*)> Assign;
};

class TimerRearm : public Timers, public ::testing::WithParamInterface<TRearmCase> {};

TEST_P(TimerRearm, AssigningAPropertyStartsTheCountdownAgain) {
  std::vector<Cardinal> ticks;
  // Ticks start at 0, so the expected tick of 350 is absolute.
  TClock::SetTickCount(0);
  TTimer* timer = Recording(200, &ticks);
  AdvanceTime(150);
  GetParam().Assign(timer);  // at 150: the next event is due at 350, not at 200
  AdvanceTime(199);
  EXPECT_TRUE(ticks.empty());
  AdvanceTime(1);
  // 150 + 200 = 350: the one event comes at the restarted time.
  EXPECT_EQ(ticks, (std::vector<Cardinal>{350}));
  timer->Free();
}

INSTANTIATE_TEST_SUITE_P(
    Properties, TimerRearm,
    ::testing::Values(TRearmCase{"SameInterval", [](TTimer* timer) { timer->SetInterval(200); }},
                      TRearmCase{"SameOnTimer", [](TTimer* timer) { timer->SetOnTimer(timer->OnTimer()); }},
                      TRearmCase{"EnabledAgain", [](TTimer* timer) { timer->SetEnabled(true); }},
                      TRearmCase{"OffAndOn",
                                 [](TTimer* timer) {
                                   timer->SetEnabled(false);
                                   timer->SetEnabled(true);
                                 }}),
    [](const ::testing::TestParamInfo<TRearmCase>& p) { return String(p.param.Name); });

TEST_F(Timers, ATimerFiresOnlyWhenEnabledWithAnIntervalAndAHandler) {
  std::vector<Cardinal> ticks;
  TTimer* timer = Recording(100, &ticks);
  // Each of the three 300 ms spans lacks one condition: disabled, interval 0, no handler.
  timer->SetEnabled(false);
  AdvanceTime(300);
  timer->SetEnabled(true);
  timer->SetInterval(0);
  AdvanceTime(300);
  timer->SetInterval(100);
  timer->SetOnTimer(nullptr);
  AdvanceTime(300);
  EXPECT_TRUE(ticks.empty());
  // No timer stays armed while a condition is missing.
  EXPECT_EQ(ActiveTimerCount(), 0);
  timer->Free();
}

TEST_F(Timers, ArmingFailsWithEOutOfResourcesWhenNoTimerIsLeft) {
  const Integer limit = TimerLimit();
  SetTimerLimit(0);
  // Puts the limit back even if the test ends early.
  auto restore = Finally([limit] { SetTimerLimit(limit); });
  TTimer* timer = TTimer::Create(nullptr);
  timer->SetInterval(100);
  // Assigning the handler arms the timer, which fails at a limit of 0.
  EXPECT_THROW(timer->SetOnTimer([](TObject*) {}), EOutOfResources);
  // The raw SetTimer reports the same failure by returning 0.
  EXPECT_EQ(SetTimer(timer->Handle(), 5, 100), 0u);
  SetTimerLimit(limit);
  // With the limit restored, enabling arms the timer.
  EXPECT_NO_THROW(timer->SetEnabled(true));
  EXPECT_EQ(ActiveTimerCount(), 1);
  timer->Free();
}

// ---- Time order -------------------------------------------------------------------------------

TEST_F(Timers, AdvanceTimeStopsAtEveryDueTimeInOrder) {
  TClock::SetTickCount(0);
  std::vector<String> events;
  TTimer* fast = TTimer::Create(nullptr);
  fast->SetInterval(30);
  fast->SetOnTimer([&events](TObject*) { events.push_back("fast@" + std::to_string(GetTickCount())); });
  TTimer* slow = TTimer::Create(nullptr);
  slow->SetInterval(50);
  slow->SetOnTimer([&events](TObject*) { events.push_back("slow@" + std::to_string(GetTickCount())); });
  AdvanceTime(100);
  // Each event fires at its own due tick, fast every 30 and slow every 50; at 100 slow is due, and
  // fast is next due at 120.
  EXPECT_EQ(events, (std::vector<String>{"fast@30", "slow@50", "fast@60", "fast@90", "slow@100"}));
  fast->Free();
  slow->Free();
}

TEST_F(Timers, AJumpOfTheClockFiresEachDueTimerOnceInDueOrder) {
  std::vector<String> events;
  TTimer* late = TTimer::Create(nullptr);
  late->SetInterval(300);
  late->SetOnTimer([&events](TObject*) { events.push_back("late"); });
  TTimer* early = TTimer::Create(nullptr);
  early->SetInterval(100);
  early->SetOnTimer([&events](TObject*) { events.push_back("early"); });
  // Moves the clock 1000 ms without pumping; the pump then gives each timer a single event, early
  // first since it fell due first, rather than ten events for the 100 ms timer.
  TClock::Advance(1000);
  Application->ProcessMessages();
  EXPECT_EQ(events, (std::vector<String>{"early", "late"}));
  late->Free();
  early->Free();
}

TEST_F(Timers, TimersKeepTimeAcrossTheTickCounterWrap) {
  TClock::SetTickCount(0xFFFFFF00);
  const Cardinal start = GetTickCount();
  std::vector<Cardinal> ticks;
  TTimer* timer = Recording(0x200, &ticks);
  // Due at 0xFFFFFF00 + 0x200, which wraps to 0x100; one tick short, nothing fires.
  AdvanceTime(0x1FF);
  EXPECT_TRUE(ticks.empty());
  AdvanceTime(1);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0], 0x100u);          // wrapped past zero
  EXPECT_EQ(ticks[0] - start, 0x200u);  // and unsigned subtraction still gives the wait
  timer->Free();
}

// ---- Window timers ---------------------------------------------------------------------------

std::vector<NativeUInt>* gCallbackIds = nullptr;
// A plain function has no context, so it reports into gCallbackIds, which the test points at its
// local vector before any timer fires.
void TimerCallback(HWND, Cardinal msg, NativeUInt id, Cardinal) {
  EXPECT_EQ(msg, static_cast<Cardinal>(WM_TIMER));
  gCallbackIds->push_back(id);
}

TEST_F(Timers, WindowTimersArriveAsWmTimerThroughTheQueue) {
  std::vector<NativeUInt> callbackIds;
  gCallbackIds = &callbackIds;
  auto* probe = TProbe::Create(&FLog);
  // SetTimer returns the id it was given; 0 means failure, as for a window that does not exist.
  EXPECT_EQ(SetTimer(probe->Handle(), 7, 50), 7u);
  EXPECT_EQ(SetTimer(probe->Handle(), 8, 50, &TimerCallback), 8u);
  EXPECT_EQ(SetTimer(0x7FFFFFFF, 1, 50), 0u);  // no such window

  TClock::Advance(50);
  TMsg msg;
  // Peeks without removing, so the timer message is still there for ProcessMessages.
  ASSERT_TRUE(PeekMessage(msg, probe->Handle(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  Application->ProcessMessages();
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_TIMER)}));
  // The timer set with a callback goes to the callback, not to the window's log.
  EXPECT_EQ(callbackIds, (std::vector<NativeUInt>{8}));

  EXPECT_TRUE(KillTimer(probe->Handle(), 7));
  // A second KillTimer of the same id finds nothing and returns false.
  EXPECT_FALSE(KillTimer(probe->Handle(), 7));
  // A forged WM_TIMER cannot make the dispatcher call an address no timer was set with.
  PostMessage(probe->Handle(), WM_TIMER, 8, reinterpret_cast<LPARAM>(&TimerCallback) + 1);
  Application->ProcessMessages();
  EXPECT_EQ(callbackIds.size(), 1u);
  // Releasing the window kills its remaining timer.
  probe->Free();
  EXPECT_EQ(ActiveTimerCount(), 0);
}

TEST_F(Timers, AnExceptionInOnTimerIsReportedAndTheTimerGoesOn) {
  int events = 0;
  TTimer* timer = TTimer::Create(nullptr);
  timer->SetInterval(100);
  timer->SetOnTimer([&events](TObject*) {
    ++events;
    throw Exception("tick failed");
  });
  AdvanceTime(300);
  // 300 ms at an interval of 100 gives three events, each reported through Shown while the timer
  // keeps running.
  EXPECT_EQ(events, 3);
  EXPECT_EQ(Shown(), (std::vector<String>(3, "Exception: tick failed")));
  timer->Free();
}

TEST_F(Timers, AdvanceTimeNeedsTheVirtualClock) {
  TClock::SetVirtual(false);
  // With the real clock AdvanceTime refuses with EInvalidOperation; the virtual clock is switched
  // back on for later tests.
  EXPECT_THROW(AdvanceTime(10), EInvalidOperation);
  TClock::SetVirtual(true);
}

}  // namespace
