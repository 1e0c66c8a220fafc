/*
 * Implements the collection editor window, which keeps a list view in step with one collection and
 * passes the selection between that list and the designer. Editors that are open are tracked in a
 * function-local static list: they are added when made and removed when destroyed. Three flags are
 * shared by the methods. FLockCount stops the designer's notices from rebuilding the list while
 * the window itself makes changes. FSelecting hides the list view's own select events while code
 * sets the selection. FClosing stops all work once CloseEditor has run. Each command locks,
 * changes the collection inside BeginUpdate and EndUpdate, rebuilds the list, sends the selection
 * back and calls Modified.
 */
#include "platform/ide/CollectionEditor.h"

#include <algorithm>

#include "platform/ide/IdeImageList.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

namespace {

// Editors are added by ShowCollectionEditorClass and removed in BeforeDestruction, so the list is
// kept in the order the editors were made.
std::vector<TCollectionEditor*>& OpenEditors() {
  static std::vector<TCollectionEditor*> editors;
  return editors;
}

// A null row gives null; otherwise it returns the item that UpdateListbox stored as the row's
// Data.
TCollectionItem* ItemOf(TListViewItem* row) { return row ? static_cast<TCollectionItem*>(row->Data()) : nullptr; }

// Registry values of a window position that is not there read as the current value.
Integer ReadPosition(TRegistryIniFile* ini, const String& section, const char* ident, Integer current) {
  // Any Exception thrown by the read also yields current, so a failed read leaves that coordinate
  // as it is.
  try {
    return ini->ReadInteger(section, ident, current);
  } catch (const Exception&) {
    return current;
  }
}

}  // namespace

void TCollectionEditor::BeforeDestruction() {
  // The editor leaves the list before the inherited teardown, so neither reuse nor
  // OpenCollectionEditors can hand out an editor that is being destroyed.
  std::erase(OpenEditors(), this);
  inherited::BeforeDestruction();
}

// ---- State -----------------------------------------------------------------------------------

void TCollectionEditor::LockState() { ++FLockCount; }

void TCollectionEditor::UnlockState() {
  // An unlock without a matching lock asserts.
  VCL_ASSERT(FLockCount > 0);
  --FLockCount;
}

String TCollectionEditor::EditorCaption() {
  const String owner = Component ? Component->Name() : String();
  // With a component named Button1 and the property Items this gives "Editing Button1.Items"; with
  // no component, or one with an empty name, it gives "Editing Items".
  return "Editing " + (owner.empty() ? PropertyName : owner + "." + PropertyName);
}

// The base editor allows every index.
bool TCollectionEditor::CanAdd(Integer) { return true; }

std::vector<TCollectionItem*> TCollectionEditor::SelectedItems() const {
  std::vector<TCollectionItem*> items;
  TListViewItems* rows = ListView1->Items();
  for (Integer i = 0; i < rows->Count(); ++i)
    if (rows->Item(i)->Selected()) items.push_back(ItemOf(rows->Item(i)));
  return items;
}

void TCollectionEditor::SelectItems(const std::vector<TCollectionItem*>& items) {
  // Setting the rows below raises select events, and ListView1SelectItem ignores those while this
  // flag is on; Finally clears the flag even if an exception is thrown.
  FSelecting = true;
  auto done = Finally([&] { FSelecting = false; });
  TListViewItems* rows = ListView1->Items();
  TListViewItem* focus = nullptr;
  for (Integer i = 0; i < rows->Count(); ++i) {
    TListViewItem* row = rows->Item(i);
    const bool selected = std::find(items.begin(), items.end(), ItemOf(row)) != items.end();
    row->SetSelected(selected);
    // The first matching row in list order is focused and scrolled into view; an empty vector
    // deselects every row and moves no focus.
    if (selected && !focus) focus = row;
  }
  if (focus) {
    ListView1->SetItemFocused(focus);
    focus->MakeVisible();
  }
  // The selection changed without a user event, so the enabled state of the actions is recomputed
  // here.
  if (ActionList1) ActionList1->UpdateActions();
}

void TCollectionEditor::UpdateListbox() {
  // The selection is saved before Clear and restored by pointer afterwards, so items that have
  // left the collection match no row and drop out.
  const std::vector<TCollectionItem*> selected = SelectedItems();
  TListViewItems* rows = ListView1->Items();
  {
    FSelecting = true;
    auto done = Finally([&] { FSelecting = false; });
    rows->BeginUpdate();
    auto endUpdate = Finally([&] { rows->EndUpdate(); });
    rows->Clear();
    if (Collection)
      for (Integer i = 0; i < Collection->Count(); ++i) {
        TCollectionItem* item = Collection->Items(i);
        TListViewItem* row = rows->Add();
        // The item at index 2 with display name Save gets the caption "2 - Save".
        row->SetCaption(IntToStr(i) + " - " + item->DisplayName());
        row->SetData(item);
      }
  }
  // This runs after the update block closes, so the rows are complete when they are selected and
  // focused.
  SelectItems(selected);
}

