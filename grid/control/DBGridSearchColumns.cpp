// The cell search by columns: a column whose every text is a number or a date cannot hold a
// search text with other characters, and a text column is searched on the texts its dataset
// keeps, read as one column, instead of record by record through the cursor and the formatting.
#include <algorithm>
#include <cstring>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSearchColumns.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/DistinctRecords.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {

void AddCharacters(std::u32string& to, const String& text) { to += ToUtf32(text); }

// Every character a number's display text can have: digits, signs, separators, the exponent,
// the currency, the texts of infinities and NaN, and whatever its display format holds.
std::u32string NumberCharacters(const String& displayFormat) {
  std::u32string characters = U"0123456789+-.,() EeINFANinfa";
  characters += FormatSettings.DecimalSeparator;
  characters += FormatSettings.ThousandSeparator;
  AddCharacters(characters, FormatSettings.CurrencyString);
  AddCharacters(characters, displayFormat);
  return characters;
}

// Every character a date's or time's display text can have, or "" when its formats name days
// or months (then it can have any letter).
std::u32string DateTimeCharacters(const String& displayFormat) {
  const String formats[] = {displayFormat, FormatSettings.ShortDateFormat, FormatSettings.LongTimeFormat,
                            FormatSettings.ShortTimeFormat};
  std::u32string characters = U"0123456789 /:AMPamp";
  characters += FormatSettings.DateSeparator;
  characters += FormatSettings.TimeSeparator;
  AddCharacters(characters, FormatSettings.TimeAMString);
  AddCharacters(characters, FormatSettings.TimePMString);
  for (const String& format : formats) {
    const String lower = LowerCase(format);
    if (lower.find("ddd") != String::npos || lower.find("mmm") != String::npos) return std::u32string();
    AddCharacters(characters, format);
  }
  return characters;
}

// Whether no cell of the column can show a text that holds the search text.
bool ColumnCannotHold(TVnColumn* column, const TVnSearchMatcher& matcher) {
  TField* field = column->Field();
  if (!ColumnShowsFieldText(column)) return false;
  std::u32string characters;
  if (auto* number = dynamic_cast<TNumericField*>(field);
      number && (Is<TIntegerField>(field) || Is<TLargeintField>(field) || Is<TLongWordField>(field) ||
                 Is<TFloatField>(field) || Is<TBCDField>(field) || Is<TFMTBCDField>(field)))
    characters = NumberCharacters(number->DisplayFormat());
  else if (auto* stamp = dynamic_cast<TDateTimeField*>(field))
    characters = DateTimeCharacters(stamp->DisplayFormat());
  return !characters.empty() && matcher.NeedsOtherCharacters(characters);
}

}  // namespace

std::vector<bool> SearchColumnsOut(TVnCustomDBGrid* grid, const TVnSearchMatcher& matcher) {
  TVnDBGridColumns* columns = grid->Columns();
  std::vector<bool> out(static_cast<size_t>(columns->Count()), false);
  for (Integer i = 0; i < columns->Count(); ++i) out[static_cast<size_t>(i)] = ColumnCannotHold(columns->GetColumn(i), matcher);
  return out;
}

