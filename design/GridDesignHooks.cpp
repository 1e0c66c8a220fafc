#include "design/GridDesignHooks.h"

#include "platform/ide/DesignHooks.h"

using namespace vcl;

namespace VnDBGridsReg {

using namespace VnDBGrids;

bool CustomizeForChange(TVnDBGridColumns* columns) {
  if (!columns || columns->State() == csCustomized || columns->Count() == 0) return false;
  columns->Customize();
  return true;
}

bool CustomizeForChange(TVnColumn* column) {
  return column && CustomizeForChange(dynamic_cast<TVnDBGridColumns*>(column->Collection()));
}

void RegisterGridDesignHooks() {
  RegisterBeforeDesignChange(TVnColumn::StaticClass(), [](IDesigner*, TPersistent* instance) {
    return CustomizeForChange(static_cast<TVnColumn*>(instance));
  });
  // The grid writes its columns only once they are customized.
  RegisterDesignWritten(TVnColumn::StaticClass(), [](TPersistent* instance) {
    auto* columns = dynamic_cast<TVnDBGridColumns*>(static_cast<TVnColumn*>(instance)->Collection());
    return !columns || columns->State() == csCustomized;
  });
  // The grid itself sizes columns at design time only when the form file keeps their widths
  // (customized columns, or persistent fields): a default column's width would be lost.
  RegisterDesignHitTest(TVnCustomDBGrid::StaticClass(),
                        [](IDesigner*, TControl* control, TPoint point, bool press, TCursor& cursor) {
                          auto* grid = static_cast<TVnCustomDBGrid*>(control);
                          TVnDBGridColumns* columns = grid->Columns();
                          if (!columns || columns->State() == csCustomized) return false;
                          if (grid->CheckSizingState(point.X, point.Y) != gsColSizing) return false;
                          if (press) CustomizeForChange(columns);
                          cursor = crHSplit;
                          return true;
                        });
}

}  // namespace VnDBGridsReg
