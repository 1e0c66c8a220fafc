/*
 * Tests the posted-message queue through TProbe targets, which log each message as "name:msg".
 * Posted messages run in first-in, first-out order after the handler that posted them. A freed
 * target drops its queued messages and its handle is never issued again. The tests also cover
 * PeekMessage window and id filters, WM_QUIT under filters, nested ProcessMessages with
 * DeferredFree, exceptions raised by handlers, hidden-window methods and message time stamps. A
 * call that would wait for a message that can never arrive raises ENothingToWaitFor.
 * MessageLoopTest empties the queue and clears the keyboard and application hooks around each
 * test, under a virtual clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/MessageTestSupport.h"

using namespace vcl;
using namespace message_test;

namespace {

// Ids from WM_USER up have no class handler in TProbe, so they reach DefaultHandler and the log.
constexpr Cardinal WM_A = WM_USER + 1;
constexpr Cardinal WM_B = WM_USER + 2;
constexpr Cardinal WM_C = WM_USER + 3;

class MessageQueue : public MessageLoopTest {};

// ---- Posted messages run in order, after the handler that posted them ------------------------

TEST_F(MessageQueue, PostedMessagesRunFifoAfterTheCurrentHandler) {
  auto* probe = TProbe::Create(&FLog);
  // WM_B and WM_C are posted while WM_A runs, so they are queued behind it. "A done" is logged
  // before either of them.
  probe->OnMessage = [this](TProbe* self, TMessage& m) {
    if (m.Msg != WM_A) return;
    PostMessage(self->Handle(), WM_B);
    PostMessage(self->Handle(), WM_C);
    FLog.push_back("A done");
  };
  ASSERT_TRUE(PostMessage(probe->Handle(), WM_A));
  EXPECT_TRUE(FLog.empty());  // nothing runs at post time
  Application->ProcessMessages();
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_A), "A done", Entry("probe", WM_B),
                                       Entry("probe", WM_C)}));
  EXPECT_EQ(PostedMessageCount(), 0);
  probe->Free();
}

TEST_F(MessageQueue, AnObjectFreeingItselfInItsHandlerDropsItsLaterMessages) {
  bool destroyed = false;
  auto* doomed = TProbe::Create(&FLog, "doomed");
  auto* other = TProbe::Create(&FLog, "other");
  doomed->SetDestroyedFlag(&destroyed);
  const HWND doomedWnd = doomed->Handle();
  // Freeing the target from its own CM_RELEASE drops the WM_A still queued for it, while the other
  // probe's WM_B still runs.
  doomed->OnMessage = [](TProbe* self, TMessage& m) {
    if (m.Msg == CM_RELEASE) self->Free();
  };
  PostMessage(doomedWnd, CM_RELEASE);
  PostMessage(doomedWnd, WM_A);
  PostMessage(other->Handle(), WM_B);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(FLog, (std::vector<String>{Entry("doomed", CM_RELEASE), Entry("other", WM_B)}));
  EXPECT_FALSE(PostMessage(doomedWnd, WM_A));
  EXPECT_EQ(SendMessage(doomedWnd, WM_A), 0);
  other->Free();
}

TEST_F(MessageQueue, ReleasedHandlesAreNeverIssuedAgain) {
  auto* first = TProbe::Create(&FLog, "first");
  const HWND old = first->Handle();
  PostMessage(old, WM_A);
  first->Free();
  EXPECT_EQ(PostedMessageCount(), 0);  // its queued message went with it
  std::vector<TProbe*> later;
  // Fifty new handles are created to check that none of them reuses the released value.
  for (int i = 0; i < 50; ++i) {
    later.push_back(TProbe::Create(&FLog, "later"));
    EXPECT_NE(later.back()->Handle(), old);
  }
  EXPECT_EQ(FindWindowTarget(old), nullptr);
  EXPECT_FALSE(PostMessage(old, WM_A));
  for (TProbe* p : later) p->Free();
  // The log is empty because the first probe's WM_A was dropped with it and never dispatched.
  EXPECT_TRUE(FLog.empty());
}

TEST_F(MessageQueue, BadTargetsAndAFullQueueAreRefused) {
  // A handle value that no object was given is refused by both post and send.
  EXPECT_FALSE(PostMessage(0x7FFFFFFF, WM_A));
  EXPECT_EQ(SendMessage(0x7FFFFFFF, WM_A), 0);
  EXPECT_EQ(FindWindowTarget(0), nullptr);
  EXPECT_THROW(AllocateWindowHandle(nullptr), EInvalidOperation);

  auto* probe = TProbe::Create(&FLog);
  // The queue is filled to exactly MaxPostedMessages, so the next post fails. The queue is emptied
  // before freeing the probe.
  for (Integer i = 0; i < MaxPostedMessages; ++i) ASSERT_TRUE(PostMessage(probe->Handle(), WM_A));
  EXPECT_FALSE(PostMessage(probe->Handle(), WM_B));
  EXPECT_FALSE(PostMessage(0, WM_B));
  DiscardPostedMessages();
  probe->Free();
}

// ---- Filters ------------------------------------------------------------------------------------

struct TPeekCase {
  const char* Name;
  // ExpectedWindow uses the same indexes.
  int Window;  // 0: any, 1: first probe, 2: second probe
  Cardinal Min;
  Cardinal Max;
  bool Found;
  int ExpectedWindow;
  Cardinal ExpectedMsg;
};

class PeekFilter : public MessageLoopTest, public ::testing::WithParamInterface<TPeekCase> {};

TEST_P(PeekFilter, FindsTheFirstMatchingMessage) {
  const TPeekCase& c = GetParam();
  auto* one = TProbe::Create(&FLog, "one");
  auto* two = TProbe::Create(&FLog, "two");
  // Index 0 is handle 0, which PeekMessage reads as any window.
  const HWND windows[] = {0, one->Handle(), two->Handle()};
  // The queue holds one:WM_C, two:WM_KEYDOWN, one:WM_CHAR and two:WM_A, in that order. For
  // AnyWindowKeys, the range WM_KEYFIRST..WM_KEYLAST skips WM_C and first finds two's WM_KEYDOWN.
  PostMessage(one->Handle(), WM_C);
  PostMessage(two->Handle(), WM_KEYDOWN);
  PostMessage(one->Handle(), WM_CHAR);
  PostMessage(two->Handle(), WM_A);

  TMsg msg;
  EXPECT_EQ(PeekMessage(msg, windows[c.Window], c.Min, c.Max, PM_NOREMOVE), c.Found);
  if (c.Found) {
    EXPECT_EQ(msg.hwnd, windows[c.ExpectedWindow]);
    EXPECT_EQ(msg.message, c.ExpectedMsg);
    // Removing takes exactly that message and leaves the others in order.
    ASSERT_TRUE(PeekMessage(msg, windows[c.Window], c.Min, c.Max, PM_REMOVE));
    EXPECT_EQ(msg.message, c.ExpectedMsg);
    // Of the four posted messages, removing the matched one leaves three.
    EXPECT_EQ(PostedMessageCount(), 3);
  }
  DiscardPostedMessages();
  one->Free();
  two->Free();
}

// Min and max both 0 means no id filter. EmptyRange has min above max, so it matches nothing.
// NoMatchForThatWindow fails because probe one holds only WM_C and WM_CHAR.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeekFilter,
    ::testing::Values(TPeekCase{"AnyWindowAnyId", 0, 0, 0, true, 1, WM_C},
                      TPeekCase{"AnyWindowKeys", 0, WM_KEYFIRST, WM_KEYLAST, true, 2, WM_KEYDOWN},
                      TPeekCase{"OneWindowAnyId", 2, 0, 0, true, 2, WM_KEYDOWN},
                      TPeekCase{"OneWindowOneId", 1, WM_CHAR, WM_CHAR, true, 1, WM_CHAR},
                      TPeekCase{"OneWindowUserRange", 2, WM_USER, WM_USER + 10, true, 2, WM_A},
                      TPeekCase{"NoMatchForThatWindow", 1, WM_KEYDOWN, WM_KEYDOWN, false, 0, 0},
                      TPeekCase{"EmptyRange", 0, WM_USER + 10, WM_USER, false, 0, 0}),
    [](const ::testing::TestParamInfo<TPeekCase>& p) { return String(p.param.Name); });

// ---- WM_QUIT ------------------------------------------------------------------------------------

TEST_F(MessageQueue, AFilteredPeekCanTakeTheQuitAndMustPostItAgain) {
  auto* probe = TProbe::Create(&FLog);
  PostMessage(probe->Handle(), WM_A);
  // The quit follows WM_A, yet a probe-filtered WM_CHAR peek returns the quit although its id is
  // outside the filter.
  PostQuitMessage(7);

  TMsg msg;
  // Looking does not take it.
  ASSERT_TRUE(PeekMessage(msg, probe->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<Cardinal>(WM_QUIT));
  // The grid's "discard the pending WM_CHAR" loop takes the quit instead, whatever its filter.
  ASSERT_TRUE(PeekMessage(msg, probe->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<Cardinal>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  // Once the quit is taken, nothing else matches, since WM_A is outside the WM_CHAR filter.
  EXPECT_FALSE(PeekMessage(msg, probe->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE));
  // ... and gives it back, so the application still ends, after the waiting message.
  PostQuitMessage(static_cast<Integer>(msg.wParam));
  // The reposted quit comes after the waiting WM_A, so WM_A is dispatched first and then the
  // application ends with code 7.
  Application->ProcessMessages();
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_A)}));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->ExitCode(), 7);
  probe->Free();
}

TEST_F(MessageQueue, GetMessageAnswersFalseForTheQuit) {
  auto* probe = TProbe::Create(&FLog);
  PostMessage(probe->Handle(), WM_A);
  PostQuitMessage(3);
  TMsg msg;
  EXPECT_TRUE(GetMessage(msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_A);
  // The quit makes GetMessage answer false, and its wParam carries the code given to
  // PostQuitMessage.
  EXPECT_FALSE(GetMessage(msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
  probe->Free();
}

TEST_F(MessageQueue, AFilteredGetMessageWaitsOnlyForWhatCanMatch) {
  auto* probe = TProbe::Create(&FLog);
  PostMessage(probe->Handle(), WM_A);  // waiting, but not what is asked for
  TMsg msg;
  // Only WM_A is queued and no timer is set, so nothing can ever match the filter. GetMessage
  // raises instead of blocking.
  EXPECT_THROW(GetMessage(msg, probe->Handle(), WM_CHAR, WM_CHAR), ENothingToWaitFor);
  TClock::SetTickCount(0);
  SetTimer(probe->Handle(), 1, 50);
  ASSERT_TRUE(GetMessage(msg, probe->Handle(), WM_TIMER, WM_TIMER));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(GetTickCount(), 50u);  // waiting moved the virtual clock to the due time
  EXPECT_EQ(PostedMessageCount(), 1);
  DiscardPostedMessages();
  probe->Free();
}

// ---- Re-entrant pumping and deferred deletion ----------------------------------------------------

TEST_F(MessageQueue, ProcessMessagesInsideAHandlerRunsTheRestAndDefersFrees) {
  bool hostDestroyed = false;
  auto* worker = TProbe::Create(&FLog, "worker");
  auto* host = TProbe::Create(&FLog, "host");
  host->SetDestroyedFlag(&hostDestroyed);
  host->OnMessage = [](TProbe* self, TMessage& m) {
    if (m.Msg == CM_RELEASE) DeferredFree(self);
  };
  worker->OnMessage = [&](TProbe*, TMessage& m) {
    if (m.Msg != WM_A) return;
    // The nested pump runs host:WM_B, host:CM_RELEASE and worker:WM_C before returning. So "worker
    // resumes" is logged last.
    Application->ProcessMessages();  // the host releases itself meanwhile
    // DeferredFree only marks the host, so it is still alive while the outer handler is running.
    // It is destroyed by the time the outer ProcessMessages returns.
    EXPECT_FALSE(hostDestroyed);     // still readable until this handler is done
    EXPECT_EQ(host->ProbeName(), "host");
    FLog.push_back("worker resumes");
  };
  PostMessage(worker->Handle(), WM_A);
  PostMessage(host->Handle(), WM_B);
  PostMessage(host->Handle(), CM_RELEASE);
  PostMessage(worker->Handle(), WM_C);
  Application->ProcessMessages();
  EXPECT_TRUE(hostDestroyed);
  EXPECT_EQ(FLog, (std::vector<String>{Entry("worker", WM_A), Entry("host", WM_B), Entry("host", CM_RELEASE),
                                       Entry("worker", WM_C), "worker resumes"}));
  worker->Free();
}

TEST_F(MessageQueue, DeferredFreeIsOnceAndForgetsObjectsFreedMeanwhile) {
  bool destroyed = false;
  auto* probe = TProbe::Create(&FLog);
  probe->SetDestroyedFlag(&destroyed);
  DeferredFree(probe);
  // The second call adds nothing: the probe is freed once, and reading the flag after the pump
  // shows it was destroyed.
  DeferredFree(probe);
  EXPECT_TRUE(IsDeferredFree(probe));
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);

  auto* freedFirst = TProbe::Create(&FLog);
  DeferredFree(freedFirst);
  // A direct Free takes the object off the deferred list, so the next pump does not free it a
  // second time.
  freedFirst->Free();  // takes itself off the list: no second free
  EXPECT_FALSE(IsDeferredFree(freedFirst));
  Application->ProcessMessages();
}

// ---- Exceptions -------------------------------------------------------------------------------

TEST_F(MessageQueue, AHandlerThatRaisesIsReportedAndTheLoopGoesOn) {
  auto* probe = TProbe::Create(&FLog);
  probe->OnMessage = [](TProbe*, TMessage& m) {
    if (m.Msg == WM_A) throw EConvertError("'x' is not a valid integer value");
  };
  PostMessage(probe->Handle(), WM_A);
  PostMessage(probe->Handle(), WM_B);
  // ProcessMessages catches the exception and records it as shown by the application, then goes on
  // to WM_B.
  Application->ProcessMessages();
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_A), Entry("probe", WM_B)}));
  EXPECT_EQ(Shown(), (std::vector<String>{"EConvertError: 'x' is not a valid integer value"}));
  // A sent message is protected the same way; Perform is not.
  FLog.clear();
  // SendMessage also catches the exception, returns 0 and adds a second shown entry, while Perform
  // lets the exception reach the caller.
  EXPECT_EQ(SendMessage(probe->Handle(), WM_A), 0);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_THROW(probe->Perform(WM_A), EConvertError);
  probe->Free();
}

// ---- Hidden windows with a method ------------------------------------------------------------

TEST_F(MessageQueue, AHiddenWindowMayDeallocateItselfFromItsMethod) {
  HWND wnd = 0;
  int calls = 0;
  // The method's Result becomes SendMessage's return value, 5. On WM_CLOSE it releases its own
  // handle, so the WM_B queued behind it is dropped and the method runs twice in all.
  wnd = AllocateHWnd([&](TMessage& m) {
    ++calls;
    m.Result = 5;
    if (m.Msg == WM_CLOSE) DeallocateHWnd(wnd);
  });
  EXPECT_EQ(SendMessage(wnd, WM_A), 5);
  PostMessage(wnd, WM_CLOSE);
  PostMessage(wnd, WM_B);
  Application->ProcessMessages();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(IsWindowHandle(wnd));
}

// ---- Time stamps --------------------------------------------------------------------------------

TEST_F(MessageQueue, MessageTimeIsWhenTheTakenMessageWasPosted) {
  auto* probe = TProbe::Create(&FLog);
  TClock::SetTickCount(1000);
  PostMessage(probe->Handle(), WM_A);
  // This input message carries its own time, 1234, and position, 30,-4, instead of the clock's
  // time.
  PostInputMessage(probe->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0, 1234, {30, -4});
  TClock::Advance(500);
  TMsg msg;
  ASSERT_TRUE(PeekMessage(msg, 0, 0, 0, PM_REMOVE));
  // Removing WM_A gives its post time, 1000, and not the current tick, 1500.
  EXPECT_EQ(GetMessageTime(), 1000u);
  SendMessage(probe->Handle(), WM_B);  // sending changes nothing
  EXPECT_EQ(GetMessageTime(), 1000u);
  ASSERT_TRUE(PeekMessage(msg, 0, 0, 0, PM_NOREMOVE));  // neither does looking
  EXPECT_EQ(GetMessageTime(), 1000u);
  ASSERT_TRUE(PeekMessage(msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessageTime(), 1234u);
  // The negative y survives the pack into the position and back through LParamToPoint.
  EXPECT_EQ(LParamToPoint(static_cast<LPARAM>(GetMessagePos())), TPoint(30, -4));
  probe->Free();
}

// ---- Waiting ------------------------------------------------------------------------------------

TEST_F(MessageQueue, WaitingWithNothingThatCanArriveRaisesInsteadOfHanging) {
  // With an empty queue and no timers, each of the three waiting calls raises instead of hanging.
  EXPECT_THROW(WaitMessage(), ENothingToWaitFor);
  EXPECT_THROW(Application->Run(), ENothingToWaitFor);
  TMsg msg;
  EXPECT_THROW(GetMessage(msg, 0, 0, 0), ENothingToWaitFor);
}

}  // namespace
