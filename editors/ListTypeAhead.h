// Typing ahead into a list's values, shared by the grid's in-place editor and the stand-alone
// editors: the lookup record whose shown text starts with what was typed, or the pick item that
// does.
#pragma once
#include "platform/rtl/StringList.h"

namespace vcl {
class TDataSet;
}

namespace VnDBEditor {

// Moves the lookup dataset to the first record whose result field starts with prefix (without
// regard to case) and gives that record's key. False when a field is missing, the result field
// is no stored or internal text field at least as long as the prefix, or no record matches.
bool LocateLookupPrefix(vcl::TDataSet* lookup, const vcl::String& resultField, const vcl::String& keyField,
                        const vcl::String& prefix, vcl::String& key);

// The first item that starts with prefix (without regard to case), completed: the prefix as
// typed followed by the rest of the item. False when no item does.
bool CompletePickItem(vcl::TStrings* items, const vcl::String& prefix, vcl::String& completed);

}  // namespace VnDBEditor
