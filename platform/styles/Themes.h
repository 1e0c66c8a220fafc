// Themed elements: the element families, the members of each family (whose ordinals callers
// rely on and store), element details, and the kinds of colours, sizes, edges, style colours
// and style font colours that style services answer.
//
// Ordinal 0 of a family is "don't care" and 1 its root; the elements start at 2. Where a family
// has states that are not listed here, their ordinals are free for later members.
#pragma once
#include "platform/gfx/Colors.h"
#include "platform/gfx/Geometry.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

// The families, numbered from 0 in this order (teButton 0 through teTreeview 18). The VCL_ENUM
// name list at the end of the file repeats them in the same order, so keep the two lists in step.
// Each member enum below is a distinct type, so the GetElementDetails overload picks the family
// from the argument's type. For example, tgFixedCellNormal reaches teGrid and tfcFixedCellNormal
// reaches teFixedCell.
enum TThemedElement {
  teButton, teComboBox, teDataNavButtons, teEdit, teFixedCell, teGrid, teHeader, teHint, tePanel,
  teProgress, teScrollBar, teSpin, teStatus, teTab, teTextLabel, teToolBar, teToolTip, teTrackBar,
  teTreeview
};
// 19 families. The expression names the last member, so a family appended after teTreeview stays
// outside this count until the expression names the new last member.
constexpr Integer ThemedElementCount = teTreeview + 1;

// Push button 2..7, radio button 8..15 (unchecked then checked, four states each), check box
// 16..35 (five groups of Normal, Hot, Pressed, Disabled), group box 36 and 37. Inserting a member
// in the middle shifts every later ordinal, and with it every stored value.
enum TThemedButton {
  tbButtonDontCare, tbButtonRoot,
  tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled, tbPushButtonDefaulted,
  tbPushButtonDefaultedAnimating,
  tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot, tbRadioButtonUncheckedPressed,
  tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot,
  tbRadioButtonCheckedPressed, tbRadioButtonCheckedDisabled,
  tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
  tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled,
  tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
  tbCheckBoxImplicitNormal, tbCheckBoxImplicitHot, tbCheckBoxImplicitPressed, tbCheckBoxImplicitDisabled,
  tbCheckBoxExcludedNormal, tbCheckBoxExcludedHot, tbCheckBoxExcludedPressed, tbCheckBoxExcludedDisabled,
  tbGroupBoxNormal, tbGroupBoxDisabled
};

// The combo box's button and faces (our ordinals after the drop-down button).
enum TThemedComboBox {
  // Drop-down button 2..5, read-only face 6..9, right-hand button 10..13 and left-hand button
  // 14..17, each in the order Normal, Hot, Pressed, Disabled.
  tcComboBoxDontCare, tcComboBoxRoot,
  tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed, tcDropDownButtonDisabled,
  tcReadOnlyNormal, tcReadOnlyHot, tcReadOnlyPressed, tcReadOnlyDisabled,
  tcDropDownButtonRightNormal, tcDropDownButtonRightHot, tcDropDownButtonRightPressed,
  tcDropDownButtonRightDisabled,
  tcDropDownButtonLeftNormal, tcDropDownButtonLeftHot, tcDropDownButtonLeftPressed, tcDropDownButtonLeftDisabled
};

