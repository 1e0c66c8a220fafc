// The edit kinds: Text, Char, Memo, Value and FontSize.
#include "design/PropItemsEdit.h"

#include <algorithm>

#include "design/PropList.h"
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/ui/Keys.h"

using namespace vcl;

namespace IDEPropList {

// ---- Text ----------------------------------------------------------------------------------------

TTextPropItem::TTextPropItem(const String& propName, TEdit* editControl) : TPropItem(propName, editControl) {}

TEdit* TTextPropItem::EditControl() const { return static_cast<TEdit*>(FEditControl); }

void TTextPropItem::InitEditControl() {
  inherited::InitEditControl();
  // Typing alone writes nothing. The text is committed by Enter, by leaving the box, or by
  // CommitPending.
  EditControl()->OnExit = TNotifyEvent(this, &TTextPropItem::EditExit);
  EditControl()->OnKeyPress = TKeyPressEvent(this, &TTextPropItem::EditKeyPress);
}

void TTextPropItem::LoadEditControl() {
  TEdit* edit = EditControl();
  // No change handler runs while the loaded text is put in.
  edit->OnChange = nullptr;
  edit->SetText(GetPropText());
  SetDefault(IsDefault());
  // After a reload while the box has focus, for example after a refused value, the whole text is
  // selected for overtyping.
  if (edit->Focused()) edit->SelectAll();
}

void TTextPropItem::EditCheckChange() {
  // The text is compared with the property's text, so leaving an unchanged box neither writes nor
  // reports a change.
  if (EditControl()->Text() != GetPropText()) SaveEditControl();
}

void TTextPropItem::CommitPending() { EditCheckChange(); }

void TTextPropItem::EditExit(TObject*) {
  TrySave([this] { EditCheckChange(); });
  // FEditControl is checked after the save before the caret is moved to the start, so a long text
  // shows its beginning once focus has left.
  if (FEditControl) EditControl()->SetSelStart(0);
}

void TTextPropItem::EditKeyPress(TObject*, Char& key) {
  if (key != VK_RETURN) return;
  // Clearing the key keeps the edit from handling Enter itself.
  key = 0;
  TrySave([this] { EditCheckChange(); });
}

void TTextPropItem::SaveEditControl() {
  SetPropText(EditControl()->Text());
  FPropList->PropItemChanged(this);
}

// ---- Char ----------------------------------------------------------------------------------------

TCharPropItem::TCharPropItem(const String& propName, TEdit* editControl) : TTextPropItem(propName, editControl) {
  // Only one character can be typed, and SaveEditControl uses just the first one.
  editControl->SetMaxLength(1);
}

// The character 0 means "no character" (a password character that hides nothing): it shows as an
// empty edit, and clearing the edit writes 0 back, rather than a control character nobody can
// see or type.
String TCharPropItem::ValueText() {
  const Integer value = GetPropValue();
  return value == 0 ? String() : CharToString(static_cast<Char>(value));
}

void TCharPropItem::LoadEditControl() {
  TEdit* edit = EditControl();
  edit->OnChange = nullptr;
  edit->SetText(ValueText());
  SetDefault(IsDefault());
  if (edit->Focused()) edit->SelectAll();
}

void TCharPropItem::EditCheckChange() {
  if (EditControl()->Text() != ValueText()) SaveEditControl();
}

void TCharPropItem::SaveEditControl() {
  const String text = EditControl()->Text();
  // CharAt counts from 1, so this is the first character. Example: "A" writes the ordinal of A,
  // and an empty edit writes 0.
  SetPropValue(text.empty() ? 0 : static_cast<Integer>(CharAt(text, 1)));
  FPropList->PropItemChanged(this);
}

// ---- Memo ----------------------------------------------------------------------------------------

TMemoPropItem::TMemoPropItem(const String& propName, TMemo* editControl) : TPropItem(propName, editControl) {}

TMemo* TMemoPropItem::EditControl() const { return static_cast<TMemo*>(FEditControl); }

// IsDefault, CommitPending and LoadEditControl all treat a nil result as empty lines.
TStrings* TMemoPropItem::PropLines() { return static_cast<TStrings*>(GetObjectProp(TStrings::StaticClass())); }

bool TMemoPropItem::IsDefault() {
  TStrings* lines = PropLines();
  return !lines || lines->Count() == 0;
}

void TMemoPropItem::InitEditControl() {
  inherited::InitEditControl();
  EditControl()->OnExit = TNotifyEvent(this, &TMemoPropItem::MemoCheckChange);
  // Plain Enter adds a line in the memo. Only Alt+Enter commits, besides leaving the memo.
  EditControl()->OnKeyDown = TKeyEvent(this, &TMemoPropItem::MemoKeyDown);
}

void TMemoPropItem::CommitPending() {
  TStrings* lines = PropLines();
  // Whole texts are compared, so leaving an unchanged memo writes nothing.
  if (EditControl()->Lines()->Text() != (lines ? lines->Text() : String())) SaveEditControl();
}

void TMemoPropItem::MemoCheckChange(TObject*) {
  TrySave([this] { CommitPending(); });
}

void TMemoPropItem::MemoKeyDown(TObject* sender, Word& key, TShiftState shift) {
  // The shift state must be exactly Alt, so Ctrl+Alt+Enter does not commit.
  if (key != VK_RETURN || shift != TShiftState{ssAlt}) return;
  key = 0;
  MemoCheckChange(sender);
}

void TMemoPropItem::LoadEditControl() {
  TMemo* memo = EditControl();
  memo->OnChange = nullptr;
  if (TStrings* lines = PropLines())
    memo->Lines()->Assign(lines);
  else
    memo->Lines()->Clear();
  SetDefault(IsDefault());
}

void TMemoPropItem::SaveEditControl() {
  SetObjectProp(EditControl()->Lines());
  FPropList->PropItemChanged(this);
}

// ---- Value ---------------------------------------------------------------------------------------

TValuePropItem::TValuePropItem(const String& propName, TCustomEdit* editControl, Integer min, Integer max)
    : TPropItem(propName, editControl), FMin(min), FMax(max) {
  // The first up-down among the edit's siblings whose Associate is this edit becomes the spin
  // control.
  if (TWinControl* parent = editControl->Parent())
    for (Integer i = 0; i < parent->ControlCount() && !FSpinControl; ++i)
      if (auto* spin = dynamic_cast<TCustomUpDown*>(parent->Controls(i)); spin && spin->Associate() == editControl)
        FSpinControl = spin;
  BindControl(FSpinControl);
}

TCustomEdit* TValuePropItem::EditControl() const { return static_cast<TCustomEdit*>(FEditControl); }

void TValuePropItem::ControlFreed(TComponent* control) {
  inherited::ControlFreed(control);
  if (control == FSpinControl) FSpinControl = nullptr;
}

Integer TValuePropItem::SpinPosition() {
  if (FSpinControl) return FSpinControl->Position();
  Integer value = 0;
  // Typed text is clamped to the range in either order. Example: FMin 10, FMax 0 and " 42 " give
  // 10. Text that is not a number gives the property's value.
  return TryStrToInt(Trim(EditControl()->Text()), value) ? std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax))
                                                         : GetPropValue();
}

