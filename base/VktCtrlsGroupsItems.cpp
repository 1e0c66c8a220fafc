#include "base/VktCtrlsGroupsItems.h"

#include <algorithm>

#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"

namespace VktCtrls {

namespace {

constexpr Integer MaxColumns = 16;
constexpr Word BackspaceKey = 8;
constexpr Word SpaceKey = 32;

// The buttons in columns of equal width, filled top to bottom, below the caption line.
template <class Button>
void ArrangeInColumns(TWinControl* group, const std::vector<Button*>& buttons, Integer columns) {
  const Integer count = static_cast<Integer>(buttons.size());
  const Integer textHeight = FontCharHeight(group->Font());
  const Integer perColumn = (count + columns - 1) / columns;
  const Integer width = std::max(0, (group->Width() - 10) / columns);
  const Integer freeHeight = std::max(0, group->Height() - textHeight - 5);
  const Integer height = freeHeight / perColumn;
  const Integer topMargin = textHeight + 1 + (freeHeight % perColumn) / 2;
  for (Integer i = 0; i < count; ++i) {
    Button* button = buttons[static_cast<size_t>(i)];
    button->SetBiDiMode(group->BiDiMode());
    Integer left = (i / perColumn) * width + 8;
    if (button->UseRightToLeftAlignment()) left = group->ClientWidth() - left - width;
    button->SetBounds(left, (i % perColumn) * height + topMargin, width, height);
    button->SetVisible(true);
  }
}

template <class Button>
void SetupButton(Button* button, TWinControl* group, std::vector<Button*>& list, TNotifyEvent onClick) {
  list.push_back(button);
  button->SetVisible(false);
  button->SetEnabled(group->Enabled());
  button->SetParentShowHint(false);
  button->OnClick = onClick;
  button->SetParent(group);
}

template <class Button>
void Forget(std::vector<Button*>& list, Button* button) {
  list.erase(std::remove(list.begin(), list.end(), button), list.end());
}

template <class Button>
Button* ButtonAt(const std::vector<Button*>& list, Integer index) {
  if (index < 0 || index >= static_cast<Integer>(list.size()))
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return list[static_cast<size_t>(index)];
}

// The control style of an item group: the buttons are its own children; others only at run time.
TControlStyle ItemGroupStyle(TComponent* group) {
  TControlStyle style{csSetCaption, csDoubleClicks};
  if (!group->ComponentState().Contains(csDesigning)) style.Include(csAcceptsControls);
  return style;
}

bool IsReading(const TComponent* c) {
  return c->ComponentState().Contains(csReading) || c->ComponentState().Contains(csLoading);
}

// The buttons belong to the items: form files never hold them.
const bool buttonsNotStreamed = [] {
  for (TClass cls : {TVkCustomRadioGroup::StaticClass(), TVkCustomCheckGroup::StaticClass()}) {
    TStreamingHooks hooks;
    hooks.GetChildren = [](TComponent*, TComponent*, const std::function<void(TComponent*)>&) {};
    RegisterStreamingHooks(cls, std::move(hooks));
  }
  return true;
}();

}  // namespace

// ---- Buttons --------------------------------------------------------------------------------

TVkGroupButton::TVkGroupButton(TVkCustomRadioGroup* group) : TVkRadioButton(group), FGroup(group) {
  SetupButton(this, group, group->FButtons, TNotifyEvent(group, &TVkCustomRadioGroup::ButtonClick));
}

TVkGroupButton::~TVkGroupButton() { Forget(FGroup->FButtons, this); }

void TVkGroupButton::CNCommand(TWMCommand& message) {
  if (FInClick) return;
  FInClick = true;
  auto alive = AliveToken();
  try {
    const Word code = message.NotifyCode();
    if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && FGroup->CanModify()) Inherited(message);
  } catch (...) {
    message_dispatch::ReportException(*alive ? this : nullptr);
  }
  if (*alive) FInClick = false;
}

