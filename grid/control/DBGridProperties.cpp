// The grid's option sets and property setters.
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/VktGraphThemes.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridSizeLimits.h"
#include "grid/control/OrderText.h"
#include "grid/model/GridGradient.h"
#include "platform/gfx/PlatformFacts.h"

namespace VnDBGrids {

// ---- Option sets ----

// The base grid draws the fixed lines only under a custom style or with lines wider than one
// pixel; otherwise the fixed cells draw their own frames over them.
void TVnCustomDBGrid::DeriveFixedLines(TGridOptions& base, TVnDBGridOptions value) {
  // When neither a custom style is active nor the line width is above one, the fixed line options
  // are removed so the fixed cells' own frames are not overdrawn. With a width of 2, for example,
  // goFixedVertLine is added instead.
  const bool baseDraws = IsCustomStyleActive() || GetGridLineWidth() > 1;
  const auto follow = [&](TGridOption line) {
    if (baseDraws)
      base += line;
    else
      base -= line;
  };
  // Only the lines the grid's own options ask for are touched. Without dgColLines, goFixedVertLine
  // keeps whatever state the base set already had.
  if (value.Contains(dgColLines)) follow(goFixedVertLine);
  if (value.Contains(dgRowLines)) follow(goFixedHorzLine);
}

// Starts from the base grid's current options, so options this class does not derive survive. The
// base setter is called only when the fixed-line flags actually differ.
void TVnCustomDBGrid::ApplyFixedLines() {
  TGridOptions base = inherited::Options();
  DeriveFixedLines(base, FOptions);
  if (base != inherited::Options()) inherited::SetOptions(base);
}

// Builds the base option set from empty, so any base option not derived below ends up cleared. The
// value is taken by reference, so trimming done here also reaches the caller's set.
void TVnCustomDBGrid::ApplyBaseOptions(TVnDBGridOptions& value) {
  TGridOptions base;
  DeriveFixedLines(base, value);
  if (value.Contains(dgColLines)) base += goVertLine;
  if (value.Contains(dgRowLines)) base += goHorzLine;
  // Column resizing turns on both sizing and moving of columns in the base grid.
  if (value.Contains(dgColumnResize)) base += TGridOptions{goColSizing, goColMoving};
  if (value.Contains(dgRowResize)) base += goRowSizing;
  if (value.Contains(dgTabs)) base += goTabs;
  // Row selection is checked before the editing options. It removes dgEditing and
  // dgAlwaysShowEditor from the value, so goEditing and goAlwaysShowEditor are never added
  // together with goRowSelect.
  if (value.Contains(dgRowSelect)) {
    base += goRowSelect;
    value -= TVnDBGridOptions{dgEditing, dgAlwaysShowEditor};
  }
  if (value.Contains(dgEditing)) base += goEditing;
  if (value.Contains(dgAlwaysShowEditor)) base += goAlwaysShowEditor;
  if (value.Contains(dgThumbTracking)) base += goThumbTracking;
  inherited::SetOptions(base);
}

// The early return compares the untrimmed value. After ApplyBaseOptions the value may have lost
// editing options, and that trimmed set is what gets stored.
void TVnCustomDBGrid::SetOptions(TVnDBGridOptions value) {
  if (value == FOptions) return;
  ApplyBaseOptions(value);
  // The selection is cleared when multi-select is switched off, or when row selection is switched
  // on while the multi-select mode picks columns or cells.
  const bool selectsColumns = FMultiSelect == msCols || FMultiSelect == msCells;
  if ((FOptions.Contains(dgMultiSelect) && !value.Contains(dgMultiSelect)) ||
      (!FOptions.Contains(dgRowSelect) && value.Contains(dgRowSelect) && selectsColumns))
    ClearSelection();
  // changed holds exactly the flags that differ between the old and new sets. FOptions is stored
  // before the reactions below, so they already see the new options.
  const TVnDBGridOptions changed = FOptions ^ value;
  FOptions = value;
  if (changed.Contains(dgForceSequence)) UpdateSequence(false);
  // Each mask selects the options whose change needs that particular reaction. A single change can
  // trigger several of them.
  if (!(changed * TVnDBGridOptions::FromMask(0x2318536F)).Empty()) LayoutChanged();
  if (!(changed * TVnDBGridOptions::FromMask(0x18006C)).Empty()) InvalidateEditor();
  if (!(changed * TVnDBGridOptions::FromMask(0x100028)).Empty()) StretchGrid();
  if (!(changed * TVnDBGridOptions::FromMask(0x1C000000)).Empty() && FColumns) FColumns->UpdateMarkers();
  // The argument is true when the grid is themed, or when the fixed style is anything other than
  // default, nice or flat.
  if (changed.Contains(dgColLines) || changed.Contains(dgRowLines))
    UpdateBorder(IsGridThemed(false) || (FFixedStyle != fsDefault && FFixedStyle != fsNice && FFixedStyle != fsFlat));
}

// Goes through SetOptions, so the row-select trimming and all change reactions apply here too.
void TVnCustomDBGrid::SwitchOptions(TVnDBGridOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}

void TVnCustomDBGrid::SetOptionsEx(TVnDBGridOptionsEx value) {
  // The selected-rows total rows show exactly while the totals are taken over a selection.
  if (!IsDesigning() && value.Contains(dgSelectedAutoHidden)) {
    // At design time this step is skipped. At run time, for example, dgTotalValuesSelected with no
    // selection in the totals removes dgTotalValues, and with a selection adds it.
    const bool selected = FTotals && FTotals->Selected();
    const std::pair<TVnDBGridOptionEx, TVnDBGridOptionEx> follows[] = {{dgTotalHeaderSelected, dgTotalHeader},
                                                                       {dgTotalValuesSelected, dgTotalValues},
                                                                       {dgTotalFooterSelected, dgTotalFooter}};
    for (const auto& [member, row] : follows) {
      if (!value.Contains(member)) continue;
      if (selected)
        value += row;
      else
        value -= row;
    }
  }
  // The comparison uses the value after the selection-driven adjustment, but before the dgBlankRow
  // and dgCalcSelectedRows rules below.
  if (value == FOptionsEx) return;
  // Any visible total row brings dgBlankRow with it.
  if (!(value * TVnDBGridOptionsEx{dgTotalHeader, dgTotalValues, dgTotalFields, dgTotalFooter}).Empty())
    value += dgBlankRow;
  // Any of the selection-driven total rows turns dgCalcSelectedRows off.
  if (!(value * TVnDBGridOptionsEx{dgTotalHeaderSelected, dgTotalValuesSelected, dgTotalFooterSelected}).Empty())
    value -= dgCalcSelectedRows;
  const TVnDBGridOptionsEx changed = FOptionsEx ^ value;
  FOptionsEx = value;
  if (!(changed * TVnDBGridOptionsEx{dgLoadCurrentOrder, dgAutoUpdateOrder, dgAutoAscendOrder}).Empty())
    UpdateOrder(true);
  if (changed.Contains(dgAutoUpdateSequence)) UpdateSequence(true);
  // For the first mask, only options that were switched on count, because changed is intersected
  // with value. For the second mask, any change counts.
  if (!(changed * value * TVnDBGridOptionsEx::FromMask(0x80016)).Empty() ||
      !(changed * TVnDBGridOptionsEx::FromMask(0x3B20000)).Empty())
    UpdateTotals(true);
  // The masks pick the extended options that need a relayout or an editor refresh.
  if (!(changed * TVnDBGridOptionsEx::FromMask(0x7FF)).Empty()) LayoutChanged();
  if (!(changed * TVnDBGridOptionsEx::FromMask(0x1F)).Empty()) InvalidateEditor();
}

// Routed through SetOptionsEx, so the total-row rules and reactions apply.
void TVnCustomDBGrid::SwitchOptionsEx(TVnDBGridOptionsEx part, bool state) {
  SetOptionsEx(state ? FOptionsEx + part : FOptionsEx - part);
}

// Only the options that actually changed trigger the list, layout or scroll-bar updates.
void TVnCustomDBGrid::SetOptionsExt(TVnDBGridOptionsExt value) {
  if (value == FOptionsExt) return;
  const TVnDBGridOptionsExt changed = FOptionsExt ^ value;
  FOptionsExt = value;
  if (changed.Contains(dgAutoUpdateListItems)) UpdateListItems(true);
  if (!(changed * TVnDBGridOptionsExt::FromMask(0x7007)).Empty()) LayoutChanged();
  if (!(changed * TVnDBGridOptionsExt::FromMask(0x600)).Empty()) UpdateScrollBar();
}

void TVnCustomDBGrid::SwitchOptionsExt(TVnDBGridOptionsExt part, bool state) {
  SetOptionsExt(state ? FOptionsExt + part : FOptionsExt - part);
}

// FDrawingOptions is not assigned here. Each colour setter calls ChangeColor, and ChangeColor sets
// the matching flag itself from the colour it receives.
void TVnCustomDBGrid::SetDrawingOptions(TGridDrawingOptions value) {
  if (value == FDrawingOptions) return;
  const TGridDrawingOptions changed = FDrawingOptions ^ value;
  // Switching an option on passes clDefault to its setter, switching it off passes clNone. The
  // setter is invoked through a member-function pointer on this grid.
  auto follow = [&](TGridDrawingOption option, auto setter) {
    if (changed.Contains(option)) (this->*setter)(value.Contains(option) ? clDefault : clNone);
  };
  follow(gdoDataColLines, &TVnCustomDBGrid::SetDataColLineColor);
  follow(gdoDataRowLines, &TVnCustomDBGrid::SetDataRowLineColor);
  follow(gdoHighlightText, &TVnCustomDBGrid::SetHighlightText);
  follow(gdoSelectedCell, &TVnCustomDBGrid::SetSelectCellColor);
  follow(gdoSelectedRow, &TVnCustomDBGrid::SetSelectRowColor);
  follow(gdoMultiSelected, &TVnCustomDBGrid::SetSelectionColor);
  // The total-selection colour belongs to the totals object, so it is forwarded there only when
  // that object exists.
  if (changed.Contains(gdoTotalSelected) && FTotals)
    FTotals->SetSelectedColor(value.Contains(gdoTotalSelected) ? clDefault : clNone);
  follow(gdoStripedRows, &TVnCustomDBGrid::SetStripeColor);
  follow(gdoEditorColor, &TVnCustomDBGrid::SetEditorColor);
}

void TVnCustomDBGrid::SwitchDrawingOptions(TGridDrawingOptions part, bool state) {
  SetDrawingOptions(state ? FDrawingOptions + part : FDrawingOptions - part);
}

// Only updates the set, with no relayout and no redraw. ChangeColor uses it to keep the flag in
// step with the colour.
void TVnCustomDBGrid::SetDrawingOption(TGridDrawingOption option, bool on) {
  if (on)
    FDrawingOptions.Include(option);
  else
    FDrawingOptions.Exclude(option);
}

// Hint options have no setter, so the new set is stored with no further reaction.
void TVnCustomDBGrid::SwitchHintOptions(TVnHintOptions part, bool state) {
  FHintOptions = state ? FHintOptions + part : FHintOptions - part;
}

void TVnCustomDBGrid::SetResizeOptions(TVnResizeOptions value) {
  // Optimal and default width need column resizing. Without roColumnResize both are dropped, e.g.
  // {roOptimalWidth} alone is stored as empty.
  if (!value.Contains(roColumnResize)) value -= TVnResizeOptions{roOptimalWidth, roDefaultWidth};
  FResizeOptions = value;
}

void TVnCustomDBGrid::SwitchResizeOptions(TVnResizeOptions part, bool state) {
  SetResizeOptions(state ? FResizeOptions + part : FResizeOptions - part);
}

// SetMultiSelectOptions lives with the multi-selection.

void TVnCustomDBGrid::SwitchMultiSelectOptions(TMultiSelectOptions part, bool state) {
  // Routed through SetMultiSelectOptions, so its checks and reactions apply.
  SetMultiSelectOptions(state ? FMultiSelectOptions + part : FMultiSelectOptions - part);
}

void TVnCustomDBGrid::SetSystemStyleElements(TSystemStyleElements value) {
  if (value == FSystemStyleElements) return;
  FSystemStyleElements = value;
  // An empty element set is a subset of every set, so this asks only whether system-style drawing
  // is in effect at all before rebuilding markers and style elements.
  if (IsSystemStyle(TSystemStyleElements())) {
    RecreateMarkers();
    UpdateStyleElements();
  }
}

void TVnCustomDBGrid::SwitchSystemStyleElements(TSystemStyleElements part, bool state) {
  SetSystemStyleElements(state ? FSystemStyleElements + part : FSystemStyleElements - part);
}

// ---- Colours and drawing options ----

void TVnCustomDBGrid::ChangeColor(TColor& field, TColor value, TGridDrawingOption option, bool layout) {
  // Any colour other than clNone, clDefault included, switches the matching drawing option on.
  // layout decides whether the grid is laid out again.
  field = value;
  SetDrawingOption(option, value != clNone);
  if (layout) LayoutChanged();
}

// The editor colour passes false, so changing it causes no relayout.
void TVnCustomDBGrid::SetEditorColor(TColor value) { ChangeColor(FEditorColor, value, gdoEditorColor, false); }
void TVnCustomDBGrid::SetStripeColor(TColor value) { ChangeColor(FStripeColor, value, gdoStripedRows, true); }
void TVnCustomDBGrid::SetSelectionColor(TColor value) { ChangeColor(FSelectionColor, value, gdoMultiSelected, true); }
void TVnCustomDBGrid::SetSelectRowColor(TColor value) { ChangeColor(FSelectRowColor, value, gdoSelectedRow, true); }
void TVnCustomDBGrid::SetSelectCellColor(TColor value) { ChangeColor(FSelectCellColor, value, gdoSelectedCell, true); }
void TVnCustomDBGrid::SetDataColLineColor(TColor value) {
  ChangeColor(FDataColLineColor, value, gdoDataColLines, true);
}
void TVnCustomDBGrid::SetDataRowLineColor(TColor value) {
  ChangeColor(FDataRowLineColor, value, gdoDataRowLines, true);
}
void TVnCustomDBGrid::SetHighlightText(TColor value) { ChangeColor(FHighlightText, value, gdoHighlightText, true); }

void TVnCustomDBGrid::SetHeaderColor(TColor value) {
  // The custom flag is updated before the equality check, so even a call with the current colour
  // records it. While the header colour equals the fixed colour, SetFixedColor carries later
  // fixed-colour changes over to it.
  FCustomHeaderColor = value != inherited::FixedColor();
  if (value == FHeaderColor) return;
  FHeaderColor = value;
  if (FOptions.Contains(dgTitles) && FOptions.Contains(dgTitleHeaders)) LayoutChanged();
}

void TVnCustomDBGrid::SetFillerColor(TColor value) {
  // Same rule as the header colour: a filler colour equal to the fixed colour keeps following it.
  FCustomFillerColor = value != inherited::FixedColor();
  if (value == FFillerColor) return;
  FFillerColor = value;
  // The filler is repainted only when both titles and the indicator are shown.
  if (FOptions.Contains(dgTitles) && FOptions.Contains(dgIndicator)) InvalidateTitle(nullptr);
}

void TVnCustomDBGrid::SetFillerIndex(Integer value) {
  if (value == FFillerIndex) return;
  FFillerIndex = value;
  if (FOptions.Contains(dgTitles) && FOptions.Contains(dgIndicator)) InvalidateTitle(nullptr);
}

void TVnCustomDBGrid::SetFixedColor(TColor value) {
  // The header and filler colours are updated before the base setter is called. Each one changes
  // only if it was not customized, and the totals are notified as well.
  if (value == inherited::FixedColor()) return;
  if (!FCustomFillerColor) FFillerColor = value;
  if (!FCustomHeaderColor) FHeaderColor = value;
  if (FTotals) FTotals->FixedColorChanged(value);
  inherited::SetFixedColor(value);
}

TColor TVnCustomDBGrid::DefaultSelectCellColor() {
  // The default comes from the operating system version, and on the middle tier also from whether
  // the gradient is active. Otherwise the system highlight colour is used.
  if (IsWindows11OrLater()) return VktGraph::TVkGradient::ShadowColor(clHighlight, -10);
  if (IsWindowsVistaOrLater()) return FGradient && FGradient->Active() ? 0xE86800 : 0xFF7D13;
  return clHighlight;
}

TColor TVnCustomDBGrid::DefaultSelectionColor() {
  if (IsWindows11OrLater()) return clHighlight;
  if (IsWindowsVistaOrLater()) return FGradient && FGradient->Active() ? 0xFF7D13 : 0xFF953D;
  return clGradientActiveCaption;
}

TColor TVnCustomDBGrid::DefaultSelectRowColor() {
  if (IsWindows11OrLater()) return VktGraph::TVkGradient::ShadowColor(clHighlight, 20);
  if (IsWindowsVistaOrLater()) return FGradient && FGradient->Active() ? 0xE49E78 : 0xEBB99D;
  return clGradientInactiveCaption;
}

TColor TVnCustomDBGrid::DefaultDataLineColor() {
  // The top byte that ColorToRGB can leave is masked off. When the background equals the usual
  // line value, the other value is returned so the lines stay distinct from the background.
  return (ColorToRGB(Color()) & 0xFFFFFF) == 0xC0C0C0 ? static_cast<TColor>(0x808080) : static_cast<TColor>(0xC0C0C0);
}

bool TVnCustomDBGrid::IsGridThemed(bool forceThemed) {
  // An active custom style always counts as themed. Otherwise themes must be enabled and either a
  // fixed theme is chosen or forceThemed is set.
  if (IsCustomStyleActive()) return true;
  return VktGraph::ThemesEnabled(this) && (FFixedTheme != ftNone || forceThemed);
}

bool TVnCustomDBGrid::IsSystemStyle(TSystemStyleElements elements) {
  // Every condition must hold. Passing an empty element set tests only the general conditions.
  return FSystemStyleEnabled && !IsCustomStyleActive() && VktGraph::ThemesEnabled(this) && IsWindowsVistaOrLater() &&
         FFixedTheme != ftNone && elements.SubsetOf(FSystemStyleElements);
}

bool TVnCustomDBGrid::ThemesEnabled() { return VktGraph::ThemesEnabled(this); }

bool TVnCustomDBGrid::IsCustomStyle(TStyleElements elements) {
  return IsCustomStyleActive() && elements.SubsetOf(StyleElements());
}

bool TVnCustomDBGrid::IsSystemTheme() {
  // The default fixed theme counts as the system theme on Windows 8 and later, and on Vista or 7
  // only with dgForceSystemTheme.
  return IsGridThemed(false) && FFixedTheme == ftDefault &&
         (IsWindows8OrLater() || (IsWindowsVistaOrLater() && FOptionsExt.Contains(dgForceSystemTheme)));
}

TColor TVnCustomDBGrid::GetFixedLineColor() {
  // The checks are ordered: the system theme first, then any themed grid, and only then the fixed
  // style picks the line colour.
  if (IsSystemTheme()) return clBtnFace;
  if (IsGridThemed(false)) return DefaultDataLineColor();
  switch (FFixedStyle) {
    case fsSoft:
    case fsGreat:
    case fsGray: return cl3DDkShadow;
    case fsFine:
    case fsMild: return clBtnShadow;
    default: return clBlack;
  }
}

bool TVnCustomDBGrid::IsThemeTransparent() {
  // Transparency applies only to the default theme on Vista and 7, and not when the system theme
  // is forced.
  return FFixedTheme == ftDefault && IsWindowsVistaOrLater() && !IsWindows8OrLater() &&
         !FOptionsExt.Contains(dgForceSystemTheme);
}

TGridDrawingStyle TVnCustomDBGrid::GetDrawingStyle() const {
  // A fixed theme takes precedence over an active gradient.
  if (FFixedTheme != ftNone) return gdsThemed;
  if (FGradient && FGradient->Active()) return gdsGradient;
  return gdsClassic;
}

void TVnCustomDBGrid::SetDrawingStyle(TGridDrawingStyle value) {
  // The current style is derived from the theme and the gradient, so this compares against that
  // derived style and no field is stored.
  if (value == GetDrawingStyle()) return;
  SetFixedTheme(value == gdsThemed ? ftDefault : ftNone);
  if (FGradient) FGradient->SetActive(value != gdsClassic);
  // At design time the fixed style and gradient options are also set so that the look matches the
  // chosen style.
  if (IsDesigning()) {
    SetFixedStyle(value == gdsGradient ? fsGray : fsDefault);
    if (FGradient)
      FGradient->SetOptions(value == gdsGradient ? VktGraph::TVkGradientOptions{VktGraph::goGradient, VktGraph::goHotButton,
                                                                              VktGraph::goHotTrack, VktGraph::goHotColor}
                                                 : VktGraph::TVkGradientOptions{VktGraph::goGradient, VktGraph::goHotButton});
  }
}

void TVnCustomDBGrid::SetFixedStyle(TFixedStyle value) {
  if (value == FFixedStyle) return;
  FFixedStyle = value;
  // UpdateRowCount is skipped while loading.
  if (FScrollProp && FScrollProp->ParentStyle()) FScrollProp->AdjustStyle();
  LayoutChanged();
  UpdateBorder(!IsGridThemed(false));
  if (!IsLoading()) UpdateRowCount();
}

void TVnCustomDBGrid::SetFixedTheme(TFixedTheme value) {
  if (value == FFixedTheme) return;
  // noneChanged is true only when switching between no theme and some theme. Switching between two
  // themes leaves it false, so the visual style is not set again and no themed border is
  // requested.
  const bool noneChanged = (value == ftNone) != (FFixedTheme == ftNone);
  FFixedTheme = value;
  if (noneChanged && FGridStyle && FGridStyle->VisualStyle() == vsDefault) FGridStyle->SetVisualStyle(vsDefault);
  LayoutChanged();
  UpdateBorder(noneChanged && ThemesEnabled());
  UpdateSearchPanel();
}

void TVnCustomDBGrid::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  // The vertical bar is the grid's own; the base grid keeps only the horizontal one, and it is
  // always set anew so that its window style follows.
  const bool horizontal = value == ssHorizontal || value == ssBoth;
  const TScrollStyle current = inherited::ScrollBars();
  // If the base grid already has the wanted state, it is first switched to the other state. For
  // example, base ssHorizontal with value ssBoth first sets ssNone, then ssHorizontal.
  if (horizontal == (current == ssHorizontal || current == ssBoth))
    inherited::SetScrollBars(horizontal ? ssNone : ssHorizontal);
  inherited::SetScrollBars(horizontal ? ssHorizontal : ssNone);
  if (inherited::ScrollBars() != ssNone) UpdateHorzFlatSB();
  StretchGrid();
}

