// The totals: the calculation over the data or the selection in three passes (at once or after
// a delay), the repaint of changed total cells and the texts of total cells.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/Assert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

namespace {

// Calls take(total, countsSelected) for every total cell of every column, header, values and
// footer in this order, that the options let take part in a pass; selectedOnly: only the cells
// that count selected rows.
template <typename Take>
void ForEachTotalInPass(const TVnCustomDBGrid* grid, bool selectedOnly, Take take) {
  const TVnDBGridOptionsEx options = grid->OptionsEx();
  const bool invisibleToo = options.Contains(dgCalcInvisibleRows);
  auto consider = [&](TVnColumnTotalValue* total, TVnDBGridOptionEx row, TVnDBGridOptionEx selectedOption) {
    if (!total || (!options.Contains(row) && !invisibleToo)) return;
    const bool countsSelected = options.Contains(selectedOption);
    if (selectedOnly && !countsSelected) return;
    take(total, countsSelected);
  };
  TVnDBGridColumns* columns = grid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TVnColumn* column = columns->GetColumn(i);
    consider(column->TotalHeader(), dgTotalHeader, dgTotalHeaderSelected);
    TVnColumnTotalValues* values = column->TotalValues();
    for (Integer v = 0; v < values->Count(); ++v) consider(values->Items(v), dgTotalValues, dgTotalValuesSelected);
    consider(column->TotalFooter(), dgTotalFooter, dgTotalFooterSelected);
  }
}

}  // namespace

// The cells that one pass over the records steps, found once for the pass rather than once per
// record, and the fields that their native paths read: each is read once per record for all
// the cells over it.
struct TVnTotalsPass {
  TVnTotalsPass(const TVnCustomDBGrid* grid, bool selectedOnly) {
    ForEachTotalInPass(grid, selectedOnly, [&](TVnColumnTotalValue* total, bool countsSelected) {
      Steps.emplace_back(total, countsSelected);
      TField* field = total->NativeField();
      if (!field) return;
      auto reading = std::find_if(Readings.begin(), Readings.end(), [&](const auto& r) { return r.Field == field; });
      if (reading == Readings.end())
        reading = Readings.emplace(Readings.end(), field, total->NativeFloatField(), total->NativeMoneyField());
      total->ShareNativeReading(&*reading);
    });
  }
  ~TVnTotalsPass() {
    for (const auto& step : Steps) step.first->ShareNativeReading(nullptr);
  }
  TVnTotalsPass(const TVnTotalsPass&) = delete;
  TVnTotalsPass& operator=(const TVnTotalsPass&) = delete;

  std::vector<std::pair<TVnColumnTotalValue*, bool>> Steps;  // a cell, whether it counts selected rows only
  std::deque<TVnTotalFieldReading> Readings;                 // the cells point into it
  bool VisitsSelected = false;                               // every visited record is selected
};

namespace {

// A column read at bookmarks, its values packed in the read's order: the totals then step over
// neighbouring values rather than over values a record or more apart in the stored column.
struct TPackedColumn {
  std::vector<uint64_t> Present;
  std::vector<int64_t> Integers;
  std::vector<double> Floats;
  std::vector<uint32_t> Rows;

  void Pack(TFieldValues& values) {
    const size_t n = values.Count();
    Present.assign((n + 63) / 64, 0);
    Rows.resize(n);
    const bool floats = values.Kind() == TFieldValues::vkFloat;
    if (floats)
      Floats.assign(n, 0);
    else
      Integers.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      Rows[i] = static_cast<uint32_t>(i);
      if (values.IsNull(i)) continue;
      Present[i >> 6] |= uint64_t{1} << (i & 63);
      if (floats)
        Floats[i] = values.AsFloat(i);
      else
        Integers[i] = values.AsInteger(i);
    }
    TFieldValues::TColumnArrays arrays;
    arrays.Present = Present.data();
    if (floats)
      arrays.F64 = Floats.data();
    else
      arrays.I64 = Integers.data();
    values.Assign(values.Kind(), arrays, Rows.data(), n);
  }
};

