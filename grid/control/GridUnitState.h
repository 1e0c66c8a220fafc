// Unit VnDBGrids: the unit's own state of loading (see GridUnitState.cpp).
#pragma once
#include "platform/rtl/Types.h"

namespace VnDBGrids {

// How often the unit was initialized and not yet finalized.
vcl::Integer GridUnitInitCount();

}  // namespace VnDBGrids
