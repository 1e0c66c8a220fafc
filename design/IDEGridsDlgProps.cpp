// The Object Inspector editors of the grid's, the columns' and the stand-alone editors' properties.
#include <algorithm>
#include <set>

#include "design/IDEGridsDlgProps.h"
#include "editors/VnDBDataEditors.h"
#include "grid/VnDBGrids.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridTotals.h"
#include "grid/model/GridTreeView.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/StringList.h"

using namespace vcl;

namespace IDEGridsDlg {

using VnDBEditor::TVnDBCustomEditor;
using VnDBEditor::TVnDBDataEditor;
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnColumnTitle;
using VnDBGrids::TVnColumnTotal;
using VnDBGrids::TVnColumnTotalValue;
using VnDBGrids::TVnCustomDBGrid;
using VnDBGrids::TVnDBGridGradient;
using VnDBGrids::TVnDBGridSearch;
using VnDBGrids::TVnDBGridTotals;
using VnDBGrids::TVnDBGridTreeView;

namespace {

TDataSet* DataSetOf(TDataSource* source) { return source ? source->DataSet() : nullptr; }
// These helpers accept null at each step and return null, so callers test only the dataset.
TDataSet* GridDataSet(TVnCustomDBGrid* grid) { return grid ? DataSetOf(grid->DataSource()) : nullptr; }
TDataSet* TotalsDataSet(TVnCustomDBGrid* grid) { return grid ? DataSetOf(grid->Totals()->DataSource()) : nullptr; }
// A total without a column has no grid.
TVnCustomDBGrid* TotalGrid(TVnColumnTotal* total) { return total->Column() ? total->Column()->Grid() : nullptr; }

}  // namespace

// ---- Columns -------------------------------------------------------------------------------------

TClass TVnDBGridColumnsProperty::GetEditorClass() { return TVnDBGridColumnsEditor::StaticClass(); }

// ---- Master grid ---------------------------------------------------------------------------------

void TVnDBGridMasterGridProperty::GetValues(const TGetStrProc& proc) {
  // The caller's procedure is kept for FilterProc. The guard clears it even if the base
  // enumeration raises.
  FSourceProc = proc;
  auto clear = Finally([&] { FSourceProc = nullptr; });
  // The base class lists the candidate names, and each one passes through FilterProc.
  inherited::GetValues([this](const String& name) { FilterProc(name); });
}

void TVnDBGridMasterGridProperty::FilterProc(const String& name) {
  auto* edited = dynamic_cast<TVnCustomDBGrid*>(GetComponent(0));
  // Names that do not resolve to a grid in this form are dropped.
  auto* grid = Designer() ? dynamic_cast<TVnCustomDBGrid*>(Designer()->GetComponent(name)) : nullptr;
  if (!grid) return;
  // Each chain is walked with a visited set: a cycle, however it came about, ends the walk
  // (its grids lead nowhere new) instead of hanging the IDE.
  std::set<TVnCustomDBGrid*> visited;
  // A grid is offered only if its master chain never reaches the edited grid, since choosing it
  // would close a loop. With A being edited and B's master being A, the chain B, A hits A and B is
  // dropped. A itself stops at once.
  for (TVnCustomDBGrid* g = grid; g; g = g->MasterGrid()) {
    if (g == edited) return;
    // A chain that revisits a grid ends here without offering the name.
    if (!visited.insert(g).second) return;
  }
  FSourceProc(name);
}

// ---- Column names ----------------------------------------------------------------------------------

TPropertyAttributes TVnDBGridColumnNameProperty::GetAttributes() {
  return {paValueList, paMultiSelect, paSortList, paRevertable};
}

void TVnDBGridColumnNameProperty::GetValues(const TGetStrProc& proc) {
  auto* editor = dynamic_cast<TVnDBDataEditor*>(GetComponent(0));
  VnDBGrids::TVnDBGrid* grid = editor ? editor->DBGrid() : nullptr;
  if (!grid) return;
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
    TVnColumn* column = grid->Columns()->GetColumn(i);
    // Only columns bound to a field are offered, listed under their display names.
    if (!column->FieldName().empty()) proc(column->DisplayName());
  }
}

