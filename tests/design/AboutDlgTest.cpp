// The About box and the IDE entries: the version texts, the bitmap variants per pixel density, the
// form at 96, 110 and 144 dpi, the links handed to the opener, and the splash and About entries.
#include <gtest/gtest.h>

#include "base/VktCtrlsButtons.h"
#include "base/VktGraphGradient.h"
#include "design/IDEAboutDlg.h"
#include "platform/gfx/Images.h"
#include "platform/ide/IdeServices.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ShellOpen.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace IDEAboutDlg;
using vcltest::Owned;

TEST(AboutTextsTest, VersionLineTitleAndMailSubject) {
  EXPECT_EQ(VersionLine(), "Version 8.6 RAD Studio 13 Florence  (Build 8.134)");
  EXPECT_EQ(ProductTitle(), "Varnix Components 8.6   (Build 8.134)");
  // 35 characters of the line, from its eighth.
  EXPECT_EQ(MailSubject(), "Varnix Components 8.6 RAD Studio 13 Florence  (Build");
  EXPECT_EQ(ProductDescription(),
            String("Varnix Components package contains a full set of advanced components designed for database "
                   "developers.\r\n\r\nVisit ") +
                cWebAddress + " for more information.");
}

TEST(AboutBitmapsTest, TheVariantForTheDensityIsLoadedAndRescaled) {
  struct Case {
    const char* name;
    Integer ppi;
    Integer size;
  };
  const Case cases[] = {
      {"VARNIXCOMPONENTS", 96, 32},  {"VARNIXCOMPONENTS", 110, 37},  // the plain one, enlarged
      {"VARNIXCOMPONENTS", 144, 48},                                 // "_150" as it is
      {"VARNIXCOMPONENTS", 200, 67},                                 // "_200" by 200/192
      {"VARNIXCOMPONENTS", 288, 96}, {"VARNIXCOMPONENTS", 300, 100},
      {"VARNIXSPLASHSIGN", 96, 24},  {"VARNIXSPLASHSIGN", 200, 50},  {"VARNIXSPLASHSIGN", 120, 30},
  };
  for (const Case& c : cases) {
    Owned<TBitmap> bitmap(TBitmap::Create());
    ASSERT_TRUE(LoadBitmapForPPI(bitmap.get(), c.name, c.ppi)) << c.name << " " << c.ppi;
    EXPECT_EQ(bitmap->Width(), c.size) << c.name << " " << c.ppi;
    EXPECT_EQ(bitmap->Height(), c.size) << c.name << " " << c.ppi;
  }
  Owned<TBitmap> none(TBitmap::Create());
  EXPECT_FALSE(LoadBitmapForPPI(none.get(), "NOSUCHBITMAP", 144));
  EXPECT_EQ(none->Width(), 0);
  RescaleBitmap(nullptr, 96, 144);  // nothing to do
  none->SetSize(10, 10);
  RescaleBitmap(none.get(), 0, 144);
  EXPECT_EQ(none->Width(), 10);
}

// The splash sign at 96 dpi is an 8-bit bitmap, its larger variants 24-bit ones, as the IDE's
// splash screen is given them.
TEST(AboutBitmapsTest, TheSplashSignIsEightBitsAt96DpiAndItsVariantsTwentyFour) {
  const struct {
    Integer ppi;
    TPixelFormat format;
  } cases[] = {{96, pf8bit}, {120, pf24bit}, {288, pf24bit}};
  for (const auto& c : cases) {
    Owned<TBitmap> sign(TBitmap::Create());
    ASSERT_TRUE(LoadBitmapForPPI(sign.get(), "VARNIXSPLASHSIGN", c.ppi)) << c.ppi;
    EXPECT_EQ(sign->PixelFormat(), c.format) << c.ppi;
  }
}

class AboutFormTest : public uitest::DesktopTest {
 protected:
  void TearDown() override {
    Desktop().SetPixelsPerInch(96);
    uitest::DesktopTest::TearDown();
  }
  // The form as ShowAboutForm makes it, shown modally while script runs.
  void ShowAbout(std::function<void(TVkmAboutForm*)> script) {
    bool ran = false;
    uitest::TFormModalScript modal([&](TCustomForm* shown) {
      if (ran) return;
      ran = true;
      auto* about = dynamic_cast<TVkmAboutForm*>(shown);
      ASSERT_TRUE(about);
      script(about);
      Input.Key(VK_RETURN);  // the OK button
    });
    ShowAboutForm();
    Pump();
    EXPECT_TRUE(ran);
  }
};

