// The grid, column, column-total and collection lists.
#include "design/GridPropLists.h"

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/Collections.h"

using namespace vcl;

namespace IDEPropList {
using namespace VnDBGrids;

// ---- Grid ----------------------------------------------------------------------------------------

TVnDBGridPropList::TVnDBGridPropList(TCustomForm* designer, TVnDBGrid* instance) : TPropList(designer, instance) {}

TVnDBGrid* TVnDBGridPropList::Instance() const { return static_cast<TVnDBGrid*>(TPropList::Instance()); }

// The grid runs its delayed work before the inherited notification, so anything notified
// afterwards sees the grid already updated.
void TVnDBGridPropList::PropItemChanged(TPropItem* item) {
  if (TVnDBGrid* grid = Instance()) grid->PerformDelayed();
  inherited::PropItemChanged(item);
}

// ---- Column --------------------------------------------------------------------------------------

TVnColumnPropList::TVnColumnPropList(TCustomForm* designer, TVnColumn* instance) : TPropList(designer, instance) {}

TVnColumn* TVnColumnPropList::Instance() const { return static_cast<TVnColumn*>(TPropList::Instance()); }

// A column not yet in a grid skips the delayed work but is still reported.
void TVnColumnPropList::PropItemChanged(TPropItem* item) {
  if (TVnColumn* column = Instance())
    if (TVnCustomDBGrid* grid = column->Grid()) grid->PerformDelayed();
  inherited::PropItemChanged(item);
  // The columns list shows the column by its field name.
  if (item->PropName() == "FieldName" && ListOwner()) ListOwner()->PropItemChanged(item);
}

TPersistent* TVnColumnPropList::SelectedItem() {
  TVnColumn* column = Instance();
  if (!column) return nullptr;
  // This is an exact match on the list's name. Any other page edits the column itself.
  if (ListName() == "ColumnTitleTabSheet") return column->Title();
  return column;
}

// ---- Column totals -------------------------------------------------------------------------------

namespace {
// The prefix is 11 characters long. IsTotalValues compares 11 characters and TotalValuesIndex
// skips 12 (the prefix plus "["), so both depend on this text.
const char* const TotalValuesPrefix = "TotalValues";
}  // namespace

TVnColumnTotalPropList::TVnColumnTotalPropList(TCustomForm* designer, TVnColumn* instance)
    : TVnColumnPropList(designer, instance), FTotalName("TotalHeader") {}

bool TVnColumnTotalPropList::IsTotalValues() const { return FTotalName.compare(0, 11, TotalValuesPrefix) == 0; }

// Example: "TotalValues[3]" has 14 characters; substr(12, 1) gives "3", so the result is 3. Names
// shorter than 13 characters, or an inner part that is not a number, give -1. The brackets
// themselves are not checked.
Integer TVnColumnTotalPropList::TotalValuesIndex() const {
  Integer index = -1;
  if (FTotalName.size() < 13 || !TryStrToInt(FTotalName.substr(12, FTotalName.size() - 13), index)) return -1;
  return index;
}

// Example: index 3 gives "TotalValues[3]".
String TVnColumnTotalPropList::TotalValuesName(Integer index) {
  return String(TotalValuesPrefix) + "[" + IntToStr(index) + "]";
}

// Example: "Color" on the footer gives "TotalFooter.Color". With an empty name, every value total
// shares the hint "TotalValues".
String TVnColumnTotalPropList::GetHintPropName(const String& propName) {
  if (!propName.empty()) return FTotalName + "." + propName;
  return IsTotalValues() ? String(TotalValuesPrefix) : FTotalName;
}

// propName is rewritten to the path actually resolved. For a value total, an empty name resolves
// to the column with "TotalValues", and any other name resolves on the nth value unchanged; an
// index outside the collection throws. For other totals the path gets the total as prefix, e.g.
// "Color" becomes "TotalFooter.Color" on the column.
TObject* TVnColumnTotalPropList::PropInstance(String& propName) {
  TVnColumn* column = Instance();
  if (!column) throw EPropertyError("Property " + propName + " has no column to belong to");
  if (IsTotalValues()) {
    if (propName.empty()) {
      propName = TotalValuesPrefix;
      return column;
    }
    const Integer index = TotalValuesIndex();
    if (index < 0 || index >= column->TotalValues()->Count())
      throw EPropertyError("The column has no total " + FTotalName);
    return GetPropInstance(column->TotalValues()->GetValue(index), propName);
  }
  propName = propName.empty() ? FTotalName : FTotalName + "." + propName;
  return GetPropInstance(column, propName);
}

TVnColumnTotal* TVnColumnTotalPropList::GetTotalItem() {
  // Resolves the owner of the total's "Visible" property and casts it. The result is nil if that
  // owner is not a TVnColumnTotal, and it throws whenever PropInstance does.
  String name = "Visible";
  return dynamic_cast<TVnColumnTotal*>(PropInstance(name));
}

// Example: there are three values and TotalValues[2] is chosen. Deleting index 0 leaves 2 values
// and moves the choice to TotalValues[1]. Deleting index 2 puts the index out of range, so the
// last value, TotalValues[1], is chosen. Deleting the only value returns to "TotalHeader". Names
// that are not value totals are left as they are.
void TVnColumnTotalPropList::FitTotalName(TPersistent* leaving) {
  TVnColumn* column = Instance();
  if (!column || !IsTotalValues()) return;
  Integer count = column->TotalValues()->Count();
  Integer index = TotalValuesIndex();
  // A total still on its way out no longer counts, and those after it move up one place.
  auto* value = dynamic_cast<TVnColumnTotalValue*>(leaving);
  // A deleted value only counts when it belongs to this column's TotalValues.
  if (value && value->Collection() == column->TotalValues()) {
    --count;
    if (value->Index() < index) --index;
  }
  if (index < 0 || index >= count)
    FTotalName = count > 0 ? TotalValuesName(count - 1) : String("TotalHeader");
  else
    FTotalName = TotalValuesName(index);
}

// A newly edited column may have fewer value totals, so the name is fitted with nothing leaving.
void TVnColumnTotalPropList::InstanceChanged() { FitTotalName(nullptr); }

void TVnColumnTotalPropList::ItemDeleted(TPersistent* item) {
  // The name is fitted before the inherited handling, so that handling already sees a total that
  // exists.
  if (dynamic_cast<TVnColumnTotalValue*>(item)) FitTotalName(item);
  inherited::ItemDeleted(item);
}

TPersistent* TVnColumnTotalPropList::SelectedItem() { return Instance() ? GetTotalItem() : nullptr; }

// ---- Collections ---------------------------------------------------------------------------------

TCollectionPropList::TCollectionPropList(TCustomForm* designer, TPersistent* instance, TCollectionItem* collItem)
    : TPropList(designer, instance), FCollItem(collItem) {}

// Nested lists too: a list inside a column page must not go on editing the former column.
void TCollectionPropList::MoveSubLists(TPropList* list, TPersistent* from, TPersistent* to) {
  // Walks depth-first, so lists nested at any depth are moved. Each list is still searched for
  // deeper lists after it is moved.
  for (Integer i = 0; i < list->ListCount(); ++i) {
    TPropList* sub = list->Lists(i);
    if (sub->Instance() == from) sub->SetInstance(to);
    MoveSubLists(sub, from, to);
  }
}

void TCollectionPropList::SetCollItem(TCollectionItem* item) {
  // Choosing the current item again does nothing. Sub-lists move before FCollItem changes; a nil
  // item moves them to nil.
  if (item == FCollItem) return;
  MoveSubLists(this, FCollItem, item);
  FCollItem = item;
}

void TCollectionPropList::ItemDeleted(TPersistent* item) {
  // Deleting the chosen item clears it, and its sub-lists with it, before the inherited handling
  // runs.
  if (item == FCollItem) SetCollItem(nullptr);
  inherited::ItemDeleted(item);
}

TVnDBGridColumnsPropList::TVnDBGridColumnsPropList(TCustomForm* designer, TVnDBGrid* instance, TVnColumn* collItem)
    : TCollectionPropList(designer, instance, collItem) {}

TVnDBGrid* TVnDBGridColumnsPropList::Instance() const { return static_cast<TVnDBGrid*>(TPropList::Instance()); }

TVnColumn* TVnDBGridColumnsPropList::CollItem() const { return static_cast<TVnColumn*>(TCollectionPropList::CollItem()); }

}  // namespace IDEPropList