// Only items of this editor's collection are taken; an empty result deselects every row.
void TCollectionEditor::GetSelection() {
  if (!Designer()) return;
  TDesignerSelections selection;
  Designer()->GetSelections(selection);
  std::vector<TCollectionItem*> items;
  for (TPersistent* p : selection)
    if (auto* item = dynamic_cast<TCollectionItem*>(p); item && item->Collection() == Collection) items.push_back(item);
  SelectItems(items);
}

void TCollectionEditor::SetSelection() {
  // Once CloseEditor has run, nothing more is sent to the designer.
  if (!Designer() || FClosing) return;
  // The lock keeps the designer's notice about this change from calling GetSelection back into the
  // list.
  LockState();
  auto unlock = Finally([&] { UnlockState(); });
  TDesignerSelections list = CreateSelectionList();
  for (TCollectionItem* item : SelectedItems()) list.Add(item);
  // With no item selected, the designer's selection falls back to the edited component.
  if (list.Count() == 0)
    Designer()->SelectComponent(Component);
  else
    Designer()->SetSelections(list);
}

// ---- Commands ----------------------------------------------------------------------------------

void TCollectionEditor::AddClick(TObject*) {
  // These are the same conditions AddCmdUpdate checks, so a direct call is refused whenever the
  // action would be disabled.
  if (!Collection || !Options.Contains(coAdd) || !CanAdd(Collection->Count())) return;
  LockState();
  auto unlock = Finally([&] { UnlockState(); });
  // The lock keeps ItemsModified from rebuilding the list during the change; the list is rebuilt
  // explicitly on the next line.
  TCollectionItem* item = Collection->Add();
  UpdateListbox();
  SelectItems({item});
  SetSelection();
  if (Designer()) Designer()->Modified();
}

void TCollectionEditor::DeleteClick(TObject*) {
  const std::vector<TCollectionItem*> items = SelectedItems();
  if (!Collection || !Options.Contains(coDelete) || items.empty()) return;
  // Selected items come in list order, which is collection order, so this is the lowest index; it
  // is used to pick a neighbour after the delete.
  const Integer first = items.front()->Index();
  LockState();
  auto unlock = Finally([&] { UnlockState(); });
  // The designer lets go of the items before they go.
  if (Designer()) Designer()->NoSelection();
  {
    Collection->BeginUpdate();
    auto endUpdate = Finally([&] { Collection->EndUpdate(); });
    // The items are freed from the last in list order to the first, and the Finally ends the
    // collection update even if a Free throws.
    for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->Free();
  }
  UpdateListbox();
  // Example: deleting items 3 and 4 of 5 leaves 3 items, so min(3, 2) selects item 2. An empty
  // collection selects nothing, and SetSelection then selects the component.
  if (Collection->Count() > 0) SelectItems({Collection->Items(std::min(first, Collection->Count() - 1))});
  SetSelection();
  if (Designer()) Designer()->Modified();
}

void TCollectionEditor::MoveSelected(Integer delta) {
  std::vector<TCollectionItem*> items = SelectedItems();
  if (!Collection || !Options.Contains(coMove) || items.empty()) return;
  // Example: a block whose first item is already at index 0 cannot move up, so the call does
  // nothing.
  if (delta < 0 ? items.front()->Index() == 0 : items.back()->Index() == Collection->Count() - 1) return;
  LockState();
  auto unlock = Finally([&] { UnlockState(); });
  {
    Collection->BeginUpdate();
    auto endUpdate = Finally([&] { Collection->EndUpdate(); });
    // The item next to the block swaps over to its other side.
    if (delta > 0) std::reverse(items.begin(), items.end());
    // Example: moving items 2 and 3 down, the reversed order puts 3 at 4 (the old item 4 drops to
    // 3), then 2 at 3 (the old item 4 drops to 2). Without the reverse, item 2 would swap with the
    // selected item 3.
    for (TCollectionItem* item : items) item->SetIndex(item->Index() + delta);
  }
  // The rebuild keeps the moved items selected by pointer.
  UpdateListbox();
  SetSelection();
  if (Designer()) Designer()->Modified();
}

