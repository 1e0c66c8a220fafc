// The calculation step of a total value: reset, one step per record, final. The grid's totals
// driver calls it for every calculated total of every column (DBGridTotals.cpp).
#include <cmath>
#include <limits>
#include <type_traits>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldValues.h"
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

bool OutsideInteger(Int64 value) {
  return value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max();
}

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
      if (grid) FailOnRaise([&] { grid->TotalCalcValue(this, cpReset, value); });
      FTempValue = value;
      StartNative();
      break;
    }
    case cpCalcRec:
      if (!FFailed) CalcRecord();
      break;
    case cpFinal: {
      EndNative();
      Variant value = FTempValue;
      if (!FFailed && FCalcValue == cvAvg) {
        try {
          value = FCounter == 0 || !TotalAddable(value) ? Variant() : value / Variant(FCounter);
        } catch (const std::exception&) {
          value = Variant();  // a division that cannot be made has no average
        }
      }
      if (!FFailed && grid) FailOnRaise([&] { grid->TotalCalcValue(this, cpFinal, value); });
      if (FFailed) value = Variant();
      SetValue(value);
      break;
    }
  }
  return true;
}

// A raising OnTotalCalcValue handler in the reset or final pass is the application's error: it
// reaches the caller (the application's handler shows it), and the total shows no value rather
// than the last calculation's.
void TVnColumnTotalValue::FailOnRaise(const std::function<void()>& callHandler) {
  try {
    callHandler();
  } catch (const std::exception& e) {
    Fail(e.what());
    SetValue(Variant());
    throw;
  }
}

void TVnColumnTotalValue::Fail(const String& text) {
  FFailed = true;
  FFailText = text;
  FTempValue = Variant();
  FNative = TTotalNativeState();
}

// ---- The native path ----
// Where nothing is hooked (the grid's TotalStepsNatively), the sum, average, count, maximum and minimum of a plain
// integer, float or BCD field run on native numbers: reading a Variant and combining Variants
// costs more than the rest of the step. The results are the Variants' own (an Integer sum that
// leaves the 32-bit range goes on as Int64; an infinite float sum is an overflow; BCD amounts
// add up exactly in ten-thousandths, as Currency Variants do). A Null that takes part hands the
// running value over to the Variant path.

void TVnColumnTotalValue::StartNative() {
  FNative = TTotalNativeState();
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  if (FFailed || !grid || !FTempValue.IsEmpty()) return;
  if (FCalcValue != cvSum && FCalcValue != cvAvg && FCalcValue != cvCount && FCalcValue != cvMax &&
      FCalcValue != cvMin)
    return;
  TField* field = Field();
  if (!grid->TotalStepsNatively(this, field)) return;
  if (auto* floatField = dynamic_cast<TFloatField*>(field); floatField && !floatField->Currency()) {
    FNative.Active = true;
    FNative.FloatField = true;
    FNative.Float = FCalcValue != cvCount;
  } else if (dynamic_cast<TIntegerField*>(field)) {
    FNative.Active = true;
  } else if (dynamic_cast<TBCDField*>(field) && FieldTypeInfo(field->DataType()).Layout == flCurrency) {
    FNative.Active = true;
    FNative.MoneyField = true;
    FNative.Money = FCalcValue != cvCount;
  }
  FNative.Field = field;
}

TVnTotalFieldReading::TVnTotalFieldReading(TField* field, bool floatField, bool moneyField)
    : Field(field), FloatField(floatField), MoneyField(moneyField) {
  const TFieldLayout layout = FieldTypeInfo(field->DataType()).Layout;
  FDirect = floatField ? layout == flDouble : moneyField ? layout == flCurrency : layout == flInt32;
}

void TVnTotalFieldReading::Read() {
  if (FDirect && MoneyField) {
    Currency value;
    Null = !Field->GetData(&value);
    I = value.Scaled;
    return;
  }
  if (FDirect) {
    if (FloatField) {
      Null = !Field->GetData(&F);
    } else {
      Integer value = 0;
      Null = !Field->GetData(&value);
      I = value;
    }
    return;
  }
  Null = Field->IsNull();
  if (Null) return;
  if (FloatField)
    F = Field->AsFloat();
  else if (MoneyField)
    I = Field->AsCurrency().Scaled;
  else
    I = Field->AsInteger();
}

void TVnColumnTotalValue::EndNative() {
  if (!FNative.Active) return;
  FNative.Active = false;
  if (!FNative.Taken) return;
  if (FNative.Money)
    FTempValue = Variant(Currency::FromScaled(FNative.I));
  else if (FNative.Float)
    FTempValue = Variant(FNative.F);
  else if (FNative.Wide)
    FTempValue = Variant(FNative.I);
  else
    FTempValue = Variant(static_cast<Integer>(FNative.I));
}

namespace {

// Minimum and maximum keep the extreme value of the pass; false for the kinds that sum.
template <class T>
bool KeepExtreme(TCalcValue kind, bool first, T& acc, T x) {
  if (kind == cvMax) {
    if (first || acc < x) acc = x;
    return true;
  }
  if (kind == cvMin) {
    if (first || x < acc) acc = x;
    return true;
  }
  return false;
}

}  // namespace

bool TVnColumnTotalValue::CalcNative() {
  TVnTotalFieldReading own;
  const TVnTotalFieldReading* reading = FNative.Shared;
  if (!reading) {
    own = TVnTotalFieldReading(FNative.Field, FNative.FloatField, FNative.MoneyField);
    own.Read();
    reading = &own;
  }
  return TakeNative(reading->Null, reading->F, reading->I);
}

