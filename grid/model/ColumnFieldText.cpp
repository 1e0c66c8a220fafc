#include "grid/model/ColumnFieldText.h"

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"

namespace VnDBGrids {

bool ColumnShowsFieldText(TVnColumn* column) {
  TField* field = column ? column->Field() : nullptr;
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  return field && grid && !grid->OnColGetText && !field->OnGetText && !column->AutoNumber() &&
         column->LookupColumn() != lcLookupValueField && !column->PickTextActive() && !column->PickListActive() &&
         !column->MultiSelectList() && !(column->ShowBlob() && IsMemoField(field->DataType()));
}

bool ColumnShowsStoredText(TVnColumn* column) {
  return ColumnShowsFieldText(column) && Is<TStringField>(column->Field()) && column->Field()->FieldKind() == fkData;
}

}  // namespace VnDBGrids