// ---- Field names -----------------------------------------------------------------------------------

TPropertyAttributes TVnDBGridFieldNameProperty::GetAttributes() {
  return {paValueList, paMultiSelect, paSortList, paRevertable};
}

void TVnDBGridFieldNameProperty::GetValues(const TGetStrProc& proc) {
  TDataSet* dataSet = GetDataSet();
  if (!dataSet) return;
  // A temporary list receives the dataset's field names. The guard frees it even if reading the
  // names raises.
  auto* names = TStringList::Create();
  auto freeNames = Finally([&] { names->Free(); });
  dataSet->GetFieldNames(names);
  for (Integer i = 0; i < names->Count(); ++i) proc(names->Strings(i));
}

TDataSet* TVnDBGridFieldNameProperty::GetDataSet() {
  TPersistent* edited = GetComponent(0);
  // The edited object's class picks the dataset: a stand-alone editor's data source, else the
  // grid's own dataset for a grid, column or tree view. Other objects get no list.
  if (auto* editor = dynamic_cast<TVnDBCustomEditor*>(edited)) return DataSetOf(editor->DataSource());
  if (auto* grid = dynamic_cast<TVnCustomDBGrid*>(edited)) return GridDataSet(grid);
  if (auto* column = dynamic_cast<TVnColumn*>(edited)) return GridDataSet(column->Grid());
  if (auto* tree = dynamic_cast<TVnDBGridTreeView*>(edited)) return GridDataSet(tree->Grid());
  return nullptr;
}

TDataSet* TVnDBGridLookupFieldNameProperty::GetDataSet() {
  TPersistent* edited = GetComponent(0);
  // Lookup field names come from the lookup dataset of the editor or of the column.
  if (auto* editor = dynamic_cast<TVnDBCustomEditor*>(edited)) return editor->LookupDataSet();
  if (auto* column = dynamic_cast<TVnColumn*>(edited)) return column->LookupDataSet();
  return nullptr;
}

TDataSet* TVnDBGridLookupKeyFieldProperty::GetDataSet() {
  auto* column = dynamic_cast<TVnColumn*>(GetComponent(0));
  return column ? column->LookupDataSet() : nullptr;
}

TDataSet* TVnDBGridLookupListFieldProperty::GetDataSet() {
  auto* column = dynamic_cast<TVnColumn*>(GetComponent(0));
  if (!column) return nullptr;
  TField* field = column->Field();
  // For a lookup field, the field's own lookup dataset is used. Otherwise the column's lookup
  // dataset is used.
  if (field && field->FieldKind() == fkLookup) return field->LookupDataSet();
  return column->LookupDataSet();
}

TDataSet* TVnDBGridTotalFieldNameProperty::GetDataSet() {
  auto* total = dynamic_cast<TVnColumnTotal*>(GetComponent(0));
  if (!total) return nullptr;
  TVnCustomDBGrid* grid = TotalGrid(total);
  // Totals that are not value totals list fields of the totals' data source.
  if (!dynamic_cast<TVnColumnTotalValue*>(total)) return TotalsDataSet(grid);
  // Value totals list fields according to their result: data fields and calculated values come
  // from the grid's dataset, total fields from the totals' dataset, and any other result gets no
  // list.
  switch (total->TotalResult()) {
    case VnDBGrids::trDataField:
    case VnDBGrids::trCalcValue:
      return GridDataSet(grid);
    case VnDBGrids::trTotalField:
      return TotalsDataSet(grid);
    default:
      return nullptr;
  }
}

// ---- Image indexes ---------------------------------------------------------------------------------

TPropertyAttributes TVnDBGridImageIndexProperty::GetAttributes() { return {paValueList, paMultiSelect, paRevertable}; }

