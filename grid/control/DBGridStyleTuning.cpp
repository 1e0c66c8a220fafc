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

// Shared by every grid in the process; null until CreateStyleTuning and again after
// DestroyStyleTuning, while every getter then reads 0 or false through StyleTuningValue.
TStringList* TVnCustomDBGrid::FCellFrameStyles = nullptr;
TStringList* TVnCustomDBGrid::FFixedTextStyles = nullptr;
TStringList* TVnCustomDBGrid::FSelectRowStyles = nullptr;
TStringList* TVnCustomDBGrid::FFlatStyles = nullptr;

namespace {

// One line of the built-in table; kNoTuning: the style has no line in that list.
constexpr Integer kNoTuning = 0x7FFFFFFF;
// Field order is CellFrame, FixedText, Flat, SelectRow, not the order of the lists; each table
// line's four values are read in this order.
struct TStyleTuningLine {
  const char* Name;
  Integer CellFrame, FixedText, Flat, SelectRow;
};

// Read by CreateStyleTuning. Example: a line {name, 2, kNoTuning, 1, -110} puts name=2 in the
// cell-frame list, name=1 in the flat list and name=-110 in the selected-row list, and gives the
// name no fixed-text line, so its fixed-text value reads 0. A later line for the same name would
// replace each value it gives.
constexpr TStyleTuningLine kStyleTuningLines[] = {
    {"Aqua Light Slate", kNoTuning, -90, kNoTuning, kNoTuning},
    {"Emerald Light Slate", kNoTuning, -90, kNoTuning, kNoTuning},
    {"Aqua Graphite", 1, kNoTuning, kNoTuning, kNoTuning},
    {"Golden Graphite", 1, kNoTuning, kNoTuning, kNoTuning},
    {"Ruby Graphite", 1, kNoTuning, kNoTuning, kNoTuning},
    {"Amethyst Kamri", kNoTuning, -25, kNoTuning, kNoTuning},
    {"Sapphire Kamri", kNoTuning, -25, kNoTuning, kNoTuning},
    {"Smokey Quartz Kamri", kNoTuning, -25, kNoTuning, kNoTuning},
    {"Iceberg Classico", kNoTuning, -90, kNoTuning, 10},
    {"Lavender Classico", kNoTuning, -90, kNoTuning, 10},
    {"Slate Classico", kNoTuning, -90, kNoTuning, 10},
    {"Cyan Dusk", kNoTuning, -100, kNoTuning, kNoTuning},
    {"Cyan Night", kNoTuning, -50, kNoTuning, kNoTuning},
    {"Amakrits", 2, kNoTuning, 1, -110},
    {"Auric", 1, kNoTuning, kNoTuning, -75},
    {"Carbon", 1, 25, kNoTuning, kNoTuning},
    {"Charcoal Dark Slate", kNoTuning, 50, kNoTuning, kNoTuning},
    {"Metro Green", kNoTuning, -10, 1, kNoTuning},
    {"Metro Blue", kNoTuning, 20, 1, kNoTuning},
    {"Metro Black", kNoTuning, -20, 1, kNoTuning},
    {"Light", kNoTuning, -90, 1, kNoTuning},
    {"Silver", kNoTuning, -90, kNoTuning, 15},
    {"Luna", kNoTuning, -90, kNoTuning, 15},
    {"Obsidian", kNoTuning, kNoTuning, kNoTuning, 15},
    {"Metropolis UI Green", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Metropolis UI Blue", kNoTuning, 20, 1, kNoTuning},
    {"Metropolis UI Dark", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Metropolis UI Black", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Glossy", 1, kNoTuning, kNoTuning, kNoTuning},
    {"TabletDark", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Jet", kNoTuning, kNoTuning, kNoTuning, -60},
    {"Diamond", kNoTuning, -50, kNoTuning, kNoTuning},
    {"Sterling", kNoTuning, -120, kNoTuning, -50},
    {"Coral", kNoTuning, -50, 1, kNoTuning},
    {"Emerald", kNoTuning, -40, 1, kNoTuning},
    {"Glow", kNoTuning, kNoTuning, 1, -60},
    {"Sky", kNoTuning, -90, kNoTuning, kNoTuning},
    {"Tablet Light", kNoTuning, -50, 1, kNoTuning},
    {"Radiant", kNoTuning, -120, 1, kNoTuning},
    {"Vapor", kNoTuning, -30, 1, -110},
    {"Windows10", kNoTuning, -100, 1, kNoTuning},
    {"Copper", kNoTuning, -90, 1, kNoTuning},
    {"Onyx Blue", kNoTuning, 30, kNoTuning, kNoTuning},
    {"Windows10 Blue", kNoTuning, 40, 1, kNoTuning},
    {"Windows10 Dark", kNoTuning, kNoTuning, 1, kNoTuning},
    {"CopperDark", kNoTuning, 50, 1, kNoTuning},
    {"Windows10 Green", kNoTuning, 40, 1, -40},
    {"Windows10 Purple", kNoTuning, 40, 1, kNoTuning},
    {"Windows10 SlateGray", kNoTuning, kNoTuning, 1, -60},
    {"Windows10 Charcoal", kNoTuning, 30, 1, kNoTuning},
    {"Windows11 Modern Dark", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows11 Modern Light", kNoTuning, -20, 1, kNoTuning},
    {"Windows11 MineShaft", kNoTuning, 50, 1, kNoTuning},
    {"Windows11 Polar Dark", kNoTuning, 50, 1, kNoTuning},
    {"Windows11 Polar Light", kNoTuning, -45, 1, 15},
    {"Windows11 White Smoke", kNoTuning, -30, 1, 30},
    {"Aqua Light Slate 2", kNoTuning, -90, kNoTuning, kNoTuning},
    {"Black Rock", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Blizzard Blue", kNoTuning, -90, 1, -50},
    {"Blizzard Blue 2", kNoTuning, -90, 1, -50},
    {"Calypso", kNoTuning, kNoTuning, 1, 5},
    {"Calypso LE", kNoTuning, kNoTuning, 1, 5},
    {"Calypso SE", kNoTuning, kNoTuning, 1, 5},
    {"Calypso SLE", kNoTuning, kNoTuning, 1, 5},
    {"Charcoal Expressive", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Cloud Burst", kNoTuning, kNoTuning, 1, kNoTuning},
    {"CornflowerBlue Expressive", kNoTuning, -35, 1, kNoTuning},
    {"Dark Outlet", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Dark Outlet 2", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Dark Outlet LE", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Dark Outlet LE 2", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Fiord", kNoTuning, -40, kNoTuning, -10},
    {"Fiord Flat", kNoTuning, -90, 1, -55},
    {"Flat UI Light", kNoTuning, -30, 1, 10},
    {"Gainsboro Sky Light", kNoTuning, -90, kNoTuning, -10},
    {"Gainsboro Sky Light 2", kNoTuning, -90, kNoTuning, -10},
    {"Glossy 2", 1, kNoTuning, kNoTuning, kNoTuning},
    {"Lovender", kNoTuning, -50, 1, -5},
    {"Lucky Point", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Madang", kNoTuning, -90, 1, -5},
    {"Madison Dark", kNoTuning, 60, kNoTuning, 10},
    {"Material Black Pearl", kNoTuning, kNoTuning, 1, 5},
    {"Material Black Pearl 2", kNoTuning, kNoTuning, 1, 5},
    {"Material Oxford Blue", kNoTuning, kNoTuning, 1, -10},
    {"Material Oxford Blue 2", kNoTuning, kNoTuning, 1, -10},
    {"Material Oxford Blue SE", kNoTuning, kNoTuning, 1, -10},
    {"Material Patterns Blue", kNoTuning, -60, 1, kNoTuning},
    {"Material White Smoke", kNoTuning, -30, 1, 10},
    {"Material White Smoke 2", kNoTuning, -30, 1, 10},
    {"Material White Texture", kNoTuning, -30, 1, 10},
    {"Night Rider", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Night Rider 2", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Paradiso", kNoTuning, -40, 1, kNoTuning},
    {"Puerto Rico", kNoTuning, -70, 1, 25},
    {"Quartz", kNoTuning, -70, 1, -10},
    {"Quartz Flat", kNoTuning, -70, 1, -10},
    {"Regal Blue", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Regal Blue LE", kNoTuning, 20, 1, 20},
    {"Sienna Green Light", kNoTuning, -45, 1, kNoTuning},
    {"Sienna Green Light LB", kNoTuning, -45, 1, kNoTuning},
    {"Sky 2", kNoTuning, -90, 1, kNoTuning},
    {"Solitude", kNoTuning, -60, 1, kNoTuning},
    {"Solitude DB", kNoTuning, -60, 1, kNoTuning},
    {"Stellar", kNoTuning, 25, 1, kNoTuning},
    {"Stellar Dark", kNoTuning, 25, 1, kNoTuning},
    {"Wedgewood Light", kNoTuning, -35, kNoTuning, 10},
    {"Windows10 BlackPearl", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Blue Whale", kNoTuning, kNoTuning, 1, -50},
    {"Windows10 Blue Whale LE", kNoTuning, kNoTuning, 1, 10},
    {"Windows10 Clear Day", kNoTuning, -55, 1, -10},
    {"Windows10 Malibu", kNoTuning, -45, 1, kNoTuning},
    {"Windows10 Media", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Media 2", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Office Dark", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Office Dark2", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Office Light", kNoTuning, -20, 1, 10},
    {"Windows10 Office Light 2", kNoTuning, -20, 1, 10},
    {"Windows10 OxfordBlue", kNoTuning, kNoTuning, 1, -35},
    {"Windows10 Solitude", kNoTuning, -30, 1, kNoTuning},
    {"Windows10 Vulcan", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 Vulcan LE", kNoTuning, kNoTuning, 1, kNoTuning},
    {"Windows10 WhiteSmoke", kNoTuning, -30, 1, 10},
    {"Windows10 Zodiac", kNoTuning, 30, 1, kNoTuning},
    {"Windows10 Zodiac 2", kNoTuning, 30, 1, kNoTuning},
    {"Zircon", kNoTuning, -90, 1, kNoTuning},
    {"Zircon SE", kNoTuning, -90, 1, kNoTuning},
    {"Zodiac", kNoTuning, 30, 1, kNoTuning},
    {"Zodiac LE", kNoTuning, 30, 1, kNoTuning},
};

// The fixed colours of selected fixed-cell text for styles whose tuning value is 0; the names
// match exactly, letter case included.
struct TFixedTextColour {
  const char* Name;
  TColor Color;
};
// Reached only when GetFixedTextStyle gives 0 for the grid's style name, so an entry whose name
// also has a non-zero fixed-text line takes effect only after that value is set to 0.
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
  // 0 before CreateStyleTuning or after DestroyStyleTuning.
  if (!list) return 0;
  // IndexOfName compares by the list's case rule, not case-sensitive by default, unlike the exact
  // match against kFixedTextColours.
  const Integer index = list->IndexOfName(styleName);
  if (index < 0) return 0;
  Integer value = 0;
  // A value that does not parse, such as "name=abc", reads 0, the same as no line.
  return TryStrToInt(list->ValueFromIndex(index), value) ? value : 0;
}

void SetStyleTuningValue(TStringList* list, const String& styleName, Integer value) {
  // SetValues adds "name=value" or replaces the value already there; 0 is stored as "0" and keeps
  // its line. Nothing happens while the lists are not created.
  if (list) list->SetValues(styleName, IntToStr(value));
}

String GridApplicationStyleName() {
  // With no active style the system style's name is used, so the lines CreateStyleTuning gives
  // that name apply.
  TCustomStyleServices* style = TStyleManager::ActiveStyle();
  return style ? style->Name() : String(TStyleManager::SystemStyleName);
}

}  // namespace

// ---- Class set-up ----

void TVnCustomDBGrid::CreateStyleTuning() {
  // A second call does nothing; testing one list is enough because all four are created together
  // here and freed together in DestroyStyleTuning.
  if (FCellFrameStyles) return;
  FCellFrameStyles = TStringList::Create();
  FFixedTextStyles = TStringList::Create();
  FSelectRowStyles = TStringList::Create();
  FFlatStyles = TStringList::Create();
  FSystemStyleEnabled = true;

  // The system style gets lines only from the OS checks below, set before the table, so a table
  // line of the same name would replace them.
  const String system = TStyleManager::SystemStyleName;
  if (VktGraph::IsWin11()) {
    const bool unicode15 = UnicodeData15Available();
    // The two pairs are chosen by UnicodeData15Available alone: with it the cell frame is 0 and
    // the selected row 80, without it 4 and 20.
    SetCellFrameStyle(system, unicode15 ? 0 : 4);
    SetSelectRowStyle(system, unicode15 ? 80 : 20);
  }
  if (VktGraph::IsWin08()) SetFlatStyle(system, true);

  // Fields holding kNoTuning are skipped, so the name gets no line in that list; a Flat value
  // other than 0 is stored as true.
  for (const TStyleTuningLine& line : kStyleTuningLines) {
    if (line.CellFrame != kNoTuning) SetCellFrameStyle(line.Name, line.CellFrame);
    if (line.FixedText != kNoTuning) SetFixedTextStyle(line.Name, line.FixedText);
    if (line.Flat != kNoTuning) SetFlatStyle(line.Name, line.Flat != 0);
    if (line.SelectRow != kNoTuning) SetSelectRowStyle(line.Name, line.SelectRow);
  }
}

void TVnCustomDBGrid::DestroyStyleTuning() {
  // FreeAndNil leaves the pointers null, so getters read 0 afterwards and a later
  // CreateStyleTuning builds the lists anew.
  FreeAndNil(FFlatStyles);
  FreeAndNil(FCellFrameStyles);
  FreeAndNil(FFixedTextStyles);
  FreeAndNil(FSelectRowStyles);
}

// ---- Per style name ----

Integer TVnCustomDBGrid::GetCellFrameStyle(const String& styleName) {
  return StyleTuningValue(FCellFrameStyles, styleName);
}
// The setters do not check the name against any style, so values can be set for a style before it
// is ever active.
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
// The flat list holds 1 or 0, read back as value != 0.
bool TVnCustomDBGrid::GetFlatStyle(const String& styleName) { return StyleTuningValue(FFlatStyles, styleName) != 0; }
void TVnCustomDBGrid::SetFlatStyle(const String& styleName, bool value) {
  SetStyleTuningValue(FFlatStyles, styleName, value ? 1 : 0);
}

// ---- The application style ----

Integer TVnCustomDBGrid::GetCellFrameActiveStyle() { return GetCellFrameStyle(GridApplicationStyleName()); }
// These go by the application's style, not by a grid's own StyleName; a grid with its own style
// reads that name's lines through GetActiveStyleName.
Integer TVnCustomDBGrid::GetFixedTextActiveStyle() { return GetFixedTextStyle(GridApplicationStyleName()); }
Integer TVnCustomDBGrid::GetSelectRowActiveStyle() { return GetSelectRowStyle(GridApplicationStyleName()); }
bool TVnCustomDBGrid::GetFlatActiveStyle() { return GetFlatStyle(GridApplicationStyleName()); }
void TVnCustomDBGrid::SetCellFrameActiveStyle(Integer value) { SetCellFrameStyle(GridApplicationStyleName(), value); }
void TVnCustomDBGrid::SetFixedTextActiveStyle(Integer value) { SetFixedTextStyle(GridApplicationStyleName(), value); }
void TVnCustomDBGrid::SetSelectRowActiveStyle(Integer value) { SetSelectRowStyle(GridApplicationStyleName(), value); }
void TVnCustomDBGrid::SetFlatActiveStyle(bool value) { SetFlatStyle(GridApplicationStyleName(), value); }

// ---- The grid's style ----

String TVnCustomDBGrid::GetActiveStyleName() const {
  // A grid's own StyleName wins; an empty one falls back to the application style, then the system
  // style.
  return StyleName().empty() ? GridApplicationStyleName() : StyleName();
}

void TVnCustomDBGrid::GetCellFrameRect(TRect& cellRect) const {
  // The rect grows by the value on every side: 2 turns a 20×10 rect into 24×14; 0 leaves it as is
  // and a negative value shrinks it.
  const Integer grow = GetCellFrameStyle(GetActiveStyleName());
  InflateRect(cellRect, grow, grow);
}

// Three sources in order: a non-zero fixed-text value shades the highlight colour by that value,
// else an exact name in kFixedTextColours gives its fixed colour, else the plain highlight colour.
TColor TVnCustomDBGrid::GetFixedTextSelected() {
  // The highlight colour comes from this grid's style services, so it follows the grid's own
  // style.
  const TColor highlight = StyleServices(this)->GetSystemColor(clHighlight);
  const String styleName = GetActiveStyleName();
  const Integer factor = GetFixedTextStyle(styleName);
  if (factor != 0) return VktGraph::TVkGradient::ShadowColor(highlight, factor);
  for (const TFixedTextColour& entry : kFixedTextColours)
    if (styleName == entry.Name) return entry.Color;
  return highlight;
}

TColor TVnCustomDBGrid::GetSelectRowSelected() {
  // As GetFixedTextSelected but with no colour table: a missing or 0 value gives the highlight
  // colour unchanged.
  const TColor highlight = StyleServices(this)->GetSystemColor(clHighlight);
  const Integer factor = GetSelectRowStyle(GetActiveStyleName());
  return factor != 0 ? VktGraph::TVkGradient::ShadowColor(highlight, factor) : highlight;
}

// True only for names whose flat line is non-zero; a name with no line reads false.
bool TVnCustomDBGrid::IsFlatStyle() const { return GetFlatStyle(GetActiveStyleName()); }

}  // namespace VnDBGrids
