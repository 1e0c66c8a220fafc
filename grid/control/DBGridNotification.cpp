// The grid's references to other components: free notifications, the data source, and the
// master and managed grids.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Hints.h"

namespace VnDBGrids {

namespace {
// Calls use(total) for each total cell of the column.
template <class F>
void ForEachTotal(TVnColumn* column, F use) {
  // Cells are visited in a fixed order: the header, each value cell by index, then the fields cell
  // and the footer.
  use(static_cast<TVnColumnTotal*>(column->TotalHeader()));
  for (Integer v = 0; v < column->TotalValues()->Count(); ++v) use(static_cast<TVnColumnTotal*>(column->TotalValues()->Items(v)));
  use(static_cast<TVnColumnTotal*>(column->TotalFields()));
  use(static_cast<TVnColumnTotal*>(column->TotalFooter()));
}

// A null dataset counts as unusable, as does one being destroyed or one whose controls are
// disabled.
bool DataSetUsable(TDataSet* dataSet) {
  return dataSet && !dataSet->ComponentState().Contains(csDestroying) && !dataSet->ControlsDisabled();
}
}  // namespace

// Returns true when the field should keep its free notification. Outside a layout, that means it
// is bound more than once across all columns and total cells. For example, a column plus its
// footer gives 2 and yields true, while a single binding yields false.
bool TVnCustomDBGrid::NeedsNotification(TComponent* component) {
  auto* field = dynamic_cast<TField*>(component);
  if (!field || !FColumns) return false;
  // Inside a layout, or before one that is to come, the layout's end counts the uses once.
  if (FLayoutLock > 0 || FColumns->UpdateCount() > 0 || FLayoutPending) {
    // The field is parked in FReleasedFields, and ReleaseUnusedFields decides about it once the
    // layout is over.
    FReleasedFields.insert(field);
    return true;
  }
  Integer uses = 0;
  // Counting stops at 2 because further uses cannot change the answer.
  for (Integer i = 0; i < FColumns->Count() && uses < 2; ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (column->FField == field) ++uses;
    ForEachTotal(column, [&](TVnColumnTotal* total) {
      if (total->FField == field) ++uses;
    });
  }
  return uses > 1;
}

// Holds one entry per binding, so a field bound to a column and a total appears twice.
std::vector<TField*> TVnCustomDBGrid::BoundFields() const {
  std::vector<TField*> fields;
  if (!FColumns) return fields;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (column->FField) fields.push_back(column->FField);
    ForEachTotal(column, [&](TVnColumnTotal* total) {
      if (total->FField) fields.push_back(total->FField);
    });
  }
  return fields;
}

void TVnCustomDBGrid::ReleaseUnusedFields() {
  if (FReleasedFields.empty()) return;
  // The set is moved out before the loop, so changes to FReleasedFields during the loop cannot
  // touch the set being walked. The clear puts the moved-from member back into a known empty
  // state.
  const std::unordered_set<TComponent*> released = std::move(FReleasedFields);
  FReleasedFields.clear();
  std::vector<TField*> used = BoundFields();
  // Sorting lets binary_search test each released field against the bound ones; duplicate entries
  // do no harm.
  std::sort(used.begin(), used.end());
  for (TComponent* field : released)
    if (!std::binary_search(used.begin(), used.end(), field) && !field->ComponentState().Contains(csDestroying))
      field->RemoveFreeNotification(this);
}

