/*
 * Item groups keep a string list and turn each change made outside reading into one button per
 * item. UpdateButtons sets the count and captions, shows the selection with FUpdating set so the
 * buttons' clicks are ignored, and lays the buttons out in columns. Each button's link adds it to
 * FButtons in its constructor and removes it in its destructor, so freeing a button shrinks the
 * list. Clicks reach ButtonClick: the radio group takes the button's index and the check group
 * toggles its bit, and both then run Changed and, if the group still exists, Click. While reading,
 * settings are only stored, and Loaded rebuilds.
 */
#include "base/VktCtrlsGroupsItems.h"

#include <algorithm>

#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"

namespace VktCtrls {

namespace {

constexpr Integer MaxItemGroupColumns = 16;
constexpr Word ItemGroupBackspaceKey = 8;
constexpr Word ItemGroupSpaceKey = 32;

// The control style of an item group: the buttons are its own children; others only at run time.
TControlStyle ItemGroupStyle(TComponent* group) {
  // At design time csAcceptsControls is left out, so nothing can be dropped into an item group in
  // the designer.
  TControlStyle style{csSetCaption, csDoubleClicks};
  if (!group->ComponentState().Contains(csDesigning)) style.Include(csAcceptsControls);
  return style;
}

// The buttons belong to the items: form files never hold them.
const bool itemGroupButtonsNotStreamed = [] {
  // Runs once at static initialisation; the empty GetChildren callback lists no children for item
  // groups.
  TStreamingHooks hooks;
  hooks.GetChildren = [](TComponent*, TComponent*, const std::function<void(TComponent*)>&) {};
  RegisterStreamingHooks(TVkCustomItemGroup::StaticClass(), std::move(hooks));
  return true;
}();

}  // namespace

// ---- Buttons --------------------------------------------------------------------------------

void TItemGroupButtonLink::Join(TButtonControl* button) {
  // Appended in creation order, so a button's index is its item's index. It stays hidden until
  // ArrangeButtons places it, and its clicks go to the group's ButtonClick.
  FGroup->FButtons.push_back(button);
  button->SetVisible(false);
  button->SetEnabled(FGroup->Enabled());
  button->SetParentShowHint(false);
  button->OnClick = TNotifyEvent(FGroup, &TVkCustomItemGroup::ButtonClick);
  button->SetParent(FGroup);
}

void TItemGroupButtonLink::Leave(TButtonControl* button) {
  auto& buttons = FGroup->FButtons;
  buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
}

void TItemGroupButtonLink::KeyPress(Char& key) {
  FGroup->KeyPress(key);
  // The group's own KeyPress runs before the key is dropped.
  if ((key == ItemGroupBackspaceKey || key == ItemGroupSpaceKey) && !FGroup->CanModify()) key = 0;
}

void TItemGroupButtonLink::KeyDown(Word& key, TShiftState shift) { FGroup->KeyDown(key, shift); }

// FLink is built in the member list, so Join in the body finds it ready and the button already
// built as a radio button.
TVkGroupButton::TVkGroupButton(TVkCustomItemGroup* group) : TVkRadioButton(group), FLink(group) { FLink.Join(this); }

TVkGroupButton::~TVkGroupButton() { FLink.Leave(this); }

void TVkGroupButton::CNCommand(TWMCommand& message) {
  FLink.Command(this, message, [&] { Inherited(message); });
}

void TVkGroupButton::KeyPress(Char& key) {
  inherited::KeyPress(key);
  FLink.KeyPress(key);
}

void TVkGroupButton::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  FLink.KeyDown(key, shift);
}

TVkCheckButton::TVkCheckButton(TVkCustomItemGroup* group) : TVkCheckBox(group), FLink(group) { FLink.Join(this); }

TVkCheckButton::~TVkCheckButton() { FLink.Leave(this); }

void TVkCheckButton::CNCommand(TWMCommand& message) {
  FLink.Command(this, message, [&] { Inherited(message); });
}

void TVkCheckButton::KeyPress(Char& key) {
  inherited::KeyPress(key);
  FLink.KeyPress(key);
}

void TVkCheckButton::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  FLink.KeyDown(key, shift);
}

