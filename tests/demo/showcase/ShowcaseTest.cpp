// The showcase: its command line, the style switcher worked by mouse, and the headless pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "demo/showcase/DemoOptions.h"
#include "demo/showcase/GridPageStates.h"
#include "demo/showcase/HeadlessPages.h"
#include "demo/showcase/ShowcaseForm.h"
#include "platform/backend/Backend.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "tests/demo/showcase/ShownForm.h"

namespace {
using namespace vcl;
using namespace showcase;

// ---- Command line ------------------------------------------------------------------------------

struct TOptionsCase {
  std::vector<std::string> Args;
  bool Valid;
  bool Headless;
  std::string OutDir;
  std::string Screenshot;
};

// Each case lists the arguments, whether ParseDemoOptions should accept them, and the options
// expected when it does; the refused cases include a flag with no value, an empty value, giving
// both --out and --screenshot, an unknown flag and a bare word.
TEST(DemoOptions, AcceptsTheDocumentedFormsAndRefusesTheRest) {
  const TOptionsCase cases[] = {
      {{}, true, false, "", ""},
      {{"--headless"}, true, true, "", ""},
      {{"--headless", "--out", "pages"}, true, true, "pages", ""},
      {{"--out", "a b/c"}, true, false, "a b/c", ""},
      {{"--screenshot", "shot.png"}, true, false, "", "shot.png"},
      {{"--headless", "--screenshot", "s.png"}, true, true, "", "s.png"},
      {{"--out"}, false, false, "", ""},
      {{"--out", ""}, false, false, "", ""},
      {{"--screenshot"}, false, false, "", ""},
      {{"--out", "x", "--screenshot", "y"}, false, false, "", ""},
      {{"--bogus"}, false, false, "", ""},
      {{"pages"}, false, false, "", ""},
  };
  for (const TOptionsCase& c : cases) {
    TDemoOptions options;
    std::string error;
    std::string joined;
    // Bracketing each argument makes empty and spaced arguments visible in a failure message, so
    // {"--out", ""} prints as "[--out][]".
    for (const std::string& a : c.Args) joined += "[" + a + "]";
    // ASSERT stops the whole test at the first case whose accept-or-refuse result is wrong, since
    // the field checks below would mean nothing after that.
    ASSERT_EQ(ParseDemoOptions(c.Args, options, error), c.Valid) << joined;
    if (!c.Valid) {
      EXPECT_FALSE(error.empty()) << joined;
      // For refused arguments only a non-empty error text is required; the option fields are not
      // compared.
      continue;
    }
    EXPECT_EQ(options.Headless, c.Headless) << joined;
    EXPECT_EQ(options.OutDir, c.OutDir) << joined;
    EXPECT_EQ(options.Screenshot, c.Screenshot) << joined;
  }
}

TEST(DemoPages, StyleFileNamesStayInsideTheFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"Windows", "windows"}, {"Carbon", "carbon"}, {"My Style 2", "my-style-2"},
      {"../../etc/passwd", "------etc-passwd"}, {"a/b\\c", "a-b-c"}, {"", "style"}};
  // Each case shows a name becoming a lowercase file stem: spaces, dots, slashes and backslashes
  // each become one '-', so the six characters of "../../" give six dashes, and an empty name
  // falls back to "style".
  for (const auto& [name, file] : cases) EXPECT_EQ(StyleFileName(name), file) << name;
}

// ---- The form ----------------------------------------------------------------------------------

class ShowcaseFormTest : public ::testing::Test {
 protected:
  // Unit initialisation runs once for the whole suite, and finalisation runs after its last test.
  static void SetUpTestSuite() { InitializeUnits(); }
  static void TearDownTestSuite() { FinalizeUnits(); }

