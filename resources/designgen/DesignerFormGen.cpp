// Writes the stored form TVnDBGridDesigner (a form file) from the grid designer's page rows
// (design/GridDesignerPages.h): every sheet, group box, control, caption label and up-down, laid
// out in columns so that nothing overlaps or leaves its group, a bevel line under each run of
// check boxes that other controls follow, and the window sized to the largest page.
//
//   designer_formgen <output .dfm>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "design/GridDesignerPages.h"

using namespace IDEDesigner;

namespace {

// ---- Sizes at 96 dpi (the default font, Tahoma 8) ----------------------------------------------
constexpr int CharWidth = 7;        // generous: captions must never be cut
constexpr int CheckHeight = 17;
constexpr int LabelHeight = 13;
constexpr int LabelGap = 2;         // between a caption label and its control
constexpr int EditHeight = 21;
constexpr int ItemGap = 5;
constexpr int BoxPadLeft = 10, BoxPadTop = 20, BoxPadRight = 10, BoxPadBottom = 8;
constexpr int ColumnGap = 14;
constexpr int PartnerGap = 6;       // between a number box and the caption-less one beside it
constexpr int SpinWidth = 17;
constexpr int SheetMargin = 6;
constexpr int GroupGap = 6;
constexpr int RuleSpace = 2 + ItemGap;  // a bevel line and the gap below it
constexpr int ColumnBarHeight = 48;  // the " Column " group above the column pages
// The tallest a group may grow on a page before its items wrap into another column.
constexpr int GridSheetHeight = 404;
constexpr int ColumnSheetHeight = GridSheetHeight - ColumnBarHeight - 2 * SheetMargin - 34;

int TextWidth(const std::string& text) { return CharWidth * static_cast<int>(text.size()); }

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "''";
    else out += c;
  }
  return out + "'";
}

// A component of the form with its children, placed relative to its parent's client area.
struct TNode {
  std::string Name, Class;
  std::vector<std::pair<std::string, std::string>> Props;  // name, value as written
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::unique_ptr<TNode>> Children;
  TNode* Add(std::string name, std::string cls) {
    Children.push_back(std::make_unique<TNode>());
    Children.back()->Name = std::move(name);
    Children.back()->Class = std::move(cls);
    return Children.back().get();
  }
  void Prop(const std::string& name, const std::string& value) { Props.emplace_back(name, value); }
  void Bounds(int l, int t, int w, int h) { Left = l, Top = t, Width = w, Height = h; }
};

void Write(std::ostream& out, const TNode& node, int depth, bool inherited = false) {
  const std::string pad(depth * 2, ' ');
  out << pad << (inherited ? "inherited " : "object ") << node.Name << ": " << node.Class << "\n";
  if (node.Width > 0) {
    out << pad << "  Left = " << node.Left << "\n" << pad << "  Top = " << node.Top << "\n";
    out << pad << "  Width = " << node.Width << "\n" << pad << "  Height = " << node.Height << "\n";
  }
  for (auto& [name, value] : node.Props) out << pad << "  " << name << " = " << value << "\n";
  for (auto& child : node.Children) Write(out, *child, depth + 1);
  out << pad << "end\n";
}

// ---- Layout of a page -----------------------------------------------------------------------------

// One thing placed in a group's column flow: a control (with its label, up-down and companion
// check box), a nested group box or a scroll box of check boxes.
struct TItem {
  const TPageRow* Row = nullptr;       // a control's row
  const TPageRow* Companion = nullptr; // a caption-less check box placed before the control
  const TPageRow* Partner = nullptr;   // a caption-less number box placed after it, under its label
  struct TGroup* Nested = nullptr;
  bool RuleAbove = false;              // a bevel line above, closing the check boxes before it
  int Width = 0, Height = 0;
};

struct TGroup {
  std::string Caption;
  std::string Name;
  std::string Class = "TGroupBox";
  TGroup* Parent = nullptr;
  std::vector<TItem> Items;
  int Width = 0, Height = 0;
  bool Hidden = false;
  // Positions of the items (client coordinates of this group) and the widths of the columns
  // they sit in, filled by Measure.
  std::vector<std::pair<int, int>> Places;
  std::vector<int> ColumnWidths;
  TNode* Node = nullptr;
};

