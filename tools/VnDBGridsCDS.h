// Unit VnDBGridsCDS: title clicks sort the client datasets through a temporary index named
// "TVnDBGridIndex", built over the clicked fields and selected as the dataset's IndexName. The
// unit registers its change-order entries for the client dataset classes when it loads; they
// are found before the grid's own entries for those classes.
#pragma once
#include "grid/control/ChangeOrder.h"
#include "platform/rtl/Component.h"

namespace VnDBGridsCDS {
using namespace vcl;
using VnDBGrids::TVnCustomDBGrid;

// Placed on a form, it links this unit (and so its sorting) into the application.
class TVnDBGridsCDS : public TComponent {
  VCL_CLASS(TVnDBGridsCDS, TComponent)
 public:
  explicit TVnDBGridsCDS(TComponent* owner) : TComponent(owner) {}
};

inline const char* const GridIndexName = "TVnDBGridIndex";

// Writes the order (empty: the grid's OrderFields) as the grid's index; false when that failed.
bool ChangeCDSIndexFields(TVnCustomDBGrid* grid, const WideString& orderFields);
// The order of the dataset's index (IndexName) or of its IndexFieldNames.
WideString CurrentCDSIndexFields(TVnCustomDBGrid* grid);

void RegisterCDSIndexFieldsChangeOrder();
void UnRegisterCDSIndexFieldsChangeOrder();

}  // namespace VnDBGridsCDS
