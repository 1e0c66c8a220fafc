// The search filter (soFilterRows): a record stays when a searched cell's display text holds the
// search text. Record by record for single records; over a filter pass's candidates by columns,
// each column read as its texts allow: stored texts and texts made once per value where the
// pack's and the platform's own rules make them (ColumnFieldText.h), the cells of every other
// column with their candidate's record current, as the record test would read them.
#include <string_view>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSearchColumns.h"
#include "grid/control/SearchFilterYield.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/DistinctRecords.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridSearchMatch.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"

namespace VnDBGrids {

namespace {

// A cell text shorter than the search text cannot hold it.
bool CellPasses(const TVnSearchMatcher& matcher, std::string_view text) {
  // No fewer bytes than characters: the count of characters is needed for a match only.
  return text.size() >= matcher.Length() && matcher.Matches(text) &&
         static_cast<size_t>(Length(String(text))) >= matcher.Length();
}

// The stored texts read before it is known whether keeping the texts met pays.
constexpr size_t TextsTried = 4096;

// The texts of a column with its own texts, read as one column over the candidates; false where
// they are not read so.
bool TestColumnByValues(TVnColumn* column, TDataSet* dataSet, const TVnSearchMatcher& matcher,
                        TFilterCandidates& candidates, std::vector<char>& matched) {
  const auto open = [&](size_t i) { return matched[i] == 0 && !candidates.Rejected(i); };
  if (ColumnShowsStoredText(column)) {
    TFieldValues texts;
    if (!candidates.ReadFieldValues(column->Field(), texts) || texts.Kind() != TFieldValues::vkText) return false;
    // Each distinct stored text tested once while texts come again (statuses, cities); a column
    // of texts that hardly repeat (names) is matched text by text. A Null shows no text: it
    // holds no search text.
    TTextSet tested;
    size_t tried = 0, again = 0;
    bool keep = true;
    for (size_t i = 0; i < texts.Count(); ++i) {
      YieldSearchFilterToKeys();
      if (!open(i) || texts.IsNull(i)) continue;
      const std::string_view stored = texts.StoredText(i);
      if (!keep) {
        if (CellPasses(matcher, texts.FieldText(stored))) matched[i] = 1;
        continue;
      }
      int mark = tested.Find(stored);
      if (mark < 0) {
        mark = CellPasses(matcher, texts.FieldText(stored)) ? 1 : 0;
        tested.Insert(stored, mark);
      } else {
        ++again;
      }
      if (++tried == TextsTried) keep = again * 2 > tried;
      if (mark != 0) matched[i] = 1;
    }
    return true;
  }
  TValueTests values;
  if (!values.Read(
          dataSet, column, [&matcher](const String& text) { return CellPasses(matcher, text); },
          [&candidates](TField* field, TFieldValues& read) { return candidates.ReadFieldValues(field, read); }))
    return false;
  for (size_t i = 0; i < values.RecordCount(); ++i) {
    YieldSearchFilterToKeys();
    if (open(i) && values.Passes(i)) matched[i] = 1;
  }
  return true;
}

}  // namespace

String SearchFilterCellText(TVnColumn* column, TDataSet* dataSet) {
  String text = column->DisplayText();
  TField* field = column->Field();
  if (!text.empty() || !field || !field->Lookup() || !field->LookupDataSet()) return text;
  const Variant value = field->LookupDataSet()->Lookup(field->LookupKeyFields(), dataSet->FieldValues(field->KeyFields()),
                                                       field->LookupResultField());
  return VarIsNull(value) ? String() : VarToStr(value);
}

bool TVnCustomDBGrid::FilterSearchRecord(TDataSet* dataSet) {
  YieldSearchFilterToKeys();
  const TVnSearchMatcher matcher(FSearch->Text(), SearchMatchFlags(FSearch->Options()));
  auto passes = [&](TVnColumn* column) { return CellPasses(matcher, SearchFilterCellText(column, dataSet)); };
  if (FSearch->Options().Contains(soCurrentCol)) {
    const Integer index = SelectedIndex();
    return index >= 0 && index < FColumns->Count() && passes(FColumns->GetColumn(index));
  }
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (column->Showing() && passes(column)) return true;
  }
  return false;
}

bool FilterSearchCandidates(TVnCustomDBGrid* grid, TDataSet* dataSet, TFilterCandidates& candidates) {
  TVnDBGridSearch* search = grid->Search();
  TVnSearchMatcher matcher(search->Text(), SearchMatchFlags(search->Options()));
  matcher.SetColumnsOut(SearchColumnsOut(grid, matcher));
  TVnDBGridColumns* columns = grid->Columns();
  std::vector<TVnColumn*> searched;
  if (search->Options().Contains(soCurrentCol)) {
    const Integer index = grid->SelectedIndex();
    if (index >= 0 && index < columns->Count() && !matcher.ColumnOut(index)) searched.push_back(columns->GetColumn(index));
  } else {
    for (Integer i = 0; i < columns->Count(); ++i)
      if (columns->GetColumn(i)->Showing() && !matcher.ColumnOut(i)) searched.push_back(columns->GetColumn(i));
  }
  std::vector<char> matched(candidates.Count(), 0);
  // The columns read by values first: the cells asked on their records are those of the
  // candidates none of them matches.
  std::vector<TVnColumn*> asked;
  for (TVnColumn* column : searched)
    if (!TestColumnByValues(column, dataSet, matcher, candidates, matched)) asked.push_back(column);
  if (!asked.empty()) {
    std::vector<size_t> open;
    for (size_t i = 0; i < candidates.Count(); ++i)
      if (matched[i] == 0 && !candidates.Rejected(i)) open.push_back(i);
    const bool visited = candidates.VisitRecords(open, [&](size_t i) {
      YieldSearchFilterToKeys();
      for (TVnColumn* column : asked)
        if (CellPasses(matcher, SearchFilterCellText(column, dataSet))) {
          matched[i] = 1;
          return;
        }
    });
    if (!visited) return false;
  }
  for (size_t i = 0; i < candidates.Count(); ++i)
    if (matched[i] == 0 && !candidates.Rejected(i)) candidates.Reject(i);
  return true;
}

}  // namespace VnDBGrids
