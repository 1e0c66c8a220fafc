// The grids register their classes for form files when the library loads.
#include "platform/grids/DrawGrid.h"
#include "platform/grids/StringGrid.h"
#include "platform/rtl/FormClassesUnit.h"

namespace vcl {

namespace {

const TFormClassesUnit gridsUnit("VclGrids", {},
                                [] { return TClassList{TDrawGrid::StaticClass(), TStringGrid::StaticClass()}; });

}  // namespace

}  // namespace vcl
