// TVnDBGridDataList: the data-list host of a grid column: its popup's look and options, and
// opening the lookup list on the cell's value and closing it with the chosen keys.
#include "editors/DataListHosts.h"
#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/DataSet.h"

namespace VnDBDataList {

namespace {
// Runs once during static initialization and puts this class in the grid's hooks as the data-list
// class; the bool only gives the lambda a place to run.
const bool DataListHookInstalled = [] {
  GridClassHooks().DataListClass = TVnDBGridDataList::StaticClass();
  return true;
}();

// The three memo types, for which GetFieldText may return the whole stored string instead of the
// field's display text.
bool IsMemoType(TFieldType type) { return type == ftMemo || type == ftFmtMemo || type == ftWideMemo; }
}  // namespace

// The check list lives exactly as long as the host: made here, freed in the destructor.
TVnDBGridDataList::TVnDBGridDataList(TComponent* owner) : TVnDBGridDropDownList(owner) {
  FCheckList = TVnDBCheckList::Create();
}

TVnDBGridDataList::~TVnDBGridDataList() { FreeAndNil(FCheckList); }

void TVnDBGridDataList::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  // Must follow the inherited setup: it puts in a TVnDBPopupDataList, the class that PopupList()
  // casts the base popup to.
  SetupPopupList(TVnDBPopupDataList::StaticClass());
}

// With no popup the list value is Null, not an empty variant.
Variant TVnDBGridDataList::GetListValue() { return PopupList() ? PopupList()->KeyValue() : Variant(Null()); }

TField* TVnDBGridDataList::EditedField() { return Column() ? Column()->Field() : nullptr; }

String TVnDBGridDataList::GetFieldText() {
  TField* field = EditedField();
  if (!field) return String();
  // A memo that the column edits as a memo and that has no OnGetText handler gives its full stored
  // text; every other case gives Text.
  if (Column()->EditMemo() && IsMemoType(field->DataType()) && !field->OnGetText) return field->AsString();
  return field->Text();
}

// Returns false, with the settings untouched, when the host has no column or no grid.
bool TVnDBGridDataList::GetListSettings(TDataListSettings& settings) {
  TVnColumn* column = Column();
  if (!column || !DBGrid()) return false;
  settings.DelimiterChar = column->DelimiterChar();
  settings.DelimiterLine = column->DelimiterLine();
  settings.DelimiterText = column->DelimiterText();
  settings.MultiSelect = column->MultiSelectList();
  settings.ListOptions = column->ListOptions();
  // Incremental search is on when either the column's list options or the grid's extended options
  // ask for it.
  settings.Incremental = settings.ListOptions.Contains(loIncrementalList) ||
                         DBGrid()->OptionsExt().Contains(dgIncrementalList);
  settings.Alignment = column->Alignment();
  settings.Images = column->Images();
  settings.ImageMargin = column->ImageMargin();
  settings.LookupDataSet = column->LookupDataSet();
  settings.LookupKeyField = column->LookupKeyField();
  settings.LookupListFields = column->LookupListFields();
  settings.LookupListTitles = column->LookupListTitles();
  settings.LookupListWidths = column->LookupListWidths();
  settings.LookupResultField = column->LookupResultField();
  settings.LookupTreeViewField = column->LookupTreeViewField();
  settings.LookupParentField = column->LookupParentField();
  settings.ExpandBoxSize = static_cast<Integer>(column->ExpandBoxSize());
  settings.ExpandBoxThemed = column->ExpandBoxThemed();
  settings.PickList = column->PickList();
  settings.PickDataList = column->PickDataList();
  settings.PickIndex = column->PickIndex();
  // A column without a field leaves Value as a default Variant.
  if (TField* field = column->Field()) settings.Value = field->AsVariant();
  return true;
}

// ---- The popup's look ----

void TVnDBGridDataList::SetupListOptions(TVnListOptions options) {
  TVnDBPopupDataList* list = PopupList();
  // loAllowChangeOrder drives title buttons, marker toggling and order loading and updating
  // together.
  const bool order = options.Contains(loAllowChangeOrder);
  list->SwitchOptions({dgTitles}, options.Contains(loShowLookupListTitles));
  list->SwitchOptions({dgTitleButtons, dgMarkerAutoToggle}, order);
  list->SwitchOptionsEx({dgLoadCurrentOrder, dgAutoUpdateOrder}, order);
  list->SwitchResizeOptions({roColumnResize, roOptimalWidth, roDefaultWidth}, options.Contains(loAllowColumnResize));
  list->SwitchResizeOptions({roColumnMoving}, options.Contains(loAllowColumnMoving));
  list->SwitchOptionsExt({dgMouseTracking}, ListMouseTracking);
}

