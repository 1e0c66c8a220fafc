// The item kinds of the grid, column, total and collection lists, and the operations that add them.
#include <array>

#include "design/GridPropLists.h"
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridTotals.h"
#include "platform/rtl/Collections.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/GroupBox.h"

using namespace vcl;

namespace IDEPropList {
using namespace VnDBGrids;

// ---- Grid items ----------------------------------------------------------------------------------

TVnDBGridPropList* TVnDBGridFixedColorPropItem::PropList() const { return static_cast<TVnDBGridPropList*>(FPropList); }

// The grid's own FixedColor is the default this item reports. Without a grid instance there is no
// default, so it returns nullopt.
std::optional<Integer> TVnDBGridFixedColorPropItem::PropDefault() {
  TVnDBGrid* grid = PropList()->Instance();
  return grid ? std::optional<Integer>(grid->FixedColor()) : std::nullopt;
}

TVnDBGridPropList* TVnDBGridImageIndexPropItem::PropList() const { return static_cast<TVnDBGridPropList*>(FPropList); }

// Index choices come from the grid's TitleImages. Without a grid instance this returns nil.
TCustomImageList* TVnDBGridImageIndexPropItem::GetImageList() {
  TVnDBGrid* grid = PropList()->Instance();
  return grid ? grid->TitleImages() : nullptr;
}

// Indicator images are taken from the grid itself. Without a grid instance this returns nil.
TCustomImageList* TVnDBGridImageIndexPropItem::GetIndicators() {
  TVnDBGrid* grid = PropList()->Instance();
  return grid ? grid->GetIndicators() : nullptr;
}

Integer TVnDBGridPropList::AddVnDBGridFixedColorProp(const String& propName, TColorBox* editControl) {
  return AddPropItem(TVnDBGridFixedColorPropItem::Create(propName, editControl, clDefault, clNone));
}

Integer TVnDBGridPropList::AddVnDBGridImageIndexProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnDBGridImageIndexPropItem::Create(propName, editControl));
}

// ---- Column items --------------------------------------------------------------------------------

namespace {
// Finds the grid of the list's column. It returns nil when the list has no column or the column
// has no grid. Total lists derive from TVnColumnPropList, so column items and total items both use
// this.
TVnCustomDBGrid* GridOf(TVnColumnPropList* list) {
  TVnColumn* column = list->Instance();
  return column ? column->Grid() : nullptr;
}
}  // namespace

TVnColumnPropList* TVnColumnFieldNamePropItem::PropList() const { return static_cast<TVnColumnPropList*>(FPropList); }

// Field names are offered from the grid's data source, not from one kept by the column.
TDataSource* TVnColumnFieldNamePropItem::GetDataSource() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  return grid ? grid->DataSource() : nullptr;
}

// Rows are Format-style patterns that name their arguments by index (0, 1, 2). They are offered
// exactly as written.
TComboBoxStyle TVnColumnFormatPropItem::AddListValues(TStrings* items) {
  for (const char* pattern : {"%0:s - %1:s", "%0:s (%1:s)", "%0:s (%2:d)", "%1:s - %0:s", "%1:s (%0:s)", "%2:2d. %0:s",
                              "%2:2d. %0:s (%1:s)", "%2:2d. %1:s (%0:s)"})
    items->Add(pattern);
  // Keeps the rows in the order added rather than sorted.
  FSorted = false;
  // A drop-down (not a drop-down list) still lets the user type a pattern that is not in the list.
  return csDropDown;
}

TVnColumnPropList* TVnColumnLookupFieldNamePropItem::PropList() const {
  return static_cast<TVnColumnPropList*>(FPropList);
}

// Lookup field names come from the column's LookupDataSet. Without a column this returns nil.
TDataSet* TVnColumnLookupFieldNamePropItem::GetDataSet() {
  TVnColumn* column = PropList()->Instance();
  return column ? column->LookupDataSet() : nullptr;
}

TVnColumnPropList* TVnColumnTitleColorPropItem::PropList() const { return static_cast<TVnColumnPropList*>(FPropList); }

// A column title's default color is the grid's FixedColor, the same value the grid's fixed color
// item reports.
std::optional<Integer> TVnColumnTitleColorPropItem::PropDefault() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  return grid ? std::optional<Integer>(grid->FixedColor()) : std::nullopt;
}

TVnColumnPropList* TVnColumnTitleImageIndexPropItem::PropList() const {
  return static_cast<TVnColumnPropList*>(FPropList);
}

