/*
 * Tests how the style engine attaches hooks to controls. RegisterStyleHook maps a control class to
 * hook classes, and HookClassFor picks the one that applies. A hook object is made per control
 * window when a custom style applies to it; it sees messages first and goes away with its control,
 * its registration or its style. TRecordingHook writes into the fake button's Log next to the
 * control's own "control" entry, so tests can read the order of handling. Its static switches
 * reset in SetUp and its Alive count must be 0 after TearDown. PlatformHooks checks the platform's
 * hook classes by reading painted pixels.
 */
#include "tests/platform/styles/StyleWindowSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

// Logs the probe message into the control's log and marks it handled when asked to.
class TRecordingHook : public TStyleHook {
  VCL_CLASS(TRecordingHook, TStyleHook)
 public:
  // Alive counts constructions minus destructions. TearDown expects 0, so a hook left alive or
  // freed twice shows up there.
  explicit TRecordingHook(TWinControl* control) : TStyleHook(control) { ++Alive; }
  ~TRecordingHook() override { --Alive; }
  inline static Integer Alive = 0;
  // Swallow marks the probe handled so the control never sees it. FreeControl frees the control
  // inside the handler. PassOnFirst lets the control answer through CallDefaultProc first.
  inline static bool Swallow = false;
  inline static bool FreeControl = false;
  inline static bool PassOnFirst = false;

 protected:
  VCL_MESSAGE(WM_USER + 60, WMProbe, TMessage)
};
void TRecordingHook::WMProbe(TMessage& message) {
  auto* button = static_cast<TFakeButton*>(Control());
  button->Log.push_back("hook");
  if (PassOnFirst) {
    // CallDefaultProc runs the control's handling now and fills message.Result. The fake control
    // answers 7, which is logged as "hook after 7".
    CallDefaultProc(message);
    button->Log.push_back("hook after " + std::to_string(message.Result));
  }
  if (FreeControl) {
    // After freeing its control, the handler marks the message handled and returns without
    // touching the control again.
    Control()->Free();
    SetHandled(true);
    return;
  }
  SetHandled(Swallow);
}

// Declares no message handlers; it serves only as a second, distinct hook class in the
// registration tests.
class OtherHook : public TStyleHook {
  VCL_CLASS(OtherHook, TStyleHook)
 public:
  explicit OtherHook(TWinControl* control) : TStyleHook(control) {}
};

class StyleHooks : public WindowStyleTest {
 protected:
  void SetUp() override {
    WindowStyleTest::SetUp();
    TRecordingHook::Swallow = TRecordingHook::FreeControl = TRecordingHook::PassOnFirst = false;
    // Every test starts with TRecordingHook registered for TFakeButton; the tests that send the
    // probe rely on it.
    Engine()->RegisterStyleHook(TFakeButton::StaticClass(), TRecordingHook::StaticClass());
  }
  void TearDown() override {
    // Tests register more hooks for both classes, so every remaining one is unregistered, freeing
    // any live hook objects, before the base TearDown and the Alive check.
    for (TClass control : {TFakeButton::StaticClass(), TFakeCheckBox::StaticClass()})
      for (TClass hook : Engine()->RegisteredHooks(control)) Engine()->UnRegisterStyleHook(control, hook);
    WindowStyleTest::TearDown();
    EXPECT_EQ(TRecordingHook::Alive, 0) << "every hook freed";
  }
  static TCustomStyleEngine* Engine() { return TStyleManager::Engine(); }
  // Each call makes a new window holding one 80 x 24 button at 10, 10.
  TFakeButton* Button() { return MakeChild<TFakeButton>(MakeWindow(), 10, 10, 80, 24); }
};

