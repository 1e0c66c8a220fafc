// The pack's popup lists override none of the grid methods its fast paths stand in for, so
// their lists (a lookup's values, a filter list's texts) take those paths as the grid does.
#include "editors/DataListCalculator.h"
#include "editors/DataListCalendar.h"
#include "editors/DataListPopup.h"
#include "editors/VnDBDropDown.h"
#include "grid/control/PackGridClass.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBDropDown {

namespace {

void DeclarePopupListsPlain() {
  for (const std::type_info* type :
       {&typeid(TVnDBPopupList), &typeid(TVnDBPopupListEx), &typeid(VnDBDataList::TVnDBPopupDataList),
        &typeid(VnDBDataList::TVnDBPopupCalendar), &typeid(VnDBDataList::TVnDBPopupCalculator)})
    VnDBGrids::DeclarePlainGridClass(*type);
}

const vcl::TUnitRegistration popupListsUnit("VnDBPopupLists", {"VnDBGrids"}, &DeclarePopupListsPlain, {});

}  // namespace

}  // namespace VnDBDropDown
