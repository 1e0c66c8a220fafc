// The grid's layout: batching, the deferred layout, binding columns to fields, default
// columns, the cell structure, and column stretching.
#include <algorithm>
#include <utility>

#include "grid/control/DBGrid.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/Math.h"
#include "platform/ui/MessageQueue.h"

namespace VnDBGrids {

namespace {
// Laying out once at the end of a batch, or laying out one added column alone, stands in for the
// whole layout that LayoutChanged, DefineFieldMap and SetColumnAttributes make at once: only
// where those are the pack's own, so that a descendant's overrides hear of every layout.
bool LayoutShortcutsAllowed(const TVnCustomDBGrid& grid) { return IsPackGridClass(grid); }
}  // namespace

// ---- Batches ----

void TVnCustomDBGrid::EndUpdate() {
  if (FUpdateLock > 0) --FUpdateLock;
  if (FUpdateLock == 0 && FLayoutLock == 0 && FLayoutPending) PostDeferredLayout();
}

void TVnCustomDBGrid::BeginLayout() {
  BeginUpdate();
  if (FLayoutLock == 0 && FColumns) FColumns->BeginUpdate();
  ++FLayoutLock;
  BeginKeepTypedText();
}

void TVnCustomDBGrid::EndLayout() {
  if (FLayoutLock == 0) return;
  // The layout reads the editor's cell afresh: the text typed into it comes back once the
  // layout is over and the editor may show again.
  auto typed = Finally([this] { EndKeepTypedText(); });
  auto lower = Finally([this] {
    auto unlock = Finally([this] {
      if (--FLayoutLock == 0) ReleaseUnusedFields();
      EndUpdate();
    });
    if (FLayoutLock == 1 && FColumns) FColumns->EndUpdate();
  });
  if (FLayoutLock != 1) return;
  // Inside a batch of the columns (their BeginUpdate; this layout's own bracket is the other
  // one) the batch's end lays out once: columns added one by one are not laid out one by one.
  // Only where the layout steps are the pack's own: a descendant's hear every layout.
  if (FColumns && FColumns->UpdateCount() > 1 && LayoutShortcutsAllowed(*this)) {
    FLayoutPending = true;
    return;
  }
  if (!LayOutAddedColumn()) InternalLayout();
}

void TVnCustomDBGrid::CancelLayout() {
  if (FLayoutLock == 0) return;
  auto typed = Finally([this] { EndKeepTypedText(); });
  // The fields a column let go are released by the layout that is to come.
  auto unlock = Finally([this] {
    if (--FLayoutLock == 0 && !FLayoutPending) ReleaseUnusedFields();
    EndUpdate();
  });
  if (FLayoutLock == 1 && FColumns) FColumns->EndUpdate();
}

bool TVnCustomDBGrid::AcquireLayoutLock() {
  if (FUpdateLock != 0 || FLayoutLock != 0) return false;
  BeginLayout();
  return true;
}

void TVnCustomDBGrid::LayoutChanged() {
  if (AcquireLayoutLock()) EndLayout();
}

void TVnCustomDBGrid::PostDeferredLayout() {
  if (!HandleAllocated()) return;
  TMsg msg;
  if (!PeekMessage(msg, Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE))
    PostMessage(Handle(), CM_DEFERLAYOUT, 0, 0);
}

void TVnCustomDBGrid::DeferLayout() {
  PostDeferredLayout();
  CancelLayout();
}

// A column added, moved or freed outside a batch is laid out before a program can read the
// grid's columns, widths, fields, cells or picture. A single added column is laid out alone at
// once; other changes on the pack's own grid classes leave the layout owed, so that many of them
// one after another cost one layout: the first read, the message loop or the window's creation
// runs it. A descendant's layout steps, and the handlers of events a layout raises, hear every
// change at once.
void TVnCustomDBGrid::ColumnListChanged() {
  const bool addedOne = FColumnsAdded == 1 && FAddedColumn && !FLayoutOwed;
  if (addedOne || !LayoutShortcutsAllowed(*this) || LayoutEventsAssigned() || FUpdateLock != 0 || FLayoutLock != 0 || IsLoading() ||
      ComponentState().Contains(csDestroying)) {
    LayoutChanged();
    return;
  }
  FLayoutOwed = true;
  FLayoutPending = true;
  PostDeferredLayout();
}

// What a layout may raise: widths set on the columns (OnColumnResize), row heights measured
// again (OnRowResize), the current column moved off a hidden one (OnColExit, OnColEnter) and
// the columns scrolled (OnColumnScroll). Asked when the change comes, as a handler may be set
// at any time.
bool TVnCustomDBGrid::LayoutEventsAssigned() const {
  return OnColumnResize || OnRowResize || OnColEnter || OnColExit || OnColumnScroll;
}

// Called from const reads: the grid object itself is never const, only the path to it.
void TVnCustomDBGrid::EnsureLayout() const {
  if (!FLayoutOwed || FUpdateLock != 0 || FLayoutLock != 0 || (FColumns && FColumns->UpdateCount() > 0)) return;
  const_cast<TVnCustomDBGrid*>(this)->LayoutChanged();
}

// A deferred layout that finds the grid locked leaves the counters alone: they belong to the
// batch or update that is open now. Its end lays out, or posts the message again.
void TVnCustomDBGrid::CMDeferLayout(TMessage&) {
  if (AcquireLayoutLock())
    EndLayout();
  else
    FLayoutPending = true;
}

// ---- The layout ----

void TVnCustomDBGrid::InternalLayout() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying) || !FColumns) return;
  FLayoutPending = false;
  FLayoutOwed = false;
  if (HandleAllocated()) DiscardQueuedMessage(Handle(), CM_DEFERLAYOUT);
  FColumnsAdded = 0;
  FAddedColumn = nullptr;
  FLaidOutColumns = -1;  // until the layout is whole

  // Default columns that stand before stored ones are dropped: the grid cannot mix them.
  bool seenDefault = false;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (!column->Stored()) {
      seenDefault = true;
    } else if (seenDefault) {
      for (Integer j = FColumns->Count() - 1; j >= 0; --j)
        if (!FColumns->GetColumn(j)->Stored()) vcl::Free(FColumns->GetColumn(j));
      break;
    }
  }

  FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
  FDataLink->ClearMapping();
  if (FDataLink->Active()) DefineFieldMap();

  if (FColumns->State() == csCustomized) {
    for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->GetColumn(i)->SetField(nullptr);
  } else {
    BuildDefaultColumns();
  }
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    column->TotalHeader()->SetField(nullptr);
    for (Integer v = 0; v < column->TotalValues()->Count(); ++v) column->TotalValues()->Items(v)->SetField(nullptr);
    column->TotalFields()->SetField(nullptr);
    column->TotalFooter()->SetField(nullptr);
  }

  FVisibleColumns.clear();
  FPlainColumns = true;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    column->SetParentColumn(column->GetParentColumn(i));
    FPlainColumns = FPlainColumns && column->Stored() && !column->ParentColumn();
  }
  for (Integer i = 0; i < FColumns->Count(); ++i)
    if (FColumns->GetColumn(i)->Showing()) FVisibleColumns.push_back(FColumns->GetColumn(i));

  inherited::SetColCount(std::max<Integer>(FColumns->Count() + FIndicatorOffset, 1));
  if (FDataLink->Active() || FColumns->State() == csCustomized) {
    NormalizeExpansions();
    NormalizeFixedCols();
    inherited::SetFixedCols(std::min<Integer>(FIndicatorOffset + FFixedCols, inherited::ColCount() - 1));
  } else {
    inherited::SetFixedCols(std::min<Integer>(FIndicatorOffset, inherited::ColCount() - 1));
  }
  UpdateSelectionOffset();

  FTitleOffset = 0;
  if (FOptions.Contains(dgTitles)) {
    FTitleOffset = 1;
    for (TVnColumn* column : FVisibleColumns) {
      const Integer depth = column->Depth();
      if (depth >= FTitleOffset) FTitleOffset = static_cast<Byte>(std::min(depth + 1, 255));
    }
  }

  FTotalHeader = FOptionsEx.Contains(dgTotalHeader) ? 1 : 0;
  FTotalFooter = FOptionsEx.Contains(dgTotalFooter) ? 1 : 0;
  FTotalValues = 0;
  if (FOptionsEx.Contains(dgTotalValues))
    for (Integer i = 0; i < FColumns->Count(); ++i)
      FTotalValues = std::max(FTotalValues, FColumns->GetColumn(i)->TotalValues()->Count());
  FTotalOffset = (FOptionsEx.Contains(dgBlankRow) ? 1 : 0) + FTotalHeader + FTotalValues + FTotalFooter;
  if (FOptionsEx.Contains(dgTotalFields) && FTotals && FTotals->DataLink() && FTotals->DataLink()->Active())
    FTotalOffset += FTotals->DataLink()->RecordCount();

  RecreateMarkers();
  UpdateRowCount();
  CalcRowHeights();
  UpdateRowCount();

  const Integer current = RawToDataColumn(Col());
  if (current >= 0 && current < FColumns->Count() && !FColumns->GetColumn(current)->Showing()) MoveCol(Col(), 1);

  UpdateScrollBar();
  UpdateHorzFlatSB();
  SetColumnAttributes();
  UpdateActive();
  UpdateRowCount();
  Invalidate();
  FLaidOutColumns = FColumns->Count();
}

