#include "GridPage.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "GridPageOrders.h"
#include "OrderRecordForm.h"
#include "Placement.h"
#include "SampleDatabase.h"
#include "grid/model/Column.h"
#include "editors/VnDBFields.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridFilter.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataLinks.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/db/PlainValueFields.h"
#include "platform/gfx/Images.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"
#include "tools/VnDBCtrls.h"

namespace showcase {
using namespace vcl;
using namespace VnDBGrids;
using namespace VktCtrls;

// One table, so that edits go back to the orders: the customer's name comes from the customers
// through a lookup column and the status texts from a pick list. The customer's city, country and
// name (which the customer column sorts by) and the clerk are looked up on the client by the
// order's keys (see TOrdersQuery): joins in the query would cost a search per order and key. The
// order's own summary of its lines (the first line's product, whether a line has a discount:
// kept with the order, so that the list reads no order lines) is read-only; the product's
// picture is looked up in the products (so that orders of one product share its picture rather
// than each holding a copy), and the state picture is worked out from the status (see
// CalcOrderFields). The summary is wrapped in an expression (CAST), which keeps it from being
// edited apart from the lines it follows.
const char* const GridPageSql =
    "SELECT o.id AS order_no, o.order_date, o.status, o.customer, o.employee,"
    // Filled on the client by the keys (see TOrdersQuery).
    " NULL AS customer_name, NULL AS city, NULL AS country, NULL AS clerk,"
    // The first line's product: its picture comes from the products (see BuildOwnFields).
    " CAST(o.product AS INTEGER) AS product_id,"
    " o.amount,"
    " CAST(o.discounted AS INTEGER) AS discounted,"
    " o.tags"
    " FROM orders o ORDER BY o.id";
// By name: the customer column's list and the record form's offer the names in the order a user
// looks for them.
const char* const GridPageCustomersSql = "SELECT id, name, city, country FROM customers ORDER BY name, id";
const char* const GridPageTagsSql = "SELECT code, name FROM tags ORDER BY code";
const char* const GridPageProductsSql = "SELECT id, picture FROM products ORDER BY id";

namespace {

constexpr Integer InfoHeight = 20;
constexpr Integer RecordBarHeight = 30;  // the navigator and the record's own controls
constexpr Integer PageMargin = 8;
constexpr Integer StateImageSize = 16;
constexpr TColor StateMask = clFuchsia;
constexpr TColor GridStripe = 0xF6EEE4;  // BGR: a pale blue, close to the page's gradients
// Room a total's text keeps on both sides within its column.
constexpr Integer FooterTextMargin = 12;
// Posted to the page after a column's width changed: its footer may need the room back.
constexpr Cardinal CM_FITFOOTERS = WM_APP + 0x52;
// An amount is currency, shown with its cents: the field's display format in the cells and the
// record form, and the same figure in the footer's sum.
constexpr const char* AmountFormat = "0.00";
constexpr const char* AmountTotalFormat = "%.2f";
// The section of the grid's layout in its INI file.
constexpr const char* LayoutSection = "Showcase.OrderGrid";

struct TGridPageColumn {
  const char* FieldName;
  const char* Header;  // the levels above the caption, "|"-separated
  const char* Caption;
  Integer Width;
};

const TGridPageColumn GridPageColumns[] = {
    {"order_no", "Order", "No.", 66},  // wide enough for the footer's count of orders
    {"order_date", "Order", "Date", 68},
    {"state", "Order", "State", 40},
    {"status", "Order", "Status", 78},  // "Cancelled" beside the editor's button
    {"customer", "Customer", "Name", 124},
    {"city", "Customer|Address", "City", 72},
    {"country", "Customer|Address", "Country", 70},
    {"clerk", "", "Clerk", 52},
    {"product", "", "Product", 48},
    {"amount", "", "Amount", 74},
    {"discounted", "", "Discount", 58},
    {"tags", "", "Tags", 88},
};

// The product's picture: an order without a picture (a new one) shows an empty cell rather than
// the field's "(graphic)" placeholder; a picture copies as nothing. The text follows
// the picture alone, so the grid's lists and search read it once per product.
class TOrderPictureField : public VnDBFields::TVnGraphicField {
  VCL_CLASS(TOrderPictureField, VnDBFields::TVnGraphicField)
 public:
  using VnDBFields::TVnGraphicField::TVnGraphicField;

