// Unit VnDBDataList: the drop-down popups of the pack beyond the plain list, with the hosts that
// open them from grid columns and stand-alone editors: the data list with its check list, the
// pick list, the calculator and the calendar.
#pragma once
#include "editors/DataListCalculator.h"
#include "editors/DataListCalendar.h"
#include "editors/DataListCheckList.h"
#include "editors/DataListHosts.h"
#include "editors/DataListPickList.h"
#include "editors/DataListPopup.h"
#include "editors/VnDBEditor.h"

namespace VnDBDataList {

// Captions of the popups, read when they are used (the application may translate them).
extern String SOKButtonCaption;
extern String SCancelButtonCaption;
extern String SSelectAllCaption;
extern String SClearAllCaption;
extern String STodayInCalendar;

}  // namespace VnDBDataList
