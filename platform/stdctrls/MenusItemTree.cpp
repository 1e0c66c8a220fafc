// The menu item tree, the menu base class and the link between items and actions.
#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/ComponentReference.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"

namespace vcl {

// ---- TMenuActionLink -------------------------------------------------------------------------------

TMenuActionLink::TMenuActionLink(TObject* client) : TActionLink(client) {}

// The link is created with its item as client (see CreateActionLink), so the static cast holds.
TMenuItem* TMenuActionLink::Item() const { return static_cast<TMenuItem*>(FClient); }
TCustomAction* TMenuActionLink::Custom() const { return dynamic_cast<TCustomAction*>(FAction); }

// Each Is…Linked is true only when the action is a TCustomAction and the item's value still equals
// the action's. An item whose property was set on its own stops following that property.
bool TMenuActionLink::IsCaptionLinked() { return Custom() && Item()->Caption() == Custom()->Caption(); }
bool TMenuActionLink::IsCheckedLinked() { return Custom() && Item()->Checked() == Custom()->Checked(); }
bool TMenuActionLink::IsEnabledLinked() { return Custom() && Item()->Enabled() == Custom()->Enabled(); }
bool TMenuActionLink::IsHintLinked() { return Custom() && Item()->Hint() == Custom()->Hint(); }
bool TMenuActionLink::IsImageIndexLinked() { return Custom() && Item()->ImageIndex() == Custom()->ImageIndex(); }
bool TMenuActionLink::IsShortCutLinked() { return Custom() && Item()->ShortCut() == Custom()->ShortCut(); }
bool TMenuActionLink::IsVisibleLinked() { return Custom() && Item()->Visible() == Custom()->Visible(); }
bool TMenuActionLink::IsAutoCheckLinked() { return Custom() && Item()->AutoCheck() == Custom()->AutoCheck(); }
bool TMenuActionLink::IsGroupIndexLinked() { return Custom() && Item()->GroupIndex() == Custom()->GroupIndex(); }
// Only an action is needed here, not a TCustomAction, because OnExecute is compared directly.
bool TMenuActionLink::IsOnExecuteLinked() { return FAction && Item()->OnClick == FAction->OnExecute; }

void TMenuActionLink::SetCaption(const String& value) { Item()->SetCaption(value); }
void TMenuActionLink::SetChecked(bool value) { Item()->SetChecked(value); }
void TMenuActionLink::SetEnabled(bool value) { Item()->SetEnabled(value); }
void TMenuActionLink::SetHint(const String& value) { Item()->SetHint(value); }
void TMenuActionLink::SetImageIndex(Integer value) { Item()->SetImageIndex(value); }
void TMenuActionLink::SetShortCut(TShortCut value) { Item()->SetShortCut(value); }
void TMenuActionLink::SetVisible(bool value) { Item()->SetVisible(value); }
void TMenuActionLink::SetAutoCheck(bool value) { Item()->SetAutoCheck(value); }
// The cast truncates to a byte: 256 becomes 0.
void TMenuActionLink::SetGroupIndex(Integer value) { Item()->SetGroupIndex(static_cast<Byte>(value)); }
void TMenuActionLink::SetOnExecute(const TNotifyEvent& value) {
  // The item's OnClick is replaced only while it still equals the action's OnExecute, so a handler
  // set on the item itself is kept.
  if (IsOnExecuteLinked()) Item()->OnClick = value;
}

// ---- TMenuItem: the tree ---------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Children are detached before they are freed, so their own teardown does not call Remove on this
// half-destroyed parent.
TMenuItem::~TMenuItem() {
  // Deleted without Free: leave the tree all the same.
  if (FParent) FParent->Remove(this);
  for (TMenuItem* item : FItems) item->FParent = nullptr;
  for (TMenuItem* item : std::vector<TMenuItem*>(FItems)) item->Free();
  FItems.clear();
  vcl::FreeAndNil(FActionLink);
}

void TMenuItem::BeforeDestruction() {
  // The loop ends only because each child's Free takes it out of FItems, through the Remove that
  // its BeforeDestruction or destructor calls on this parent.
  if (FParent) FParent->Remove(this);
  while (!FItems.empty()) FItems.back()->Free();
  vcl::FreeAndNil(FActionLink);
  inherited::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(Integer index) const {
  if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)];
}

// Only the topmost item of a tree carries FMenu, so the walk goes all the way up.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->FParent) item = item->FParent;
  return item->FMenu;
}

