// Unit VktUtils: date routines that cut date-time values to periods and replace date parts.
#pragma once
#include "platform/rtl/Types.h"

namespace VktUtils {
using namespace vcl;
}  // namespace VktUtils
