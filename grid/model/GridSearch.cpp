/*
 * Keeps the grid's search settings and passes each change on to the owning grid. Most setters here
 * return early on an unchanged value, store the new one, then ask the grid for only what the
 * change needs: a new layout when the highlight of found text can change, a new filter pass when
 * row filtering is affected, or closing and reopening a showing search panel so it is built with
 * the new settings. With a null grid, a change is only stored.
 */
#include "grid/model/GridSearch.h"

#include "grid/control/DBGrid.h"
#include "platform/stdctrls/Panel.h"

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
  // The panel's visibility is copied last, so a panel it opens is built from the settings already
  // copied rather than being rebuilt by each later setter.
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
  // Found text is only highlighted when there is search text, so toggling Active with empty text
  // needs no new layout.
  if (!FText.empty() && FGrid) FGrid->LayoutChanged();
}

void TVnDBGridSearch::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  if (Visible() && FGrid) FGrid->LayoutChanged();
}

void TVnDBGridSearch::SetListWidth(Integer value) {
  // Zero or a negative width means the default 104, and widths below 80 are raised to 80: 0
  // becomes 104, 50 becomes 80, 120 stays 120.
  if (value <= 0) value = 104;
  if (value < 80) value = 80;
  if (value == FListWidth) return;
  FListWidth = value;
  RebuildPanel();
}

void TVnDBGridSearch::RebuildPanel() {
  if (!FGrid || !FGrid->SearchPanelVisible()) return;
  FGrid->CloseSearchPanel();
  FGrid->ShowSearchPanel();
}

void TVnDBGridSearch::SetOptions(TVnSearchOptions value) {
  if (value == FOptions) return;
  // changed holds the options that differ. Toggling soFilterRows always refilters. Toggling
  // soCaseSensitive, soWholeWords or soCurrentCol refilters only while a non-empty text filters
  // rows, and toggling soWrapAround never refilters.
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

void TVnDBGridSearch::SetVisibleOptions(TVnSearchOptions value) {
  // soSkipMessage is always dropped, so it can never be a visible option.
  value = value - soSkipMessage;
  if (value == FVisibleOptions) return;
  FVisibleOptions = value;
  RebuildPanel();
}

void TVnDBGridSearch::SwitchVisibleOptions(TVnSearchOptions part, bool state) {
  SetVisibleOptions(state ? FVisibleOptions + part : FVisibleOptions - part);
}

void TVnDBGridSearch::SetPanelColor(TColor value) {
  if (value == FPanelColor) return;
  FPanelColor = value;
  // Only a panel that is showing is recolored. clDefault makes the panel take its parent's color
  // again instead of keeping the previous one.
  TCustomPanel* panel = FGrid && FGrid->SearchPanelVisible() ? FGrid->SearchPanel() : nullptr;
  if (!panel) return;
  if (value == clDefault)
    panel->SetParentColor(true);
  else
    panel->SetColor(value);
}

bool TVnDBGridSearch::PanelOnTop() const {
  // At design time, or with no grid, the stored choice is returned as it is. At run time an active
  // custom style turns the top placement off.
  if (!FGrid || FGrid->IsDesigning()) return FPanelOnTop;
  return FPanelOnTop && !FGrid->IsCustomStyleActive();
}

void TVnDBGridSearch::SetPanelOnTop(bool value) {
  if (value == FPanelOnTop) return;
  FPanelOnTop = value;
  RebuildPanel();
}

void TVnDBGridSearch::SetPermanent(bool value) {
  if (value == FPermanent) return;
  FPermanent = value;
  RebuildPanel();
}

// The grid shows the panel after loading when it is to be visible.
void TVnDBGridSearch::SetPanelVisible(bool value) {
  if (value == FPanelVisible) return;
  FPanelVisible = value;
  // At design time only the flag changes.
  if (!FGrid || FGrid->IsDesigning() || FGrid->IsLoading()) return;
  if (value)
    FGrid->ShowSearchPanel();
  else
    FGrid->CloseSearchPanel();
}

void TVnDBGridSearch::SetText(const String& value) {
  if (value == FText) return;
  FText = value;
  if (!FGrid) return;
  // The text decides which rows pass only when rows are filtered by it.
  if (FOptions.Contains(soFilterRows)) FGrid->FilterChanged();
  if (FActive) FGrid->LayoutChanged();
}

}  // namespace VnDBGrids
