// Whether a calculated or lookup value may go into the record as it is, skipping the field's value
// setters (SetAsVariant, SetVarValue, SetAsString, SetAsBytes, Clear and OnValidate between them):
// only where nothing an application hooks could tell, the class being one of the platform's own
// blob fields or a descendant declared to override none of those setters, with OnValidate and
// OnChange unassigned. A lookup picture is then shared by every record rather than copied twice
// into each record a scan reads.
#pragma once
#include <typeinfo>

namespace vcl {

class TField;

bool FieldValueSettersAreOwn(const TField* field);

// Declares a field class whose value setters are its platform ancestor's; an application's class
// that only changes its texts (GetText, a placeholder) declares itself so at unit initialization.
void DeclarePlainValueFieldClass(const std::type_info& type);

}  // namespace vcl
