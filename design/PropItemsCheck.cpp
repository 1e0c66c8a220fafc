// The check-box kinds: Bool, Gray, Elem, Select and Switch.
#include "design/PropItemsCheck.h"

#include "design/PropList.h"
#include "platform/stdctrls/CheckBox.h"

using namespace vcl;

namespace IDEPropList {

namespace {
// Runs `body` with the box's OnClick taken off, putting it back also when an error passes.
template <class F>
void WithoutClick(TCheckBox* box, F body) {
  // Setting Checked or State from code fires OnClick on a check box. With the handler still on, a
  // load would run CheckBoxClick, write the value straight back and report a change.
  TNotifyEvent saved = box->OnClick;
  box->OnClick = nullptr;
  auto restore = Finally([&] { box->OnClick = saved; });
  body();
}
}  // namespace

// ---- Bool ----------------------------------------------------------------------------------------

TBoolPropItem::TBoolPropItem(const String& propName, TCheckBox* editControl, bool inverted)
    : TPropItem(propName, editControl), FInverted(inverted) {}

TCheckBox* TBoolPropItem::EditControl() const { return static_cast<TCheckBox*>(FEditControl); }

String TBoolPropItem::GetMainHint() {
  String hint = inherited::GetMainHint();
  // When the property is read-only, the mark goes in front of the first " (" of the hint;
  // otherwise it goes at the end.
  if (FInverted) hint = InsertHintMark(hint, " (Inverted)", FPropReadOnly);
  return hint;
}

void TBoolPropItem::InitEditControl() {
  inherited::InitEditControl();
  // A click saves at once through TrySave. The load methods take this handler off while they set
  // the box.
  EditControl()->OnClick = TNotifyEvent(this, &TBoolPropItem::CheckBoxClick);
}

void TBoolPropItem::LoadEditControl() {
  WithoutClick(EditControl(), [&] {
    EditControl()->SetChecked(GetPropBool());
    // Text shows bold when the value differs from the default, and regular when it matches.
    SetDefault(IsDefault());
  });
}

void TBoolPropItem::SaveEditControl() {
  SetPropBool(EditControl()->Checked());
  FPropList->PropItemChanged(this);
}

void TBoolPropItem::CheckBoxClick(TObject*) {
  TrySave([this] { SaveEditControl(); });
}

// Any nonzero ordinal counts as set, and the comparison with FInverted negates it. For example, 2
// with FInverted false gives true, and 0 with FInverted true also gives true.
bool TBoolPropItem::GetPropBool() { return (GetPropValue() != 0) != FInverted; }

// Only 1 or 0 is written, so an ordinal that held 2 reads as 1 after a save.
void TBoolPropItem::SetPropBool(bool value) { SetPropValue(value != FInverted ? 1 : 0); }

// ---- Gray ----------------------------------------------------------------------------------------

Integer TGrayPropItem::GetPropValue() { return inherited::GetPropValue() ^ (FInverted ? 1 : 0); }

void TGrayPropItem::SetPropValue(Integer value) { inherited::SetPropValue(value ^ (FInverted ? 1 : 0)); }

void TGrayPropItem::InitEditControl() {
  inherited::InitEditControl();
  EditControl()->SetAllowGrayed(true);
}

void TGrayPropItem::LoadEditControl() {
  WithoutClick(EditControl(), [&] {
    const Integer value = GetPropValue();
    // 1 is checked and 2 is grayed. Every other value, including values outside 0..2, shows
    // unchecked.
    EditControl()->SetState(value == 1 ? cbChecked : value == 2 ? cbGrayed : cbUnchecked);
    SetDefault(IsDefault());
  });
}

void TGrayPropItem::SaveEditControl() {
  // The box states are ordered unchecked, checked, grayed, so the ordinal written is 0, 1 or 2.
  // This is the same mapping LoadEditControl reads.
  SetPropValue(static_cast<Integer>(EditControl()->State()));
  FPropList->PropItemChanged(this);
}

// ---- Elem ----------------------------------------------------------------------------------------

TElemPropItem::TElemPropItem(const String& propName, TCheckBox* editControl, Integer setIndex, bool inverted)
    : TBoolPropItem(propName, editControl, inverted), FElemIndex(setIndex) {
  // The index is a bit of a 32-bit ordinal, so GetPropBool and SetPropBool shift by at most 31.
  VCL_ASSERT(setIndex >= 0 && setIndex < 32);
}

String TElemPropItem::ElemName() {
  PTypeInfo type = GetPropInfo()->PropType();
  // For a set type, CompType is its element type, so the name comes from there. Otherwise the
  // property's own type is used.
  return GetEnumName(type->CompType ? type->CompType : type, FElemIndex);
}

String TElemPropItem::GetMainHint() {
  return InsertHintMark(inherited::GetMainHint(), " [" + ElemName() + "]", FPropReadOnly || FInverted);
}

bool TElemPropItem::IsDefault() {
  // A set without a declared default counts from the empty set.
  const uint32_t declared = static_cast<uint32_t>(PropDefault().value_or(0));
  // Example: a declared default of 5 has bits 0 and 2 set. With FElemIndex 2 and FInverted false,
  // the default state is checked.
  const bool defaultState = (((declared >> FElemIndex) & 1u) != 0) != FInverted;
  return defaultState == GetPropBool();
}

bool TElemPropItem::GetPropBool() {
  // Example: value 4 with FElemIndex 2 gives (4 >> 2) & 1 = 1, so the result is true, or false
  // when inverted.
  return ((static_cast<uint32_t>(GetPropValue()) >> FElemIndex & 1u) != 0) != FInverted;
}

void TElemPropItem::SetPropBool(bool value) {
  uint32_t bits = static_cast<uint32_t>(GetPropValue());
  const uint32_t bit = 1u << FElemIndex;
  // When value equals FInverted, the element must be absent. For example, unchecked and not
  // inverted clears the bit. Every other bit of the set is kept as read.
  bits = value == FInverted ? bits & ~bit : bits | bit;
  SetPropValue(static_cast<Integer>(bits));
}

// ---- Select and Switch -------------------------------------------------------------------------

TSelectPropItem::TSelectPropItem(const String& propName, TCheckBox* editControl, bool checked,
                                 const String& mainHint)
    : TBoolPropItem(propName, editControl, false), FChecked(checked), FMainHint(mainHint) {}

// This replaces the inherited hint entirely, so no property name, type or state is shown.
String TSelectPropItem::GetMainHint() { return " Hint: " + FMainHint; }

void TSelectPropItem::SaveEditControl() {
  SetPropBool(EditControl()->Checked());
  // No property is written, so the view is refreshed instead of reporting a change through
  // PropItemChanged.
  FPropList->RefreshView();
}

TSwitchPropItem::TSwitchPropItem(const String& propName, TCheckBox* editControl, TWinControl* switchControl1,
                                 TWinControl* switchControl2, bool checked, const String& mainHint)
    : TSelectPropItem(propName, editControl, checked, mainHint),
      FSwitchControl1(switchControl1),
      FSwitchControl2(switchControl2) {
  // Binding lets the handlers be taken off at the end and lets ControlFreed report when either
  // control goes first.
  BindControl(switchControl1);
  BindControl(switchControl2);
  // The controls match the initial state right away, before any click.
  SwitchControls();
}

void TSwitchPropItem::ControlFreed(TComponent* control) {
  inherited::ControlFreed(control);
  // Clearing the pointer makes SwitchControls skip a control that was freed.
  if (control == FSwitchControl1) FSwitchControl1 = nullptr;
  if (control == FSwitchControl2) FSwitchControl2 = nullptr;
}

void TSwitchPropItem::SwitchControls() {
  if (FSwitchControl1) FSwitchControl1->SetVisible(FChecked);
  if (FSwitchControl2) FSwitchControl2->SetVisible(!FChecked);
}

void TSwitchPropItem::CheckBoxClick(TObject*) {
  // The controls switch before the page's rules see the new state.
  SetPropBool(EditControl()->Checked());
  SwitchControls();
  FPropList->RefreshView();
}

}  // namespace IDEPropList