// ---- Sizes and counts ----

void TVnCustomDBGrid::SetIndicatorWidth(Integer value) {
  CheckAtMost("IndicatorWidth", value, 11, MaxGridExtent);
  // Widths below 11 are raised to 11. Synchronize passes the new width on to the managed grid.
  value = std::max(value, 11);
  if (value == FIndicatorWidth) return;
  FIndicatorWidth = value;
  Synchronize();
  if (FOptions.Contains(dgIndicator)) {
    LayoutChanged();
    InvalidateEditor();
  }
}

void TVnCustomDBGrid::SetFixedCols(Integer value) {
  CheckAtMost("FixedCols", value, 0, vcl::grid_limits::MaxCellCount);
  // Negative counts become zero before the comparison.
  value = std::max(value, 0);
  if (value == FFixedCols) return;
  FFixedCols = value;
  LayoutChanged();
  InvalidateEditor();
  Synchronize();
}

void TVnCustomDBGrid::SetTitleLinesCount(Integer value) {
  CheckAtMost("TitleLinesCount", value, 1, MaxTextLines);
  // Zero or negative title line counts become one.
  if (value <= 0) value = 1;
  if (value == FTitleLinesCount) return;
  FTitleLinesCount = value;
  if (FOptions.Contains(dgTitles)) {
    LayoutChanged();
    InvalidateEditor();
  }
}

