/*
 * Tests TStyleManager, the registry of named styles and the single active one. The tests cover the
 * built-in styles, switching by name or object, rejecting unknown or duplicate names, loading
 * styles from files and strings, and unregistering. Failing calls are checked to leave the
 * registered names and the active style unchanged. TempFile writes per-process files that TearDown
 * deletes.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/styles/StyleTestSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

class StyleManager : public StyleTest {
 protected:
  // Files go in a directory named after the process id. TearDown removes only the files; the
  // directory stays.
  String TempFile(const String& name, const String& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("vstyles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const String path = (dir / name).string();
    std::ofstream(path) << text;
    FFiles.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const String& f : FFiles) std::filesystem::remove(f);
    StyleTest::TearDown();
  }
  std::vector<String> FFiles;
};

TEST_F(StyleManager, OurStylesAreRegisteredAndTheSystemStyleIsActive) {
  // The order is part of the check, with the system style Windows listed first.
  EXPECT_EQ(TStyleManager::StyleNames(), (std::vector<String>{"Windows", "Carbon", "Obsidian", "Luna", "Glossy"}));
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
  EXPECT_TRUE(TStyleManager::ActiveStyle()->IsSystemStyle());
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  // Style looks names up without regard to case.
  EXPECT_EQ(TStyleManager::SystemStyle(), TStyleManager::Style("windows"));
}

TEST_F(StyleManager, SetStyleSwitchesAndFindsNamesWithoutCase) {
  TStyleManager::SetStyle("carbon");
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Carbon");
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(StyleServices(), TStyleManager::Style("Carbon"));
  TStyleManager::SetStyle(TStyleManager::Style("Luna"));
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Luna");
  TStyleManager::SetStyle("Windows");
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
}

TEST_F(StyleManager, UnknownNameRaisesAndChangesNothing) {
  TStyleManager::SetStyle("Obsidian");
  EXPECT_THROW(TStyleManager::SetStyle("Amethyst Kamri"), ECustomStyleException);
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Obsidian");
  // TrySetStyle reports an unknown name, here an empty one, by returning false instead of raising.
  EXPECT_FALSE(TStyleManager::TrySetStyle(""));
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Obsidian");
  // A null style object raises the same exception as an unknown name.
  EXPECT_THROW(TStyleManager::SetStyle(static_cast<TCustomStyleServices*>(nullptr)), ECustomStyleException);
}

TEST_F(StyleManager, DarkAndLightStyles) {
  for (const char* name : CustomStyleNames) {
    auto* style = dynamic_cast<TDataStyleServices*>(TStyleManager::Style(name));
    ASSERT_NE(style, nullptr) << name;
    const bool dark = String(name) == "Carbon" || String(name) == "Obsidian";
    EXPECT_EQ(style->Definition().Dark, dark) << name;
    // The window colour follows: dark styles show light text on dark windows.
    Word h, window, text, s;
    // Only the luminance output of each conversion is compared, so dark means the window is darker
    // than its text.
    ColorRGBToHLS(style->ColorToRGB(clWindow), h, window, s);
    ColorRGBToHLS(style->ColorToRGB(clWindowText), h, text, s);
    EXPECT_EQ(window < text, dark) << name;
  }
}

// Controls that paint in system colours must look right under every custom style.
TEST_F(StyleManager, CustomStylesMapTheSystemColoursControlsPaintWith) {
  const TColor used[] = {clBtnFace,  clBtnText,       clWindow,   clWindowText, clHighlight, clHighlightText,
                         clGrayText, clBtnShadow,     clBtnHighlight, cl3DLight, cl3DDkShadow, clWindowFrame,
                         clInfoBk,   clInfoText,      clMenu,     clMenuText,   clActiveCaption, clCaptionText};
  for (const char* name : CustomStyleNames)
    for (TColor c : used) EXPECT_GE(TStyleManager::Style(name)->GetSystemColor(c), 0) << name << " " << ColorToString(c);
}

TEST_F(StyleManager, LoadsAStyleFile) {
  const String file = TempFile("dusk.vsty", "[Style]\nName = Dusk\nDark = true\n[StyleColors]\nPanel = #202020\n");
  String name;
  // IsValidStyle parses the file and reports its name without registering it, which is why the
  // LoadFromFile below still succeeds.
  EXPECT_TRUE(TStyleManager::IsValidStyle(file, &name));
  EXPECT_EQ(name, "Dusk");
  EXPECT_EQ(TStyleManager::LoadFromFile(file), "Dusk");
  TStyleManager::SetStyle("Dusk");
  // The bytes of #202020 are all equal, so the byte swap leaves 0x202020.
  EXPECT_EQ(StyleServices()->GetStyleColor(scPanel), TColor(0x202020));
  // Loading the same file again raises because the name Dusk is already taken.
  EXPECT_THROW(TStyleManager::LoadFromFile(file), EDuplicateStyleException);
}

TEST_F(StyleManager, MalformedFileRaisesAndLeavesEverythingAsItWas) {
  TStyleManager::SetStyle("Glossy");
  const auto before = TStyleManager::StyleNames();
  const String file = TempFile("broken.vsty", "[Style]\nName = Broken\n[Grid.Cell]\nFill = purple\n");
  EXPECT_FALSE(TStyleManager::IsValidStyle(file));
  try {
    TStyleManager::LoadFromFile(file);
    FAIL();
  } catch (const EStyleFileError& e) {
    EXPECT_EQ(e.Line(), 4);
    EXPECT_NE(e.Message().find("broken.vsty"), String::npos);
  }
  EXPECT_EQ(TStyleManager::StyleNames(), before);
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Glossy");
}

TEST_F(StyleManager, NameOfABuiltInStyleCannotBeTakenTwice) {
  // Names clash regardless of case, so LUNA collides with the built-in Luna.
  EXPECT_THROW(TStyleManager::LoadFromString("[Style]\nName = LUNA\n", "luna2"), EDuplicateStyleException);
}

TEST_F(StyleManager, UnregisteringTheActiveStyleBringsBackTheSystemStyle) {
  TStyleManager::LoadFromString("[Style]\nName = Temp\n", "temp");
  TStyleManager::SetStyle("Temp");
  // The name "temp" finds the style loaded as Temp; because Temp was active, the system style
  // Windows takes over.
  EXPECT_TRUE(TStyleManager::UnregisterStyle("temp"));
  EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
  EXPECT_EQ(TStyleManager::Style("Temp"), nullptr);
  // Built-in styles and names never registered are not removed and return false.
  EXPECT_FALSE(TStyleManager::UnregisterStyle("Carbon")) << "our own styles stay";
  EXPECT_FALSE(TStyleManager::UnregisterStyle("Windows"));
  EXPECT_FALSE(TStyleManager::UnregisterStyle("nothing"));
}

}  // namespace
