/*
 * Checks the element catalog: fixed ordinals of named members, the round trip between ordinals and
 * part/state details for every member of every family, families without gaps, refusal of unknown
 * ordinals, and lookup of family names. FamilyElements, Details, ElementOrdinal and FindElement
 * are checked against one another, so each test passes only if all of them agree on the same
 * catalog.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/styles/ElementCatalog.h"
#include "platform/styles/StyleServices.h"

using namespace vcl;

namespace {

// The ordinals painting code stores and compares; a shifted member breaks it.
TEST(ElementOrdinals, KeepTheNumbersCallersRelyOn) {
  struct TCase {
    Integer Actual, Expected;
  };
  const TCase cases[] = {
      {tbPushButtonNormal, 2}, {tbPushButtonHot, 3}, {tbPushButtonPressed, 4}, {tbPushButtonDisabled, 5},
      {tbPushButtonDefaulted, 6}, {tbCheckBoxUncheckedNormal, 16}, {tbCheckBoxCheckedNormal, 20},
      {tbGroupBoxNormal, 36}, {tbGroupBoxDisabled, 37},
      {tgCellNormal, 2}, {tgCellSelected, 3}, {tgCellRowSelectedLeft, 4}, {tgCellRowSelectedRight, 6},
      {tgFixedCellNormal, 7}, {tgFixedCellHot, 8}, {tgFixedCellPressed, 9}, {tgGradientCellSelected, 11},
      {tgGradientCellRowSelectedLeft, 12}, {tgGradientFixedCellNormal, 15}, {tgGradientFixedCellPressed, 17},
      {tgClassicCellSelected, 19}, {tgClassicCellRowSelectedCenter, 21}, {tgClassicFixedCellNormal, 23},
      {tgClassicFixedCellPressed, 25}, {tgIndicatorArrow, 33}, {tgIndicatorMultiArrow, 37},
      {thHeaderItemNormal, 2}, {thHeaderItemHot, 3}, {thHeaderItemPressed, 4}, {thHeaderSortArrowSortedUp, 11},
      {thHeaderSortArrowSortedDown, 12}, {ttbButtonNormal, 2}, {ttbButtonDisabled, 5}, {ttTabItemNormal, 2},
      {ttTabItemSelected, 4}, {ttTabItemDisabled, 5}, {tsArrowBtnDownNormal, 6}, {tsArrowBtnDownDisabled, 9},
      {tsArrowBtnLeftNormal, 10}, {tsArrowBtnRightNormal, 14}, {tsArrowBtnRightDisabled, 17}, {tsDownNormal, 6},
      {tsUpHorzNormal, 10}, {tsDownHorzNormal, 14}, {tpPanelBackground, 2}, {tpPanelBevel, 3},
      {ttlTextLabelNormal, 2}, {ttlTextLabelDisabled, 3}, {tfcFixedCellNormal, 19}, {tfcFixedCellPressed, 4},
      {tfcFixedCellDisabled, 5}, {scGrid, 14}, {scGenericGradientBase, 16}, {scGenericGradientEnd, 17},
      {scPanel, 23}, {scWindow, 29}, {sfGridItemFixedNormal, 30}, {sfGridItemNormal, 32}, {sfGridItemSelected, 33},
      {sfPanelTextDisabled, 49}, {sfPanelTextNormal, 50}, {ecEdgeHighlightColor, 4}, {ecEdgeShadowColor, 5}};
  // Each named constant must equal its listed ordinal.
  for (const TCase& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

// Every member of every family: its details find it again, and no two members share details.
TEST(ElementCatalog, DetailsRoundTripAndAreUnique) {
  // Every family must have members; each member's details must name its own family with a part and
  // state above 0, must map back to the same ordinal, and must belong to that family's parts.
  for (Integer f = 0; f < ThemedElementCount; ++f) {
    const auto family = static_cast<TThemedElement>(f);
    const auto members = FamilyElements(family);
    ASSERT_FALSE(members.empty()) << ElementFamilyName(family);
    std::set<std::pair<Integer, Integer>> seen;
    for (const TElementInfo* e : members) {
      const TThemedElementDetails d = TCustomStyleServices::Details(family, e->Ordinal);
      EXPECT_EQ(d.Element, family);
      EXPECT_GT(d.Part, 0);
      EXPECT_GT(d.State, 0);
      EXPECT_EQ(ElementOrdinal(d), e->Ordinal) << ElementFamilyName(family) << " " << e->Part << "." << e->State;
      // A repeated (part, state) pair within a family would make two members draw alike, so insert
      // must find each pair new.
      EXPECT_TRUE(seen.insert({d.Part, d.State}).second) << "details of " << e->Part << "." << e->State;
      EXPECT_TRUE(IsFamilyPart(family, e->Part));
    }
  }
}

TEST(ElementCatalog, FamilyMembersRunWithoutGaps) {
  // Families that list their members densely from 2 (the fixed cell family keeps gaps on purpose).
  const std::pair<TThemedElement, Integer> last[] = {
      {teButton, tbGroupBoxDisabled}, {teGrid, tgIndicatorMultiArrow}, {teHeader, thHeaderSortArrowSortedDown},
      {teScrollBar, tsArrowBtnRightDisabled}, {teSpin, tsDownHorzDisabled}, {teDataNavButtons, tdnbCancelUpdatesDisabled},
      {teTreeview, ttHotGlyphOpened}, {teComboBox, tcDropDownButtonLeftDisabled}};
  // Ordinals from 2 to each family's last listed member must all resolve, so no number in between
  // is missing.
  for (const auto& [family, lastOrdinal] : last)
    for (Integer ordinal = 2; ordinal <= lastOrdinal; ++ordinal)
      EXPECT_NE(FindElement(family, ordinal), nullptr) << ElementFamilyName(family) << " " << ordinal;
  EXPECT_EQ(FamilyElements(teDataNavButtons).size(), 48u) << "12 buttons in 4 states";
}

TEST(ElementCatalog, DontCareRootAndUnknownOrdinalsNameNothing) {
  // For the button family 0, 1, -1 and 1000 lie outside its ordinals, as does 38, just past
  // tbGroupBoxDisabled (37); all must give part 0 and no element.
  for (Integer ordinal : {0, 1, 38, -1, 1000}) {
    const TThemedElementDetails d = TCustomStyleServices::Details(teButton, ordinal);
    EXPECT_EQ(d.Part, 0) << ordinal;
    EXPECT_EQ(FindElement(d), nullptr);
    EXPECT_EQ(ElementOrdinal(d), 0);
  }
  EXPECT_EQ(FindElement(static_cast<TThemedElement>(99), 2), nullptr);
  // Fixed-cell pressed and disabled are 4 and 5 and normal is 19, so 6 falls in a gap.
  EXPECT_EQ(FindElement(teFixedCell, 6), nullptr) << "between the pressed and the normal member";
}

TEST(ElementCatalog, GetElementDetailsMatchesTheFamilyOfItsArgument) {
  EXPECT_EQ(TCustomStyleServices::GetElementDetails(tgCellSelected), ElementDetails(teGrid, 3));
  EXPECT_EQ(TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal), ElementDetails(teButton, 20));
  EXPECT_EQ(TCustomStyleServices::GetElementDetails(tfcFixedCellNormal), ElementDetails(teFixedCell, 19));
  // Grid cell selected and header item hot share ordinal 3, so the family alone must tell their
  // details apart.
  EXPECT_NE(TCustomStyleServices::GetElementDetails(tgCellSelected),
            TCustomStyleServices::GetElementDetails(thHeaderItemHot))
      << "same ordinal, different families";
}

TEST(ElementCatalog, FamilyNamesFindTheirFamilies) {
  for (Integer f = 0; f < ThemedElementCount; ++f) {
    TThemedElement found;
    ASSERT_TRUE(FindElementFamily(ElementFamilyName(static_cast<TThemedElement>(f)), found));
    EXPECT_EQ(found, f);
  }
  TThemedElement found;
  // "grid" is refused, so the name lookup compares case exactly.
  EXPECT_FALSE(FindElementFamily("grid", found)) << "exact case";
}

}  // namespace
