// The standard controls in one include.
#pragma once
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/StaticText.h"
#if __has_include("platform/stdctrls/MaskEdit.h")
#include "platform/stdctrls/MaskEdit.h"
#endif
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/stdctrls/ButtonsSpeed.h"
