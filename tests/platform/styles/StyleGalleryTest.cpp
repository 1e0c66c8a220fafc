// Draws every element family in every state under each style into a PNG sheet in the build tree
// (style-gallery/<style>.png next to the test program), for people to look at.
#include <filesystem>

#include "platform/gfx/BufferDC.h"
#include "tests/platform/styles/StyleTestSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

// Sheet geometry in pixels; the sheet width is 96 + 24 * 46 = 1200.
constexpr Integer LabelWidth = 96, CellWidth = 46, CellHeight = 30, PerLine = 24;

std::filesystem::path GalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "style-gallery";
}

// Lines the sheet needs: each family takes ceil(members / PerLine) lines.
Integer LineCount() {
  Integer lines = 0;
  for (Integer f = 0; f < ThemedElementCount; ++f)
    lines += (static_cast<Integer>(FamilyElements(static_cast<TThemedElement>(f)).size()) + PerLine - 1) / PerLine;
  return lines;
}

// Fills the background with the style's window colour, then gives each family a row with its name
// in the label column and its elements left to right, wrapping after PerLine cells. Each cell is
// inset 3 pixels on every side, so elements are drawn into 40 x 24.
void DrawSheet(TCustomStyleServices* s, HDC dc, Integer width, Integer height) {
  HBRUSH back = CreateSolidBrush(s->ColorToRGB(s->GetStyleColor(scWindow)));
  FillRect(dc, Rect(0, 0, width, height), back);
  DeleteObject(back);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s->ColorToRGB(s->GetStyleFontColor(sfWindowTextNormal)));
  Integer line = 0;
  for (Integer f = 0; f < ThemedElementCount; ++f) {
    const auto family = static_cast<TThemedElement>(f);
    TRect label = Rect(4, line * CellHeight, LabelWidth, (line + 1) * CellHeight);
    DrawText(dc, ElementFamilyName(family), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    Integer column = 0;
    for (const TElementInfo* e : FamilyElements(family)) {
      if (column == PerLine) {
        column = 0;
        ++line;
      }
      const TRect cell = Bounds(LabelWidth + column * CellWidth + 3, line * CellHeight + 3, CellWidth - 6,
                                CellHeight - 6);
      const TThemedElementDetails d = TCustomStyleServices::Details(family, e->Ordinal);
      s->DrawElement(dc, d, cell);
      // Elements whose shape is shNone get sample text, drawn with DrawText for that element.
      if (e->Shape == shNone) {
        TRect text = cell;
        s->DrawText(dc, d, "Abc", text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      ++column;
    }
    ++line;
  }
}

TEST(StyleGallery, WritesASheetPerStyle) {
  std::filesystem::create_directories(GalleryDir());
  const Integer width = LabelWidth + PerLine * CellWidth, height = LineCount() * CellHeight;
  // Every registered style gets its own file named after it, the system style Windows included.
  for (const String& name : TStyleManager::StyleNames()) {
    TCustomStyleServices* s = TStyleManager::Style(name);
    TBufferDC sheet(width, height);
    DrawSheet(s, sheet.DC(), width, height);
    const auto file = GalleryDir() / (name + ".png");
    EXPECT_TRUE(SaveDCToPng(sheet.DC(), file.string())) << file;
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 2000u) << "a sheet with pictures on it";
  }
}

}  // namespace
