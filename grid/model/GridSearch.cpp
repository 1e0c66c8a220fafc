#include "grid/model/GridSearch.h"

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

TVnDBGridSearch::TVnDBGridSearch(TVnCustomDBGrid* grid) : FGrid(grid), FList(TStringList::Create()) {}

TVnDBGridSearch::~TVnDBGridSearch() { vcl::FreeAndNil(FList); }

TPersistent* TVnDBGridSearch::GetOwner() { return FGrid; }

void TVnDBGridSearch::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridSearch*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  SetActive(other->FActive);
  SetColor(other->FColor);
  FIncremental = other->FIncremental;
  SetListWidth(other->FListWidth);
  SetOptions(other->FOptions);
  SetPanelColor(other->FPanelColor);
  SetPanelOnTop(other->FPanelOnTop);
  SetPermanent(other->FPermanent);
  SetText(other->FText);
  SetVisibleOptions(other->FVisibleOptions);
  SetPanelVisible(other->FPanelVisible);
}

void TVnDBGridSearch::SetActive(bool value) {
  if (value == FActive) return;
  FActive = value;
  if (!FText.empty() && FGrid) FGrid->LayoutChanged();
}

void TVnDBGridSearch::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  if (Visible() && FGrid) FGrid->LayoutChanged();
}

void TVnDBGridSearch::SetListWidth(Integer value) {
  if (value <= 0) value = 104;
  if (value < 80) value = 80;
  FListWidth = value;
  // GAP: the shown search panel is rebuilt once the grid tools provide it.
}

void TVnDBGridSearch::SetOptions(TVnSearchOptions value) {
  if (value == FOptions) return;
  const TVnSearchOptions changed = FOptions ^ value;
  FOptions = value;
  if (FGrid && (changed.Contains(soFilterRows) ||
                (FilterActive() && !(changed * TVnSearchOptions{soCaseSensitive, soWholeWords, soCurrentCol}).Empty())))
    FGrid->FilterChanged();
  if (Visible() && FGrid) FGrid->LayoutChanged();
}

void TVnDBGridSearch::SwitchOptions(TVnSearchOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}

void TVnDBGridSearch::SetVisibleOptions(TVnSearchOptions value) { FVisibleOptions = value - soSkipMessage; }

void TVnDBGridSearch::SwitchVisibleOptions(TVnSearchOptions part, bool state) {
  SetVisibleOptions(state ? FVisibleOptions + part : FVisibleOptions - part);
}

void TVnDBGridSearch::SetPanelColor(TColor value) { FPanelColor = value; }

bool TVnDBGridSearch::PanelOnTop() const {
  if (!FGrid || FGrid->IsDesigning()) return FPanelOnTop;
  return FPanelOnTop && !FGrid->IsCustomStyleActive();
}

void TVnDBGridSearch::SetPanelOnTop(bool value) { FPanelOnTop = value; }

// GAP: showing and closing the panel comes with the search panel of the grid tools.
void TVnDBGridSearch::SetPanelVisible(bool value) { FPanelVisible = value; }

void TVnDBGridSearch::SetText(const String& value) {
  if (value == FText) return;
  FText = value;
  if (!FGrid) return;
  if (FOptions.Contains(soFilterRows)) FGrid->FilterChanged();
  if (FActive) FGrid->LayoutChanged();
}

}  // namespace VnDBGrids