 protected:
  void GetText(String& text, bool) const override { text = IsNull() ? String() : SGraphicPlaceholder; }
};
// Its value is set as the graphic field's is: the looked-up picture is shared by the orders
// rather than copied into each one read.
[[maybe_unused]] const bool OrderPictureFieldPlain = (DeclarePlainValueFieldClass(typeid(TOrderPictureField)), true);

// One picture of the state column: a filled disc, or a cross for cancelled orders.
void AddStateImage(TImageList* images, TColor color, bool cross) {
  TBitmap* bitmap = TBitmap::Create();
  auto release = Finally([bitmap] { bitmap->Free(); });
  bitmap->SetSize(StateImageSize, StateImageSize);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(StateMask);
  canvas->FillRect(TRect(0, 0, StateImageSize, StateImageSize));
  canvas->Pen()->SetColor(color);
  if (cross) {
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(3, 3);
    canvas->LineTo(StateImageSize - 4, StateImageSize - 4);
    canvas->MoveTo(StateImageSize - 4, 3);
    canvas->LineTo(3, StateImageSize - 4);
  } else {
    canvas->Brush()->SetColor(color);
    canvas->Ellipse(2, 2, StateImageSize - 2, StateImageSize - 2);
  }
  images->AddMasked(bitmap, StateMask);
}

}  // namespace

TGridPage::TGridPage(TComponent* owner) : TPanel(owner) {
  // The designed size first: the anchored controls keep their distances to its edges.
  SetBounds(0, 0, GridPageWidth, GridPageHeight);
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetParentBackground(true);

  FInfo = Place<TVkStaticText>(this, PageMargin, PageMargin, GridPageWidth - 2 * PageMargin, InfoHeight - 4,
                          "The sample database is not open yet");
  FInfo->SetTransparent(true);
  FInfo->SetAnchors({akLeft, akTop, akRight});

  FStateImages = TImageList::Create(this);
  FStateImages->SetSize(StateImageSize, StateImageSize);
  AddStateImage(FStateImages, 0x30A030, false);  // shipped: green
  AddStateImage(FStateImages, 0x00B0F0, false);  // open: amber
  AddStateImage(FStateImages, 0x2020D0, true);   // cancelled: a red cross

  FConnection = TADOConnection::Create(this);
  FQuery = TOrdersQuery::Create(this);
  FQuery->SetName("Orders");
  FQuery->SetConnection(FConnection);
  FQuery->SetCursorLocation(clUseClient);
  FQuery->SQL()->SetText(GridPageSql);
  // The filter form's texts match as the user reads them: a status shows as "Shipped" but is
  // stored as "shipped", and the file's own LIKE ignores the case as well.
  FQuery->SetFilterOptions({foCaseInsensitive});
  FProducts = TADOQuery::Create(this);
  FProducts->SetName("Products");
  FProducts->SetConnection(FConnection);
  FProducts->SetCursorLocation(clUseClient);
  FProducts->SQL()->SetText(GridPageProductsSql);
  BuildOwnFields();
  FSource = TDataSource::Create(this);
  FSource->SetDataSet(FQuery);
  FCustomers = TADOQuery::Create(this);
  FCustomers->SetName("Customers");
  FCustomers->SetConnection(FConnection);
  FCustomers->SetCursorLocation(clUseClient);
  FCustomers->SQL()->SetText(GridPageCustomersSql);
  FTags = TADOQuery::Create(this);
  FTags->SetName("Tags");
  FTags->SetConnection(FConnection);
  FTags->SetCursorLocation(clUseClient);
  FTags->SQL()->SetText(GridPageTagsSql);

  const Integer gridHeight =
      GridPageHeight - InfoHeight - RecordBarHeight - OrderRecordFormHeight - 4 - 2 * PageMargin;
  FGrid = Place<TVnDBGrid>(this, PageMargin, PageMargin + InfoHeight, GridPageWidth - 2 * PageMargin, gridHeight);
  // A larger window gives the grid the room; a smaller one takes it from the grid, whose scroll
  // bars stay in view as the record bar and form under it do.
  FGrid->SetAnchors({akLeft, akTop, akRight, akBottom});
  FGrid->SetOptions(FGrid->Options() + dgTitleHeaders + dgAlwaysShowSelection - dgMarkerAscendOnly);
  // A title click sorts the orders (the query's own client-side sort, see SortOrders); Ctrl+click
  // adds a key (Shift+click on a title belongs to the row selection, see BuildTotals).
  FGrid->SetOptionsEx(FGrid->OptionsEx() - dgLoadCurrentOrder - dgAutoUpdateOrder - dgAutoAscendOrder);
  FGrid->OnOrderChanged = TNotifyEvent(this, &TGridPage::SortOrders);
  FGrid->SetStripeColor(GridStripe);
  FGrid->SetDataSource(FSource);
  FGrid->SetName("OrderGrid");
  // The order number names an order: filters switched off or cleared, sorts and rereads come
  // back to the order the user was on rather than to the first one.
  FGrid->SetKeyFields("order_no");
  // Cut titles show whole in their hints and cut cells in tool tips.
  FGrid->SetShowHint(true);
  // A right click opens the grid's tool menu: columns, filters, selection and the layout files;
  // so does the drop-down button in the corner above the row indicators.
  FGrid->SetPopupToolMenu(true);
  FGrid->SetFillerToolMenu(true);
  FGrid->OnKeyPress = TKeyPressEvent(this, &TGridPage::GridKeyPress);
  // Ctrl+F opens the search bar under the orders: its box is wide enough for a customer's name,
  // and F3 goes on from the first order after the last without asking.
  FGrid->Search()->SetListWidth(160);
  FGrid->Search()->SetOptions({soWrapAround});
  BuildColumns();
  BuildTotals();
  // Filter buttons in the titles: the customer's drops down its names to tick.
  FGrid->FilterGrid()->SetAutoFilter(true);
  const Integer recordBarTop = PageMargin + InfoHeight + gridHeight + 4;
  BuildRecordBar(recordBarTop);
  FRecordForm = Place<TOrderRecordForm>(this, PageMargin, recordBarTop + RecordBarHeight,
                                        GridPageWidth - 2 * PageMargin, OrderRecordFormHeight);
  FRecordForm->SetAnchors({akLeft, akRight, akBottom});
  FRecordForm->Build();
  FRecordForm->Bind(FSource, FCustomers, FGrid);
}

// Fields of the page's own beside the query's: the product's picture, looked up by the first
// line's product, and the state, worked out from the status so that its picture follows an edit
// at once.
void TGridPage::BuildOwnFields() {
  FQuery->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  // A picture of any stored format, not only a bitmap (see the record form's picture).
  auto* product = TOrderPictureField::Create(FQuery);
  product->SetFieldName("product");
  product->SetFieldKind(fkLookup);
  product->SetKeyFields("product_id");
  product->SetLookupDataSet(FProducts);
  product->SetLookupKeyFields("id");
  product->SetLookupResultField("picture");
  // The products are few and the page never changes them: their pictures are kept by key,
  // read again with the products at each open, rather than looked for record by record.
  product->SetLookupCache(true);
  product->SetReadOnly(true);
  product->SetDataSet(FQuery);
  auto* state = TIntegerField::Create(FQuery);
  state->SetFieldName("state");
  state->SetFieldKind(fkCalculated);
  state->SetDataSet(FQuery);
  FStateField = state;
  FQuery->OnCalcFields = TDataSetNotifyEvent(this, &TGridPage::CalcOrderFields);
  FQuery->BeforeOpen = TDataSetNotifyEvent(this, &TGridPage::ReadProducts);
  FQuery->OnFieldsMade = TDataSetNotifyEvent(this, &TGridPage::SetUpOrderFields);
}

// The pictures are read with the orders, so that a query run again shows the file's pictures.
void TGridPage::ReadProducts(TDataSet*) {
  FStatusField = nullptr;  // made again with the other fields of the query
  FProducts->Close();
  FProducts->Open();
}

// The fields are made at each open: the status is checked as it is set, so that a text that is
// no status is refused in the cell or editor it was typed in (the grid's status column offers
// its three statuses but keeps a typed value as it stands). Set while the query opens, before
// the grid reads the records, so that the grid reads them (and adds up the footer) once.
void TGridPage::SetUpOrderFields(TDataSet* dataSet) {
  if (TField* status = dataSet->FindField("status")) status->OnValidate = TFieldNotifyEvent(this, &TGridPage::CheckStatus);
  // Cells, the record form and the footer show an amount with its cents alike, also in an
  // editor that has the focus.
  if (auto* amount = dynamic_cast<TNumericField*>(dataSet->FindField("amount"))) {
    amount->SetDisplayFormat(AmountFormat);
    amount->SetEditFormat(AmountFormat);
  }
}

void TGridPage::CheckStatus(TField* field) {
  const String status = field->AsString();
  if (status == "shipped" || status == "open" || status == "cancelled") return;
  DatabaseError("'" + status + "' is not a status of an order: Shipped, Open or Cancelled");
}

// Runs for every record read (a million at the start of a large database): the fields are
// found by name once per opening.
void TGridPage::CalcOrderFields(TDataSet* dataSet) {
  if (!FStatusField) FStatusField = dataSet->FieldByName("status");
  const String status = FStatusField->AsString();
  Integer state = 2;  // cancelled, and whatever else the file may hold
  if (status == "shipped") state = 0;
  else if (status == "open") state = 1;
  FStateField->SetAsInteger(state);
}

// The query sorts by the grid's order, except that the customer column, which holds the
// customer's number but shows the name, sorts by the name: a user reads names, not numbers; the
// product column sorts by the product's number (pictures have no order), which brings the orders
// of one picture together, and the state column (a picture worked out from the status, not read)
// by the status. The grid keeps the record and its screen row across the sort.
void TGridPage::SortOrders(TObject*) {
  String order;
  if (!FGrid->AcceptOrderText(FGrid->OrderFields(), order)) return;
  String sort;
  for (const TOrderItem& item : ParseOrderItems(order)) {
    String name = item.FieldName;
    if (SameText(name, "customer")) name = "customer_name";
    else if (SameText(name, "product")) name = "product_id";  // orders of one picture together
    else if (SameText(name, "state")) name = "status";  // the picture is worked out from the status
    if (item.Descending) name += " DESC";
    sort += sort.empty() ? name : "," + name;
  }
  const String oldSort = FQuery->Sort();
  if (sort == oldSort) return;
  FGrid->RunOrderWrite(
      false, [&] { FQuery->SetSort(sort); },
      [&] {
        FQuery->SetSort(oldSort);
        const String markers = StringReplace(oldSort, "customer_name", "customer", {rfReplaceAll, rfIgnoreCase});
        FGrid->RestoreMarkers(StringReplace(markers, "product_id", "product", {rfReplaceAll, rfIgnoreCase}));
      });
}

// Enter ends the cell's edit (the grid writes the text into the field first) and posts the
// order, so that the change is in the file at once rather than when the row is left.
void TGridPage::GridKeyPress(TObject*, Char& key) {
  if (key != '\r' || !FQuery->Active() || !FQuery->Modified()) return;
  if (FQuery->State() == dsEdit || FQuery->State() == dsInsert) FQuery->Post();
}

void TGridPage::WndProc(TMessage& message) {
  if (message.Msg == CM_FITFOOTERS) {
    FFitFootersPosted = false;
    FitFooters(nullptr);
    return;
  }
  inherited::WndProc(message);
}

// Under the grid: a navigator over the same records, the current customer's city and whether
// the order has a discount, following the grid's record.
void TGridPage::BuildRecordBar(Integer top) {
  using namespace VnDBCtrls;
  FNavigator = Place<TVnDBNavigator>(this, PageMargin, top, 264, RecordBarHeight - 6);
  FNavigator->SetDataSource(FSource);
  FNavigator->SetConfirmDelete(true);
  auto* cityLabel = Place<TVkStaticText>(this, PageMargin + 280, top + 5, 32, 16, "City:");
  cityLabel->SetTransparent(true);
  auto* city = Place<TVnDBText>(this, PageMargin + 316, top + 5, 120, 16);
  city->SetDataSource(FSource);
  city->SetDataField("city");
  auto* discount = Place<TVnDBCheckBox>(this, PageMargin + 448, top + 3, 120, 20, "Discounted");
  discount->SetDataSource(FSource);
  discount->SetDataField("discounted");
  discount->SetValueChecked("1");
  discount->SetValueUnchecked("0");
  discount->SetReadOnly(true);  // worked out from the order lines
  for (TControl* control : std::initializer_list<TControl*>{FNavigator, cityLabel, city, discount})
    control->SetAnchors({akLeft, akBottom});
}

void TGridPage::BuildColumns() {
  TVnDBGridColumns* columns = FGrid->Columns();
  columns->Clear();
  for (const TGridPageColumn& entry : GridPageColumns) {
    TVnColumn* column = columns->Add();
    column->SetFieldName(entry.FieldName);
    column->Title()->SetHeader(entry.Header);
    column->Title()->SetCaption(entry.Caption);
    column->SetWidth(entry.Width);
    column->Title()->SetButton(true);
  }
  TVnColumn* state = columns->GetColumn(2);
  state->SetImages(FStateImages);  // the field's value is the picture's index
  state->Title()->SetAlignment(taCenter);
  TVnColumn* status = columns->GetColumn(3);
  // Stored values and the texts shown for them.
  for (const char* value : {"shipped", "open", "cancelled"}) status->PickList()->Add(value);
  for (const char* text : {"Shipped", "Open", "Cancelled"}) status->PickText()->Add(text);
  status->SetPickOptions(status->PickOptions() + poSelectPickText);
  TVnColumn* customer = columns->GetColumn(4);
  customer->SetLookupDataSet(FCustomers);
  customer->SetLookupKeyField("id");
  customer->SetLookupResultField("name");
  // The list shows where the customers are, under titles.
  customer->SetLookupListFields("name;city;country");
  customer->SetLookupListTitles("Customer;City;Country");
  customer->SwitchListOptions({loShowLookupListTitles}, true);
  TVnColumn* product = columns->GetColumn(8);
  product->SetShowBlob(true);
  product->SetImageDraw(idScaled);
  // The order date drops down the calendar by its type; the amount asks for the calculator.
  columns->GetColumn(9)->SetButtonStyle(cbsCalculator);
  // The date's filter button opens the filter form, whose periods pick the orders of a week, a
  // month, a year...
  columns->GetColumn(1)->Title()->SetAutoFilters({fsFilterForm});
  TVnColumn* discounted = columns->GetColumn(10);
  discounted->SetCheckBox(true);
  discounted->SetCheckBoxValues("1;0");  // the query's truth values
  discounted->Title()->SetAlignment(taCenter);
  // Several tag codes in one text: the list ticks them, OK writes the ticked ones.
  TVnColumn* tags = columns->GetColumn(11);
  tags->SetLookupDataSet(FTags);
  tags->SetLookupKeyField("code");
  tags->SetLookupResultField("code");
  tags->SetLookupListFields("code;name");
  tags->SetLookupListTitles("Tag;Meaning");
  tags->SetListOptions(tags->ListOptions() + TVnListOptions{loMultiSelectList, loShowLookupListTitles});
  // The codes read whole as stored (they are short); an order without tags shows an empty cell.
  tags->SetMultiSelectText(mstDefault);
}

// A footer under the grid counts the orders and adds up their amounts: over the orders the
// column filters let through, or over the selected rows while some are (Ctrl+click picks them).
// The grid works the footer out before the frame that ends a change of the data or the
// selection (the first frame included), so the busy cursor never gives way to old figures.
void TGridPage::BuildTotals() {
  // Rows are picked by Ctrl+click; a Shift+click on a title then extends the selection too, so
  // a second sort key is added by Ctrl+click on its title.
  FGrid->SetOptions(FGrid->Options() + dgMultiSelect);
  // A plain click goes to an order and picks none: else every click would turn the footer into
  // the totals of the one row clicked.
  FGrid->SetOptionsEx(FGrid->OptionsEx() + dgTotalFooter + dgAutoUpdateTotals +
                      dgCalcWholeDataSet + dgCalcSelectedRows + dgClickSelectOff);
  TVnColumnTotalFooter* count = FGrid->Columns()->GetColumn(0)->TotalFooter();
  count->SetTotalResult(trCalcValue);
  count->SetCalcValue(cvCount);
  count->SetFormat("%d orders|%d selected");  // the whole data | the selection
  FGrid->OnTotalGetText = TTotalGetTextEvent(this, &TGridPage::CountText);
  TVnColumnTotalFooter* sum = FGrid->Columns()->GetColumn(9)->TotalFooter();
  sum->SetTotalResult(trCalcValue);
  sum->SetCalcValue(cvSum);
  sum->SetFormat(AmountTotalFormat);
  sum->SetAlignment(taRightJustify);
  FGrid->OnTotalsUpdated = TNotifyEvent(this, &TGridPage::FitFooters);
  // Optimal or default widths go by the rows and the titles alone: the footer is fitted again
  // at once rather than read cut until the next totals update.
  // The grid is inside its own layout while it reports: the fit comes by a message.
  FGrid->OnColumnResize = TNotifyEvent(this, &TGridPage::ColumnResized);
}

namespace {

// The texts a footer may show for its present value. A count's format names the whole data
// and the selection apart ("%d orders|%d selected"); a selection never counts more rows than
// the data holds, so a column fitted to both words for the whole count keeps its width when
// rows are picked (Ctrl+A) and the layout saved afterwards does not keep a selection's width.
std::vector<String> FooterTexts(TVnColumnTotalFooter* footer) {
  std::vector<String> texts{footer->DisplayText()};
  const Variant& value = footer->Value();
  if (footer->CalcValue() != cvCount || VarIsNull(value) || VarIsEmpty(value)) return texts;
  const String& format = footer->Format();
  if (format.find('|') == String::npos) return texts;
  for (size_t from = 0;;) {
    const size_t bar = format.find('|', from);
    try {
      texts.push_back(Format(format.substr(from, bar - from), {value.AsInt64()}));
    } catch (const EConvertError&) {
      // A format that does not fit a count shows the plain figure, measured above.
    }
    if (bar == String::npos) return texts;
    from = bar + 1;
  }
}

}  // namespace

// A count or sum of a large database is wider than its column: the column grows to show it
// whole (it never shrinks, so that a user's wider column stays as it is).
void TGridPage::FitFooters(TObject*) {
  if (!FGrid->HandleAllocated()) return;  // measured once the grid has its window (see OpenDatabase)
  TCanvas* canvas = FGrid->Canvas();
  for (Integer i = 0; i < FGrid->Columns()->Count(); ++i) {
    TVnColumn* column = FGrid->Columns()->GetColumn(i);
    TVnColumnTotalFooter* footer = column->TotalFooter();
    if (footer->TotalResult() != trCalcValue) continue;
    canvas->Font()->Assign(footer->Font());
    Integer wanted = 0;
    for (const String& text : FooterTexts(footer)) wanted = std::max(wanted, canvas->TextWidth(text) + FooterTextMargin);
    if (column->Width() < wanted) column->SetWidth(wanted);
  }
}

// One order is counted in the singular.
void TGridPage::CountText(TVnColumn* column, Integer index, String& text, TTextKind) {
  if (!column || !SameText(column->FieldName(), "order_no") || FGrid->Totals()->Selected()) return;
  TVnColumnTotalFooter* count = column->TotalFooter();
  if (column->TotalRows(index) != count || count->TotalResult() != trCalcValue) return;
  const Variant& value = count->Value();
  if (!VarIsNull(value) && !VarIsEmpty(value) && value.AsInteger() == 1) text = "1 order";
}

void TGridPage::ColumnResized(TObject*) {
  if (FFitFootersPosted || !HandleAllocated()) return;
  FFitFootersPosted = true;
  PostMessage(Handle(), CM_FITFOOTERS);
}

void TGridPage::SaveLayout() {
  if (FGrid->Settings()->Active()) FGrid->Settings()->SaveLayout();
}

// The layout store of the grid keeps the user's column order and widths, the sort order and the
// column filters beside the database, saves them when the grid goes and loads them here.
void TGridPage::UseLayoutOf(const std::string& databasePath) {
  TVnDBGridSettings* settings = FGrid->Settings();
  settings->SetIniFile(true);
  settings->SetFileName(SampleLayoutPath(databasePath));
  settings->SetSection(LayoutSection);
  settings->SetOptions(DefaultSettingsOptions + TVnSettingsOptions{soOrderFields, soFiltered, soFilters});
  settings->SetActive(true);
  settings->AutoLoadLayout();
}

bool TGridPage::OpenDatabase(const std::string& path, std::string& message, long long orders) {
  const TBusyCursor busy;  // a database of a million orders takes seconds to make and to read
  // The layout of the database shown so far is kept before another one is opened.
  try {
    SaveLayout();
  } catch (const Exception&) {
    if (Application) Application->HandleException(this);
  }
  FGrid->Settings()->SetActive(false);
  try {
    FQuery->Close();
    FCustomers->Close();
    FTags->Close();
    FProducts->Close();
    FConnection->Close();
    const bool made = EnsureSampleDatabase(path, orders);
    if (!made) UpgradeSampleDatabase(path);
    FConnection->SetConnectionString(SampleConnectionString(path));
    FConnection->Open();
    FConnection->Execute("PRAGMA cache_size = -16384");
    // The orders are read whole at each open: through a mapping of the file, rather than a copy
    // of each page into the cache, a reading of a million orders takes a fraction of the time.
    FConnection->Execute("PRAGMA mmap_size = 1073741824");
    FCustomers->Open();
    FTags->Open();
    FGrid->HandleNeeded();
    FQuery->Open();
    message = (made ? "Made the sample database " : "The sample database ") + path;
    FInfo->SetCaption(message);
    UseLayoutOf(path);
    return true;
  } catch (const std::exception& e) {
    FQuery->Close();
    FCustomers->Close();
    FTags->Close();
    FProducts->Close();
    FConnection->Close();
    message = e.what();
    FInfo->SetCaption("The sample database cannot be shown: " + message);
    return false;
  }
}

}  // namespace showcase
