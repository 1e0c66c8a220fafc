// Unit VnDBGrids: the data-aware grid, its column model and its unit routines and variables.
#pragma once
#include "grid/control/GridUnitVariables.h"
#include "grid/control/OrderText.h"
