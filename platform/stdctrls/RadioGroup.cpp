/*
 * Builds a group box whose Items each get a TGroupButton radio button, with one item selected
 * through ItemIndex. Any change to Items reaches ItemsChange and then UpdateButtons. UpdateButtons
 * creates or frees buttons to match the items, sets their captions and checks, and lays them out
 * in columns with ArrangeButtons. A user's click comes back through ButtonClick, which records
 * ItemIndex and fires Changed and Click. FUpdating silences ButtonClick while the group checks a
 * button itself. Buttons forward their keys to the group and turn arrow keys into MoveSelection.
 * Group and buttons point at each other, and each destructor breaks that link. While a form file
 * is read, ItemIndex is stored raw and applied in Loaded.
 */
#include "platform/stdctrls/RadioGroup.h"

#include <algorithm>

#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/ui/Keys.h"

namespace vcl {

// ---- TGroupButton ------------------------------------------------------------------------------

TGroupButton::TGroupButton(TCustomRadioGroup* group) : TRadioButton(group), FGroup(group) {
  FVisible = false;  // shown by the group's first arrangement
  // A new button copies the group's enabled state and word wrap.
  SetEnabled(group->Enabled());
  SetParentShowHint(false);
  SetWordWrap(group->WordWrap());
}

TGroupButton::~TGroupButton() {
  // The group's destructor clears FGroup first. Otherwise the button removes itself from the
  // group's list, which is what lets SetButtonCount's freeing loop end.
  if (!FGroup) return;
  auto& buttons = FGroup->FButtons;
  buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

void TGroupButton::CNCommand(TWMCommand& message) {
  // A click that arrives while this button is still handling one is dropped.
  if (FInClick) return;
  FInClick = true;
  // The flag is reset only if the button still exists after the handlers ran.
  auto alive = AliveToken();
  auto done = Finally([&] {
    if (*alive) FInClick = false;
  });
  const Word code = message.NotifyCode();
  // Only click notifications pass on, and only when the group allows changes. Otherwise the button
  // never sees the command and keeps its check.
  if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && FGroup && FGroup->CanModify()) Inherited(message);
}

void TGroupButton::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  // Asks the dialog code for arrow keys, so they reach KeyDown instead of moving focus.
  message.Result |= DLGC_WANTARROWS;
}

void TGroupButton::KeyDown(Word& key, TShiftState shift) {
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  // Each step is checked again because a key handler may free the button or the group.
  if (!*alive || !FGroup) return;
  TCustomRadioGroup* group = FGroup;
  auto groupAlive = group->AliveToken();
  group->KeyDown(key, shift);
  if (!*alive || !*groupAlive) return;
  Integer step = 0;
  if (key == VK_DOWN || key == VK_RIGHT) step = 1;
  else if (key == VK_UP || key == VK_LEFT) step = -1;
  // Only unmodified arrow keys move the selection.
  if (step == 0 || !shift.Empty()) return;
  // The arrow key is consumed even when the group refuses the change.
  key = 0;
  if (group->CanModify()) group->MoveSelection(this, step);
}

void TGroupButton::KeyPress(Char& key) {
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (!*alive || !FGroup) return;
  FGroup->KeyPress(key);
  // Space and key 8 are swallowed when the group refuses changes.
  if (*alive && FGroup && (key == 8 || key == ' ') && !FGroup->CanModify()) key = 0;
}

// ---- TCustomRadioGroup -------------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {
  FControlStyle = {csSetCaption, csDoubleClicks, csParentBackground, csGestures};
  // Child controls are accepted at run time but not in the designer.
  if (!ComponentState().Contains(csDesigning)) FControlStyle.Include(csAcceptsControls);
  FItems = TStringList::Create();
  FItems->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChange);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The buttons must not reach back into a group that is going.
  auto buttons = FButtons;
  FButtons.clear();
  for (TGroupButton* b : buttons) {
    b->FGroup = nullptr;
    b->Free();
  }
  // OnChange is unhooked so that freeing the string list cannot call back into this object.
  FItems->OnChange = nullptr;
  FreeAndNil(FItems);
}

bool TCustomRadioGroup::Reading() const {
  // Both reading and loading count as reading.
  return ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
}

TGroupButton* TCustomRadioGroup::Buttons(Integer index) const {
  if (index < 0 || index >= ButtonCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FButtons[static_cast<size_t>(index)];
}

// The base version ignores the index.
TGroupButton* TCustomRadioGroup::CreateButton(Integer) { return TGroupButton::Create(this); }

void TCustomRadioGroup::SetButtonCount(Integer count) {
  while (ButtonCount() < count) {
    TGroupButton* button = CreateButton(ButtonCount());
    // The button goes on the list before SetParent, so it is already counted if parenting triggers
    // a layout.
    FButtons.push_back(button);
    button->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClick);
    button->SetParent(this);
  }
  while (ButtonCount() > count) FButtons.back()->Free();  // its destructor takes it off the list
}

