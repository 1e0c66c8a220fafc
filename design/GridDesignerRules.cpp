// The enabling rules of the grid designer's pages: which settings of the grid and its columns
// depend on which. Each runs after its page's items are loaded; Enable All overrides them.
#include "design/GridDesignerLists.h"

namespace IDEDesigner {

void TGridPagePropList::UpdateEnabled() { inherited::UpdateEnabled(); }

void TColumnPagePropList::UpdateEnabled() { inherited::UpdateEnabled(); }

void TColumnTotalPagePropList::UpdateEnabled() { inherited::UpdateEnabled(); }

}  // namespace IDEDesigner