bool TVnCustomDBGrid::LayOutAddedColumn() {
  TVnColumn* column = std::exchange(FAddedColumn, nullptr);
  const Integer added = std::exchange(FColumnsAdded, 0);
  if (!column || added != 1 || !FPlainColumns || FLayoutPending || !FColumns || !LayoutShortcutsAllowed(*this))
    return false;
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return false;
  const Integer index = FColumns->Count() - 1;
  if (index < 1 || FLaidOutColumns != index || FColumns->GetColumn(index) != column) return false;
  if (FColumns->State() != csCustomized || !column->Stored() || column->ParentColumn()) return false;
  if (FStretchActive || FTotalOffset > 0 || !TitleRowFits(column)) return false;
  if (FOptionsEx.Contains(dgTotalValues) && column->TotalValues()->Count() > FTotalValues) return false;
  if (FDataLink->FieldCount() != (FDataLink->Active() ? index : 0)) return false;
  if (inherited::ColCount() != index + FIndicatorOffset || column->GetParentColumn(index)) return false;

  if (FDataLink->Active()) FDataLink->AddMapping(column->FieldName());
  FLaidOutColumns = -1;  // until the column is laid out whole
  column->SetField(nullptr);
  column->FExpandCols = 0;
  if (column->Showing()) FVisibleColumns.push_back(column);
  inherited::SetColCount(index + 1 + FIndicatorOffset);
  NormalizeFixedCols();
  inherited::SetFixedCols(std::min<Integer>(FIndicatorOffset + FFixedCols, inherited::ColCount() - 1));
  UpdateSelectionOffset();
  UpdateRowCount();
  UpdateScrollBar();
  UpdateHorzFlatSB();
  SetColumnAttributesOf(index);
  UpdateActive();
  UpdateRowCount();
  Invalidate();
  FLaidOutColumns = FColumns->Count();
  return true;
}