// The data navigator: 12 button kinds in the navigator's order, 4 states each.
enum TThemedDataNavButtons {
  // Member ordinal = 2 + 4 × kind + state, with kind counted from 0 in the listed order and state
  // 0..3 for Normal, Hot, Pressed, Disabled. Example: tdnbInsertHot is 2 + 4 × 4 + 1 = 19, and the
  // last member, tdnbCancelUpdatesDisabled, is 2 + 4 × 11 + 3 = 49.
  tdnbDataNavButtonsDontCare, tdnbDataNavButtonsRoot,
  tdnbFirstNormal, tdnbFirstHot, tdnbFirstPressed, tdnbFirstDisabled,
  tdnbPriorNormal, tdnbPriorHot, tdnbPriorPressed, tdnbPriorDisabled,
  tdnbNextNormal, tdnbNextHot, tdnbNextPressed, tdnbNextDisabled,
  tdnbLastNormal, tdnbLastHot, tdnbLastPressed, tdnbLastDisabled,
  tdnbInsertNormal, tdnbInsertHot, tdnbInsertPressed, tdnbInsertDisabled,
  tdnbDeleteNormal, tdnbDeleteHot, tdnbDeletePressed, tdnbDeleteDisabled,
  tdnbEditNormal, tdnbEditHot, tdnbEditPressed, tdnbEditDisabled,
  tdnbPostNormal, tdnbPostHot, tdnbPostPressed, tdnbPostDisabled,
  tdnbCancelNormal, tdnbCancelHot, tdnbCancelPressed, tdnbCancelDisabled,
  tdnbRefreshNormal, tdnbRefreshHot, tdnbRefreshPressed, tdnbRefreshDisabled,
  tdnbApplyUpdatesNormal, tdnbApplyUpdatesHot, tdnbApplyUpdatesPressed, tdnbApplyUpdatesDisabled,
  tdnbCancelUpdatesNormal, tdnbCancelUpdatesHot, tdnbCancelUpdatesPressed, tdnbCancelUpdatesDisabled
};

// Text states 2..7. These names share the te prefix with TThemedElement's families, and both enums
// are unscoped in vcl, so a new name here must not repeat one there; teEdit itself is the family,
// ordinal 3.
enum TThemedEdit {
  teEditDontCare, teEditRoot,
  teEditTextNormal, teEditTextHot, teEditTextSelected, teEditTextDisabled, teEditTextFocused,
  teEditTextReadOnly
};

// The plain fixed-cell look of the classic theme: its normal member is ordinal 19, its pressed
// and disabled members 4 and 5, as the grid's title painting expects.
enum TThemedFixedCell {
  // The explicit values leave 2, 3 and 6..18 unnamed. A new member has to take one of those gaps
  // or a value above 19 explicitly, because declaration order does not set these numbers.
  tfcFixedCellDontCare = 0, tfcFixedCellRoot = 1, tfcFixedCellPressed = 4, tfcFixedCellDisabled = 5,
  tfcFixedCellNormal = 19
};

// Plain cells 2..6, fixed cells 7..9, gradient cells 10..17, classic cells 18..25, drop-down
// button 26..29, ellipsis button 30..32 and row indicators 33..37. Within each look the cell
// states come before the fixed-cell states, so tgClassicCellSelected is 19.
enum TThemedGrid {
  tgGridDontCare, tgGridRoot,
  tgCellNormal, tgCellSelected, tgCellRowSelectedLeft, tgCellRowSelectedCenter, tgCellRowSelectedRight,
  tgFixedCellNormal, tgFixedCellHot, tgFixedCellPressed,
  tgGradientCellNormal, tgGradientCellSelected, tgGradientCellRowSelectedLeft,
  tgGradientCellRowSelectedCenter, tgGradientCellRowSelectedRight,
  tgGradientFixedCellNormal, tgGradientFixedCellHot, tgGradientFixedCellPressed,
  tgClassicCellNormal, tgClassicCellSelected, tgClassicCellRowSelectedLeft, tgClassicCellRowSelectedCenter,
  tgClassicCellRowSelectedRight,
  tgClassicFixedCellNormal, tgClassicFixedCellHot, tgClassicFixedCellPressed,
  tgDropDownButtonNormal, tgDropDownButtonHot, tgDropDownButtonPressed, tgDropDownButtonDisabled,
  tgEllipsisButtonNormal, tgEllipsisButtonHot, tgEllipsisButtonPressed,
  tgIndicatorArrow, tgIndicatorEdit, tgIndicatorInsert, tgIndicatorMultiDot, tgIndicatorMultiArrow
};

