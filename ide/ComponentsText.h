// Components of a designed form as form-file text and back, for the clipboard: a copy holds what
// the form's file holds of them, and a paste makes them again with their references to each
// other and to the form's components.
#pragma once
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/FormFiles.h"

namespace vnide {

// The components' blocks as the form file writes them (root: the form owning them): controls
// with the controls inside them (a control inside another one of the list goes with that one),
// references by name, and nothing of what the file leaves out (the fields an open dataset made
// for itself). One block after the other, without a root.
vcl::String ComponentsToText(vcl::TComponent* root, const std::vector<vcl::TComponent*>& components);

// Reads the blocks of text (as ComponentsToText writes them) into new components without an
// owner, in the text's order, controls inside controls as the text nests them. A reference finds
// a component of the text first, else the one of root (the form they go on) with that name; the
// references hold the components, not their names, so renaming a component afterwards keeps them.
// Text that is no such list of blocks raises EReadError naming the text's line, and a form
// among the blocks EInvalidOperation; either makes nothing. The references no component answered
// go to unresolved (their properties stay empty).
std::vector<vcl::TComponent*> ReadComponentsText(vcl::TComponent* root, const vcl::String& text,
                                                 std::vector<vcl::TReader::TUnresolvedReference>* unresolved = nullptr);

}  // namespace vnide