TEST_F(AboutFormTest, At96DpiTheStoredLayoutStays) {
  ShowAbout([&](TVkmAboutForm* about) {
    EXPECT_EQ(about->Caption(), "About Varnix Components");
    EXPECT_EQ(about->ClientWidth(), 431);
    EXPECT_EQ(about->ClientHeight(), 268);
    EXPECT_EQ(about->Label0->Caption(), "arnix Components");
    EXPECT_EQ(about->Label2->Caption(), VersionLine());
    EXPECT_TRUE(about->Image2->Visible());
    EXPECT_EQ(about->Image1->Picture()->Bitmap()->Width(), 32);
    EXPECT_EQ(about->Button->Top(), 132);
    EXPECT_EQ(about->Font()->Name(), "Verdana");
  });
  EXPECT_EQ(Application->FindComponent("VkmAboutForm"), nullptr) << "the form freed itself";
}

TEST_F(AboutFormTest, AboveTheFormsDensityThePartnerLogosGoAndTheFormIsScaled) {
  struct Case {
    Integer ppi;
    Integer logo;
  };
  for (const Case& c : {Case{144, 48}, Case{110, 32}}) {
    Desktop().SetPixelsPerInch(c.ppi);
    ShowAbout([&](TVkmAboutForm* about) {
      EXPECT_FALSE(about->Image2->Visible()) << c.ppi;
      EXPECT_FALSE(about->Image4->Visible()) << c.ppi;
      // 54 pixels below the lower line at 96 dpi, then scaled.
      EXPECT_EQ(about->ClientHeight(), MulDiv(164 + 54, c.ppi, 96)) << c.ppi;
      EXPECT_EQ(about->ClientWidth(), MulDiv(431, c.ppi, 96)) << c.ppi;
      EXPECT_EQ(about->Image1->Picture()->Bitmap()->Width(), c.logo) << c.ppi;
    });
  }
}

