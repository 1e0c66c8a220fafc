// Style tuning: the values the grid's painting needs under a custom style that the style files
// do not carry (cell frame growth, selected fixed-text and selected-row shading, flat look),
// kept per style name in four process-wide lists that the unit's loading fills with the values
// of the known styles and that applications may change at run time.
#include <utility>

#include "base/VktGraphGradient.h"
#include "base/VktGraphThemes.h"
#include "grid/control/DBGrid.h"
#include "grid/model/GridHelpers.h"
#include "platform/rtl/StringList.h"
#include "platform/styles/StyleManager.h"

namespace VnDBGrids {

TStringList* TVnCustomDBGrid::FCellFrameStyles = nullptr;
TStringList* TVnCustomDBGrid::FFixedTextStyles = nullptr;
TStringList* TVnCustomDBGrid::FSelectRowStyles = nullptr;
TStringList* TVnCustomDBGrid::FFlatStyles = nullptr;

namespace {

// One line of the built-in table; kNoTuning: the style has no line in that list.
constexpr Integer kNoTuning = 0x7FFFFFFF;
struct TStyleTuningLine {
  const char* Name;
  Integer CellFrame, FixedText, Flat, SelectRow;
};
constexpr Integer N = kNoTuning;

constexpr TStyleTuningLine kStyleTuningLines[] = {
    {"Aqua Light Slate", N, -90, N, N},
    {"Emerald Light Slate", N, -90, N, N},
    {"Aqua Graphite", 1, N, N, N},
    {"Golden Graphite", 1, N, N, N},
    {"Ruby Graphite", 1, N, N, N},
    {"Amethyst Kamri", N, -25, N, N},
    {"Sapphire Kamri", N, -25, N, N},
    {"Smokey Quartz Kamri", N, -25, N, N},
    {"Iceberg Classico", N, -90, N, 10},
    {"Lavender Classico", N, -90, N, 10},
    {"Slate Classico", N, -90, N, 10},
    {"Cyan Dusk", N, -100, N, N},
    {"Cyan Night", N, -50, N, N},
    {"Amakrits", 2, N, 1, -110},
    {"Auric", 1, N, N, -75},
    {"Carbon", 1, 25, N, N},
    {"Charcoal Dark Slate", N, 50, N, N},
    {"Metro Green", N, -10, 1, N},
    {"Metro Blue", N, 20, 1, N},
    {"Metro Black", N, -20, 1, N},
    {"Light", N, -90, 1, N},
    {"Silver", N, -90, N, 15},
    {"Luna", N, -90, N, 15},
    {"Obsidian", N, N, N, 15},
    {"Metropolis UI Green", N, N, 1, N},
    {"Metropolis UI Blue", N, 20, 1, N},
    {"Metropolis UI Dark", N, N, 1, N},
    {"Metropolis UI Black", N, N, 1, N},
    {"Glossy", 1, N, N, N},
    {"TabletDark", N, N, 1, N},
    {"Jet", N, N, N, -60},
    {"Diamond", N, -50, N, N},
    {"Sterling", N, -120, N, -50},
    {"Coral", N, -50, 1, N},
    {"Emerald", N, -40, 1, N},
    {"Glow", N, N, 1, -60},
    {"Sky", N, -90, N, N},
    {"Tablet Light", N, -50, 1, N},
    {"Radiant", N, -120, 1, N},
    {"Vapor", N, -30, 1, -110},
    {"Windows10", N, -100, 1, N},
    {"Copper", N, -90, 1, N},
    {"Onyx Blue", N, 30, N, N},
    {"Windows10 Blue", N, 40, 1, N},
    {"Windows10 Dark", N, N, 1, N},
    {"CopperDark", N, 50, 1, N},
    {"Windows10 Green", N, 40, 1, -40},
    {"Windows10 Purple", N, 40, 1, N},
    {"Windows10 SlateGray", N, N, 1, -60},
    {"Windows10 Charcoal", N, 30, 1, N},
    {"Windows11 Modern Dark", N, N, 1, N},
    {"Windows11 Modern Light", N, -20, 1, N},
    {"Windows11 MineShaft", N, 50, 1, N},
    {"Windows11 Polar Dark", N, 50, 1, N},
    {"Windows11 Polar Light", N, -45, 1, 15},
    {"Windows11 White Smoke", N, -30, 1, 30},
    {"Aqua Light Slate 2", N, -90, N, N},
    {"Black Rock", N, N, 1, N},
    {"Blizzard Blue", N, -90, 1, -50},
    {"Blizzard Blue 2", N, -90, 1, -50},
    {"Calypso", N, N, 1, 5},
    {"Calypso LE", N, N, 1, 5},
    {"Calypso SE", N, N, 1, 5},
    {"Calypso SLE", N, N, 1, 5},
    {"Charcoal Expressive", N, N, 1, N},
    {"Cloud Burst", N, N, 1, N},
    {"CornflowerBlue Expressive", N, -35, 1, N},
    {"Dark Outlet", N, N, 1, N},
    {"Dark Outlet 2", N, N, 1, N},
    {"Dark Outlet LE", N, N, 1, N},
    {"Dark Outlet LE 2", N, N, 1, N},
    {"Fiord", N, -40, N, -10},
    {"Fiord Flat", N, -90, 1, -55},
    {"Flat UI Light", N, -30, 1, 10},
    {"Gainsboro Sky Light", N, -90, N, -10},
    {"Gainsboro Sky Light 2", N, -90, N, -10},
    {"Glossy 2", 1, N, N, N},
    {"Lovender", N, -50, 1, -5},
    {"Lucky Point", N, N, 1, N},
    {"Madang", N, -90, 1, -5},
    {"Madison Dark", N, 60, N, 10},
    {"Material Black Pearl", N, N, 1, 5},
    {"Material Black Pearl 2", N, N, 1, 5},
    {"Material Oxford Blue", N, N, 1, -10},
    {"Material Oxford Blue 2", N, N, 1, -10},
    {"Material Oxford Blue SE", N, N, 1, -10},
    {"Material Patterns Blue", N, -60, 1, N},
    {"Material White Smoke", N, -30, 1, 10},
    {"Material White Smoke 2", N, -30, 1, 10},
    {"Material White Texture", N, -30, 1, 10},
    {"Night Rider", N, N, 1, N},
    {"Night Rider 2", N, N, 1, N},
    {"Paradiso", N, -40, 1, N},
    {"Puerto Rico", N, -70, 1, 25},
    {"Quartz", N, -70, 1, -10},
    {"Quartz Flat", N, -70, 1, -10},
    {"Regal Blue", N, N, 1, N},
    {"Regal Blue LE", N, 20, 1, 20},
    {"Sienna Green Light", N, -45, 1, N},
    {"Sienna Green Light LB", N, -45, 1, N},
    {"Sky 2", N, -90, 1, N},
    {"Solitude", N, -60, 1, N},
    {"Solitude DB", N, -60, 1, N},
    {"Stellar", N, 25, 1, N},
    {"Stellar Dark", N, 25, 1, N},
    {"Wedgewood Light", N, -35, N, 10},
    {"Windows10 BlackPearl", N, N, 1, N},
    {"Windows10 Blue Whale", N, N, 1, -50},
    {"Windows10 Blue Whale LE", N, N, 1, 10},
    {"Windows10 Clear Day", N, -55, 1, -10},
    {"Windows10 Malibu", N, -45, 1, N},
    {"Windows10 Media", N, N, 1, N},
    {"Windows10 Media 2", N, N, 1, N},
    {"Windows10 Office Dark", N, N, 1, N},
    {"Windows10 Office Dark2", N, N, 1, N},
    {"Windows10 Office Light", N, -20, 1, 10},
    {"Windows10 Office Light 2", N, -20, 1, 10},
    {"Windows10 OxfordBlue", N, N, 1, -35},
    {"Windows10 Solitude", N, -30, 1, N},
    {"Windows10 Vulcan", N, N, 1, N},
    {"Windows10 Vulcan LE", N, N, 1, N},
    {"Windows10 WhiteSmoke", N, -30, 1, 10},
    {"Windows10 Zodiac", N, 30, 1, N},
    {"Windows10 Zodiac 2", N, 30, 1, N},
    {"Zircon", N, -90, 1, N},
    {"Zircon SE", N, -90, 1, N},
    {"Zodiac", N, 30, 1, N},
    {"Zodiac LE", N, 30, 1, N},
};

// The fixed colours of selected fixed-cell text for styles whose tuning value is 0; the names
// match exactly, letter case included.
struct TFixedTextColour {
  const char* Name;
  TColor Color;
};
constexpr TFixedTextColour kFixedTextColours[] = {
    {"Aqua Graphite", static_cast<TColor>(0x00FFAC00)}, {"Golden Graphite", static_cast<TColor>(0x0000ACFF)},
    {"Ruby Graphite", static_cast<TColor>(0x000000FF)}, {"Amakrits", static_cast<TColor>(0x00B1C254)},
    {"Cobalt XEMedia", static_cast<TColor>(0x00B87727)}, {"Auric", static_cast<TColor>(0x0055C4D7)},
    {"Turquoise Gray", static_cast<TColor>(0x00DFAE26)}, {"Sterling", static_cast<TColor>(0x00B19E89)},
    {"Black Rock", static_cast<TColor>(0x00B2A36A)},
};

// The value of a style's line; 0 for a missing list, a missing name or a value that is no
// integer.
Integer StyleTuningValue(TStringList* list, const String& styleName) {
  if (!list) return 0;
  const Integer index = list->IndexOfName(styleName);
  if (index < 0) return 0;
  Integer value = 0;
  return TryStrToInt(list->ValueFromIndex(index), value) ? value : 0;
}

void SetStyleTuningValue(TStringList* list, const String& styleName, Integer value) {
  if (list) list->SetValues(styleName, IntToStr(value));
}

String ApplicationStyleName() {
  TCustomStyleServices* style = TStyleManager::ActiveStyle();
  return style ? style->Name() : String(TStyleManager::SystemStyleName);
}

}  // namespace

// ---- Class set-up ----

void TVnCustomDBGrid::CreateStyleTuning() {
  if (FCellFrameStyles) return;
  FCellFrameStyles = TStringList::Create();
  FFixedTextStyles = TStringList::Create();
  FSelectRowStyles = TStringList::Create();
  FFlatStyles = TStringList::Create();
  FSystemStyleEnabled = true;

  const String system = TStyleManager::SystemStyleName;
  if (VktGraph::IsWin11()) {
    const bool unicode15 = UnicodeData15Available();
    SetCellFrameStyle(system, unicode15 ? 0 : 4);
    SetSelectRowStyle(system, unicode15 ? 80 : 20);
  }
  if (VktGraph::IsWin08()) SetFlatStyle(system, true);

  for (const TStyleTuningLine& line : kStyleTuningLines) {
    if (line.CellFrame != kNoTuning) SetCellFrameStyle(line.Name, line.CellFrame);
    if (line.FixedText != kNoTuning) SetFixedTextStyle(line.Name, line.FixedText);
    if (line.Flat != kNoTuning) SetFlatStyle(line.Name, line.Flat != 0);
    if (line.SelectRow != kNoTuning) SetSelectRowStyle(line.Name, line.SelectRow);
  }
}

void TVnCustomDBGrid::DestroyStyleTuning() {
  FreeAndNil(FFlatStyles);
  FreeAndNil(FCellFrameStyles);
  FreeAndNil(FFixedTextStyles);
  FreeAndNil(FSelectRowStyles);
}

// ---- Per style name ----

Integer TVnCustomDBGrid::GetCellFrameStyle(const String& styleName) {
  return StyleTuningValue(FCellFrameStyles, styleName);
}
void TVnCustomDBGrid::SetCellFrameStyle(const String& styleName, Integer value) {
  SetStyleTuningValue(FCellFrameStyles, styleName, value);
}
Integer TVnCustomDBGrid::GetFixedTextStyle(const String& styleName) {
  return StyleTuningValue(FFixedTextStyles, styleName);
}
void TVnCustomDBGrid::SetFixedTextStyle(const String& styleName, Integer value) {
  SetStyleTuningValue(FFixedTextStyles, styleName, value);
}
Integer TVnCustomDBGrid::GetSelectRowStyle(const String& styleName) {
  return StyleTuningValue(FSelectRowStyles, styleName);
}
void TVnCustomDBGrid::SetSelectRowStyle(const String& styleName, Integer value) {
  SetStyleTuningValue(FSelectRowStyles, styleName, value);
}
bool TVnCustomDBGrid::GetFlatStyle(const String& styleName) { return StyleTuningValue(FFlatStyles, styleName) != 0; }
void TVnCustomDBGrid::SetFlatStyle(const String& styleName, bool value) {
  SetStyleTuningValue(FFlatStyles, styleName, value ? 1 : 0);
}

// ---- The application style ----

Integer TVnCustomDBGrid::GetCellFrameActiveStyle() { return GetCellFrameStyle(ApplicationStyleName()); }
Integer TVnCustomDBGrid::GetFixedTextActiveStyle() { return GetFixedTextStyle(ApplicationStyleName()); }
Integer TVnCustomDBGrid::GetSelectRowActiveStyle() { return GetSelectRowStyle(ApplicationStyleName()); }
bool TVnCustomDBGrid::GetFlatActiveStyle() { return GetFlatStyle(ApplicationStyleName()); }
void TVnCustomDBGrid::SetCellFrameActiveStyle(Integer value) { SetCellFrameStyle(ApplicationStyleName(), value); }
void TVnCustomDBGrid::SetFixedTextActiveStyle(Integer value) { SetFixedTextStyle(ApplicationStyleName(), value); }
void TVnCustomDBGrid::SetSelectRowActiveStyle(Integer value) { SetSelectRowStyle(ApplicationStyleName(), value); }
void TVnCustomDBGrid::SetFlatActiveStyle(bool value) { SetFlatStyle(ApplicationStyleName(), value); }

// ---- The grid's style ----

String TVnCustomDBGrid::GetActiveStyleName() const {
  return StyleName().empty() ? ApplicationStyleName() : StyleName();
}

void TVnCustomDBGrid::GetCellFrameRect(TRect& cellRect) const {
  const Integer grow = GetCellFrameStyle(GetActiveStyleName());
  InflateRect(cellRect, grow, grow);
}

TColor TVnCustomDBGrid::GetFixedTextSelected() {
  const TColor highlight = StyleServices(this)->GetSystemColor(clHighlight);
  const String styleName = GetActiveStyleName();
  const Integer factor = GetFixedTextStyle(styleName);
  if (factor != 0) return VktGraph::TVkGradient::ShadowColor(highlight, factor);
  for (const TFixedTextColour& entry : kFixedTextColours)
    if (styleName == entry.Name) return entry.Color;
  return highlight;
}

TColor TVnCustomDBGrid::GetSelectRowSelected() {
  const TColor highlight = StyleServices(this)->GetSystemColor(clHighlight);
  const Integer factor = GetSelectRowStyle(GetActiveStyleName());
  return factor != 0 ? VktGraph::TVkGradient::ShadowColor(highlight, factor) : highlight;
}

bool TVnCustomDBGrid::IsFlatStyle() const { return GetFlatStyle(GetActiveStyleName()); }

}  // namespace VnDBGrids