bool IsCheckBox(const TPageRow& row) { return std::string(RowControlClass(row.Kind)) == "TCheckBox"; }

int ControlWidth(const TPageRow& row) {
  const std::string cls = RowControlClass(row.Kind);
  if (cls == "TCheckBox") return std::max(20 + TextWidth(row.Caption), 20);
  if (cls == "TMemo") return 220;
  if (cls == "TLabel") return TextWidth(row.Caption);
  // Wide enough for the longest number of the range ("-2147483648"), with the edit's margins.
  if (row.Kind == rkValue || row.Kind == rkFontSize) {
    const long long widest = std::max(std::llabs(row.Min), std::llabs(row.Max));
    const int chars = static_cast<int>(std::to_string(widest).size()) + (row.Min < 0 ? 1 : 0);
    return std::max(80, CharWidth * chars + 16);
  }
  if (row.Kind == rkChar) return 40;
  return 160;
}

int ControlHeight(const TPageRow& row) {
  const std::string cls = RowControlClass(row.Kind);
  if (cls == "TCheckBox") return CheckHeight;
  if (cls == "TMemo") return 88;
  if (cls == "TLabel") return LabelHeight;
  return EditHeight;
}

void MeasureItem(TItem& item) {
  if (item.Nested) {
    item.Width = item.Nested->Width;
    item.Height = item.Nested->Height;
    return;
  }
  const TPageRow& row = *item.Row;
  int w = ControlWidth(row) + (row.Kind == rkValue || row.Kind == rkFontSize ? SpinWidth : 0);
  if (item.Companion) w += 20;
  if (item.Partner) w += PartnerGap + ControlWidth(*item.Partner) + SpinWidth;
  int h = ControlHeight(row);
  if (RowHasLabel(row)) {
    w = std::max(w, TextWidth(row.Caption) + (item.Companion ? 20 : 0));
    h += LabelHeight + LabelGap;
  }
  item.Width = w;
  item.Height = h + (item.RuleAbove ? RuleSpace : 0);
}

// Lays the items out top-down, wrapping into further columns past maxHeight.
void Measure(TGroup& group, int maxHeight) {
  for (TItem& item : group.Items)
    if (item.Nested) Measure(*item.Nested, maxHeight - BoxPadTop - BoxPadBottom);
  for (TItem& item : group.Items) MeasureItem(item);
  const bool box = group.Class == "TGroupBox";
  const int padTop = box ? BoxPadTop : 4, padLeft = box ? BoxPadLeft : 4;
  const int limit = maxHeight - padTop - (box ? BoxPadBottom : 4);
  int x = padLeft, y = padTop, columnWidth = 0, bottom = padTop, right = padLeft;
  group.Places.clear();
  group.ColumnWidths.clear();
  for (TItem& item : group.Items) {
    if (y > padTop && y + item.Height > padTop + limit) {
      group.ColumnWidths.resize(group.Places.size(), columnWidth);
      x += columnWidth + ColumnGap;
      y = padTop;
      columnWidth = 0;
    }
    group.Places.emplace_back(x, y);
    columnWidth = std::max(columnWidth, item.Width);
    bottom = std::max(bottom, y + item.Height);
    right = std::max(right, x + item.Width);
    y += item.Height + ItemGap;
  }
  group.ColumnWidths.resize(group.Places.size(), columnWidth);
  group.Width = std::max(right + (box ? BoxPadRight : 4), TextWidth(group.Caption) + 24);
  group.Height = bottom + (box ? BoxPadBottom : 4);
}

struct TPageLayout {
  TDesignerPage Page;
  std::vector<std::unique_ptr<TGroup>> Groups;  // every group box of the sheet
  std::vector<TGroup*> Top;                     // those directly on the sheet, in order
  std::vector<const TPageRow*> Loose;           // controls directly on the sheet (switch boxes)
  std::map<std::string, TGroup*> ByCaption;
  int Width = 0, Height = 0;

