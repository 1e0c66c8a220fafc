// TDBCheckBox: a check box bound to a field. A user's toggle first puts the dataset into edit
// state and changes nothing when that is refused (read-only control, field or dataset).
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/stdctrls/DBCtrls.h"

namespace vcl {

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
  FControlStyle.Include(csReplicatable);
  SetState(cbUnchecked);
  FDataLink = TFieldDataLink::Create();
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TNotifyEvent(this, &TDBCheckBox::DataChange);
  FDataLink->OnUpdateData = TNotifyEvent(this, &TDBCheckBox::UpdateData);
}

TDBCheckBox::~TDBCheckBox() {
  // Leaving the data source tells the link once more; this control hears no more of it.
  FDataLink->OnDataChange = nullptr;
  FDataLink->OnUpdateData = nullptr;
  FreeAndNil(FDataLink);
}

void TDBCheckBox::SetDataSource(TDataSource* value) {
  FDataLink->SetDataSource(value);
  if (value) value->FreeNotification(this);
}

void TDBCheckBox::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
}

void TDBCheckBox::SetValueChecked(const String& value) {
  FValueCheck = value;
  DataChange(this);
}

void TDBCheckBox::SetValueUnchecked(const String& value) {
  FValueUncheck = value;
  DataChange(this);
}

// Whether value is one of the ";"-separated alternatives (without case, spaces trimmed).
bool TDBCheckBox::ValueMatch(const String& values, const String& value) const {
  size_t start = 0;
  while (start <= values.size()) {
    size_t end = values.find(';', start);
    if (end == String::npos) end = values.size();
    if (SameText(Trim(values.substr(start, end - start)), value)) return true;
    start = end + 1;
  }
  return false;
}

TCheckBoxState TDBCheckBox::FieldState() {
  TField* field = FDataLink->Field();
  if (!field || field->IsNull()) return AllowGrayed() ? cbGrayed : cbUnchecked;
  if (field->DataType() == ftBoolean) return field->AsBoolean() ? cbChecked : cbUnchecked;
  const String text = field->Text();
  if (ValueMatch(FValueCheck, text)) return cbChecked;
  if (ValueMatch(FValueUncheck, text)) return cbUnchecked;
  return AllowGrayed() ? cbGrayed : cbUnchecked;
}

void TDBCheckBox::DataChange(TObject*) {
  // Showing the field is no click.
  const bool wasDisabled = ClicksDisabled();
  SetClicksDisabled(true);
  try {
    SetState(FieldState());
  } catch (...) {
    SetClicksDisabled(wasDisabled);
    throw;
  }
  SetClicksDisabled(wasDisabled);
}

void TDBCheckBox::UpdateData(TObject*) {
  TField* field = FDataLink->Field();
  if (!field) return;
  if (State() == cbGrayed) {
    field->Clear();
  } else if (field->DataType() == ftBoolean) {
    field->SetAsBoolean(Checked());
  } else {
    const String& values = Checked() ? FValueCheck : FValueUncheck;
    const size_t end = values.find(';');
    field->SetText(Trim(end == String::npos ? values : values.substr(0, end)));
  }
}

void TDBCheckBox::Toggle() {
  if (!FDataLink->Edit()) return;
  inherited::Toggle();
  FDataLink->Modified();
}

void TDBCheckBox::KeyPress(Char& key) {
  inherited::KeyPress(key);
  if (key == ' ' || key == '\b') {
    FDataLink->Edit();
  } else if (key == '\x1b') {
    FDataLink->Reset();
  }
}

void TDBCheckBox::CMExit(TMessage& message) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    throw;
  }
  Inherited(message);
}

void TDBCheckBox::CMGetDataLink(TMessage& message) { message.Result = reinterpret_cast<LRESULT>(FDataLink); }

}  // namespace vcl