// The pass over the records the dataset keeps in memory, one field read as a column: each cell
// takes the whole column in one step, no cursor moves. False, before any step, where a cell
// needs the record under the cursor (a Variant step, a handler, a selection test per record, a
// Null a cell counts) or the dataset cannot read a field so.
bool ReadTotalsByColumn(TVnCustomDBGrid* grid, TVnTotalsPass& pass, TDataSet* dataSet,
                        const TBookmarkArray* bookmarks, bool selectedOnly) {
  // Cells read natively only where nothing is hooked (TotalStepsNatively): no record is refused.
  if (pass.Readings.empty() || !DataSetWalkUnheard(dataSet)) return false;
  for (const auto& [total, countsSelected] : pass.Steps) {
    if (total->TotalResult() != trCalcValue) continue;
    if (!total->NativeField()) return false;
    if (!selectedOnly && countsSelected && !pass.VisitsSelected) return false;
  }
  std::vector<TFieldValues> columns(pass.Readings.size());
  std::vector<TPackedColumn> packed(bookmarks ? pass.Readings.size() : 0);
  for (size_t r = 0; r < pass.Readings.size(); ++r) {
    const TVnTotalFieldReading& reading = pass.Readings[r];
    TFieldValues& values = columns[r];
    if (!dataSet->ReadFieldValues(reading.Field, values, bookmarks)) return false;
    if (values.Kind() != TVnTotalFieldReading::ColumnKind(reading.FloatField, reading.MoneyField)) return false;
    // A Null that a cell counts goes the Variant way, which reads the record.
    const bool nullsCount = std::any_of(pass.Steps.begin(), pass.Steps.end(), [&](const auto& step) {
      return step.first->NativeField() == reading.Field && step.first->NullValue() != nvExclude;
    });
    if (nullsCount)
      for (size_t i = 0; i < values.Count(); ++i)
        if (values.IsNull(i)) return false;
    if (bookmarks) packed[r].Pack(values);
  }
  for (const auto& step : pass.Steps) {
    TVnColumnTotalValue* total = step.first;
    if (total->TotalResult() != trCalcValue) continue;
    for (size_t r = 0; r < pass.Readings.size(); ++r)
      if (pass.Readings[r].Field == total->NativeField()) {
        const bool stepped = total->CalcNativeValues(columns[r]);
        VCL_ASSERT(stepped);
        break;
      }
  }
  return true;
}

}  // namespace

Integer TVnCustomDBGrid::TotalRowCount() const {
  return FOptionsEx.Contains(dgBlankRow) && FTotalOffset > 0 ? FTotalOffset - 1 : FTotalOffset;
}

// ---- Starting a calculation ----

void TVnCustomDBGrid::UpdateTotals(bool checkAutoUpdate) {
  if (IsLoading() || GetUpdateInProgress()) return;
  if (checkAutoUpdate && !FOptionsEx.Contains(dgAutoUpdateTotals)) return;
  if (!FTotals || !FTotals->CalcValues()) return;
  if (!FTotals->Visible() && !FOptionsEx.Contains(dgCalcInvisibleRows)) return;
  // The delay merges the changes that come faster than a frame: the band is invalidated and the
  // next frame works them out before it begins (TotalsBeforeFrame), the timer where no frame
  // comes. Each
  // request while one is pending starts the delay again. A grid that is not showing has no
  // frame to wait for: its totals are worked out at once, for a program that reads them.
  if (StartDelayed(FTotalsTimer, FOptionsEx.Contains(dgDelayUpdateTotals),
                   TNotifyEvent(this, &TVnCustomDBGrid::DelayUpdateTotals))) {
    InvalidateTotals();
    return;
  }
  UpdateCalcValues(false);
}

void TVnCustomDBGrid::DelayUpdateTotals(TObject*) { RunPendingTotals(); }

// ---- The calculation ----

void TVnCustomDBGrid::NoteUnreadableValues(TField* field) {
  TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!field || !dataSet || field->DataSet() != dataSet) return;
  if (std::find(FUnreadableNoted.begin(), FUnreadableNoted.end(), field) != FUnreadableNoted.end()) return;
  const Integer count = dataSet->UnreadableValueCount(field);
  if (count == 0) return;
  FUnreadableNoted.push_back(field);
  try {
    DatabaseErrorFmt(SUnreadableValuesSkipped, {count, field->DisplayName()});
  } catch (const EDatabaseError&) {
    if (Application) Application->HandleException(this);
  }
}