  TGroup* Group(const std::string& caption, TGroup* parent) {
    if (auto it = ByCaption.find(caption); it != ByCaption.end()) return it->second;
    Groups.push_back(std::make_unique<TGroup>());
    TGroup* group = Groups.back().get();
    group->Caption = caption;
    group->Name = GroupBoxName(Page, caption);
    group->Parent = parent;
    ByCaption[caption] = group;
    if (parent) {
      TItem item;
      item.Nested = group;
      parent->Items.push_back(item);
    } else {
      Top.push_back(group);
    }
    return group;
  }
};

void BuildPage(TPageLayout& page) {
  const std::vector<const TPageRow*> rows = PageRows(page.Page, true);
  // Group boxes first, so that a group named by a switch before its own row comes in its place.
  for (const TPageRow* row : rows) {
    if (row->Kind == rkNone) {
      TGroup* parent = *row->Group ? page.Group(row->Group, nullptr) : nullptr;
      page.Group(row->Caption, parent);
    } else if (row->Kind == rkSwitch) {
      page.Group(row->Group1, nullptr);
      page.Group(row->Group2, nullptr);
    } else if (row->Kind == rkTotalName) {
      page.Group(row->Group2, nullptr);
      page.Group(row->Group3, nullptr);
      page.Group(row->Group1, nullptr);
      page.Group(row->Group, nullptr);
    } else if (*row->Group) {
      page.Group(row->Group, nullptr);
    }
  }
  std::vector<const TPageRow*> companions;
  TGroup* scroll = nullptr;
  for (const TPageRow* row : rows) {
    if (row->Kind == rkNone) continue;
    // Switch and select boxes take no place in the flow: they sit on the caption of a group box.
    if (row->Kind == rkSwitch || row->Kind == rkSelect || !*row->Group) {
      page.Loose.push_back(row);
      continue;
    }
    TGroup* group = page.ByCaption[row->Group];
    // A set's check boxes that go with a colour box sit before it on its line.
    if (row->Kind == rkElem && !*row->Caption && *row->Color1) {
      companions.push_back(row);
      continue;
    }
    // The settings' options scroll inside a box of their own.
    if (page.Page == pgSettings && std::string(row->Path) == "Settings.Options") {
      if (!scroll) {
        page.Groups.push_back(std::make_unique<TGroup>());
        scroll = page.Groups.back().get();
        scroll->Name = "SettingsOptionsScrollBox";
        scroll->Class = "TScrollBox";
        scroll->Parent = group;
        TItem item;
        item.Nested = scroll;
        group->Items.push_back(item);
      }
      group = scroll;
    }
    // A caption-less number box shares the line and the label of the number box before it
    // ("ImageOffset (X, Y)").
    if (row->Kind == rkValue && !RowHasLabel(*row) && !group->Items.empty() && group->Items.back().Row &&
        group->Items.back().Row->Kind == rkValue && !group->Items.back().Partner) {
      group->Items.back().Partner = row;
      continue;
    }
    TItem item;
    item.Row = row;
    group->Items.push_back(item);
  }
  for (const TPageRow* row : companions)
    for (TItem& item : page.ByCaption[row->Group]->Items)
      if (item.Row && std::string(item.Row->Path) == row->Color1) item.Companion = row;
  // A bevel line closes a run of check boxes in a group before the controls with labels and
  // boxes that follow it.
  for (auto& group : page.Groups)
    for (size_t i = 1; i < group->Items.size(); ++i) {
      const TItem& before = group->Items[i - 1];
      TItem& item = group->Items[i];
      item.RuleAbove = before.Row && IsCheckBox(*before.Row) && item.Row &&
                       !IsCheckBox(*item.Row);
    }
  // The second group of a switch, and the total chooser's result group, start hidden.
  for (const TPageRow* row : rows) {
    if (row->Kind == rkSwitch) page.ByCaption[row->Checked ? row->Group2 : row->Group1]->Hidden = true;
    if (row->Kind == rkTotalName) page.ByCaption[row->Group1]->Hidden = true;
  }
}