namespace {

// What a searched column's cells hold, over the view's records: the stored texts themselves,
// or whether each record's cell matches, worked out once per distinct value of the field that
// decides the cell's text (lookups, pick lists, formatted numbers), or record by record without
// moving the cursor (calculated fields).
struct TSearchedColumn {
  Integer Index = 0;
  TFieldValues Texts;               // the stored texts, when read so
  TDistinctRecords Groups;          // else the records by their deciding value...
  std::vector<char> GroupMatches;   // ...and whether each group's text matches
  std::vector<char> RecordMatches;  // else whether each record's text matches
  size_t Count() const {
    return Texts.Kind() != TFieldValues::vkNone ? Texts.Count()
           : !GroupMatches.empty() || Groups.RecordCount() > 0 ? Groups.RecordCount()
                                                                : RecordMatches.size();
  }
  // The first record from `from` on and before `end` whose cell matches; end when none does.
  size_t NextMatch(size_t from, size_t end, const TVnSearchMatcher& matcher) const {
    if (from >= end) return end;
    if (Texts.Kind() != TFieldValues::vkNone) {
      for (size_t r = from; r < end; ++r)
        if (!Texts.IsNull(r) && matcher.Matches(Texts.AsText(r))) return r;
      return end;
    }
    if (Groups.RecordCount() > 0) {
      for (size_t r = from; r < end; ++r)
        if (GroupMatches[Groups.GroupOf(r)] != 0) return r;
      return end;
    }
    const void* found = std::memchr(RecordMatches.data() + from, 1, end - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - RecordMatches.data()) : end;
  }
};

// Reads a column's cells for the search; false where only the walk through the records can.
bool ReadSearchedColumn(TDataSet* dataSet, TVnColumn* column, const TVnSearchMatcher& matcher, TSearchedColumn& out) {
  TField* field = column->Field();
  if (!field) return false;
  if (ColumnShowsStoredText(column))
    return dataSet->ReadFieldValues(field, out.Texts) && out.Texts.Kind() == TFieldValues::vkText;
  // A column whose text follows its own field's value: each distinct value is tested once, no
  // record visited.
  if (TestRecordsByValue(dataSet, column, [&](const String& text) { return matcher.Matches(text); }, out.RecordMatches))
    return true;
  out.RecordMatches.clear();
  if (TField* source = ColumnTextSource(column, dataSet); source && out.Groups.Read(dataSet, source)) {
    out.GroupMatches.assign(out.Groups.GroupCount(), 0);
    return out.Groups.VisitGroups(
        [&](size_t group) {
          out.GroupMatches[group] = matcher.Matches(column->DisplayText()) ? 1 : 0;
          return true;
        },
        ColumnTextFromDataField(column, source));
  }
  // A calculated field: its text follows the record, not the place the record stands at.
  TVnCustomDBGrid* grid = column->Grid();
  if (!grid || grid->OnColGetText || field->OnGetText || column->AutoNumber()) return false;
  out.RecordMatches.reserve(static_cast<size_t>(std::max(dataSet->RecordCount(), 0)));
  dataSet->ScanRecords([&] {
    out.RecordMatches.push_back(matcher.Matches(column->DisplayText()) ? 1 : 0);
    return true;
  });
  return true;
}

}  // namespace

bool SearchForwardByColumns(TVnCustomDBGrid* grid, bool fromStart, bool currentColOnly, const TVnSearchMatcher& matcher,
                            Integer& found, bool* wrapped) {
  TDataSet* dataSet = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!dataSet || dataSet->State() != dsBrowse) return false;
  TVnDBGridColumns* columns = grid->Columns();
  const Integer count = columns->Count();
  const Integer current = grid->SelectedIndex();
  // The cells of the columns searched, in column order.
  std::vector<TSearchedColumn> texts;
  texts.reserve(static_cast<size_t>(count));
  for (Integer i = currentColOnly ? current : 0; i < (currentColOnly ? current + 1 : count); ++i) {
    if (i < 0 || i >= count) continue;
    TVnColumn* column = columns->GetColumn(i);
    if (!column->Showing() || matcher.ColumnOut(i)) continue;
    texts.emplace_back();
    texts.back().Index = i;
    if (!ReadSearchedColumn(dataSet, column, matcher, texts.back())) return false;
  }
  // The first match in record order, then column order, from a record and the first column
  // searched in it: each column is searched only up to the best record found so far.
  size_t bestRecord = static_cast<size_t>(-1);
  auto search = [&](size_t startRecord, Integer startColumn) {
    bestRecord = static_cast<size_t>(-1);
    found = -1;
    for (const TSearchedColumn& column : texts) {
      const size_t end = std::min(column.Count(), bestRecord);
      const size_t r = column.NextMatch(column.Index >= startColumn ? startRecord : startRecord + 1, end, matcher);
      if (r == end) continue;
      bestRecord = r;
      found = column.Index;
    }
  };
  // Where the search starts: the first record's first cell, or the cell after the current one
  // (the next record's with the current column alone).
  if (fromStart) {
    search(0, 0);
  } else {
    const Integer recNo = dataSet->RecNo();
    if (recNo < 1) return false;
    size_t startRecord = static_cast<size_t>(recNo - 1);
    Integer startColumn = 0;
    if (currentColOnly)
      ++startRecord;
    else
      startColumn = grid->Options().Contains(dgRowSelect) ? count : current + 1;
    search(startRecord, startColumn);
    if (found < 0 && wrapped) {
      *wrapped = true;
      search(0, 0);
    }
  }
  if (found >= 0) dataSet->SetRecNo(static_cast<Integer>(bestRecord + 1));
  return true;
}

}  // namespace VnDBGrids