void TVnCustomDBGrid::UpdateCalcValues(bool selectedOnly) {
  if (FInUpdateTotals) return;
  if (FDataLink->Active() && FDataLink->DataSet()->State() != dsBrowse) return;
  const TBusyCursor busy;
  FInUpdateTotals = true;
  FTotalsUnhooked = TotalsNothingHooked();
  // The options follow the selection again afterwards (dgSelectedAutoHidden).
  auto finish = [this, &selectedOnly] {
    FInUpdateTotals = false;
    FTotalsUnhooked = false;
    if (selectedOnly) SetOptionsEx(FOptionsEx);
  };
  if (!FTotals->CalcValues()) {
    finish();
    return;
  }
  try {
    if (DoCalcValues(cpReset, selectedOnly) && FDataLink->Active() && !FDataLink->DataSet()->IsEmpty()) {
      TDataSet* dataSet = FDataLink->DataSet();
      dataSet->CheckBrowseMode();
      // The selection drops the records gone and follows the scan order again; a list the dataset
      // finds whole and in order in one pass needs neither (a copy per bookmark costs more than
      // the totals' steps).
      if (!dataSet->BookmarksInScanOrder(FBookmarks->List())) FBookmarks->Refresh();
      const TBookmark bookmark = dataSet->Bookmark();
      const Integer position = GetPosition();
      const TDataSetEdges edges{dataSet->Bof(), dataSet->Eof()};
      dataSet->DisableControls();
      auto restore = Finally([&] {
        // Totals read as columns leave the cursor where it was: nothing to go back to.
        const bool moved = dataSet->Bof() != edges.Bof || dataSet->Eof() != edges.Eof ||
                           dataSet->CompareBookmarks(dataSet->Bookmark(), bookmark) != 0 || GetPosition() != position;
        if (moved) GotoPosition(position, bookmark, edges);
        dataSet->EnableControls();
      });
      const bool rowsSelected = FBookmarks->Count() > 0;
      // Only columns selected, as the grid last reported its settled selection: the totals over
      // the selection count every record. A recalculation of all totals (after an edit, say)
      // stays one: it walks the data as the options say, and a cell over the selection counts
      // every record there too (DoCalcValues).
      const bool selectedColsOnly = FTotals->SelectedCols() && !FTotals->SelectedRows();
      const bool columnsOnly = selectedOnly && selectedColsOnly;
      const bool whole = FOptionsEx.Contains(dgCalcWholeDataSet);
      const bool selection = FOptionsEx.Contains(dgCalcSelectedRows);
      TVnTotalsPass totalsPass(this, selectedOnly);
      FTotalsPass = &totalsPass;
      auto endPass = Finally([&] { FTotalsPass = nullptr; });
      const std::function<void()> stepRecord = [&] { DoCalcValues(cpCalcRec, selectedOnly); };
      if (!columnsOnly && (selectedOnly || (selection && (!whole || rowsSelected)))) {
        // The selected records are read where they are: the cursor stays, the links hear nothing.
        totalsPass.VisitsSelected = true;
        if (!ReadTotalsByColumn(this, totalsPass, dataSet, &FBookmarks->List(), selectedOnly))
          dataSet->ScanBookmarks(FBookmarks->List(), [&](size_t) {
            stepRecord();
            return true;
          });
      } else if (columnsOnly || (whole && (!selection || !rowsSelected))) {
        totalsPass.VisitsSelected = selectedColsOnly;
        if (!ReadTotalsByColumn(this, totalsPass, dataSet, nullptr, selectedOnly))
          for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) stepRecord();
      }
      for (const auto& step : totalsPass.Steps)
        if (step.first->TotalResult() == trCalcValue) NoteUnreadableValues(step.first->Field());
    }
    DoCalcValues(cpFinal, selectedOnly);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  TotalsUpdated();
}

bool TVnCustomDBGrid::DoCalcValues(TCalcPass pass, bool selectedOnly) {
  bool result = false;
  const bool calcRec = pass == cpCalcRec;
  if (calcRec && !TotalCalcQuery(FDataLink->DataSet())) return false;
  // Whether the record is selected is asked only when a total needs it (a bookmark per record
  // costs more than the step of a total).
  std::optional<bool> selected;
  auto recordSelected = [&] {
    if (!selected)
      selected = (FTotalsPass && FTotalsPass->VisitsSelected) ||
                 (FDataLink->Active() && !FDataLink->DataSet()->IsEmpty() &&
                  ((FTotals->SelectedCols() && !FTotals->SelectedRows()) || FBookmarks->CurrentRowSelected()));
    return *selected;
  };
  auto step = [&](TVnColumnTotalValue* total, bool countsSelected) {
    if (!selectedOnly && calcRec && countsSelected && !recordSelected()) return;
    if (total->DoCalcValue(pass)) result = true;
  };
  if (calcRec && FTotalsPass) {
    for (TVnTotalFieldReading& reading : FTotalsPass->Readings) reading.Read();
    for (const auto& [total, countsSelected] : FTotalsPass->Steps) step(total, countsSelected);
  } else {
    ForEachTotalInPass(this, selectedOnly, step);
  }
  return result;
}

