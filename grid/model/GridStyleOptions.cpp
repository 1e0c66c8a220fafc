/*
 * Implements the grid's two option objects. TVnGridStyle holds six row spaces and cell margins
 * that a visual style preset fills in; setting any one of them by hand makes the style vsCustom,
 * and each change makes the grid redo its layout and editor. TVnScrollProp keeps the scroll bar
 * options and sends colour and style to the flat scroll bars through ChangeFlatSB, while
 * ParentColor and ParentStyle reset its colour and style.
 */
#include "grid/model/GridStyleOptions.h"

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

// ---- Grid style ----

TPersistent* TVnGridStyle::GetOwner() { return FGrid; }

void TVnGridStyle::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnGridStyle*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  FDataRowSpace = other->FDataRowSpace;
  FHeaderRowSpace = other->FHeaderRowSpace;
  FTitleColMargin = other->FTitleColMargin;
  FTitleRowSpace = other->FTitleRowSpace;
  FTotalColMargin = other->FTotalColMargin;
  FTotalRowSpace = other->FTotalRowSpace;
  // This runs after the spaces are copied: a preset source writes the same values again, and a
  // vsCustom source keeps the copied ones and marks this object custom.
  SetVisualStyle(other->FVisualStyle);
}

void TVnGridStyle::SetSpace(Integer& field, Integer value) {
  if (field == value) return;
  field = value;
  VisualStyleChanged(true);
}

void TVnGridStyle::SetVisualStyle(TVisualStyle value) {
  // vsDefault is applied again even when it is already set, because its preset depends on whether
  // the grid is themed at the moment of the call.
  if (value != vsDefault && value == FVisualStyle) return;
  FVisualStyle = value;
  TVisualStyle preset = value;
  // For example, a themed grid gets the vsXPStyle values 4, 8, 1, 8, 0, 8, while no grid or no
  // theme gives vsStandard.
  if (value == vsDefault) preset = FGrid && FGrid->IsGridThemed(false) ? vsXPStyle : vsStandard;
  if (preset == vsStandard) {
    FDataRowSpace = 3, FHeaderRowSpace = 4, FTitleColMargin = 0, FTitleRowSpace = 4, FTotalColMargin = 0,
    FTotalRowSpace = 4;
  } else if (preset == vsXPStyle) {
    FDataRowSpace = 4, FHeaderRowSpace = 8, FTitleColMargin = 1, FTitleRowSpace = 8, FTotalColMargin = 0,
    FTotalRowSpace = 8;
  } else {
    // vsCustom keeps the current spaces and does not notify the grid.
    return;
  }
  VisualStyleChanged(false);
}

void TVnGridStyle::VisualStyleChanged(bool toCustom) {
  if (toCustom) FVisualStyle = vsCustom;
  if (!FGrid) return;
  FGrid->LayoutChanged();
  FGrid->InvalidateEditor();
}

// ---- Scroll bars ----

TPersistent* TVnScrollProp::GetOwner() { return FGrid; }

void TVnScrollProp::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnScrollProp*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // Colour and style come before their parent flags, because SetColor and SetStyle clear the
  // flags; a true flag copied afterwards resets the colour or takes the style from FixedStyle
  // again.
  SetAutoHidden(other->FAutoHidden);
  SetAutoStretch(other->FAutoStretch);
  SetColor(other->FColor);
  SetParentColor(other->FParentColor);
  SetStyle(other->FStyle);
  SetParentStyle(other->FParentStyle);
  SetThumbBar(other->FThumbBar);
  SetWinXPMode(other->FWinXPMode);
}

void TVnScrollProp::SetAutoHidden(TScrollStyle value) {
  if (value == FAutoHidden) return;
  FAutoHidden = value;
  if (FGrid) {
    FGrid->UpdateScrollBar();
    FGrid->UpdateHorzFlatSB();
  }
}

void TVnScrollProp::SetThumbBar(TScrollStyle value) {
  if (value == FThumbBar) return;
  FThumbBar = value;
  if (FGrid) {
    FGrid->UpdateScrollBar();
    FGrid->UpdateHorzFlatSB();
  }
}

void TVnScrollProp::SetAutoStretch(bool value) {
  if (value == FAutoStretch) return;
  FAutoStretch = value;
  // Stretch mode is switched off and on again so that it is reapplied under the new setting. This
  // happens only while the grid stretches and shows a horizontal scroll bar.
  if (FGrid && FGrid->StretchMode() && (FGrid->ScrollBars() == ssHorizontal || FGrid->ScrollBars() == ssBoth)) {
    FGrid->SetStretchMode(false);
    FGrid->SetStretchMode(true);
  }
}

void TVnScrollProp::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  FParentColor = false;
  UpdateFlatSB();
}

void TVnScrollProp::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  // Turning ParentColor on resets the colour to clBtnHighlight, while turning it off keeps the
  // current colour.
  if (value && FColor != clBtnHighlight) {
    FColor = clBtnHighlight;
    UpdateFlatSB();
  }
}

void TVnScrollProp::SetStyle(TScrollBarStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  FParentStyle = false;
  UpdateFlatSB();
}

void TVnScrollProp::SetParentStyle(bool value) {
  if (value == FParentStyle) return;
  FParentStyle = value;
  if (value) AdjustStyle();
}

void TVnScrollProp::AdjustStyle() {
  if (!FGrid) return;
  TScrollBarStyle style = ssRegular;
  switch (FGrid->FixedStyle()) {
    case fsDefault:
    case fsSoft: style = ssRegular; break;
    case fsNice:
    case fsGreat:
    case fsFine: style = ssFlat; break;
    case fsFlat:
    case fsGray:
    case fsMild: style = ssHotTrack; break;
  }
  // Unlike SetStyle, this leaves ParentStyle set, and the bars are updated only when the style
  // changes.
  if (style == FStyle) return;
  FStyle = style;
  UpdateFlatSB();
}

void TVnScrollProp::SetWinXPMode(bool value) {
  if (value == FWinXPMode) return;
  FWinXPMode = value;
  // The window is recreated only when its handle exists, the grid is not loading and it has no
  // right-to-left scroll bar; the row count is then updated for the new window.
  if (FGrid && !FGrid->IsLoading() && !FGrid->UseRightToLeftScrollBar() && FGrid->HandleAllocated()) {
    FGrid->RecreateWnd();
    FGrid->UpdateRowCount();
  }
}

void TVnScrollProp::UpdateFlatSB() { ChangeFlatSB(FGrid); }

void TVnScrollProp::ChangeFlatSB(TWinControl* control) {
  if (!control || !control->HandleAllocated() || !FGrid || !FGrid->FlatSBMode()) return;
  const HWND window = control->Handle();
  // ColorToRGB turns system colours such as clBtnHighlight into an RGB value for the flat scroll
  // bar calls.
  const NativeInt color = static_cast<NativeInt>(ColorToRGB(FColor));
  const NativeInt mode = FStyle == ssFlat ? FSB_ENCARTA_MODE : FStyle == ssHotTrack ? FSB_FLAT_MODE : FSB_REGULAR_MODE;
  FlatSB_SetScrollProp(window, WSB_PROP_HBKGCOLOR, color, true);
  FlatSB_SetScrollProp(window, WSB_PROP_VBKGCOLOR, color, true);
  FlatSB_SetScrollProp(window, WSB_PROP_HSTYLE, mode, true);
  FlatSB_SetScrollProp(window, WSB_PROP_VSTYLE, mode, true);
}

}  // namespace VnDBGrids
