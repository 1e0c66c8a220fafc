// The text of a total value: Format applied by the value's kind, with the plain text of the
// value wherever the format does not fit it.
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"

namespace VnDBGrids {

namespace {

// A date or Boolean format: the text between its first two "%" is the pattern, what lies
// around them is kept as it is. False when the format has fewer than two "%".
bool SplitTotalPattern(const String& format, String& prefix, String& pattern, String& suffix) {
  const size_t first = format.find('%');
  if (first == String::npos) return false;
  const size_t second = format.find('%', first + 1);
  if (second == String::npos) return false;
  prefix = format.substr(0, first);
  pattern = format.substr(first + 1, second - first - 1);
  suffix = format.substr(second + 1);
  return true;
}

String FormatTotalByKind(const String& format, const Variant& value) {
  switch (VarType(value) & varTypeMask) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return Format(format, {value.AsInt64()});
    case varSingle:
    case varDouble:
    case varCurrency: return Format(format, {value.AsDouble()});
    case varDate:
    case varBoolean: {
      String prefix, pattern, suffix;
      if (!SplitTotalPattern(format, prefix, pattern, suffix)) throw EConvertError("Format does not fit: " + format);
      if ((VarType(value) & varTypeMask) == varDate) return prefix + FormatDateTime(pattern, value.AsDateTime()) + suffix;
      const size_t semicolon = pattern.find(';');
      String text;
      if (value.AsBoolean())
        text = semicolon == String::npos ? pattern : pattern.substr(0, semicolon);
      else if (semicolon != String::npos)
        text = pattern.substr(semicolon + 1);
      return prefix + text + suffix;
    }
    default: return Format(format, {value});
  }
}

}  // namespace

String TVnColumnTotalValue::FormatValue(const Variant& value) {
  if (value.IsEmpty()) return String();
  if (value.IsNull()) return NullValueString;
  const String format = GetFormat();
  // The value's plain text stands in for a format that does not fit; the designer hears it.
  auto plain = [&] {
    TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
    if (grid && grid->IsDesigning() && !grid->IsLoading()) Beep();
    try {
      return VarToStr(value);
    } catch (const std::exception&) {
      return String();
    }
  };
  try {
    Variant shown = value;
    if (VarIsSQLTimeStamp(shown) || VarIsSQLTimeStampOffset(shown)) shown = Variant::FromDate(shown.AsDateTime());
    if (FFormatAsFloat || (VarIsFMTBcd(shown) && !format.empty())) shown = Variant(shown.AsDouble());
    if (!format.empty()) return FormatTotalByKind(format, shown);
    if (VarType(shown) == varCurrency) return vcl::Format("%m", {shown.AsDouble()});
    return VarToStr(shown);
  } catch (const std::exception&) {
    return plain();
  }
}

}  // namespace VnDBGrids
