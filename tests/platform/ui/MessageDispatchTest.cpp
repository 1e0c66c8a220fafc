/*
 * Checks the message dispatcher: each class lists its handlers with VCL_MESSAGE, Perform runs the
 * most derived handler for a message, and Inherited passes the message to the next ancestor that
 * has one, ending in DefaultHandler. Handlers record their steps through Log into the vector gLog
 * points at, which each test sets before dispatching. DefaultHandler adds 1000 to Result, so the
 * returned value shows how far the chain ran. Further tests cover a handler writing back into the
 * caller's record, handlers registered at run time, swapping WindowProc, objects that free
 * themselves inside a handler, packed message records and fixed message numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Messages.h"
#include "tests/platform/ui/MessageTestSupport.h"

using namespace vcl;
using namespace message_test;

namespace {

// Every handler below writes here, so a test must point it at its own vector before any dispatch.
std::vector<String>* gLog = nullptr;
void Log(const String& s) { gLog->push_back(s); }

// No class here declares a handler for it, so it reaches DefaultHandler until one is registered at
// run time.
constexpr Cardinal WM_PROBE = WM_USER + 7;

// Three generations. Base handles WM_SIZE, CM_FONTCHANGED and WM_KEYDOWN; Middle handles
// WM_SIZE (its own work first); Leaf handles WM_SIZE (inherited first), CM_FONTCHANGED and
// WM_KEYDOWN. WM_MOVE goes only to Middle.
class TBaseTarget : public TMessageObject {
  VCL_CLASS(TBaseTarget, TMessageObject)
 public:
  TBaseTarget() : TMessageObject(nullptr) {}
  // Starting from 0, a result of 1000 means the chain reached this handler exactly once and no
  // other handler set Result.
  void DefaultHandler(TMessage& message) override {
    Log("Default");
    message.Result += 1000;
  }

 protected:
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_KEYDOWN, WMKeyDown, TWMKey)
};
void TBaseTarget::WMSize(TWMSize& message) {
  Log("Base");
  Inherited(message);
}
void TBaseTarget::CMFontChanged(TMessage& message) {
  Log("Base");
  Inherited(message);
}
void TBaseTarget::WMKeyDown(TWMKey& message) {
  // Sees what the descendant's handler changed before calling inherited.
  Log("Base sees " + std::to_string(message.CharCode()));
  // There is no Inherited call, so the chain stops here and WM_KEYDOWN never reaches
  // DefaultHandler.
  message.Result = 7;
}

class TMiddleTarget : public TBaseTarget {
  VCL_CLASS(TMiddleTarget, TBaseTarget)
 public:
  TMiddleTarget() = default;

 protected:
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)
};
void TMiddleTarget::WMSize(TWMSize& message) {
  // Width and height come from the LParam; the tests pack 640 and 480, which logs 640x480.
  Log("Middle " + std::to_string(message.Width()) + "x" + std::to_string(message.Height()));
  Inherited(message);
}
void TMiddleTarget::WMMove(TWMMove& message) {
  Log("Middle");
  Inherited(message);
}

class TLeafTarget : public TMiddleTarget {
  VCL_CLASS(TLeafTarget, TMiddleTarget)
 public:
  TLeafTarget() = default;

 protected:
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_KEYDOWN, WMKeyDown, TWMKey)
};
void TLeafTarget::WMSize(TWMSize& message) {
  // Calls inherited before logging, so Leaf is the last entry in the LeafSize case.
  Inherited(message);
  Log("Leaf");
}
void TLeafTarget::CMFontChanged(TMessage& message) {
  Log("Leaf");
  Inherited(message);
}
void TLeafTarget::WMKeyDown(TWMKey& message) {
  Log("Leaf");
  // Sets the code to tab (9) before inherited so Base logs 9, then adds 1 to Base's 7 for a result
  // of 8.
  message.SetCharCode(VK_TAB);
  Inherited(message);
  message.Result += 1;
}

enum TTargetKind { tkBase, tkMiddle, tkLeaf };

// One chain case: the class to build, the message sent, the expected handler log and the returned
// result.
struct TChainCase {
  const char* Name;
  TTargetKind Kind;
  Cardinal Msg;
  std::vector<String> Expected;
  LRESULT Result;
};

class DispatchChain : public ::testing::TestWithParam<TChainCase> {};

TEST_P(DispatchChain, RunsHandlersFromTheMostDerivedClassDownToDefaultHandler) {
  const TChainCase& c = GetParam();
  std::vector<String> log;
  gLog = &log;
  TBaseTarget* target = c.Kind == tkBase     ? TBaseTarget::Create()
                        : c.Kind == tkMiddle ? TMiddleTarget::Create()
                                             : TLeafTarget::Create();
  // Twice: the second run comes from the cache and must be the same.
  for (int run = 0; run < 2; ++run) {
    log.clear();
    // WParam VK_RETURN and LParam 640,480 go with every message, including those that ignore them.
    const LRESULT result = target->Perform(c.Msg, VK_RETURN, MakeLParam(640, 480));
    EXPECT_EQ(log, c.Expected) << "run " << run;
    EXPECT_EQ(result, c.Result);
  }
  target->Free();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchChain,
    ::testing::Values(
        TChainCase{"LeafSize", tkLeaf, WM_SIZE, {"Middle 640x480", "Base", "Default", "Leaf"}, 1000},
        TChainCase{"MiddleSize", tkMiddle, WM_SIZE, {"Middle 640x480", "Base", "Default"}, 1000},
        TChainCase{"BaseSize", tkBase, WM_SIZE, {"Base", "Default"}, 1000},
        // Middle has no CM_FONTCHANGED handler: Leaf's inherited skips to Base.
        TChainCase{"LeafFontSkipsMiddle", tkLeaf, CM_FONTCHANGED, {"Leaf", "Base", "Default"}, 1000},
        TChainCase{"LeafMoveFromMiddle", tkLeaf, WM_MOVE, {"Middle", "Default"}, 1000},
        TChainCase{"BaseMoveUnhandled", tkBase, WM_MOVE, {"Default"}, 1000},
        TChainCase{"NoHandlerAnywhere", tkLeaf, WM_PROBE, {"Default"}, 1000},
        // The view's write-back: Base reads the CharCode Leaf set and answers 7, Leaf adds 1.
        TChainCase{"ViewChangesReachAncestors", tkLeaf, WM_KEYDOWN, {"Leaf", "Base sees 9"}, 8}),
    [](const ::testing::TestParamInfo<TChainCase>& p) { return String(p.param.Name); });

TEST(MessageDispatch, AHandlerChangingTheMessageChangesTheCallersRecord) {
  std::vector<String> log;
  gLog = &log;
  TLeafTarget* target = TLeafTarget::Create();
  TMessage message = MakeMessage(WM_KEYDOWN, VK_RETURN, 0x20000001);
  // Performing a TMessage by reference returns the handlers' changes in it: the low word of WParam
  // becomes tab, LParam stays as it was, and Result is 8.
  target->Perform(message);
  EXPECT_EQ(LoWord(message.WParam), VK_TAB);
  EXPECT_EQ(message.LParam, 0x20000001);
  EXPECT_EQ(message.Result, 8);
  target->Free();
}

// Inherited called outside a running dispatch cannot know its place in the chain: it goes to
// DefaultHandler instead of running any handler a second time.
class TDirectCaller : public TLeafTarget {
  VCL_CLASS(TDirectCaller, TLeafTarget)
 public:
  TDirectCaller() = default;
  // Called with no dispatch running; although Leaf, Middle and Base all handle WM_SIZE, only
  // Default is logged.
  void CallInheritedDirectly(TMessage& message) { Inherited(message); }
};

TEST(MessageDispatch, InheritedOutsideAHandlerGoesToDefaultHandler) {
  std::vector<String> log;
  gLog = &log;
  TDirectCaller* target = TDirectCaller::Create();
  TMessage message = MakeMessage(WM_SIZE);
  target->CallInheritedDirectly(message);
  EXPECT_EQ(log, (std::vector<String>{"Default"}));
  target->Free();
}

// A class whose handler arrives after its chains were cached (a library loaded later).
class TLateTarget : public TBaseTarget {
  VCL_CLASS(TLateTarget, TBaseTarget)
 public:
  TLateTarget() = default;
  // It is not declared with VCL_MESSAGE, so it runs only after Register below adds it for
  // WM_PROBE.
  void Late(TMessage& message) {
    Log("Late");
    Inherited(message);
  }
};

TEST(MessageDispatch, HandlersRegisteredAfterDispatchingAreFound) {
  std::vector<String> log;
  gLog = &log;
  TLateTarget* target = TLateTarget::Create();
  target->Perform(WM_PROBE);
  EXPECT_EQ(log, (std::vector<String>{"Default"}));
  // Thunk adapts Late to the dispatcher's handler form. Once it is registered, the next Perform
  // finds it, even though WM_PROBE had already been dispatched to this class.
  ASSERT_TRUE(
      message_dispatch::Register(TLateTarget::StaticClass(), WM_PROBE,
                                 &message_dispatch::Thunk<TLateTarget, TMessage, &TLateTarget::Late>));
  log.clear();
  target->Perform(WM_PROBE);
  EXPECT_EQ(log, (std::vector<String>{"Late", "Default"}));
  // A second entry for the same class and message is refused.
  EXPECT_FALSE(
      message_dispatch::Register(TLateTarget::StaticClass(), WM_PROBE,
                                 &message_dispatch::Thunk<TLateTarget, TMessage, &TLateTarget::Late>));
  target->Free();
}

TEST(MessageDispatch, WindowProcCanBeSubclassedAndRestored) {
  std::vector<String> log;
  gLog = &log;
  TBaseTarget* target = TBaseTarget::Create();
  const TWndMethod original = target->WindowProc();
  // The hook answers WM_PROBE itself with 42 and passes everything else to the saved procedure, so
  // WM_SIZE still runs Base and DefaultHandler and returns 1000.
  target->SetWindowProc([&](TMessage& message) {
    Log("hook");
    if (message.Msg == WM_PROBE) {
      message.Result = 42;  // eaten here
      return;
    }
    original(message);
  });
  EXPECT_EQ(target->Perform(WM_PROBE), 42);
  EXPECT_EQ(target->Perform(WM_SIZE), 1000);
  EXPECT_EQ(log, (std::vector<String>{"hook", "hook", "Base", "Default"}));

  // The restored procedure must compare equal to the saved one, and the hook must vanish from the
  // log.
  target->SetWindowProc(original);
  EXPECT_TRUE(target->WindowProc() == original);
  log.clear();
  target->Perform(WM_PROBE);
  EXPECT_EQ(log, (std::vector<String>{"Default"}));
  target->Free();
}

// An object that frees itself from its own handler, then the dispatcher returns through it.
class TSelfFreeing : public TMessageObject {
  VCL_CLASS(TSelfFreeing, TMessageObject)
 public:
  explicit TSelfFreeing(bool* destroyed) : TMessageObject(nullptr), FDestroyed(destroyed) {}
  // Records destruction through the caller's flag, because the object is gone by the time the test
  // checks.
  ~TSelfFreeing() override { *FDestroyed = true; }

 protected:
  VCL_MESSAGE(CM_RELEASE, CMRelease, TMessage)
  VCL_MESSAGE(WM_CLOSE, WMClose, TMessage)

 private:
  bool* FDestroyed;
};
void TSelfFreeing::CMRelease(TMessage& message) {
  // Result is set before Free, and the caller still receives 1 after the object is gone.
  message.Result = 1;
  Free();
}
void TSelfFreeing::WMClose(TMessage&) {
  // The exception leaves the handler after the object is freed, so whatever reports it must not
  // use the object.
  Free();
  throw Exception("closing failed after the free");
}

class SelfFreeingHandler : public MessageLoopTest {};

TEST_F(SelfFreeingHandler, FreesItselfDuringPerformAndSendMessage) {
  bool destroyed = false;
  auto* target = TSelfFreeing::Create(&destroyed);
  EXPECT_EQ(target->Perform(CM_RELEASE), 1);
  EXPECT_TRUE(destroyed);

  destroyed = false;
  target = TSelfFreeing::Create(&destroyed);
  const HWND wnd = AllocateWindowHandle(target);
  // The same holds through a window handle: SendMessage returns 1, and the handle goes away with
  // its object.
  EXPECT_EQ(SendMessage(wnd, CM_RELEASE), 1);
  EXPECT_TRUE(destroyed);
  // Its handle went with it.
  EXPECT_FALSE(IsWindowHandle(wnd));
  EXPECT_EQ(SendMessage(wnd, CM_RELEASE), 0);
}

TEST_F(SelfFreeingHandler, AnExceptionAfterTheFreeIsReportedWithoutTheDeadSender) {
  bool destroyed = false;
  auto* target = TSelfFreeing::Create(&destroyed);
  const HWND wnd = AllocateWindowHandle(target);
  TObject* sender = target;
  // sender starts as the target, so the check proves the handler replaced it with null.
  Application->OnException = [&sender](TObject* s, Exception* e) {
    sender = s;
    EXPECT_EQ(e->Message(), "closing failed after the free");
  };
  ASSERT_TRUE(PostMessage(wnd, WM_CLOSE));
  // Dispatching the posted close frees the object and raises; the exception reaches OnException
  // with no sender.
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(sender, nullptr);
}

// ---- Records and numbers ------------------------------------------------------------------

TEST(MessageRecords, PackedParametersKeepTheirSigns) {
  // Includes -1 and the 16-bit limits 32767 and -32768, which must read back with their signs.
  const TPoint points[] = {{0, 0}, {-1, -1}, {32767, -32768}, {-5, 1200}};
  for (const TPoint p : points) {
    TWMMouse mouse;
    mouse.SetPos(p);
    EXPECT_EQ(mouse.Pos(), p);
    EXPECT_EQ(mouse.XPos(), p.X);
    EXPECT_EQ(mouse.YPos(), p.Y);
  }

  TWMScroll scroll;
  scroll.SetScrollCode(SB_THUMBTRACK);
  scroll.SetPos(-3);
  EXPECT_EQ(scroll.ScrollCode(), SB_THUMBTRACK);
  EXPECT_EQ(scroll.Pos(), -3);

  TWMKey key;
  // CharCode lives in the low half of WParam; setting it leaves 0xABCD in the high half.
  key.WParam = 0xABCD0000 | VK_F2;
  key.SetCharCode(0);
  EXPECT_EQ(key.CharCode(), 0);
  EXPECT_EQ(key.WParam, 0xABCD0000u);  // only the code's half changes

  // Shift states are sets, so ssCtrl, ssShift reads back equal to ssShift, ssCtrl; the delta and
  // the negative coordinate survive the packing.
  const TMessage wheel = TCMMouseWheel::Make(TShiftState{ssCtrl, ssShift}, -120, {10, -20});
  TCMMouseWheel view;
  static_cast<TMessage&>(view) = wheel;
  EXPECT_EQ(view.ShiftState(), (TShiftState{ssShift, ssCtrl}));
  EXPECT_EQ(view.WheelDelta(), -120);
  EXPECT_EQ(view.Pos(), TPoint(10, -20));
}

// Each constant is compared with its fixed number, so a changed value in the message headers fails
// here.
TEST(MessageNumbers, KeepThePlatformsValues) {
  struct {
    Cardinal Actual;
    Cardinal Expected;
  } const numbers[] = {
      {WM_USER + 100, 1124},
      {CM_BASE, 0xB000},
      {CM_PARENTFONTCHANGED, 0xB008},
      {CM_ENABLEDCHANGED, 0xB00C},
      {CM_FONTCHANGED, 0xB00E},
      {CM_CTL3DCHANGED, 0xB010},
      {CM_MOUSEENTER, 0xB013},
      {CM_MOUSELEAVE, 0xB014},
      {CM_SHOWINGCHANGED, 0xB019},
      {CM_EXIT, 0xB01B},
      {CM_DESIGNHITTEST, 0xB01C},
      {CM_HINTSHOW, 0xB030},
      {CM_BIDIMODECHANGED, 0xB03C},
      {CM_HINTSHOWPAUSE, 0xB041},
      {CM_MOUSEWHEEL, 0xB043},
      {CM_STYLECHANGED, 0xB051},
      {CN_BASE, 0xBC00},
      {CN_DRAWITEM, 0xBC2B},
      {CN_MEASUREITEM, 0xBC2C},
      {BM_SETCHECK, 241},
      {BM_SETSTATE, 243},
      {BN_DOUBLECLICKED, 5},
      {ODS_FOCUS, 16},
      {WM_QUIT, 0x12},
  };
  for (const auto& n : numbers) EXPECT_EQ(n.Actual, n.Expected);
}

}  // namespace