void TVnCustomDBGrid::SetHeaderLinesCount(Integer value) {
  CheckAtMost("HeaderLinesCount", value, 1, MaxTextLines);
  // Zero or negative header line counts become one.
  if (value <= 0) value = 1;
  if (value == FHeaderLinesCount) return;
  FHeaderLinesCount = value;
  if (FOptions.Contains(dgTitles) && FOptions.Contains(dgTitleHeaders)) {
    LayoutChanged();
    InvalidateEditor();
  }
}

void TVnCustomDBGrid::SetLinesCount(Integer value) {
  CheckAtMost("LinesCount", value, 1, MaxTextLines);
  // A negative count is ignored and zero becomes one. The count is then kept between the minimum
  // and the maximum, where -1 means no maximum. With minimum 2 and maximum 5, a value of 7 becomes
  // 5.
  if (value < 0) return;
  if (value == 0) value = 1;
  if (value < FLinesCountMin) value = FLinesCountMin;
  if (FLinesCountMax != -1 && value > FLinesCountMax) value = FLinesCountMax;
  if (value == FLinesCount) return;
  FLinesCount = value;
  LayoutChanged();
  InvalidateEditor();
}

void TVnCustomDBGrid::SetLinesCountMax(Integer value) {
  CheckAtMost("LinesCountMax", value, -1, MaxTextLines);
  // -1 removes the upper limit. A maximum below the minimum is raised to it. If the current count
  // exceeds the new maximum, SetLinesCount lowers it.
  if (value < -1) return;
  if (value != -1 && value < FLinesCountMin) value = FLinesCountMin;
  if (value == FLinesCountMax) return;
  FLinesCountMax = value;
  if (value != -1 && value < FLinesCount) SetLinesCount(value);
}