// Default columns follow the data link's fields: columns of fields that went are freed, the
// others are put in field order, and new fields get new default columns.
void TVnCustomDBGrid::BuildDefaultColumns() {
  if (!FDataLink->Active() && FDataLink->DefaultFields()) {
    FColumns->Clear();
  } else {
    std::unordered_set<TField*> mapped;
    for (Integer f = 0; f < FDataLink->FieldCount(); ++f) mapped.insert(FDataLink->Fields(f));
    mapped.erase(nullptr);
    for (Integer i = FColumns->Count() - 1; i >= 0; --i) {
      TVnColumn* column = FColumns->GetColumn(i);
      if (!mapped.count(column->Field())) vcl::Free(column);
    }
  }
  // Without fields and columns one column without a field stands for the grid.
  const Integer fieldCount = FDataLink->FieldCount();
  const Integer passes = fieldCount == 0 && FColumns->Count() == 0 ? 1 : fieldCount;
  for (Integer i = 0; i < passes; ++i) {
    TField* field = FDataLink->Fields(i);
    TVnColumn* column = nullptr;
    for (Integer j = i; field && j < FColumns->Count() && !column; ++j)
      if (FColumns->GetColumn(j)->Field() == field) column = FColumns->GetColumn(j);
    if (!column) {
      column = FColumns->InternalAdd();
      column->SetField(field);
    }
    column->SetIndex(i);
  }
  if (FOptionsExt.Contains(dgAutoExpandColumn)) FColumns->AddAutoExpand();
  if (FOptionsExt.Contains(dgAutoSelectColumn)) FColumns->AddAutoSelect();
  if (FOptionsExt.Contains(dgAutoNumberColumn)) FColumns->AddAutoNumber();
}

