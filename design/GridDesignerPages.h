// The grid designer's pages as data: one row for every control that a page's property list
// binds, in the order the list adds its items, with the caption, the group box that holds it and
// the arguments of its item. The stored form TVnDBGridDesigner is generated from these rows at
// build time (resources/designgen) and the page lists bind the form's controls by walking them,
// so a control and its binding cannot drift apart.
//
// Plain data without the platform: the form generator links this file alone.
#pragma once
#include <span>
#include <string>
#include <vector>

namespace IDEDesigner {

// The designer's pages, the grid pages in their stored order, then the Columns page and the
// column pages in theirs.
enum TDesignerPage : int {
  pgLayout, pgSpaces, pgSettings, pgToolMenu, pgDesign, pgColors, pgFonts, pgControl1, pgControl2, pgFilter,
  pgSearch, pgTotals, pgScrollBars, pgHints, pgLinks, pgColumns,
  pgColumn, pgColumnTitle, pgColumnTotal, pgColumnControl, pgColumnEditor, pgColumnFilter, pgColumnPickList,
  pgColumnLookup, pgColumnLinks
};
constexpr int DesignerPageCount = pgColumnLinks + 1;
constexpr int GridPageCount = pgColumns;  // the grid pages before Columns
// A row's sheet when it is its page's own.
constexpr TDesignerPage pgOwnSheet = static_cast<TDesignerPage>(-1);

// How a row binds its control; the control's class follows from it (RowControlClass).
enum TRowKind {
  rkNone,        // a group box standing for an object property
  rkValue, rkBool, rkGray, rkElem, rkEnum, rkCurs, rkLink, rkFontName, rkFontSize, rkFontColor, rkBackColor,
  rkColor, rkText, rkChar, rkMemo, rkFieldName, rkSwitch, rkSelect,
  // The grid list layer's own kinds.
  rkTotalName, rkVnColumnFieldName, rkVnColumnFormat, rkVnColumnLookupFieldName, rkVnColumnTitleColor,
  rkVnColumnTitleImageIndex, rkVnColumnTotalColor, rkVnColumnTotalFieldName, rkVnColumnTotalFormat,
  rkVnColumnTotalImageIndex, rkVnDBGridFixedColor, rkVnDBGridImageIndex, rkCollection,
  rkUnbound,     // a check box that no list binds (kept hidden)
  rkNotice       // a label naming the control of a caption-less row
};

// The rows are written with designated initialisers; a field left out keeps its default.
struct TPageRow {
  TDesignerPage Page;                  // the list that binds the row
  TDesignerPage Sheet = pgOwnSheet;    // the sheet the control sits on, when another page's
  TRowKind Kind = rkNone;
  const char* Path = "";               // the property path; the item's name for Switch and Select
  const char* Caption = "";            // label or check box caption; the group box caption for rkNone
  const char* Group = "";              // the holding group box's caption; "" on the sheet
  const char* Element = "";            // rkElem: the set element
  bool Inverted = false;
  int Min = 0, Max = 0;                // rkValue
  // rkColor: the default and none colours (a colour name, or a name the grid answers);
  // a caption-less rkElem: the path of the colour box it belongs to.
  const char* Color1 = "";
  const char* Color2 = "";
  // rkSwitch: the two group boxes it switches; rkTotalName: the group box its check box shows
  // and the two it hides.
  const char* Group1 = "";
  const char* Group2 = "";
  const char* Group3 = "";
  const char* Hint = "";               // rkSwitch, rkSelect: the main hint
  bool Checked = false;                // rkSwitch: the initial state

  // The sheet the control sits on.
  TDesignerPage SheetPage() const { return Sheet == pgOwnSheet ? Page : Sheet; }
};

// Every row of every page, page after page.
std::span<const TPageRow> DesignerPageRows();
// The rows of one page's list (or, with bySheet, of the controls on one sheet).
std::vector<const TPageRow*> PageRows(TDesignerPage page, bool bySheet = false);

// Names of the form's components.
const char* PageSheetName(TDesignerPage page);     // "LayoutTabSheet"
const char* PageCaption(TDesignerPage page);       // "Layout"
const char* PageListClassName(TDesignerPage page); // "TLayoutPropList"
// The row's control: sheet prefix, path or element, and the class's suffix ("DesignOptionsdgTitlesCheckBox").
std::string RowControlName(const TPageRow& row);
// The group box with this caption on the page's sheet ("DesignFixedrowsGroupBox").
std::string GroupBoxName(TDesignerPage sheet, const std::string& caption);
// The caption-less check box of the total chooser.
std::string TotalNameCheckBoxName();
// "TCheckBox", "TComboBox", "TColorBox", "TEdit", "TMemo", "TGroupBox", "TLabel".
const char* RowControlClass(TRowKind kind);
// Whether the row's control carries a caption label beside it.
bool RowHasLabel(const TPageRow& row);

}  // namespace IDEDesigner