void TVnCustomDBGrid::SetLinesCountMin(Integer value) {
  CheckAtMost("LinesCountMin", value, 1, MaxTextLines);
  // The minimum is capped by the maximum when one is set. If the current count falls below the new
  // minimum, SetLinesCount raises it.
  if (value < 0) return;
  if (value == 0) value = 1;
  if (FLinesCountMax != -1 && value > FLinesCountMax) value = FLinesCountMax;
  if (value == FLinesCountMin) return;
  FLinesCountMin = value;
  if (FLinesCount < value) SetLinesCount(value);
}

void TVnCustomDBGrid::SetDefaultWidthMin(Integer value) {
  CheckAtMost("DefaultWidthMin", value, -1, MaxGridExtent);
  if (value < -1) return;
  // -1 means no limit. A minimum above the maximum is lowered to it.
  if (value != -1 && FDefaultWidthMax != -1 && value > FDefaultWidthMax) value = FDefaultWidthMax;
  if (value == FDefaultWidthMin) return;
  FDefaultWidthMin = value;
  // Default width limits only affect default columns, so customized columns need no relayout.
  if (FColumns && FColumns->State() == csDefault) LayoutChanged();
}

void TVnCustomDBGrid::SetDefaultWidthMax(Integer value) {
  CheckAtMost("DefaultWidthMax", value, -1, MaxGridExtent);
  if (value < -1) return;
  // A maximum below the minimum is raised to the minimum.
  if (value != -1 && value < FDefaultWidthMin) value = FDefaultWidthMin;
  if (value == FDefaultWidthMax) return;
  FDefaultWidthMax = value;
  if (FColumns && FColumns->State() == csDefault) LayoutChanged();
}

