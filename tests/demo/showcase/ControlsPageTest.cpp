// The controls page of the showcase shows its tool bars and page controls, which a user works
// with the mouse, in the system look and under every style.
#include <gtest/gtest.h>

#include "demo/showcase/ShowcaseForm.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "tests/demo/showcase/ShownForm.h"

namespace {
using namespace vcl;
using namespace showcase;

class ShowcaseControlsPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeUnits(); }
  static void TearDownTestSuite() { FinalizeUnits(); }
  void SetUp() override {
    showcasetest::CleanDesktop();
    form = showcasetest::ShowNewForm();
    Input.Pump();
    Input.Click(form->PageSwitcher()->Buttons(1));
    Input.Wait(1000);
    Collect(form->ControlsPage());
  }
  void TearDown() override {
    showcasetest::FreeShownForm(form);
  }
  void Collect(TWinControl* parent) {
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      if (auto* p = dynamic_cast<TPageControl*>(c)) pages.push_back(p);
      if (auto* b = dynamic_cast<TToolBar*>(c)) bars.push_back(b);
      if (auto* w = dynamic_cast<TWinControl*>(c)) Collect(w);
    }
  }
  TColorRef PixelOf(TControl* c, TPoint p) { return Desktop().PixelAt(c->ClientToScreen(p)); }

  TVirtualClockScope clock;
  TShowcaseForm* form = nullptr;
  std::vector<TPageControl*> pages;
  std::vector<TToolBar*> bars;
};

TEST_F(ShowcaseControlsPage, ToolBarsAndPageControlsShowAndAnswerTheMouseInEveryStyle) {
  ASSERT_EQ(bars.size(), 2u);
  ASSERT_EQ(pages.size(), 3u);  // one holds another
  for (TPageControl* p : pages) {  // the outer one shows the sheet holding the inner one
    EXPECT_TRUE(p->Showing()) << p->ActivePage()->Caption();
    EXPECT_TRUE(p->ActivePage()->Showing()) << p->ActivePage()->Caption();
  }
  for (TToolBar* bar : bars) {
    EXPECT_TRUE(bar->Showing());
    EXPECT_GE(bar->ButtonCount(), 5);
    EXPECT_EQ(bar->RowCount(), 1);
  }
  for (const String& style : TStyleManager::StyleNames()) {
    TStyleManager::SetStyle(style);
    Input.Pump();
    TCustomStyleServices* services = StyleServices(bars[0]);
    const TColorRef face = services->ColorToRGB(clBtnFace);
    EXPECT_EQ(PixelOf(bars[0], TPoint(bars[0]->Width() - 2, 3)), face) << style;
    // A click on a tab turns the page; the pages keep the style's face.
    for (TPageControl* p : pages) {
      if (!p->Showing()) continue;
      const Integer next = (p->ActivePage()->TabIndex() + 1) % p->TabCount();
      const TRect tab = p->TabRect(next);
      Input.Click(p, TPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
      Input.Wait(1000);
      EXPECT_EQ(p->ActivePage()->TabIndex(), next) << style;
      const TRect page = p->DisplayRect();
      EXPECT_EQ(PixelOf(p, TPoint(page.Right - 3, page.Bottom - 3)), face) << style;
    }
  }
}

}  // namespace
