#include "StateDump.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "GridPage.h"
#include "OrderRecordForm.h"
#include "TreePage.h"
#include "editors/VnDBDataEditors.h"
#include "editors/VnDBDataList.h"
#include "grid/control/ActiveRecordSwitch.h"
#include "grid/model/Column.h"
#include "platform/db/DataLinks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tools/VnDBCtrls.h"
#include "tools/VnDBFilter.h"
#include "tools/VnDBFilterForm.h"
#include "tools/VnDBSearch.h"
#include "tools/VnDBToolMenu.h"

namespace showcase {
using namespace vcl;

namespace {

// A dump's value on one line, whatever the text holds.
std::string OneLine(const String& text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

const char* StateName(TDataSetState state) {
  switch (state) {
    case dsInactive: return "inactive";
    case dsBrowse: return "browse";
    case dsEdit: return "edit";
    case dsInsert: return "insert";
    default: return "other";
  }
}

// The column filter list dropped down now, else nil.
VnDBFilter::TVnDBGridFilterList* OpenFilterList(VnDBGrids::TVnDBGrid* grid) {
  for (Integer i = 0; i < grid->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<VnDBFilter::TVnDBGridFilterList*>(grid->Components(i)))
      if (list->ListVisible()) return list;
  return nullptr;
}

// A name of a place from a text: its letters and digits in lower case ("This year": thisyear).
std::string PlaceName(const String& text) {
  std::string name;
  for (char c : std::string(text))
    if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The data list an editor has dropped down now, else nil.
VnDBDataList::TVnDBPopupDataList* OpenDataList(TWinControl* editor) {
  auto* dropDown = dynamic_cast<VnDBEditor::TVnDBInplaceEditor*>(editor);
  auto* host = dropDown ? dynamic_cast<VnDBDataList::TVnDBGridDataList*>(dropDown->ActiveList()) : nullptr;
  return host ? host->PopupList() : nullptr;
}

// Where a click on a control's rectangle lands: its middle in the desktop's (the window's)
// coordinates.
std::string At(TControl* control, const TRect& r) {
  const TPoint p = control->ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  return std::to_string(p.X) + "," + std::to_string(p.Y);
}
// Where a click on the whole control lands.
std::string At(TControl* control) { return At(control, TRect(0, 0, control->Width(), control->Height())); }

// The grid's filter form while it is the active form, else nil.
VnDBFilter::TVnDBGridFilterForm* OpenFilterForm() {
  return dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(Screen ? Screen->ActiveForm() : nullptr);
}

// The grid's tool menu while it is dropped down, else nil.
VnDBToolMenu::TVnDBGridToolMenu* OpenToolMenu(VnDBGrids::TVnDBGrid* grid) {
  auto* menu = dynamic_cast<VnDBToolMenu::TVnDBGridToolMenu*>(grid->GetToolMenu());
  return menu && menu->IsShowing() ? menu : nullptr;
}

// The items of the open levels of a menu, by their captions in lower case without spaces or
// dots, a submenu's items after its own name: at.toolmenu.close, at.toolmenu.settings.save...
void WriteMenuPlaces(std::ostream& out, TPopupMenu* menu, TMenuItem* parent, const std::string& prefix) {
  for (Integer i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->IsLine() || !item->Visible()) continue;
    const std::string name = PlaceName(item->Caption());
    const TRect r = menu->ItemScreenRect(item);
    if (r.IsEmpty()) continue;
    out << prefix << name << "=" << (r.Left + r.Right) / 2 << "," << (r.Top + r.Bottom) / 2 << "\n";
    if (item->Count() > 0) WriteMenuPlaces(out, menu, item, prefix + name + ".");
  }
}

// Where a driver clicks: the navigator's ends, the tool button in the grid's corner, the titles,
// their filter buttons, the current order's cells of the columns a session works on and the
// first-level items of the open tool menu.
void WritePlaces(std::ostream& out, TShowcaseForm* form) {
  TGridPage* page = form->GridPage();
  VnDBGrids::TVnDBGrid* grid = page->Grid();
  // The corner above the row indicators: as high as the title rows.
  const TRect corner = grid->CellRect(0, 0);
  const TRect cornerBottom = grid->CellRect(0, grid->TitleOffset() - 1);
  out << "at.toolbutton=" << At(grid, TRect(corner.Left, corner.Top, corner.Right, cornerBottom.Bottom)) << "\n";
  // The page and style switchers' buttons, by their places in the lists.
  const std::pair<const char*, VktCtrls::TVkRadioGroup*> switchers[] = {{"page", form->PageSwitcher()},
                                                                         {"style", form->StyleSwitcher()}};
  for (const auto& [name, group] : switchers)
    for (Integer i = 0; i < group->ButtonCount(); ++i) {
      TControl* button = group->Buttons(i);
      out << "at." << name << "." << i << "=" << At(button) << "\n";
    }
  if (VnDBToolMenu::TVnDBGridToolMenu* menu = OpenToolMenu(grid)) WriteMenuPlaces(out, menu, menu->Items(), "at.toolmenu.");
  if (auto* panel = dynamic_cast<VnDBSearch::TVnDBGridSearchPanel*>(grid->SearchPanel()))
    if (grid->SearchPanelVisible()) out << "at.search.filterrows=" << At(panel->OptionBox(VnDBGrids::soFilterRows)) << "\n";
  VnDBCtrls::TVnDBNavigator* navigator = page->Navigator();
  const std::pair<TNavigateBtn, const char*> buttons[] = {{nbFirst, "first"},   {nbPrior, "prior"}, {nbNext, "next"},
                                                          {nbLast, "last"},     {nbInsert, "insert"}, {nbPost, "post"},
                                                          {nbCancel, "cancel"}};
  for (const auto& [kind, name] : buttons) {
    TControl* button = navigator->Buttons(kind);
    out << "at.nav." << name << "=" << At(button) << "\n";
  }
  // The record form's editors a session types into.
  TOrderRecordForm* recordForm = page->RecordForm();
  const std::pair<const char*, TControl*> editors[] = {
      {"status", recordForm->StatusEditor()}, {"date", recordForm->DateEditor()}, {"amount", recordForm->AmountEditor()}};
  for (const auto& [name, editor] : editors) out << "at.recordform." << name << "=" << At(editor) << "\n";
  for (const char* field : {"order_no", "order_date", "state", "status", "customer", "city", "country", "clerk", "product",
                            "amount", "discounted", "tags"}) {
    VnDBGrids::TVnColumn* column = grid->FindColumn(field, 0);
    if (!column || !column->Showing()) continue;
    const Integer raw = grid->DataToRawColumn(column->Index());
    const TRect title = grid->CellRect(raw, grid->TitleOffset() - 1);
    if (title.IsEmpty()) continue;  // scrolled out of the grid's window: no place to click
    // The caption's own line at the bottom: the headers above it (Customer, Address) are not
    // the column's.
    const TRect caption(title.Left, std::max(title.Top, title.Bottom - 12), title.Right, title.Bottom);
    out << "at.title." << field << "=" << At(grid, caption) << "\n";
    out << "at.titlebutton." << field << "=" << At(grid, TRect(caption.Right - 9, caption.Top, caption.Right - 1, caption.Bottom)) << "\n";
    out << "at.cell." << field << "=" << At(grid, grid->CellRect(raw, grid->Row())) << "\n";
  }
  // The name cells of the categories tree's first rows while the trees page shows.
  VnDBGrids::TVnDBGrid* tree = form->TreePage()->CategoryGrid();
  if (VnDBGrids::TVnColumn* name = tree->Showing() ? tree->FindColumn("name", 0) : nullptr)
    for (Integer row = 0; row < std::min<Integer>(tree->DataLink()->RecordCount(), 6); ++row)
      out << "at.tree.category." << row << "="
          << At(tree, tree->CellRect(tree->DataToRawColumn(name->Index()), tree->TitleOffset() + row)) << "\n";
  // The check box of the open filter list's first value.
  if (VnDBFilter::TVnDBGridFilterList* list = OpenFilterList(grid)) {
    VnDBFilter::TVnDBPopupFilterList* popup = list->PopupList();
    const Integer check = popup->DataToRawColumn(VnDBFilter::TVnDBPopupFilterList::CheckCol);
    out << "at.filterlist.tick0=" << At(popup, popup->CellRect(check, popup->TitleOffset())) << "\n";
  }
  // The filter form's period box, its button and OK, and the rows of its open period list by
  // their names (at.period.year, at.period.thisyear...).
  if (VnDBFilter::TVnDBGridFilterForm* filterForm = OpenFilterForm()) {
    VnDBEditor::TVnDBEditor* periods = filterForm->PeriodList();
    out << "at.filterform.periodbutton=" << At(periods, periods->ButtonRect()) << "\n";
    out << "at.filterform.ok=" << At(filterForm->OKButton()) << "\n";
    if (VnDBDataList::TVnDBPopupDataList* list = OpenDataList(periods)) {
      VnDBGrids::TActiveRecordSwitch record(list->DataLink());
      for (Integer row = 0; row < list->DataLink()->RecordCount(); ++row) {
        record.Switch(row);
        const String name = list->DataLink()->DataSet()->FieldByName("ItemName")->AsString();
        out << "at.period." << PlaceName(name) << "=" << At(list, list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + row))
            << "\n";
      }
    }
  }
}

}  // namespace

std::string ShowcaseStateText(TShowcaseForm* form, Integer handledInput) {
  std::ostringstream out;
  TGridPage* page = form->GridPage();
  VnDBGrids::TVnDBGrid* grid = page->Grid();
  TADOQuery* query = page->Query();
  const bool active = query->Active();
  out << "dataset=" << StateName(query->State()) << "\n";
  out << "order=" << (active && !query->IsEmpty() ? OneLine(query->FieldByName("order_no")->AsString()) : "") << "\n";
  out << "records=" << (active ? query->RecordCount() : 0) << "\n";
  out << "bof=" << (active && query->Bof()) << "\neof=" << (active && query->Eof()) << "\n";
  // The rows the grid's window shows, and the current one's place among them.
  out << "rows=" << grid->DataLink()->RecordCount() << "\n";
  out << "row=" << grid->Row() - grid->TitleOffset() << "\n";
  out << "sort=" << OneLine(grid->OrderFields()) << "\n";
  if (VnDBGrids::TVnColumn* customer = grid->FindColumn("customer", 0))
    out << "customerfilter=" << OneLine(customer->FilterList()->CommaText()) << "\n";
  if (VnDBGrids::TVnColumn* date = grid->FindColumn("order_date", 0))
    out << "datefilter=" << OneLine(date->FilterText()) << "\n";
  // The filter form while it is open: the period its box shows and whether its list is down.
  if (VnDBFilter::TVnDBGridFilterForm* filterForm = OpenFilterForm()) {
    out << "filterform.period=" << OneLine(filterForm->PeriodList()->ShownText()) << "\n";
    out << "periodlist=" << (OpenDataList(filterForm->PeriodList()) ? "open" : "closed") << "\n";
  }
  out << "filterlist=" << (OpenFilterList(grid) ? "open" : "closed") << "\n";
  out << "search=" << (grid->SearchPanelVisible() ? "open" : "closed") << "\n";
  // The text typed into the search box, and the text whose rows the grid shows or looks for.
  if (auto* panel = dynamic_cast<VnDBSearch::TVnDBGridSearchPanel*>(grid->SearchPanel()))
    out << "searchbox=" << OneLine(panel->SearchList()->Text()) << "\n";
  out << "searchtext=" << OneLine(grid->Search()->Text()) << "\n";
  // The tool menu while it is open, with the items a click would work.
  if (VnDBToolMenu::TVnDBGridToolMenu* menu = OpenToolMenu(grid)) {
    out << "toolmenu=open\n";
    out << "toolmenu.open=" << (menu->OpenMenuItem()->Enabled() ? 1 : 0) << "\n";
    out << "toolmenu.close=" << (menu->CloseMenuItem()->Enabled() ? 1 : 0) << "\n";
  } else {
    out << "toolmenu=closed\n";
  }
  // What the record form shows of the current order, and whether it can be worked.
  VnDBEditor::TVnDBEditor* customerEditor = page->RecordForm()->CustomerEditor();
  out << "recordform=" << (customerEditor->Enabled() ? 1 : 0) << "\n";
  out << "recordform.customer=" << OneLine(customerEditor->ShownText()) << "\n";
  // The navigator's buttons a click would work.
  VnDBCtrls::TVnDBNavigator* navigator = page->Navigator();
  const char* names[] = {"first", "prior", "next", "last"};
  for (TNavigateBtn kind : {nbFirst, nbPrior, nbNext, nbLast})
    out << "nav." << names[kind] << "=" << (navigator->Buttons(kind)->Enabled() ? 1 : 0) << "\n";
  if (grid->TotalRowCount() > 0) {
    const Integer row = grid->TotalRowCount() - 1;
    if (VnDBGrids::TVnColumn* number = grid->FindColumn("order_no", 0))
      out << "footer=" << OneLine(grid->GetTotalText(number, row, VnDBGrids::tkDisplay)) << "\n";
    if (VnDBGrids::TVnColumn* amount = grid->FindColumn("amount", 0))
      out << "sum=" << OneLine(grid->GetTotalText(amount, row, VnDBGrids::tkDisplay)) << "\n";
  }
  // The current order's cells as the grid shows them.
  if (active && !query->IsEmpty())
    for (const char* field : {"order_date", "status", "amount", "discounted", "tags"})
      if (VnDBGrids::TVnColumn* column = grid->FindColumn(field, 0))
        out << "cell." << field << "=" << OneLine(column->DisplayText()) << "\n";
  TInplaceEdit* editor = grid->InplaceEditor();
  const bool editing = grid->EditorMode() && editor && editor->Visible();
  out << "editor=" << (editing ? 1 : 0) << "\n";
  out << "editortext=" << (editing ? OneLine(editor->Text()) : "") << "\n";
  out << "editorwidth=" << (editing ? editor->Width() : 0) << "\n";
  // The cell editor's data list (a lookup or a pick list) while it is down, and whether a row
  // of it is chosen.
  VnDBDataList::TVnDBPopupDataList* cellList = editing ? OpenDataList(editor) : nullptr;
  out << "celllist=" << (cellList ? "open" : "closed") << "\n";
  out << "celllist.chosen=" << (cellList && cellList->RowChosen() ? 1 : 0) << "\n";
  // An error box or another modal form is the active form while it is open.
  TWinControl* shown = Screen ? Screen->ActiveForm() : nullptr;
  // The grid, the record form's date editor (Alt+D) or another control by its class.
  TWinControl* focused = Screen ? Screen->ActiveControl() : nullptr;
  out << "focus="
      << (!focused                                                   ? std::string()
          : focused == grid || focused == editor                     ? std::string("grid")
          : focused == static_cast<TWinControl*>(page->RecordForm()->DateEditor()) ? std::string("recordform.date")
                                                                     : OneLine(String(focused->ClassName())))
      << "\n";
  out << "activeform=" << (shown ? OneLine(String(shown->ClassName())) : "") << "\n";
  out << "errors=" << Application->ShownExceptions().size() << "\n";
  out << "input=" << handledInput << "\n";
  out << "lasterror="
      << (Application->ShownExceptions().empty() ? "" : OneLine(Application->ShownExceptions().back().Message)) << "\n";
  out << "cursor=" << OneLine(CursorToString(Screen ? Screen->Cursor() : crDefault)) << "\n";
  out << "page=" << form->PageSwitcher()->ItemIndex() << "\n";
  out << "trees.categories=" << StateName(form->TreePage()->Categories()->State()) << "\n";
  const Integer style = form->StyleSwitcher()->ItemIndex();
  out << "style=" << (style >= 0 ? OneLine(form->StyleSwitcher()->Items()->Strings(style)) : std::string()) << "\n";
  WritePlaces(out, form);
  return out.str();
}

TShowcaseStateDump* TShowcaseStateDump::FromEnvironment(TShowcaseForm* form) {
  const char* path = std::getenv("VARNIX_DEMO_STATE");
  if (!path || !*path) return nullptr;
  auto* dump = Create(form);
  dump->Start(form, path);
  return dump;
}

TShowcaseStateDump::~TShowcaseStateDump() {
  if (FTimer) Application->OnMessage = TMessageEvent();
}

void TShowcaseStateDump::Start(TShowcaseForm* form, const std::string& path) {
  FForm = form;
  FPath = path;
  const char* ask = std::getenv("VARNIX_DEMO_STATE_ASKED");
  FOnRequest = ask && std::string(ask) == "1";
  // The timer's messages come in modal loops too: the dump follows an error box while it is open.
  // The clicks and key releases taken from the queue: a driver waits for its input to be
  // handled rather than for a while.
  Application->OnMessage = [this](TMsg& message, bool&) {
    if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP || message.message == WM_KEYUP ||
        message.message == WM_SYSKEYUP)
      ++FInput;
  };
  FTimer = TTimer::Create(this);
  FTimer->SetInterval(40);
  FTimer->SetOnTimer(TNotifyEvent(this, &TShowcaseStateDump::Tick));
  FTimer->SetEnabled(true);
}

// Written beside the file and renamed over it: a reader never sees half a dump.
void TShowcaseStateDump::Tick(TObject*) {
  // Asked for: the state is read only when FILE.ask appears, so that reading it cannot change
  // what the program does meanwhile.
  if (FOnRequest) {
    std::error_code error;
    if (!std::filesystem::remove(FPath + ".ask", error)) return;
    FWritten.clear();
  }
  std::string text;
  try {
    text = ShowcaseStateText(FForm, FInput);
  } catch (const std::exception& e) {
    text = std::string("failed=") + e.what() + "\n";
  }
  if (text == FWritten) return;
  const std::string temporary = FPath + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, FPath, error);
  if (!error) FWritten = text;
}

}  // namespace showcase
