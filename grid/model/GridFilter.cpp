#include "grid/model/GridFilter.h"

#include <algorithm>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/GridFilterText.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"
#include "platform/ui/BusyCursor.h"

namespace VnDBGrids {

TVnDBGridFilter::TVnDBGridFilter(TVnCustomDBGrid* grid) : FGrid(grid) {}

TVnDBGridFilter::~TVnDBGridFilter() { vcl::FreeAndNil(FSettings); }

TPersistent* TVnDBGridFilter::GetOwner() { return FGrid; }

void TVnDBGridFilter::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridFilter*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  SetAutoFilter(other->FAutoFilter);
  SetAutoFilters(other->FAutoFilters);
  SetAutoUpdate(other->FAutoUpdate);
  SetClauses(other->FClauses);
  SetDecimalSeparator(other->FDecimalSeparator);
  SetDropDownRows(other->FDropDownRows);
  SetDropDownWidth(other->FDropDownWidth);
  SetFiltered(other->FFiltered);
  SetOptions(other->FOptions);
  SetPeriods(other->FPeriods);
}

void TVnDBGridFilter::SetAutoFilter(bool value) {
  if (value == FAutoFilter) return;
  FAutoFilter = value;
  if (FGrid) FGrid->InvalidateTitles();
}

void TVnDBGridFilter::SetAutoFilters(TFilterStyles value) {
  if (value == FAutoFilters) return;
  FAutoFilters = value;
  if (FGrid) FGrid->InvalidateTitles();
}

void TVnDBGridFilter::SetAutoUpdate(bool value) {
  if (value == FAutoUpdate) return;
  FAutoUpdate = value;
  if (FGrid) FGrid->UpdateFilter();
}

void TVnDBGridFilter::SetFiltered(bool value) {
  if (value == FFiltered) return;
  FFiltered = value;
  UpdateColumns();
  UpdateFilterText();
  if (!FDroppedFilterTexts.empty()) UpdateColumns();
  if (FGrid) {
    FGrid->UpdateFilter();
    FGrid->InvalidateTitles();
  }
  RaiseDroppedFilterTexts();
}

void TVnDBGridFilter::SwitchAutoFilters(TFilterStyles part, bool state) {
  SetAutoFilters(state ? FAutoFilters + part : FAutoFilters - part);
}
void TVnDBGridFilter::SwitchClauses(TVnDBGridFilterClauses part, bool state) {
  SetClauses(state ? FClauses + part : FClauses - part);
}
void TVnDBGridFilter::SwitchOptions(TVnDBGridFilterOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}
void TVnDBGridFilter::SwitchPeriods(TVnDBGridFilterPeriods part, bool state) {
  SetPeriods(state ? FPeriods + part : FPeriods - part);
}

// The column part is wrapped as a whole, so the application's own filter holds whatever the
// column texts hold: (G) AND ((c1) AND (c2)).
String TVnDBGridFilter::JoinFilter(bool filtered, const String& filter) const {
  if (!filtered || filter.empty()) return FFilterText;
  if (FFilterText.empty()) return filter;
  return Format("(%s) AND (%s)", {filter, FFilterText});
}

String TVnDBGridFilter::FullFilter() const {
  return FGrid ? JoinFilter(FGrid->Filtered(), FGrid->Filter()) : FFilterText;
}

void TVnDBGridFilter::UpdateColumns() {
  FColumns.clear();
  if (!FFiltered || !FGrid || !FGrid->Columns()) return;
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i)
    if (columns->GetColumn(i)->Filtered()) FColumns.push_back(columns->GetColumn(i));
}

// Each column text must be one complete filter expression on its own: a text such as
// "A = 1) OR (1 = 1" would otherwise break out of its parentheses. An invalid text is dropped
// from its column (silently here; the message waits in DroppedFilterTexts).
void TVnDBGridFilter::UpdateFilterText() {
  FFilterText.clear();
  if (!FFiltered) return;
  const TDataSet* dataSet = FGrid && FGrid->DataLink() ? FGrid->DataLink()->DataSet() : nullptr;
  for (TVnColumn* column : FColumns) {
    const String text = column->FilterText();
    if (text.empty()) continue;
    const String error = FilterTextError(text, dataSet);
    if (!error.empty()) {
      if (!FDroppedFilterTexts.empty()) FDroppedFilterTexts += "\n";
      FDroppedFilterTexts += Format(SInvalidColumnFilterText, {column->FieldName(), TextForMessage(text), error});
      BeginFilterChange();
      column->SetFilterText(String());
      CancelFilterChange();
      continue;
    }
    FFilterText = FFilterText.empty() ? Format("(%s)", {text}) : Format("%s AND (%s)", {FFilterText, text});
  }
}

