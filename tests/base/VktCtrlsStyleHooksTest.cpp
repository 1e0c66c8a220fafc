// The pack's style hooks: registered once per load for the pack's classes and the platform's
// plain ones, gone after unload; under a custom style the plain controls on the pack's panels
// and group boxes show the container's background, owner-drawn buttons and group boxes paint
// themselves.
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsStyleHooks.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/TrackBar.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace vkctrlstest {
using namespace VktCtrls;

namespace {

// Pairs a control class with the one hook class the engine should hold for it; several control
// classes share a hook class, such as the check button using the check box hook.
struct TExpectedHook {
  TClass control;
  TClass hook;
};

// Built afresh on each call; besides the pack's own classes it maps the platform's plain button,
// bit button, check box, radio button, static text and track bar to the pack's hooks.
std::vector<TExpectedHook> ExpectedHooks() {
  return {{TVkButton::StaticClass(), TVkButtonStyleHook::StaticClass()},
          {TVkBitBtn::StaticClass(), TVkBitBtnStyleHook::StaticClass()},
          {TVkCheckBox::StaticClass(), TVkCheckBoxStyleHook::StaticClass()},
          {TVkCheckButton::StaticClass(), TVkCheckBoxStyleHook::StaticClass()},
          {TVkRadioButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass()},
          {TVkGroupButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass()},
          {TVkStaticText::StaticClass(), TVkStaticTextStyleHook::StaticClass()},
          {TVkCustomGroupBox::StaticClass(), TVkGroupBoxStyleHook::StaticClass()},
          {TVkRadioGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass()},
          {TVkCheckGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass()},
          {TVkStatusBar::StaticClass(), TVkStatusBarStyleHook::StaticClass()},
          {TVkTrackBar::StaticClass(), TVkTrackBarStyleHook::StaticClass()},
          {TButton::StaticClass(), TVkButtonStyleHook::StaticClass()},
          {TBitBtn::StaticClass(), TVkBitBtnStyleHook::StaticClass()},
          {TCheckBox::StaticClass(), TVkCheckBoxStyleHook::StaticClass()},
          {TRadioButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass()},
          {TStaticText::StaticClass(), TVkStaticTextStyleHook::StaticClass()},
          {TTrackBar::StaticClass(), TVkTrackBarStyleHook::StaticClass()}};
}

// Every expected pair registered exactly once (registered) or none of them (not).
void ExpectRegistrations(bool registered) {
  TCustomStyleEngine* engine = TStyleManager::Engine();
  for (const TExpectedHook& e : ExpectedHooks()) {
    // Comparing with a one-element vector catches both a missing hook and the same hook registered
    // twice for one class.
    const auto hooks = engine->RegisteredHooks(e.control);
    if (registered)
      EXPECT_EQ(hooks, std::vector<TStyleHookClass>{e.hook}) << e.control->ClassName();
    else
      EXPECT_TRUE(hooks.empty()) << e.control->ClassName();
  }
  // The pack's custom panel gets no hook of its own in either state.
  EXPECT_TRUE(engine->RegisteredHooks(TVkCustomPanel::StaticClass()).empty());
  // The platform-hook flag must follow the same loaded or unloaded state as the table.
  EXPECT_EQ(PlatformStyleHooksRegistered(), registered);
}

// A plain button that draws itself: green.
class TOwnerDrawnButton : public TButton {
  VCL_CLASS(TOwnerDrawnButton, TButton)
 public:
  using TButton::TButton;

 protected:
  // Only the button-type bits are replaced with owner-draw; the other style bits from the base
  // class stay, so the system sends draw-item notifications instead of drawing a push button.
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TMessage)
};
// Fills the whole item rectangle with a green brush and deletes the brush straight away; a result
// of 1 reports the item as drawn.
void TOwnerDrawnButton::CNDrawItem(TMessage& message) {
  auto* item = reinterpret_cast<TDrawItemStruct*>(message.LParam);
  const HBRUSH green = CreateSolidBrush(ColorToRGB(clGreen));
  FillRect(item->hDC, item->rcItem, green);
  DeleteObject(green);
  message.Result = 1;
}

}  // namespace

// Finalizing the units gives the empty state; after that, construct and destruct calls are
// counted, and registrations disappear only when the destructs match the constructs.
TEST(VkStyleHookRegistration, EachClassRegistersOncePerLoadAndUnloadLeavesNothing) {
  // The test program initialized the units, the unit's init registered them; its fini removes.
  ExpectRegistrations(true);
  FinalizeUnits();
  ExpectRegistrations(false);
  ConstructStyleHookClasses();
  ExpectRegistrations(true);
  // A second load is counted, not registered again; only the matching last unload removes.
  ConstructStyleHookClasses();
  ExpectRegistrations(true);
  DestructStyleHookClasses();
  ExpectRegistrations(true);
  DestructStyleHookClasses();
  ExpectRegistrations(false);
  // Initialized again, as the program left them.
  InitializeUnits();
  // The state the other tests in the program expect.
  ExpectRegistrations(true);
}