void TVkGroupButton::KeyPress(Char& key) {
  inherited::KeyPress(key);
  FGroup->KeyPress(key);
  if ((key == BackspaceKey || key == SpaceKey) && !FGroup->CanModify()) key = 0;
}

void TVkGroupButton::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  FGroup->KeyDown(key, shift);
}

TVkCheckButton::TVkCheckButton(TVkCustomCheckGroup* group) : TVkCheckBox(group), FGroup(group) {
  SetupButton(this, group, group->FButtons, TNotifyEvent(group, &TVkCustomCheckGroup::ButtonClick));
}

TVkCheckButton::~TVkCheckButton() { Forget(FGroup->FButtons, this); }

void TVkCheckButton::CNCommand(TWMCommand& message) {
  if (FInClick) return;
  FInClick = true;
  auto alive = AliveToken();
  try {
    const Word code = message.NotifyCode();
    if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && FGroup->CanModify()) Inherited(message);
  } catch (...) {
    message_dispatch::ReportException(*alive ? this : nullptr);
  }
  if (*alive) FInClick = false;
}

void TVkCheckButton::KeyPress(Char& key) {
  inherited::KeyPress(key);
  FGroup->KeyPress(key);
  if ((key == BackspaceKey || key == SpaceKey) && !FGroup->CanModify()) key = 0;
}

void TVkCheckButton::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  FGroup->KeyDown(key, shift);
}

// ---- TVkCustomRadioGroup --------------------------------------------------------------------

TVkCustomRadioGroup::TVkCustomRadioGroup(TComponent* owner) : TVkCustomGroupBox(owner) {
  SetControlStyle(ItemGroupStyle(this));
  FItems = TStringList::Create();
  FItems->OnChange = TNotifyEvent(this, &TVkCustomRadioGroup::ItemsChange);
}

TVkCustomRadioGroup::~TVkCustomRadioGroup() {
  SetButtonCount(0);
  FItems->OnChange = nullptr;
  FreeAndNil(FItems);
}

bool TVkCustomRadioGroup::Reading() const { return IsReading(this); }

TVkGroupButton* TVkCustomRadioGroup::Buttons(Integer index) const { return ButtonAt(FButtons, index); }

void TVkCustomRadioGroup::SetButtonCount(Integer count) {
  while (ButtonCount() < count) TVkGroupButton::Create(this);
  while (ButtonCount() > count) FButtons.back()->Free();
}

void TVkCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty() || Reading()) return;
  ArrangeInColumns(this, FButtons, FColumns);
}

void TVkCustomRadioGroup::UpdateButtons() {
  SetButtonCount(FItems->Count());
  for (Integer i = 0; i < ButtonCount(); ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
    FUpdating = true;
    auto done = Finally([&] { FUpdating = false; });
    FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
  }
  ArrangeButtons();
  Invalidate();
}