void TVnDBGridFilter::RaiseDroppedFilterTexts() {
  if (FDroppedFilterTexts.empty()) return;
  const String message = FDroppedFilterTexts;
  FDroppedFilterTexts.clear();
  DatabaseError(message);
}

void TVnDBGridFilter::ClearAutoFilter(TFilterStyles part) {
  if (part.Empty() || !FGrid) return;
  BeginFilterChange();
  bool cleared = false;
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TVnColumn* column = columns->GetColumn(i);
    if (!column->Filtered()) continue;
    if (part.Contains(fsFilterList) && column->FilterList()->Count() > 0) {
      column->FilterList()->BeginUpdate();
      column->FilterList()->Clear();
      column->FilterList()->EndUpdate();
      cleared = true;
    }
    if (part.Contains(fsFilterForm) && !column->FilterText().empty()) {
      column->SetFilterText(String());
      cleared = true;
    }
  }
  if (cleared)
    EndFilterChange();
  else
    CancelFilterChange();
}

void TVnDBGridFilter::EndFilterChange() {
  CancelFilterChange();
  FilterChanged();
}

void TVnDBGridFilter::FilterChanged() {
  if (FFilterChangeLock > 0) return;
  UpdateColumns();
  UpdateFilterText();
  // A dropped text may have left its column without a filter.
  if (!FDroppedFilterTexts.empty()) UpdateColumns();
  if (FGrid) {
    const TBusyCursor busy;  // refiltering a large dataset
    try {
      FGrid->FilterChanged();
    } catch (...) {
      FDroppedFilterTexts.clear();
      throw;
    }
  }
  RaiseDroppedFilterTexts();
}

void TVnDBGridFilter::RemoveColumn(TVnColumn* column) {
  FColumns.erase(std::remove(FColumns.begin(), FColumns.end(), column), FColumns.end());
}

namespace {
// A value of a filter line, quoted when it holds the delimiter or begins with the quote.
String FilterSettingsQuoted(const String& value, Char delimiter, Char quote) {
  const String d = CharToString(delimiter), q = CharToString(quote);
  const bool needs = (!d.empty() && value.find(d) != String::npos) || (!q.empty() && value.rfind(q, 0) == 0);
  return needs ? AnsiQuotedStr(value, quote) : value;
}

// The number of a "Filter<i>" line as GetSettings writes it (decimal digits, no sign, no leading
// zero) from 1 to count; 0 for any other text.
Integer FilterLineNumber(std::string_view digits, Integer count) {
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return 0;
  Int64 number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= count ? static_cast<Integer>(number) : 0;
}

}  // namespace

String TakeFilterSettingsItem(String& value, Char delimiter, Char quote) {
  const String d = CharToString(delimiter), q = CharToString(quote);
  // Fewer than two characters: a character takes four bytes at most, so only short texts count.
  auto belowTwoChars = [](const String& s) { return s.size() < 2 || (s.size() <= 4 && Length(s) < 2); };
  // Parts are read from an index and the value is cut once: a quoted item of many delimiters
  // costs its length, not its length times its parts.
  String item;
  size_t pos = 0;
  for (;;) {
    const size_t at = value.find(d, pos);
    if (!item.empty()) item += d;
    item.append(value, pos, at == String::npos ? String::npos : at - pos);
    pos = at == String::npos ? value.size() : at + d.size();
    if (belowTwoChars(item) || item.rfind(q, 0) != 0) break;
    // The item is closed when the run of quotes at its end (not counting the opening one) is odd.
    size_t run = 0;
    for (size_t end = item.size(); end >= q.size() + q.size() && item.compare(end - q.size(), q.size(), q) == 0;
         end -= q.size())
      ++run;
    if (run % 2 == 1 || pos >= value.size()) break;
  }
  value.erase(0, pos);
  if (!belowTwoChars(item) && item.rfind(q, 0) == 0) item = AnsiDequotedStr(item, quote);
  return item;
}