// Places the top groups in columns on the sheet; a switch's groups share one place.
void PlacePage(TPageLayout& page, int sheetHeight, std::map<TGroup*, std::pair<int, int>>& places) {
  for (auto& group : page.Groups)
    if (!group->Parent) Measure(*group, sheetHeight - 2 * SheetMargin);
  // Partners: groups shown instead of one another take the larger size.
  std::map<TGroup*, TGroup*> sharesWith;
  for (const TPageRow* row : PageRows(page.Page, true)) {
    if (row->Kind == rkSwitch) {
      TGroup* a = page.ByCaption[row->Group1];
      TGroup* b = page.ByCaption[row->Group2];
      a->Width = b->Width = std::max(a->Width, b->Width);
      a->Height = b->Height = std::max(a->Height, b->Height);
      sharesWith[b] = a;
    }
  }
  TGroup* result = nullptr;
  TGroup* colour = nullptr;
  TGroup* font = nullptr;
  for (const TPageRow* row : PageRows(page.Page, true))
    if (row->Kind == rkTotalName) {
      result = page.ByCaption[row->Group1];
      colour = page.ByCaption[row->Group2];
      font = page.ByCaption[row->Group3];
      const int width = std::max({result->Width, colour->Width, font->Width});
      result->Width = colour->Width = font->Width = width;
      const int stack = colour->Height + GroupGap + font->Height;
      if (result->Height > stack) font->Height += result->Height - stack;
      result->Height = colour->Height + GroupGap + font->Height;
    }
  int x = SheetMargin, y = SheetMargin, columnWidth = 0;
  for (TGroup* group : page.Top) {
    if (sharesWith.count(group) || group == result) continue;
    const bool keepWithPrevious = group == font;
    if (!keepWithPrevious && y > SheetMargin && y + group->Height > sheetHeight - SheetMargin) {
      x += columnWidth + GroupGap;
      y = SheetMargin;
      columnWidth = 0;
    }
    places[group] = {x, y};
    columnWidth = std::max(columnWidth, group->Width);
    y += group->Height + GroupGap;
    page.Width = std::max(page.Width, x + group->Width + SheetMargin);
    page.Height = std::max(page.Height, y - GroupGap + SheetMargin);
  }
  for (auto [b, a] : sharesWith) places[b] = places[a];
  if (result) places[result] = places[colour];
}

// The up-down of a number box, at its right; the box is stored with the up-down's position.
void EmitSpin(TNode* parent, const std::string& editName, int left, int top) {
  for (auto& child : parent->Children)
    if (child->Name == editName) child->Prop("Text", "'0'");
  TNode* spin = parent->Add(editName + "UpDown", "TUpDown");
  spin->Bounds(left, top, SpinWidth, EditHeight);
  spin->Prop("Associate", editName);
}

void EmitGroup(TNode* parent, TGroup& group, int left, int top) {
  TNode* node = parent->Add(group.Name, group.Class);
  group.Node = node;
  node->Bounds(left, top, group.Width, group.Height);
  if (group.Class == "TGroupBox") node->Prop("Caption", Quote(group.Caption));
  if (group.Hidden) node->Prop("Visible", "False");
  for (size_t i = 0; i < group.Items.size(); ++i) {
    TItem& item = group.Items[i];
    auto [x, y] = group.Places[i];
    if (item.Nested) {
      EmitGroup(node, *item.Nested, x, y);
      continue;
    }
    const TPageRow& row = *item.Row;
    if (item.RuleAbove) {
      TNode* rule = node->Add(RowControlName(row) + "Bevel", "TBevel");
      rule->Bounds(x, y, group.ColumnWidths[i], 2);
      rule->Prop("Shape", "bsTopLine");
      y += RuleSpace;
    }
    int cx = x + (item.Companion ? 20 : 0);
    int cy = y;
    if (RowHasLabel(row)) cy += LabelHeight + LabelGap;
    const std::string name = RowControlName(row);
    const std::string cls = RowControlClass(row.Kind);
    if (item.Companion) {
      TNode* check = node->Add(RowControlName(*item.Companion), "TCheckBox");
      check->Bounds(x, cy + 2, 16, CheckHeight);
    }
    TNode* control = node->Add(name, cls);
    control->Bounds(cx, cy, ControlWidth(row), ControlHeight(row));
    if (cls == "TCheckBox" || cls == "TLabel") control->Prop("Caption", Quote(row.Caption));
    if (row.Kind == rkUnbound) control->Prop("Visible", "False");
    if (row.Kind == rkValue || row.Kind == rkFontSize) EmitSpin(node, name, cx + ControlWidth(row), cy);
    if (item.Partner) {
      const std::string partner = RowControlName(*item.Partner);
      const int px = cx + ControlWidth(row) + SpinWidth + PartnerGap;
      node->Add(partner, RowControlClass(item.Partner->Kind))->Bounds(px, cy, ControlWidth(*item.Partner), EditHeight);
      EmitSpin(node, partner, px + ControlWidth(*item.Partner), cy);
    }
    if (RowHasLabel(row)) {
      TNode* label = node->Add(name + "Label", "TLabel");
      label->Bounds(cx, y, TextWidth(row.Caption), LabelHeight);
      label->Prop("Caption", Quote(row.Caption));
      label->Prop("FocusControl", name);
    }
  }
}