Integer TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(Integer value) {
  if (!FParent) return;
  TMenuItem* parent = FParent;
  const Integer current = parent->IndexOf(this);
  // Out-of-range values are clamped: with 3 siblings, 10 becomes 2. Inserting at value after the
  // erase puts the item at its final index, so moving A to 2 in [A,B,C] gives [B,C] and then
  // [B,C,A].
  value = std::clamp<Integer>(value, 0, parent->Count() - 1);
  if (value == current) return;
  parent->FItems.erase(parent->FItems.begin() + current);
  parent->FItems.insert(parent->FItems.begin() + value, this);
  parent->MenuChanged(true);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(Integer index, TMenuItem* item) {
  if (!item) throw EMenuError("Cannot insert a nil menu item");
  if (item->FParent) throw EMenuError("Menu item '" + item->Caption() + "' is in a menu already");
  // A menu's root must stay topmost, or GetParentMenu would no longer find its menu.
  if (item->FMenu) throw EMenuError("A menu's root item cannot be inserted");
  // Walks from this item up. If the new item is this one or one of its ancestors, the tree would
  // become a cycle.
  for (const TMenuItem* p = this; p; p = p->FParent)
    if (p == item) throw EMenuError("A menu item cannot contain itself");
  // index == Count is allowed; that is the append Add uses.
  if (index < 0 || index > Count()) throw EMenuError("Menu index out of range (" + std::to_string(index) + ")");
  InsertAt(index, item);
}

void TMenuItem::InsertAt(Integer index, TMenuItem* item) {
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  // A checked radio item that joins the level keeps its check and unchecks the checked items of
  // its group already there.
  if (item->FChecked && item->FRadioItem) item->TurnSiblingsOff();
  MenuChanged(true);
}

// Items checks the index before the erase; the item is not freed, so the caller now holds it.
void TMenuItem::Delete(Integer index) {
  TMenuItem* item = Items(index);
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  const Integer index = IndexOf(item);
  if (index < 0) throw EMenuError("Menu item not found");
  Delete(index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) FItems.back()->Free();
}

Integer TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& caption) const {
  const String wanted = StripHotkey(caption);
  for (TMenuItem* item : FItems)
    if (AnsiSameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

Integer TMenuItem::VisibleCount() const {
  return static_cast<Integer>(std::count_if(FItems.begin(), FItems.end(), [](TMenuItem* i) { return i->FVisible; }));
}

// ---- TMenuItem: properties ---------------------------------------------------------------------------

void TMenuItem::SetCaption(const String& value) {
  if (value == FCaption) return;
  // A caption that turns the item into a separator (or back) changes the layout.
  const bool rebuild = (value == cLineCaption) != IsLine();
  FCaption = value;
  MenuChanged(rebuild);
}

void TMenuItem::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  if (value && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  // Only items on the same level count, and only radio items with the same group index.
  for (TMenuItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex && sibling->FChecked) {
      sibling->FChecked = false;
      // Each unchecked sibling reports through its own MenuChanged, so listeners learn which item
      // changed.
      sibling->MenuChanged(false);
    }
}

void TMenuItem::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  MenuChanged(true);
}

void TMenuItem::SetDefault(bool value) {
  if (value == FDefault) return;
  // One default item per level.
  if (value && FParent)
    for (TMenuItem* sibling : FParent->FItems)
      if (sibling != this && sibling->FDefault) {
        sibling->FDefault = false;
        sibling->MenuChanged(true);
      }
  FDefault = value;
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool value) {
  if (value == FRadioItem) return;
  FRadioItem = value;
  if (value && FChecked) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

// Changes without any change notification, like SetHint.
void TMenuItem::SetAutoCheck(bool value) { FAutoCheck = value; }

void TMenuItem::SetImageIndex(Integer value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  MenuChanged(true);
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (value == FShortCut) return;
  FShortCut = value;
  MenuChanged(true);
}

void TMenuItem::SetHint(const String& value) { FHint = value; }

void TMenuItem::SetBreak(TMenuBreak value) {
  if (value == FBreak) return;
  FBreak = value;
  MenuChanged(true);
}

void TMenuItem::SetSubMenuImages(TCustomImageList* value) {
  // Notifies only when ReplaceComponentReference reports that the reference changed.
  if (ReplaceComponentReference<TCustomImageList>(this, FSubMenuImages, value)) MenuChanged(true);
}

TCustomImageList* TMenuItem::GetImageList() const {
  // The walk starts at the parent, so an item's own SubMenuImages apply to its children, not to
  // itself. The nearest ancestor with images wins; reaching the root falls back to the menu's
  // Images.
  for (const TMenuItem* p = FParent; p; p = p->FParent) {
    if (p->FSubMenuImages) return p->FSubMenuImages;
    if (p->FMenu) return p->FMenu->Images();
  }
  return nullptr;
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // The image list is going away, so the reference is dropped and the layout is rebuilt.
  if (component == FSubMenuImages) {
    FSubMenuImages = nullptr;
    MenuChanged(true);
  }
}

void TMenuItem::MenuChanged(bool rebuild) {
  // The item's own OnChange sees it as both sender and source. The menu at the root then hears of
  // it with this item as source.
  if (OnChange) OnChange(this, this, rebuild);
  const TMenuItem* root = this;
  while (root->FParent) root = root->FParent;
  if (root->FMenu) root->FMenu->MenuChanged(root->FMenu, this, rebuild);
}

// ---- TMenuItem: actions and clicks -------------------------------------------------------------------

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TMenuActionLink* TMenuItem::CreateActionLink() { return TMenuActionLink::Create(this); }

void TMenuItem::SetAction(TBasicAction* value) {
  if (!value) {
    vcl::FreeAndNil(FActionLink);
    return;
  }
  if (!FActionLink) FActionLink = CreateActionLink();
  FActionLink->SetAction(value);
  // While loading, checkDefaults is true: only properties still at their defaults take the
  // action's values, so streamed values win.
  ActionChange(value, ComponentState().Contains(csLoading));
}

void TMenuItem::ActionChange(TBasicAction* sender, bool checkDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (!action) return;
  // With checkDefaults, a caption of "Save" is kept and only an empty caption takes the action's.
  if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!checkDefaults || !FChecked) SetChecked(action->Checked());
  if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
  if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!checkDefaults || FShortCut == scNone) SetShortCut(action->ShortCut());
  if (!checkDefaults || FVisible) SetVisible(action->Visible());
  if (!checkDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
  if (!checkDefaults || FGroupIndex == 0) SetGroupIndex(static_cast<Byte>(action->GroupIndex()));
  if (!checkDefaults || !OnClick) OnClick = action->OnExecute;
}

void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TMenuItem::InitiateActions() {
  // Iterates a copy, because an action update may change the list of sub-items.
  for (TMenuItem* item : std::vector<TMenuItem*>(FItems)) item->InitiateAction();
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  // An auto-check item toggles itself unless its action does it; a radio item only checks.
  if (FAutoCheck && !(FActionLink && FActionLink->IsAutoCheckLinked() && Action()))
    SetChecked(FRadioItem ? true : !FChecked);
  TBasicAction* action = Action();
  // An OnClick that differs from the action's OnExecute wins over the action. Otherwise the link
  // executes the action, and without an action a plain OnClick runs.
  if (OnClick && action && !(OnClick == action->OnExecute))
    OnClick(this);
  else if (FActionLink && action)
    FActionLink->Execute(this);
  else if (OnClick)
    OnClick(this);
}

// ---- TMenu -------------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
  // The root has no owner; the menu frees it itself in BeforeDestruction or the destructor.
  FItems = TMenuItem::Create(nullptr);
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  if (FItems) {
    // FMenu is cleared first, so removing sub-items while the root is freed does not notify a menu
    // that is being torn down. FreeAndNil leaves FItems null, so this runs only when
    // BeforeDestruction has not already freed the root.
    FItems->FMenu = nullptr;
    vcl::FreeAndNil(FItems);
  }
}

