// The collection editor: a design window listing the items of one collection of a designed
// component, with commands to add, delete, move and select them (tool bar, context menu,
// keys) and drag and drop to reorder. Its stored form TCollectionEditor inherits the tool-bar
// window's and adds ListView1, ImageList1 and the commands; a descendant's form inherits it.
//
// The list view shows one row per item, in order (its Data is the item). The selection goes
// to the designer (SetSelection) and comes back from it (GetSelection). An item destroyed while
// the window shows it leaves the list at once; the window closes when its component or its
// designer goes. Its position is kept in the registry per collection class and brought fully
// onto the desktop when read back.
#pragma once
#include <vector>

#include "platform/ide/PropertyEditors.h"
#include "platform/ide/ToolbarDesignWindow.h"

namespace vcl {

class TCollection;
class TCollectionItem;
class TIdeImageList;
class TListView;
class TListViewItem;

class TCollectionEditor : public TToolbarDesignWindow {
  VCL_CLASS(TCollectionEditor, TToolbarDesignWindow)
 public:
  explicit TCollectionEditor(TComponent* owner) : TToolbarDesignWindow(owner) {}
  void BeforeDestruction() override;

  // What it edits; set by ShowCollectionEditorClass.
  TCollection* Collection = nullptr;
  TComponent* Component = nullptr;
  String PropertyName;
  TColOptions Options{coAdd, coDelete, coMove};

  // The stored form's components.
  TListView* ListView1 = nullptr;
  TIdeImageList* ImageList1 = nullptr;
  TAction* AddCmd = nullptr;
  TAction* DeleteCmd = nullptr;
  TAction* MoveUpCmd = nullptr;
  TAction* MoveDownCmd = nullptr;
  TAction* SelectAllCmd = nullptr;

  // While locked, the designer's notices do not rebuild the list or re-read the selection
  // (the window is the one changing things). Locks nest.
  void LockState();
  void UnlockState();
  bool StateLocked() const { return FLockCount > 0; }
  // Rebuilds the list from the collection, keeping the selected items selected.
  void UpdateListbox();
  // The designer's selection into the list view, and the list view's into the designer (the
  // component itself when no item is selected).
  void GetSelection();
  void SetSelection();
  // The selected items, in list order.
  std::vector<TCollectionItem*> SelectedItems() const;
  // Whether a new item may be added at index; descendants answer for their collections.
  virtual bool CanAdd(Integer index);
  // Whether the window keeps its size with its place between openings; a descendant whose
  // window always opens at its designed size answers false.
  virtual bool KeepsSize() const { return true; }
  // The registry key of the window positions.
  String GetRegKey();
  // "Editing <component>.<property>".
  String EditorCaption();

  // Event handlers bound by the stored form; a descendant overrides them (the binding reaches
  // the override) and may call these.
  virtual void AddClick(TObject* sender);
  virtual void DeleteClick(TObject* sender);
  virtual void MoveUpClick(TObject* sender);
  virtual void MoveDownClick(TObject* sender);
  virtual void SelectAllCommandExecute(TObject* sender);
  virtual void AddCmdUpdate(TObject* sender);
  virtual void DeleteCmdUpdate(TObject* sender);
  virtual void MoveUpCmdUpdate(TObject* sender);
  virtual void MoveDownCmdUpdate(TObject* sender);
  virtual void SelectAllCommandUpdate(TObject* sender);
  virtual void ListView1SelectItem(TObject* sender, TListViewItem* item, bool selected);
  virtual void ListView1DragOver(TObject* sender, TObject* source, Integer x, Integer y, TDragState state, bool& accept);
  virtual void ListView1DragDrop(TObject* sender, TObject* source, Integer x, Integer y);
  virtual void FormShow(TObject* sender);
  virtual void FormClose(TObject* sender, TCloseAction& action);

  // ---- Notifications -------------------------------------------------------------------------
  void ItemDeleted(IDesigner* designer, TPersistent* item) override;
  void ItemsModified(IDesigner* designer) override;
  void SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) override;
  void DesignerClosed(IDesigner* designer, bool goingDormant) override;

 protected:
  void Activated() override;

 private:
  // Moves the selected items by delta (one up or down), keeping them selected.
  void MoveSelected(Integer delta);
  // Selects the list rows of these items alone.
  void SelectItems(const std::vector<TCollectionItem*>& items);
  void CloseEditor();

  Integer FLockCount = 0;
  bool FClosing = false;
  bool FSelecting = false;  // the list view's selection is being set in code
};

// Shows the editor of this collection, reusing the one open for it (brought to the front), or
// making one of editorClass (a TCollectionEditor descendant; nil: TCollectionEditor) owned by
// the application. Answers the window.
TCollectionEditor* ShowCollectionEditorClass(IDesigner* designer, TClass editorClass, TComponent* component,
                                             TCollection* collection, const String& propertyName,
                                             TColOptions options = {coAdd, coDelete, coMove});
TCollectionEditor* ShowCollectionEditor(IDesigner* designer, TComponent* component, TCollection* collection,
                                        const String& propertyName);
// The collection editors open now, in the order they were made.
std::vector<TCollectionEditor*> OpenCollectionEditors();

}  // namespace vcl