  void SetUp() override {
    // Each test gets a cleaned desktop and a newly shown form, and the pump drains pending input
    // before the test body runs.
    showcasetest::CleanDesktop();
    form = showcasetest::ShowNewForm();
    Input.Pump();
  }
  void TearDown() override {
    showcasetest::FreeShownForm(form);
  }
  // Clicks the switcher's entry for a style, as a user would.
  void ClickStyle(const String& name) {
    const Integer index = form->StyleSwitcher()->Items()->IndexOf(name);
    ASSERT_GE(index, 0) << name;
    Input.Wait(1000);  // a separate click, not the second of a double one
    Input.Click(form->StyleSwitcher()->Buttons(index));
  }
  // A pixel of the form's own background, below the switcher.
  TColorRef FormBackground() {
    TControl* switcher = form->StyleSwitcher();
    // The sample point is half the switcher's width across and 4 pixels below its bottom edge,
    // converted to screen coordinates so it can be read from the desktop.
    return Desktop().PixelAt(switcher->ClientToScreen(TPoint(switcher->Width() / 2, switcher->Height() + 4)));
  }

  // The virtual clock scope lasts as long as each test, which covers the Input.Wait in ClickStyle.
  TVirtualClockScope clock;
  TShowcaseForm* form = nullptr;
};

TEST_F(ShowcaseFormTest, SwitcherListsEveryStyleWithTheActiveOneSelected) {
  const std::vector<String> styles = TStyleManager::StyleNames();
  // At least two styles are needed so that switching has somewhere to go, and index 0 must be the
  // system style that starts out selected.
  ASSERT_GE(styles.size(), 2u);
  ASSERT_EQ(form->StyleSwitcher()->ButtonCount(), static_cast<Integer>(styles.size()));
  for (size_t i = 0; i < styles.size(); ++i)
    EXPECT_EQ(form->StyleSwitcher()->Items()->Strings(static_cast<Integer>(i)), styles[i]);
  EXPECT_EQ(form->StyleSwitcher()->ItemIndex(), 0);
  EXPECT_EQ(styles[0], TStyleManager::SystemStyleName);
}

TEST_F(ShowcaseFormTest, ClickingAStyleAppliesItAndRepaints) {
  const TColorRef systemBackground = FormBackground();
  for (const String& name : TStyleManager::StyleNames()) {
    // The system style is skipped here because its background is the baseline; it is clicked last
    // to check that the colour returns.
    if (name == TStyleManager::SystemStyleName) continue;
    ClickStyle(name);
    EXPECT_EQ(TStyleManager::ActiveStyle(), TStyleManager::Style(name)) << name;
    EXPECT_EQ(form->StyleSwitcher()->Items()->Strings(form->StyleSwitcher()->ItemIndex()), name);
    // Every non-system style must change the background pixel; a style that reuses the system
    // colour would fail here.
    EXPECT_NE(FormBackground(), systemBackground) << name << ": the form kept the system colour";
  }
  ClickStyle(TStyleManager::SystemStyleName);
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(FormBackground(), systemBackground);
}

TEST_F(ShowcaseFormTest, ShowStyleRefusesAnUnknownStyleAndKeepsTheActiveOne) {
  form->ShowStyle("Carbon");
  // An unknown name throws, and the checks after it require that Carbon stays active and stays
  // selected in the switcher.
  EXPECT_THROW(form->ShowStyle("No such style"), ECustomStyleException);
  EXPECT_EQ(TStyleManager::ActiveStyle(), TStyleManager::Style("Carbon"));
  EXPECT_EQ(form->StyleSwitcher()->Items()->Strings(form->StyleSwitcher()->ItemIndex()), "Carbon");
}

