// What each field type is: its family (text, number, date, ...), how its value lies in a
// native field buffer (see Fields.h), the range of the integer types and the types a field of
// another type may show. Fields, the memory table, the filter language, the ADO mapping and the
// orderings all ask this one table; controls ask it through the Is...Field queries.
#pragma once
#include "platform/db/DBTypes.h"
#include "platform/rtl/Variant.h"

namespace vcl {

enum TFieldTypeFamily {
  tfOther,     // ftUnknown, ftCursor
  tfText,      // strings: ftString, ftFixedChar, ftWideString, ftFixedWideChar, ftGuid
  tfInteger,   // every integer width, ftAutoInc
  tfFloat,     // ftFloat, ftCurrency, ftExtended, ftSingle
  tfBCD,       // ftBCD, ftFMTBcd
  tfDateTime,  // ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset
  tfBoolean,
  tfBytes,     // ftBytes, ftVarBytes
  tfMemo,      // text blobs: ftMemo, ftFmtMemo, ftWideMemo, ftOraClob
  tfBlob,      // binary blobs: ftBlob, ftGraphic, ftTypedBinary, the OLE types, ftOraBlob
  tfObject     // ftADT, ftArray, ftReference, ftDataSet
};

// How a value lies in a native field buffer.
enum TFieldLayout {
  flNone,         // no buffer of its own (ADT, array, reference, unknown, cursor)
  flText,         // zero-terminated UTF-8 text of Size * 4 + 1 bytes
  flInt8, flUInt8, flInt16, flUInt16, flInt32, flUInt32, flInt64,
  flBoolean,      // uint16, 0 false
  flDouble,       // also TDateTime
  flSingle,
  flCurrency,
  flBcd,          // TBcd
  flStamp,        // TSQLTimeStamp
  flStampOffset,  // TSQLTimeStampOffset
  flBytes,        // Size bytes
  flVarBytes,     // uint16 length, then Size bytes
  flString        // a String object: blob content, a nested dataset's records
};

struct TFieldTypeInfo {
  TFieldTypeFamily Family;
  TFieldLayout Layout;
  // Bytes of the native buffer; 0 when they depend on the field's Size (or there is none).
  Integer FixedSize;
  // Integers: the range of the storage. Other types take any value.
  Int64 MinValue;
  Int64 MaxValue;
  // The type a field may show instead (a definition of ftFixedChar binds a string field).
  TFieldType BaseType;
  // Controls cannot show or edit a value of this type as a line of text.
  bool NonText;
};

const TFieldTypeInfo& FieldTypeInfo(TFieldType type);

inline TFieldTypeFamily FieldTypeFamily(TFieldType type) { return FieldTypeInfo(type).Family; }
inline bool IsTextField(TFieldType type) { return FieldTypeFamily(type) == tfText; }
// Text whose Size counts characters (the other text types count bytes).
inline bool IsWideTextField(TFieldType type) { return type == ftWideString || type == ftFixedWideChar; }
inline bool IsIntegerField(TFieldType type) { return FieldTypeFamily(type) == tfInteger; }
inline bool IsFloatField(TFieldType type) { return FieldTypeFamily(type) == tfFloat; }
inline bool IsBCDField(TFieldType type) { return FieldTypeFamily(type) == tfBCD; }
// Numbers written with a fraction: float and BCD types.
inline bool IsFractionalField(TFieldType type) { return IsFloatField(type) || IsBCDField(type); }
inline bool IsNumericField(TFieldType type) { return IsIntegerField(type) || IsFractionalField(type); }
inline bool IsDateTimeField(TFieldType type) { return FieldTypeFamily(type) == tfDateTime; }
inline bool IsBooleanField(TFieldType type) { return FieldTypeFamily(type) == tfBoolean; }
inline bool IsBytesField(TFieldType type) { return FieldTypeFamily(type) == tfBytes; }
inline bool IsMemoField(TFieldType type) { return FieldTypeFamily(type) == tfMemo; }
// Text and binary blobs (their content travels through blob streams).
inline bool IsBlobField(TFieldType type) { return IsMemoField(type) || FieldTypeFamily(type) == tfBlob; }
// Fields made of other fields or records: ADT, array, reference, nested dataset.
inline bool IsObjectField(TFieldType type) { return FieldTypeFamily(type) == tfObject; }
// Bytes, blobs other than the Oracle ones, cursors and object types.
inline bool IsNonTextField(TFieldType type) { return FieldTypeInfo(type).NonText; }

// Bytes of the native buffer of a field of this type and Size.
Integer FieldDataSize(TFieldType type, Integer size);
// Whether the value fits the storage of the type; types other than integers take any Int64.
inline bool IntegerFitsFieldType(TFieldType type, Int64 value) {
  const TFieldTypeInfo& info = FieldTypeInfo(type);
  return value >= info.MinValue && value <= info.MaxValue;
}
// Whether a field of one type can show a definition of the other.
inline bool FieldTypesCompatible(TFieldType a, TFieldType b) {
  return FieldTypeInfo(a).BaseType == FieldTypeInfo(b).BaseType;
}
// The family of a Variant's value (Null, Empty and arrays: tfOther; Currency and FMTBcd: tfBCD).
TFieldTypeFamily VarTypeFamily(TVarType type);

}  // namespace vcl
