// The filter events of the soak session: the grid's column filters set by the program, the
// filter list dropped from a column's title button (ticks, Select All and Clear All, every value
// or the shown ones, a paste, OK, Cancel, Escape, a click outside) and the filter form reached
// from the list's "Select filter..." entry and answered in its modal loop. Each ends with the
// filter in the columns, so the model checks the records the grid lets through as it does for
// the other filters.
#include <iterator>

#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/soak/SoakSession.h"
#include "tools/VnDBFilter.h"

namespace soaktest {
using VnDBFilter::TVnDBGridFilterForm;
using VnDBFilter::TVnDBGridFilterList;
using VnDBFilter::TVnDBPopupFilterList;

namespace {

// The centre of a rectangle of a control's client area.
TPoint Centre(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The centre of a title cell of the popup (an entry, the check column, the value column).
TPoint PopupTitle(TVnDBPopupFilterList* popup, Integer column) {
  TVnColumn* title = popup->Columns()->GetColumn(column);
  TVnColumn* owner = nullptr;
  return Centre(popup->CalcTitleRect(title, title->Depth(), owner));
}

}  // namespace

void SoakSession::AddFilterEventKinds() {
  FKinds.push_back({"filter text", 2, [this] {
                      static const char* const filters[][2] = {
                          {"amount", "amount > 20"},       {"amount", "amount <= 40"},  {"status", "status <> 'closed'"},
                          {"name", "name LIKE 'Item 1%'"}, {"id", "id > 10"},           {"customer", "customer = 3"},
                          {"name", "name IS NULL"},        {"amount", "amount IS NOT NULL"}};
                      const auto& filter = filters[Random(static_cast<Integer>(std::size(filters)))];
                      Column(filter[0])->SetFilterText(filter[1]);
                    }});
  FKinds.push_back({"filter list by code", 1, [this] {
                      static const char* const lists[] = {"open", "new,open", "closed,returned", "new"};
                      Column("status")->FilterList()->SetCommaText(lists[Random(static_cast<Integer>(std::size(lists)))]);
                    }});
  FKinds.push_back({"clear filters", 2, [this] {
                      for (Integer c = 0; c < FGrid->Columns()->Count(); ++c) {
                        FGrid->Columns()->GetColumn(c)->SetFilterText("");
                        FGrid->Columns()->GetColumn(c)->FilterList()->Clear();
                      }
                    }});
  FKinds.push_back({"filter list", 3, [this] { FilterListSession(); }});
  FKinds.push_back({"filter form", 2, [this] { FilterFormSession(); }});
}

// ---- The filter list ---------------------------------------------------------------------------

TVnDBGridFilterList* SoakSession::OpenFilterList() {
  for (Integer i = 0; i < FGrid->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TVnDBGridFilterList*>(FGrid->Components(i)))
      if (list->ListVisible()) return list;
  return nullptr;
}

TVnDBGridFilterList* SoakSession::DropFilterList() {
  Integer col = 0, row = 0;
  if (!RandomDataCell(col, row)) return nullptr;
  // The application may have set the list up either way: each tick applied or OK applying them,
  // the values of every record or of those shown, the ticked ones first, the grid's selection.
  TVnDBGridFilterOptions options{foListAlignment, foOverlayedList};
  if (Chance(50)) options += foAutoApplyList;
  if (Chance(25)) options += foLoadAllItems;
  if (Chance(25)) options += foCheckedFirst;
  if (Chance(30)) options += foAddSelected;
  FGrid->FilterGrid()->SetOptions(options);
  // The filter button sits at the right end of the title.
  const TRect title = FGrid->CellRect(col, 0);
  Input.Click(FGrid, TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
  Input.Wait(100);
  return OpenFilterList();
}

void SoakSession::WorkInFilterList(Integer steps) {
  for (; steps > 0; --steps) {
    TVnDBGridFilterList* list = OpenFilterList();
    if (!list) return;
    TVnDBPopupFilterList* popup = list->PopupList();
    const Integer rows = std::min(popup->GetVisibleRowCount(), popup->DataLink()->RecordCount());
    switch (Random(8)) {
      case 0:
      case 1:
      case 2:  // ticks or unticks a value
        if (rows > 0) {
          const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::CheckCol),
                                          popup->TitleOffset() + Random(rows));
          Input.Click(popup, Centre(r));
        }
        break;
      case 3:  // the keys: a row down or up, Space to tick it
        Key(Chance(50) ? VK_DOWN : VK_UP);
        Input.Type(" ");
        break;
      case 4: Input.Click(popup, PopupTitle(popup, TVnDBPopupFilterList::ValueCol)); break;  // Select All / Clear All
      case 5: Input.Click(popup, PopupTitle(popup, TVnDBPopupFilterList::CheckCol)); break;  // every value or the shown
      case 6:  // "Remove filter" or "Add selected" when offered
        if (popup->RemoveFilter() && Chance(50))
          Input.Click(popup, PopupTitle(popup, TVnDBPopupFilterList::RemoveFilterCol));
        else if (popup->AddSelected())
          Input.Click(popup, PopupTitle(popup, TVnDBPopupFilterList::AddSelectedCol));
        break;
      default: Key('V', {ssCtrl}); break;  // ticks the values of what was copied
    }
    Input.Wait(600);  // the delayed notice of the changed ticks
  }
}

void SoakSession::CloseFilterList() {
  TVnDBGridFilterList* list = OpenFilterList();
  if (!list) return;
  TVnDBPopupFilterList* popup = list->PopupList();
  switch (Random(5)) {
    case 0:
      if (popup->OKButton()->Visible()) Input.Click(popup->OKButton());
      else Key(VK_RETURN);
      break;
    case 1:
      if (popup->CancelButton()->Visible()) Input.Click(popup->CancelButton());
      else Key(VK_ESCAPE);
      break;
    case 2: Key(VK_RETURN); break;
    case 3: Key(VK_ESCAPE); break;
    default: {  // a click on a cell of the grid closes it without accepting
      Integer col = 0, row = 0;
      if (RandomDataCell(col, row)) Input.Click(FGrid, CellCentre(col, row));
      break;
    }
  }
  Input.Wait(1000);
  // A list left open (an empty filter at the top reopens it) goes with Escape.
  for (Integer i = 0; i < 3 && OpenFilterList(); ++i) Key(VK_ESCAPE);
}

void SoakSession::FilterListSession() {
  if (!DropFilterList()) return;
  WorkInFilterList(1 + Random(4));
  CloseFilterList();
}

// ---- The filter form ---------------------------------------------------------------------------

void SoakSession::FillFilterForm(TVnDBGridFilterForm* form) {
  // Values typed as users type them, some of no use to the field and some written to break out
  // of the value.
  static const char* const odd[] = {"x' OR 'a'='a", "2 OR 1=1", "Item%", "*", "", "new,open", "1,5"};
  auto value = [&] { return Chance(25) ? String(odd[Random(static_cast<Integer>(std::size(odd)))]) : TextFor(form->GetFilterField()); };
  form->ClauseList1()->SetText(IntToStr(Random(fcIsNotEmpty + 1)));
  Input.Type(value());
  if (Chance(40)) {
    form->ClauseList2()->SetText(IntToStr(Random(fcIsNotEmpty + 1)));
    form->ValuesList2()->SetText(value());
    Input.Click(Chance(50) ? form->RadioButton1() : form->RadioButton2());
  }
  if (Chance(15)) Input.Click(form->NOTCheckBox());
  switch (Random(4)) {
    case 0: Input.Click(form->OKButton()); break;
    case 1: Input.Click(form->CancelButton()); break;
    case 2: Key(VK_ESCAPE); break;
    default: Key(VK_RETURN); break;
  }
}

void SoakSession::AnswerModalForm(TCustomForm* form) {
  if (form != FModalForm) {
    FModalForm = form;
    FModalSteps = 0;
  }
  auto* filterForm = dynamic_cast<TVnDBGridFilterForm*>(form);
  if (!filterForm && FModalSteps == 0) FUnexpected.push_back("an unexpected form: \"" + form->Caption() + "\"");
  ++FModalSteps;
  if (filterForm && FModalSteps == 1) FillFilterForm(filterForm);
  else if (FModalSteps == 2) Key(VK_ESCAPE);
  else form->SetModalResult(mrCancel);
}

void SoakSession::FilterFormSession() {
  TVnDBGridFilterList* list = DropFilterList();
  if (list && list->PopupList()->SelectFilter()) {
    Input.Click(list->PopupList(), PopupTitle(list->PopupList(), TVnDBPopupFilterList::SelectFilterCol));
    Input.Wait(1000);
  }
  CloseFilterList();
}

}  // namespace soaktest
