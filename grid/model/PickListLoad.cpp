/*
 * Builds a pick list from a dataset: stored values, and for ReadPairs the texts shown for them.
 * Each load may start from the present lists and drops repeats through one set of values already
 * taken. The resulting lists belong to the load object and are shown only after one read has
 * finished. Each object reads once: a second read fails the assertion. The dataset walk object
 * lives for the length of the scan.
 */
#include "grid/model/PickListLoad.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "grid/model/DataSetWalk.h"
#include "platform/rtl/Assert.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {

// The values a load has taken so far.
class TPickSeenValues {
 public:
  // With ignoreCase, values are kept upper-cased, so "abc" and "ABC" count as one.
  explicit TPickSeenValues(bool ignoreCase) : FIgnoreCase(ignoreCase) {}
  // True when the value is new (and is now taken).
  bool Insert(const String& value) { return FSeen.insert(FIgnoreCase ? AnsiUpperCase(value) : value).second; }

 private:
  bool FIgnoreCase;
  std::unordered_set<String> FSeen;
};

using TPickPair = std::pair<String, String>;  // value, text

void SortPickPairs(std::vector<TPickPair>& pairs, bool byText, bool tiesByOtherPart) {
  // The sort is stable, so ties keep their reading order unless tiesByOtherPart asks for the other
  // part; all comparisons ignore case. Sorting by text with ties broken, ("2","b") and ("1","b")
  // come out with "1" first.
  std::stable_sort(pairs.begin(), pairs.end(), [byText, tiesByOtherPart](const TPickPair& a, const TPickPair& b) {
    const Integer order = byText ? AnsiCompareText(a.second, b.second) : AnsiCompareText(a.first, b.first);
    if (order != 0 || !tiesByOtherPart) return order < 0;
    return (byText ? AnsiCompareText(a.first, b.first) : AnsiCompareText(a.second, b.second)) < 0;
  });
}

}  // namespace

TVnPickListLoad::TVnPickListLoad(TVnPickOptions options, TStrings* pickList, TStrings* pickText,
                                 const TPickLoadRules& rules)
    : FOptions(options), FPickList(pickList), FPickText(pickText), FRules(rules) {
  // Owned by the load and freed in the destructor; Values and Texts return them only once FLoaded
  // is set.
  FValues = TStringList::Create();
  FTexts = TStringList::Create();
}

TVnPickListLoad::~TVnPickListLoad() {
  vcl::FreeAndNil(FValues);
  vcl::FreeAndNil(FTexts);
}

void TVnPickListLoad::ReadValues(TField* field, bool sorted) {
  VCL_ASSERT(!FLoaded);
  TDataSet* dataSet = field ? field->DataSet() : nullptr;
  if (!dataSet) return;
  TPickSeenValues seen(FRules.IgnoreCase);
  // Present items always go through the seen set. Even when KeepPresentRepeats keeps their
  // repeats, a dataset value equal to a present item is still skipped.
  if (FOptions.Contains(poAppendToList) && FPickList)
    for (Integer i = 0; i < FPickList->Count(); ++i)
      if (seen.Insert(FPickList->Strings(i)) || FRules.KeepPresentRepeats) FValues->Add(FPickList->Strings(i));
  FValues->SetSorted(sorted);
  TVnDataSetWalk walk(dataSet, FRules.Grid);
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    const String value = field->Text();
    // Empty texts are skipped, and the seen set keeps the first spelling of each value.
    if (!value.empty() && seen.Insert(value)) FValues->Add(value);
  }
  FLoaded = true;
}

void TVnPickListLoad::ReadPairs(TField* valueField, TField* textField, bool sorted) {
  VCL_ASSERT(!FLoaded);
  TDataSet* dataSet = valueField && textField ? valueField->DataSet() : nullptr;
  // Both fields must come from one dataset, or nothing is read and FLoaded stays false.
  if (!dataSet || textField->DataSet() != dataSet) return;
  std::vector<TPickPair> pairs;
  TPickSeenValues seen(FRules.IgnoreCase);
  if (FOptions.Contains(poAppendToList) && FPickList && FPickText) {
    // Present pairs are taken only up to the shorter list; items past it in the longer list are
    // dropped.
    const Integer count = std::min(FPickList->Count(), FPickText->Count());
    for (Integer i = 0; i < count; ++i)
      if (seen.Insert(FPickList->Strings(i))) pairs.emplace_back(FPickList->Strings(i), FPickText->Strings(i));
  }
  {
    TVnDataSetWalk walk(dataSet, FRules.Grid);
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
      const String value = valueField->Text();
      const String text = textField->Text();
      // A record is skipped only when both parts are empty. An empty value with a text is kept,
      // but only once.
      if (value.empty() && text.empty()) continue;
      // The first text met for a value wins; later records with the same value and another text
      // are dropped.
      if (seen.Insert(value)) pairs.emplace_back(value, text);
    }
  }
  // Sorting comes after gathering, so present pairs are sorted along with the read ones; unsorted,
  // the present pairs stay first.
  if (sorted) SortPickPairs(pairs, FOptions.Contains(poSortedByText), FRules.OrderTiesByOtherPart);
  // Values and texts are appended in step, so item i of one list belongs to item i of the other.
  for (const auto& [value, text] : pairs) {
    FValues->Add(value);
    FTexts->Add(text);
  }
  FLoaded = true;
}

}  // namespace VnDBGrids
