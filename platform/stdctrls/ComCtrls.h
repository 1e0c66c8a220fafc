// The common controls: progress bar, track bar, status bar and up-down.
#pragma once
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
