// TVnDBPopupListEx: type-to-search and the double clicks the popup's window does not make.
#include "editors/VnDBDropDown.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBDropDown {

void TVnDBPopupListEx::SetSearchField(const String& value) {
  FSearchField = value;
  SearchText.clear();
}

bool TVnDBPopupListEx::GetSearchInProgress() const {
  // Unsigned: the wrap of the tick counter is harmless.
  return static_cast<Cardinal>(GetTickCount() - FSearchTick) <= SearchPause;
}

void TVnDBPopupListEx::ProcessSearchKey(Char key) {
  TDataSet* dataSet = DataLink()->DataSet();
  if (FSearchField.empty() || !dataSet) return;
  TField* field = dataSet->FindField(FSearchField);
  if (!field) return;
  if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc) return;
  if (field->DataType() != ftString && field->DataType() != ftWideString) return;
  if (key == 8 || key == 27) {
    SearchText.clear();
    return;
  }
  if (key < 32) return;
  if (!GetSearchInProgress()) SearchText.clear();
  FSearchTick = GetTickCount();
  if (Length(SearchText) >= MaxSearchLength) return;
  const String candidate = SearchText + CharToString(key);
  // A key that no record continues with leaves the text and the current record as they were.
  if (dataSet->Locate(field->FieldName(), candidate, {loCaseInsensitive, loPartialKey})) SearchText = candidate;
}

void TVnDBPopupListEx::KeyPress(Char& key) {
  inherited::KeyPress(key);
  ProcessSearchKey(key);
  if (Search()->Incremental() && !ListShowing()) CalcSize();
}

void TVnDBPopupListEx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) SearchText.clear();
  inherited::MouseDown(button, shift, x, y);
}

// A second press on the same row within the double-click time becomes a double click.
void TVnDBPopupListEx::WndProc(TMessage& message) {
  if (message.Msg == WM_LBUTTONDOWN) {
    const TPoint p = LParamToPoint(message.LParam);
    const Integer row = MouseCoord(p.X, p.Y).Y;
    const Cardinal time = GetMessageTime();
    const bool twice = FClickPending && row == FClickPosY && time - FClickTime < GetDoubleClickTime();
    if (twice) message.Msg = WM_LBUTTONDBLCLK;
    FClickPosY = row;
    FClickTime = 0;
    FClickPending = false;
    FDoubleClicked = twice;
  }
  inherited::WndProc(message);
}

void TVnDBPopupListEx::WMLButtonDown(TWMLButtonDown& message) {
  Inherited(message);
  FClickTime = GetMessageTime();
  FClickPending = true;
}

}  // namespace VnDBDropDown