void TValuePropItem::SetSpinPosition(Integer value) {
  if (FSpinControl)
    FSpinControl->SetPosition(value);
  else
    EditControl()->SetText(IntToStr(std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax))));
}

void TValuePropItem::SetEnabled(bool value) {
  inherited::SetEnabled(value);
  if (FSpinControl) FSpinControl->SetEnabled(AllEnabled() || value);
}

void TValuePropItem::SetVisible(bool value) {
  inherited::SetVisible(value);
  if (FSpinControl) FSpinControl->SetVisible(value);
}

void TValuePropItem::InitEditControl() {
  inherited::InitEditControl();
  TCustomEdit* edit = EditControl();
  edit->SetAlignment(taRightJustify);
  // A double-click commits the same way as leaving the box.
  edit->OnDblClick = TNotifyEvent(this, &TValuePropItem::EditCheckChange);
  edit->OnExit = TNotifyEvent(this, &TValuePropItem::EditCheckChange);
  edit->OnKeyDown = TKeyEvent(this, &TValuePropItem::EditKeyDown);
  edit->OnKeyPress = TKeyPressEvent(this, &TValuePropItem::EditKeyPress);
  if (FSpinControl) {
    FSpinControl->SetMin(FMin);
    FSpinControl->SetMax(FMax);
    FSpinControl->SetHint(GetMainHint());
    FSpinControl->SetThousands(false);
    // Spinning only turns OnChange on; the change it makes to the text is then committed through
    // EditCheckChange.
    FSpinControl->OnChanging = TUDChangingEvent(this, &TValuePropItem::SpinChanging);
  }
}

