// The cell search by columns: a column whose every text is a number or a date cannot hold a
// search text with other characters, and a text column is searched on the texts its dataset
// keeps, read as one column, instead of record by record through the cursor and the formatting.
#include <algorithm>
#include <cstring>
#include <deque>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSearchColumns.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/DistinctRecords.h"
#include "grid/model/GridSearchMatch.h"
#include "grid/model/TextSet.h"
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

// The records searched in all columns before the next ones are read (see the search below).
constexpr size_t SearchBlockRecords = 1024;
// The texts of a column read before it is known whether the texts met last are worth keeping.
constexpr size_t RecentTrial = 1024;

// What a searched column's cells hold, over the view's records: the stored texts themselves;
// or whether each record's cell matches, worked out once per distinct value of the field that
// decides the cell's text (lookups, pick lists, formatted numbers) when a record holding it is
// first met, so that a search that finds a cell early works out the values before it only; or
// record by record without moving the cursor (calculated fields).
struct TSearchedColumn {
  Integer Index = 0;
  TVnColumn* Column = nullptr;
  TFieldValues Texts;               // the stored texts, when read so...
  TRecentTexts RecentTexts;         // ...with whether the texts met last match, while that pays
  bool KeepRecent = true;
  size_t RecentProbes = 0, RecentHits = 0;
  TValueTests Values;               // else the tests by the column's own values
  TDistinctRecords Groups;          // else the records by their deciding value...
  std::vector<char> GroupMatches;   // ...and whether each group visited so far matches
  bool AnyGroupMatches = false;
  bool GroupsFromDataField = false;
  std::vector<char> RecordMatches;  // else whether each record's text matches
  enum TKind { ckTexts, ckValues, ckGroups, ckRecords } Kind = ckRecords;

  size_t Count() const {
    switch (Kind) {
      case ckTexts: return Texts.Count();
      case ckValues: return Values.RecordCount();
      case ckGroups: return Groups.RecordCount();
      case ckRecords: break;
    }
    return RecordMatches.size();
  }
  // Visits the groups from GroupMatches.size() on, at least up to group (more at a time as the
  // search goes on: each visit reads bookmarks and moves through the dataset's records).
  bool VisitGroupsUpTo(size_t group, const TVnSearchMatcher& matcher) {
    const size_t first = GroupMatches.size();
    const size_t end = std::max(group + 1, first + std::max<size_t>(first, 256));
    GroupMatches.resize(std::min(end, Groups.GroupCount()), 0);
    return Groups.VisitGroups(
        first, end,
        [&](size_t visited) {
          GroupMatches[visited] = matcher.Matches(Column->DisplayText()) ? 1 : 0;
          AnyGroupMatches = AnyGroupMatches || GroupMatches[visited] != 0;
          return true;
        },
        GroupsFromDataField);
  }
  // The first stored text that matches. A column of few distinct texts (cities, codes) finds
  // most of them among the texts met last, cheaper than a match; one of many texts stops
  // keeping them.
  size_t NextText(size_t from, size_t end, const TVnSearchMatcher& matcher) {
    for (size_t r = from; r < end; ++r) {
      if (Texts.IsNull(r)) continue;
      const std::string_view stored = Texts.StoredText(r);
      if (!KeepRecent) {
        if (matcher.Matches(Texts.FieldText(stored))) return r;
        continue;
      }
      bool matches;
      if (const int* known = RecentTexts.Find(stored)) {
        matches = *known != 0;
        ++RecentHits;
      } else {
        matches = matcher.Matches(Texts.FieldText(stored));
        RecentTexts.Keep(stored, matches ? 1 : 0);
      }
      if (++RecentProbes == RecentTrial) KeepRecent = RecentHits * 2 > RecentTrial;
      if (matches) return r;
    }
    return end;
  }
  // The first record from `from` on and before `end` whose cell matches; end when none does.
  size_t NextMatch(size_t from, size_t end, const TVnSearchMatcher& matcher) {
    if (from >= end) return end;
    switch (Kind) {
      case ckTexts: return NextText(from, end, matcher);
      case ckValues: return Values.NextPassing(from, end);
      case ckGroups:
        // The records up to end are grouped, and the groups met among them visited (the groups
        // are numbered in the order of their first records): while none of them matches, no
        // record before end does.
        Groups.GroupUpTo(end);
        if (Groups.GroupCount() > GroupMatches.size()) VisitGroupsUpTo(Groups.GroupCount() - 1, matcher);
        if (!AnyGroupMatches) return end;
        for (size_t r = from; r < end; ++r)
          if (GroupMatches[Groups.GroupOf(r)] != 0) return r;
        return end;
      case ckRecords: break;
    }
    const void* found = std::memchr(RecordMatches.data() + from, 1, end - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - RecordMatches.data()) : end;
  }
};

