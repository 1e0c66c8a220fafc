// The calculation step of a total value: reset, one step per record, final. The grid's totals
// driver calls it for every calculated total of every column (DBGridTotals.cpp).
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"

namespace VnDBGrids {

namespace {

// Null takes part only with nvInclude; it then orders before every value. Other pairs compare
// as Variants do, and a pair without an order (a text against a number) raises.
bool TotalLessThan(const Variant& a, const Variant& b) {
  if (a.IsNull()) return !b.IsNull();
  if (b.IsNull()) return false;
  return a < b;
}

bool TotalAddable(const Variant& value) { return VarIsNumeric(value) || VarIsFMTBcd(value); }

}  // namespace

bool TVnColumnTotalValue::DoCalcValue(TCalcPass pass) {
  if (FTotalResult != trCalcValue) {
    if (pass == cpFinal && FTotalResult == trCaption) TotalChanged();
    return false;
  }
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  if (pass == cpCalcRec && FCalcApply != caBoth) {
    const bool overSelectedRows = grid && grid->Totals() && grid->Totals()->SelectedRows();
    if ((FCalcApply == caSelectedRows) != overSelectedRows) return false;
  }
  switch (pass) {
    case cpReset: {
      FCounter = 0;
      FFailed = false;
      FFailText.clear();
      Variant value;
      try {
        if (grid) grid->TotalCalcValue(this, cpReset, value);
      } catch (const std::exception& e) {
        Fail(e.what());
      }
      FTempValue = FFailed ? Variant() : value;
      break;
    }
    case cpCalcRec:
      if (!FFailed) CalcRecord();
      break;
    case cpFinal: {
      Variant value = FTempValue;
      try {
        if (!FFailed && FCalcValue == cvAvg) {
          if (FCounter == 0 || !TotalAddable(value))
            value = Variant();
          else
            value = value / Variant(FCounter);
        }
        if (!FFailed && grid) grid->TotalCalcValue(this, cpFinal, value);
      } catch (const std::exception& e) {
        Fail(e.what());
      }
      if (FFailed) value = Variant();
      SetValue(value);
      break;
    }
  }
  return true;
}

void TVnColumnTotalValue::Fail(const String& text) {
  FFailed = true;
  FFailText = text;
  FTempValue = Variant();
}

void TVnColumnTotalValue::CalcRecord() {
  try {
    Variant value;
    if (TField* field = Field()) {
      value = field->Value();
      if (!value.IsNull())
        if (auto* floatField = dynamic_cast<TFloatField*>(field); floatField && floatField->Currency())
          value = Variant(value.AsCurrency());
    }
    if (TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr) grid->TotalCalcValue(this, cpCalcRec, value);
    if (value.IsNull()) {
      if (FNullValue == nvExclude) return;
      if (FNullValue == nvAsZero) value = Variant(0);
    }
    const Integer previous = FCounter++;
    switch (FCalcValue) {
      case cvSum:
      case cvAvg:
        if (TotalAddable(value)) FTempValue = FTempValue.IsEmpty() ? value : FTempValue + value;
        break;
      case cvCount: FTempValue = FTempValue.IsEmpty() ? Variant(1) : FTempValue + Variant(1); break;
      case cvMax:
        if (FTempValue.IsEmpty() || TotalLessThan(FTempValue, value)) FTempValue = value;
        break;
      case cvMin:
        if (FTempValue.IsEmpty() || TotalLessThan(value, FTempValue)) FTempValue = value;
        break;
      case cvFirst:
        if (previous == 0) FTempValue = value;
        break;
      case cvLast: FTempValue = value; break;
      case cvUnique:
        if (previous == 0)
          FTempValue = value;
        else if (!VarSameValue(value, FTempValue))
          FTempValue = Null();
        break;
      case cvCustom: break;
    }
  } catch (const std::exception& e) {
    // The rest of the records must not build a partial result that looks whole.
    Fail(e.what());
  }
}

}  // namespace VnDBGrids
