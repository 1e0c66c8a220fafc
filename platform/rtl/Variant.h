// Variant: a value of any of the platform's simple kinds, with value semantics.
//
// Empty (Unassigned: "no value yet") and Null ("no value") are distinct kinds. Numbers, dates,
// Booleans and strings convert into each other as the platform does; FMTBcd values (TBcd) and
// SQL time stamps are kinds of their own. One-dimensional variant arrays hold Variants.
// How Variants compare and combine is documented at the top of Variant.cpp.
//
// Copies are cheap: strings, decimals, time stamps and arrays are shared between copies and an
// array is copied only when one of its sharers changes an element.
#pragma once
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SqlTimeStamp.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

namespace vcl {

using TVarType = Word;

inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varUInt64 = 0x0015;
inline constexpr TVarType varString = 0x0100;
inline constexpr TVarType varUString = 0x0102;
// The custom kinds (also given by VarFMTBcd(), VarSQLTimeStamp(), VarSQLTimeStampOffset()).
inline constexpr TVarType varFMTBcd = 0x0110;
inline constexpr TVarType varSQLTimeStamp = 0x0111;
inline constexpr TVarType varSQLTimeStampOffset = 0x0112;
inline constexpr TVarType varTypeMask = 0x0FFF;
inline constexpr TVarType varArray = 0x2000;

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class Variant {
 public:
  Variant() noexcept : FType(varEmpty), FInt(0) {}
  Variant(std::nullptr_t) = delete;  // neither Null nor an empty string: say which

  // Each integer type gets its own kind (int: Integer, int64_t: Int64, uint8_t: Byte, bool:
  // Boolean, ...). Characters are not numbers: they give a one-character string.
  template <class T>
    requires std::is_integral_v<T>
  Variant(T value) {
    if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>)
      *this = Variant(CharToString(static_cast<unsigned char>(value)));  // a byte as Latin-1
    else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t> ||
                       std::is_same_v<T, wchar_t>)
      *this = Variant(CharToString(static_cast<Char>(value)));
    else
      SetOrdinal(value);
  }
  Variant(float value) noexcept : FType(varSingle), FSingle(value) {}
  Variant(double value) noexcept : FType(varDouble), FDouble(value) {}
  Variant(long double value) noexcept : FType(varDouble), FDouble(static_cast<double>(value)) {}
  Variant(Currency value) noexcept : FType(varCurrency), FInt(value.Scaled) {}
  Variant(const String& value);
  Variant(String&& value);
  Variant(const char* value);  // a null pointer gives the empty string
  Variant(const TBcd& value);
  Variant(const TSQLTimeStamp& value);
  Variant(const TSQLTimeStampOffset& value);
  // TDateTime is a double: a date needs saying so.
  static Variant FromDate(TDateTime value) noexcept;

  // The kind code (varArray | element type for arrays).
  TVarType VType() const { return FType; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNull() const { return FType == varNull; }
  bool IsArray() const { return (FType & varArray) != 0; }

  // Conversions. Null raises EVariantTypeCastError; Empty gives 0, "", false, 0.0; text that
  // does not convert raises EVariantTypeCastError; a value outside the target's range raises
  // EVariantOverflowError. Fractions round to the nearest integer with halves to even, and to
  // Currency's 4 decimals with halves away from zero. Boolean counts as 0 or 1.
  Integer AsInteger() const;
  Int64 AsInt64() const;
  UInt64 AsUInt64() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  String AsString() const;
  TBcd AsBcd() const;
  TSQLTimeStamp AsSQLTimeStamp() const;
  TSQLTimeStampOffset AsSQLTimeStampOffset() const;

  explicit operator Integer() const { return AsInteger(); }
  explicit operator Int64() const { return AsInt64(); }
  explicit operator double() const { return AsDouble(); }
  explicit operator Currency() const { return AsCurrency(); }
  explicit operator String() const { return AsString(); }

  // Elements of an array (indexes from the array's low bound). A bad index raises
  // EVariantBadIndexError; a value that is no array raises EVariantInvalidArgError.
  Variant GetElement(Integer index) const;
  void PutElement(Integer index, const Variant& value);

  // Compare with VarSameValue; the orderings raise EVariantInvalidOpError with Null or Empty.
  friend bool operator==(const Variant& a, const Variant& b);
  friend bool operator<(const Variant& a, const Variant& b);
  friend bool operator<=(const Variant& a, const Variant& b);
  friend bool operator>(const Variant& a, const Variant& b);
  friend bool operator>=(const Variant& a, const Variant& b);

  friend Variant operator+(const Variant& a, const Variant& b);
  friend Variant operator-(const Variant& a, const Variant& b);
  friend Variant operator*(const Variant& a, const Variant& b);
  friend Variant operator/(const Variant& a, const Variant& b);
  Variant operator-() const;
  Variant& operator+=(const Variant& b) { return *this = *this + b; }
  Variant& operator-=(const Variant& b) { return *this = *this - b; }
  Variant& operator*=(const Variant& b) { return *this = *this * b; }
  Variant& operator/=(const Variant& b) { return *this = *this / b; }


 private:
  friend struct VariantAccess;
  struct Payload;  // strings, decimals, time stamps and arrays (Variant.cpp)

  template <class T>
  void SetOrdinal(T value) {
    if constexpr (std::is_same_v<T, bool>) Set(varBoolean, value ? 1 : 0);
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 1) Set(varShortInt, value);
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 2) Set(varSmallint, value);
    else if constexpr (std::is_signed_v<T> && sizeof(T) == 4) Set(varInteger, value);
    else if constexpr (std::is_signed_v<T>) Set(varInt64, static_cast<Int64>(value));
    else if constexpr (sizeof(T) == 1) Set(varByte, value);
    else if constexpr (sizeof(T) == 2) Set(varWord, value);
    else if constexpr (sizeof(T) == 4) Set(varLongWord, value);
    else {
      FType = varUInt64;
      FUInt = static_cast<UInt64>(value);
    }
  }
  void Set(TVarType type, Int64 value) {
    FType = type;
    FInt = value;
  }

  TVarType FType;
  union {
    Int64 FInt;  // signed and 32-bit kinds, Boolean (0 or 1), Currency (scaled)
    UInt64 FUInt;
    float FSingle;
    double FDouble;  // Double and Date
  };
  std::shared_ptr<Payload> FPayload;
};

