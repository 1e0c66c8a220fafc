// Unit VnDBGridsADO: title clicks sort an ADO query that is open with a client cursor through
// its Sort property, so that the query is not run again. The unit registers its change-order
// entry when it loads; a closed query, or one with a server cursor, is still sorted by the
// grid's own entry (its SQL's ORDER BY).
#pragma once
#include "grid/control/ChangeOrder.h"
#include "platform/rtl/Component.h"

namespace VnDBGridsADO {
using namespace vcl;
using VnDBGrids::TVnCustomDBGrid;

// Placed on a form, it links this unit (and so its sorting) into the application.
class TVnDBGridsADO : public TComponent {
  VCL_CLASS(TVnDBGridsADO, TComponent)
 public:
  explicit TVnDBGridsADO(TComponent* owner) : TComponent(owner) {}
};

// Writes the order (empty: the grid's OrderFields) into the query's Sort; false when that failed.
bool ChangeADOQuerySort(TVnCustomDBGrid* grid, const WideString& orderFields);
// The query's Sort, or the ORDER BY of its SQL while Sort is empty.
WideString CurrentADOQuerySort(TVnCustomDBGrid* grid);

void RegisterADOQuerySortChangeOrder();
void UnRegisterADOQuerySortChangeOrder();

}  // namespace VnDBGridsADO