// Adds one hook load on top of the program's and activates a test style whose panel colour is
// fuchsia and window colour aqua, so pixels tell which colour reached a control.
class VkStyleHooks : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Matched by the destruct in TearDown, which brings the load count back to the program's own.
    ConstructStyleHookClasses();
    style = std::make_unique<TTestStyleScope>("Carbon");
    (*style)->SetCustomStyleActive(true);
    (*style)->SetStyleColor(scPanel, clFuchsia);
    (*style)->SetStyleColor(scWindow, clAqua);
    panel = Make<TVkPanel>(window, 320, 10, 170, 150);
    // With the gradient off the panel's face is the style's panel colour, fuchsia, which the tests
    // look for.
    panel->Gradient()->SetActive(false);
    Pump();
  }
  // Runs in reverse order of SetUp: base teardown, then the style scope, then the matching unload.
  void TearDown() override {
    ControlsTest::TearDown();
    style.reset();
    DestructStyleHookClasses();
  }
  std::unique_ptr<TTestStyleScope> style;
  TVkPanel* panel = nullptr;
};

TEST_F(VkStyleHooks, PlainControlsOnThePacksPanelShowItsBackground) {
  struct Case {
    const char* kind;
    bool onPanel;
  } cases[] = {{"check", true}, {"radio", true}, {"track", true}, {"check", false}, {"radio", false}, {"track", false}};
  for (const Case& c : cases) {
    // The backdrop is the control case: the same pixel there must not be fuchsia.
    TWinControl* parent = c.onPanel ? static_cast<TWinControl*>(panel) : backdrop;
    TWinControl* control = nullptr;
    if (String(c.kind) == "check")
      control = Make<TCheckBox>(parent, 10, 10, 140, 20, "x");
    else if (String(c.kind) == "radio")
      control = Make<TRadioButton>(parent, 10, 10, 140, 20, "x");
    else
      control = Make<TTrackBar>(parent, 10, 10, 140, 40);
    control->Invalidate();
    Pump();
    // Right of the caption; on the track bar, above the groove's far end.
    const TColorRef behind = At(control, 130, 1);
    // Fuchsia is the style's panel colour, so only controls on the pack's panel may show it.
    EXPECT_EQ(behind == ColorToRGB(clFuchsia), c.onPanel) << c.kind << " on panel " << c.onPanel;
    // Each case frees its control before the next one is made in the same place.
    Forget(control);
    vcl::Free(control);
  }
}

// The pack's status bar takes child controls: under a style its hook paints the bar and then
// the bar's graphic children into the same picture (a picture of the hook's alone has them), so
// they stay in sight.
TEST_F(VkStyleHooks, TheStatusBarsHookPaintsItsChildControls) {
  auto* bar = Make<TVkStatusBar>(backdrop, 10, 140, 280, 40);
  // Alignment is turned off before the bounds are set again, so the bar keeps the given rectangle.
  bar->SetAlign(alNone);
  bar->SetBounds(10, 140, 280, 40);
  auto* shape = Make<TShape>(bar, 100, 8, 24, 24);
  // Brush and pen are both lime, so every pixel of the shape, its edge included, is lime; hence
  // the checks at its centre and near its corner.
  shape->Brush()->SetColor(clLime);
  shape->Pen()->SetColor(clLime);
  (*style)->ClearCalls();
  bar->Invalidate();
  Pump();
  // Calls were cleared just before, so only this repaint counts.
  EXPECT_FALSE((*style)->CallsOf("DrawElement").empty()) << "the bar is drawn by its hook";
  EXPECT_EQ(At(shape, 12, 12), ColorToRGB(clLime));
  EXPECT_EQ(At(shape, 2, 2), ColorToRGB(clLime));

  // A hook made directly on the bar paints into a bitmap filled red beforehand, so any spot it
  // leaves unpainted stays red.
  TVkStatusBarStyleHook hook(bar);
  TBitmap* picture = TBitmap::Create();
  auto freePicture = Finally([picture] { picture->Free(); });
  picture->SetSize(bar->Width(), bar->Height());
  picture->Canvas()->Brush()->SetColor(clRed);
  picture->Canvas()->FillRect(TRect(0, 0, bar->Width(), bar->Height()));
  hook.Paint(picture->Canvas());
  // The shape sits at 100,8 with size 24, covering x 100..123 and y 8..31, so 112,20 lies inside
  // it.
  EXPECT_EQ(picture->Canvas()->Pixels(112, 20), ColorToRGB(clLime)) << "the shape, in the hook's picture";
  // At 20,20, left of the shape, the hook must have painted the bar's face over the red.
  EXPECT_NE(picture->Canvas()->Pixels(20, 20), ColorToRGB(clRed)) << "the bar's face";
}

