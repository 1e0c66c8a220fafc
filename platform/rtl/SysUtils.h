// The run-time library's system utilities: exceptions, string routines, conversions,
// Format, the locale (FormatSettings, SysLocale) and file-name routines.
//
// Strings are UTF-8. Every routine that takes or gives a position or a length counts
// characters (code points), 1-based like the platform.
#pragma once
#include <initializer_list>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/Types.h"

namespace vcl {

class Variant;
class TObject;

// ---- Locale ----------------------------------------------------------------------------

// The process locale used by conversions, Format and date formatting. English defaults;
// tests and applications replace fields (or the whole value) at run time.
struct TFormatSettings {
  Char DecimalSeparator = U'.';
  Char ThousandSeparator = U',';
  String CurrencyString = "$";
  Byte CurrencyFormat = 0;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
  // 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)"
  Byte NegCurrFormat = 0;
  Byte CurrencyDecimals = 2;
  Char DateSeparator = U'/';
  Char TimeSeparator = U':';
  Char ListSeparator = U',';
  String ShortDateFormat = "M/d/yyyy";
  String LongDateFormat = "dddd, MMMM d, yyyy";
  String ShortTimeFormat = "h:mm AMPM";
  String LongTimeFormat = "h:mm:ss AMPM";
  String TimeAMString = "AM";
  String TimePMString = "PM";
  String ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  String LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
  // Index 0 is Sunday (the platform's 1-based DayOfWeek minus one).
  String ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  String LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  Word TwoDigitYearCenturyWindow = 50;

