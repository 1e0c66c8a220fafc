// The bits of the tree view's row state field, and a record's state as the field holds it.
#pragma once
#include "platform/db/Fields.h"

namespace VnDBGrids {

inline constexpr vcl::Integer TreeStateShown = 1;
inline constexpr vcl::Integer TreeStateOpen = 2;
inline constexpr vcl::Integer TreeStateParent = 4;

// 0 (no state yet, counts as shown) for a Null state.
inline vcl::Integer TreeStateOf(vcl::TField* field) { return field->IsNull() ? 0 : field->AsInteger(); }

}  // namespace VnDBGrids