TCustomImageList* TVnDBGridImageIndexProperty::GetImageList() {
  TPersistent* edited = GetComponent(0);
  const String name = GetName();
  // On a grid, only FillerIndex has images: the title images.
  if (auto* grid = dynamic_cast<TVnCustomDBGrid*>(edited)) return name == "FillerIndex" ? grid->TitleImages() : nullptr;
  if (auto* title = dynamic_cast<TVnColumnTitle*>(edited)) {
    TVnCustomDBGrid* grid = title->Column() ? title->Column()->Grid() : nullptr;
    if (!grid) return nullptr;
    // A title's MarkerIndex uses the grid's markers and its ImageIndex uses the title images. Any
    // other property, or a title without a grid, gets none.
    if (name == "MarkerIndex") return grid->GetMarkers();
    if (name == "ImageIndex") return grid->TitleImages();
    return nullptr;
  }
  if (auto* total = dynamic_cast<TVnColumnTotal*>(edited)) {
    TVnCustomDBGrid* grid = TotalGrid(total);
    return grid && name == "ImageIndex" ? grid->Totals()->Images() : nullptr;
  }
  return nullptr;
}

TCustomImageList* TVnDBGridImageIndexProperty::GetIndicators() {
  auto* grid = dynamic_cast<TVnCustomDBGrid*>(GetComponent(0));
  // Indicator frames are offered only for the grid's FillerIndex.
  return grid && GetName() == "FillerIndex" ? grid->GetIndicators() : nullptr;
}

void TVnDBGridImageIndexProperty::GetValues(const TGetStrProc& proc) {
  if (TCustomImageList* images = GetImageList())
    for (Integer i = 0; i < images->Count(); ++i) proc(IntToStr(i));
  if (TCustomImageList* indicators = GetIndicators())
    for (Integer i = -1; i >= -(indicators->Count() + 1); --i) proc(IntToStr(i));
}

Integer TVnDBGridImageIndexProperty::GetImageHeight() {
  Integer height = 0;
  for (TCustomImageList* list : {GetImageList(), GetIndicators()})
    if (list) height = std::max(height, list->Height());
  // The taller of the two lists plus a 4-pixel margin, or 0 when neither list exists. Lists 16 and
  // 12 high give 20.
  return height > 0 ? height + 4 : 0;
}

Integer TVnDBGridImageIndexProperty::GetImageWidth() {
  Integer width = 0;
  for (TCustomImageList* list : {GetImageList(), GetIndicators()})
    if (list) width = std::max(width, list->Width());
  return width > 0 ? width + 4 : 0;
}

TRect TVnDBGridImageIndexProperty::PaintImageBox(const String& value, TCanvas* canvas, const TRect& rect, bool,
                                                 bool listMode) {
  // A value that is not a number reads as -1, so no image is drawn for it.
  const auto number = static_cast<Integer>(StrToInt64Def(value, -1));
  // Negative values stand for frames of the indicator strip, -2 being its first.
  TCustomImageList* list = number < 0 ? GetIndicators() : GetImageList();
  // A negative value maps to indicator frame -value-2, so -2 gives 0 and -3 gives 1. Indicators
  // get no extra gap before the text.
  const Integer index = number < 0 ? -number - 2 : number;
  const Integer gap = number < 0 ? 0 : 4;
  // With no list, or a box shorter than the images, nothing is painted and the whole box is left
  // for the text.
  if (!list || rect.Bottom - rect.Top + 1 < list->Height()) return rect;
  canvas->FillRect(rect);
  const bool drawn = index >= 0 && index < list->Count();
  if (drawn)
    list->Draw(canvas, rect.Left + 2, rect.Top + (rect.Bottom - rect.Top - list->Height() - 4) / 2 + 2, index, true);
  TRect text = rect;
  // The text moves past the image when one was drawn, and always in the drop-down list, so the
  // list's texts line up.
  if (drawn || listMode) text.Left = rect.Left + list->Width() + gap + 4;
  // The text is centred vertically using the height of "W".
  text.Top = rect.Top + (rect.Bottom - rect.Top - canvas->TextHeight("W")) / 2;
  return text;
}

void TVnDBGridImageIndexProperty::ListMeasureWidth(const String&, TCanvas*, Integer& width) { width += GetImageWidth(); }

