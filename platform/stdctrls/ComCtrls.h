// The common controls: page control, progress bar, track bar, status bar, tool bar and up-down.
#pragma once
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