// Only opRemove is acted on. Each reference equal to the component going away is set to null so
// the grid keeps no pointer to it.
void TVnCustomDBGrid::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // The field leaves the pending set, so ReleaseUnusedFields never calls into a component that is
  // being removed.
  FReleasedFields.erase(component);
  if (component == FMasterGrid) {
    FMasterGrid = nullptr;
    return;
  }
  if (component == FManageGrid) FManageGrid = nullptr;
  if (component == FCustomHint) FCustomHint = nullptr;
  if (component == FToolMenu) FToolMenu = nullptr;
  // One image list may fill several slots at once, so every slot is checked rather than stopping
  // at the first match. The grid's own slots go through their setters, which also redo the layout.
  if (auto* images = dynamic_cast<TCustomImageList*>(component)) {
    if (images == FIndicatorImages) SetIndicatorImages(nullptr);
    if (images == FTitleMarkers) SetTitleMarkers(nullptr);
    if (images == FTitleImages) SetTitleImages(nullptr);
    if (FTotals && FTotals->Images() == images) FTotals->SetImages(nullptr);
    if (FColumns)
      for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->GetColumn(i)->Images() == images) FColumns->GetColumn(i)->SetImages(nullptr);
  }
  if (auto* menu = dynamic_cast<TPopupMenu*>(component)) {
    if (inherited::PopupMenu() == menu) inherited::SetPopupMenu(nullptr);
    if (menu == FFillerPopupMenu) SetFillerPopupMenu(nullptr);
    if (menu == FIndicatorPopupMenu) SetIndicatorPopupMenu(nullptr);
    if (FColumns)
      for (Integer i = 0; i < FColumns->Count(); ++i) {
        TVnColumn* column = FColumns->GetColumn(i);
        if (column->PopupMenu() == menu) column->SetPopupMenu(nullptr);
        if (column->DropDownMenu() == menu) column->SetDropDownMenu(nullptr);
        if (column->Title()->PopupMenu() == menu) column->Title()->SetPopupMenu(nullptr);
        if (column->Title()->DropDownMenu() == menu) column->Title()->SetDropDownMenu(nullptr);
        // The lambda captures the menu by value, since it only compares pointers.
        ForEachTotal(column, [menu](TVnColumnTotal* total) {
          if (total->PopupMenu() == menu) total->SetPopupMenu(nullptr);
        });
      }
  }
  // Lookup datasets are cleared on the field directly, without a setter.
  if (auto* dataSet = dynamic_cast<TDataSet*>(component); dataSet && FColumns) {
    for (Integer i = 0; i < FColumns->Count(); ++i)
      if (FColumns->GetColumn(i)->FLookupDataSet == dataSet) FColumns->GetColumn(i)->FLookupDataSet = nullptr;
  }
  if (auto* source = dynamic_cast<TDataSource*>(component)) {
    // Going through SetDataSource also clears the selection and unhooks the typed-text link.
    if (FDataLink && source == FDataLink->DataSource()) SetDataSource(nullptr);
    if (FTotals && FTotals->DataLink() && FTotals->DataLink()->DataSource() == source) FTotals->SetDataSource(nullptr);
  }
  if (auto* field = dynamic_cast<TField*>(component)) FieldRemoved(field);
}

// A field that goes unbinds every column and total cell; the layout runs at once when the
// dataset that held it can be used, else later.
void TVnCustomDBGrid::FieldRemoved(TField* field) {
  if (!FColumns) return;
  bool found = false;
  bool totalField = false;
  // The Finally closes the layout bracket even if a SetField call throws.
  BeginLayout();
  auto finish = Finally([&] {
    TDataSet* gridData = FDataLink ? FDataLink->DataSet() : nullptr;
    TDataSet* totalsData = FTotals && FTotals->DataLink() ? FTotals->DataLink()->DataSet() : nullptr;
    // If the grid's dataset can be used, the layout ends at once for a column binding. A
    // trTotalField binding instead depends on the totals dataset. When nothing was found, or the
    // relevant dataset cannot be used, the layout is deferred.
    if (found && !totalField && DataSetUsable(gridData))
      EndLayout();
    else if (found && totalField && DataSetUsable(totalsData))
      EndLayout();
    else
      DeferLayout();
  });
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (column->FField == field) {
      column->SetField(nullptr);
      found = true;
    }
    ForEachTotal(column, [&](TVnColumnTotal* total) {
      if (total->FField == field) {
        total->SetField(nullptr);
        found = true;
        // Each matching total overwrites the flag, so it reflects the last match visited. For
        // example, a column match followed by a trTotalField total gives true, and the totals
        // dataset decides.
        totalField = total->TotalResult() == trTotalField;
      }
    });
  }
}

TDataSource* TVnCustomDBGrid::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TVnCustomDBGrid::SetDataSource(TDataSource* value) {
  // Assigning the current source again does nothing, including no repeat FreeNotification.
  if (value == DataSource()) return;
  // Sharing the totals' data source raises an error at run time. While loading, the value is
  // dropped without error.
  if (value && FTotals && value == FTotals->DataSource()) {
    if (IsLoading()) return;
    RaiseGridError(SCircularDataLink);
  }
  // Unidirectional datasets are rejected before any state is touched.
  if (value && value->DataSet() && value->DataSet()->IsUniDirectional()) DatabaseError(SDataSetUnidirectional);
  ClearSelection();
  FDataLink->SetDataSource(value);
  FTypedTextLink->SetDataSource(value);
  // The previous source's notification is not removed here.
  if (value) value->FreeNotification(this);
}

// ---- Master and managed grids ----