void TVnCustomDBGrid::NormalizeExpansions() {
  const Integer count = FColumns->Count();
  for (Integer i = count - 1; i >= 0; --i) {
    TVnColumn* column = FColumns->GetColumn(i);
    Integer cols = std::min(column->ExpandCols(), count - 1 - i);
    if (column->Expandable() && cols > 0) {
      TVnColumn* last = ColumnAtDepth(FColumns->GetColumn(i + cols), column->Depth());
      if (last) cols = last->ExpandIndex() - i;
    }
    column->FExpandCols = std::max(cols, 0);
  }
}

void TVnCustomDBGrid::NormalizeFixedCols() {
  const Integer count = FColumns->Count();
  FFixedCols = std::min(FFixedCols, count - 1);
  if (FFixedCols <= 0) {
    FFixedCols = std::max(FFixedCols, 0);
    return;
  }
  TVnColumn* top = ColumnAtDepth(FColumns->GetColumn(FFixedCols - 1), 0);
  if (!top) return;
  FFixedCols = top->ExpandIndex() + 1;
  if (FFixedCols >= count) {
    TVnColumn* lastTop = ColumnAtDepth(FColumns->GetColumn(count - 1), 0);
    FFixedCols = lastTop ? lastTop->Index() : 0;
  }
}

TVnColumn* TVnCustomDBGrid::ColumnAtDepth(TVnColumn* column, Integer depth) const {
  while (column && column->Depth() > depth) column = column->ParentColumn();
  return column;
}

void TVnCustomDBGrid::DefineFieldMap() {
  if (FColumns->State() == csCustomized) {
    FDataLink->SetSparseMap(true);
    for (Integer i = 0; i < FColumns->Count(); ++i) FDataLink->AddMapping(FColumns->GetColumn(i)->FieldName());
  } else {
    FDataLink->SetSparseMap(false);
    TDataSet* dataSet = FDataLink->DataSet();
    TFieldList* list = dataSet->FieldList();
    for (Integer i = 0; i < list->Count(); ++i) {
      TField* field = list->Fields(i);
      if (field->Visible()) FDataLink->AddMapping(field->FullName());
    }
  }
}

void TVnCustomDBGrid::SetColumnAttributes() {
  for (Integer i = 0; i < FColumns->Count() && DataToRawColumn(i) < inherited::ColCount(); ++i)
    SetColumnAttributesOf(i);
  if (FOptions.Contains(dgIndicator) && inherited::ColCount() > 0) inherited::SetColWidths(0, FIndicatorWidth);
}

