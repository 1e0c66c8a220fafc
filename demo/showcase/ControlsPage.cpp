/*
 * Builds the general-controls page by placing each control at fixed pixel coordinates inside
 * parent through Place<T>, then setting the state it should show. BuildControlsPage runs six
 * builders, each filling one region: columns start at x 8, 216, 400 and 600, and a lists row runs
 * across the first three. BuildPagesAndTools makes one glyph list and shares it among both tool
 * bars, the page control and the found list. Gradients all draw from one shared palette, and
 * UseFlatBackground switches a group's gradient off where the page wants a plain face.
 */
#include "ControlsPage.h"

#include "Placement.h"
#include "base/VktCtrls.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Memo.h"

namespace showcase {
using namespace vcl;
using namespace VktCtrls;

namespace {

// The gradient faces of the page share one palette, so that they read as one family.
constexpr TColor GradientLight = 0xFFF4E8;  // BGR: a pale blue
constexpr TColor GradientDeep = 0xE0B080;
constexpr TColor GradientStep = 0x40A020;   // a green for the filled part of bars

// Turns the gradient on and sets both ends. Each button given a gradient here also has
// SetApplyTheme(false) called just before this.
void UseGradient(TVkGradient* gradient, TColor start, TColor end) {
  gradient->SetActive(true);
  gradient->SetStartColor(start);
  gradient->SetEndColor(end);
}

void BuildButtons(TWinControl* parent) {
  // The left column stacks Buttons and Checks: 8 + 172 + 8 gives the Checks box its top of 188.
  auto* box = Place<TVkGroupBox>(parent, 8, 8, 200, 172, "Buttons");
  UseFlatBackground(box);

  auto* plain = Place<TVkButton>(box, 12, 24, 84, 28, "Default");
  plain->SetDefault(true);
  auto* gradient = Place<TVkButton>(box, 104, 24, 84, 28, "Gradient");
  gradient->SetApplyTheme(false);
  UseGradient(gradient->Gradient(), GradientLight, GradientDeep);

  auto* ok = Place<TVkBitBtn>(box, 12, 60, 84, 28);
  ok->SetKind(bkOK);
  auto* cancel = Place<TVkBitBtn>(box, 104, 60, 84, 28);
  cancel->SetKind(bkCancel);
  cancel->SetEnabled(false);

  // Three speed buttons that act as one choice, the middle one pressed.
  const char* letters[] = {"B", "I", "U"};
  // The three buttons sit at x 12, 40 and 68. Each is 26 wide, leaving a 2 px gap. Sharing
  // GroupIndex 1 is what makes them one choice.
  for (int i = 0; i < 3; ++i) {
    auto* speed = Place<TVkSpeedButton>(box, 12 + i * 28, 98, 26, 26, letters[i]);
    speed->SetGroupIndex(1);
    speed->SetDown(i == 1);
  }
  auto* flat = Place<TVkSpeedButton>(box, 104, 98, 84, 26, "Flat");
  flat->SetFlat(true);

  auto* disabled = Place<TVkButton>(box, 12, 134, 176, 28, "Disabled");
  disabled->SetEnabled(false);
}

void BuildChecks(TWinControl* parent) {
  // On a gradient: the transparent check boxes and radio buttons let it run on behind them.
  auto* box = Place<TVkGroupBox>(parent, 8, 188, 200, 168, "Checks");
  // This group keeps its gradient rather than calling UseFlatBackground, so the transparent checks
  // show it.
  UseGradient(box->Gradient(), GradientLight, GradientDeep);
  // The caption check box turns the group's controls on and off.
  box->CheckBox()->SetAction(VktCtrls::caDisable);
  box->CheckBox()->SetVisible(true);
  // Checked, so the group's controls start out on.
  box->CheckBox()->SetChecked(true);

  auto* checked = Place<TVkCheckBox>(box, 12, 24, 176, 20, "Checked");
  checked->SetChecked(true);
  auto* grayed = Place<TVkCheckBox>(box, 12, 46, 176, 20, "Grayed");
  grayed->SetAllowGrayed(true);
  grayed->SetState(cbGrayed);
  auto* off = Place<TVkCheckBox>(box, 12, 68, 176, 20, "Disabled");
  off->SetChecked(true);
  off->SetEnabled(false);

  auto* chosen = Place<TVkRadioButton>(box, 12, 96, 176, 20, "Selected");
  chosen->SetChecked(true);
  Place<TVkRadioButton>(box, 12, 118, 176, 20, "Not selected");
  auto* offRadio = Place<TVkRadioButton>(box, 12, 140, 176, 20, "Disabled");
  offRadio->SetEnabled(false);
}

void BuildGroups(TWinControl* parent) {
  auto* radios = Place<TVkRadioGroup>(parent, 216, 8, 176, 104, "Radio group");
  UseFlatBackground(radios);
  radios->Items()->Add("First");
  radios->Items()->Add("Second");
  radios->Items()->Add("Third");
  radios->SetItemIndex(1);

  auto* checks = Place<TVkCheckGroup>(parent, 216, 120, 176, 104, "Check group");
  checks->Items()->Add("Bold");
  checks->Items()->Add("Italic");
  checks->Items()->Add("Underline");
  // Read as one bit per item, 0b101 sets bits 0 and 2: Bold and Underline, with Italic left off.
  checks->SetChecked(0b101);
  UseFlatBackground(checks);

  auto* panel = Place<TVkPanel>(parent, 216, 232, 176, 124);
  panel->SetShowCaption(false);
  UseGradient(panel->Gradient(), GradientLight, GradientDeep);
  Place<TVkLabel>(panel, 10, 10, 156, 18, "A label on a gradient");
  auto* text = Place<TVkStaticText>(panel, 10, 36, 156, 22, "Static text, framed");
  text->SetBorderStyle(sbsSingle);
  auto* number = Place<TEdit>(panel, 10, 70, 80, 24);
  // The edit spans x 10 to 90, so the up-down at x 90 sits flush against its right edge.
  auto* upDown = Place<TVkUpDown>(panel, 90, 70, 18, 24);
  upDown->SetMin(0);
  upDown->SetMax(99);
  upDown->SetPosition(42);
  // Range and position are set before the edit is associated, so 42 lies inside 0..99.
  upDown->SetAssociate(number);
  UseGradient(upDown->Gradient(), GradientLight, GradientDeep);
}

void BuildBars(TWinControl* parent) {
  // Height 348 from y 8 ends at 356, the same bottom as Checks (188 + 168) and the panel (232 +
  // 124).
  auto* box = Place<TVkGroupBox>(parent, 400, 8, 192, 348, "Bars and input");
  UseFlatBackground(box);

  Place<TVkLabel>(box, 12, 24, 168, 18, "Track bar");
  auto* track = Place<TVkTrackBar>(box, 8, 42, 176, 36);
  track->SetMax(10);
  track->SetPosition(6);

  Place<TVkLabel>(box, 12, 88, 168, 18, "Progress");
  auto* progress = Place<TVkProgressBar>(box, 12, 108, 168, 18);
  progress->SetPosition(65);
  auto* gradientProgress = Place<TVkProgressBar>(box, 12, 134, 168, 18);
  gradientProgress->SetPosition(40);
  UseGradient(gradientProgress->Gradient(), GradientLight, GradientDeep);
  // The step colour fills the completed part of the bar over the gradient.
  gradientProgress->Gradient()->SetStepColor(GradientStep);

  Place<TVkLabel>(box, 12, 164, 168, 18, "Edit");
  auto* edit = Place<TEdit>(box, 12, 184, 168, 24);
  edit->SetText("Type here");
  auto* readOnly = Place<TEdit>(box, 12, 216, 168, 24);
  readOnly->SetText("Disabled edit");
  readOnly->SetEnabled(false);

  auto* fine = Place<TVkButton>(box, 12, 256, 168, 30, "Gradient, fine frame");
  fine->SetApplyTheme(false);
  fine->SetFine(true);
  UseGradient(fine->Gradient(), GradientLight, GradientDeep);
  auto* flat = Place<TVkButton>(box, 12, 300, 168, 30, "Gradient, flat");
  flat->SetApplyTheme(false);
  flat->SetFlat(true);
  UseGradient(flat->Gradient(), GradientLight, GradientDeep);
}

void BuildLists(TWinControl* parent) {
  // Starts 8 below the columns' common bottom of 356. Width 584 from x 8 ends at 592, the right
  // edge of the Bars column (400 + 192).
  auto* box = Place<TVkGroupBox>(parent, 8, 364, 584, 104, "Lists");
  UseFlatBackground(box);

  auto* size = Place<TComboBox>(box, 12, 24, 150, 21);
  // A list-only combo. The second combo keeps its default style so it accepts typed text.
  size->SetStyle(csDropDownList);
  for (const char* item : {"Small", "Medium", "Large"}) size->Items()->Add(item);
  size->SetItemIndex(1);
  auto* name = Place<TComboBox>(box, 12, 60, 150, 21);
  for (const char* item : {"Apple", "Apricot", "Banana", "Cherry"}) name->Items()->Add(item);
  name->SetText("Type: it completes");

  auto* color = Place<TColorBox>(box, 176, 24, 150, 22);
  color->SetStyle({cbStandardColors, cbExtendedColors, cbCustomColor, cbPrettyNames});
  color->SetSelected(clTeal);

  auto* notes = Place<TMemo>(box, 176, 54, 150, 42);
  notes->SetScrollBars(ssVertical);
  for (const char* line : {"A memo with notes,", "more lines than", "it can show"}) notes->Lines()->Add(line);

  // Name and Price start checked, and Price (index 1) is also the selected row.
  auto* columns = Place<TCheckListBox>(box, 340, 20, 232, 74);
  for (const char* item : {"Name", "Price", "Stock", "Supplier"}) columns->Items()->Add(item);
  columns->SetChecked(0, true);
  columns->SetChecked(1, true);
  columns->SetItemIndex(1);
}

// Small round glyphs in the page's colours for the tool buttons and tabs.
TImageList* MakeGlyphs(TComponent* owner) {
  // Each glyph is 16×16 with a fuchsia background. Fuchsia is passed to AddMasked as the mask
  // colour, so only the circle inset by 2 px shows. Image indices 0 to 4 follow the colour order:
  // green, navy, maroon, teal, olive.
  auto* list = TImageList::Create(owner);
  for (TColor color : {clGreen, clNavy, clMaroon, clTeal, clOlive}) {
    auto* bitmap = TBitmap::Create();
    bitmap->SetSize(16, 16);
    bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    bitmap->Canvas()->FillRect(TRect(0, 0, 16, 16));
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->Pen()->SetColor(color);
    bitmap->Canvas()->Ellipse(TRect(2, 2, 14, 14));
    list->AddMasked(bitmap, clFuchsia);
    bitmap->Free();
  }
  return list;
}

TToolBar* PlaceToolBar(TWinControl* parent, Integer top, TImageList* glyphs, bool captions) {
  auto* bar = Place<TToolBar>(parent, 8, top, 176, 29);
  bar->SetAlign(alNone);  // placed in the group, not along its top
  // Place already gave these bounds; they are set again once alignment is off, so the bar sits
  // here rather than where its alignment put it.
  bar->SetBounds(8, top, 176, 29);
  bar->SetImages(glyphs);
  bar->SetShowCaptions(captions);
  // The image-only bar is flat; the captioned one is not.
  bar->SetFlat(!captions);
  bar->SetAutoSize(true);
  bar->SetShowHint(true);
  struct Button {
    const char* caption;
    TToolButtonStyle style;
    Integer image;
  };
  // Image indices refer to MakeGlyphs' order. The separator and divider use -1 and show no glyph.
  const Button buttons[] = {{"New", tbsButton, 0},      {"Open", tbsDropDown, 1}, {"", tbsSeparator, -1},
                            {"Bold", tbsCheck, 2},      {"Italic", tbsCheck, 3},  {"", tbsDivider, -1},
                            {"Delete", tbsButton, 4}};
  for (const Button& b : buttons) {
    // The captioned bar thus gets New, Bold, Italic, the divider and Delete: five of the seven
    // entries.
    if (captions && (b.style == tbsDropDown || b.style == tbsSeparator)) continue;  // keep the row short
    auto* button = TToolButton::Create(parent);
    button->SetStyle(b.style);
    button->SetCaption(b.caption);
    button->SetHint(b.caption);
    button->SetImageIndex(b.image);
    button->SetToolBar(bar);
    // Entries are matched by caption. In both bars Bold starts down and Delete starts disabled.
    if (String(b.caption) == "Bold") button->SetDown(true);
    if (String(b.caption) == "Delete") button->SetEnabled(false);
  }
  return bar;
}

TPageControl* PlacePages(TWinControl* parent, TRect bounds, std::initializer_list<const char*> captions) {
  // Bounds are given as corners and turned into size: TRect(8, 116, 184, 300) becomes 176 wide and
  // 184 tall. Sheets are added in caption order, so Pages(i) is the i-th caption.
  auto* pages = Place<TPageControl>(parent, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  for (const char* caption : captions) {
    auto* sheet = TTabSheet::Create(parent);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
  }
  return pages;
}

// A report list view as the search page of a tool window would show its finds.
void PlaceFoundList(TWinControl* parent, TImageList* glyphs) {
  // Sized from the sheet's client area at this moment with a 4 px margin on each side; the anchors
  // keep it fitted afterwards.
  auto* list = Place<TListView>(parent, 4, 4, parent->ClientWidth() - 8, parent->ClientHeight() - 8);
  list->SetAnchors({akLeft, akTop, akRight, akBottom});  // the sheet's face stays round it
  list->SetViewStyle(vsReport);
  list->SetRowSelect(true);
  list->SetHideSelection(false);
  list->SetSmallImages(glyphs);
  struct Column {
    const char* caption;
    Integer width;
  };
  for (const Column& c : {Column{"Found", 66}, Column{"Column", 66}}) {
    TListColumn* column = list->Columns()->Add();
    column->SetCaption(c.caption);
    column->SetWidth(c.width);
  }
  struct Row {
    const char* found;
    const char* column;
  };
  // The three rows take glyphs 0, 1 and 2 in turn.
  Integer image = 0;
  for (const Row& r : {Row{"Juniper", "Customer"}, Row{"Delta", "Customer"}, Row{"Oak desk", "Item"}}) {
    TListViewItem* item = list->Items()->Add();
    item->SetCaption(r.found);
    item->SubItems()->Add(r.column);
    item->SetImageIndex(image++);
  }
  // Delta, the second row, starts selected. With HideSelection off, it stays marked without focus.
  list->Items()->Item(1)->SetSelected(true);
}

// A tool bar with images, one with captions, a page control holding another, and tabs that wrap.
void BuildPagesAndTools(TWinControl* parent) {
  auto* box = Place<TVkGroupBox>(parent, 600, 8, 192, 460, "Pages and tools");
  UseFlatBackground(box);
  // The page's room beyond its designed size goes to the pages, the found list's the most.
  box->SetAnchors({akLeft, akTop, akRight, akBottom});
  TImageList* glyphs = MakeGlyphs(box);
  PlaceToolBar(box, 22, glyphs, false);
  // Tops of 22 and 56 leave 5 px between the 29-high bars.
  PlaceToolBar(box, 56, glyphs, true);

  auto* pages = PlacePages(box, TRect(8, 116, 184, 300), {"&Layout", "Colors", "Columns"});
  pages->SetImages(glyphs);
  pages->Pages(0)->SetImageIndex(0);
  pages->SetHotTrack(true);
  // Not anchored at the bottom: extra height goes to the wrapped pages below, not to these.
  pages->SetAnchors({akLeft, akTop, akRight});
  Place<TVkCheckBox>(pages->Pages(0), 8, 8, 150, 20, "Row lines")->SetChecked(true);
  Place<TVkCheckBox>(pages->Pages(0), 8, 32, 150, 20, "Column lines");
  // Nested in the third sheet (Columns). TRect(4, 4, 156, 144) gives it 152×140.
  auto* inner = PlacePages(pages->Pages(2), TRect(4, 4, 156, 144), {"Column", "Title", "Total"});
  inner->SetActivePageIndex(1);
  Place<TVkLabel>(inner->Pages(1), 8, 8, 130, 18, "Nested pages");
  pages->SetActivePageIndex(2);

  auto* wrapped = PlacePages(box, TRect(8, 308, 184, 452), {"Filter", "Search", "Totals", "Hints", "Links"});
  // Five tabs do not fit one row in 176 px; multi-line lets them wrap into rows.
  wrapped->SetMultiLine(true);
  wrapped->SetAnchors({akLeft, akTop, akRight, akBottom});
  wrapped->SetActivePageIndex(1);
  PlaceFoundList(wrapped->Pages(1), glyphs);
}

}  // namespace

// Only the gradient's active flag changes; its colours stay as they were.
void UseFlatBackground(TVkCustomGroupBox* group) { group->Gradient()->SetActive(false); }

// Each builder works at fixed coordinates within parent and uses no other builder's result.
void BuildControlsPage(TWinControl* parent) {
  BuildButtons(parent);
  BuildChecks(parent);
  BuildGroups(parent);
  BuildBars(parent);
  BuildLists(parent);
  BuildPagesAndTools(parent);
}

}  // namespace showcase
