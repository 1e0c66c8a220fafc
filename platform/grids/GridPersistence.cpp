// Form files: the custom column widths and row heights as lists of numbers.
#include "platform/grids/CustomGrid.h"
#include "platform/grids/GridLimits.h"
#include "platform/rtl/FormFiles.h"

namespace vcl {

void TCustomGrid::DefineProperties(TFiler* filer) {
  if (!FSaveCellExtents) return;
  auto* ancestor = dynamic_cast<TCustomGrid*>(filer->Ancestor());
  const bool colData = ancestor ? ancestor->FColWidths != FColWidths : !FColWidths.empty();
  const bool rowData = ancestor ? ancestor->FRowHeights != FRowHeights : !FRowHeights.empty();
  // Entries beyond the grid's count (a shorter grid read from a longer list) are skipped.
  auto reader = [this](bool columns) {
    return [this, columns](TReader* r) {
      r->ReadListBegin();
      for (Integer i = 0; !r->EndOfList(); ++i) {
        const Integer value = r->ReadInteger();
        // Beyond the count the entry is skipped, but a value no cell can have still fails the file.
        if (value < MinCellExtent() || value > grid_limits::MaxCellExtent)
          throw EInvalidGridOperation(String(columns ? "ColWidths" : "RowHeights") + " must be from " +
                                      IntToStr(MinCellExtent()) + " to " + IntToStr(grid_limits::MaxCellExtent) +
                                      ", not " + IntToStr(value));
        if (columns && i < FColCount) SetColWidths(i, value);
        if (!columns && i < FRowCount) SetRowHeights(i, value);
      }
      r->ReadListEnd();
    };
  };
  auto writer = [this](bool columns) {
    return [this, columns](TWriter* w) {
      w->WriteListBegin();
      const Integer count = columns ? FColCount : FRowCount;
      for (Integer i = 0; i < count; ++i) w->WriteInteger(columns ? ColWidths(i) : RowHeights(i));
      w->WriteListEnd();
    };
  };
  filer->DefineProperty("ColWidths", reader(true), writer(true), colData);
  filer->DefineProperty("RowHeights", reader(false), writer(false), rowData);
}

}  // namespace vcl