// Title image choices come from the grid that owns the column, not from the column.
TCustomImageList* TVnColumnTitleImageIndexPropItem::GetImageList() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  return grid ? grid->TitleImages() : nullptr;
}

Integer TVnColumnPropList::AddVnColumnFieldNameProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnFieldNamePropItem::Create(propName, editControl));
}

Integer TVnColumnPropList::AddVnColumnFormatProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnFormatPropItem::Create(propName, editControl));
}

Integer TVnColumnPropList::AddVnColumnLookupFieldNameProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnLookupFieldNamePropItem::Create(propName, editControl));
}

Integer TVnColumnPropList::AddVnColumnTitleImageIndexProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnTitleImageIndexPropItem::Create(propName, editControl));
}

Integer TVnColumnPropList::AddVnColumnTitleColorProp(const String& propName, TColorBox* editControl) {
  return AddPropItem(TVnColumnTitleColorPropItem::Create(propName, editControl, clDefault, clNone));
}

// ---- Total items ---------------------------------------------------------------------------------

TVnColumnTotalNamePropItem::TVnColumnTotalNamePropItem(TComboBox* editControl, TCheckBox* checkBox,
                                                       TGroupBox* groupBox, TGroupBox* groupBox1,
                                                       TGroupBox* groupBox2)
    : TListPropItem(String(), editControl),
      FCheckBox(checkBox),
      FGroupBox(groupBox),
      FGroupBox1(groupBox1),
      FGroupBox2(groupBox2) {
  // Binds each extra control as well as the combo box. ControlFreed below clears whichever of
  // these pointers matches the control that was freed.
  BindControl(checkBox);
  BindControl(groupBox);
  BindControl(groupBox1);
  BindControl(groupBox2);
}

// Calls inherited first, then nils any of the four fields that match the freed control.
// InitEditControl and CheckBoxClick check these fields for nil before use.
void TVnColumnTotalNamePropItem::ControlFreed(TComponent* control) {
  inherited::ControlFreed(control);
  if (control == FCheckBox) FCheckBox = nullptr;
  if (control == FGroupBox) FGroupBox = nullptr;
  if (control == FGroupBox1) FGroupBox1 = nullptr;
  if (control == FGroupBox2) FGroupBox2 = nullptr;
}

TVnColumnTotalPropList* TVnColumnTotalNamePropItem::PropList() const {
  return static_cast<TVnColumnTotalPropList*>(FPropList);
}

// The text is the list's chosen total name, not a value read from the component.
String TVnColumnTotalNamePropItem::GetPropText() { return PropList()->TotalName(); }

// After the name changes, CheckBoxClick re-runs, because choosing or leaving "TotalFields" changes
// whether the check box is enabled.
void TVnColumnTotalNamePropItem::SetPropText(const String& value) {
  PropList()->SetTotalName(value);
  CheckBoxClick(nullptr);
}

// For a column with two value totals, the rows are: TotalHeader, TotalValues[0], TotalValues[1],
// TotalFields, TotalFooter. With no column, only the three fixed names appear. The list style
// allows no free text.
TComboBoxStyle TVnColumnTotalNamePropItem::AddListValues(TStrings* items) {
  items->Add("TotalHeader");
  if (TVnColumn* column = PropList()->Instance())
    for (Integer i = 0; i < column->TotalValues()->Count(); ++i)
      items->Add(TVnColumnTotalPropList::TotalValuesName(i));
  items->Add("TotalFields");
  items->Add("TotalFooter");
  FSorted = false;
  return csDropDownList;
}

void TVnColumnTotalNamePropItem::InitEditControl() {
  inherited::InitEditControl();
  // Hooks the check box so that toggling it swaps which group boxes are shown.
  if (FCheckBox) FCheckBox->OnClick = TNotifyEvent(this, &TVnColumnTotalNamePropItem::CheckBoxClick);
}

void TVnColumnTotalNamePropItem::SaveEditControl() {
  // FSelfChange stays true only while the name is written. Finally resets it even if SetPropText
  // throws.
  FSelfChange = true;
  auto clear = Finally([&] { FSelfChange = false; });
  SetPropText(EditControl()->Text());
  // The page now edits another total; the component did not change.
  FPropList->RefreshView();
}