// ---- TVkCustomItemGroup ---------------------------------------------------------------------

TVkCustomItemGroup::TVkCustomItemGroup(TComponent* owner) : TVkCustomGroupBox(owner) {
  SetControlStyle(ItemGroupStyle(this));
  FItems = TStringList::Create();
  FItems->OnChange = TNotifyEvent(this, &TVkCustomItemGroup::ItemsChange);
}

TVkCustomItemGroup::~TVkCustomItemGroup() {
  // Buttons go first, each leaving FButtons as it is freed; OnChange is cleared so freeing the
  // list rebuilds nothing.
  SetButtonCount(0);
  FItems->OnChange = nullptr;
  FreeAndNil(FItems);
}

bool TVkCustomItemGroup::Reading() const {
  return ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
}

TButtonControl* TVkCustomItemGroup::ButtonAt(Integer index) const {
  if (index < 0 || index >= ButtonCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FButtons[static_cast<size_t>(index)];
}

Integer TVkCustomItemGroup::IndexOfButton(TObject* button) const {
  const auto found = std::find(FButtons.begin(), FButtons.end(), button);
  return found != FButtons.end() ? static_cast<Integer>(found - FButtons.begin()) : -1;
}

// Shrinking frees the last button, whose destructor takes it out of FButtons, and that is what
// ends the loop; growing relies on Join in the same way.
void TVkCustomItemGroup::SetButtonCount(Integer count) {
  while (ButtonCount() < count) CreateButton();
  while (ButtonCount() > count) FButtons.back()->Free();
}

// The buttons in columns of equal width, filled top to bottom, below the caption line.
void TVkCustomItemGroup::ArrangeButtons() {
  // Nothing happens while reading; Loaded arranges once the items are in.
  if (FButtons.empty() || Reading()) return;
  const Integer count = ButtonCount();
  const Integer textHeight = FontCharHeight(Font());
  // Rows per column, rounded up: 5 buttons in 2 columns give 3. In a 210 x 120 group with text 16
  // high, width is 100, free height 99, row height 33 and top margin 17, so button 3 sits at (108,
  // 17).
  const Integer perColumn = (count + FColumns - 1) / FColumns;
  // No clamping: a group lower than the text plus 5 has a negative free height, and its
  // buttons step upwards by it.
  const Integer width = (Width() - 10) / FColumns;
  const Integer freeHeight = Height() - textHeight - 5;
  const Integer height = freeHeight / perColumn;
  const Integer topMargin = textHeight + 1 + (freeHeight % perColumn) / 2;
  for (Integer i = 0; i < count; ++i) {
    TButtonControl* button = FButtons[static_cast<size_t>(i)];
    button->SetBiDiMode(BiDiMode());
    Integer left = (i / perColumn) * width + 8;
    // Right to left, the columns are mirrored within the client width.
    if (button->UseRightToLeftAlignment()) left = ClientWidth() - left - width;
    button->SetBounds(left, (i % perColumn) * height + topMargin, width, height);
    button->SetVisible(true);
  }
}

void TVkCustomItemGroup::UpdateButtons() {
  SetButtonCount(FItems->Count());
  for (Integer i = 0; i < ButtonCount(); ++i) FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
  {
    FUpdating = true;
    auto done = Finally([&] { FUpdating = false; });
    // With FUpdating set, the clicks caused by setting the buttons change no selection.
    ShowSelection();
  }
  ArrangeButtons();
  Invalidate();
}

void TVkCustomItemGroup::SetColumns(Integer value) {
  // Out-of-range values are clamped: 0 gives 1, and 20 gives 16.
  value = std::clamp(value, 1, MaxItemGroupColumns);
  if (value == FColumns) return;
  FColumns = value;
  ArrangeButtons();
  Invalidate();
}

void TVkCustomItemGroup::ItemsChange(TObject*) {
  // While reading, Loaded rebuilds the buttons instead.
  if (!Reading()) UpdateButtons();
}

void TVkCustomItemGroup::Loaded() {
  // The buttons exist before the inherited Loaded, so the caption check box's action pass reaches
  // them. ArrangeButtons runs again afterwards because the call in UpdateButtons returns early
  // while the loading state is set.
  UpdateButtons();
  inherited::Loaded();
  ArrangeButtons();
}

void TVkCustomItemGroup::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  for (TButtonControl* b : FButtons) b->SetEnabled(Enabled());
}

