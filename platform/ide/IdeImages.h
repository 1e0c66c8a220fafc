// The IDE's image collection: named images the IDE's own windows and the design-time package
// put on their tool bars ("Collections\Add", ...). Each image also has a disabled form, named
// with the suffix "_Disabled". Names compare ignoring case.
#pragma once
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TCustomImageList;

VCL_EXCEPTION(EIdeImageError, Exception)

extern const char* const cIdeImageDisabledSuffix;  // "_Disabled"

// Every name, the enabled images first, in collection order.
std::vector<String> IdeImageNames();
// The index of a name in IdeImageNames, -1 when there is none.
Integer IdeImageIndex(const String& name);
// Appends the named images to the list, drawn at the list's image size (from the variant
// drawn nearest to it), and answers the index of the first. An unknown name raises
// EIdeImageError and adds nothing.
Integer AddIdeImages(TCustomImageList* list, const std::vector<String>& names);

}  // namespace vcl
