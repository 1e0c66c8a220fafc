// The captions of unit VnDBDataList.
#include "editors/VnDBDataList.h"

namespace VnDBDataList {

String SOKButtonCaption = "OK";
String SCancelButtonCaption = "Cancel";
String SSelectAllCaption = "Select All";
String SClearAllCaption = "Clear All";
String STodayInCalendar = "Today";

}  // namespace VnDBDataList
