// The grids register their classes for form files when the library loads, so that a program
// reading a designed form finds them by name without a registration call of its own.
#include "platform/grids/DrawGrid.h"
#include "platform/grids/StringGrid.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace vcl {

namespace {

void RegisterGridClasses() { RegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()}); }

void UnRegisterGridClasses() { UnRegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()}); }

const TUnitRegistration gridsUnit("VclGrids", {}, &RegisterGridClasses, &UnRegisterGridClasses);

}  // namespace

}  // namespace vcl