void TCollectionEditor::MoveUpClick(TObject*) { MoveSelected(-1); }
void TCollectionEditor::MoveDownClick(TObject*) { MoveSelected(1); }

// With an empty collection the selection is cleared, and SetSelection then selects the component.
void TCollectionEditor::SelectAllCommandExecute(TObject*) {
  std::vector<TCollectionItem*> all;
  if (Collection)
    for (Integer i = 0; i < Collection->Count(); ++i) all.push_back(Collection->Items(i));
  SelectItems(all);
  SetSelection();
}

void TCollectionEditor::AddCmdUpdate(TObject*) {
  AddCmd->SetEnabled(Collection && Options.Contains(coAdd) && CanAdd(Collection->Count()));
}

void TCollectionEditor::DeleteCmdUpdate(TObject*) {
  DeleteCmd->SetEnabled(Collection && Options.Contains(coDelete) && ListView1->SelCount() > 0);
}

void TCollectionEditor::MoveUpCmdUpdate(TObject*) {
  const auto items = SelectedItems();
  // Selected items are in index order, so the front one is the highest in the list.
  MoveUpCmd->SetEnabled(Collection && Options.Contains(coMove) && !items.empty() && items.front()->Index() > 0);
}

void TCollectionEditor::MoveDownCmdUpdate(TObject*) {
  const auto items = SelectedItems();
  MoveDownCmd->SetEnabled(Collection && Options.Contains(coMove) && !items.empty() &&
                          items.back()->Index() < Collection->Count() - 1);
}

void TCollectionEditor::SelectAllCommandUpdate(TObject*) { SelectAllCmd->SetEnabled(ListView1->Items()->Count() > 0); }

// ---- The list view -----------------------------------------------------------------------------

void TCollectionEditor::ListView1SelectItem(TObject*, TListViewItem*, bool) {
  // This skips events raised by code that sets the selection, and events raised during the
  // window's own locked commands.
  if (FSelecting || StateLocked()) return;
  if (ActionList1) ActionList1->UpdateActions();
  SetSelection();
}

void TCollectionEditor::ListView1DragOver(TObject*, TObject* source, Integer x, Integer y, TDragState, bool& accept) {
  // Only a drag that starts in this list view and is over a row is accepted.
  accept = Collection && Options.Contains(coMove) && source == ListView1 && ListView1->GetItemAt(x, y);
}

void TCollectionEditor::ListView1DragDrop(TObject*, TObject* source, Integer x, Integer y) {
  // A drop that is not over a row, or that comes from another source, does nothing.
  TCollectionItem* target = source == ListView1 ? ItemOf(ListView1->GetItemAt(x, y)) : nullptr;
  if (!target || !Collection || !Options.Contains(coMove)) return;
  const std::vector<TCollectionItem*> items = SelectedItems();
  LockState();
  auto unlock = Finally([&] { UnlockState(); });
  {
    Collection->BeginUpdate();
    auto endUpdate = Finally([&] { Collection->EndUpdate(); });
    // Dragged down, the items land after the target in their order; dragged up, before it.
    for (TCollectionItem* item : items) {
      if (item == target) continue;
      const bool before = item->Index() < target->Index();
      item->SetIndex(target->Index());
      // Example: items A at 1 and B at 2 dropped on T at 5: A moves to 5 and T shifts to 4, then
      // target becomes A; B moves to A's index 5 and A shifts to 4. The order ends as T, A, B.
      if (before) target = item;
    }
  }
  UpdateListbox();
  SetSelection();
  if (Designer()) Designer()->Modified();
}

// ---- The window ----------------------------------------------------------------------------------

String TCollectionEditor::GetRegKey() {
  // The designer's base key is used when there is a designer; otherwise BaseRegistryKey is used.
  const String base = Designer() ? Designer()->GetBaseRegKey() : BaseRegistryKey();
  return base + "\\Property Editors\\Collection Editor";
}

void TCollectionEditor::FormShow(TObject*) {
  // Without a collection there is no section to read, so the window keeps its designed bounds.
  if (!Collection) return;
  auto* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  // The section is the collection's class name, so every collection of one class shares one stored
  // place.
  const String section = Collection->ClassName();
  Integer width = Width(), height = Height();
  if (KeepsSize()) {
    // A stored width or height below 100 is raised to 100.
    width = std::max(ReadPosition(ini, section, "Width", width), 100);
    height = std::max(ReadPosition(ini, section, "Height", height), 100);
  }
  SetBounds(ReadPosition(ini, section, "Left", Left()), ReadPosition(ini, section, "Top", Top()), width, height);
  // The place counts as kept when either Left or Top is stored.
  SetPlaceKept(ini->ValueExists(section, "Left") || ini->ValueExists(section, "Top"));
  // A position saved on a larger desktop, or off it, is brought back onto this one.
  MakeFullyVisible();
}