void TVkCustomRadioGroup::SetColumns(Integer value) {
  value = std::clamp(value, 1, MaxColumns);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TVkCustomRadioGroup::SetItemIndex(Integer value) {
  if (Reading()) {
    FItemIndex = value;
    return;
  }
  value = std::clamp(value, -1, ButtonCount() - 1);
  if (value == FItemIndex) return;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = value;
  if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(true);
}

void TVkCustomRadioGroup::ButtonClick(TObject* sender) {
  if (FUpdating) return;
  const auto found = std::find(FButtons.begin(), FButtons.end(), sender);
  FItemIndex = found != FButtons.end() ? static_cast<Integer>(found - FButtons.begin()) : -1;
  auto alive = AliveToken();
  Changed();
  if (*alive) Click();
}

void TVkCustomRadioGroup::ItemsChange(TObject*) {
  if (Reading()) return;
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TVkCustomRadioGroup::Loaded() {
  // A form file may name an item the list does not have: keep the index within the buttons,
  // as the setter does.
  FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
  UpdateButtons();
  inherited::Loaded();
  ArrangeButtons();
}

void TVkCustomRadioGroup::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  for (TVkGroupButton* b : FButtons) b->SetEnabled(Enabled());
}

void TVkCustomRadioGroup::CMFontChanged(TMessage& message) {
  Inherited(message);
  ArrangeButtons();
}

void TVkCustomRadioGroup::WMSize(TWMSize& message) {
  Inherited(message);
  ArrangeButtons();
}

// ---- TVkCustomCheckGroup --------------------------------------------------------------------

TVkCustomCheckGroup::TVkCustomCheckGroup(TComponent* owner) : TVkCustomGroupBox(owner) {
  SetControlStyle(ItemGroupStyle(this));
  FItems = TStringList::Create();
  FItems->OnChange = TNotifyEvent(this, &TVkCustomCheckGroup::ItemsChange);
}

TVkCustomCheckGroup::~TVkCustomCheckGroup() {
  SetButtonCount(0);
  FItems->OnChange = nullptr;
  FreeAndNil(FItems);
}

bool TVkCustomCheckGroup::Reading() const { return IsReading(this); }

TVkCheckButton* TVkCustomCheckGroup::Buttons(Integer index) const { return ButtonAt(FButtons, index); }

void TVkCustomCheckGroup::SetButtonCount(Integer count) {
  while (ButtonCount() < count) TVkCheckButton::Create(this);
  while (ButtonCount() > count) FButtons.back()->Free();
}

void TVkCustomCheckGroup::ArrangeButtons() {
  if (FButtons.empty() || Reading()) return;
  ArrangeInColumns(this, FButtons, FColumns);
}

void TVkCustomCheckGroup::UpdateButtons() {
  SetButtonCount(FItems->Count());
  for (Integer i = 0; i < ButtonCount(); ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
  {
    FUpdating = true;
    auto done = Finally([&] { FUpdating = false; });
    ApplyChecked(FChecked);
  }
  ArrangeButtons();
  Invalidate();
}

void TVkCustomCheckGroup::SetColumns(Integer value) {
  value = std::clamp(value, 1, MaxColumns);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TVkCustomCheckGroup::SetChecked(Cardinal value) {
  if (Reading())
    FChecked = value;
  else
    ApplyChecked(value);
}

void TVkCustomCheckGroup::ApplyChecked(Cardinal value) {
  // Each change of a button runs ButtonClick, which keeps the mask in step.
  for (Integer i = 0; i < ButtonCount(); ++i) {
    const bool want = i < 32 && (value >> i & 1u) != 0;
    TVkCheckButton* button = FButtons[static_cast<size_t>(i)];
    if (button->Checked() != want) button->SetChecked(want);
  }
  Cardinal existing = 0;
  for (Integer i = 0; i < std::min(ButtonCount(), 32); ++i) existing |= 1u << i;
  FChecked &= existing;
  if (FUpdating) FChecked = value & existing;
}

void TVkCustomCheckGroup::ButtonClick(TObject* sender) {
  if (FUpdating) return;
  const auto found = std::find(FButtons.begin(), FButtons.end(), sender);
  if (found == FButtons.end()) return;
  FItemIndex = static_cast<Integer>(found - FButtons.begin());
  if (FItemIndex < 32) FChecked ^= 1u << FItemIndex;
  auto alive = AliveToken();
  Changed();
  if (*alive) Click();
}

void TVkCustomCheckGroup::ItemsChange(TObject*) {
  if (!Reading()) UpdateButtons();
}

void TVkCustomCheckGroup::Loaded() {
  UpdateButtons();
  inherited::Loaded();
  ArrangeButtons();
}

void TVkCustomCheckGroup::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  for (TVkCheckButton* b : FButtons) b->SetEnabled(Enabled());
}

void TVkCustomCheckGroup::CMFontChanged(TMessage& message) {
  Inherited(message);
  ArrangeButtons();
}

void TVkCustomCheckGroup::WMSize(TWMSize& message) {
  Inherited(message);
  ArrangeButtons();
}

}  // namespace VktCtrls
