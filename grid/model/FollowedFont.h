// Unit VnDBGrids, internal: fonts of columns, titles and totals that follow a default font (the
// grid's, the column's) until they are set on their own.
#pragma once
#include "platform/gfx/Graphics.h"

namespace VnDBGrids {

// Copies source into font without firing font's change event (following a default is not a
// change of the owner's own); nothing when there is no source or it is the font itself.
void CopyFollowedFont(vcl::TFont* font, vcl::TFont* source);

// Whether font has fallen behind the default it follows (another face, size, style or colour).
bool FollowedFontBehind(vcl::TFont* font, vcl::TFont* source);

}  // namespace VnDBGrids