// ---- Events ----

bool TVnCustomDBGrid::TotalCalcQuery(TDataSet* dataSet) {
  bool accept = true;
  if (OnTotalCalcQuery) OnTotalCalcQuery(this, dataSet, accept);
  return accept;
}

void TVnCustomDBGrid::TotalCalcValue(TVnColumnTotalValue* total, TCalcPass pass, Variant& value) {
  if (OnTotalCalcValue) OnTotalCalcValue(total, pass, value);
}

String TVnCustomDBGrid::TotalGetText(TVnColumn* column, Integer index, const String& text, TTextKind kind) {
  String result = text;
  if (OnTotalGetText) OnTotalGetText(column, index, result, kind);
  return result;
}

void TVnCustomDBGrid::TotalsUpdated() {
  if (OnTotalsUpdated) OnTotalsUpdated(this);
}

// ---- Repainting changed totals ----

void TVnCustomDBGrid::TotalsChanged(TTotalResult kind, TField* field) {
  if (IsLoading() || ComponentState().Contains(csDestroying) || !FTotals || !FTotals->Visible() || kind == trNone) return;
  if (kind == trCaption) {
    LayoutChanged();
    return;
  }
  if (!HandleAllocated()) return;
  const Integer rows = inherited::RowCount();
  const Integer first = rows - FTotalOffset + 1;  // the row below the blank row
  const Integer fieldRows = TotalFieldsRowCount();
  auto concerns = [&](TVnColumnTotal* total) {
    return total && total->TotalResult() == kind && (!field || total->Field() == field);
  };
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (!column->Showing()) continue;
    if (FOptionsEx.Contains(dgTotalHeader) && concerns(column->TotalHeader())) InvalidateBox(i, first, first);
    if (FOptionsEx.Contains(dgTotalValues)) {
      const Integer count = std::min(column->TotalValues()->Count(), FTotalValues);
      for (Integer v = 0; v < count; ++v)
        if (concerns(column->TotalValues()->Items(v))) InvalidateBox(i, first + FTotalHeader + v, first + FTotalHeader + v);
    }
    if (FOptionsEx.Contains(dgTotalFields) && fieldRows > 0 && concerns(column->TotalFields())) {
      const Integer top = first + FTotalHeader + FTotalValues;
      InvalidateBox(i, top, top + fieldRows - 1);
    }
    if (FOptionsEx.Contains(dgTotalFooter) && concerns(column->TotalFooter())) InvalidateBox(i, rows - 1, rows - 1);
  }
}

// ---- Texts ----

String TVnCustomDBGrid::GetTotalText(TVnColumn* column, Integer index, TTextKind kind) {
  TVnColumnTotal* total = column ? column->TotalRows(index) : nullptr;
  if (!total || !total->Visible()) return String();
  if (total->TotalResult() != trTotalField) return TotalGetText(column, index, total->DisplayText(), kind);
  TVnTotalDataLink* link = FTotals->DataLink();
  if (!link || !link->Active()) return String();
  // A header, value or footer shows its TotalRecNo; the field rows one record each. A record
  // beyond the link's buffer shows nothing.
  Integer record = index - FTotalHeader - FTotalValues;
  if (auto* value = dynamic_cast<TVnColumnTotalValue*>(total)) record = value->TotalRecNo() - 1;
  if (record < 0 || record >= link->RecordCount()) return String();
  TActiveRecordSwitch switched(link, record);
  TField* field = total->Field();
  return TotalGetText(column, index, field ? field->DisplayText() : String(), kind);
}

// ---- Hints ----

void TVnCustomDBGrid::TotalHint(THintInfo& info, TGridCoord cell, LRESULT& result) {
  info.CursorRect = HintCursorRect(cell.X, cell.Y);
  TVnColumn* column = nullptr;
  String text;
  THintCell part = hcIndicator;
  Integer index = 0;
  if (cell.X < FIndicatorOffset) {
    text = FIndicatorHint;
  } else {
    part = hcTotal;
    index = cell.Y - (inherited::RowCount() - FTotalOffset) - 1;
    column = HintColumn(cell.X);
    if (TVnColumnTotal* total = column ? column->TotalRows(index) : nullptr)
      text = !total->Hint().empty() ? total->Hint() : GetTotalText(column, index, tkDisplay);
  }
  CellHint(column, index, part, text);
  SetCellHintText(info, text, FHintOptions.Contains(hoShowTotalHints), result);
}

}  // namespace VnDBGrids