TEST_F(StyleHooks, RegistrationsByClass) {
  EXPECT_EQ(Engine()->RegisteredHooks(TFakeButton::StaticClass()),
            (std::vector<TStyleHookClass>{TRecordingHook::StaticClass()}));
  // TFakeCheckBox has no registration of its own yet, so the lookup falls back to TFakeButton's.
  EXPECT_EQ(Engine()->HookClassFor(TFakeCheckBox::StaticClass()), TRecordingHook::StaticClass()) << "an ancestor's";
  Engine()->RegisterStyleHook(TFakeButton::StaticClass(), OtherHook::StaticClass());
  // With two hooks registered for one class, the one registered last is chosen.
  EXPECT_EQ(Engine()->HookClassFor(TFakeButton::StaticClass()), OtherHook::StaticClass()) << "the latest";
  Engine()->RegisterStyleHook(TFakeCheckBox::StaticClass(), TRecordingHook::StaticClass());
  // A class's own registration beats its ancestor's, even though the ancestor's OtherHook is
  // newer.
  EXPECT_EQ(Engine()->HookClassFor(TFakeCheckBox::StaticClass()), TRecordingHook::StaticClass()) << "its own first";
  Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), OtherHook::StaticClass());
  EXPECT_EQ(Engine()->HookClassFor(TFakeButton::StaticClass()), TRecordingHook::StaticClass());
  Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), OtherHook::StaticClass());  // not registered: nothing
  EXPECT_EQ(Engine()->HookClassFor(TWinControl::StaticClass()), nullptr);
}

TEST_F(StyleHooks, BadRegistrationsRaise) {
  // Registering an existing pair, a control without a window, a class that is not a hook, or a
  // null class must raise EStyleEngineException.
  EXPECT_THROW(Engine()->RegisterStyleHook(TFakeButton::StaticClass(), TRecordingHook::StaticClass()),
               EStyleEngineException)
      << "twice";
  EXPECT_THROW(Engine()->RegisterStyleHook(TStyledGraphic::StaticClass(), OtherHook::StaticClass()),
               EStyleEngineException)
      << "a control without a window";
  EXPECT_THROW(Engine()->RegisterStyleHook(TFakeButton::StaticClass(), TFakeCheckBox::StaticClass()),
               EStyleEngineException)
      << "not a hook";
  EXPECT_THROW(Engine()->RegisterStyleHook(nullptr, OtherHook::StaticClass()), EStyleEngineException);
  EXPECT_THROW(Engine()->RegisterStyleHook(TFakeButton::StaticClass(), nullptr), EStyleEngineException);
}

TEST_F(StyleHooks, HookSeesMessagesBeforeTheControl) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TFakeButton* button = Button();
  // The fake control answers the probe with 7, and the hook left the message unhandled, so both
  // logged, hook first.
  EXPECT_EQ(button->Perform(WM_USER + 60), 7);
  EXPECT_EQ(button->Log, (std::vector<String>{"hook", "control"}));
  ASSERT_NE(Engine()->Hook(button), nullptr);
  EXPECT_EQ(Engine()->Hook(button)->ClassType(), TRecordingHook::StaticClass());
  EXPECT_EQ(Engine()->Hook(button)->Control(), button);

  TRecordingHook::Swallow = true;
  button->Log.clear();
  // Swallowed, the message returns 0 instead of the control's 7.
  EXPECT_EQ(button->Perform(WM_USER + 60), 0);
  EXPECT_EQ(button->Log, (std::vector<String>{"hook"})) << "handled: the control never sees it";
  // Both probe messages went through the same hook object.
  EXPECT_EQ(TRecordingHook::Alive, 1) << "one hook per control window";
}

TEST_F(StyleHooks, CallDefaultProcLetsTheControlAnswerOnce) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TRecordingHook::PassOnFirst = true;
  TRecordingHook::Swallow = true;
  TFakeButton* button = Button();
  // Swallow is set, yet the result is still 7 and the control logs once: CallDefaultProc already
  // ran it, and the handled mark only stops a second run.
  EXPECT_EQ(button->Perform(WM_USER + 60), 7);
  EXPECT_EQ(button->Log, (std::vector<String>{"hook", "control", "hook after 7"}));
}