void TMenu::BeforeDestruction() {
  inherited::BeforeDestruction();
  // The items go with the menu (also those another component owns).
  FItems->FMenu = nullptr;
  vcl::FreeAndNil(FItems);
}

void TMenu::SetImages(TCustomImageList* value) {
  if (ReplaceComponentReference<TCustomImageList>(this, FImages, value)) MenuChanged(this, nullptr, true);
}

void TMenu::SetOwnerDraw(bool value) {
  if (value == FOwnerDraw) return;
  FOwnerDraw = value;
  MenuChanged(this, nullptr, true);
}

TMenuItem* TMenu::CreateMenuItem() { return TMenuItem::Create(this); }

namespace {

// Depth-first in item order, an item before its descendants. It returns the first visible item
// with that shortcut and also searches below hidden items.
TMenuItem* FindShortCut(TMenuItem* parent, TShortCut shortCut) {
  for (Integer i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->ShortCut() == shortCut && item->Visible()) return item;
    if (TMenuItem* found = FindShortCut(item, shortCut)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindShortCutItem(TShortCut shortCut) const {
  // scNone never matches, so items without a shortcut are never found.
  if (shortCut == scNone) return nullptr;
  return FindShortCut(FItems, shortCut);
}

bool TMenu::IsShortCut(Word key, TShiftState shift) {
  // Only Shift, Ctrl and Alt are kept in the shift state, so other flags in it do not spoil the
  // match.
  TMenuItem* item = FindShortCutItem(ShortCut(key, shift * TShiftState{ssShift, ssCtrl, ssAlt}));
  if (!item) return false;
  // The item and the levels above it must be enabled after their actions had their say.
  for (TMenuItem* p = item; p && p != FItems; p = p->Parent()) {
    p->InitiateAction();
    if (!p->Enabled()) return false;
  }
  item->Click();
  return true;
}

void TMenu::MenuChanged(TObject*, TMenuItem* source, bool rebuild) {
  // The sender argument is ignored; listeners always get the menu as sender, plus the changed item
  // (nil for menu-wide changes).
  if (OnChange) OnChange(this, source, rebuild);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FImages) {
    FImages = nullptr;
    MenuChanged(this, nullptr, true);
  }
}

}  // namespace vcl