void TVnCustomDBGrid::SetStretchWidthMin(Integer value) {
  CheckAtMost("StretchWidthMin", value, -1, MaxGridExtent);
  if (value < -1) return;
  if (value != -1 && FStretchWidthMax != -1 && value > FStretchWidthMax) value = FStretchWidthMax;
  if (value == FStretchWidthMin) return;
  FStretchWidthMin = value;
  // The grid is stretched again, and laid out only while stretching is in effect.
  StretchGrid();
  if (FStretchActive) LayoutChanged();
}

void TVnCustomDBGrid::SetStretchWidthMax(Integer value) {
  CheckAtMost("StretchWidthMax", value, -1, MaxGridExtent);
  if (value < -1) return;
  if (value != -1 && value < FStretchWidthMin) value = FStretchWidthMin;
  if (value == FStretchWidthMax) return;
  FStretchWidthMax = value;
  StretchGrid();
  if (FStretchActive) LayoutChanged();
}

void TVnCustomDBGrid::SetGridLineWidth(Integer value) {
  // The width is converted from the current PPI to 96 and rounded to nearest, ties to even. For
  // example, 1 at 192 PPI gives 0.5, which rounds to 0 and is then raised to 1.
  if (UnicodeData15Available() && CurrentPPI() != 96)
    value = static_cast<Integer>(std::nearbyint(static_cast<double>(value) * 96 / CurrentPPI()));
  if (value <= 0) value = 1;
  if (value == inherited::GridLineWidth()) return;
  inherited::SetGridLineWidth(value);
  LayoutChanged();
  // The fixed lines depend on the width: the base options are derived again.
  TVnDBGridOptions options = FOptions;
  // A copy is used so FOptions keeps its value. The fixed lines depend on whether the width is
  // above one, and this rebuilds the whole base set.
  ApplyBaseOptions(options);
  Perform(CM_STYLECHANGED, 0, 0);
}