void TCollectionEditor::FormClose(TObject*, TCloseAction& action) {
  // The form is freed after closing, and its BeforeDestruction then removes it from the open
  // editors.
  action = caFree;
  // If the designer still selects an item of this collection, the selection moves to the component
  // instead.
  if (Designer() && Component && !FClosing) {
    TDesignerSelections selection;
    Designer()->GetSelections(selection);
    for (TPersistent* p : selection)
      if (auto* item = dynamic_cast<TCollectionItem*>(p); item && item->Collection() == Collection) {
        Designer()->SelectComponent(Component);
        break;
      }
  }
  // After CloseEditor the collection is null, so no position is saved.
  if (!Collection) return;
  auto* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  const String section = Collection->ClassName();
  ini->WriteInteger(section, "Left", Left());
  ini->WriteInteger(section, "Top", Top());
  // Left and Top are always written; the size is written only when KeepsSize answers true.
  if (!KeepsSize()) return;
  ini->WriteInteger(section, "Width", Width());
  ini->WriteInteger(section, "Height", Height());
}

void TCollectionEditor::Activated() {
  if (FClosing || !Designer()) return;
  Designer()->Activate();
  SetSelection();
}

void TCollectionEditor::CloseEditor() {
  // Repeated notices, such as the component and then the designer going, close the window only
  // once.
  if (FClosing) return;
  FClosing = true;
  // Nothing of the collection may be touched from here on: it may be going.
  {
    FSelecting = true;
    auto done = Finally([&] { FSelecting = false; });
    // Clearing the rows under FSelecting keeps their deselect events away from SetSelection, and
    // no row is left pointing at a collection item.
    ListView1->Items()->Clear();
  }
  Collection = nullptr;
  Component = nullptr;
  Close();  // FormClose frees it, after the current message
}

// ---- Notifications -------------------------------------------------------------------------------

void TCollectionEditor::ItemDeleted(IDesigner* designer, TPersistent* item) {
  inherited::ItemDeleted(designer, item);
  // The guard on FClosing comes after the inherited call, so base handling still runs while the
  // window is closing.
  if (FClosing || !item) return;
  if (item == Component || item == Collection) {
    CloseEditor();
    return;
  }
  auto* collectionItem = dynamic_cast<TCollectionItem*>(item);
  if (!collectionItem || collectionItem->Collection() != Collection) return;
  // The row goes now: it must not point at the item once the item is gone.
  TListViewItems* rows = ListView1->Items();
  FSelecting = true;
  auto done = Finally([&] { FSelecting = false; });
  // Rows are deleted from the end so that Delete does not shift rows that have not been visited
  // yet.
  for (Integer i = rows->Count() - 1; i >= 0; --i)
    if (ItemOf(rows->Item(i)) == collectionItem) rows->Delete(i);
}

void TCollectionEditor::ItemsModified(IDesigner* designer) {
  inherited::ItemsModified(designer);
  // Notices from other designers are ignored.
  if (designer != Designer() || FClosing) return;
  // The component may have a new name.
  SetCaption(EditorCaption());
  // While the state is locked, the command running now rebuilds the list itself.
  if (!StateLocked()) UpdateListbox();
}

void TCollectionEditor::SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) {
  inherited::SelectionChanged(designer, selection);
  if (designer == Designer() && !StateLocked() && !FClosing) GetSelection();
}

void TCollectionEditor::DesignerClosed(IDesigner* designer, bool goingDormant) {
  // The editor closes before the inherited call hears about the closed designer.
  if (designer == Designer()) CloseEditor();
  inherited::DesignerClosed(designer, goingDormant);
}

// ---- Opening -------------------------------------------------------------------------------------