void TCustomRadioGroup::SetItemIndex(Integer value) {
  // During reading the value is stored as it is; Loaded clamps it once Items are known.
  if (Reading()) {
    FItemIndex = value;
    return;
  }
  // Example: with 3 buttons, 7 becomes 2 and -5 becomes -1.
  value = std::clamp(value, -1, ButtonCount() - 1);
  if (value == FItemIndex) return;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = value;
  // Checking the button tells the group like a user's click does (OnClick).
  if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(Integer value) {
  value = std::clamp(value, 1, 16);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  for (TGroupButton* b : FButtons) b->SetWordWrap(value);
}

void TCustomRadioGroup::ItemsChange(TObject*) {
  if (Reading()) return;
  // When items shrink, the selection moves to the last item, or to -1 when none are left.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  SetButtonCount(FItems->Count());
  for (Integer i = 0; i < ButtonCount(); ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
    // FUpdating makes ButtonClick ignore the checks the group sets itself.
    FUpdating = true;
    auto done = Finally([&] { FUpdating = false; });
    FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
  } else {
    for (TGroupButton* b : FButtons) {
      FUpdating = true;
      auto done = Finally([&] { FUpdating = false; });
      b->SetChecked(false);
    }
  }
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty() || Reading()) return;
  const Integer textHeight = FontCharHeight(FFont);
  const Integer count = ButtonCount();
  // Example: 5 items in 2 columns give 3 per column. At a size of 200x100 with a text height of
  // 13, buttonWidth is 95, freeHeight is 82, buttonHeight is 27 and topMargin is 13 + 1 + (82 %
  // 27) / 2 = 14. Button 3 then sits at left 103, top 14.
  const Integer perColumn = (count + FColumns - 1) / FColumns;
  const Integer buttonWidth = std::max(0, (Width() - 10) / FColumns);
  const Integer freeHeight = std::max(0, Height() - textHeight - 5);
  const Integer buttonHeight = freeHeight / perColumn;
  const Integer topMargin = textHeight + 1 + (freeHeight % perColumn) / 2;
  for (Integer i = 0; i < count; ++i) {
    TGroupButton* b = FButtons[static_cast<size_t>(i)];
    b->SetBiDiMode(BiDiMode());
    Integer left = (i / perColumn) * buttonWidth + 8;
    // With right-to-left alignment the columns are mirrored across the client width.
    if (b->UseRightToLeftAlignment()) left = ClientWidth() - left - buttonWidth;
    b->SetBounds(left, (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
    // This shows the buttons that the constructor left hidden.
    b->SetVisible(true);
  }
}

void TCustomRadioGroup::ButtonClick(TObject* sender) {
  // A sender that is not one of the buttons is ignored.
  if (FUpdating) return;
  auto it = std::find(FButtons.begin(), FButtons.end(), sender);
  if (it == FButtons.end()) return;
  FItemIndex = static_cast<Integer>(it - FButtons.begin());
  auto alive = AliveToken();
  Changed();
  // Click fires only if Changed did not free the group.
  if (*alive) Click();
}

void TCustomRadioGroup::MoveSelection(TGroupButton* from, Integer step) {
  const Integer count = ButtonCount();
  auto it = std::find(FButtons.begin(), FButtons.end(), from);
  if (it == FButtons.end() || count < 2) return;
  const Integer start = static_cast<Integer>(it - FButtons.begin());
  for (Integer k = 1; k < count; ++k) {
    // The double modulo keeps the index in range for negative steps. Example: with 4 buttons, a
    // start of 0, a step of -1 and k of 1, it gives 3. Disabled or hidden buttons are skipped, and
    // if every other button is skipped nothing moves.
    TGroupButton* next = FButtons[static_cast<size_t>(((start + step * k) % count + count) % count)];
    if (!next->Enabled() || !next->Visible()) continue;
    auto alive = next->AliveToken();
    // Focusing may run handlers that free the button, so it is checked only if still alive.
    if (next->CanFocus()) next->SetFocus();
    if (*alive) next->SetChecked(true);
    return;
  }
}

void TCustomRadioGroup::Loaded() {
  inherited::Loaded();
  // Now that Items are read, the stored index is clamped and the buttons are built.
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  UpdateButtons();
}

void TCustomRadioGroup::WMSize(TWMSize& message) {
  Inherited(message);
  // A new size needs a new layout.
  ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  // The buttons follow the group's enabled state.
  for (TGroupButton* b : FButtons) b->SetEnabled(Enabled());
}

void TCustomRadioGroup::CMFontChanged(TMessage& message) {
  auto alive = AliveToken();
  Inherited(message);
  // The layout depends on the font's text height.
  if (*alive) ArrangeButtons();
}

// ---- Form files ----------------------------------------------------------------------------------

namespace {
// The buttons belong to the items: form files never hold them.
const bool buttonsNotStreamed = [] {
  TStreamingHooks hooks;
  // The empty GetChildren hook hides the buttons from streaming, so only Items are saved.
  hooks.GetChildren = [](TComponent*, TComponent*, const std::function<void(TComponent*)>&) {};
  RegisterStreamingHooks(TCustomRadioGroup::StaticClass(), std::move(hooks));
  return true;
}();
}  // namespace

}  // namespace vcl
