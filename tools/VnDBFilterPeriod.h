// Unit VnDBFilter: the filter periods of the filter form, named periods relative to the present
// moment ("Past hour", "This week", "First quarter", a day of the fortnight around today, a year
// of the decade around this one) that fill the form's two conditions.
//
// The periods form a fixed table in tree order. Headers, groups and their items have caption
// variables (SFilterPeriod followed by the entry's identifier); the lists of hours, days, weeks,
// months, years and decades take texts computed each time the list is built.
#pragma once
#include <vector>

#include "grid/model/GridFilter.h"
#include "platform/db/DBTypes.h"

namespace VnDBFilter {
using namespace vcl;
using VnDBGrids::TVnDBGridFilterPeriod;
using VnDBGrids::TVnDBGridFilterPeriods;

// X(identifier, initial text) for every entry with a caption variable.
#define VN_FILTER_PERIOD_CAPTIONS(X) \
  X(0, "Select period") \
  X(1, "Minute") \
  X(2, "Hour") \
  X(3, "Day") \
  X(4, "Week") \
  X(5, "Month") \
  X(6, "Quarter") \
  X(7, "Semester") \
  X(8, "Year") \
  X(9, "Decade") \
  X(11, "10 minutes") \
  X(12, "15 minutes") \
  X(13, "20 minutes") \
  X(14, "30 minutes") \
  X(21, "Past hour") \
  X(22, "From start of this hour") \
  X(23, "This hour") \
  X(24, "To the end of this hour") \
  X(25, "Next hour") \
  X(26, "Hours") \
  X(31, "Yesterday") \
  X(32, "From start of this day") \
  X(33, "Today") \
  X(34, "To the end of this day") \
  X(35, "Tomorrow") \
  X(36, "Days") \
  X(41, "Past week") \
  X(42, "From start of this week") \
  X(43, "This week") \
  X(44, "To the end of this week") \
  X(45, "Next week") \
  X(46, "Weeks") \
  X(51, "Past month") \
  X(52, "From start of this month") \
  X(53, "This month") \
  X(54, "To the end of this month") \
  X(55, "Next month") \
  X(56, "Months") \
  X(61, "Past quarter") \
  X(62, "From start of this quarter") \
  X(63, "This quarter") \
  X(64, "To the end of this quarter") \
  X(65, "Next quarter") \
  X(66, "Quarters") \
  X(71, "Past semester") \
  X(72, "From start of this semester") \
  X(73, "This semester") \
  X(74, "To the end of this semester") \
  X(75, "Next semester") \
  X(76, "Semesters") \
  X(81, "Past year") \
  X(82, "From start of this year") \
  X(83, "This year") \
  X(84, "To the end of this year") \
  X(85, "Next year") \
  X(86, "Years") \
  X(91, "Past decade") \
  X(92, "From start of this decade") \
  X(93, "This decade") \
  X(94, "To the end of this decade") \
  X(95, "Next decade") \
  X(96, "Decades") \
  X(111, "Past 10 mins") \
  X(112, "From start of this 10 mins") \
  X(113, "This 10 mins") \
  X(114, "To the end of this 10 mins") \
  X(115, "Next 10 mins") \
  X(121, "Past 15 mins") \
  X(122, "From start of this 15 mins") \
  X(123, "This 15 mins") \
  X(124, "To the end of this 15 mins") \
  X(125, "Next 15 mins") \
  X(131, "Past 20 mins") \
  X(132, "From start of this 20 mins") \
  X(133, "This 20 mins") \
  X(134, "To the end of this 20 mins") \
  X(135, "Next 20 mins") \
  X(141, "Past 30 mins") \
  X(142, "From start of this 30 mins") \
  X(143, "This 30 mins") \
  X(144, "To the end of this 30 mins") \
  X(145, "Next 30 mins") \
  X(661, "First quarter") \
  X(662, "Second quarter") \
  X(663, "Third quarter") \
  X(664, "Fourth quarter") \
  X(761, "First semester") \
  X(762, "Second semester")
#define VN_DECLARE_FILTER_PERIOD_CAPTION(id, text) extern String SFilterPeriod##id;
VN_FILTER_PERIOD_CAPTIONS(VN_DECLARE_FILTER_PERIOD_CAPTION)
#undef VN_DECLARE_FILTER_PERIOD_CAPTION

// Joins the two ends of a week or decade text.
extern String SPeriodDivider;

// One entry of the period table.
struct TFilterPeriodEntry {
  Byte Group;               // 0 the root, 1 week and longer, 2 minutes and hours, 3 days
  TVnDBGridFilterPeriod Kind;
  SmallInt ID;              // the period editor's value
  SmallInt ParentID;        // -1 at the top level
  const String* Caption;    // read when the list is built
  bool OpenEnded;           // from the start of a period to now, or from now to its end
};

// The table in tree order (172 entries); computed texts are those of the last BuildFilterPeriodTexts.
const std::vector<TFilterPeriodEntry>& FilterPeriodTable();
// Fills the computed texts for the present moment (the clock's).
void BuildFilterPeriodTexts();
// Whether the periods offer the entry: its kind and its ancestors' kinds are in them, and an
// open-ended entry needs fpOthers besides.
bool FilterPeriodOffered(size_t index, TVnDBGridFilterPeriods periods);
// Whether a field of the type shows entries of the group.
bool FilterPeriodGroupAdmitted(Byte group, TFieldType type);

// The two condition values of a period for a field of the type, at the moment now (empty texts
// for an identifier that names no period).
struct TFilterPeriodRange {
  String Start;
  String End;
};
TFilterPeriodRange FilterPeriodRange(Integer id, TFieldType type, TDateTime now);

}  // namespace VnDBFilter