TCollectionEditor* ShowCollectionEditorClass(IDesigner* designer, TClass editorClass, TComponent* component,
                                             TCollection* collection, const String& propertyName,
                                             TColOptions options) {
  // A null collection throws before any window is made.
  if (!collection) throw EInvalidOperation("The collection editor needs a collection");
  // An editor is reused only when both the collection and the designer match.
  for (TCollectionEditor* open : OpenEditors())
    if (open->Collection == collection && open->Designer() == designer) {
      open->Show();
      open->BringToFront();
      return open;
    }
  TClass cls = editorClass ? editorClass : TCollectionEditor::StaticClass();
  if (!cls->InheritsFrom(TCollectionEditor::StaticClass()))
    throw EInvalidOperation(cls->ClassName() + " is not a collection editor");
  // Made without an owner, then given to the application under a name of its own: every
  // editor reads the same stored form, and with it the same name.
  auto* editor = cls->Create<TCollectionEditor>(nullptr);
  try {
    if (Application) {
      const String base = editor->Name();
      String name = base;
      // Example: if the base name X is taken, the loop tries X_2, then X_3, and so on until a name
      // is free.
      for (Integer n = 2; Application->FindComponent(name); ++n) name = base + "_" + IntToStr(n);
      editor->SetName(name);
      Application->InsertComponent(editor);
    }
    editor->SetDesigner(designer);
    editor->Component = component;
    editor->Collection = collection;
    editor->PropertyName = propertyName;
    editor->Options = options;
    editor->SetCaption(editor->EditorCaption());
    editor->UpdateListbox();
    // The editor is listed only after every setup step has succeeded; if a step fails, the catch
    // frees it and it is never listed.
    OpenEditors().push_back(editor);
    editor->Show();
  } catch (...) {
    editor->Free();
    throw;
  }
  return editor;
}

TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName) {
  return ShowCollectionEditorClass(designer, nullptr, component, collection, propertyName);
}

// Returns a copy, so callers can close editors while they walk the result.
std::vector<TCollectionEditor*> OpenCollectionEditors() { return OpenEditors(); }

namespace {

// The collection property's Edit opens this window.
void InstallCollectionEditor() {
  // Installing the unit makes this class the default editor class and routes the collection
  // property's Edit to ShowCollectionEditorClass; the result of that call is dropped.
  SetDefaultCollectionEditorClass(TCollectionEditor::StaticClass());
  SetShowCollectionEditorProc([](IDesigner* designer, TClass editorClass, TComponent* component,
                                 TCollection* collection, const String& propertyName, TColOptions options) {
    ShowCollectionEditorClass(designer, editorClass, component, collection, propertyName, options);
  });
}

void RemoveCollectionEditor() {
  // Removal clears the two settings that installation made.
  SetShowCollectionEditorProc(nullptr);
  SetDefaultCollectionEditorClass(nullptr);
}

// Registers the unit VclCollectionEditor, lists VclDesignForms as what it needs, and names the two
// functions that install and remove it.
const TUnitRegistration collectionEditorUnit("VclCollectionEditor", {"VclDesignForms"}, &InstallCollectionEditor,
                                             &RemoveCollectionEditor);

}  // namespace

// The stored form binds its components and event handlers by these names, so each name must match
// the form's.
VCL_PUBLISHED(TCollectionEditor,
  field("ListView1", &TCollectionEditor::ListView1),
  field("ImageList1", &TCollectionEditor::ImageList1),
  field("AddCmd", &TCollectionEditor::AddCmd),
  field("DeleteCmd", &TCollectionEditor::DeleteCmd),
  field("MoveUpCmd", &TCollectionEditor::MoveUpCmd),
  field("MoveDownCmd", &TCollectionEditor::MoveDownCmd),
  field("SelectAllCmd", &TCollectionEditor::SelectAllCmd),
  method("AddClick", &TCollectionEditor::AddClick),
  method("DeleteClick", &TCollectionEditor::DeleteClick),
  method("MoveUpClick", &TCollectionEditor::MoveUpClick),
  method("MoveDownClick", &TCollectionEditor::MoveDownClick),
  method("SelectAllCommandExecute", &TCollectionEditor::SelectAllCommandExecute),
  method("AddCmdUpdate", &TCollectionEditor::AddCmdUpdate),
  method("DeleteCmdUpdate", &TCollectionEditor::DeleteCmdUpdate),
  method("MoveUpCmdUpdate", &TCollectionEditor::MoveUpCmdUpdate),
  method("MoveDownCmdUpdate", &TCollectionEditor::MoveDownCmdUpdate),
  method("SelectAllCommandUpdate", &TCollectionEditor::SelectAllCommandUpdate),
  method("ListView1SelectItem", &TCollectionEditor::ListView1SelectItem),
  method("ListView1DragOver", &TCollectionEditor::ListView1DragOver),
  method("ListView1DragDrop", &TCollectionEditor::ListView1DragDrop),
  method("FormShow", &TCollectionEditor::FormShow),
  method("FormClose", &TCollectionEditor::FormClose));

}  // namespace vcl