void TVnCustomDBGrid::SetMasterGrid(TVnCustomDBGrid* value) {
  if (value == FMasterGrid) return;
  if (value) {
    // Stretch mode is switched off before the cycle check, so it stays off even when the link is
    // refused during loading.
    SetStretchMode(false);
    // Walks the master chain upward from value. For example, if B's master is A, then
    // A.SetMasterGrid(B) reaches A itself and is refused.
    for (TVnCustomDBGrid* grid = value; grid; grid = grid->FMasterGrid) {
      if (grid == this) {
        if (IsLoading()) return;
        RaiseGridError(SCircularDataLink);
      }
    }
  }
  // Follows FManageGrid links from this grid for as long as the next grid has a master, and
  // returns the last grid in that run.
  auto lastOfRing = [this] {
    TVnCustomDBGrid* last = this;
    while (last->FManageGrid && last->FManageGrid->FMasterGrid) last = last->FManageGrid;
    return last;
  };
  // Unlinking is traced here. With ring A→M→A, A.SetMasterGrid(nullptr) finds last = A and sets
  // M→M and A→A. The loop below then turns both self-links into nulls.
  if (TVnCustomDBGrid* master = FMasterGrid) {
    TVnCustomDBGrid* last = lastOfRing();
    master->FManageGrid = last->FManageGrid;
    last->FManageGrid = this;
    master->RemoveFreeNotification(this);
    FMasterGrid = nullptr;
    // A ring of one is no ring: a grid never manages itself.
    for (TVnCustomDBGrid* grid : {master, last, static_cast<TVnCustomDBGrid*>(this)})
      if (grid->FManageGrid == grid) grid->FManageGrid = nullptr;
  }
  if (value) {
    TVnCustomDBGrid* last = lastOfRing();
    // The run this..last is spliced in after value. If value already managed a grid with a master,
    // that grid's master becomes last. For example, B joining ring M→A→M gives M→B→A→M, with A's
    // master now being B.
    if (TVnCustomDBGrid* second = value->FManageGrid) {
      last->FManageGrid = second;
      if (second->FMasterGrid) {
        second->FMasterGrid = last;
        last->FreeNotification(second);
      }
    } else {
      last->FManageGrid = value;
    }
    // This guard prevents a grid from ever managing itself.
    if (last->FManageGrid == last) last->FManageGrid = nullptr;
    value->FManageGrid = this;
    FMasterGrid = value;
    value->FreeNotification(this);
    value->Synchronize();
  }
}

void TVnCustomDBGrid::SetManageGrid(TVnCustomDBGrid* grid) {
  if (grid == this) grid = nullptr;
  // Setting any non-null grid moves default columns to the customized state before the grid is
  // stored.
  if (grid && FColumns && FColumns->State() == csDefault) FColumns->SetState(csCustomized);
  FManageGrid = grid;
}

// ---- Images, menus and hints ----

void TVnCustomDBGrid::SetIndicatorImages(TCustomImageList* value) {
  if (value == FIndicatorImages) return;
  FIndicatorImages = value;
  if (value) value->FreeNotification(this);
  // The layout is redone only when the indicator band that shows these images is enabled.
  if (FOptions.Contains(dgIndicator)) LayoutChanged();
}

void TVnCustomDBGrid::SetTitleImages(TCustomImageList* value) {
  if (value == FTitleImages) return;
  FTitleImages = value;
  if (value) value->FreeNotification(this);
  // Title images and markers only redo the layout when titles are shown.
  if (FOptions.Contains(dgTitles)) LayoutChanged();
}

void TVnCustomDBGrid::SetTitleMarkers(TCustomImageList* value) {
  if (value == FTitleMarkers) return;
  FTitleMarkers = value;
  if (value) value->FreeNotification(this);
  if (FOptions.Contains(dgTitles)) LayoutChanged();
}

void TVnCustomDBGrid::SetFillerPopupMenu(TPopupMenu* value) {
  // There is no equality check, so assigning the same menu again simply repeats FreeNotification.
  FFillerPopupMenu = value;
  if (value) value->FreeNotification(this);
}

void TVnCustomDBGrid::SetIndicatorPopupMenu(TPopupMenu* value) {
  FIndicatorPopupMenu = value;
  if (value) value->FreeNotification(this);
}

TCustomHint* TVnCustomDBGrid::CustomHint() const {
  if (FCustomHint) return FCustomHint;
  // Falls back to the parent's hint only while inheriting is on. The dynamic_cast yields null if
  // the parent's hint is not a TCustomHint.
  if (FParentCustomHint && Parent()) return dynamic_cast<TCustomHint*>(Parent()->CustomHint());
  return nullptr;
}

void TVnCustomDBGrid::SetCustomHint(TCustomHint* value) {
  FCustomHint = value;
  if (value) value->FreeNotification(this);
  // Inheriting stops as soon as the new value differs from the parent's hint. For example,
  // assigning nullptr while the parent has a hint clears the flag.
  if (FParentCustomHint) {
    TCustomHint* effective = Parent() ? dynamic_cast<TCustomHint*>(Parent()->CustomHint()) : nullptr;
    if (effective != value) FParentCustomHint = false;
  }
}

}  // namespace VnDBGrids