TEST_F(StyleHooks, NoHookWithoutACustomStyle) {
  TFakeButton* button = Button();
  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"control"}));
  // Under the system style no hook object is created at all, not merely left unused.
  EXPECT_EQ(Engine()->Hook(button), nullptr);

  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  // The per-control switch turns the style off for this button while it stays on for other
  // controls.
  style->SetCustomStyleActive(button, false);
  button->Log.clear();
  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"control"})) << "the style is off for this control";
}

TEST_F(StyleHooks, HookFollowsTheControlsStyleName) {
  TStyleManager::SetStyle("Carbon");
  TStyledWindow* window = MakeWindow();
  auto* panel = MakeChild<TStyledWindow>(window, 0, 0, 200, 100);
  auto* button = MakeChild<TFakeButton>(panel, 10, 10, 80, 24);
  button->Perform(WM_USER + 60);
  EXPECT_NE(Engine()->Hook(button), nullptr);
  // The panel's style name applies to its children, so the button drops Carbon and its hook is
  // freed.
  panel->SetStyleName("Windows");
  button->Log.clear();
  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"control"})) << "the parent's system style applies";
  EXPECT_EQ(Engine()->Hook(button), nullptr) << "its hook went when the style stopped applying";
  EXPECT_EQ(StyleServices(button), TStyleManager::SystemStyle());
  EXPECT_FALSE(CustomStyleActiveFor(button));
  // The button's own style name overrides its parent's.
  button->SetStyleName("Luna");
  EXPECT_EQ(StyleServices(button)->Name(), "Luna");
  EXPECT_TRUE(CustomStyleActiveFor(button));
  // An unknown style name raises nothing; the button falls back to the system style.
  button->SetStyleName("No Such Style");
  EXPECT_EQ(StyleServices(button), TStyleManager::SystemStyle()) << "an unknown name is passed over";
}

TEST_F(StyleHooks, HookGoesWithItsControl) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TFakeButton* button = Button();
  button->Perform(WM_USER + 60);
  ASSERT_EQ(TRecordingHook::Alive, 1);
  // Freeing the control frees its hook and removes it from the engine's count.
  button->Free();
  EXPECT_EQ(TRecordingHook::Alive, 0);
  EXPECT_EQ(Engine()->HookCount(), 0);
}

TEST_F(StyleHooks, ControlFreedByItsOwnHook) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TFakeButton* button = Button();
  TRecordingHook::FreeControl = true;
  // The hook frees its own control during the message, and afterwards neither the hook nor the
  // engine's entry for it remains.
  button->Perform(WM_USER + 60);
  EXPECT_EQ(TRecordingHook::Alive, 0);
  EXPECT_EQ(Engine()->HookCount(), 0);
}

TEST_F(StyleHooks, UnregisteringFreesTheHooks) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TFakeButton* button = Button();
  button->Perform(WM_USER + 60);
  ASSERT_EQ(TRecordingHook::Alive, 1);
  // Unregistering frees hooks that are already attached, so the next probe reaches only the
  // control.
  Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), TRecordingHook::StaticClass());
  EXPECT_EQ(TRecordingHook::Alive, 0);
  button->Log.clear();
  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"control"}));
}

// ---- The platform's hooks paint the control in the style ------------------------------------------

class PlatformHooks : public WindowStyleTest {
 protected:
  // Unregisters whatever Hooked registered, because registering the same pair again in a later
  // test would raise.
  void TearDown() override {
    for (TClass hook : TStyleManager::Engine()->RegisteredHooks(TFakeButton::StaticClass()))
      TStyleManager::Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), hook);
    WindowStyleTest::TearDown();
  }
  // Registers hook for TFakeButton, then creates a button of the given size at 10, 10 in a new
  // window.
  TFakeButton* Hooked(TStyleHookClass hook, Integer width = 80, Integer height = 24) {
    TStyleManager::Engine()->RegisterStyleHook(TFakeButton::StaticClass(), hook);
    return MakeChild<TFakeButton>(MakeWindow(), 10, 10, width, height);
  }
  // Reads the fill colour the named style gives the element and converts it to RGB, so it compares
  // with screen pixels.
  static TColorRef Fill(const char* style, TThemedButton element) {
    TColor c;
    TStyleManager::Style(style)->GetElementColor(TCustomStyleServices::GetElementDetails(element), ecFillColor, c);
    return TStyleManager::Style(style)->ColorToRGB(c);
  }
};

