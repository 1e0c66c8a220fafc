// TVnDBGridSettings: the layout lines, built from the grid, checked and applied to it.
#include "grid/model/GridSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "grid/control/DBGrid.h"
#include "grid/model/Columns.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridFilterText.h"
#include "grid/model/LayoutValues.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

namespace {
// The lines the settings read: the grid's own names and "Filter<i>" up to one per column.
TLayoutValues SettingsValues(TVnCustomDBGrid* grid) {
  const Integer columns = grid->Columns() ? grid->Columns()->Count() : 0;
  return TLayoutValues({"OrderFields", "LinesCount", "MultiSelect", "SelectedRow", "StripedRows", "AutoFilter",
                        "Filtered", "Filters"},
                       "Filter", columns);
}

// Whether the line holds only ASCII characters other than NUL (no fault then), eight bytes at
// a time: most layout lines are such.
bool PlainAscii(std::string_view line) {
  constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    if ((word & highs) != 0 || ((word - ones) & ~word & highs) != 0) return false;
  }
  for (; i < line.size(); ++i)
    if (line[i] == '\0' || static_cast<unsigned char>(line[i]) >= 0x80) return false;
  return true;
}

// The values of the lines; a NUL or bytes that are not UTF-8 in any line refuse the layout (not
// what an editor of the file showed). One pass; only the lines kept are copied.
TLayoutValues CheckedSettingsValues(TStrings* lines, TVnCustomDBGrid* grid) {
  TLayoutValues values = SettingsValues(grid);
  Integer number = 0;
  lines->VisitLines([&](std::string_view line) {
    ++number;
    if (PlainAscii(line)) {
      values.Add(line);
      return;
    }
    const String fault = TextFault(line);
    if (!fault.empty())
      throw EVnDBGridLayoutError(
          Format("The layout line %d ('%s') holds %s", {number, TextForMessage(String(line)), fault}));
    values.Add(line);
  });
  return values;
}

// The longest order text the grid's fields can make, each named once, in brackets, with " DESC",
// a separator and blanks around; 0 when the grid has no fields to check an order against. A
// longer OrderFields line names a field twice at least and is refused before it is read item by
// item (a hostile line of millions of items would cost seconds).
size_t LongestOrderText(TVnCustomDBGrid* grid) {
  size_t length = 0;
  auto add = [&length](const String& name) { length += name.size() + 16; };
  const TDataSet* dataSet = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (dataSet && dataSet->Active())
    for (Integer i = 0; i < dataSet->FieldCount(); ++i) add(dataSet->Fields()->Fields(i)->FieldName());
  if (dataSet)
    for (Integer i = 0; i < dataSet->FieldDefs()->Count(); ++i) add(dataSet->FieldDefs()->Items(i)->Name());
  if (TVnDBGridColumns* columns = grid->Columns(); columns && columns->State() != csDefault)
    for (Integer i = 0; i < columns->Count(); ++i) add(columns->Items(i)->FieldName());
  return length;
}

// The filter lines a grid can take: "Filters" bounded by the lines present and the columns (one
// filter per column), then those "Filter<i>" lines, so that a hostile count costs nothing.
TStringList* LayoutFilterLines(const TLayoutValues& values, Integer lineCount, Integer columnCount) {
  Integer declared = 0;
  values.Number("Filters", declared);
  const Integer count = std::clamp(std::min(declared, lineCount), 0, columnCount);
  TStringList* lines = TStringList::Create();
  lines->Add(Format("Filters=%d", {count}));
  for (Integer i = 1; i <= count; ++i) {
    const String name = Format("Filter%d", {i});
    if (values.Has(name)) lines->Add(name + "=" + values.Value(name));
  }
  return lines;
}

String LayoutFlag(bool value) { return value ? "1" : "0"; }

