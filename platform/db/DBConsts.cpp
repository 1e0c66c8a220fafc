/*
 * Defines the layer's message texts as assignable globals, the table of field type names, and the
 * EDatabaseError raisers. It also provides the ";"-separated field-list parser and the conversion
 * of text into what ANSI and wide string fields hold. ExtractFieldName keeps a 1-based character
 * position while searching in bytes, and SplitFieldNames loops on it. AnsiFieldText follows the
 * global AnsiFieldCodePage, read on each call.
 */
#include "platform/db/DBConsts.h"

#include "platform/rtl/Component.h"

namespace vcl {

String SDataSetClosed = "Cannot perform this operation on a closed dataset";
String SDataSetOpen = "Cannot perform this operation on an open dataset";
String SDataSetEmpty = "Cannot perform this operation on an empty dataset";
String SDataSetReadOnly = "Cannot modify a read-only dataset";
String SDataSetUnidirectional = "Operation not allowed on a unidirectional dataset";
String SCircularDataLink = "Circular datalinks are not allowed";
String SFieldNotFound = "Field '%s' not found";
String SFieldIndexError = "Field index out of range";
String SDuplicateFieldName = "Duplicate field name '%s'";
String SFieldNameMissing = "Field name missing";
String SNotEditing = "Dataset not in edit or insert mode";
String SFieldReadOnly = "Field '%s' cannot be modified";
String SFieldRequired = "Field '%s' must have a value";
String SUnreadableValueText = "<unreadable: %s>";
String SUnreadableValuesSkipped =
    "%d stored values of field '%s' are out of its range or not of its type: they are shown marked, "
    "and sorts and totals take them as empty";
String SFieldTypeNotSet = "Field '%s' is of an unknown type";
String SUnsupportedFieldType = "Unsupported field type (%s) in field %s";
String SFieldAccessError = "Cannot access field '%s' as type %s";
String SFieldTypeMismatch = "Type mismatch for field '%s', expecting: %s actual: %s";
String SInvalidIntegerValue = "'%s' is not a valid integer value for field '%s'";
String SInvalidFloatValue = "'%s' is not a valid floating point value for field '%s'";
String SInvalidBoolValue = "'%s' is not a valid boolean value for field '%s'";
String SInvalidDateTimeValue = "'%s' is not a valid date and time for field '%s'";
String SFieldRangeError = "%s is not a valid value for field '%s'. The allowed range is %s to %s";
String SInvalidBoolDisplayValues = "'%s' is not a valid pair of boolean texts";
String SInvalidFieldSize = "Invalid field size";
String SInvalidFieldKind = "Invalid FieldKind";
String SDataSetMissing = "Field '%s' has no dataset";
String SLookupInfoError = "Lookup information for field '%s' is incomplete";
String SCalculatedFieldReadOnly = "Calculated fields cannot be modified here";
String SRecordNotFound = "Record not found";
String SBookmarkNotFound = "Bookmark not found";
String SIndexNotFound = "Index '%s' not found";
String SInvalidFieldList = "Invalid field list '%s'";
String SNoFieldDefs = "The dataset has no field definitions";
String SIndexFieldNotStored = "Field '%s' is not stored and cannot order the records";
String SKeyValueCount = "The number of key values does not match the number of key fields";
String SBlobNotSupported = "Field '%s' holds no blob this dataset can stream";
String SNoDataSource = "Missing DataSource property";
String SDataSourceChange = "DataSource cannot be changed";
String STooManyColumns = "Grid requested to display more columns than it can hold";
String SDeleteRecordQuestion = "Delete record?";
String SDeleteMultipleRecordsQuestion = "Delete all selected records?";
String STextTrue = "True";
String STextFalse = "False";

String SBlobPlaceholder = "(BLOB)";
String SBlobPlaceholderEmpty = "(blob)";
String SMemoPlaceholder = "(MEMO)";
String SMemoPlaceholderEmpty = "(memo)";
String SWideMemoPlaceholder = "(WIDEMEMO)";
String SWideMemoPlaceholderEmpty = "(widememo)";
String SGraphicPlaceholder = "(GRAPHIC)";
String SGraphicPlaceholderEmpty = "(graphic)";

// Indexed by the integer value of a TFieldType, so the order of names must follow the enumerators.
const char* const FieldTypeNames[FieldTypeCount] = {
    "Unknown",     "String",        "SmallInt",  "Integer",    "Word",     "Boolean",
    "Float",       "Currency",      "BCD",       "Date",       "Time",     "DateTime",
    "Bytes",       "VarBytes",      "AutoInc",   "Blob",       "Memo",     "Graphic",
    "FmtMemo",     "ParadoxOle",    "dBaseOle",  "TypedBinary", "Cursor",  "FixedChar",
    "WideString",  "Largeint",      "ADT",       "Array",      "Reference", "DataSet",
    "OraBlob",     "OraClob",       "Guid",      "TimeStamp",  "FMTBcd",   "FixedWideChar",
    "WideMemo",    "TimeStampOffset", "LongWord", "Shortint",  "Byte",     "Extended",
    "Single"};

// A value outside the table, such as a bad cast, gives "Unknown" instead of reading past the
// array.
String FieldTypeName(TFieldType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < FieldTypeCount ? String(FieldTypeNames[i]) : String("Unknown");
}

// A component named "Orders" turns SRecordNotFound into "Orders: Record not found". A null
// component or one with an empty name leaves the message bare.
void DatabaseError(const String& message, const TComponent* component) {
  if (component && !component->Name().empty()) throw EDatabaseError(component->Name() + ": " + message);
  throw EDatabaseError(message);
}

void DatabaseErrorFmt(const String& format, std::initializer_list<TVarRec> args,
                      const TComponent* component) {
  DatabaseError(Format(format, args), component);
}

// Trace for "A; B": pos 1 gives byte 0 and ';' at byte 1, so item "A" and pos 3. Pos 3 gives byte
// 2 and no ';', so item " B", pos 5, and the trimmed result is "B". At or past the end, pos is set
// to Length+1 so a caller's loop stops.
String ExtractFieldName(const String& fields, Integer& pos) {
  const size_t start = ByteOffsetOf(fields, pos);
  if (start >= fields.size()) {
    pos = Length(fields) + 1;
    return String();
  }
  size_t end = fields.find(';', start);
  const String item = fields.substr(start, end == String::npos ? String::npos : end - start);
  pos += Length(item) + (end == String::npos ? 0 : 1);
  return Trim(item);
}

// Each call moves pos forward by at least one character, so the loop ends. Empty items, as in
// "A;;B", are dropped.
std::vector<String> SplitFieldNames(const String& fields) {
  std::vector<String> names;
  Integer pos = 1;
  const Integer length = Length(fields);
  while (pos <= length) {
    String name = ExtractFieldName(fields, pos);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

// Any value other than 1252 makes AnsiFieldText keep UTF-8.
Cardinal AnsiFieldCodePage = 65001;

namespace {

// Code points Windows-1252 holds beyond ASCII and Latin-1.
bool InWindows1252(Char c) {
  // Below 0x80 and from 0xA0 to 0xFF are taken directly. The switch accepts the remaining code
  // points listed, five of them C1 control points taken as they are.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D:
      return true;
    default:
      return false;
  }
}

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
String CutUtf8(const String& text, size_t maxBytes) {
  // When the byte at maxBytes is a UTF-8 continuation byte (10xxxxxx), end steps back to the lead
  // byte. For "aé" (61 C3 A9) with maxBytes 2, text[2] is A9, so the result is "a" instead of half
  // a character.
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

// A size of zero or less gives "". Under 1252 the cut counts characters, not bytes: "aé€" with
// size 2 gives "aé", and any character outside Windows-1252 becomes '?'.
String AnsiFieldText(const String& text, Integer size) {
  if (size <= 0) return String();
  if (AnsiFieldCodePage != 1252) return CutUtf8(text, static_cast<size_t>(size));
  std::u32string chars = ToUtf32(text);
  if (chars.size() > static_cast<size_t>(size)) chars.resize(static_cast<size_t>(size));
  for (Char& c : chars)
    if (!InWindows1252(c)) c = U'?';
  return ToUtf8(chars);
}

// Each character takes at least one UTF-8 byte, so a byte length within size is also within size
// characters. Otherwise Copy takes the first size characters.
String WideFieldText(const String& text, Integer size) {
  if (size <= 0) return String();
  if (text.size() <= static_cast<size_t>(size)) return text;  // never more characters than bytes
  return Copy(text, 1, size);
}

}  // namespace vcl
