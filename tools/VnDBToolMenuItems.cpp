// TVnDBGridToolMenu: which items show, which are enabled and checked, the separators, and what
// each item does to the grid.
#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Cursors.h"
#include "tools/VnDBToolMenu.h"

namespace VnDBToolMenu {

using namespace VnDBGrids;

// ---- The state terms ----

bool TVnDBGridToolMenu::HasData() const { return FDBGrid && FDBGrid->DataSource() && FDBGrid->DataSource()->DataSet(); }

// HasData is tested first, so a missing data source or dataset is never dereferenced.
bool TVnDBGridToolMenu::IsOpen() const { return HasData() && FDBGrid->DataSource()->DataSet()->Active(); }

// Ready means the data is open or the columns are customized. Customized columns keep the column
// and settings commands usable while the dataset is closed.
bool TVnDBGridToolMenu::IsReady() const { return IsOpen() || FDBGrid->Columns()->State() == csCustomized; }

// Width commands need open data and widths that are not stretched to fit the grid.
bool TVnDBGridToolMenu::NoStretch() const { return IsOpen() && !FDBGrid->StretchMode(); }

// Clearing and saving filters need at least one filter column.
bool TVnDBGridToolMenu::HasFilters() const { return IsReady() && !FDBGrid->FilterGrid()->Columns().empty(); }

// ---- Popup ----

void TVnDBGridToolMenu::ToolMenuPopup(TObject* sender) {
  if (!FDBGrid) return;
  TVnDBGridFilter* filter = FDBGrid->FilterGrid();
  // Each state term is computed once here, so every item in this popup is judged against the same
  // state.
  const bool open = IsOpen(), ready = IsReady(), noStretch = NoStretch(), hasFilters = HasFilters();
  const TVnDBGridOptions options = FDBGrid->Options();
  const TMultiSelectOptions multi = FDBGrid->MultiSelectOptions();
  const TGridDrawingOptions drawing = FDBGrid->DrawingOptions();
  const TVnSettingsOptions settings = FDBGrid->Settings()->Options();
  // This switches the settings to the registry and reads it on every popup.
  const bool inRegistry = ExistsSettingsInRegistry();

  // Open is enabled only when there is a dataset and it is closed; Close is the reverse.
  FOpenMenuItem->SetEnabled(HasData() && !open);
  FRefreshMenuItem->SetEnabled(open);
  FShowColumnsMenuItem->SetEnabled(ready);
  FColumnsShowMenuItem->SetEnabled(ready);
  FColumnsStretchMenuItem->SetEnabled(open);
  FColumnsStretchMenuItem->SetChecked(FDBGrid->StretchMode());
  for (TMenuItem* item : {FColumnsDefaultWidthMenuItem, FColumnsOptimalWidthMenuItem, FColumnsIncludeTitlesMenuItem,
                          FColumnsIncludeButtonsMenuItem})
    item->SetEnabled(noStretch);
  // The check is inverted: titles are included while dgTitleWidthOff is absent.
  FColumnsIncludeTitlesMenuItem->SetChecked(!options.Contains(dgTitleWidthOff));
  FColumnsIncludeButtonsMenuItem->SetChecked(FIncludeButtons);
  // Loading from memory needs a stored list with at least one line; a null list counts as empty.
  FColumnsLoadMenuItem->SetEnabled(ready && FColumnSettings && FColumnSettings->Count() > 0);
  FColumnsSaveMenuItem->SetEnabled(ready);
  FColumnsLoadFromFileMenuItem->SetEnabled(ready);
  FColumnsSaveToFileMenuItem->SetEnabled(ready);

  // Both auto-filter items can be used only while filtering is on, and both are checked by
  // AutoFilter.
  for (TMenuItem* item : {FShowAutoFilterMenuItem, FAutoFilterActiveMenuItem}) {
    item->SetEnabled(filter->Filtered());
    item->SetChecked(filter->AutoFilter());
  }
  // Filtered is always enabled, so filtering can be switched on from any state.
  FAutoFilterFilteredMenuItem->SetEnabled(true);
  FAutoFilterFilteredMenuItem->SetChecked(filter->Filtered());
  FAutoFilterClearMenuItem->SetEnabled(hasFilters);
  FAutoFilterLoadMenuItem->SetEnabled(ready && FFilterSettings && FFilterSettings->Count() > 0);
  FAutoFilterSaveMenuItem->SetEnabled(hasFilters);
  FAutoFilterLoadFromFileMenuItem->SetEnabled(ready);
  FAutoFilterSaveToFileMenuItem->SetEnabled(hasFilters);

  FShowMultiSelectMenuItem->SetChecked(options.Contains(dgMultiSelect));
  // Both multi-select items show the same state; UpdateMenuItems lets at most one of them be
  // visible.
  FMultiSelectActiveMenuItem->SetChecked(options.Contains(dgMultiSelect));
  FMultiSelectRowsMenuItem->SetChecked(multi.Contains(msRows));
  FMultiSelectColsMenuItem->SetChecked(multi.Contains(msCols));
  FMultiSelectCellsMenuItem->SetChecked(multi.Contains(msCells));
  FMultiSelectFixedMenuItem->SetChecked(multi.Contains(msFixed));
  FSelectedRowMenuItem->SetChecked(drawing.Contains(gdoSelectedRow));
  FStripedRowsMenuItem->SetChecked(drawing.Contains(gdoStripedRows));
  FTreeViewMenuItem->SetChecked(FDBGrid->TreeView()->AutoActive());

  for (TMenuItem* item : {FSettingsLoadLayoutMenuItem, FSettingsSaveLayoutMenuItem})
    item->SetEnabled(settings.Contains(soUserSettings));
  FSettingsLoadLayoutMenuItem->SetChecked(settings.Contains(soLoadLayout));
  FSettingsSaveLayoutMenuItem->SetChecked(settings.Contains(soSaveLayout));
  FSettingsLoadMenuItem->SetEnabled(ready && FLayoutSettings && FLayoutSettings->Count() > 0);
  FSettingsSaveMenuItem->SetEnabled(ready);
  FSettingsEraseFromFileMenuItem->SetEnabled(true);
  FSettingsLoadFromFileMenuItem->SetEnabled(ready);
  FSettingsSaveToFileMenuItem->SetEnabled(ready);
  // Erasing needs only a stored layout. Loading from the registry also needs the grid to be ready.
  FSettingsEraseFromRegistryMenuItem->SetEnabled(inRegistry);
  FSettingsLoadFromRegistryMenuItem->SetEnabled(ready && inRegistry);
  FSettingsSaveToRegistryMenuItem->SetEnabled(ready);
  FCloseMenuItem->SetEnabled(open);

  // Visibility and separators are set after the enabled and checked states. The DoToolMenuPopup
  // hook comes last, so it sees the finished menu.
  UpdateMenuItems();
  DoToolMenuPopup(sender);
}

void TVnDBGridToolMenu::UpdateMenuItems() {
  if (!FDBGrid) return;
  const TVnDBGridToolMenuItems items = FDBGrid->ToolMenuItems();
  const TVnDBGridToolMenuSubItems sub = FDBGrid->ToolMenuSubItems();
  const TVnDBGridToolMenuSubItemsEx ex = FDBGrid->ToolMenuSubItemsEx();
  const TVnDBGridOptions options = FDBGrid->Options();
  const bool rowSelect = options.Contains(dgRowSelect);
  const bool settingsActive = FDBGrid->Settings()->Active();
  TVnDBGridTreeView* tree = FDBGrid->TreeView();

  // The top-level Show items first: the sub-items that stand in for them look at them.
  FShowColumnsMenuItem->SetVisible(items.Contains(tmShowColumns));
  FShowAutoFilterMenuItem->SetVisible(items.Contains(tmShowAutoFilter));
  FShowMultiSelectMenuItem->SetVisible(items.Contains(tmShowMultiSelect));

  FOpenMenuItem->SetVisible(items.Contains(tmOpen));
  FRefreshMenuItem->SetVisible(items.Contains(tmRefresh));
  FColumnsMenuItem->SetVisible(items.Contains(tmColumns));
  // The sub-item shows only when the top-level Show Columns item is hidden, so the command never
  // appears twice. Items in tmShowColumns with tmColumnsShow in sub gives the top-level item only.
  FColumnsShowMenuItem->SetVisible(sub.Contains(tmColumnsShow) && !FShowColumnsMenuItem->Visible());
  FColumnsStretchMenuItem->SetVisible(sub.Contains(tmColumnsStretch));
  FColumnsDefaultWidthMenuItem->SetVisible(sub.Contains(tmColumnsDefaultWidth));
  FColumnsOptimalWidthMenuItem->SetVisible(sub.Contains(tmColumnsOptimalWidth));
  // Including titles matters only when the grid shows titles.
  FColumnsIncludeTitlesMenuItem->SetVisible(sub.Contains(tmColumnsIncludeTitles) && options.Contains(dgTitles));
  FColumnsIncludeButtonsMenuItem->SetVisible(sub.Contains(tmColumnsIncludeButtons));
  FColumnsLoadMenuItem->SetVisible(sub.Contains(tmColumnsLoad));
  FColumnsSaveMenuItem->SetVisible(sub.Contains(tmColumnsSave));
  FColumnsLoadFromFileMenuItem->SetVisible(sub.Contains(tmColumnsLoadFromFile));
  FColumnsSaveToFileMenuItem->SetVisible(sub.Contains(tmColumnsSaveToFile));
  FAutoFilterMenuItem->SetVisible(items.Contains(tmAutoFilter));
  FAutoFilterActiveMenuItem->SetVisible(sub.Contains(tmAutoFilterActive) && !FShowAutoFilterMenuItem->Visible());
  FAutoFilterFilteredMenuItem->SetVisible(sub.Contains(tmAutoFilterFiltered));
  FAutoFilterClearMenuItem->SetVisible(sub.Contains(tmAutoFilterClear));
  FAutoFilterLoadMenuItem->SetVisible(sub.Contains(tmAutoFilterLoad));
  FAutoFilterSaveMenuItem->SetVisible(sub.Contains(tmAutoFilterSave));
  FAutoFilterLoadFromFileMenuItem->SetVisible(sub.Contains(tmAutoFilterLoadFromFile));
  FAutoFilterSaveToFileMenuItem->SetVisible(sub.Contains(tmAutoFilterSaveToFile));
  FMultiSelectMenuItem->SetVisible(items.Contains(tmMultiSelect));
  FMultiSelectActiveMenuItem->SetVisible(sub.Contains(tmMultiSelectActive) && !FShowMultiSelectMenuItem->Visible());
  FMultiSelectRowsMenuItem->SetVisible(sub.Contains(tmMultiSelectRows));
  // In row-select mode, column and cell selection and the selected-row drawing are hidden. The
  // fixed option also needs at least one fixed column.
  FMultiSelectColsMenuItem->SetVisible(sub.Contains(tmMultiSelectCols) && !rowSelect);
  FMultiSelectCellsMenuItem->SetVisible(sub.Contains(tmMultiSelectCells) && !rowSelect);
  FMultiSelectFixedMenuItem->SetVisible(sub.Contains(tmMultiSelectFixed) && !rowSelect && FDBGrid->FixedCols() >= 1);
  FSelectedRowMenuItem->SetVisible(items.Contains(tmSelectedRow) && !rowSelect);
  FStripedRowsMenuItem->SetVisible(items.Contains(tmStripedRows));
  // A tree view needs both key fields and parent fields.
  FTreeViewMenuItem->SetVisible(items.Contains(tmTreeView) && !tree->KeyFields().empty() &&
                                !tree->ParentFields().empty());
  FSettingsMenuItem->SetVisible(items.Contains(tmSettings));
  // The load and save layout switches show only while the settings are active.
  FSettingsLoadLayoutMenuItem->SetVisible(ex.Contains(tmSettingsLoadLayout) && settingsActive);
  FSettingsSaveLayoutMenuItem->SetVisible(ex.Contains(tmSettingsSaveLayout) && settingsActive);
  FSettingsLoadMenuItem->SetVisible(ex.Contains(tmSettingsLoad));
  FSettingsSaveMenuItem->SetVisible(ex.Contains(tmSettingsSave));
  FSettingsEraseFromFileMenuItem->SetVisible(ex.Contains(tmSettingsEraseFromFile));
  FSettingsLoadFromFileMenuItem->SetVisible(ex.Contains(tmSettingsLoadFromFile));
  FSettingsSaveToFileMenuItem->SetVisible(ex.Contains(tmSettingsSaveToFile));
  FSettingsEraseFromRegistryMenuItem->SetVisible(ex.Contains(tmSettingsEraseFromRegistry));
  FSettingsLoadFromRegistryMenuItem->SetVisible(ex.Contains(tmSettingsLoadFromRegistry));
  FSettingsSaveToRegistryMenuItem->SetVisible(ex.Contains(tmSettingsSaveToRegistry));
  FCloseMenuItem->SetVisible(items.Contains(tmClose));

  // The DoToolMenuUpdate hook may change visibility, so the separators are laid out only after it
  // has run.
  DoToolMenuUpdate(this);
  UpdateMenuBreak(Items());
}

// A separator shows only between two visible items of its level, and one at most there.
void TVnDBGridToolMenu::UpdateMenuBreak(TMenuItem* item) {
  TMenuItem* pending = nullptr;  // the first separator after the last visible item
  bool itemBefore = false;
  for (Integer i = 0; i < item->Count(); ++i) {
    TMenuItem* child = item->Items(i);
    // Every separator is hidden first. Only the first one after a visible item is kept as pending.
    if (child->IsLine()) {
      child->SetVisible(false);
      if (itemBefore && !pending) pending = child;
      continue;
    }
    // Sub-menus are laid out before their parent item is looked at.
    if (child->Count() > 0) UpdateMenuBreak(child);
    if (!child->Visible()) continue;
    // A pending separator shows only when a visible item follows it, so separators at the end stay
    // hidden. For A, -, -, hidden B, C, -: the first separator shows between A and C; the second
    // and the last stay hidden.
    if (pending) pending->SetVisible(true);
    pending = nullptr;
    itemBefore = true;
  }
}

// ---- Actions ----

void TVnDBGridToolMenu::AdjustWidths(bool optimal) {
  // While the columns are stretched nothing is changed, and the last choice is not recorded
  // either.
  if (FDBGrid->StretchMode()) return;
  FOptimalColumns = optimal;
  // Buttons count toward the width only for optimal widths when FIncludeButtons is set; default
  // widths always pass false.
  FDBGrid->AdjustColumnsWidth(optimal, FOptimalColumns && FIncludeButtons);
}

void TVnDBGridToolMenu::ToolMenuClick(TObject* sender) {
  if (!FDBGrid) return;
  TVnDBGridFilter* filter = FDBGrid->FilterGrid();
  TVnDBGridSettings* settings = FDBGrid->Settings();
  const TVnDBGridOptions options = FDBGrid->Options();
  const TMultiSelectOptions multi = FDBGrid->MultiSelectOptions();
  const TGridDrawingOptions drawing = FDBGrid->DrawingOptions();
  // The toggles invert the sets read before the click, not the live value.
  auto toggleMulti = [&](TMultiSelection part) { FDBGrid->SwitchMultiSelectOptions({part}, !multi.Contains(part)); };
  auto toggleDrawing = [&](TGridDrawingOption part) {
    FDBGrid->SwitchDrawingOptions({part}, !drawing.Contains(part));
  };
  auto toggleSettings = [&](TVnSettingsOption part) {
    settings->SwitchOptions({part}, !settings->Options().Contains(part));
  };

  // The sender is compared with each item in turn. Any other sender skips every branch and reaches
  // only DoToolMenuClick.
  if (sender == FOpenMenuItem) {
    // Opening and refreshing read the whole dataset: a large one takes a while.
    const TBusyCursor busy;
    if (HasData()) FDBGrid->DataSource()->DataSet()->Open();
  } else if (sender == FRefreshMenuItem) {
    const TBusyCursor busy;
    // Refresh passes the grid's key fields to RefreshDataSet.
    FDBGrid->RefreshDataSet(FDBGrid->KeyFields());
  } else if (sender == FShowColumnsMenuItem || sender == FColumnsShowMenuItem) {
    ShowColumnsDialog();
  } else if (sender == FColumnsStretchMenuItem) {
    FDBGrid->SetStretchMode(!FDBGrid->StretchMode());
  } else if (sender == FColumnsDefaultWidthMenuItem) {
    AdjustWidths(false);
  } else if (sender == FColumnsOptimalWidthMenuItem) {
    AdjustWidths(true);
  } else if (sender == FColumnsIncludeTitlesMenuItem) {
    if (!FDBGrid->StretchMode()) {
      // The titles flag is flipped and the optimal widths are computed again at once. That also
      // switches to optimal widths when default widths were the last choice.
      FDBGrid->SwitchOptions({dgTitleWidthOff}, !options.Contains(dgTitleWidthOff));
      AdjustWidths(true);
    }
  } else if (sender == FColumnsIncludeButtonsMenuItem) {
    if (!FDBGrid->StretchMode()) {
      // Flipping the buttons flag also recomputes optimal widths, and only while the columns are
      // not stretched.
      FIncludeButtons = !FIncludeButtons;
      AdjustWidths(true);
    }
  } else if (sender == FColumnsLoadMenuItem) {
    // Load hands the stored list to the columns; Save copies the columns' current settings into
    // that list with Assign.
    FDBGrid->Columns()->SetSettings(ColumnSettings());
  } else if (sender == FColumnsSaveMenuItem) {
    ColumnSettings()->Assign(FDBGrid->Columns()->GetSettings());
  } else if (sender == FColumnsLoadFromFileMenuItem) {
    ShowColumnsOpenDialog();
  } else if (sender == FColumnsSaveToFileMenuItem) {
    ShowColumnsSaveDialog();
  } else if (sender == FShowAutoFilterMenuItem || sender == FAutoFilterActiveMenuItem) {
    // Both auto-filter items flip the same flag.
    filter->SetAutoFilter(!filter->AutoFilter());
  } else if (sender == FAutoFilterFilteredMenuItem) {
    filter->SetFiltered(!filter->Filtered());
  } else if (sender == FAutoFilterClearMenuItem) {
    // Both filter sources, fsFilterList and fsFilterForm, are passed.
    filter->ClearAutoFilter({fsFilterList, fsFilterForm});
  } else if (sender == FAutoFilterLoadMenuItem) {
    filter->SetSettings(FilterSettings());
  } else if (sender == FAutoFilterSaveMenuItem) {
    FilterSettings()->Assign(filter->GetSettings());
  } else if (sender == FAutoFilterLoadFromFileMenuItem) {
    ShowFiltersOpenDialog();
  } else if (sender == FAutoFilterSaveToFileMenuItem) {
    ShowFiltersSaveDialog();
  } else if (sender == FShowMultiSelectMenuItem || sender == FMultiSelectActiveMenuItem) {
    // Both multi-select items flip the same dgMultiSelect option.
    FDBGrid->SwitchOptions({dgMultiSelect}, !options.Contains(dgMultiSelect));
  } else if (sender == FMultiSelectRowsMenuItem) {
    toggleMulti(msRows);
  } else if (sender == FMultiSelectColsMenuItem) {
    toggleMulti(msCols);
  } else if (sender == FMultiSelectCellsMenuItem) {
    toggleMulti(msCells);
  } else if (sender == FMultiSelectFixedMenuItem) {
    toggleMulti(msFixed);
  } else if (sender == FSelectedRowMenuItem) {
    toggleDrawing(gdoSelectedRow);
  } else if (sender == FStripedRowsMenuItem) {
    toggleDrawing(gdoStripedRows);
  } else if (sender == FTreeViewMenuItem) {
    // The grid's own cursor becomes an hourglass while the tree view switches. Finally restores it
    // even when switching throws.
    const TCursor cursor = FDBGrid->Cursor();
    FDBGrid->SetCursor(crHourGlass);
    auto restore = Finally([&] { FDBGrid->SetCursor(cursor); });
    FDBGrid->TreeView()->SetAutoActive(!FDBGrid->TreeView()->AutoActive());
  } else if (sender == FSettingsLoadLayoutMenuItem) {
    toggleSettings(soLoadLayout);
  } else if (sender == FSettingsSaveLayoutMenuItem) {
    toggleSettings(soSaveLayout);
  } else if (sender == FSettingsLoadMenuItem) {
    settings->SetLayout(LayoutSettings());
  } else if (sender == FSettingsSaveMenuItem) {
    LayoutSettings()->Assign(settings->GetLayout());
  } else if (sender == FSettingsEraseFromFileMenuItem) {
    ShowSettingsEraseDialog();
  } else if (sender == FSettingsLoadFromFileMenuItem) {
    ShowSettingsOpenDialog();
  } else if (sender == FSettingsSaveToFileMenuItem) {
    ShowSettingsSaveDialog();
  } else if (sender == FSettingsEraseFromRegistryMenuItem) {
    EraseSettingsFromRegistry();
  } else if (sender == FSettingsLoadFromRegistryMenuItem) {
    LoadSettingsFromRegistry();
  } else if (sender == FSettingsSaveToRegistryMenuItem) {
    SaveSettingsToRegistry();
  } else if (sender == FCloseMenuItem) {
    // Changes not yet posted are the user's to keep or drop, never saved or lost unasked.
    if (HasData() && QueryRecordChanges(FDBGrid->DataSource()->DataSet())) FDBGrid->DataSource()->DataSet()->Close();
  }
  // DoToolMenuClick runs for every sender after the built-in action, unknown senders included, but
  // not when that action throws.
  DoToolMenuClick(sender);
}

}  // namespace VnDBToolMenu
