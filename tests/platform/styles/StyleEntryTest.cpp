// The window layer reaches the style engine only through the entry the styles unit installs:
// with the units initialized hooks see messages, custom styles reach the controls and forms
// paint in the style's colours; without them the controls are plain.
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StyleEntry.h"
#include "tests/platform/styles/StyleWindowSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

// Answers the probe message WM_USER + 60 by logging "hook" and marking it handled, so the
// control's own handler runs only when no hook is attached.
class TEntryProbeHook : public TStyleHook {
  VCL_CLASS(TEntryProbeHook, TStyleHook)
 public:
  explicit TEntryProbeHook(TWinControl* control) : TStyleHook(control) {}

 protected:
  VCL_MESSAGE(WM_USER + 60, WMProbe, TMessage)
};
void TEntryProbeHook::WMProbe(TMessage&) {
  static_cast<TFakeButton*>(Control())->Log.push_back("hook");
  SetHandled(true);
}

class StyleEntry : public WindowStyleTest {
 protected:
  void SetUp() override {
    WindowStyleTest::SetUp();
    // The hook is registered on the engine reached through TStyleManager, and TearDown unregisters
    // it, so later tests start without it.
    TStyleManager::Engine()->RegisterStyleHook(TFakeButton::StaticClass(), TEntryProbeHook::StaticClass());
  }
  void TearDown() override {
    TStyleManager::Engine()->UnRegisterStyleHook(TFakeButton::StaticClass(), TEntryProbeHook::StaticClass());
    WindowStyleTest::TearDown();
  }
};

TEST_F(StyleEntry, TheStylesUnitInstallsTheEngineAndItsFinalizationTakesItAway) {
  // SetStyleEntry returns the entry it replaces. Swapping in an empty entry and putting the old
  // one straight back reads the installed entry without changing it.
  const TStyleEntry installed = SetStyleEntry(TStyleEntry());
  SetStyleEntry(installed);
  EXPECT_EQ(installed.HandleMessage, &StyleEngineHandleMessage);
  EXPECT_EQ(installed.CustomStyleActive, &CustomStyleActiveFor);
  EXPECT_NE(installed.SystemColor, nullptr);

  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetSystemColor(clBtnFace, clLime);
  auto* button = MakeChild<TFakeButton>(MakeWindow(), 10, 10, 80, 24);
  auto* form = FOwned.Adopt(TForm::Create(nullptr));
  form->SetBounds(400, 100, 120, 80);
  form->Show();
  const TPoint inForm(60, 40);

  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"hook"}));
  EXPECT_TRUE(button->IsCustomStyleActive());
  EXPECT_EQ(PixelOf(form, inForm.X, inForm.Y), ColorToRGB(clLime)) << "the form paints in the style's colour";

  // FinalizeUnits runs the styles unit's finalization. Finally initializes the units again when
  // the test ends, even on failure, so later tests get the engine back.
  FinalizeUnits();
  auto initializeAgain = Finally([] { InitializeUnits(); });
  EXPECT_EQ(SetStyleEntry(TStyleEntry()).HandleMessage, nullptr) << "the unit's finalization removed it";
  button->Log.clear();
  button->Perform(WM_USER + 60);
  EXPECT_EQ(button->Log, (std::vector<String>{"control"})) << "no hook sees a message without the engine";
  EXPECT_FALSE(button->IsCustomStyleActive());
  // Invalidate forces a repaint, so the pixel shows the plain system colour now that no custom
  // style supplies clLime.
  form->Invalidate();
  EXPECT_EQ(PixelOf(form, inForm.X, inForm.Y), ColorToRGB(clBtnFace));
}

}  // namespace
