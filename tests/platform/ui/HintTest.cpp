/*
 * Drives the hint manager with simulated mouse moves and a clock moved by Input.Wait. The control
 * under the cursor first gets CM_HINTSHOWPAUSE with the wait to use. Once that wait runs out, it
 * gets CM_HINTSHOW with a record it may change or refuse. The manager then shows, places, hides or
 * cancels the hint window by that record and by the application's pauses. THintBox logs both
 * messages and hands the record to a test's OnHint, so each test steers one part of that path and
 * checks the log and the shown window.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/Hints.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

// A control that logs the hint messages it gets and lets the test change the hint record.
class THintBox : public TTestBox {
  VCL_CLASS(THintBox, TTestBox)
 public:
  explicit THintBox(TComponent* owner) : TTestBox(owner) {}
  std::vector<String> HintLog;
  // Gets the record and the message result; a result of 1 keeps the hint from showing, as the
  // "suppressed" case checks.
  std::function<void(THintInfo&, LRESULT&)> OnHint;

 protected:
  VCL_MESSAGE(CM_HINTSHOWPAUSE, CMHintShowPause, TCMHintShowPause)
  VCL_MESSAGE(CM_HINTSHOW, CMHintShow, TCMHintShow)
};
inline void THintBox::CMHintShowPause(TCMHintShowPause& message) {
  // WasActive is set when a hint was already showing; that is when the 50 ms short pause replaces
  // the 500 ms one, as the cursor-rect test logs "pause 50 active".
  HintLog.push_back("pause " + std::to_string(*message.Pause()) + (message.WasActive() ? " active" : ""));
}
inline void THintBox::CMHintShow(TCMHintShow& message) {
  HintLog.push_back("show " + message.HintInfo()->HintStr);
  // The log line is written before OnHint runs, so it holds the hint text as the manager sent it,
  // even when OnHint then replaces it.
  if (OnHint) OnHint(*message.HintInfo(), message.Result);
}

// A window class that measures every hint as 100 x 30.
class TFixedHintWindow : public THintWindow {
  VCL_CLASS(TFixedHintWindow, THintWindow)
 public:
  explicit TFixedHintWindow(TComponent* owner) : THintWindow(owner) {}
  // Ignoring the width and text makes the bounds predictable: a hint placed at (300, 250) spans
  // (300, 250, 400, 280).
  TRect CalcHintRect(Integer, const String&, void*) override { return TRect(0, 0, 100, 30); }
};

class HintTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    THintManager::Install();
    // Cancelling right after installing keeps a hint or pending pause from an earlier test from
    // leaking into this one.
    THintManager::CancelHint();
    Application->SetShowHint(true);
    // The tests' waits are measured against these three values: 500 ms before the first hint, 50
    // ms when one was already up, and 2500 ms before hiding.
    Application->SetHintPause(500);
    Application->SetHintShortPause(50);
    Application->SetHintHidePause(2500);
    window = MakeWindow(100, 100, 400, 300);
    box = MakeChild<THintBox>(window, 20, 20, 200, 100);
    // Only the part before the bar, "Amount", is the text the hint window shows.
    box->SetHint("Amount|The order's amount");
    box->SetShowHint(true);
  }
  void TearDown() override {
    THintManager::CancelHint();
    // Application is shared across tests, so the OnShowHint set by a test is cleared here.
    Application->OnShowHint = nullptr;
    DesktopTest::TearDown();
  }
  THintWindow* Shown() { return THintManager::ActiveHintWindow(); }

  TTestWindow* window = nullptr;
  THintBox* box = nullptr;
};

TEST_F(HintTest, PauseThenShowWithTheShortHint) {
  Input.MoveTo(box, TPoint(10, 10));
  EXPECT_EQ(box->HintLog, (std::vector<String>{"pause 500"}));
  // 490 ms is still short of the 500 ms pause, and another 20 ms passes it, so the hint appears
  // between the two checks.
  Input.Wait(490);
  EXPECT_EQ(Shown(), nullptr);
  Input.Wait(20);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Amount");
  EXPECT_TRUE(IsWindowVisible(Shown()->Handle()));
  EXPECT_EQ(box->HintLog, (std::vector<String>{"pause 500", "show Amount"}));
  // Below the cursor.
  const TPoint cursor = box->ClientToScreen(TPoint(10, 10));
  EXPECT_GT(Shown()->Top(), cursor.Y);
}

TEST_F(HintTest, ResultOneSuppressesAndTheRecordSteersTheWindow) {
  struct Case {
    const char* name;
    std::function<void(THintInfo&, LRESULT&)> change;
    bool shown;
    TRect bounds;
    TClass cls;
    String text;
  };
  const Case cases[] = {
      {"suppressed", [](THintInfo&, LRESULT& result) { result = 1; }, false, TRect(), nullptr, ""},
      {"empty text", [](THintInfo& info, LRESULT&) { info.HintStr.clear(); }, false, TRect(), nullptr, ""},
      {"position, class and text",
       [](THintInfo& info, LRESULT&) {
         info.HintPos = TPoint(300, 250);
         info.HintWindowClass = TFixedHintWindow::StaticClass();
         info.HintStr = "12.50";
       },
       true, TRect(300, 250, 400, 280), TFixedHintWindow::StaticClass(), "12.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case cancels first, so its move counts as a new hint with the full 500 ms pause that
    // Wait(600) passes.
    THintManager::CancelHint();
    box->OnHint = c.change;
    Input.MoveTo(box, TPoint(10, 10));
    Input.Wait(600);
    if (!c.shown) {
      EXPECT_EQ(Shown(), nullptr);
      continue;
    }
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->ClassType(), c.cls);
    EXPECT_EQ(Shown()->BoundsRect(), c.bounds);
    EXPECT_EQ(Shown()->Caption(), c.text);
  }
}

TEST_F(HintTest, HideTimeoutHidesUnlessItIsMaxInt) {
  const Integer timeouts[] = {1000, std::numeric_limits<Integer>::max()};
  for (Integer timeout : timeouts) {
    SCOPED_TRACE(timeout);
    THintManager::CancelHint();
    // The record's HideTimeout takes the place of the application's 2500 ms hide pause: a 1000 ms
    // timeout hides between 990 and 1010 ms, and the Integer maximum never hides, even after
    // 100000 ms.
    box->OnHint = [timeout](THintInfo& info, LRESULT&) { info.HideTimeout = timeout; };
    Input.MoveTo(box, TPoint(10, 10));
    Input.Wait(500);
    ASSERT_NE(Shown(), nullptr);
    Input.Wait(990);
    EXPECT_NE(Shown(), nullptr);
    Input.Wait(20);
    EXPECT_EQ(Shown() != nullptr, timeout != 1000);
    Input.Wait(100000);
    EXPECT_EQ(Shown() != nullptr, timeout != 1000);
  }
}

TEST_F(HintTest, LeavingTheCursorRectAsksAgainWithTheShortPause) {
  // The rectangle is in the box's client coordinates, so (90, 50) lies inside it and (150, 50)
  // outside.
  box->OnHint = [](THintInfo& info, LRESULT&) { info.CursorRect = TRect(0, 0, 100, 100); };
  Input.MoveTo(box, TPoint(10, 10));
  Input.Wait(500);
  ASSERT_NE(Shown(), nullptr);
  Input.MoveTo(box, TPoint(90, 50));  // still inside: nothing new
  EXPECT_EQ(box->HintLog.size(), 2u);
  EXPECT_NE(Shown(), nullptr);
  Input.MoveTo(box, TPoint(150, 50));  // out of the rectangle: asked again
  EXPECT_EQ(Shown(), nullptr);
  Input.Wait(50);
  EXPECT_NE(Shown(), nullptr);
  EXPECT_EQ(box->HintLog, (std::vector<String>{"pause 500", "show Amount", "pause 50 active", "show Amount"}));
}

TEST_F(HintTest, ClickCancelsAndOnShowHintCanChangeOrRefuse) {
  Input.MoveTo(box, TPoint(10, 10));
  Input.Wait(500);
  ASSERT_NE(Shown(), nullptr);
  Input.Press();
  Input.Release();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(THintManager::HintControl(), nullptr);

  THintManager::CancelHint();
  Application->OnShowHint = [](String& hint, bool& canShow, THintInfo& info) {
    EXPECT_NE(info.HintControl, nullptr);
    // The test runs on the text as it arrives, before it is replaced, so "Amount" is refused even
    // though the text becomes "Replaced".
    canShow = hint != "Amount";
    hint = "Replaced";
  };
  // The long wait puts the earlier hint well in the past before the next move, so the following
  // 500 ms wait is the one being checked.
  Input.Wait(1000);
  Input.MoveTo(box, TPoint(12, 12));
  Input.Wait(500);
  EXPECT_EQ(Shown(), nullptr);
  // This handler leaves canShow as it came, so the hint shows with the replaced text.
  Application->OnShowHint = [](String& hint, bool&, THintInfo&) { hint = "Replaced"; };
  THintManager::CancelHint();
  Input.MoveTo(box, TPoint(14, 14));
  Input.Wait(500);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Replaced");
}

// A hint window is no target of the mouse: the moves and clicks over it reach the window behind.
TEST_F(HintTest, TheMouseGoesThroughAShownHintToTheWindowBehind) {
  Input.MoveTo(box, TPoint(10, 10));
  Input.Wait(500);
  ASSERT_NE(Shown(), nullptr);
  const TPoint onHint(Shown()->Left() + 5, Shown()->Top() + 5);
  // The chosen point lies both on the hint window and inside the box, which is what lets the box's
  // log show whether the press went through.
  ASSERT_TRUE(box->ClientRect().Contains(box->ScreenToClient(onHint)));
  ASSERT_EQ(WindowFromPoint(onHint), Shown()->Handle());
  box->Log.clear();
  Input.MoveTo(onHint);
  Input.Press();
  Input.Release();
  const TPoint at = box->ScreenToClient(onHint);
  const String where = std::to_string(at.X) + "," + std::to_string(at.Y);
  std::vector<String> presses;
  // Only press and release entries are kept, since the box also logs other events; rfind at
  // position 0 is a prefix test.
  for (const String& entry : box->Log)
    if (entry.rfind("down", 0) == 0 || entry.rfind("up", 0) == 0) presses.push_back(entry);
  EXPECT_EQ(presses, (std::vector<String>{"down " + where, "up " + where}));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(HintTest, FreeingTheControlWhileWaitingShowsNothing) {
  Input.MoveTo(box, TPoint(10, 10));
  box->Free();
  // Clearing the member keeps anything later in the fixture from reaching the freed box.
  box = nullptr;
  Input.Wait(1000);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(THintManager::HintControl(), nullptr);
}

TEST_F(HintTest, CustomHintShowsTitleAndDescriptionBelowAControl) {
  auto* hint = TCustomHint::Create(nullptr);
  auto freeHint = Finally([&] { hint->Free(); });
  hint->SetTitle("Totals");
  hint->SetDescription("Sum of the column");
  // The cast picks the overload that places the hint by a control.
  hint->ShowHint(static_cast<TControl*>(box));
  ASSERT_TRUE(hint->ShowingHint());
  EXPECT_EQ(hint->HintWindow()->Caption(), "Totals\nSum of the column");
  // The top equals the box's screen top plus its height, so the hint sits right below the box.
  EXPECT_EQ(hint->HintWindow()->Top(), box->ClientToScreen(TPoint(0, 0)).Y + box->Height());
  hint->HideHint();
  EXPECT_FALSE(hint->ShowingHint());
  EXPECT_EQ(GetShortHint("a|b|c"), "a");
  // The long hint is everything after the first bar, later bars included.
  EXPECT_EQ(GetLongHint("a|b|c"), "b|c");
}

}  // namespace
