// The controls module in one include: the window layer, the desktop, controls, input, scroll
// bars, cursors, screen and mouse.
#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Windows.h"
