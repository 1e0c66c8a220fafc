#include "OrderRecordForm.h"

#include <exception>

#include "Placement.h"
#include "editors/VnDBDataEditors.h"
#include "platform/stdctrls/Image.h"

namespace showcase {
using namespace vcl;
using namespace VnDBEditor;

namespace {

constexpr Integer FormPadding = 12;
constexpr Integer EditorTop = 42;  // below the group's caption and the editors' labels
constexpr Integer EditorHeight = 22;
constexpr Integer EditorGap = 12;
constexpr Integer PictureWidth = 96;

}  // namespace

TOrderRecordForm::TOrderRecordForm(TComponent* owner) : TVkGroupBox(owner) {
  SetCaption("Current order");
  FProductLink = TFieldDataLink::Create();
  FProductLink->SetControl(this);
  FProductLink->OnDataChange = TNotifyEvent(this, &TOrderRecordForm::ProductChanged);
}

TOrderRecordForm::~TOrderRecordForm() {
  FProductLink->OnDataChange = nullptr;
  FreeAndNil(FProductLink);
}

template <class T>
T* TOrderRecordForm::AddEditor(const char* name, const char* caption, Integer left, Integer width) {
  auto* editor = Place<T>(this, left, EditorTop, width, EditorHeight);
  editor->SetName(name);
  editor->EditorLabel()->SetCaption(caption);
  editor->EditorLabel()->SetTransparent(true);
  editor->SetLabelVisible(true);
  editor->OnKeyPress = TKeyPressEvent(this, &TOrderRecordForm::EditorKeyPress);
  return editor;
}

void TOrderRecordForm::Build() {
  Integer left = FormPadding;
  const auto next = [&left](Integer width) {
    const Integer at = left;
    left += width + EditorGap;
    return at;
  };
  // The customer and the status carry settings of their own: a lookup into the customers, and
  // the stored values with the texts shown for them.
  FCustomer = AddEditor<TVnDBEditor>("CustomerEdit", "&Customer", next(200), 200);
  FStatus = AddEditor<TVnDBEditor>("StatusEdit", "&Status", next(120), 120);
  for (const char* value : {"shipped", "open", "cancelled"}) FStatus->PickList()->Add(value);
  for (const char* text : {"Shipped", "Open", "Cancelled"}) FStatus->PickText()->Add(text);
  FStatus->SetPickOptions(FStatus->PickOptions() + poSelectPickText);
  // The date and the amount take the settings of the grid's columns, and with them the
  // calendar (by the field's type) and the calculator (by the column's button).
  FDate = AddEditor<TVnDBColumn>("DateEdit", "Order &date", next(120), 120);
  FAmount = AddEditor<TVnDBColumn>("AmountEdit", "&Amount", next(110), 110);

  // The rest of the row, up to the picture, holds the picture's caption.
  auto* pictureLabel = Place<TLabel>(this, left, EditorTop + 3, 0, 0, "Product:");
  pictureLabel->SetAutoSize(false);
  pictureLabel->SetBounds(left, EditorTop + 3, Width() - FormPadding - PictureWidth - 8 - left, 16);
  pictureLabel->SetTransparent(true);
  pictureLabel->SetAlignment(taRightJustify);
  pictureLabel->SetAnchors({akLeft, akTop, akRight});
  FProduct = Place<TImage>(this, Width() - FormPadding - PictureWidth, 16, PictureWidth, Height() - 16 - 6);
  FProduct->SetAnchors({akTop, akRight});
  FProduct->SetName("ProductImage");
  FProduct->SetCenter(true);
  FProduct->SetProportional(true);
  FProduct->SetStretch(true);
}

void TOrderRecordForm::Bind(TDataSource* orders, TDataSet* customers, TVnDBGrid* grid) {
  for (TVnDBEditor* editor : {FCustomer, FStatus}) editor->SetDataSource(orders);
  FCustomer->SetDataField("customer");
  FCustomer->SetLookupDataSet(customers);
  FCustomer->SetLookupKeyField("id");
  FCustomer->SetLookupResultField("name");
  FStatus->SetDataField("status");
  FDate->SetDBGrid(grid);
  FDate->SetDataColumn("order_date");
  FAmount->SetDBGrid(grid);
  FAmount->SetDataColumn("amount");
  FProductLink->SetDataSource(orders);
  FProductLink->SetFieldName("product");
  if (orders) orders->FreeNotification(this);
}

void TOrderRecordForm::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && FProductLink && component == FProductLink->DataSource())
    FProductLink->SetDataSource(nullptr);
}

// Enter posts the order, so that the change is in the file at once (the editor's pending text
// is written into its field by the post).
void TOrderRecordForm::EditorKeyPress(TObject* sender, Char& key) {
  if (key != '\r') return;
  TDataSet* dataSet = FProductLink->DataSet();
  if (!dataSet || (dataSet->State() != dsEdit && dataSet->State() != dsInsert)) return;
  try {
    dataSet->Post();
  } catch (...) {
    // Refused (the error box says why): the editor keeps the text, selected for correction.
    if (auto* editor = dynamic_cast<TCustomEdit*>(sender)) editor->SelectAll();
    throw;
  }
}

// The picture in the product field, in whatever format it was stored; an empty blob or bytes
// that are no picture show nothing.
void TOrderRecordForm::ProductChanged(TObject*) {
  if (!FProduct) return;
  TPicture* picture = FProduct->Picture();
  picture->SetGraphic(nullptr);
  TField* field = FProductLink->Field();
  if (!field || field->IsNull()) return;
  try {
    picture->Assign(field);
  } catch (const std::exception&) {
    picture->SetGraphic(nullptr);  // a damaged picture shows as none
  }
}

}  // namespace showcase
