// When the totals may step natively: reading the bound fields' stored values (record by record
// or as whole columns of the dataset) stands in for DoCalcValues asking TotalCalcQuery of each
// record and each cell's DoCalcValue taking the field's Value through TotalCalcValue. It is
// taken only where nothing an application hooks could tell the difference.
#include <typeinfo>

#include "grid/control/DBGrid.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/FieldTypes.h"

namespace VnDBGrids {

namespace {

// The platform's own number classes, whose values are their stored values.
bool PlainNumberField(const TField& field) {
  if (field.FieldKind() != fkData) return false;
  const std::type_info& type = typeid(field);
  for (const std::type_info* own :
       {&typeid(TIntegerField), &typeid(TSmallintField), &typeid(TShortintField), &typeid(TWordField),
        &typeid(TByteField), &typeid(TAutoIncField), &typeid(TFloatField), &typeid(TSingleField),
        &typeid(TExtendedField), &typeid(TCurrencyField), &typeid(TBCDField)})
    if (type == *own) return true;
  return false;
}

}  // namespace

bool TVnCustomDBGrid::TotalsNothingHooked() const {
  // The pack's own classes for DoCalcValues, TotalCalcQuery and TotalCalcValue; no handler.
  return IsPackGridClass(*this) && !OnTotalCalcQuery && !OnTotalCalcValue;
}

bool TVnCustomDBGrid::TotalStepsNatively(const TVnColumnTotalValue* total, const TField* field) const {
  if (!FTotalsUnhooked || !total || !field) return false;
  // The pack's own cells for DoCalcValue.
  const std::type_info& cell = typeid(*total);
  if (cell != typeid(TVnColumnTotalValue) && cell != typeid(TVnColumnTotalHeader) &&
      cell != typeid(TVnColumnTotalFooter))
    return false;
  return PlainNumberField(*field);
}

}  // namespace VnDBGrids