// ---- Keys and details ----

void TVnCustomDBGrid::SetKeyFields(const String& value) {
  // Commas become semicolons and the names are validated against the linked dataset, or without
  // one. Equal normalized text causes no change.
  const String text = ValidFieldNames(FDataLink ? FDataLink->DataSet() : nullptr, CommaToSemicolon(value), false);
  if (text == FKeyFields) return;
  FKeyFields = text;
  if (FTreeView) FTreeView->CheckActive();
}

void TVnCustomDBGrid::SetDetailFields(const String& value) {
  const String text = ValidFieldNames(FDataLink ? FDataLink->DataSet() : nullptr, CommaToSemicolon(value), false);
  if (text == FDetailFields) return;
  FDetailFields = text;
  // Detail fields take part in ordering, so the order is updated.
  UpdateOrder(true);
}

// ---- Filter properties ----

String TVnCustomDBGrid::Filter() const {
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  // While the filter grid is active or the component is loading, the grid's own fields answer.
  // Otherwise the dataset's settings do.
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading() || !dataSet) return FFilter;
  return dataSet->Filter();
}

bool TVnCustomDBGrid::Filtered() const {
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading()) return FFiltered;
  // With no dataset, the answer is false.
  return dataSet ? dataSet->Filtered() : false;
}

