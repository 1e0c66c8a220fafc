#include "GridPageStates.h"

#include <iterator>

#include "GridPage.h"
#include "editors/VnDBEditor.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "tools/VnDBToolMenu.h"

namespace showcase {
using namespace vcl;
using namespace VnDBGrids;

namespace {

TVnDBGrid* GridOf(TShowcaseForm* form) { return form->GridPage()->Grid(); }

// The raw grid column of a field's column.
Integer RawColumn(TVnDBGrid* grid, const char* fieldName) {
  return grid->DataToRawColumn(grid->FindColumn(fieldName, 0)->Index());
}

// The lowest title row of a column (its caption and filter button).
TRect TitleRect(TVnDBGrid* grid, const char* fieldName) {
  return grid->CellRect(RawColumn(grid, fieldName), grid->TitleOffset() - 1);
}

TPoint Middle(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// A click of its own, never the second half of a double click.
void ClickOnce(TControl* control, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {}) {
  Input.Reset();
  Input.Click(control, point, button, shift);
  Input.Pump();
}

// The grid as the states found it: the first order current, nothing picked, nothing edited.
void BackToFirstOrder(TVnDBGrid* grid) {
  TDataSet* orders = grid->DataSource()->DataSet();
  if (orders->State() == dsEdit || orders->State() == dsInsert) orders->Cancel();
  grid->ClearSelection();
  orders->First();
  grid->SetSelectedIndex(0);
  grid->SetFocus();
  grid->PerformDelayed();
  Input.Reset();
  Input.Pump();
}

// Sorted by customer with a title click, three orders picked by Ctrl+click (the footer counts
// and adds them up), and Ctrl+F's search bar looking for a customer.
void ShowSearch(TShowcaseForm* form, const std::function<void()>& picture) {
  TVnDBGrid* grid = GridOf(form);
  const String order = grid->OrderFields();
  const TRect name = TitleRect(grid, "customer");
  ClickOnce(grid, TPoint(name.Left + 12, (name.Top + name.Bottom) / 2));
  const Integer amount = RawColumn(grid, "amount");
  for (Integer row : {1, 3, 4}) ClickOnce(grid, Middle(grid->CellRect(amount, grid->TitleOffset() + row)), mbLeft, {ssCtrl});
  grid->PerformDelayed();
  Input.Key('F', {ssCtrl});
  Input.Type("Harbor");
  Input.Pump();
  picture();
  Input.Key(VK_ESCAPE);
  Input.Pump();
  grid->SetOrderFields(order);
  BackToFirstOrder(grid);
}

// The customer's filter button drops down the names to tick.
void ShowFilterList(TShowcaseForm* form, const std::function<void()>& picture) {
  TVnDBGrid* grid = GridOf(form);
  const TRect title = TitleRect(grid, "customer");
  ClickOnce(grid, TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
  picture();
  Input.Key(VK_ESCAPE);
  BackToFirstOrder(grid);
}

// The order date's filter button opens the filter form with its periods; it is a modal form,
// pictured from the modal loop and closed with Escape.
void ShowFilterForm(TShowcaseForm* form, const std::function<void()>& picture) {
  TVnDBGrid* grid = GridOf(form);
  bool pictured = false;
  TModalIdleHook old = SetModalIdleHook([&](TCustomForm*) {
    if (pictured) return;
    pictured = true;
    picture();
    Input.Key(VK_ESCAPE);
  });
  auto restore = Finally([&old] { SetModalIdleHook(std::move(old)); });
  const TRect title = TitleRect(grid, "order_date");
  ClickOnce(grid, TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
  if (!pictured) picture();  // the form did not open: the page as it is
  BackToFirstOrder(grid);
}

// A right click on an order opens the tool menu, its columns submenu unfolded.
void ShowToolMenu(TShowcaseForm* form, const std::function<void()>& picture) {
  TVnDBGrid* grid = GridOf(form);
  const TRect cell = grid->CellRect(RawColumn(grid, "customer"), grid->TitleOffset() + 1);
  ClickOnce(grid, Middle(cell), mbRight);
  TPopupMenu* menu = grid->GetToolMenu();
  if (auto* tools = dynamic_cast<VnDBToolMenu::TVnDBGridToolMenu*>(menu); tools && menu->IsShowing()) {
    const TRect columns = menu->ItemScreenRect(tools->ColumnsMenuItem());
    if (!columns.IsEmpty()) Input.MoveTo(Middle(columns));
    Input.Pump();
  }
  picture();
  if (menu && menu->IsShowing()) menu->CloseMenu();
  BackToFirstOrder(grid);
}

// F2 and Alt+Down on the current order's cell of a column: its drop-down opens.
void ShowDropDown(TShowcaseForm* form, const char* fieldName, const std::function<void()>& picture) {
  TVnDBGrid* grid = GridOf(form);
  grid->SetSelectedColumn(grid->FindColumn(fieldName, 0));
  Input.Key(VK_F2);
  Input.Key(VK_DOWN, {ssAlt});
  Input.Pump();
  picture();
  Input.Key(VK_ESCAPE);
  Input.Key(VK_ESCAPE);
  Input.Pump();
  BackToFirstOrder(grid);
}

template <const char* FieldName>
void ShowDropDownOf(TShowcaseForm* form, const std::function<void()>& picture) {
  ShowDropDown(form, FieldName, picture);
}

constexpr char StatusField[] = "status";
constexpr char CustomerField[] = "customer";
constexpr char TagsField[] = "tags";
constexpr char DateField[] = "order_date";
constexpr char AmountField[] = "amount";

}  // namespace

const TGridPageState GridPageStates[] = {
    {"search", ShowSearch},
    {"filterlist", ShowFilterList},
    {"filterform", ShowFilterForm},
    {"toolmenu", ShowToolMenu},
    {"picklist", ShowDropDownOf<StatusField>},
    {"lookup", ShowDropDownOf<CustomerField>},
    {"datalist", ShowDropDownOf<TagsField>},
    {"calendar", ShowDropDownOf<DateField>},
    {"calculator", ShowDropDownOf<AmountField>},
};
const size_t GridPageStateCount = std::size(GridPageStates);

}  // namespace showcase