// The most text lines a data row can have and still fit the screen: a stored count beyond it
// comes from a damaged or hostile file.
Integer MaxShownLines(TVnCustomDBGrid* grid) {
  const Integer lineHeight = std::max({grid->LineHeight(), std::abs(grid->Font()->Height()), 1});
  const Integer screenHeight = vcl::Screen ? vcl::Screen->Height() : 0;
  return std::max(1, (screenHeight > 0 ? screenHeight : 4096) / lineHeight);
}
}  // namespace

TVnDBGridSettings::TVnDBGridSettings(TVnCustomDBGrid* grid) : FGrid(grid), FLayout(TStringList::Create()) {}

TVnDBGridSettings::~TVnDBGridSettings() { vcl::FreeAndNil(FLayout); }

TPersistent* TVnDBGridSettings::GetOwner() { return FGrid; }

void TVnDBGridSettings::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridSettings*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  FActive = other->FActive;
  FExeName = other->FExeName;
  FFileName = other->FFileName;
  FIniFile = other->FIniFile;
  FOptions = other->FOptions;
  FSection = other->FSection;
}

void TVnDBGridSettings::SwitchOptions(TVnSettingsOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}

String TVnDBGridSettings::DefaultSection() const {
  if (!FGrid || FGrid->Name().empty()) return String();
  const String owner = FGrid->Owner() ? FGrid->Owner()->Name() : String();
  return owner.empty() ? FGrid->Name() : owner + "." + FGrid->Name();
}

String TVnDBGridSettings::Section() const { return FSection.empty() ? DefaultSection() : FSection; }

void TVnDBGridSettings::SetSection(const String& value) { FSection = value == DefaultSection() ? String() : value; }

// ---- Building ----

TStrings* TVnDBGridSettings::GetLayout() {
  FLayout->Clear();
  const TVnSettingsOptions o = FOptions;
  if (o.Contains(soUserSettings)) {
    FLayout->Add("AutoLoadLayout=" + LayoutFlag(o.Contains(soLoadLayout)));
    FLayout->Add("AutoSaveLayout=" + LayoutFlag(o.Contains(soSaveLayout)));
  }
  if (FGrid && FGrid->Columns()) FLayout->AddStrings(FGrid->Columns()->GetSettings());
  if (FGrid) {
    if (o.Contains(soOrderFields)) FLayout->Add("OrderFields=" + FGrid->OrderFields());
    if (o.Contains(soLinesCount)) FLayout->Add(Format("LinesCount=%d", {FGrid->LinesCount()}));
    if (o.Contains(soMultiSelect)) FLayout->Add("MultiSelect=" + LayoutFlag(FGrid->Options().Contains(dgMultiSelect)));
    const TGridDrawingOptions drawing = FGrid->DrawingOptions();
    if (o.Contains(soSelectedRow)) FLayout->Add("SelectedRow=" + LayoutFlag(drawing.Contains(gdoSelectedRow)));
    if (o.Contains(soStripedRows)) FLayout->Add("StripedRows=" + LayoutFlag(drawing.Contains(gdoStripedRows)));
    if (TVnDBGridFilter* filter = FGrid->FilterGrid()) {
      if (o.Contains(soAutoFilter)) FLayout->Add("AutoFilter=" + LayoutFlag(filter->AutoFilter()));
      if (o.Contains(soFiltered)) FLayout->Add("Filtered=" + LayoutFlag(filter->Filtered()));
      if (o.Contains(soFilters)) FLayout->AddStrings(filter->GetSettings());
    }
  }
  DoLayout(false);
  return FLayout;
}

// ---- Checking and applying ----