// Plain items 2..4, left items 5..7 and right items 8..10 (Normal, Hot, Pressed each), then the
// sort arrows at 11 and 12.
enum TThemedHeader {
  thHeaderDontCare, thHeaderRoot,
  thHeaderItemNormal, thHeaderItemHot, thHeaderItemPressed,
  thHeaderItemLeftNormal, thHeaderItemLeftHot, thHeaderItemLeftPressed,
  thHeaderItemRightNormal, thHeaderItemRightHot, thHeaderItemRightPressed,
  thHeaderSortArrowSortedUp, thHeaderSortArrowSortedDown
};

// Normal hint 2, balloon 3.
enum TThemedHint { thHintDontCare, thHintRoot, thHintNormal, thHintBalloon };

enum TThemedPanel { tpPanelDontCare, tpPanelRoot, tpPanelBackground, tpPanelBevel };

// Horizontal and vertical pairs: bar 2 and 3, chunk 4 and 5.
enum TThemedProgress { tpProgressDontCare, tpProgressRoot, tpBar, tpBarVert, tpChunk, tpChunkVert };

// Only the arrow buttons: ordinal = 2 + 4 × direction + state, with directions Up, Down, Left,
// Right and states Normal, Hot, Pressed, Disabled. Example: tsArrowBtnLeftPressed is 2 + 4 × 2 + 2
// = 12.
enum TThemedScrollBar {
  tsScrollBarDontCare, tsScrollBarRoot,
  tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpDisabled,
  tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownDisabled,
  tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftDisabled,
  tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightDisabled
};

enum TThemedSpin {
  tsSpinDontCare, tsSpinRoot,
  tsUpNormal, tsUpHot, tsUpPressed, tsUpDisabled,
  tsDownNormal, tsDownHot, tsDownPressed, tsDownDisabled,
  tsUpHorzNormal, tsUpHorzHot, tsUpHorzPressed, tsUpHorzDisabled,
  tsDownHorzNormal, tsDownHorzHot, tsDownHorzPressed, tsDownHorzDisabled
};

// Pane 2, gripper pane 3, gripper 4. Scroll bar, spin and status members all use the ts prefix in
// one namespace, so each name must stay unique across the three.
enum TThemedStatus { tsStatusDontCare, tsStatusRoot, tsPane, tsGripperPane, tsGripper };

// Item states 2..6. Shares the tt prefix with TThemedTreeview and the ttt prefix of
// TThemedToolTip, all unscoped in vcl.
enum TThemedTab {
  ttTabDontCare, ttTabRoot,
  ttTabItemNormal, ttTabItemHot, ttTabItemSelected, ttTabItemDisabled, ttTabItemFocused
};

// Normal label 2, disabled 3.
enum TThemedTextLabel { ttlTextLabelDontCare, ttlTextLabelRoot, ttlTextLabelNormal, ttlTextLabelDisabled };

// The ttb prefix is also used by TThemedTrackBar, so names must differ across both enums. Button
// states are 2..7, with the two checked states last.
enum TThemedToolBar {
  ttbToolbarDontCare, ttbToolbarRoot,
  ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonDisabled, ttbButtonChecked, ttbButtonCheckedHot
};

// Standard tip 2 and 3, balloon 4 and 5 (normal, then link), close button 6..8.
enum TThemedToolTip {
  tttToolTipDontCare, tttToolTipRoot,
  tttStandardNormal, tttStandardLink, tttBalloonNormal, tttBalloonLink,
  tttCloseNormal, tttCloseHot, tttClosePressed
};

// Track 2 (horizontal) and 3 (vertical), then thumb states 4..8.
enum TThemedTrackBar {
  ttbTrackBarDontCare, ttbTrackBarRoot,
  ttbTrack, ttbTrackVert,
  ttbThumbNormal, ttbThumbHot, ttbThumbPressed, ttbThumbFocused, ttbThumbDisabled
};

