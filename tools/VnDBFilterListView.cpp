// TVnDBGridFilterList: the popup's switches from the grid's filter options and its look from
// the grid; the grid's hooks that open the list.
#include "editors/DataListPopupSetup.h"
#include "grid/control/GridDropDownHooks.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridStyleOptions.h"
#include "platform/rtl/UnitInit.h"
#include "tools/VnDBFilterList.h"

namespace VnDBFilter {

// Acts only on opening, and only when the popup, column, field and grid all exist. It copies the
// grid's filter options into the popup, decides which of the three entries to show, then copies
// the images and the grid's look.
void TVnDBGridFilterList::UpdateListView(bool opening) {
  TVnDBPopupFilterList* popup = PopupList();
  TVnColumn* column = Column();
  TVnDBGrid* grid = DBGrid();
  if (!opening || !popup || !column || !column->Field() || !grid) return;
  TVnDBGridFilter* gridFilter = grid->FilterGrid();
  const TVnDBGridFilterOptions options = gridFilter->Options();
  // The user's choice from the check column's title survives the reopening.
  if (!popup->ListRefresh()) popup->LoadAllItems = options.Contains(foLoadAllItems);
  // SetAutoApplyList also hides or shows the buttons, the blank row and the total footer.
  popup->SetAutoApplyList(options.Contains(foAutoApplyList));
  popup->ListAlignment = options.Contains(foListAlignment);
  popup->ListAnimation = options.Contains(foListAnimation);
  popup->OverlayedList = options.Contains(foOverlayedList);
  popup->CheckedFirst = options.Contains(foCheckedFirst);
  popup->DropDownRows = gridFilter->DropDownRows();
  popup->DropDownWidth = gridFilter->DropDownWidth();
  // Buttons are drawn flat, and fine, exactly when the grid has themes disabled.
  popup->SetFlatButtons(!grid->ThemesEnabled());
  popup->SetFineButtons(popup->FlatButtons());
  const TVnLookupColumn lookup = column->LookupColumn();
  // Only these three lookup kinds make the popup copy the key field.
  popup->CopyKeyField = lookup == lcLookupField || lookup == lcLookupResultField || lookup == lcLookupValueField;

  TField* field = column->Field();
  // The filter form entry needs fsFilterForm in both the grid's and the column title's auto
  // filters, a data type that is not refused, and a field kind that FilterFormFieldKinds accepts.
  popup->SetSelectFilter(gridFilter->AutoFilters().Contains(fsFilterForm) &&
                         column->Title()->AutoFilters().Contains(fsFilterForm) &&
                         !FilterValuesRefused(field->DataType()) &&
                         FilterFormFieldKinds.Contains(field->FieldKind()));
  // Remove filter is shown only together with Select filter, and only when the column already has
  // filter text.
  popup->SetRemoveFilter(popup->SelectFilter() && !column->FilterText().empty());
  // Add selected also needs at least one selected row in the grid.
  popup->SetAddSelected(options.Contains(foAddSelected) && grid->SelectedRows()->Count() > 0);

  TVnColumn* values = popup->ValueColumn();
  // The value column takes the grid column's image settings and image-index event only when that
  // column shows images in its list and has an image list.
  if (column->ListOptions().Contains(loShowImages) && column->Images()) {
    values->SetImages(column->Images());
    values->SetImageDraw(column->ImageDraw());
    values->SetImageMargin(column->ImageMargin());
    values->SetImageOffsetX(column->ImageOffsetX());
    values->SetImageOffsetY(column->ImageOffsetY());
    values->SetQuickDraw(column->QuickDraw());
    values->SetWallpaper(column->Wallpaper());
    values->SetTransparent(column->Transparent());
    values->SetTransparentColor(column->TransparentColor());
    popup->OnCalcImageIndex = grid->OnCalcImageIndex;
  }
  // The look is copied after the switches and images, and the BiDi mode is set last.
  CopyGridLook(popup, grid);
  if (grid->UseRightToLeftAlignment())
    popup->SetBiDiMode(column->UseRightToLeftAlignment() ? bdRightToLeft : bdLeftToRight);
}

void TVnDBGridFilterList::CopyGridLook(TVnDBPopupFilterList* popup, TVnDBGrid* grid) {
  // The shared data-list look is copied first; the lines below then set font, lines, colors,
  // scroll bars and options.
  VnDBDataList::CopyDataListGridLook(popup, grid);
  popup->SetFont(grid->Font());
  popup->SetGridLineWidth(grid->GridLineWidth());
  // The title row spacing is the grid's data row spacing plus its line width.
  popup->GridStyle()->SetTitleRowSpace(grid->GridStyle()->DataRowSpace() + grid->GridLineWidth());
  popup->SetHotButtons(grid->HotButtons());
  TVnScrollProp* scroll = popup->ScrollProp();
  scroll->SetColor(grid->ScrollProp()->Color());
  scroll->SetStyle(grid->ScrollProp()->Style());
  scroll->SetThumbBar(grid->ScrollProp()->ThumbBar());
  scroll->SetWinXPMode(grid->ScrollProp()->WinXPMode());
  popup->SetSelectionColor(grid->SelectionColor());
  // When the grid has no row selection color (clNone), the popup uses its own cell selection
  // color.
  popup->SetSelectRowColor(grid->SelectRowColor() == clNone ? popup->SelectCellColor() : grid->SelectRowColor());
  // The title font and images are set after this message. CalcSize restores the indicator strip if
  // the title images are empty.
  popup->Perform(CM_STYLECHANGED, 0, 0);
  popup->SetTitleFont(grid->TitleFont());
  if (grid->IndicatorImages()) popup->SetTitleImages(grid->IndicatorImages());
  const TVnDBGridOptionsExt gridOptions = grid->OptionsExt();
  popup->SwitchOptionsExt({dgMouseTracking}, ListMouseTracking);
  // Scroll-grid mode comes on if the grid has it, or whenever list mouse tracking is on.
  popup->SwitchOptionsExt({dgScrollGridMode}, gridOptions.Contains(dgScrollGridMode) || ListMouseTracking);
  // These five options follow the grid exactly, on or off.
  for (TVnDBGridOptionExt same : {dgScrollPageMode, dgScrollRowsMode, dgForceSystemTheme, dgForceSystemButton,
                                  dgForceSystemMarker})
    popup->SwitchOptionsExt({same}, gridOptions.Contains(same));
}

// ---- The grid's hooks ----

namespace {

// Opens a self-freeing filter list for the grid column, with close-up and drop-down events sent to
// the grid.
void DropFilterList(TClass listClass, TVnCustomDBGrid* grid, TVnColumn* column, const TRect& rect) {
  TVnDBGridDropDownList* list = TVnDBGridDropDownList::CreateGridList(listClass, grid, grid, column);
  list->SetBoundsRect(rect);
  list->OnCloseUp = TNotifyCloseUpEvent(grid, &TVnCustomDBGrid::FilterListCloseUp);
  list->OnDropDown = TNotifyEvent(grid, &TVnCustomDBGrid::ListDropDown);
  list->FreeOnClose = true;
  auto alive = list->AliveToken();
  list->DropDown();
  // The list frees itself on close, so it may already be gone after DropDown. The alive token is
  // checked before it is touched again.
  if (*alive && list->ListVisible()) list->SetFocus();
}

void InstallFilterListHooks() {
  // Its popup overrides none of the grid methods the fast paths stand in for.
  DeclarePlainGridClass(typeid(TVnDBPopupFilterList));
  GridClassHooks().FilterListClass = TVnDBGridFilterList::StaticClass();
  GridDropDownHooks().DropFilterList = &DropFilterList;
}

void RemoveFilterListHooks() {
  // Each hook is cleared only if it still holds this unit's value, so hooks installed by others
  // stay.
  if (GridClassHooks().FilterListClass == TVnDBGridFilterList::StaticClass()) GridClassHooks().FilterListClass = nullptr;
  if (GridDropDownHooks().DropFilterList == &DropFilterList) GridDropDownHooks().DropFilterList = nullptr;
}

// Registers the unit under its name with VnDBGrids as its dependency, together with the install
// and remove callbacks.
const TUnitRegistration filterListUnit("VnDBFilterList", {"VnDBGrids"}, &InstallFilterListHooks,
                                       &RemoveFilterListHooks);

}  // namespace

}  // namespace VnDBFilter
