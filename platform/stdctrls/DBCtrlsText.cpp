// TDBText: a label that shows its field's display text.
#include "platform/db/Fields.h"
#include "platform/stdctrls/DBCtrls.h"

namespace vcl {

TDBText::TDBText(TComponent* owner) : TCustomLabel(owner) {
  FControlStyle.Include(csReplicatable);
  SetAutoSize(false);
  SetShowAccelChar(false);
  FDataLink = TFieldDataLink::Create();
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TNotifyEvent(this, &TDBText::DataChange);
}

TDBText::~TDBText() {
  // Leaving the data source tells the link once more; this control hears no more of it.
  FDataLink->OnDataChange = nullptr;
  FDataLink->OnUpdateData = nullptr;
  FreeAndNil(FDataLink);
}

void TDBText::SetDataSource(TDataSource* value) {
  FDataLink->SetDataSource(value);
  if (value) value->FreeNotification(this);
}

void TDBText::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
}

String TDBText::GetLabelText() {
  if (TField* field = FDataLink->Field()) return field->DisplayText();
  // At design time an unbound label shows its name, so that it can be found on the form.
  if (ComponentState().Contains(csDesigning)) return Name();
  return String();
}

void TDBText::DataChange(TObject*) {
  if (AutoSize()) AdjustBounds();
  Invalidate();
}

void TDBText::CMGetDataLink(TMessage& message) { message.Result = reinterpret_cast<LRESULT>(FDataLink); }

}  // namespace vcl