// Item states 2..6, then glyphs and branch 7..11, with the hot glyphs after the branch.
enum TThemedTreeview {
  ttTreeviewDontCare, ttTreeviewRoot,
  ttItemNormal, ttItemHot, ttItemSelected, ttItemDisabled, ttItemSelectedNotFocus,
  ttGlyphClosed, ttGlyphOpened, ttBranch, ttHotGlyphClosed, ttHotGlyphOpened
};

// One element of a family: Part and State number the element's part within the family and its
// state within the part (both from 1), as the platform's theme data does. Details of ordinal 0
// or 1 (don't care, root) have Part and State 0.
struct TThemedElementDetails {
  // Element defaults to teButton, and Part and State to 0. A default-constructed value therefore
  // has the same fields that the comment above gives the button family's don't-care and root
  // details.
  TThemedElement Element = teButton;
  Integer Part = 0;
  Integer State = 0;
  // Compares memberwise: values are equal only when family, part and state all match, so the same
  // Part and State in two families compare different.
  constexpr bool operator==(const TThemedElementDetails&) const = default;
};

// ---- What style services answer ----------------------------------------------------------------

enum TElementColor {
  // The kinds GetElementColor can be asked for. It returns false for a kind the style does not
  // define for that element, so callers need a fallback colour.
  ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeHighlightColor, ecEdgeShadowColor,
  ecEdgeDkShadowColor, ecEdgeFillColor, ecTransparentColor, ecGradientColor1, ecGradientColor2,
  ecGradientColor3, ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor, ecTextBorderColor,
  ecTextShadowColor, ecGlyphTextColor, ecGlyphTransparentColor
};

enum TElementSize { esMinimum, esActual, esStretch };

enum TElementMargin { emSizingMargins, emContentMargins, emCaptionMargins };

enum TElementEdge { eeRaisedOuter, eeSunkenOuter, eeRaisedInner, eeSunkenInner };
using TElementEdges = Set<TElementEdge>;
// Each set combines one outer and one inner edge. Raised has both raised, sunken has both sunken,
// etched is sunken outside and raised inside, and bump is the reverse of etched.
inline constexpr TElementEdges eeRaised{eeRaisedOuter, eeRaisedInner};
inline constexpr TElementEdges eeSunken{eeSunkenOuter, eeSunkenInner};
inline constexpr TElementEdges eeEtched{eeSunkenOuter, eeRaisedInner};
inline constexpr TElementEdges eeBump{eeRaisedOuter, eeSunkenInner};

// Sides and options share one set type. efRect below holds only the four sides, so a flag set for
// a framed box is efRect's members plus any options wanted.
enum TElementEdgeFlag { efLeft, efTop, efRight, efBottom, efDiagonal, efMiddle, efSoft, efAdjust, efFlat, efMono };
using TElementEdgeFlags = Set<TElementEdgeFlag>;
inline constexpr TElementEdgeFlags efRect{efLeft, efTop, efRight, efBottom};

// Answered by GetStyleColor. Ordinals run from scBorder 0 to scWindow 29.
enum TStyleColor {
  scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
  scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd, scCategoryPanelGroup,
  scComboBox, scComboBoxDisabled, scEdit, scEditDisabled, scGrid, scGenericBackground,
  scGenericGradientBase, scGenericGradientEnd, scHintGradientBase, scHintGradientEnd, scListBox,
  scListBoxDisabled, scListView, scPanel, scPanelDisabled, scSplitter, scToolBarGradientBase,
  scToolBarGradientEnd, scTreeView, scWindow
};
// 30 style colours. The expression names scWindow, so a colour added after it is left out until
// the expression changes too.
constexpr Integer StyleColorCount = scWindow + 1;