// Reads a column's cells for the search; false where only the walk through the records can.
bool ReadSearchedColumn(TDataSet* dataSet, TVnColumn* column, const TVnSearchMatcher& matcher, TSearchedColumn& out) {
  TField* field = column->Field();
  if (!field) return false;
  out.Column = column;
  if (ColumnShowsStoredText(column)) {
    out.Kind = TSearchedColumn::ckTexts;
    return dataSet->ReadFieldValues(field, out.Texts) && out.Texts.Kind() == TFieldValues::vkText;
  }
  // A column whose text follows its own field's value: each distinct value is tested once, no
  // record visited.
  if (out.Values.Read(dataSet, column, [&matcher](const String& text) { return matcher.Matches(text); })) {
    out.Kind = TSearchedColumn::ckValues;
    return true;
  }
  // The records are grouped as the search meets them (the first one now).
  if (TField* source = ColumnTextSource(column, dataSet); source && out.Groups.Read(dataSet, source, 1)) {
    out.Kind = TSearchedColumn::ckGroups;
    out.GroupsFromDataField = ColumnTextFromDataField(column, source);
    // The first groups are visited now: where the dataset cannot visit records by bookmark,
    // the walk searches instead.
    return out.Groups.GroupCount() == 0 || out.VisitGroupsUpTo(0, matcher);
  }
  // A calculated field, or a field with texts of its own: each record's cell read with the
  // record current (a field's own text and events see their record) but the cursor still. Only
  // where the grid's and the column's texts are their own: those could read the grid's row or
  // record number.
  if (!ColumnTextsAreOwn(column) || column->AutoNumber()) return false;
  out.Kind = TSearchedColumn::ckRecords;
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
  if (!dataSet || dataSet->State() != dsBrowse || !DataSetWalkUnheard(dataSet)) return false;
  TVnDBGridColumns* columns = grid->Columns();
  const Integer count = columns->Count();
  const Integer current = grid->SelectedIndex();
  // The cells of the columns searched, in column order.
  std::deque<TSearchedColumn> texts;
  for (Integer i = currentColOnly ? current : 0; i < (currentColOnly ? current + 1 : count); ++i) {
    if (i < 0 || i >= count) continue;
    TVnColumn* column = columns->GetColumn(i);
    if (!column->Showing() || matcher.ColumnOut(i)) continue;
    texts.emplace_back();
    texts.back().Index = i;
    if (!ReadSearchedColumn(dataSet, column, matcher, texts.back())) return false;
  }
  // The first match in record order, then column order, from a record and the first column
  // searched in it. The records go in blocks, every column searched in each up to the best
  // record found so far: the search stops in the first block that holds a match, and no column
  // is read far past it.
  size_t records = 0;
  for (const TSearchedColumn& column : texts) records = std::max(records, column.Count());
  size_t bestRecord = static_cast<size_t>(-1);
  auto search = [&](size_t startRecord, Integer startColumn) {
    bestRecord = static_cast<size_t>(-1);
    found = -1;
    for (size_t block = startRecord; block < records && found < 0; block += SearchBlockRecords) {
      const size_t blockEnd = std::min(records, block + SearchBlockRecords);
      for (TSearchedColumn& column : texts) {
        const size_t from = std::max(block, column.Index >= startColumn ? startRecord : startRecord + 1);
        const size_t end = std::min({column.Count(), bestRecord, blockEnd});
        const size_t r = column.NextMatch(from, end, matcher);
        if (r == end) continue;
        bestRecord = r;
        found = column.Index;
      }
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