void TVkCustomItemGroup::CMFontChanged(TMessage& message) {
  Inherited(message);
  ArrangeButtons();
}

void TVkCustomItemGroup::WMSize(TWMSize& message) {
  Inherited(message);
  ArrangeButtons();
}

// ---- TVkCustomRadioGroup --------------------------------------------------------------------

void TVkCustomRadioGroup::CreateButton() { TVkGroupButton::Create(this); }

void TVkCustomRadioGroup::ShowSelection() {
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) Buttons(FItemIndex)->SetChecked(true);
}

void TVkCustomRadioGroup::SetItemIndex(Integer value) {
  // While reading, the raw value is stored; Loaded clamps it.
  if (Reading()) {
    FItemIndex = value;
    return;
  }
  // With 3 buttons, 7 gives 2 and -5 gives -1.
  value = std::clamp(value, -1, ButtonCount() - 1);
  if (value == FItemIndex) return;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) Buttons(FItemIndex)->SetChecked(false);
  FItemIndex = value;
  if (FItemIndex >= 0) Buttons(FItemIndex)->SetChecked(true);
}

void TVkCustomRadioGroup::ButtonClick(TObject* sender) {
  if (FUpdating) return;
  FItemIndex = IndexOfButton(sender);
  // Changed may free the group; Click runs only while it still exists.
  auto alive = AliveToken();
  Changed();
  if (*alive) Click();
}

void TVkCustomRadioGroup::ItemsChange(TObject* sender) {
  // The index is kept inside the new list before the rebuild: index 4 with the list cut to 3 items
  // becomes 2, and an emptied list gives -1.
  if (!Reading() && FItemIndex >= Items()->Count()) FItemIndex = Items()->Count() - 1;
  inherited::ItemsChange(sender);
}

void TVkCustomRadioGroup::Loaded() {
  // A form file may name an item the list does not have: keep the index within the buttons,
  // as the setter does.
  FItemIndex = std::clamp(FItemIndex, -1, Items()->Count() - 1);
  inherited::Loaded();
}

// ---- TVkCustomCheckGroup --------------------------------------------------------------------

void TVkCustomCheckGroup::CreateButton() { TVkCheckButton::Create(this); }

void TVkCustomCheckGroup::ShowSelection() { ApplyChecked(FChecked); }

void TVkCustomCheckGroup::SetChecked(Cardinal value) {
  // While reading, only the mask is stored; UpdateButtons applies it through ShowSelection.
  if (Reading())
    FChecked = value;
  else
    ApplyChecked(value);
}

void TVkCustomCheckGroup::ApplyChecked(Cardinal value) {
  // Each change of a button runs ButtonClick, which keeps the mask in step.
  for (Integer i = 0; i < ButtonCount(); ++i) {
    // Buttons from index 32 on are always unchecked.
    const bool want = i < 32 && (value >> i & 1u) != 0;
    TVkCheckButton* button = Buttons(i);
    if (button->Checked() != want) button->SetChecked(want);
  }
  Cardinal existing = 0;
  // With 5 buttons, existing is 0x1F, so bits of missing buttons are dropped. While updating, the
  // clicks are ignored, so the mask is set directly: value 0x25 gives 0x05.
  for (Integer i = 0; i < std::min(ButtonCount(), 32); ++i) existing |= 1u << i;
  FChecked &= existing;
  if (FUpdating) FChecked = value & existing;
}

void TVkCustomCheckGroup::ButtonClick(TObject* sender) {
  if (FUpdating) return;
  const Integer index = IndexOfButton(sender);
  if (index < 0) return;
  FItemIndex = index;
  // Buttons from index 32 on only change ItemIndex, since their state is not in the mask.
  if (FItemIndex < 32) FChecked ^= 1u << FItemIndex;
  auto alive = AliveToken();
  Changed();
  if (*alive) Click();
}

}  // namespace VktCtrls