// Answered by GetStyleFontColor. Entries are grouped by control, with each group's states in
// alphabetical order.
enum TStyleFont {
  sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal, sfButtonTextPressed,
  sfCaptionTextInactive, sfCaptionTextNormal, sfCategoryPanelGroupHeaderHot,
  sfCategoryPanelGroupHeaderNormal, sfCategoryButtonsCategoryNormal, sfCategoryButtonsCategorySelected,
  sfCategoryButtonsHot, sfCategoryButtonsNormal, sfCategoryButtonsSelected, sfCheckBoxTextDisabled,
  sfCheckBoxTextFocused, sfCheckBoxTextHot, sfCheckBoxTextNormal, sfCheckBoxTextPressed,
  sfComboBoxItemDisabled, sfComboBoxItemFocused, sfComboBoxItemHot, sfComboBoxItemNormal,
  sfComboBoxItemSelected, sfEditBoxTextDisabled, sfEditBoxTextFocused, sfEditBoxTextHot,
  sfEditBoxTextNormal, sfEditBoxTextSelected, sfGridItemFixedHot, sfGridItemFixedNormal,
  sfGridItemFixedPressed, sfGridItemNormal, sfGridItemSelected, sfGroupBoxTextDisabled,
  sfGroupBoxTextNormal, sfHeaderSectionTextDisabled, sfHeaderSectionTextHot, sfHeaderSectionTextNormal,
  sfHeaderSectionTextPressed, sfListItemTextDisabled, sfListItemTextFocused, sfListItemTextHot,
  sfListItemTextNormal, sfListItemTextSelected, sfMenuItemTextDisabled, sfMenuItemTextHot,
  sfMenuItemTextNormal, sfMenuItemTextSelected, sfPanelTextDisabled, sfPanelTextNormal,
  sfPopupMenuItemTextDisabled, sfPopupMenuItemTextHot, sfPopupMenuItemTextNormal,
  sfPopupMenuItemTextSelected, sfRadioButtonTextDisabled, sfRadioButtonTextFocused,
  sfRadioButtonTextHot, sfRadioButtonTextNormal, sfRadioButtonTextPressed, sfSmCaptionTextInactive,
  sfSmCaptionTextNormal, sfStatusPanelTextDisabled, sfStatusPanelTextNormal, sfToolItemTextDisabled,
  sfToolItemTextHot, sfToolItemTextNormal, sfToolItemTextSelected, sfTreeItemTextDisabled,
  sfTreeItemTextFocused, sfTreeItemTextHot, sfTreeItemTextNormal, sfTreeItemTextSelected,
  sfWindowTextDisabled, sfWindowTextNormal
};
// 75 font colours, sfButtonTextDisabled 0 to sfWindowTextNormal 74. As with StyleColorCount, a
// member added after the last one needs this expression changed with it.
constexpr Integer StyleFontCount = sfWindowTextNormal + 1;

// Options of styled text drawing: which of the values below apply.
// stfComposited: the text is composed onto glass; only then does a glow show around it.
enum TStyleTextFlag { stfTextColor, stfBorderColor, stfBorderSize, stfShadowColor, stfShadowOffset, stfGlowSize, stfComposited };
using TStyleTextFlags = Set<TStyleTextFlag>;
// Each value takes effect only when its flag is in Flags. Default-constructed options have an
// empty set, so none of the values below overrides the element's own look, even though the colours
// already hold clNone and the sizes 0.
struct TStyleTextOptions {
  TStyleTextFlags Flags;
  TColor TextColor = clNone;
  TColor BorderColor = clNone;
  Integer BorderSize = 0;
  TColor ShadowColor = clNone;
  TPoint ShadowOffset;
  Integer GlowSize = 0;
};

// Names for messages, logs and style files.
VCL_ENUM(TThemedElement,
         teButton, teComboBox, teDataNavButtons, teEdit, teFixedCell, teGrid, teHeader, teHint, tePanel,
         teProgress, teScrollBar, teSpin, teStatus, teTab, teTextLabel, teToolBar, teToolTip, teTrackBar,
         teTreeview)