Variant Null();
Variant Unassigned();

TVarType VarType(const Variant& v);
// "Integer", "UnicodeString", "Null", "Array Variant", ...: the names of error messages.
String VarTypeAsText(TVarType type);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);  // Empty
bool VarIsArray(const Variant& v);
// Ordinal: the integer kinds and Boolean. Float: Single, Double, Currency. Numeric: ordinal or
// float (FMTBcd is none of these; test it with VarIsFMTBcd).
bool VarIsOrdinal(const Variant& v);
bool VarIsFloat(const Variant& v);
bool VarIsNumeric(const Variant& v);
bool VarIsStr(const Variant& v);
// The text a string variant holds, read in place (a long text is not copied); nil for any other kind.
const String* VarStrData(const Variant& v);
bool VarIsType(const Variant& v, TVarType type);
bool VarIsType(const Variant& v, std::initializer_list<TVarType> types);

TVarType VarFMTBcd();
TVarType VarSQLTimeStamp();
TVarType VarSQLTimeStampOffset();
bool VarIsFMTBcd(const Variant& v);
bool VarIsSQLTimeStamp(const Variant& v);
bool VarIsSQLTimeStampOffset(const Variant& v);
inline Variant VarFMTBcdCreate(const TBcd& value) { return Variant(value); }
inline Variant VarSQLTimeStampCreate(const TSQLTimeStamp& value) { return Variant(value); }
inline Variant VarSQLTimeStampOffsetCreate(const TSQLTimeStampOffset& value) { return Variant(value); }

// The text of a value; Null and Empty give "".
String VarToStr(const Variant& v);
// The text of a value; Null and Empty give `def`.
String VarToStrDef(const Variant& v, const String& def);
TDateTime VarToDateTime(const Variant& v);
// The value converted to another kind (varEmpty and varNull give those values).
Variant VarAsType(const Variant& v, TVarType type);

bool VarSameValue(const Variant& a, const Variant& b);
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);

// Arrays of one dimension from low to high (elements Empty for varVariant, else zero or "").
Variant VarArrayCreate(Integer low, Integer high, TVarType elementType);
// An array of Variants with low bound 0.
Variant VarArrayOf(std::initializer_list<Variant> values);
Integer VarArrayDimCount(const Variant& v);  // 0 for a value that is no array
Integer VarArrayLowBound(const Variant& v, Integer dim);
Integer VarArrayHighBound(const Variant& v, Integer dim);
Variant VarArrayGet(const Variant& v, Integer index);
void VarArrayPut(Variant& v, const Variant& value, Integer index);

}  // namespace vcl