// The notice label names the caption-less control of its row.
void LinkNotices(TNode* sheet, const std::vector<const TPageRow*>& rows) {
  for (const TPageRow* row : rows)
    if (row->Kind == rkNotice)
      for (const TPageRow* target : rows)
        if (target != row && target->Kind != rkNotice && std::string(target->Path) == row->Path) {
          std::vector<TNode*> pending{sheet};
          while (!pending.empty()) {
            TNode* node = pending.back();
            pending.pop_back();
            if (node->Name == RowControlName(*row)) node->Prop("FocusControl", RowControlName(*target));
            for (auto& child : node->Children) pending.push_back(child.get());
          }
        }
}

// Fills a sheet; answers its page's layout size.
std::pair<int, int> EmitSheet(TNode* sheetNode, TDesignerPage page, int sheetHeight, int topOffset) {
  TPageLayout layout;
  layout.Page = page;
  BuildPage(layout);
  std::map<TGroup*, std::pair<int, int>> places;
  PlacePage(layout, sheetHeight, places);
  for (auto& group : layout.Groups)
    if (!group->Parent) EmitGroup(sheetNode, *group, places[group.get()].first, places[group.get()].second + topOffset);
  // Controls on the sheet: switch and select boxes over the caption of the group they show.
  for (const TPageRow* row : layout.Loose) {
    TGroup* target = row->Kind == rkSwitch ? layout.ByCaption[row->Group1] : nullptr;
    if (!target) continue;
    auto [gx, gy] = places[target];
    TNode* check = sheetNode->Add(RowControlName(*row), "TCheckBox");
    check->Bounds(gx + 8, gy + topOffset, 16, CheckHeight);
    if (row->Checked) check->Prop("State", "cbChecked");
  }
  for (const TPageRow* row : PageRows(page, true))
    if (row->Kind == rkTotalName) {
      auto [gx, gy] = places[layout.ByCaption[row->Group1]];
      TNode* check = sheetNode->Add(TotalNameCheckBoxName(), "TCheckBox");
      check->Bounds(gx + 8, gy + topOffset, 16, CheckHeight);
    }
  // A select box sits inside its parent group, over the caption of the group box whose row follows it.
  const std::vector<const TPageRow*> rows = PageRows(page, true);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->Kind != rkSelect) continue;
    TGroup* parent = layout.ByCaption[rows[i]->Group];
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[j]->Kind != rkNone) continue;
      TGroup* shown = layout.ByCaption[rows[j]->Caption];
      for (size_t k = 0; k < parent->Items.size(); ++k)
        if (parent->Items[k].Nested == shown) {
          TNode* check = parent->Node->Add(RowControlName(*rows[i]), "TCheckBox");
          check->Bounds(parent->Places[k].first + 8, parent->Places[k].second, 16, CheckHeight);
        }
      break;
    }
  }
  LinkNotices(sheetNode, PageRows(page, true));
  return {layout.Width, layout.Height};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: designer_formgen <output .dfm>\n");
    return 2;
  }
  TNode form;
  form.Name = "VnDBGridDesigner";
  form.Class = "TVnDBGridDesigner";
  TNode panel;
  panel.Name = "Panel1";
  panel.Class = "TPanel";
  TNode* pages = panel.Add("PageControl", "TPageControl");
  pages->Prop("Align", "alClient");
  for (auto [event, handler] : {std::pair{"OnChange", "PageControlChange"}, {"OnDragDrop", "PageControlDragDrop"},
                                {"OnDragOver", "PageControlDragOver"}, {"OnMouseDown", "PageControlMouseDown"}})
    pages->Prop(event, handler);
  int width = 0, height = 0;
  TNode* columnsPages = nullptr;
  for (int p = 0; p <= pgColumns; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    TNode* sheet = pages->Add(PageSheetName(page), "TTabSheet");
    sheet->Prop("Caption", Quote(PageCaption(page)));
    if (page != pgColumns) {
      auto [w, h] = EmitSheet(sheet, page, GridSheetHeight, 0);
      width = std::max(width, w);
      height = std::max(height, h);
      continue;
    }
    TNode* box = sheet->Add("ColumnGroupBox", "TGroupBox");
    box->Bounds(SheetMargin, SheetMargin, 0, ColumnBarHeight);
    box->Prop("Caption", Quote(" Column "));
    TNode* label = box->Add("ColumnDisplayNameLabel", "TLabel");
    label->Bounds(BoxPadLeft, 22, 70, LabelHeight);
    label->Prop("Caption", "'DisplayName'");
    label->Prop("FocusControl", "ColumnDisplayNameComboBox");
    TNode* combo = box->Add("ColumnDisplayNameComboBox", "TComboBox");
    combo->Bounds(BoxPadLeft + 80, 18, 260, EditHeight);
    columnsPages = sheet->Add("ColumnsPageControl", "TPageControl");
    for (auto [event, handler] : {std::pair{"OnChange", "PageControlChange"}, {"OnDragDrop", "PageControlDragDrop"},
                                  {"OnDragOver", "PageControlDragOver"}, {"OnMouseDown", "PageControlMouseDown"}})
      columnsPages->Prop(event, handler);
    int cw = 0, ch = 0;
    for (int c = pgColumn; c < DesignerPageCount; ++c) {
      const auto column = static_cast<TDesignerPage>(c);
      TNode* columnSheet = columnsPages->Add(PageSheetName(column), "TTabSheet");
      columnSheet->Prop("Caption", Quote(PageCaption(column)));
      auto [w, h] = EmitSheet(columnSheet, column, ColumnSheetHeight, 0);
      cw = std::max(cw, w);
      ch = std::max(ch, h);
    }
    // The column pages' control: below the " Column " group, its sheets as large as the largest page.
    const int top = SheetMargin + ColumnBarHeight + SheetMargin;
    columnsPages->Bounds(SheetMargin, top, cw + 8, ch + 34);
    width = std::max(width, cw + 8 + 2 * SheetMargin);
    height = std::max(height, top + ch + 34 + SheetMargin);
  }
  for (auto& child : pages->Children)
    if (child->Name == "ColumnsTabSheet")
      for (auto& c : child->Children)
        if (c->Name == "ColumnGroupBox") c->Width = width - 2 * SheetMargin;
  // The window: tool bar (31) and splitter (3) above, the page control's tabs (two rows at most)
  // and frame around the sheets, the status bar (24) below.
  form.Prop("ClientWidth", std::to_string(width + 8));
  form.Prop("ClientHeight", std::to_string(31 + 3 + height + 52 + 24));
  form.Prop("Caption", "'Varnix Designer'");
  form.Prop("ActiveControl", "PageControl");
  form.Prop("OnCreate", "FormCreate");
  std::ostringstream out;
  out << "inherited " << form.Name << ": " << form.Class << "\n";
  for (auto& [name, value] : form.Props) out << "  " << name << " = " << value << "\n";
  Write(out, panel, 1, true);
  out << "end\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}
