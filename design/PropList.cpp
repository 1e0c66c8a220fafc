// TPropList: the tree of page lists, path resolution, loading, the active list and deletion.
#include "design/PropList.h"

#include "design/PropListHost.h"
#include "platform/ide/DesignHooks.h"
#include "platform/ide/DesignIntf.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace IDEPropList {

TPropList::TPropList(TCustomForm* designer, TPersistent* instance) : FDesigner(designer), FInstance(instance) {
  // The menu has no owner component; the destructor frees it.
  FPopupMenu = TPopupMenu::Create(nullptr);
}

// InitPropList is called here rather than in the constructor, so a derived class's override is the
// one that runs.
void TPropList::AfterConstruction() {
  inherited::AfterConstruction();
  InitPropList();
}

TPropList::~TPropList() {
  // The list owns its items and sub-lists, which AddPropItem and AddPropList hand over.
  for (TPropItem* item : FPropItems) item->Free();
  for (TPropList* list : FPropLists) list->Free();
  // After the items: the controls they gave the menu let go of it when it is freed.
  vcl::Free(FPopupMenu);
}

TPropItem* TPropList::Items(Integer index) const {
  VCL_ASSERT(index >= 0 && index < ItemCount());
  return FPropItems[static_cast<size_t>(index)];
}

TPropList* TPropList::Lists(Integer index) const {
  VCL_ASSERT(index >= 0 && index < ListCount());
  return FPropLists[static_cast<size_t>(index)];
}

// Sub-lists answer with their owner's flag, so only the root's FAllEnabled counts.
bool TPropList::AllEnabled() const { return FListOwner ? FListOwner->AllEnabled() : FAllEnabled; }

String TPropList::ListName() const { return FListControl ? FListControl->Name() : String(); }

// A list without a list control, such as the root, counts as visible.
bool TPropList::ListVisible() const { return !FListControl || FListControl->Visible(); }

IPropListHost* TPropList::Host() const { return dynamic_cast<IPropListHost*>(FDesigner); }

IDesigner* TPropList::FormDesigner() const {
  // The host's designer is used first. Otherwise the owner chain is walked upward, and the first
  // instance with a root designer decides.
  if (IPropListHost* host = Host()) return host->FormDesigner();
  for (const TPropList* list = this; list; list = list->FListOwner)
    if (list->FInstance)
      if (IDesigner* designer = FindRootDesigner(list->FInstance)) return designer;
  return nullptr;
}

TPropList* TPropList::ActiveList() {
  // The first visible sub-list is chosen only when none is set yet. It stays cached until
  // SetListActive on another list replaces it.
  if (!FActiveList)
    for (TPropList* list : FPropLists)
      if (list->ListVisible()) {
        FActiveList = list;
        break;
      }
  return FActiveList;
}

// ---- Virtual operations --------------------------------------------------------------------------

String TPropList::GetHintPropName(const String& propName) { return propName; }

TObject* TPropList::GetPropInstance(TObject* instance, String& propName) {
  size_t dot;
  // Each dotted segment is resolved in turn. For "Font.Style", instance becomes the Font object
  // and propName is left as "Style" for the caller.
  while ((dot = propName.find('.')) != String::npos) {
    const String name = propName.substr(0, dot);
    TObject* next = vcl::GetObjectProp(instance, name);
    // A nil object partway along the path stops resolution with an error.
    if (!next) throw EPropertyError("Property " + name + " of " + instance->ClassName() + " is not assigned");
    instance = next;
    propName.erase(0, dot + 1);
  }
  return instance;
}

TObject* TPropList::PropInstance(String& propName) {
  if (!FInstance) throw EPropertyError("Property " + propName + " has no object to belong to");
  return GetPropInstance(FInstance, propName);
}

// Without an instance there is nothing to change, so the answer is false.
bool TPropList::BeforeChange() { return FInstance && BeforeDesignChange(FormDesigner(), FInstance); }

void TPropList::PropItemChanged(TPropItem*) {
  if (IDesigner* designer = FormDesigner()) designer->Modified();
}

void TPropList::InstanceChanged() {}

void TPropList::InitPropList() {}

void TPropList::LoadPropList() {
  // Visibility is settled first, so a list without an instance is hidden and its items are not
  // loaded.
  UpdateVisible();
  if (FInstance && ListVisible()) {
    for (TPropItem* item : FPropItems)
      if (item->EditControl() && item->EditControl()->Visible()) {
        // Init runs before Load because Load reads state that Init sets, such as a combo box's
        // style and rows.
        item->InitEditControl();
        item->LoadEditControl();
      }
    UpdateEnabled();
    LoadActiveList();
  }
  // This runs even when nothing was loaded, making this list its owner's active list.
  SetListActive();
}

void TPropList::SetListVisible(bool value) {
  if (FListControl) FListControl->SetVisible(value);
}

void TPropList::UpdateEnabled() {}

void TPropList::UpdateVisible() { SetListVisible(FInstance != nullptr); }

void TPropList::ItemDeleted(TPersistent* item) {
  // The instance is cleared here and in every sub-list that shows the deleted object.
  if (item == FInstance) SetInstance(nullptr);
  for (TPropList* list : FPropLists) list->ItemDeleted(item);
}

TPersistent* TPropList::SelectedItem() {
  // The deepest active list's selection wins, falling back to this list's own instance.
  if (TPropList* active = ActiveList())
    if (TPersistent* selected = active->SelectedItem()) return selected;
  return FInstance;
}

// ---- Tree ----------------------------------------------------------------------------------------

Integer TPropList::AddPropItem(TPropItem* item) {
  // The item learns its list, so it can report changes and reach the designer.
  item->FPropList = this;
  FPropItems.push_back(item);
  return ItemCount() - 1;
}

Integer TPropList::AddPropList(TPropList* propList, TWinControl* listControl) {
  propList->FListOwner = this;
  propList->FListControl = listControl;
  FPropLists.push_back(propList);
  return ListCount() - 1;
}

TPropItem* TPropList::FindItem(TWinControl* editControl) const {
  for (TPropItem* item : FPropItems)
    if (item->EditControl() == editControl) return item;
  return nullptr;
}

// The search is depth-first over descendants and does not compare this list's own control.
TPropList* TPropList::FindList(TWinControl* listControl) {
  for (TPropList* list : FPropLists) {
    if (list->FListControl == listControl) return list;
    if (TPropList* found = list->FindList(listControl)) return found;
  }
  return nullptr;
}

void TPropList::LoadList(TWinControl* listControl) {
  if (TPropList* list = FindList(listControl)) list->LoadPropList();
}

void TPropList::LoadActiveList() {
  if (TPropList* active = ActiveList()) active->LoadPropList();
}

void TPropList::SetInstance(TPersistent* value) {
  if (value == FInstance) return;
  FInstance = value;
  InstanceChanged();
}

void TPropList::SetListActive() {
  // The root has no owner, so for it nothing changes.
  if (FListOwner) FListOwner->FActiveList = this;
}

void TPropList::RefreshView() {
  // A host rebuilds the view itself; without one, the list reloads itself.
  if (IPropListHost* host = Host())
    host->UpdatePropList();
  else
    LoadPropList();
}

}  // namespace IDEPropList