void TValuePropItem::LoadEditControl() {
  // OnChanging is taken off during the load and put back even when an error passes, so loading a
  // position is not treated as spinning.
  TUDChangingEvent saved;
  if (FSpinControl) {
    saved = FSpinControl->OnChanging;
    FSpinControl->OnChanging = nullptr;
  }
  auto restore = Finally([&] {
    if (FSpinControl) FSpinControl->OnChanging = saved;
  });
  SetSpinPosition(GetPropValue());
  SetDefault(IsDefault());
  EditControl()->SelectAll();
}

void TValuePropItem::SpinChanging(TObject*, bool&) {
  if (EditControl()->CanFocus()) EditControl()->SetFocus();
  // From here on, each change of the text commits. CommitPending turns this off again first.
  SetOnChange(true);
}

void TValuePropItem::SetOnChange(bool value) {
  EditControl()->OnChange = value ? TNotifyEvent(this, &TValuePropItem::EditCheckChange) : TNotifyEvent();
}

void TValuePropItem::EditCheckChange(TObject*) {
  TrySave([this] { CommitPending(); });
}

void TValuePropItem::CommitPending() {
  // OnChange is turned off first, so the text set during this commit does not run EditCheckChange
  // again.
  SetOnChange(false);
  TCustomEdit* edit = EditControl();
  bool shown = false;
  // Example: the property holds 5 and the box shows 7, so 7 is saved.
  if (SpinPosition() != GetPropValue()) {
    SaveEditControl();
    // The box shows what the property took: a setter may keep a narrower range than the box.
    if (FEditControl && SpinPosition() != GetPropValue()) LoadEditControl();
    shown = true;
  } else {
    Integer value = 0;
    if (TryStrToInt(Trim(edit->Text()), value)) {
      SetSpinPosition(value);
      shown = true;
    } else {
      // Text that is not a number is replaced by the current position, for example the property's
      // value when there is no up-down.
      edit->SetText(IntToStr(SpinPosition()));
      edit->SelectAll();
    }
  }
  // A zero typed in another form, such as "00" or "-0", is shown as "0".
  if (shown && SpinPosition() == 0 && edit->Text() != "0") edit->SetText("0");
}

void TValuePropItem::EditKeyDown(TObject*, Word& key, TShiftState shift) {
  // PageUp steps up by 10 and PageDown steps down by 10. With Ctrl held, they jump to max and min.
  if (key != VK_PRIOR && key != VK_NEXT) return;
  // In 64 bits: a page past either end of the Integer range stops at the up-down's limit.
  const Integer min = FSpinControl ? FSpinControl->Min() : FMin;
  const Integer max = FSpinControl ? FSpinControl->Max() : FMax;
  const Int64 low = std::min(min, max);
  const Int64 high = std::max(min, max);
  Int64 target;
  if (shift.Contains(ssCtrl))
    target = key == VK_PRIOR ? max : min;
  else
    target = static_cast<Int64>(SpinPosition()) + (key == VK_PRIOR ? 10 : -10);
  // The box shows the new number; it is written as any number typed there is, by Enter or on
  // leaving the box.
  SetSpinPosition(static_cast<Integer>(std::clamp(target, low, high)));
}

void TValuePropItem::EditKeyPress(TObject* sender, Char& key) {
  if (key != VK_RETURN) return;
  key = 0;
  EditCheckChange(sender);
}

void TValuePropItem::SaveEditControl() {
  // The value written is the clamped position, not the raw text.
  SetPropValue(SpinPosition());
  FPropList->PropItemChanged(this);
}

}  // namespace IDEPropList