void TVnCustomDBGrid::SetColumnAttributesOf(Integer index) {
  const bool active = FDataLink->Active();
  TVnColumn* column = FColumns->GetColumn(index);
  const Integer raw = DataToRawColumn(index);
  TField* field = column->Field();
  bool tabStop = column->Showing() && !column->ReadOnly() && active && field && field->FieldKind() != fkCalculated;
  if (tabStop) {
    TField* writable = field;
    const TVnLookupColumn kind = column->LookupColumn();
    if ((kind == lcLookupField || kind == lcLookupResultField) && field->DataSet())
      if (TField* key = field->DataSet()->FindField(column->KeyField())) writable = key;
    tabStop = !writable->ReadOnly();
  }
  SetTabStops(raw, tabStop);
  const Integer width = column->Width();
  if (inherited::ColWidths(raw) != width) inherited::SetColWidths(raw, width);
}

namespace {
// The grid taking one column's own width (ColumnChanged): that column's grid width is the only
// one to change and is in step with its column already, so no width goes back to a column and
// the columns left at their default widths are not measured again for every column set.
thread_local const TVnCustomDBGrid* gridTakingColumnWidth = nullptr;
}  // namespace

void TVnCustomDBGrid::ColumnChanged(TVnColumn* column) {
  // A field named since the column's layout: the field map follows at once.
  if (FDataLink) FDataLink->Remap(column->Index(), column->FieldName());
  const Integer raw = DataToRawColumn(column->Index());
  if (raw < 0 || raw >= inherited::ColCount()) return;
  InvalidateCol(raw);
  const Integer width = column->Width();
  if (inherited::ColWidths(raw) == width) return;
  const TVnCustomDBGrid* outer = std::exchange(gridTakingColumnWidth, this);
  auto restore = Finally([outer] { gridTakingColumnWidth = outer; });
  inherited::SetColWidths(raw, width);
}

void TVnCustomDBGrid::SetColWidths(Integer index, Integer value) {
  if (index >= 0 && index < inherited::ColCount() && inherited::ColWidths(index) != value) FLastResizedCol = index;
  inherited::SetColWidths(index, value);
}

// Only the widths the grid changed itself (a border dragged, the widths set on the grid) go
// back to their columns. A width set on a column reaches here already in step with it: its
// layout is deferred (to the message loop, or to the window's creation), so that setting every
// column's width in turn lays out once, not once per column over all of them.
void TVnCustomDBGrid::ColWidthsChanged() {
  // Taken once: a width an OnColumnResize handler then changes on the grid goes back as ever.
  const bool fromColumn = gridTakingColumnWidth == this;
  if (fromColumn) gridTakingColumnWidth = nullptr;
  if (FLockChangeScale) return;
  if (!FStretchActive || FStretching) inherited::ColWidthsChanged();
  if (FColumns && FDataLink && (FDataLink->Active() || FColumns->State() == csCustomized) && AcquireLayoutLock()) {
    BeginKeepTypedText();
    auto typed = Finally([this] { EndKeepTypedText(); });
    bool taken = false;
    // Without a window a width from a column waits for the window (its creation lays out the
    // pending layout), as with one it waits for the message loop.
    auto end = Finally([this, &taken, fromColumn] {
      if (taken || (!HandleAllocated() && !fromColumn)) {
        EndLayout();
      } else if (HandleAllocated()) {
        DeferLayout();
      } else {
        FLayoutPending = true;
        CancelLayout();
      }
      UpdateHorzFlatSB();
      InvalidateEditor();
    });
    for (Integer raw = FIndicatorOffset; !fromColumn && raw < inherited::ColCount(); ++raw) {
      const Integer data = RawToDataColumn(raw);
      if (data >= FColumns->Count()) continue;
      TVnColumn* column = FColumns->GetColumn(data);
      const Integer width = inherited::ColWidths(raw);
      if (column->Width() == width) continue;
      column->SetWidth(width);
      taken = true;
    }
  }
  if (OnColumnResize) OnColumnResize(this);
  FLastResizedCol = -1;
}

TVnColumn* TVnCustomDBGrid::GetResizedColumn() const {
  const Integer index = RawToDataColumn(FLastResizedCol);
  return FColumns && index >= 0 && index < FColumns->Count() ? FColumns->GetColumn(index) : nullptr;
}

