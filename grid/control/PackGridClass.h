// Whether a grid is of the pack's own grid classes. A fast path that stands in for one of the
// grid's virtual methods (reading whole columns instead of calling FilterRecord per record, say)
// is taken only then: an application's descendant may override that method, and it must hear
// every call the method's documented route makes.
#pragma once
#include <typeinfo>

namespace VnDBGrids {

class TVnCustomDBGrid;

bool IsPackGridClass(const TVnCustomDBGrid& grid);

// Declares a descendant that overrides none of the methods the fast paths stand in for
// (FilterRecord, SelectionChanged, LayoutChanged, DefineFieldMap, SetColumnAttributes,
// InternalLayout, ColGetText, ColGetItem, DoCalcValues, TotalCalcQuery, TotalCalcValue): its grids
// take the fast paths as the pack's own classes do. The pack's popup lists declare themselves.
void DeclarePlainGridClass(const std::type_info& type);

}  // namespace VnDBGrids
