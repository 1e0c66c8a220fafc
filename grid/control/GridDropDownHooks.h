// Unit VnDBGrids: how the grid opens the filter forms and filter lists of the grid tools. The
// tools install these at their unit's initialization, together with the classes in
// GridClassHooks(); until they do, the grid opens neither.
#pragma once
#include "platform/rtl/Object.h"
#include "platform/gfx/Geometry.h"
#include "platform/rtl/Types.h"

namespace VnDBGrids {

class TVnCustomDBGrid;
class TVnColumn;

struct TGridDropDownHooks {
  // Creates a form of formClass (a TVnDBGridFilterForm) for the column, shows it modally and
  // releases it.
  void (*ShowFilterForm)(vcl::TClass formClass, TVnCustomDBGrid* grid, TVnColumn* column) = nullptr;
  // Creates a list of listClass (a TVnDBGridFilterList) for the column on the grid at rect
  // (client coordinates) with the grid's close-up (FilterListCloseUp) and drop-down
  // (ListDropDown) events; the list frees itself when closed. It drops down with the focus.
  void (*DropFilterList)(vcl::TClass listClass, TVnCustomDBGrid* grid, TVnColumn* column,
                         const vcl::TRect& rect) = nullptr;
};
TGridDropDownHooks& GridDropDownHooks();

}  // namespace VnDBGrids