TStrings* TVnDBGridFilter::GetSettings() {
  if (!FSettings)
    FSettings = TStringList::Create();
  else
    FSettings->Clear();
  auto* lines = static_cast<TStringList*>(FSettings);
  const Char d = lines->Delimiter(), q = lines->QuoteChar();
  lines->Add(Format("Filters=%d", {static_cast<Integer>(FColumns.size())}));
  Integer number = 0;
  for (TVnColumn* column : FColumns) {
    lines->Add(Format("Filter%d=", {++number}) + FilterSettingsQuoted(column->FieldName(), d, q) + CharToString(d) +
               FilterSettingsQuoted(column->FilterText(), d, q) + CharToString(d) +
               column->FilterList()->DelimitedText());
  }
  return FSettings;
}

// Applies filter lines. The count is bounded by the lines present, so a damaged "Filters" value
// cannot make the reader spin; invalid filter texts are dropped and reported once all lines are
// applied.
void TVnDBGridFilter::SetSettings(TStrings* value) {
  if (!FSettings) FSettings = TStringList::Create();
  if (value && value != FSettings) FSettings->Assign(value);
  ApplySettingLines();
}

void TVnDBGridFilter::TakeSettings(TStringList* lines) {
  if (!FSettings) FSettings = TStringList::Create();
  static_cast<TStringList*>(FSettings)->TakeLines(lines);
  ApplySettingLines();
}

void TVnDBGridFilter::ApplySettingLines() {
  if (!FGrid) return;
  BeginFilterChange();
  try {
    ClearAutoFilter(TFilterStyles{fsFilterList, fsFilterForm});
    auto* lines = static_cast<TStringList*>(FSettings);
    const Char d = lines->Delimiter(), q = lines->QuoteChar();
    // One pass collects the "Filter<i>" lines that name a column (the first line of a number
    // wins), so that any number of lines is read in linear time and only the lines kept are
    // copied.
    const Integer count = std::min(StrToIntDef(lines->Values("Filters"), 0), lines->Count());
    std::vector<bool> found(static_cast<size_t>(std::max(count, 0)), false);
    std::vector<std::pair<Integer, String>> kept;
    const String delimiter = CharToString(d), quote = CharToString(q);
    String scratch, lineField;
    lines->VisitLines([&](std::string_view entry) {
      const size_t eq = entry.find('=');
      if (eq == String::npos || eq < 7 || !SameText(String(entry.substr(0, 6)), "Filter")) return;
      const Integer number = FilterLineNumber(entry.substr(6, eq - 6), count);
      if (number == 0 || found[static_cast<size_t>(number - 1)]) return;
      found[static_cast<size_t>(number - 1)] = true;
      const std::string_view value = entry.substr(eq + 1);
      // A field name that is not quoted runs to the first delimiter.
      if (!delimiter.empty() && !quote.empty() && value.substr(0, quote.size()) != quote) {
        lineField.assign(value.substr(0, value.find(delimiter)));
      } else {
        scratch.assign(value);
        lineField = TakeFilterSettingsItem(scratch, d, q);
      }
      if (FGrid->FindColumn(lineField, 0)) kept.emplace_back(number, value);
    });
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto apply = [&](String line) {
      const String fieldName = TakeFilterSettingsItem(line, d, q);
      const String filterText = TakeFilterSettingsItem(line, d, q);
      TVnColumn* column = FGrid->FindColumn(fieldName, 0);
      if (!column) return;
      column->SetFilterText(filterText);
      column->FilterList()->SetDelimitedText(line);
    };
    // A missing number reads as an empty line, which a column without a field name takes.
    if (!FGrid->FindColumn(String(), 0)) {
      for (auto& [number, line] : kept) apply(std::move(line));
    } else {
      auto next = kept.begin();
      for (Integer i = 1; i <= count; ++i)
        apply(next != kept.end() && next->first == i ? std::move((next++)->second) : String());
    }
  } catch (...) {
    // The change is ended also after a failure; the first error is the one reported.
    try {
      EndFilterChange();
    } catch (...) {
    }
    throw;
  }
  EndFilterChange();
}

}  // namespace VnDBGrids
