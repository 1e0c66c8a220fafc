// Unit VnDBGrids, internal: pick lists (stored values, and the texts shown for them) loaded
// from a dataset. The grid's columns and the stand-alone editors load them alike; where they
// part, the rules below say so.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "platform/rtl/StringList.h"

namespace vcl {
class TField;
}

namespace VnDBGrids {
class TVnCustomDBGrid;

struct TPickLoadRules {
  // Values that differ only in letter case are one value.
  bool IgnoreCase = false;
  // Appending keeps the present items as they are, repeats included; else each only once.
  bool KeepPresentRepeats = false;
  // Sorted pairs whose keys are alike go by their other part; else they keep the reading order.
  bool OrderTiesByOtherPart = false;
  // The grid whose own dataset is read (its place is kept), or nullptr.
  TVnCustomDBGrid* Grid = nullptr;
};

// One load: reads the dataset and holds the lists it made until it goes. The dataset is left on
// its record, and closed again when it was closed, also after a failure.
class TVnPickListLoad {
 public:
  // options: poAppendToList starts from the present lists, poSortedByText sorts pairs by text.
  TVnPickListLoad(TVnPickOptions options, vcl::TStrings* pickList, vcl::TStrings* pickText,
                  const TPickLoadRules& rules);
  ~TVnPickListLoad();
  TVnPickListLoad(const TVnPickListLoad&) = delete;
  TVnPickListLoad& operator=(const TVnPickListLoad&) = delete;

  // Every non-empty edit text of field over its dataset that is not taken yet, after the
  // present items. Nothing is read without a field or its dataset.
  void ReadValues(vcl::TField* field, bool sorted);
  // Pairs of a value and its text, both fields of one dataset; the first pair of a value wins
  // (present pairs first), a record with an empty value and text is passed over. Nothing is
  // read when a field is missing or the two have no common dataset.
  void ReadPairs(vcl::TField* valueField, vcl::TField* textField, bool sorted);

  // What was read, or nullptr when nothing was (the lists to free).
  vcl::TStrings* Values() const { return FLoaded ? FValues : nullptr; }
  vcl::TStrings* Texts() const { return FLoaded ? FTexts : nullptr; }

 private:
  TVnPickOptions FOptions;
  vcl::TStrings* FPickList;
  vcl::TStrings* FPickText;
  TPickLoadRules FRules;
  vcl::TStringList* FValues = nullptr;
  vcl::TStringList* FTexts = nullptr;
  bool FLoaded = false;
};

}  // namespace VnDBGrids
