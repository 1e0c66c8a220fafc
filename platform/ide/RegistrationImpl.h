// Inside the ide module: each registry takes out what one owner registered.
#pragma once
#include "platform/ide/Registration.h"

namespace vcl {

void RemoveComponentRegistrationsOf(TRegistrationOwner owner);
void RemoveComponentEditorRegistrationsOf(TRegistrationOwner owner);
void RemovePropertyEditorRegistrationsOf(TRegistrationOwner owner);
void RemoveCategoryRegistrationsOf(TRegistrationOwner owner);
// The splash-screen and About-box entries and the demand-load state.
void RemoveServiceEntriesOf(TRegistrationOwner owner);

// Erases the entries of a registry whose Owner is owner.
template <class List>
void EraseOwnedBy(List& list, TRegistrationOwner owner) {
  std::erase_if(list, [&](const auto& entry) { return entry.Owner == owner; });
}

}  // namespace vcl