void TVnDBGridDataList::UpdateListView(bool opening) {
  TVnDBPopupDataList* list = PopupList();
  TVnColumn* column = Column();
  TVnDBGrid* grid = DBGrid();
  // Only an opening with popup, column and grid present restyles the list; closing changes nothing
  // here.
  if (!opening || !list || !column || !grid) return;
  grid->SetSelectedColumn(column);
  list->DropDownRows = column->DropDownRows();
  list->DropDownWidth = column->DropDownWidth();
  CopyDataListGridLook(list, grid, column);
  list->Font()->Assign(grid->Font());
  list->SetTitleFont(grid->TitleFont());
  list->SetGridLineWidth(grid->GetGridLineWidth());
  CopyDataListScrollLook(list, grid);
  list->SetCustomHint(EffectiveCustomHint(this));
  // The title row's space is the grid's data-row space plus its line width, e.g. 3 + 1 = 4.
  list->GridStyle()->SetTitleRowSpace(grid->GridStyle()->DataRowSpace() + grid->GetGridLineWidth());
  list->SetHotButtons(grid->HotButtons());
  if (grid->IndicatorImages()) {
    list->SetIndicatorImages(grid->IndicatorImages());
    list->SetTitleImages(grid->IndicatorImages());
  }
  list->SetMarkerStyle(grid->MarkerStyle());
  list->SetMarkerTransparent(grid->MarkerTransparent());
  list->SetSelectionColor(grid->SelectionColor());
  // A grid row colour of clNone falls back to the list's own cell-selection colour.
  list->SetSelectRowColor(grid->SelectRowColor() == clNone ? list->SelectCellColor() : grid->SelectRowColor());
  // The order is cleared at each opening; OpenLookupList may set it again to the result field.
  list->SetOrderFields(String());
  list->SwitchOptions({dgMarkerAutoAlign}, grid->Options().Contains(dgMarkerAutoAlign));
  SetupListOptions(column->ListOptions());
  const TVnDBGridOptionsExt gridExt = grid->OptionsExt();
  // Scroll-grid mode is on when the grid uses it or when list mouse tracking is on.
  list->SwitchOptionsExt({dgScrollGridMode}, gridExt.Contains(dgScrollGridMode) || ListMouseTracking);
  // Each of these options is copied from the grid, switched off as well as on.
  for (TVnDBGridOptionExt option : {dgScrollPageMode, dgScrollRowsMode, dgForceSystemTheme, dgForceSystemButton,
                                    dgForceSystemMarker})
    list->SwitchOptionsExt({option}, gridExt.Contains(option));
}

// ---- Images ----

void TVnDBGridDataList::SetupListImages(TVnColumn* listColumn, const TDataListSettings& settings) {
  listColumn->SetImages(settings.Images);
  listColumn->SetImageMargin(settings.ImageMargin);
  CopyImageDrawing(listColumn);
}

// The grid's column draws its images in the list as in its cells, and the grid picks them.
void TVnDBGridDataList::CopyImageDrawing(TVnColumn* listColumn) {
  // Without a column only the image-index handler is copied from the grid.
  TVnColumn* column = Column();
  if (column) {
    listColumn->SetImageDraw(column->ImageDraw());
    listColumn->SetImageOffsetX(column->ImageOffsetX());
    listColumn->SetImageOffsetY(column->ImageOffsetY());
    listColumn->SetQuickDraw(column->QuickDraw());
    listColumn->SetWallpaper(column->Wallpaper());
    listColumn->SetTransparent(column->Transparent());
    listColumn->SetTransparentColor(column->TransparentColor());
  }
  if (TVnCustomDBGrid* grid = DBGrid(); grid && PopupList()) PopupList()->OnCalcImageIndex = grid->OnCalcImageIndex;
}

// ---- Opening and closing ----

void TVnDBGridDataList::UpdateListData(bool opening) {
  TDataListSettings settings;
  // Nothing happens without a popup, without settings or without a lookup dataset.
  if (!PopupList() || !GetListSettings(settings) || !settings.LookupDataSet) return;
  // A grid column's list needs the column's field.
  if (!EditedField() && Column()) return;
  if (opening) OpenLookupList(settings);
  else CloseLookupList(settings);
}