TEST_F(PlatformHooks, ButtonHookPaintsThePushButtonOfItsState) {
  TFakeButton* button = Hooked(TButtonStyleHook::StaticClass());
  EXPECT_EQ(PixelOf(button, 6, 6), Magenta) << "the system style leaves the painting to the control";
  TStyleManager::SetStyle("Carbon");
  EXPECT_EQ(PixelOf(button, 6, 6), Fill("Carbon", tbPushButtonNormal));
  // The hook chooses the element from the button's state. BST_PUSHED gives the pressed element and
  // disabling gives the disabled one, each read at the same pixel.
  button->State = BST_PUSHED;
  button->Invalidate();
  EXPECT_EQ(PixelOf(button, 6, 6), Fill("Carbon", tbPushButtonPressed));
  button->SetEnabled(false);
  EXPECT_EQ(PixelOf(button, 6, 6), Fill("Carbon", tbPushButtonDisabled));
  TStyleManager::SetStyle("Windows");
  // Back under the system style, the control's own magenta painting shows again.
  EXPECT_EQ(PixelOf(button, 6, 6), Magenta);
}

TEST_F(PlatformHooks, CheckBoxHookDrawsTheBoxOfTheCheckState) {
  TFakeButton* box = Hooked(TCheckBoxStyleHook::StaticClass(), 100, 20);
  TStyleManager::SetStyle("Luna");
  TColor glyph;
  ASSERT_TRUE(StyleServices(box)->GetElementColor(TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal),
                                                  ecGlyphTextColor, glyph));
  // Counts pixels within 40 of the checked glyph colour in the box area x 1..11, y 4..15, which is
  // 132 pixels. Unchecked the count must be 0; checked it must exceed 3.
  auto marks = [&] {
    TDesktopSnapshot screen;
    Integer n = 0;
    for (Integer y = 4; y < 16; ++y)
      for (Integer x = 1; x < 12; ++x) n += TMemoryDC::Near(screen.Pixel(box, x, y), ColorToRGB(glyph), 40);
    return n;
  };
  EXPECT_EQ(marks(), 0);
  box->Check = BST_CHECKED;
  box->Invalidate();
  EXPECT_GT(marks(), 3);
  EXPECT_EQ(PixelOf(box, 6, 10) == Magenta, false) << "the hook painted, not the control";
}

TEST_F(PlatformHooks, OtherHooksPaintOverTheControl) {
  TStyleManager::SetStyle("Obsidian");
  // Each hook class is registered alone and unregistered at the end of its pass; otherwise several
  // hooks would pile up on TFakeButton and the latest would win.
  for (TStyleHookClass hook : {TGroupBoxStyleHook::StaticClass(),
                               TStatusBarStyleHook::StaticClass(), TTrackBarStyleHook::StaticClass(),
                               TRadioButtonStyleHook::StaticClass(), TBitBtnStyleHook::StaticClass()}) {
    SCOPED_TRACE(hook->ClassName());
    TFakeButton* control = Hooked(hook, 120, 40);
    control->SetCaption("Caption");
    TDesktopSnapshot screen;
    Integer magenta = 0;
    // Samples every third pixel of the 120 x 40 control, 14 rows by 40 columns or 560 points, and
    // none may show the control's own magenta.
    for (Integer y = 0; y < 40; y += 3)
      for (Integer x = 0; x < 120; x += 3) magenta += screen.Pixel(control, x, y) == Magenta;
    EXPECT_EQ(magenta, 0);
    TStyleManager::Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), hook);
  }
}

}  // namespace
