// The grid unit's loading and unloading: loading gives the unit variables their initial values,
// builds the style tuning lists (which switches the system style on) and registers the grid's
// classes for form files; unloading empties the variables, frees the lists and forgets the
// unit's cached answers.
#include "grid/control/CellText.h"
#include "grid/control/ChangeOrder.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridHintWindow.h"
#include "grid/control/GridUnitState.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/GridHelpersPrivate.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBGrids {

namespace {
Integer unitInitCount = 0;

void InitializeGridUnit() {
  if (unitInitCount++ != 0) return;
  DelayInterval = 200;
  NullValueString.clear();
  SearchMatchText.clear();
  MaxDropDownRows = 20;
  MaxDropDownWidth = 800;
  ListDropDownDelay = 8;
  ListMouseTracking = true;
  DefAutoNumberFormat = "%d.";
  DefAutoNumberTitle = "No.";
  DefAutoNumberWidth = 48;
  DefAutoSelectTitle = "Select";
  DefAutoSelectWidth = 48;
  DefAutoExpandTitle = "Expand";
  DefAutoExpandWidth = 48;
  DefPickTextFormat = "%1:s - %0:s";
  DefaultDelimiter = ",";
  DefaultIniFileName.clear();
  DefaultRegistryKey = "\\Software\\Varnix Software\\VnDBGrid";
  TVnCustomDBGrid::CreateStyleTuning();
  RegisterClasses({TVnDBGrid::StaticClass(), TVnColumnsWrapper::StaticClass()});
}

void FinalizeGridUnit() {
  if (unitInitCount == 0 || --unitInitCount != 0) return;
  UnRegisterClasses({TVnDBGrid::StaticClass(), TVnColumnsWrapper::StaticClass()});
  FreeChangeOrderList();
  TVnCustomDBGrid::ReleaseCopyTexts();
  ReleaseSharedHintData();
  NullValueString.clear();
  DefAutoNumberFormat.clear();
  DefAutoNumberTitle.clear();
  DefAutoSelectTitle.clear();
  DefAutoExpandTitle.clear();
  DefPickTextFormat.clear();
  DefaultDelimiter.clear();
  DefaultIniFileName.clear();
  DefaultRegistryKey.clear();
  TVnCustomDBGrid::FSystemStyleEnabled = false;
  TVnCustomDBGrid::DestroyStyleTuning();
  ForgetUnicodeDataAnswer();
}

const TUnitRegistration gridUnit("VnDBGrids", {}, &InitializeGridUnit, &FinalizeGridUnit);
}  // namespace

Integer GridUnitInitCount() { return unitInitCount; }

}  // namespace VnDBGrids