TFilterRecordEvent TVnCustomDBGrid::GetOnFilterRecord() const {
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading() || !dataSet) return FOnFilterRecord;
  return dataSet->OnFilterRecord();
}

void TVnCustomDBGrid::SetFilter(const String& value) {
  // Compares against the effective value, so a call with the value already in force does nothing.
  if (value == Filter()) return;
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading()) {
    FFilter = value;
    UpdateFilter();
  } else {
    // The current filtered state and filter event are passed along, so only the filter text
    // changes on the dataset.
    ChangeDataSetFilter(Filtered(), value, GetOnFilterRecord(), String());
  }
}

void TVnCustomDBGrid::SetFiltered(bool value) {
  if (value == Filtered()) return;
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading()) {
    FFiltered = value;
    UpdateFilter();
  } else {
    // The current text and event are passed, so only the filtered state changes.
    ChangeDataSetFilter(value, Filter(), GetOnFilterRecord(), String());
  }
}

void TVnCustomDBGrid::SetOnFilterRecord(const TFilterRecordEvent& value) {
  if (value == GetOnFilterRecord()) return;
  if ((FFilterGrid && FFilterGrid->Active()) || IsLoading()) {
    FOnFilterRecord = value;
    UpdateFilter();
  } else {
    // The current filtered state and text are passed, so only the event changes.
    ChangeDataSetFilter(Filtered(), Filter(), value, String());
  }
}

}  // namespace VnDBGrids
