// Unit VktCtrls: the pack's general controls (buttons and their glyphs, labels, static text,
// check boxes, radio buttons, group boxes, radio and check groups, panels, up-down, bars) and the
// style hooks that paint them under custom styles.
#pragma once
#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsGlyphs.h"
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "base/VktCtrlsPanelsUpDown.h"
#include "base/VktCtrlsStyleHooks.h"