void TVnDBGridSettings::CheckLayout(TStrings* lines) {
  if (!FGrid || !lines) return;
  const TLayoutValues values = CheckedSettingsValues(lines, FGrid);
  if (FOptions.Contains(soOrderFields) && values.Has("OrderFields")) {
    const String& text = values.Value("OrderFields");
    String order;
    const size_t longest = LongestOrderText(FGrid);
    if ((longest > 0 && text.size() > longest) || (!Trim(text).empty() && !FGrid->AcceptOrderText(text, order, TVnCustomDBGrid::TUnknownOrderName::Skip)))
      throw EVnDBGridLayoutError("The layout line 'OrderFields=" + TextForMessage(text) +
                                 "' is no sort order of the grid's fields");
  }
  if (FOptions.Contains(soFilters) && FGrid->FilterGrid() && FGrid->Columns()) {
    TStringList* filters = LayoutFilterLines(values, lines->Count(), FGrid->Columns()->Count());
    auto free = Finally([filters] { filters->Free(); });
    const TDataSet* dataSet = FGrid->DataSource() ? FGrid->DataSource()->DataSet() : nullptr;
    for (Integer i = 1; i < filters->Count(); ++i) {
      String value = filters->ValueFromIndex(i);
      const String fieldName = TakeFilterSettingsItem(value, filters->Delimiter(), filters->QuoteChar());
      const String text = TakeFilterSettingsItem(value, filters->Delimiter(), filters->QuoteChar());
      if (text.empty() || !FGrid->FindColumn(fieldName, 0)) continue;
      const String error = FilterTextError(text, dataSet);
      if (!error.empty())
        throw EVnDBGridLayoutError("The layout line '" + TextForMessage(filters->Strings(i)) +
                                   "' holds no valid filter: " + error);
    }
  }
}

void TVnDBGridSettings::SetLayout(TStrings* value) {
  CheckLayout(value ? value : FLayout);
  if (value && value != FLayout) FLayout->Assign(value);
  ApplyLines();
  DoLayout(true);
}

void TVnDBGridSettings::TakeLayout(TStringList* lines) {
  CheckLayout(lines);
  static_cast<TStringList*>(FLayout)->TakeLines(lines);
  ApplyLines();
  DoLayout(true);
}

void TVnDBGridSettings::ApplyLines() {
  if (!FGrid) return;
  // Each line may lay the grid out again; the text typed into its editor stays.
  FGrid->BeginKeepTypedText();
  auto typed = Finally([this] { FGrid->EndKeepTypedText(); });
  if (FGrid->Columns()) FGrid->Columns()->SetSettings(FLayout);
  TLayoutValues values = SettingsValues(FGrid);
  FLayout->VisitLines([&values](std::string_view line) { values.Add(line); });
  const TVnSettingsOptions o = FOptions;
  Integer number = 0;
  if (o.Contains(soOrderFields) && values.Has("OrderFields")) FGrid->SetOrderFields(values.Value("OrderFields"));
  if (o.Contains(soLinesCount) && values.Number("LinesCount", number))
    FGrid->SetLinesCount(std::min(number, MaxShownLines(FGrid)));
  if (o.Contains(soMultiSelect) && values.Number("MultiSelect", number)) FGrid->SwitchOptions({dgMultiSelect}, number == 1);
  if (o.Contains(soSelectedRow) && values.Number("SelectedRow", number))
    FGrid->SwitchDrawingOptions({gdoSelectedRow}, number == 1);
  if (o.Contains(soStripedRows) && values.Number("StripedRows", number))
    FGrid->SwitchDrawingOptions({gdoStripedRows}, number == 1);
  TVnDBGridFilter* filter = FGrid->FilterGrid();
  if (!filter) return;
  if (o.Contains(soAutoFilter) && values.Number("AutoFilter", number)) filter->SetAutoFilter(number == 1);
  if (o.Contains(soFiltered) && values.Number("Filtered", number)) filter->SetFiltered(number == 1);
  if (o.Contains(soFilters) && FGrid->Columns()) {
    TStringList* filters = LayoutFilterLines(values, FLayout->Count(), FGrid->Columns()->Count());
    auto free = Finally([filters] { filters->Free(); });
    filter->TakeSettings(filters);
  }
}

void TVnDBGridSettings::DoLayout(bool apply) {
  if (FGrid && FGrid->OnLayout) FGrid->OnLayout(FGrid, FLayout, apply);
}

}  // namespace VnDBGrids
