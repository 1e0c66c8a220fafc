// Unit VnDBGrids: the field types a column offers no automatic filter for.
#pragma once
#include "platform/db/DBTypes.h"

namespace VnDBGrids {

// Fields whose values cannot be picked from a list or typed into a filter form: the title's
// filter button and F4 offer no filter for them.
bool TitleFilterRefusesType(vcl::TFieldType type);

}  // namespace VnDBGrids
