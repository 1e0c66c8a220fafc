// The texts and errors of the data-access layer.
//
// Message texts are variables so that an application can translate them; the "%s" and "%d"
// placeholders are filled by Format.
#pragma once
#include <initializer_list>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class TComponent;

VCL_EXCEPTION(EDatabaseError, Exception)

extern String SDataSetClosed;
extern String SDataSetOpen;
extern String SDataSetEmpty;
extern String SDataSetReadOnly;
extern String SDataSetUnidirectional;
extern String SCircularDataLink;
extern String SFieldNotFound;             // %s: field name
extern String SFieldIndexError;
extern String SDuplicateFieldName;        // %s
extern String SFieldNameMissing;
extern String SNotEditing;
extern String SFieldReadOnly;             // %s: display name
extern String SFieldRequired;             // %s: display name
// A stored value the field's type cannot take, as its cell shows it (%s: the stored text, cut).
extern String SUnreadableValueText;
// Said once when a sort or a total meets such values (%d: how many, %s: display name).
extern String SUnreadableValuesSkipped;
extern String SFieldTypeNotSet;           // %s: field name
extern String SUnsupportedFieldType;      // %s: type name, %s: display name
extern String SFieldAccessError;          // %s: display name, %s: type name (invalid typecast)
extern String SFieldTypeMismatch;         // %s: field, %s: expected, %s: actual
extern String SInvalidIntegerValue;       // %s: text, %s: field
extern String SInvalidFloatValue;         // %s: text, %s: field
extern String SInvalidBoolValue;          // %s: text, %s: field
extern String SInvalidDateTimeValue;      // %s: text, %s: field
extern String SFieldRangeError;           // %s: value, %s: field, %s: min, %s: max
extern String SInvalidBoolDisplayValues;  // %s: text
extern String SInvalidFieldSize;
extern String SInvalidFieldKind;
extern String SDataSetMissing;            // %s: field
extern String SLookupInfoError;           // %s: field
extern String SCalculatedFieldReadOnly;
extern String SRecordNotFound;
extern String SBookmarkNotFound;
extern String SIndexNotFound;             // %s: index name
extern String SInvalidFieldList;          // %s: field names
extern String SKeyValueCount;
extern String SNoFieldDefs;
extern String SIndexFieldNotStored;      // %s: field
extern String SBlobNotSupported;          // %s: field
extern String SNoDataSource;
extern String SDataSourceChange;
extern String STooManyColumns;
extern String SDeleteRecordQuestion;
extern String SDeleteMultipleRecordsQuestion;
extern String STextTrue;
extern String STextFalse;

// DisplayText of blob-like fields: the first of each pair for a field with a value, the second
// for an empty one.
extern String SBlobPlaceholder;
extern String SBlobPlaceholderEmpty;
extern String SMemoPlaceholder;
extern String SMemoPlaceholderEmpty;
extern String SWideMemoPlaceholder;
extern String SWideMemoPlaceholderEmpty;
extern String SGraphicPlaceholder;
extern String SGraphicPlaceholderEmpty;

// The layer's name of each field type ("String", "Integer", ...), as error messages give it.
extern const char* const FieldTypeNames[FieldTypeCount];
String FieldTypeName(TFieldType type);

// Raises EDatabaseError; the message is prefixed with "<component name>: " when a named
// component is given.
[[noreturn]] void DatabaseError(const String& message, const TComponent* component = nullptr);
[[noreturn]] void DatabaseErrorFmt(const String& format, std::initializer_list<TVarRec> args,
                                   const TComponent* component = nullptr);

// The next ";"-separated item of a field list from position pos (1-based, in characters),
// trimmed; pos moves past the separator. Gives "" at the end.
String ExtractFieldName(const String& fields, Integer& pos);
// The trimmed, non-empty items of a ";"-separated field list.
std::vector<String> SplitFieldNames(const String& fields);

// How ANSI string fields (ftString, ftFixedChar, ftGuid) keep their text: 65001 keeps UTF-8 and
// cuts at a character boundary within Size bytes; 1252 stores one byte per character of
// Windows-1252 (others become "?") and cuts at Size characters.
extern Cardinal AnsiFieldCodePage;
// The text as an ANSI string field of `size` bytes keeps it.
String AnsiFieldText(const String& text, Integer size);
// The text as a wide string field of `size` characters keeps it.
String WideFieldText(const String& text, Integer size);

}  // namespace vcl
