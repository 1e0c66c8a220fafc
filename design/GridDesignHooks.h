// What the form designer needs to know of the grid: a change to a default column first makes the
// grid's columns customized (each default column kept with what it shows), so that the change is
// one the form file holds; and the title borders of a grid with default columns size its columns
// on the form as on any grid.
#pragma once
#include "grid/VnDBGrids.h"

namespace VnDBGridsReg {

// Customizes the columns of the column's grid when they are still the default ones; false when
// they were customized already (nothing changed).
bool CustomizeForChange(VnDBGrids::TVnColumn* column);
bool CustomizeForChange(VnDBGrids::TVnDBGridColumns* columns);

// Hooks the grid and its columns into the form designer (from Register).
void RegisterGridDesignHooks();

}  // namespace VnDBGridsReg
