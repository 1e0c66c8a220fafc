// The grid settings that the calculator and the calendar popups share: no editing, no
// indicator, no resizing, a footer row without a box, nothing calculated in the background,
// no selected-row colour, no scroll bars and no hints.
#pragma once
#include "editors/VnDBDropDown.h"
#include "platform/ui/Hints.h"

namespace VnDBDataList {

inline void SetupDataListPopupGrid(VnDBDropDown::TVnDBPopupList* list, VnDBGrids::TVnDBGridOptions lose,
                                   VnDBGrids::TVnDBGridOptions gain) {
  using namespace VnDBGrids;
  list->SetOptions((list->Options() - lose) + gain);
  list->SetOptionsEx((list->OptionsEx() + TVnDBGridOptionsEx{dgTotalFooter}) -
                     TVnDBGridOptionsEx{dgTotalFooterBox, dgAutoUpdateTotals, dgDelayUpdateTotals, dgCalcSelectedRows,
                                        dgDelaySelectedRows, dgAutoUpdateSequence, dgDelayUpdateSequence});
  list->SetOptionsExt(list->OptionsExt() - TVnDBGridOptionsExt{dgAutoUpdateListItems, dgDelayUpdateListItems});
  list->SetSelectRowColor(vcl::clNone);
  list->SetScrollBars(vcl::ssNone);
  list->SetStretchMode(false);
  list->SetShowHint(false);
}

// The popup is drawn themed: a fixed theme is chosen and themes are on.
inline bool DataListPopupThemed(VnDBDropDown::TVnDBPopupList* list) {
  return list->FixedTheme() != VnDBGrids::ftNone && list->ThemesEnabled();
}

// The popup takes the look of the grid it drops down from.
inline void CopyDataListGridLook(VnDBDropDown::TVnDBPopupList* list, VnDBGrids::TVnCustomDBGrid* grid,
                                 VnDBGrids::TVnColumn* column = nullptr) {
  using namespace VnDBGrids;
  // A right-to-left grid hands the column's own reading order on.
  if (column && grid->UseRightToLeftAlignment())
    list->SetBiDiMode(grid->UseRightToLeftAlignmentForColumn(column) ? bdRightToLeft : bdLeftToRight);
  else
    list->SetParentBiDiMode(true);
  list->SetColor(grid->Color());
  list->SetFixedColor(grid->FixedColor());
  list->SetFixedStyle(grid->FixedStyle());
  list->SetFixedTheme(grid->FixedTheme());
  list->SetGradient(grid->Gradient());
  list->SetGridStyle(grid->GridStyle());
  list->SetHighlightText(grid->HighlightText());
  list->SetImeMode(grid->ImeMode());
  list->SetImeName(grid->ImeName());
  list->SetListBorder(grid->ListBorder());
  list->SetSelectCellColor(grid->SelectCellColor() == vcl::clNone ? vcl::clDefault : grid->SelectCellColor());
  list->SetStyleElements(grid->StyleElements());
  list->SetSystemStyleElements(grid->SystemStyleElements());
  list->SwitchOptionsExt({dgForceSystemTheme}, grid->OptionsExt().Contains(dgForceSystemTheme));
}

// A control's custom hint as it shows: its own, else (while it follows its parent) its parent's;
// a grid answers with its own setting.
inline vcl::TCustomHint* EffectiveCustomHint(vcl::TControl* control) {
  for (; control; control = control->Parent()) {
    if (auto* grid = dynamic_cast<VnDBGrids::TVnCustomDBGrid*>(control)) return grid->CustomHint();
    if (auto* hint = dynamic_cast<vcl::TCustomHint*>(control->CustomHint())) return hint;
    if (!control->ParentCustomHint()) return nullptr;
  }
  return nullptr;
}

// The lookup list's scroll bars look like the grid's.
inline void CopyDataListScrollLook(VnDBDropDown::TVnDBPopupList* list, VnDBGrids::TVnCustomDBGrid* grid) {
  VnDBGrids::TVnScrollProp* scroll = list->ScrollProp();
  const VnDBGrids::TVnScrollProp* from = grid->ScrollProp();
  scroll->SetColor(from->Color());
  scroll->SetStyle(from->Style());
  scroll->SetThumbBar(from->ThumbBar());
  scroll->SetWinXPMode(from->WinXPMode());
}

}  // namespace VnDBDataList