  // The English defaults.
  static TFormatSettings Default() { return TFormatSettings(); }
};

extern TFormatSettings FormatSettings;

// Language identifiers: a primary language and a sublanguage packed into a Word.
inline constexpr Integer LANG_NEUTRAL = 0x00, LANG_ARABIC = 0x01, LANG_CHINESE = 0x04, LANG_GERMAN = 0x07,
                         LANG_ENGLISH = 0x09, LANG_SPANISH = 0x0A, LANG_FRENCH = 0x0C, LANG_HEBREW = 0x0D,
                         LANG_ITALIAN = 0x10, LANG_JAPANESE = 0x11, LANG_KOREAN = 0x12, LANG_RUSSIAN = 0x19,
                         LANG_FARSI = 0x29;
inline constexpr Integer SUBLANG_NEUTRAL = 0x00, SUBLANG_DEFAULT = 0x01, SUBLANG_CHINESE_TRADITIONAL = 0x01,
                         SUBLANG_CHINESE_SIMPLIFIED = 0x02;
constexpr Word MAKELANGID(Integer primary, Integer sub) { return static_cast<Word>((sub << 10) | primary); }
constexpr Integer PRIMARYLANGID(Word langId) { return langId & 0x3FF; }
constexpr Integer SUBLANGID(Word langId) { return langId >> 10; }

// The system's language. Fixed to English by default, so that behaviour never depends on the
// machine a program or test runs on; a program that wants the user's language assigns
// SysLocaleFromEnvironment() at start.
struct TSysLocale {
  Integer DefaultLCID = 0x0409;
  Integer PriLangID = LANG_ENGLISH;  // LANG_KOREAN switches some of the grid's defaults
  Integer SubLangID = SUBLANG_DEFAULT;
  bool FarEast = false;     // Chinese, Japanese, Korean: input-method languages
  bool MiddleEast = false;  // right-to-left languages
};
extern TSysLocale SysLocale;
// The locale of a POSIX locale name ("ko_KR.UTF-8", "zh_TW", "C"); languages without an
// identifier here give a neutral locale, "C" and "POSIX" English.
TSysLocale SysLocaleFor(const String& localeName);
// The locale of the environment's LC_ALL, LC_CTYPE or LANG (the first one set).
TSysLocale SysLocaleFromEnvironment();

// ---- Characters and code points -----------------------------------------------------------

// The number of characters (code points) of a UTF-8 text.
Integer Length(const String& s);
// Characters [index, index + count) (1-based; out-of-range parts are cut, never raise).
String Copy(const String& s, Integer index, Integer count = MaxInt);
// 1-based character position of the first occurrence of sub in s from `offset`, 0 when absent.
Integer Pos(const String& sub, const String& s, Integer offset = 1);
// Deletes count characters from index (1-based); out-of-range parts are ignored.
void Delete(String& s, Integer index, Integer count);
// Inserts source before character index (1-based); beyond the end appends.
void Insert(const String& source, String& s, Integer index);
// The character at a 1-based position (0 when out of range).
Char CharAt(const String& s, Integer index);
// Decodes to and encodes from code points (invalid bytes decode as U+FFFD).
std::u32string ToUtf32(const String& s);
String ToUtf8(const std::u32string& s);
String CharToString(Char c);
// Byte offset of a 1-based character index (the byte length when beyond the end).
size_t ByteOffsetOf(const String& s, Integer index);

bool IsLetter(Char c);       // Unicode letters (Latin, Greek, Cyrillic, CJK, ...)
bool IsDigit(Char c);        // Unicode decimal digits, any script (StrToInt reads only 0-9)
bool IsWhiteSpace(Char c);
bool IsIdeograph(Char c);    // U+3400-U+4DBF, U+4E00-U+9FFF, U+F900-U+FAFF

// ---- Case and comparison -------------------------------------------------------------------

// ASCII family: only a-z fold; everything else compares ordinally (by code point).
String UpperCase(const String& s);
String LowerCase(const String& s);
Integer CompareStr(const String& a, const String& b);   // ordinal, <0, 0, >0
Integer CompareText(const String& a, const String& b);  // ASCII case folding
bool SameStr(const String& a, const String& b);
bool SameText(const String& a, const String& b);

// Unicode family: simple case folding (Latin, Greek, Cyrillic at least), then by code point.
// This is the platform's one collation; TStringList, Locate and the tests all use it.
Char UnicodeUpper(Char c);
Char UnicodeLower(Char c);
// The form the Unicode family compares by ("A", "a" give "a"; final and medial sigma agree).
Char UnicodeFold(Char c);
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
String WideUpperCase(const String& s);
String WideLowerCase(const String& s);
Integer AnsiCompareStr(const String& a, const String& b);
Integer AnsiCompareText(const String& a, const String& b);
Integer WideCompareStr(const String& a, const String& b);
Integer WideCompareText(const String& a, const String& b);
bool AnsiSameText(const String& a, const String& b);
bool AnsiSameStr(const String& a, const String& b);
bool WideSameText(const String& a, const String& b);

// ---- String routines -----------------------------------------------------------------------

String Trim(const String& s);        // removes characters <= blank at both ends
String TrimLeft(const String& s);
String TrimRight(const String& s);
String QuotedStr(const String& s);   // 'it''s'
String AnsiQuotedStr(const String& s, Char quote);
String AnsiDequotedStr(const String& s, Char quote);
String StringOfChar(Char c, Integer count);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = Set<TReplaceFlag>;
String StringReplace(const String& s, const String& oldPattern, const String& newPattern,
                     TReplaceFlags flags);
String StripHotkey(const String& s);  // removes the '&' markers ("&&" keeps one '&')
// True when ch is the caption's accelerator (the character after a single '&'), in either case.
bool IsAccel(Char ch, const String& caption);

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Swaps left and right alignment for right-to-left reading; keeps the centre.
TAlignment ChangeBiDiModeAlignment(TAlignment alignment);

// ---- Conversions ---------------------------------------------------------------------------

String IntToStr(Integer value);
String IntToStr(Int64 value);
String UIntToStr(UInt64 value);
String IntToHex(Int64 value, Integer digits);
// Integers: optional sign, decimal digits, or hexadecimal with "$" or "0x"; no blanks.
// Bad text raises EConvertError naming the text.
Integer StrToInt(const String& s);
Int64 StrToInt64(const String& s);
bool TryStrToInt(const String& s, Integer& value);
bool TryStrToInt64(const String& s, Int64& value);
Integer StrToIntDef(const String& s, Integer def);
Int64 StrToInt64Def(const String& s, Int64 def);
// Floats with the locale's decimal separator; at most 15 significant digits, switching to an
// exponent for large or tiny values ("1E20", "1.5E-7"). StrToFloat ignores blanks around the
// number and takes no thousands separators; a value beyond the double range is an error, one
// too small for it is 0. Shown digits round half away from zero (2.675 to two places: 2.68).
String FloatToStr(Extended value);
String FloatToStr(Extended value, const TFormatSettings& fs);
Extended StrToFloat(const String& s);
Extended StrToFloat(const String& s, const TFormatSettings& fs);
bool TryStrToFloat(const String& s, Extended& value);
bool TryStrToFloat(const String& s, Extended& value, const TFormatSettings& fs);
Extended StrToFloatDef(const String& s, Extended def);
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
String FloatToStrF(Extended value, TFloatFormat format, Integer precision, Integer digits);
String FloatToStrF(Extended value, TFloatFormat format, Integer precision, Integer digits,
                   const TFormatSettings& fs);
// Format strings with sections "#,##0.00;(#,##0.00);Zero" as on the platform.
String FormatFloat(const String& format, Extended value);
String FormatFloat(const String& format, Extended value, const TFormatSettings& fs);
String CurrToStr(Currency value);
double CurrToDouble(Currency value);
Currency DoubleToCurr(double value);  // rounds to 4 decimals; out of range raises EOverflow
String BoolToStr(bool value, bool useBoolStrs = false);
bool StrToBool(const String& s);

// ---- Format --------------------------------------------------------------------------------

// One argument of Format: the platform's "array of const" element.
struct TVarRec {
  enum TKind { vtInteger, vtInt64, vtExtended, vtCurrency, vtString, vtChar, vtBoolean,
               vtPointer, vtObject, vtVariant };
  TKind Kind;
  union {
    Int64 VInt64;
    Extended VExtended;
    Currency VCurrency;
    Char VChar;
    bool VBoolean;
    const void* VPointer;
    const TObject* VObject;
    const Variant* VVariant;
    const String* VString;
  };
  const char* VCString = nullptr;  // set for string literals (VString is null then)

