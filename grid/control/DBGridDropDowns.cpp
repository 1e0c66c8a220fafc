// Drop-downs below a title or the current cell: the filter form and filter list of a column
// (through the grid tools), a drop-down menu, and the place they open at; the look of hot title
// buttons.
#include "grid/control/DBGrid.h"
#include "grid/control/GridDropDownHooks.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

// Created on first use and shared by the program; each hook stays empty until something installs
// it.
TGridDropDownHooks& GridDropDownHooks() {
  static TGridDropDownHooks hooks;
  return hooks;
}

bool TVnCustomDBGrid::RunDropDown(bool title, const std::function<bool()>& open) {
  auto alive = AliveToken();
  // A pressed title button or a drag stops here; the drop-down takes the mouse.
  Perform(WM_CANCELMODE, 0, 0);
  if (!*alive) return false;
  if (title) HideEditor();
  // Whatever open does, even throwing, the editor is shown again afterwards, but only while the
  // token says the grid still exists.
  auto show = Finally([this, alive] {
    if (*alive) AlwaysShowEditor();
  });
  return open();
}

bool TVnCustomDBGrid::DropDownForm(TVnColumn* column, bool title) {
  // Filter forms and filter lists open only below a title.
  if (!column || !title) return false;
  const TVnDBGridFilterFormClass cls = GetFilterFormClass();
  const TVnDBGridFilterFormClass base = GridClassHooks().FilterFormClass;
  auto show = GridDropDownHooks().ShowFilterForm;
  // The class from the overridable getter must descend from the installed one, and a show hook
  // must exist, or nothing opens.
  if (!cls || !base || !cls->InheritsFrom(base) || !show) return false;
  return RunDropDown(title, [&] {
    show(cls, this, column);
    return true;
  });
}

bool TVnCustomDBGrid::DropDownList(TVnColumn* column, bool title) {
  if (!column || !title) return false;
  const TVnDBGridFilterListClass cls = GetFilterListClass();
  const TVnDBGridFilterListClass base = GridClassHooks().FilterListClass;
  auto drop = GridDropDownHooks().DropFilterList;
  if (!cls || !base || !cls->InheritsFrom(base) || !drop) return false;
  return RunDropDown(title, [&] {
    drop(cls, this, column, DropDownRect(column, true));
    return true;
  });
}

bool TVnCustomDBGrid::DropDownMenu(TVnColumn* column, bool title, TPopupMenu* popupMenu) {
  TPopupMenu* menu = popupMenu;
  if (!menu) {
    // With no menu given, a title uses its column's title menu or, without a column, the filler
    // menu; a cell uses its column's menu or the indicator menu.
    if (title)
      menu = column ? column->Title()->DropDownMenu() : FFillerPopupMenu;
    else
      menu = column ? column->DropDownMenu() : FIndicatorPopupMenu;
  }
  if (!menu) return false;
  return RunDropDown(title, [&] {
    menu->SetPopupComponent(this);
    const TPoint at = DropDownPoint(column, title);
    menu->Popup(at.X, at.Y);
    return true;
  });
}

namespace {

// The title cell of the column at its own level, or its cell in the current row.
TRect DropDownPlaceOf(TVnCustomDBGrid* grid, TVnColumn* column, bool title) {
  if (title) {
    TVnColumn* owner = nullptr;
    // Only the rectangle is used; the owner the call reports is ignored.
    return grid->CalcTitleRect(column, column->Depth(), owner);
  }
  return grid->CellRect(grid->DataToRawColumn(column->Index()), grid->Row());
}

}  // namespace

TPoint TVnCustomDBGrid::DropDownPoint(TVnColumn* column, bool title) {
  const bool rightToLeft = UseRightToLeftAlignment();
  TPoint point;
  if (column) {
    const TRect place = DropDownPlaceOf(this, column, title);
    // Right to left the drop-down is anchored at the place's right edge, and it opens just below
    // the row line.
    point.X = rightToLeft ? place.Right : place.Left;
    point.Y = place.Bottom + GetRowLineWidth();
  } else {
    // Without a column it starts at the client edge, under the titles or under the current row.
    point.X = rightToLeft ? ClientWidth() : 0;
    point.Y = title ? GetTitleHeight() : CellRect(0, Row()).Bottom + GetRowLineWidth();
  }
  return ClientToScreen(point);
}

TRect TVnCustomDBGrid::DropDownRect(TVnColumn* column, bool title) {
  TRect rect;
  if (column) {
    rect = DropDownPlaceOf(this, column, title);
  } else if (title) {
    rect = CellRect(0, 0);
    rect.Bottom = rect.Top + GetTitleHeight() - 1;
  } else {
    rect = CellRect(0, Row());
  }
  // The place grows one pixel sideways, is trimmed one at top and bottom, then is extended by a
  // grid line: a title cell 10, 0, 110, 20 with a line of 1 becomes 9, 1, 111, 20.
  rect.Left -= 1;
  rect.Right += 1;
  rect.Top += 1;
  rect.Bottom -= 1;
  rect.Bottom += GetGridLineWidth();
  return rect;
}

THotButtons TVnCustomDBGrid::HotButtonsStyle() {
  // A chosen style is kept; on automatic the fixed style picks one, and any fixed style not listed
  // gives the bump look.
  if (FHotButtons != hbAuto) return FHotButtons;
  switch (FFixedStyle) {
    case fsDefault: case fsSoft: return hbBump;
    case fsNice: case fsFlat: return hbRaised;
    case fsGreat: case fsGray: return hbLowered;
    case fsFine: case fsMild: return hbTile;
  }
  return hbBump;
}

}  // namespace VnDBGrids