// ---- Geometry ----

Integer TVnCustomDBGrid::GetGridLineWidth() const {
  const Integer width = inherited::GridLineWidth();
  if (!UnicodeData15Available()) return width;
  return MulDiv(width, CurrentPPI(), 96);
}

Integer TVnCustomDBGrid::GetColsWidth(Integer count) {
  Integer width = FOptions.Contains(dgIndicator) ? GetColLineWidth() + FIndicatorWidth : 0;
  const Integer last = std::min(count, FColumns->Count());
  for (Integer i = 0; i < last; ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (column->Showing()) width += GetColLineWidth() + column->Width();
  }
  return width;
}

void TVnCustomDBGrid::MoveCol(Integer rawCol, Integer direction) {
  // The text typed into the column being left goes into its field first, or Tab would lose it.
  if (FDataLink->Active()) FDataLink->UpdateRecord();
  // Fixed data columns stay put at the left and are never current.
  const Integer first = FIndicatorOffset + FFixedCols;
  const Integer last = inherited::ColCount() - 1;
  if (last < first) return;
  Integer col = std::clamp(rawCol, first, last);
  auto shows = [this](Integer raw) {
    const Integer data = RawToDataColumn(raw);
    return data >= 0 && data < FColumns->Count() && FColumns->GetColumn(data)->Showing();
  };
  if (direction != 0)
    while (col >= first && col <= last && !shows(col)) col += direction;
  // A hidden column is not made current when named directly either: the editor and the typed
  // keys would go to a cell nobody sees.
  if (col < first || col > last || !shows(col) || col == Col()) return;
  if (!FInColExit) {
    const Integer before = Col();
    FInColExit = true;
    {
      auto reset = Finally([this] { FInColExit = false; });
      ColExit();
    }
    // An OnColExit handler that moved elsewhere has the last word.
    if (Col() != before) return;
  }
  if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
  inherited::SetCol(col);
  ColEnter();
}

void TVnCustomDBGrid::SetSelectedIndex(Integer value) { MoveCol(DataToRawColumn(value), 0); }

TVnColumn* TVnCustomDBGrid::SelectedColumn() const {
  const Integer index = SelectedIndex();
  return FColumns && index >= 0 && index < FColumns->Count() ? FColumns->GetColumn(index) : nullptr;
}

TField* TVnCustomDBGrid::SelectedField() const {
  TVnColumn* column = SelectedColumn();
  return column ? column->Field() : nullptr;
}

void TVnCustomDBGrid::SetSelectedField(TField* value) {
  if (!value) return;
  for (Integer i = 0; i < FColumns->Count(); ++i)
    if (FColumns->GetColumn(i)->Field() == value) {
      SetSelectedIndex(i);
      return;
    }
}

TVnColumn* TVnCustomDBGrid::FindColumn(const String& fieldName, Integer start) const {
  if (!FColumns) return nullptr;
  for (Integer i = std::max(start, 0); i < FColumns->Count(); ++i)
    if (SameFieldName(FColumns->GetColumn(i)->FieldName(), fieldName)) return FColumns->GetColumn(i);
  return nullptr;
}

// ---- Stretching ----

void TVnCustomDBGrid::SetStretchMode(bool value) {
  if (value == FStretchMode || FMasterGrid) return;
  FStretchMode = value;
  if (value && FScrollProp && FScrollProp->AutoStretch()) inherited::SetLeftCol(FIndicatorOffset);
  SetStretchActive();
  if (!value) UpdateHorzFlatSB();
  InvalidateEditor();
  if (!IsLoading()) UpdateRowCount();
}

void TVnCustomDBGrid::SetStretchActive() {
  const bool active = FStretchMode && FDataLink && FDataLink->Active();
  if (active == FStretchActive) return;
  FStretchActive = active;
  if (active) {
    for (Integer i = 0; i < FColumns->Count(); ++i)
      FColumns->GetColumn(i)->SetBaseWidth(FColumns->GetColumn(i)->TrueWidth());
    StretchGrid();
  } else {
    FColumns->BeginUpdate();
    auto end = Finally([this] { FColumns->EndUpdate(); });
    for (Integer i = 0; i < FColumns->Count(); ++i)
      FColumns->GetColumn(i)->SetWidth(FColumns->GetColumn(i)->BaseWidth());
  }
}