  TVarRec(int v) : Kind(vtInteger), VInt64(v) {}
  TVarRec(unsigned v) : Kind(vtInt64), VInt64(v) {}
  TVarRec(long v) : Kind(vtInt64), VInt64(v) {}
  TVarRec(long long v) : Kind(vtInt64), VInt64(v) {}
  TVarRec(unsigned long v) : Kind(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(unsigned long long v) : Kind(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(short v) : Kind(vtInteger), VInt64(v) {}
  TVarRec(unsigned short v) : Kind(vtInteger), VInt64(v) {}
  TVarRec(signed char v) : Kind(vtInteger), VInt64(v) {}
  TVarRec(unsigned char v) : Kind(vtInteger), VInt64(v) {}
  TVarRec(double v) : Kind(vtExtended), VExtended(v) {}
  TVarRec(float v) : Kind(vtExtended), VExtended(v) {}
  TVarRec(Currency v) : Kind(vtCurrency), VCurrency(v) {}
  TVarRec(char v) : Kind(vtChar), VChar(static_cast<unsigned char>(v)) {}
  TVarRec(char32_t v) : Kind(vtChar), VChar(v) {}
  TVarRec(bool v) : Kind(vtBoolean), VBoolean(v) {}
  TVarRec(const String& v) : Kind(vtString), VString(&v) {}
  TVarRec(const char* v) : Kind(vtString), VString(nullptr), VCString(v) {}
  TVarRec(const Variant& v) : Kind(vtVariant), VVariant(&v) {}
  TVarRec(const TObject* v) : Kind(vtObject), VObject(v) {}
  TVarRec(const void* v) : Kind(vtPointer), VPointer(v) {}
};

// How Format reads a Variant argument. The Variant module installs these readers; each raises
// when the value does not convert. Without them a Variant argument raises EConvertError.
struct TFormatVariantReaders {
  Int64 (*ToInt64)(const Variant& value) = nullptr;
  Extended (*ToExtended)(const Variant& value) = nullptr;
  String (*ToString)(const Variant& value) = nullptr;
};
extern TFormatVariantReaders FormatVariantReaders;

// Specifiers %d %u %x %s %f %g %n %m %e %p %%, with an index ("%1:s"), a width and a
// precision, each of which may be "*" (taken from the arguments). A specifier that does not
// fit its argument, or a missing argument, raises EConvertError. Widths and precisions count
// characters and stop at 1000000. Currency arguments print exactly; doubles give 15 digits.
String Format(const String& format, std::initializer_list<TVarRec> args);
String Format(const String& format, std::initializer_list<TVarRec> args, const TFormatSettings& fs);
String Format(const String& format, const TVarRec* args, size_t count, const TFormatSettings& fs);

// ---- File names ----------------------------------------------------------------------------

String ChangeFileExt(const String& fileName, const String& extension);
String ExtractFileName(const String& fileName);
String ExtractFileExt(const String& fileName);
String ExtractFilePath(const String& fileName);
String ExtractFileDir(const String& fileName);
String IncludeTrailingPathDelimiter(const String& s);
bool FileExists(const String& fileName);
bool DirectoryExists(const String& dir);
bool ForceDirectories(const String& dir);
bool DeleteFile(const String& fileName);

}  // namespace vcl
