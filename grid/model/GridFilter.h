// Unit VnDBGrids: TVnDBGridFilter, the grid's automatic-filter options and state (FilterGrid):
// the columns that carry a filter, their joined filter expression, the batching of filter
// changes and the filter setting lines of layouts and filter files.
#pragma once
#include <vector>

#include "grid/model/ColumnTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;
class TVnColumn;

enum TVnDBGridFilterClause {
  fcNoFilter, fcContains, fcDoesNotContain, fcStartsFrom, fcDoesNotStartFrom, fcEndsWith, fcDoesNotEndWith,
  fcIsEqual, fcIsNotEqual, fcIsGreaterThen, fcIsGreaterThenOrEqual, fcIsLessThen, fcIsLessThenOrEqual,
  fcIsOnTheList, fcIsNotOnTheList, fcIsEmpty, fcIsNotEmpty
};
using TVnDBGridFilterClauses = Set<TVnDBGridFilterClause>;
VCL_ENUM(TVnDBGridFilterClause, fcNoFilter, fcContains, fcDoesNotContain, fcStartsFrom, fcDoesNotStartFrom,
         fcEndsWith, fcDoesNotEndWith, fcIsEqual, fcIsNotEqual, fcIsGreaterThen, fcIsGreaterThenOrEqual,
         fcIsLessThen, fcIsLessThenOrEqual, fcIsOnTheList, fcIsNotOnTheList, fcIsEmpty, fcIsNotEmpty)
VCL_SET(TVnDBGridFilterClauses)

enum TVnDBGridFilterOption {
  foAutoApplyList, foListAnimation, foListAlignment, foOverlayedList, foLoadAllItems, foCheckedFirst,
  foAddSelected, foIncrementalList
};
using TVnDBGridFilterOptions = Set<TVnDBGridFilterOption>;
VCL_ENUM(TVnDBGridFilterOption, foAutoApplyList, foListAnimation, foListAlignment, foOverlayedList,
         foLoadAllItems, foCheckedFirst, foAddSelected, foIncrementalList)
VCL_SET(TVnDBGridFilterOptions)

enum TVnDBGridFilterPeriod {
  fpNoPeriod, fpMinute, fpHour, fpDay, fpWeek, fpMonth, fpQuarter, fpSemester, fpYear, fpDecade, fpOther,
  fp10Mins, fp15Mins, fp20Mins, fp30Mins, fpHours, fpDays, fpWeeks, fpMonths, fpQuarters, fpSemesters,
  fpYears, fpDecades, fpOthers
};
using TVnDBGridFilterPeriods = Set<TVnDBGridFilterPeriod>;
VCL_ENUM(TVnDBGridFilterPeriod, fpNoPeriod, fpMinute, fpHour, fpDay, fpWeek, fpMonth, fpQuarter, fpSemester,
         fpYear, fpDecade, fpOther, fp10Mins, fp15Mins, fp20Mins, fp30Mins, fpHours, fpDays, fpWeeks, fpMonths,
         fpQuarters, fpSemesters, fpYears, fpDecades, fpOthers)
VCL_SET(TVnDBGridFilterPeriods)

inline constexpr TVnDBGridFilterOptions DefaultFilterOptions{foAutoApplyList, foListAnimation, foListAlignment,
                                                             foOverlayedList};
inline const TVnDBGridFilterClauses AllFilterClauses = TVnDBGridFilterClauses::FromMask((1u << 17) - 1);
inline const TVnDBGridFilterPeriods DefaultFilterPeriods =
    TVnDBGridFilterPeriods::FromMask((1u << (fpDecades + 1)) - 1);

class TVnDBGridFilter : public TPersistent {
  VCL_CLASS(TVnDBGridFilter, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridFilter(TVnCustomDBGrid* grid);
  ~TVnDBGridFilter() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }
  bool AutoFilter() const { return FAutoFilter; }
  void SetAutoFilter(bool value);
  TFilterStyles AutoFilters() const { return FAutoFilters; }
  void SetAutoFilters(TFilterStyles value);
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool value);
  TVnDBGridFilterClauses Clauses() const { return FClauses; }
  void SetClauses(TVnDBGridFilterClauses value) { FClauses = value + fcNoFilter; }
  bool DecimalSeparator() const { return FDecimalSeparator; }
  void SetDecimalSeparator(bool value) { FDecimalSeparator = value; }
  Integer DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Integer value) { FDropDownRows = value < 0 ? 0 : value; }
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer value) { FDropDownWidth = value < 0 ? 0 : value; }
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool value);
  const String& FilterText() const { return FFilterText; }
  TVnDBGridFilterOptions Options() const { return FOptions; }
  void SetOptions(TVnDBGridFilterOptions value) { FOptions = value; }
  TVnDBGridFilterPeriods Periods() const { return FPeriods; }
  void SetPeriods(TVnDBGridFilterPeriods value) { FPeriods = value + fpNoPeriod; }
  bool Visible() const { return FAutoFilter && FFiltered; }
  // The filtered columns, in column order.
  const std::vector<TVnColumn*>& Columns() const { return FColumns; }

  void SwitchAutoFilters(TFilterStyles part, bool state);
  void SwitchClauses(TVnDBGridFilterClauses part, bool state);
  void SwitchOptions(TVnDBGridFilterOptions part, bool state);
  void SwitchPeriods(TVnDBGridFilterPeriods part, bool state);

  String JoinFilter(bool filtered, const String& filter) const;
  String FullFilter() const;
  void UpdateColumns();
  void UpdateFilterText();
  void ClearAutoFilter(TFilterStyles part);
  void BeginFilterChange() { ++FFilterChangeLock; }
  void CancelFilterChange() {
    if (FFilterChangeLock > 0) --FFilterChangeLock;
  }
  void EndFilterChange();
  virtual void FilterChanged();
  // A column that goes leaves the list.
  void RemoveColumn(TVnColumn* column);

  // The filter setting lines of layouts and filter files: "Filters=n", then "Filter<i>=" the
  // field name, the filter text and the filter list's delimited text.
  TStrings* GetSettings();
  TStrings* Settings() { return GetSettings(); }
  void SetSettings(TStrings* value);
  void ApplySettings() { SetSettings(nullptr); }
  // As SetSettings, the lines moved into Settings: lines is left empty.
  void TakeSettings(TStringList* lines);

  // Column filter texts that were not valid filters when last joined (each dropped from its
  // column), as one message; empty when all were valid.
  const String& DroppedFilterTexts() const { return FDroppedFilterTexts; }
  // Raises EDatabaseError with DroppedFilterTexts when there are any, and forgets them.
  void RaiseDroppedFilterTexts();

 private:
  TVnCustomDBGrid* FGrid;
  bool FActive = false;
  bool FFiltered = true;
  bool FAutoFilter = false;
  bool FAutoUpdate = true;
  std::vector<TVnColumn*> FColumns;
  String FFilterText;
  Integer FDropDownRows = 0;
  Integer FDropDownWidth = 0;
  TVnDBGridFilterOptions FOptions = DefaultFilterOptions;
  TVnDBGridFilterClauses FClauses = AllFilterClauses;
  TVnDBGridFilterPeriods FPeriods = DefaultFilterPeriods;
  TFilterStyles FAutoFilters{fsFilterList, fsFilterForm};
  bool FDecimalSeparator = false;
  Byte FFilterChangeLock = 0;
  // Applies the lines of FSettings to the columns.
  void ApplySettingLines();

  TStrings* FSettings = nullptr;
  String FDroppedFilterTexts;
};

}  // namespace VnDBGrids
