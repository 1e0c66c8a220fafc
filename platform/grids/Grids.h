// The grid unit: TCustomGrid, its in-place editor and the public grids.
#pragma once
#include "platform/grids/CustomGrid.h"
#include "platform/grids/DrawGrid.h"
#include "platform/grids/GridTypes.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/grids/StringGrid.h"
