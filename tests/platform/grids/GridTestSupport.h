// A headless desktop with fixed text metrics and a string grid placed in a window, drawn
// classic unless a test asks otherwise: 5 x 5 cells of 64 x 24 pixels with 1-pixel lines and
// one fixed row and column, so cell (c, r) with c, r >= 1 starts at (65 * c, 25 * r).
#pragma once
#include <gtest/gtest.h>

#include "platform/gfx/Colors.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/grids/Grids.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace gridtest {
using namespace vcl;

class GridDesktopTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    window = MakeWindow(100, 100, 700, 500);
  }
  // A grid at (10, 10) whose client area is clientWidth x clientHeight (no border).
  template <class T = TStringGrid>
  T* PlaceGrid(Integer clientWidth = 400, Integer clientHeight = 200, TScrollStyle bars = ssNone) {
    auto* grid = T::Create(window);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollBars(bars);
    grid->SetDrawingStyle(gdsClassic);
    grid->SetBounds(10, 10, clientWidth, clientHeight);
    grid->SetParent(window);
    Pump();
    return grid;
  }
  // The middle of a cell, in the grid's client coordinates.
  static TPoint CellCenter(TCustomGrid* grid, Integer col, Integer row) {
    const TRect r = grid->CellRect(col, row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  TColorRef PixelOf(TControl* control, Integer x, Integer y) {
    return Desktop().PixelAt(control->ClientToScreen(TPoint(x, y)));
  }
  void ClickCell(TCustomGrid* grid, Integer col, Integer row, TShiftState shift = {}) {
    Input.Click(grid, CellCenter(grid, col, row), mbLeft, shift);
    Input.Wait(1000);  // no double click with the next one
  }
  void Drag(TControl* control, TPoint from, TPoint to, Integer steps = 4) {
    Input.Drag(control->ClientToScreen(from), control->ClientToScreen(to), steps);
  }
  void Key(Word key, TShiftState shift = {}) { Input.Key(key, shift); }

  vcl::TTextMetricsScope metrics{vcl::CreateFixedTextMetrics(6, 13)};
  uitest::TTestWindow* window = nullptr;
};

}  // namespace gridtest
