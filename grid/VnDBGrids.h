// Unit VnDBGrids: the unit variables and the order-text routines. GAP: the data-aware grid
// TVnDBGrid and its column model are not built yet.
#pragma once
#include "grid/control/GridUnitVariables.h"
#include "grid/control/OrderText.h"