// Example: when "TotalFields" is chosen, the box is disabled, so first is false even if it is
// checked. groupBox is then hidden and groupBox1 and groupBox2 are shown. For any other total, a
// checked box shows groupBox and hides the other two.
void TVnColumnTotalNamePropItem::CheckBoxClick(TObject*) {
  if (!FCheckBox) return;
  FCheckBox->SetEnabled(PropList()->TotalName() != "TotalFields");
  const bool first = FCheckBox->Checked() && FCheckBox->Enabled();
  if (FGroupBox) FGroupBox->SetVisible(first);
  if (FGroupBox1) FGroupBox1->SetVisible(!first);
  if (FGroupBox2) FGroupBox2->SetVisible(!first);
}

TVnColumnTotalPropList* TVnColumnTotalColorPropItem::PropList() const {
  return static_cast<TVnColumnTotalPropList*>(FPropList);
}

// The default color of any total is the color set on the grid's Totals.
std::optional<Integer> TVnColumnTotalColorPropItem::PropDefault() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  return grid ? std::optional<Integer>(grid->Totals()->Color()) : std::nullopt;
}

TVnColumnTotalPropList* TVnColumnTotalFieldNamePropItem::PropList() const {
  return static_cast<TVnColumnTotalPropList*>(FPropList);
}

// The source depends on the chosen total. Header, fields and footer totals (not value totals) use
// the Totals data source. A value total uses the Totals source for trTotalField and the grid's
// source for trDataField and trCalcValue. trNone and trCaption return nil, so no field names are
// offered. GetTotalItem may throw for a value index the column lacks.
TDataSource* TVnColumnTotalFieldNamePropItem::GetDataSource() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  if (!grid) return nullptr;
  TVnColumnTotal* total = PropList()->GetTotalItem();
  auto* value = dynamic_cast<TVnColumnTotalValue*>(total);
  if (!value) return grid->Totals()->DataSource();
  switch (value->TotalResult()) {
    case trTotalField:
      return grid->Totals()->DataSource();
    case trDataField:
    case trCalcValue:
      return grid->DataSource();
    case trNone:
    case trCaption:
      break;
  }
  return nullptr;
}

TVnColumnTotalPropList* TVnColumnTotalFormatPropItem::PropList() const {
  return static_cast<TVnColumnTotalPropList*>(FPropList);
}

void TVnColumnTotalFormatPropItem::SetPropText(const String& value) {
  // Every separator row begins with at least five dashes. Choosing one leaves the format
  // unchanged.
  if (value.compare(0, 5, "-----") == 0) return;
  inherited::SetPropText(value);
}

// Groups are chosen by the variant type of the total's value. A FormatAsFloat total is judged by a
// Currency value instead of its own value. A non-value total, or a value that is empty or null,
// gets every group. Example: a value total holding an integer gets the Ordinal group, and the
// other groups only if their own type checks also accept it.
TComboBoxStyle TVnColumnTotalFormatPropItem::AddListValues(TStrings* items) {
  Variant value;
  if (auto* total = dynamic_cast<TVnColumnTotalValue*>(PropList()->GetTotalItem()))
    value = total->FormatAsFloat() ? Variant(Currency(1)) : total->Value();
  // A total without a value yet (or a null one) offers every group.
  const bool any = value.IsEmpty() || value.IsNull();
  // Computed once so booleans get the Boolean group and are kept out of the Ordinal group below.
  const bool boolean = VarIsType(value, varBoolean);
  auto add = [&](std::initializer_list<const char*> rows) {
    for (const char* row : rows) items->Add(row);
  };
  if (any || boolean) add({"------ Boolean ------", "%True;False%", "%Yes;No%", "%On;Off%", "%1;0%"});
  // SQL timestamp variants share the DateTime group with plain dates.
  if (any || VarIsType(value, varDate) || VarIsSQLTimeStamp(value))
    add({"----- DateTime -----", "%c%", "%ddddd%", "%dddddd%", "%t%", "%tt%", "%ddd%", "%dddd%", "%mmm%", "%mmmm%",
         "----- DateTime -----", "%dd%", "%mm%", "%yyyy%", "%hh%", "%nn%", "%ss%", "%zzz%"});
  if (any || (VarIsOrdinal(value) && !boolean))
    add({"------- Ordinal ------", "%d", "%u", "%x", "------- Ordinal ------", "%8d", "%8u", "%8x",
         "------- Ordinal ------", "%.8d", "%.8u", "%.8x"});
  // FMTBcd values are offered the float formats too.
  if (any || VarIsFloat(value) || VarIsFMTBcd(value))
    add({"-------- Float -------", "%.0f", "%.0n", "%.0m", "%.0n%%", "-------- Float -------", "%f", "%g", "%n", "%m",
         "%e", "%n%%", "-------- Float -------", "%.4f", "%.4n", "%.4m", "%.4e", "%.4n%%", "-------- Float -------",
         "%12f", "%12g", "%12n", "%12m", "%11n%%"});
  if (any || VarIsStr(value)) add({"------- String -------", "%s", "%8s"});
  // Unsorted, so each separator stays above its own rows. The drop-down style still lets the user
  // type a custom format.
  FSorted = false;
  return csDropDown;
}

