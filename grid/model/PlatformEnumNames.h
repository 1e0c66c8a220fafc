// Member names of platform enumerations that the grid publishes and the platform does not
// register yet (form files write them by name).
#pragma once
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {
VCL_ENUM(TScrollBarStyle, ssRegular, ssFlat, ssHotTrack)
VCL_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
}  // namespace vcl
