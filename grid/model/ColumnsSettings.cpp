// The column setting lines of layouts and column files:
//   Columns=N
//   ColumnI=<field name>,<base width>,<visible 1/0>,<expanded 1/0>,<printed 1/0>   (I from 1)
//   StretchMode=1/0        (with the settings' soStretchMode)
//   CurrentPPI=<pixels per inch the widths were taken at>
// The delimiter is DefaultDelimiter at the moment of the call. A field name that contains the
// delimiter or begins with a double quote is written quoted (quotes inside doubled); unquoted
// names are read as before.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/control/OrderText.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/Columns.h"
#include "grid/model/LayoutValues.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

namespace {
const Char SettingsQuote = '"';

String QuoteFieldName(const String& name, const String& delimiter) {
  const bool needs = (!delimiter.empty() && name.find(delimiter) != String::npos) ||
                     (!name.empty() && name.front() == static_cast<char>(SettingsQuote));
  return needs ? AnsiQuotedStr(name, SettingsQuote) : name;
}

// Cuts the field name off the value: a quoted name up to its closing quote (and the delimiter
// after it), else the text before the first delimiter.
String ScanFieldName(String& value, const String& delimiter) {
  const char quote = static_cast<char>(SettingsQuote);
  if (value.empty() || value.front() != quote) return ScanStr(value, delimiter);
  String name;
  size_t i = 1;
  for (; i < value.size(); ++i) {
    if (value[i] != quote) {
      name += value[i];
    } else if (i + 1 < value.size() && value[i + 1] == quote) {
      name += quote;
      ++i;
    } else {
      break;
    }
  }
  String rest = i < value.size() ? value.substr(i + 1) : String();
  const String& separator = delimiter.empty() ? DefaultDelimiter : delimiter;
  if (rest.compare(0, separator.size(), separator) == 0) rest.erase(0, separator.size());
  value = rest;
  return name;
}

Integer IntValue(const String& text, Integer defaultValue) {
  Integer value;
  return TryStrToInt(Trim(text), value) ? value : defaultValue;
}

// A density outside what displays have is damage: widths taken at it mean nothing.
bool IsDisplayPPI(Integer ppi) { return ppi >= 24 && ppi <= 4800; }

// A stored width is kept within what a screen can show; a negative one keeps the column's width.
Integer StoredWidth(Integer width, Integer current) {
  if (width < 0) return current;
  const Integer screenWidth = vcl::Screen && vcl::Screen->Width() > 0 ? vcl::Screen->Width() : 8192;
  return std::min(width, screenWidth);
}
}  // namespace

TStrings* TVnDBGridColumns::GetSettings() {
  if (!FSettings)
    FSettings = TStringList::Create();
  else
    FSettings->Clear();
  const String d = DefaultDelimiter;
  FSettings->Add(Format("Columns=%d", {Count()}));
  for (Integer i = 0; i < Count(); ++i) {
    TVnColumn* column = GetColumn(i);
    FSettings->Add(Format("Column%d=%s" + d + "%d" + d + "%d" + d + "%d" + d + "%d",
                          {i + 1, QuoteFieldName(column->FieldName(), d), column->WidthBase(),
                           column->Visible() ? 1 : 0, column->Expanded() ? 1 : 0,
                           column->Report()->Visible() ? 1 : 0}));
  }
  if (FGrid && FGrid->Settings() && FGrid->Settings()->Options().Contains(soStretchMode))
    FSettings->Add(Format("StretchMode=%d", {FGrid->StretchMode() ? 1 : 0}));
  FSettings->Add(Format("CurrentPPI=%d", {FGrid ? FGrid->CurrentPPI() : 96}));
  return FSettings;
}

void TVnDBGridColumns::SetSettings(TStrings* value) {
  if (!FSettings) FSettings = TStringList::Create();
  if (value && value != FSettings) FSettings->Assign(value);
  BeginUpdate();
  auto end = Finally([this] { EndUpdate(); });
  const TLayoutValues values(FSettings, {"Columns", "CurrentPPI", "StretchMode"}, "Column", Count());
  const Integer gridPPI = FGrid ? FGrid->CurrentPPI() : 96;
  const Integer storedPPI = IntValue(values.Value("CurrentPPI"), gridPPI);
  const Integer declared = IntValue(values.Value("Columns"), 0);
  // The declared count is only a claim: no more lines can be read than the list holds, and a
  // line beyond the columns finds none.
  const Integer lines = std::min({declared, FSettings->Count(), Count()});
  const String d = DefaultDelimiter;
  for (Integer i = 0; i < lines; ++i) {
    String v = values.Value("Column" + IntToStr(i + 1));
    const String name = ScanFieldName(v, d);
    TVnColumn* column = FGrid ? FGrid->FindColumn(name, i) : nullptr;
    if (!column) continue;
    column->MoveTo(i);
    const Integer width = ScanInt(v, column->WidthBase(), d);
    if (IsDisplayPPI(storedPPI))
      column->SetWidthBase(StoredWidth(MulDiv(width, gridPPI, storedPPI), column->WidthBase()));
    column->SetVisible(ScanInt(v, column->Visible() ? 1 : 0, d) == 1);
    column->SetExpanded(ScanInt(v, column->Expanded() ? 1 : 0, d) == 1);
    column->Report()->SetVisible(ScanInt(v, column->Report()->Visible() ? 1 : 0, d) == 1);
  }
  if (FGrid && FGrid->Settings() && FGrid->Settings()->Options().Contains(soStretchMode))
    FGrid->SetStretchMode(IntValue(values.Value("StretchMode"), FGrid->StretchMode() ? 1 : 0) == 1);
}

}  // namespace VnDBGrids