TVnColumnTotalPropList* TVnColumnTotalImageIndexPropItem::PropList() const {
  return static_cast<TVnColumnTotalPropList*>(FPropList);
}

// Image choices for totals come from the grid's Totals images, not the title images.
TCustomImageList* TVnColumnTotalImageIndexPropItem::GetImageList() {
  TVnCustomDBGrid* grid = GridOf(PropList());
  return grid ? grid->Totals()->Images() : nullptr;
}

Integer TVnColumnTotalPropList::AddVnColumnTotalNameProp(TComboBox* editControl, TCheckBox* checkBox,
                                                         TGroupBox* groupBox, TGroupBox* groupBox1,
                                                         TGroupBox* groupBox2) {
  // No property name is passed: the chooser edits the list's TotalName, not a component property.
  return AddPropItem(TVnColumnTotalNamePropItem::Create(editControl, checkBox, groupBox, groupBox1, groupBox2));
}

Integer TVnColumnTotalPropList::AddVnColumnTotalColorProp(const String& propName, TColorBox* editControl) {
  return AddPropItem(TVnColumnTotalColorPropItem::Create(propName, editControl, clDefault, clNone));
}

Integer TVnColumnTotalPropList::AddVnColumnTotalFieldNameProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnTotalFieldNamePropItem::Create(propName, editControl));
}

Integer TVnColumnTotalPropList::AddVnColumnTotalFormatProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnTotalFormatPropItem::Create(propName, editControl));
}

Integer TVnColumnTotalPropList::AddVnColumnTotalImageIndexProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TVnColumnTotalImageIndexPropItem::Create(propName, editControl));
}

// ---- Collection chooser --------------------------------------------------------------------------

TCollectionPropList* TCollectionPropItem::PropList() const { return static_cast<TCollectionPropList*>(FPropList); }

// Reads the edited property as an object of class TCollection. The loops below do nothing when
// this is nil.
TCollection* TCollectionPropItem::Collection() {
  return static_cast<TCollection*>(GetObjectProp(TCollection::StaticClass()));
}

// Example: an item at index 2 whose DisplayName is "Price" shows as "2 - Price". The index keeps
// the rows distinct even when two items share a display name.
String TCollectionPropItem::GetDisplayName(TCollectionItem* item) {
  return item ? IntToStr(item->Index()) + " - " + item->DisplayName() : String();
}

// Shows the list's current item, not the stored property value.
String TCollectionPropItem::GetPropText() { return GetDisplayName(PropList()->CollItem()); }

// Empty text clears the chosen item. Otherwise the first item whose display name matches is
// chosen. Text matching no item leaves the current choice unchanged.
void TCollectionPropItem::SetPropText(const String& value) {
  if (value.empty()) {
    PropList()->SetCollItem(nullptr);
    return;
  }
  if (TCollection* collection = Collection())
    for (Integer i = 0; i < collection->Count(); ++i)
      if (GetDisplayName(collection->Items(i)) == value) {
        PropList()->SetCollItem(collection->Items(i));
        return;
      }
}

// Adds one row per item in index order. If nothing is chosen yet and the collection has items,
// item 0 becomes current so the page has something to edit. An empty collection adds no rows and
// leaves the choice nil.
TComboBoxStyle TCollectionPropItem::AddListValues(TStrings* items) {
  if (TCollection* collection = Collection()) {
    for (Integer i = 0; i < collection->Count(); ++i) items->Add(GetDisplayName(collection->Items(i)));
    if (!PropList()->CollItem() && collection->Count() > 0) PropList()->SetCollItem(collection->Items(0));
  }
  FSorted = false;
  return csDropDownList;
}

void TCollectionPropItem::SaveEditControl() {
  // Same pattern as the total chooser: FSelfChange covers only the write, and Finally clears it
  // even if SetPropText throws.
  FSelfChange = true;
  auto clear = Finally([&] { FSelfChange = false; });
  SetPropText(EditControl()->Text());
  // Another item is shown; the component did not change.
  FPropList->RefreshView();
}

Integer TCollectionPropList::AddCollectionProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TCollectionPropItem::Create(propName, editControl));
}

}  // namespace IDEPropList
