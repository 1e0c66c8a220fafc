// The standard controls in one include: edits, labels, buttons, check boxes, list and combo boxes,
// group boxes, panels, bars, menus and actions.
#pragma once
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/stdctrls/ButtonsSpeed.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/StaticText.h"
