// Unit VnDBDataList: the drop-down popups of the pack beyond the plain list, with the hosts that
// open them from grid columns: the calculator and the calendar, and the pick list's data.
#pragma once
#include "editors/DataListCalculator.h"
#include "editors/DataListCalendar.h"
#include "editors/DataListPickList.h"

namespace VnDBDataList {

// Captions of the popups, read when they are used (the application may translate them).
extern String SOKButtonCaption;
extern String SCancelButtonCaption;
extern String SSelectAllCaption;
extern String SClearAllCaption;
extern String STodayInCalendar;

}  // namespace VnDBDataList