VCL_ENUM(TElementColor,
         ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeHighlightColor, ecEdgeShadowColor,
         ecEdgeDkShadowColor, ecEdgeFillColor, ecTransparentColor, ecGradientColor1, ecGradientColor2,
         ecGradientColor3, ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor, ecTextBorderColor,
         ecTextShadowColor, ecGlyphTextColor, ecGlyphTransparentColor)
VCL_ENUM(TElementSize, esMinimum, esActual, esStretch)
VCL_ENUM(TElementEdge, eeRaisedOuter, eeSunkenOuter, eeRaisedInner, eeSunkenInner)
VCL_ENUM(TElementEdgeFlag,
         efLeft, efTop, efRight, efBottom, efDiagonal, efMiddle, efSoft, efAdjust, efFlat, efMono)
VCL_ENUM(TStyleColor,
         scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
         scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd, scCategoryPanelGroup,
         scComboBox, scComboBoxDisabled, scEdit, scEditDisabled, scGrid, scGenericBackground,
         scGenericGradientBase, scGenericGradientEnd, scHintGradientBase, scHintGradientEnd, scListBox,
         scListBoxDisabled, scListView, scPanel, scPanelDisabled, scSplitter, scToolBarGradientBase,
         scToolBarGradientEnd, scTreeView, scWindow)
VCL_ENUM(TStyleFont,
         sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal, sfButtonTextPressed,
         sfCaptionTextInactive, sfCaptionTextNormal, sfCategoryPanelGroupHeaderHot,
         sfCategoryPanelGroupHeaderNormal, sfCategoryButtonsCategoryNormal, sfCategoryButtonsCategorySelected,
         sfCategoryButtonsHot, sfCategoryButtonsNormal, sfCategoryButtonsSelected, sfCheckBoxTextDisabled,
         sfCheckBoxTextFocused, sfCheckBoxTextHot, sfCheckBoxTextNormal, sfCheckBoxTextPressed,
         sfComboBoxItemDisabled, sfComboBoxItemFocused, sfComboBoxItemHot, sfComboBoxItemNormal,
         sfComboBoxItemSelected, sfEditBoxTextDisabled, sfEditBoxTextFocused, sfEditBoxTextHot,
         sfEditBoxTextNormal, sfEditBoxTextSelected, sfGridItemFixedHot, sfGridItemFixedNormal,
         sfGridItemFixedPressed, sfGridItemNormal, sfGridItemSelected, sfGroupBoxTextDisabled,
         sfGroupBoxTextNormal, sfHeaderSectionTextDisabled, sfHeaderSectionTextHot, sfHeaderSectionTextNormal,
         sfHeaderSectionTextPressed, sfListItemTextDisabled, sfListItemTextFocused, sfListItemTextHot,
         sfListItemTextNormal, sfListItemTextSelected, sfMenuItemTextDisabled, sfMenuItemTextHot,
         sfMenuItemTextNormal, sfMenuItemTextSelected, sfPanelTextDisabled, sfPanelTextNormal,
         sfPopupMenuItemTextDisabled, sfPopupMenuItemTextHot, sfPopupMenuItemTextNormal,
         sfPopupMenuItemTextSelected, sfRadioButtonTextDisabled, sfRadioButtonTextFocused, sfRadioButtonTextHot,
         sfRadioButtonTextNormal, sfRadioButtonTextPressed, sfSmCaptionTextInactive, sfSmCaptionTextNormal,
         sfStatusPanelTextDisabled, sfStatusPanelTextNormal, sfToolItemTextDisabled, sfToolItemTextHot,
         sfToolItemTextNormal, sfToolItemTextSelected, sfTreeItemTextDisabled, sfTreeItemTextFocused,
         sfTreeItemTextHot, sfTreeItemTextNormal, sfTreeItemTextSelected, sfWindowTextDisabled,
         sfWindowTextNormal)

}  // namespace vcl