void TVnCustomDBGrid::StretchGrid() {
  if (!FStretchActive || FStretching || !FColumns) return;
  if (!StretchColumns()) return;
  // A grid that shows all its columns again starts at its first scrollable column.
  if (LeftCol() > FFixedCols + 1 && ClientWidth() >= GetColumnsWidth()) inherited::SetLeftCol(FFixedCols + 1);
}

// The columns share the client width in proportion to their base widths, held within their
// own and the grid's bounds. False when there is nothing to share.
bool TVnCustomDBGrid::StretchColumns() {
  FStretching = true;
  FColumns->BeginUpdate();
  auto end = Finally([this] {
    FStretching = false;
    FColumns->EndUpdate();
  });
  // Products of widths can pass 32 bits on wide grids: they are computed in 64.
  auto share = [](Integer base, Integer width, Integer total) {
    return static_cast<Integer>(static_cast<Int64>(base) * width / total);
  };
  Integer w = ClientWidth() + (GetAlignStretchToBorder() ? 1 : 0) - (FIndicatorWidth + GetColLineWidth()) * FIndicatorOffset;
  Integer b = 0;
  for (TVnColumn* column : FVisibleColumns) {
    w -= GetColLineWidth();
    b += column->BaseWidth();
    column->SetLockWidth(0);
  }
  if (b <= 0) return false;
  bool first = true;
  bool changed;
  do {
    const Integer w0 = w;
    const Integer b0 = b;
    changed = false;
    for (TVnColumn* column : FVisibleColumns) {
      if (column->LockWidth() != 0) continue;
      const Integer part = share(column->BaseWidth(), w0, b0);
      Byte lock = 0;
      Integer taken = 0;
      if (column->WidthMin() >= 0 && part < column->WidthMin()) {
        lock = 1;
        taken = column->WidthMin();
      } else if (column->WidthMax() >= 0 && column->WidthMax() < part) {
        lock = 2;
        taken = column->WidthMax();
      } else if (column->WidthMin() == -1 && FStretchWidthMin >= 0 && part < FStretchWidthMin) {
        lock = 3;
        taken = FStretchWidthMin;
      } else if (column->WidthMax() == -1 && FStretchWidthMax >= 0 && FStretchWidthMax < part) {
        lock = 4;
        taken = FStretchWidthMax;
      }
      if (lock) {
        column->SetLockWidth(lock);
        b -= column->BaseWidth();
        w -= taken;
        changed = true;
      }
    }
    if (first && b <= 0 && w > 0) {
      for (TVnColumn* column : FVisibleColumns) {
        if (column->LockWidth() == 1 || column->LockWidth() == 3) {
          b += column->BaseWidth();
          w += column->LockWidth() == 1 ? column->WidthMin() : FStretchWidthMin;
          column->SetLockWidth(0);
        }
      }
      first = false;
      changed = true;
    }
  } while (changed && w > 0 && b > 0);
  FGridWidth = w;
  FColsWidth = b;
  for (TVnColumn* column : FVisibleColumns) {
    Integer width;
    switch (column->LockWidth()) {
      case 1: width = column->WidthMin(); break;
      case 2: width = column->WidthMax(); break;
      case 3: width = FStretchWidthMin; break;
      case 4: width = FStretchWidthMax; break;
      default:
        if (w > 0 && b > 0) {
          width = share(column->BaseWidth(), w, b);
          b -= column->BaseWidth();
          w -= width;
        } else if (w > 0) {
          width = 0;
        } else {
          width = std::max(FStretchWidthMin, 0);
        }
    }
    if (column->Width() != width) column->SetWidth(width);
  }
  return true;
}

}  // namespace VnDBGrids