// Under a dark style the page's edit and memo are dark with light text; under the system style
// they are the window colour.
TEST_F(ShowcaseFormTest, UnderADarkStyleTheEditAndTheMemoAreDark) {
  TCustomEdit* edit = nullptr;
  TCustomMemo* memo = nullptr;
  // A std::function lets the lambda call itself to walk nested containers. The memo is tested
  // first because it is also a TCustomEdit (field takes both), and the edit is picked out by its
  // "Type here" text.
  std::function<void(TWinControl*)> find = [&](TWinControl* parent) {
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      if (auto* m = dynamic_cast<TCustomMemo*>(c)) memo = m;
      else if (auto* e = dynamic_cast<TCustomEdit*>(c); e && e->Text() == "Type here") edit = e;
      if (auto* w = dynamic_cast<TWinControl*>(c)) find(w);
    }
  };
  find(form);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(memo, nullptr);
  // The edit and the memo are on the general-controls page.
  Input.Click(form->PageSwitcher()->Buttons(1));
  auto field = [](TCustomEdit* c) {
    // The pixel 3 in from the bottom-right client corner is the field's fill, away from any text.
    return Desktop().PixelAt(c->ClientToScreen(TPoint(c->ClientWidth() - 3, c->ClientHeight() - 3)));
  };
  EXPECT_EQ(field(edit), ColorToRGB(clWindow));
  EXPECT_EQ(field(memo), ColorToRGB(clWindow));
  ClickStyle("Obsidian");
  // The expected dark fill is the active style's scEdit colour, converted to RGB to compare with
  // the desktop pixel.
  const TColorRef dark = ColorToRGB(TStyleManager::ActiveStyle()->GetStyleColor(scEdit));
  EXPECT_EQ(field(edit), dark);
  EXPECT_EQ(field(memo), dark);
}

// ---- Headless pages ----------------------------------------------------------------------------

class HeadlessPagesTest : public ShowcaseFormTest {
 protected:
  void SetUp() override {
    ShowcaseFormTest::SetUp();
    // The folder name carries the process id and is removed before and after each test, so
    // leftovers from an earlier run cannot make files appear already written.
    folder = std::filesystem::temp_directory_path() / ("varnix-demo-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    ShowcaseFormTest::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(HeadlessPagesTest, OnePicturePerPageAndStateAndStyleInAFolderMadeOnTheWay) {
  const auto nested = folder / "a" / "b";
  // Neither "a" nor "b" exists yet, so WriteHeadlessPages must create the whole chain.
  const std::vector<std::string> written = WriteHeadlessPages(form, nested.string());
  const std::vector<String> styles = TStyleManager::StyleNames();
  // Each style contributes grid, controls and tree pictures, then one grid picture per grid state,
  // in that order; style i therefore starts at perStyle * i.
  const size_t perStyle = 3 + GridPageStateCount;
  ASSERT_EQ(written.size(), perStyle * styles.size());
  for (size_t i = 0; i < styles.size(); ++i) {
    const std::string style = StyleFileName(styles[i]);
    const size_t at = perStyle * i;
    EXPECT_EQ(written[at], (nested / ("grid-" + style + ".png")).string());
    EXPECT_EQ(written[at + 1], (nested / ("controls-" + style + ".png")).string());
    EXPECT_EQ(written[at + 2], (nested / ("tree-" + style + ".png")).string());
    for (size_t s = 0; s < GridPageStateCount; ++s)
      EXPECT_EQ(written[at + 3 + s], (nested / ("grid-" + std::string(GridPageStates[s].Name) + "-" + style + ".png")).string());
  }
  // Each listed path must exist as a non-empty file; file_size throws if the path is missing.
  for (const std::string& path : written) EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive()) << "the system style comes back after";
  // After writing, the system style and the grid page that was showing before must both be back.
  EXPECT_EQ(form->ActivePage(), spGrid) << "the page shown before comes back after";
}

TEST_F(HeadlessPagesTest, AFolderThatCannotBeMadeRaises) {
  std::filesystem::create_directories(folder);
  // Placing an ordinary file where a folder is needed makes creating "pages" beneath it fail,
  // which must surface as EInOutError with the system style still active.
  std::ofstream(folder / "file") << "not a folder";
  EXPECT_THROW(WriteHeadlessPages(form, (folder / "file" / "pages").string()), EInOutError);
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
}

}  // namespace