bool TVnColumnTotalValue::CalcNativeValues(const TFieldValues& values) {
  if (FTotalResult != trCalcValue || !FNative.Active) return false;
  if (FCalcApply != caBoth) {
    TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
    const bool overSelectedRows = grid && grid->Totals() && grid->Totals()->SelectedRows();
    if ((FCalcApply == caSelectedRows) != overSelectedRows) return true;
  }
  if (values.Kind() != TVnTotalFieldReading::ColumnKind(FNative.FloatField, FNative.MoneyField)) return false;
  const bool floatValues = FNative.FloatField;
  // Only the Variant path, which reads the record, takes a Null that counts.
  if (FNullValue != nvExclude)
    for (size_t i = 0, n = values.Count(); i < n; ++i)
      if (values.IsNull(i)) return false;
  if (TakeColumn(values)) return true;
  // A sum left its range: the steps one by one raise at the value that overflowed.
  try {
    for (size_t i = 0, n = values.Count(); i < n && !FFailed; ++i) {
      const bool null = values.IsNull(i);
      if (floatValues)
        TakeNative(null, null ? 0 : values.AsFloat(i), 0);
      else
        TakeNative(null, 0, null ? 0 : values.AsInteger(i));
    }
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  return true;
}

namespace {

// The running value of a column's steps. Null values are skipped here: a Null that counts
// never reaches the column path.
template <class T>
struct TColumnRun {
  bool Taken;
  T Acc;
  bool Wide = false;  // an integer value kept left the 32-bit range
  Integer Counted = 0;
};

// One loop per kind of step, the kind chosen once: the same values as TakeNative's steps.
// False where an integer sum overflows or a float sum is no longer finite.
template <class T, class Read>
bool RunColumn(TCalcValue kind, const TFieldValues& values, Read read, TColumnRun<T>& run) {
  const size_t n = values.Count();
  constexpr bool integers = std::is_integral_v<T>;
  auto each = [&](auto step) {
    for (size_t i = 0; i < n; ++i) {
      if (values.IsNull(i)) continue;
      ++run.Counted;
      const T x = read(i);
      if (!run.Taken) {
        run.Taken = true;
        run.Acc = x;
      } else if (!step(x)) {
        return false;
      }
      if constexpr (integers) run.Wide |= OutsideInteger(run.Acc);
    }
    return true;
  };
  switch (kind) {
    case cvMax: return each([&](T x) { if (run.Acc < x) run.Acc = x; return true; });
    case cvMin: return each([&](T x) { if (x < run.Acc) run.Acc = x; return true; });
    default:
      if constexpr (integers)
        return each([&](T x) { return !__builtin_add_overflow(run.Acc, x, &run.Acc); });
      else
        return each([&](T x) { run.Acc += x; return true; }) && std::isfinite(run.Acc);
  }
}

}  // namespace

bool TVnColumnTotalValue::TakeColumn(const TFieldValues& values) {
  if (FCalcValue == cvCount) {
    Int64 taken = 0;
    for (size_t i = 0, n = values.Count(); i < n; ++i) taken += values.IsNull(i) ? 0 : 1;
    if (taken == 0) return true;
    FNative.I = FNative.Taken ? FNative.I + taken : taken;
    FNative.Taken = true;
    FNative.Wide = FNative.Wide || OutsideInteger(FNative.I);
    FCounter += static_cast<Integer>(taken);
    return true;
  }
  if (FNative.Float) {
    TColumnRun<double> run{FNative.Taken, FNative.F};
    if (!RunColumn(FCalcValue, values, [&](size_t i) { return values.AsFloat(i); }, run)) return false;
    FNative.Taken = run.Taken;
    FNative.F = run.Acc;
    FCounter += run.Counted;
    return true;
  }
  TColumnRun<Int64> run{FNative.Taken, FNative.I};
  if (!RunColumn(FCalcValue, values, [&](size_t i) { return values.AsInteger(i); }, run)) return false;
  FNative.Taken = run.Taken;
  FNative.I = run.Acc;
  FNative.Wide = FNative.Wide || run.Wide;
  FCounter += run.Counted;
  return true;
}

bool TVnColumnTotalValue::TakeNative(bool null, double f, Int64 i) {
  if (null) {
    if (FNullValue == nvExclude) return true;
    EndNative();  // the Variant path takes the Null
    return false;
  }
  ++FCounter;
  const bool first = !FNative.Taken;
  FNative.Taken = true;
  if (FCalcValue == cvCount) {
    FNative.I = first ? 1 : FNative.I + 1;
    FNative.Wide = FNative.Wide || OutsideInteger(FNative.I);
    return true;
  }
  if (FNative.Float) {
    const double x = f;
    double& acc = FNative.F;
    if (!KeepExtreme(FCalcValue, first, acc, x)) {
      acc = first ? x : acc + x;
      if (!std::isfinite(acc) && std::isfinite(x)) throw EVariantOverflowError("Variant overflow");
    }
    return true;
  }
  const Int64 x = i;
  Int64& acc = FNative.I;
  if (!KeepExtreme(FCalcValue, first, acc, x)) {
    if (first)
      acc = x;
    else if (__builtin_add_overflow(acc, x, &acc))
      throw EVariantOverflowError("Variant overflow");
    FNative.Wide = FNative.Wide || OutsideInteger(acc);
  }
  return true;
}

void TVnColumnTotalValue::CalcRecord() {
  try {
    if (FNative.Active && CalcNative()) return;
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