TEST_F(VkStyleHooks, AnOwnerDrawnButtonPaintsItselfAndAPlainOneIsStyled) {
  auto* own = Make<TOwnerDrawnButton>(backdrop, 10, 10, 80, 30, "own");
  auto* plain = Make<TButton>(backdrop, 10, 60, 80, 30, "plain");
  (*style)->ClearCalls();
  own->Invalidate();
  plain->Invalidate();
  Pump();
  // The centre of the 80 by 30 button must show the button's own green fill.
  EXPECT_EQ(At(own, 40, 15), ColorToRGB(clGreen));
  EXPECT_FALSE((*style)->CallsOf("DrawElement").empty()) << "the plain button is drawn by its hook";
}

TEST_F(VkStyleHooks, ThePacksGroupBoxKeepsItsOwnPaintingOverAnyOtherGroupBoxHook) {
  // Another hook is registered for the platform's group box class; the Finally removes it when the
  // test ends, so later tests see the usual registrations.
  TStyleManager::Engine()->RegisterStyleHook(TCustomGroupBox::StaticClass(), TGroupBoxStyleHook::StaticClass());
  auto unregister = Finally([] {
    TStyleManager::Engine()->UnRegisterStyleHook(TCustomGroupBox::StaticClass(), TGroupBoxStyleHook::StaticClass());
  });
  auto* g = Make<TVkGroupBox>(backdrop, 10, 10, 200, 150, "Own");
  g->Gradient()->SetActive(false);
  auto* plain = Make<TGroupBox>(backdrop, 220, 10, 70, 150, "Plain");
  g->Invalidate();
  plain->Invalidate();
  Pump();
  // The centre of the pack's group box shows the style's panel colour, which means its own hook
  // painted it.
  EXPECT_EQ(At(g, 100, 80), ColorToRGB(clFuchsia));
  // The lookup is per control: the pack's group box keeps the pack's hook, while the plain one
  // gets the extra hook.
  EXPECT_EQ(TStyleManager::Engine()->Hook(g)->ClassType(), TVkGroupBoxStyleHook::StaticClass());
  EXPECT_EQ(TStyleManager::Engine()->Hook(plain)->ClassType(), TGroupBoxStyleHook::StaticClass());
}

TEST_F(VkStyleHooks, StaticTextShowsTheGroupBoxBehindItOrTheWindowColour) {
  auto* g = Make<TVkGroupBox>(backdrop, 10, 10, 250, 150, "Group");
  g->Gradient()->SetActive(false);
  // Transparent text must show the group box behind it (fuchsia); opaque text must show the
  // style's window colour (aqua).
  for (bool transparent : {true, false}) {
    auto* text = Make<TVkStaticText>(g, 20, 40, 0, 0, "ab");
    // Auto size is off so the 150 by 30 bounds hold and 140,25 lies past the short caption.
    text->SetAutoSize(false);
    text->SetBounds(20, 40, 150, 30);
    text->SetTransparent(transparent);
    text->Invalidate();
    Pump();
    EXPECT_EQ(At(text, 140, 25), ColorToRGB(transparent ? clFuchsia : clAqua)) << transparent;
    Forget(text);
    vcl::Free(text);
  }
}

}  // namespace vkctrlstest

namespace vkctrlstest {

// The frame stays over the group box's background that shows behind a framed static text.
TEST_F(VkStyleHooks, AFramedStaticTextKeepsItsFrameUnderTheStyle) {
  (*style)->SetElementColor(teButton, tbGroupBoxNormal, ecBorderColor, clRed);
  // Red is the style's group box border colour, so frame pixels are red while the inside still
  // shows the fuchsia background.
  auto* g = Make<TVkGroupBox>(backdrop, 10, 10, 250, 150, "Group");
  g->Gradient()->SetActive(false);
  auto* text = Make<TVkStaticText>(g, 20, 40, 0, 0, "Framed");
  text->SetAutoSize(false);
  text->SetBounds(20, 40, 150, 30);
  text->SetBorderStyle(sbsSingle);
  text->Invalidate();
  Pump();
  // The left edge at 0, the right edge at 149 and the bottom at 29 are the frame's pixels on a 150
  // by 30 text.
  EXPECT_EQ(At(text, 0, 15), ColorToRGB(clRed));
  EXPECT_EQ(At(text, 149, 15), ColorToRGB(clRed));
  EXPECT_EQ(At(text, 75, 29), ColorToRGB(clRed));
  EXPECT_EQ(At(text, 140, 25), ColorToRGB(clFuchsia));
}

}  // namespace vkctrlstest