TEST_F(AboutFormTest, LinksGoToTheOpenerAsOneArgumentAndTurnPurple) {
  std::vector<std::vector<String>> launched;
  const TShellLauncher old = SetShellLauncher([&](const std::vector<String>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto restore = Finally([&] { SetShellLauncher(old); });
  ShowAbout([&](TVkmAboutForm* about) {
    Input.Click(about->Label4);
    Input.Wait(1000);
    Input.Click(about->Label4);  // again: opened again
    Pump();
    EXPECT_EQ(about->Label4->Font()->Color(), clPurple);
    Input.Wait(1000);
    Input.Click(about->Label5);
    Pump();
    EXPECT_EQ(about->Label5->Font()->Color(), clPurple);
  });
  ASSERT_EQ(launched.size(), 3u);
  EXPECT_EQ(launched[0], (std::vector<String>{ShellOpenerProgram, cWebAddress}));
  EXPECT_EQ(launched[1], launched[0]);
  ASSERT_EQ(launched[2].size(), 2u);
  EXPECT_EQ(launched[2][1], MailToURL(cMailAddress, MailSubject()));
  EXPECT_EQ(launched[2][1].find(' '), String::npos) << "the subject is percent-encoded";
}

TEST_F(AboutFormTest, TheGradientLivesAsLongAsTheForm) {
  Owned<TVkmAboutForm> about(TVkmAboutForm::Create(Application));
  about->Show();
  Pump();
  TCloseAction action = caHide;
  about->FormClose(about.get(), action);
  EXPECT_EQ(action, caFree);
  // Closed but not yet freed, the form may still paint: its gradient is still there.
  ASSERT_TRUE(about->Gradient());
  about->Gradient()->SetActive(true);
  about->Repaint();
  Pump();
}

// Top-down gradients from red to blue: the upper half runs from blue at the top to red at the split
// row, the lower half from red there to blue at the bottom.
TEST_F(AboutFormTest, TheGradientIsTwoHalvesMirroredAtTheSplitRow) {
  Owned<TVkmAboutForm> about(TVkmAboutForm::Create(Application));
  VktGraph::TVkGradient* gradient = about->Gradient();
  gradient->SetDirection(VktGraph::gdVertical);
  gradient->SetStartColor(clRed);
  gradient->SetEndColor(clBlue);
  gradient->SetActive(true);
  about->Show();
  about->Repaint();
  Pump();
  if (!gradient->IsActive(true)) GTEST_SKIP() << "gradients are not drawn in this look";
  // The left margin, where no control stands.
  auto pixel = [&](Integer y) { return Desktop().PixelAt(about->ClientToScreen(TPoint(2, y))); };
  auto red = [](TColorRef c) { return static_cast<int>(GetRValue(c)); };
  auto blue = [](TColorRef c) { return static_cast<int>(GetBValue(c)); };
  const Integer split = 109;
  const Integer bottom = about->ClientHeight() - 1;
  EXPECT_GT(blue(pixel(0)), 200);
  EXPECT_LT(red(pixel(0)), 55);
  EXPECT_GT(red(pixel(split - 1)), 200);
  EXPECT_GT(red(pixel(split)), 200);
  EXPECT_GT(blue(pixel(bottom)), 200);
  EXPECT_LT(red(pixel(bottom)), 55);
  // Each half runs one way only.
  EXPECT_GT(red(pixel(split / 2)), red(pixel(2)));
  EXPECT_LT(red(pixel(split / 2)), red(pixel(split - 2)));
  EXPECT_LT(red((pixel((split + bottom) / 2))), red(pixel(split + 2)));
  EXPECT_GT(red((pixel((split + bottom) / 2))), red(pixel(bottom - 2)));
}

TEST_F(AboutFormTest, TheComponentEditorsFirstVerbOpensTheAboutBox) {
  Owned<TComponent> component(TComponent::Create(nullptr));
  Owned<TVarnixEditor> editor(TVarnixEditor::Create(component.get(), nullptr));
  ASSERT_EQ(editor->GetVerbCount(), 1);
  EXPECT_EQ(editor->GetVerb(0), "Varnix Components");
  bool shown = false;
  uitest::TFormModalScript modal([&](TCustomForm* form) {
    shown = dynamic_cast<TVkmAboutForm*>(form) != nullptr;
    Input.Key(VK_RETURN);
  });
  editor->ExecuteVerb(0);
  Pump();
  EXPECT_TRUE(shown);
}

class ProductEntriesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetAboutBoxOffered(true);
    RemoveRegistrationsOf(this);
  }
};

TEST_F(ProductEntriesTest, RegisteringAddsTheSignAndTheEntryAndTheLastFinalizationRemovesIt) {
  const TRegistrationScope scope(this);
  RegisterProduct();
  EXPECT_EQ(DemandLoadState(this), dlEnable);
  const auto& splash = SplashScreenServices()->Entries();
  ASSERT_FALSE(splash.empty());
  EXPECT_EQ(splash.back().Caption, ProductTitle());
  ASSERT_TRUE(splash.back().Bitmap);
  EXPECT_EQ(splash.back().Bitmap->Width(), 24);
  const auto& about = AboutBoxServices()->Entries();
  ASSERT_FALSE(about.empty());
  const Integer index = about.back().Index;
  EXPECT_EQ(about.back().Title, ProductTitle());
  EXPECT_EQ(about.back().Description, ProductDescription());
  FinalizeProduct();
  EXPECT_EQ(AboutBoxServices()->Find(index), nullptr);
}

// Without the IDE's About box nothing is added, and finalizing takes out no one else's entry.
TEST_F(ProductEntriesTest, WithoutTheAboutBoxNothingIsAddedOrRemoved) {
  const TRegistrationScope scope(this);
  const Integer other = AboutBoxServices()->AddPluginInfo("Other", "Another package", nullptr);
  SetAboutBoxOffered(false);
  RegisterProduct();
  SetAboutBoxOffered(true);
  FinalizeProduct();
  EXPECT_NE(AboutBoxServices()->Find(other), nullptr);
  AboutBoxServices()->RemovePluginInfo(other);
}

}  // namespace
}  // namespace designtest