void TVnDBGridImageIndexProperty::ListMeasureHeight(const String&, TCanvas*, Integer& height) {
  height = std::max(height, GetImageHeight());
}

void TVnDBGridImageIndexProperty::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect,
                                                bool selected) {
  // The image is painted first, and the default drawing writes the value in the area left over.
  DefaultPropertyListDrawValue(value, canvas, PaintImageBox(value, canvas, rect, selected, true), selected);
}

void TVnDBGridImageIndexProperty::PropDrawName(TCanvas* canvas, const TRect& rect, bool) {
  DefaultPropertyDrawName(this, canvas, rect);
}

TRect TVnDBGridImageIndexProperty::PropDrawValueRect(const TRect& rect) {
  // Images taller than 20 pixels keep the full value area and are shown as text. Smaller ones
  // narrow the area to the image width.
  if (GetImageHeight() > 20) return rect;
  return TRect(rect.Left, rect.Top, rect.Left + GetImageWidth(), rect.Bottom);
}

void TVnDBGridImageIndexProperty::PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) {
  const String value = GetVisualValue();
  const Integer height = GetImageHeight();
  // A non-empty value with images up to 20 pixels high is drawn as an image. An empty value, or
  // taller images, is drawn as text.
  if (!value.empty() && height <= 20)
    PaintImageBox(value, canvas, rect, selected, false);  // the image alone
  else
    DefaultPropertyDrawValue(this, canvas, rect);
  // The focus rectangle is drawn only in the text mode, over the full area.
  if (selected && height > 20) canvas->DrawFocusRect(rect);
}

// ---- Colours ---------------------------------------------------------------------------------------

TColor TVnDBGridColorProperty::GetDefaultColor() {
  // The inherited default is used for any property not listed below.
  const TColor base = inherited::GetDefaultColor();
  TPersistent* edited = GetComponent(0);
  const String name = GetName();
  if (auto* grid = dynamic_cast<TVnCustomDBGrid*>(edited)) {
    // Grid colours with computed defaults take them from the grid, so the reset value follows the
    // grid's current look.
    if (name == "DataColLineColor" || name == "DataRowLineColor") return grid->DefaultDataLineColor();
    if (name == "EditorColor") return grid->DefaultEditorColor();
    if (name == "HighlightText") return grid->DefaultHighlightText();
    if (name == "SelectCellColor") return grid->DefaultSelectCellColor();
    if (name == "SelectionColor") return grid->DefaultSelectionColor();
    if (name == "SelectRowColor") return grid->DefaultSelectRowColor();
    if (name == "StripeColor") return grid->DefaultStripeColor();
    return base;
  }
  if (auto* gradient = dynamic_cast<TVnDBGridGradient*>(edited))
    return name == "HotColor" ? gradient->DefaultHotColor() : base;
  if (auto* search = dynamic_cast<TVnDBGridSearch*>(edited)) {
    if (name == "Color") return search->DefaultColor();
    if (name == "PanelColor") return search->DefaultPanelColor();
    return base;
  }
  // Every colour property of the totals gets the selected colour's default.
  if (auto* totals = dynamic_cast<TVnDBGridTotals*>(edited)) return totals->DefaultSelectedColor();
  return base;
}

bool TVnDBGridColorProperty::SpecialNoneColor() {
  TPersistent* edited = GetComponent(0);
  const String name = GetName();
  if (dynamic_cast<TVnCustomDBGrid*>(edited)) {
    // Returns true for the computed grid colours named here, a column's TransparentColor, the
    // search's Color and the totals' SelectedColor; false for every other property.
    for (const char* special : {"EditorColor", "DataColLineColor", "DataRowLineColor", "HighlightText",
                                "SelectCellColor", "SelectionColor", "SelectRowColor", "StripeColor"})
      if (name == special) return true;
    return false;
  }
  if (dynamic_cast<TVnColumn*>(edited)) return name == "TransparentColor";
  if (dynamic_cast<TVnDBGridSearch*>(edited)) return name == "Color";
  if (dynamic_cast<TVnDBGridTotals*>(edited)) return name == "SelectedColor";
  return false;
}

}  // namespace IDEGridsDlg