void TVnDBGridDataList::OpenLookupList(const TDataListSettings& settings) {
  TVnDBPopupDataList* list = PopupList();
  TDataSet* lookup = settings.LookupDataSet;
  const TVnListOptions options = settings.ListOptions;
  list->ListSource()->SetDataSet(lookup);
  // Remembers whether the lookup was already open, so CloseLookupList closes only a dataset this
  // opening opened.
  FActive = lookup->Active();
  lookup->Open();
  list->Search()->SetIncremental(settings.Incremental);
  list->Search()->SetOptions({soSkipMessage, soFilterRows});
  list->SetSearchField(settings.LookupResultField);
  list->SetKeyFields(settings.LookupKeyField);
  list->SetListFields(settings.LookupListFields);
  list->SetListTitles(settings.LookupListTitles);
  list->SetListWidths(settings.LookupListWidths);
  // The tree-view setting packs four values, e.g. field Node, margin 4, box size 2, themed:
  // "Node;4;2;1".
  list->SetTreeViewField(settings.LookupTreeViewField + ";" + IntToStr(settings.ImageMargin) + ";" +
                         IntToStr(settings.ExpandBoxSize) + ";" + (settings.ExpandBoxThemed ? "1" : "0"));
  list->TreeView()->SetParentFields(settings.LookupParentField);
  list->TreeView()->SetCellExpand(options.Contains(loTreeViewCellExpand));
  // Several columns are laid out in the direction of what they serve, not of the one text.
  if (list->DataColumnCount() > 1 && MultiColumnRightToLeft()) SetBiDiMode(bdRightToLeft);
  if (options.Contains(loShowImages) && settings.Images)
    for (Integer i = 1; i < list->Columns()->Count(); ++i) {
      TVnColumn* column = list->Columns()->GetColumn(i);
      if (column->FieldName() == settings.LookupResultField) SetupListImages(column, settings);
    }
  list->SetMultiSelectList(settings.MultiSelect);
  // Multi-select ticks the keys held in the check list; a single value is located by key and its
  // tree row focused.
  if (settings.MultiSelect) {
    OpenCheckList(settings);
  } else {
    LocateListValue();
    if (list->TreeView()->Active()) list->TreeView()->FocusRow();
  }
  // The marker switches on its own only when the list shows exactly one data column.
  if (options.Contains(loAllowChangeOrder)) list->SwitchOptions({dgMarkerAutoSwitch}, list->DataColumnCount() == 1);
  TField* result = lookup->FieldByName(settings.LookupResultField);
  if (options.Contains(loAllowAdjustOrder) &&
      (result->FieldKind() == fkData || result->FieldKind() == fkInternalCalc)) {
    try {
      list->SetOrderFields(settings.LookupResultField);
    } catch (const Exception&) {
      // An order the lookup dataset cannot take leaves it as it is.
    }
  }
  if (options.Contains(loExpandFirstColumn) && list->DataColumnCount() > 1) {
    TVnColumn* first = list->Columns()->GetColumn(1);
    // The first column expands over all the others: with 3 data columns it covers 2.
    first->SetExpandCols(list->DataColumnCount() - 1);
    first->SetExpanded(options.Contains(loFirstColumnExpanded));
  }
}

void TVnDBGridDataList::CloseLookupList(const TDataListSettings& settings) {
  TVnDBPopupDataList* list = PopupList();
  TDataSet* lookup = settings.LookupDataSet;
  // Runs even if storing the layout or writing the value throws: the search text is cleared, a
  // lookup that was closed before opening is closed again, and the list lets go of the dataset.
  auto cleanUp = Finally([this, list, lookup] {
    list->SearchText.clear();
    if (!FActive) lookup->Close();
    else if (list->TreeView()->Active()) list->TreeView()->SetAutoActive(false);
    list->ListSource()->SetDataSet(nullptr);
  });
  // The layout is stored before any value is written, so a failing write cannot lose it.
  StoreListLayout();
  if (settings.MultiSelect) CloseCheckList();
  // Accepted with no row chosen (a key no row has, or none): the value stays as it was.
  else if (Accept() && list->RowChosen()) WriteListValue(ListValue);
}

void TVnDBGridDataList::LocateListValue() {
  // The key is read from the field named by the column's KeyField in the edited field's dataset;
  // if any link is missing, the list's key value stays as it was.
  TField* field = EditedField();
  TDataSet* dataSet = field ? field->DataSet() : nullptr;
  TField* key = dataSet ? dataSet->FindField(Column()->KeyField()) : nullptr;
  if (key) PopupList()->SetKeyValue(key->AsVariant());
}

bool TVnDBGridDataList::MultiColumnRightToLeft() {
  TVnDBGrid* grid = DBGrid();
  // Needs grid and column, and a grid aligned right to left whose column does not align right to
  // left.
  return grid && Column() && grid->UseRightToLeftAlignment() && !grid->UseRightToLeftAlignmentForColumn(Column());
}

// The layout goes back into the grid column, for its next opening.
void TVnDBGridDataList::StoreListLayout() { StoreListLayoutInto(PopupList(), Column()); }

}  // namespace VnDBDataList
