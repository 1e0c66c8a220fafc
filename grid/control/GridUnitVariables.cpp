/*
 * Defines the unit variables with their start values. InitializeGridUnit sets most of them again
 * on the unit's first load, but never MaxCellTextBytes or CellPictureMaxBytes, which keep these
 * values.
 */
#include "grid/control/GridUnitVariables.h"

namespace VnDBGrids {

Integer DelayInterval = 200;
Integer MaxCellTextBytes = 64 * 1024;
// Built in Int64 so that the byte count cannot overflow Integer arithmetic.
Int64 CellPictureMaxBytes = Int64{256} * 1024 * 1024;
String NullValueString;

Integer MaxDropDownRows = 20;
Integer MaxDropDownWidth = 800;
Integer ListDropDownDelay = 8;
bool ListMouseTracking = true;

String DefAutoNumberFormat = "%d.";
String DefAutoNumberTitle = "No.";
Integer DefAutoNumberWidth = 48;
String DefAutoSelectTitle = "Select";
Integer DefAutoSelectWidth = 48;
String DefAutoExpandTitle = "Expand";
Integer DefAutoExpandWidth = 48;

String DefPickTextFormat = "%1:s - %0:s";
String DefaultDelimiter = ",";
String DefaultIniFileName;
String DefaultRegistryKey = "\\Software\\Varnix Software\\VnDBGrid";

}  // namespace VnDBGrids
