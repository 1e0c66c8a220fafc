// TCustomListView and TListView: items with a caption, sub-items and an image, shown as large
// icons, small icons, a list in columns, or a report with a column header.
//
// Items live in Items (TListViewItems); each carries Caption, SubItems, ImageIndex, Data and
// its Selected and Focused states. The report shows one row per item: the caption in the first
// column, the sub-items in the next ones; Columns give each column its caption, width and
// alignment. RowSelect highlights and hit-tests the whole row; without it only the first
// column's label is the item.
//
// Selection: one item, or with MultiSelect several: a click selects one, Ctrl+click toggles,
// Shift+click and Shift+arrows select from the anchor, Ctrl+arrows move the focus only,
// Ctrl+Space toggles the focused item and Ctrl+A selects all. A press on empty space clears the
// selection. Every change of an item's state, by the user or in code, fires OnChange (ctState)
// and OnSelectItem for each item whose selection changed.
//
// Keys: the arrows move the focus as the view lays the items out (the report and the list go
// down the items, the icons across), Page Up/Down by what is shown, Home and End to the ends;
// typing goes to the next item whose caption begins with the typed characters (the typing
// starts again after half a second). The wheel and the scroll bars scroll. With DragMode dmAutomatic a press selects the item and
// dragging starts past the drag threshold; while dragging over the view DropTarget is the item
// under the mouse (drawn highlighted), and GetItemAt tells OnDragOver and OnDragDrop which one.
//
// Captions are edited in place (unless ReadOnly): F2 or EditCaption starts an edit over the
// item's caption, OnEditing may refuse; Enter or leaving the edit keeps the text (OnEdited may
// change it first), Esc drops it.
//
// Painting follows the look of the list controls (ListLooks.h): classic, themed, or the custom
// style that applies; the header's sections are the style's header elements (raised edges when
// classic). With HideSelection the selection shows only while the view has the focus; without
// it a kept selection shows in the face colour.
//
// AlphaSort and CustomSort put the items in order; their states go with them.
//
// GAP: no editing by a slow second click on the caption, no dragging of columns, no sorting
// on insert (SortType), no groups, no virtual (owner-data) mode, and items are not written to form files
// (the columns are).
#pragma once
#include <functional>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/ListLooks.h"
#include "platform/ui/Controls.h"

namespace vcl {

class TCustomListView;
class TListViewEditor;
class TListViewItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
VCL_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
enum TItemChange { ctText, ctImage, ctState };
VCL_ENUM(TItemChange, ctText, ctImage, ctState)
// Parts of an item's place: all of it, its image, its caption, or what selecting highlights.
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

// ---- Columns -------------------------------------------------------------------------------------

class TListColumn : public TCollectionItem {
  VCL_CLASS(TListColumn, TCollectionItem)
 public:
  explicit TListColumn(TCollection* collection);
  void Assign(TPersistent* source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  // Pixels; negative widths count as 0.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

 protected:
  String GetDisplayName() override;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed(false);
  }

  String FCaption;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class TListColumns : public TCollection {
  VCL_CLASS(TListColumns, TCollection)
 public:
  explicit TListColumns(TCustomListView* owner);
  TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
  TListColumn* Items(Integer index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
  TCustomListView* Owner() const { return FOwner; }
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  TCustomListView* FOwner;
};

// ---- Items ---------------------------------------------------------------------------------------

class TListViewItem : public TPersistent {
  VCL_CLASS(TListViewItem, TPersistent)
 public:
  explicit TListViewItem(TListViewItems* owner);
  ~TListViewItem() override;
  // Leaves its items (the view's OnDeletion sees it whole).
  void BeforeDestruction() override;
  void Assign(TPersistent* source) override;

  TListViewItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;
  // The item's place in Items (-1 once it left them).
  Integer Index() const;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  // The texts of the report's second and later columns.
  TStrings* SubItems() const { return FSubItems; }
  void SetSubItems(TStrings* value) { FSubItems->Assign(value); }
  // -1: no image.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  // Whatever the caller keeps with the item; the view never reads it.
  void* Data() const { return FData; }
  void SetData(void* value) { FData = value; }

  bool Selected() const { return FSelected; }
  void SetSelected(bool value);
  bool Focused() const { return FFocused; }
  void SetFocused(bool value);

  // The item's rectangle in the view's client coordinates (empty when it has no view).
  TRect DisplayRect(TDisplayCode code) const;
  // Scrolls so that the item is wholly shown (partialOK: partly shown is enough).
  void MakeVisible(bool partialOK = false);
  // Starts editing the caption in place; false when the view refuses (ReadOnly, OnEditing).
  bool EditCaption();
  // Removes the item from its items and frees it.
  void Delete();

 private:
  friend class TListViewItems;
  friend class TCustomListView;
  void SubItemsChanged(TObject* sender);

  TListViewItems* FOwner;
  Integer FIndex = -1;  // the place in the items, while the items know it holds
  String FCaption;
  TStringList* FSubItems;
  Integer FImageIndex = -1;
  void* FData = nullptr;
  bool FSelected = false;
  bool FFocused = false;
};

class TListViewItems : public TPersistent {
  VCL_CLASS(TListViewItems, TPersistent)
 public:
  explicit TListViewItems(TCustomListView* owner);
  ~TListViewItems() override;
  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TCustomListView* Owner() const { return FOwner; }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError for an index outside the items.
  TListViewItem* Item(Integer index) const;
  TListViewItem* operator[](Integer index) const { return Item(index); }
  TListViewItem* Add();
  // A new item at index (0 <= index <= Count; EListError otherwise).
  TListViewItem* Insert(Integer index);
  void Delete(Integer index);
  void Clear();
  // -1 when the item is not one of these. Quick: the items keep their places numbered.
  Integer IndexOf(const TListViewItem* item) const;
  // Moves an item to another place; its states go with it.
  void Move(Integer curIndex, Integer newIndex);
  // Puts the items in the order compare gives (negative: the first before the second); equal
  // items keep their order.
  void Sort(const std::function<Integer(TListViewItem* item1, TListViewItem* item2)>& compare);

  // Holds the view's layout and painting until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

 private:
  friend class TListViewItem;
  void CheckIndex(Integer index) const;
  // Takes the item out without freeing it (the item's destructor).
  void Detach(TListViewItem* item);

  TCustomListView* FOwner;
  std::vector<TListViewItem*> FItems;
  // The items before this place know their index; the others are numbered when asked.
  mutable Integer FNumbered = 0;
  Integer FUpdateCount = 0;
};

using TLVChangeEvent = TEvent<void(TObject* Sender, TListViewItem* Item, TItemChange Change)>;
using TLVSelectItemEvent = TEvent<void(TObject* Sender, TListViewItem* Item, bool Selected)>;
using TLVDeletedEvent = TEvent<void(TObject* Sender, TListViewItem* Item)>;
using TLVColumnClickEvent = TEvent<void(TObject* Sender, TListColumn* Column)>;
using TLVEditingEvent = TEvent<void(TObject* Sender, TListViewItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = TEvent<void(TObject* Sender, TListViewItem* Item, String& S)>;

// ---- The view ------------------------------------------------------------------------------------

class TCustomListView : public TCustomControl {
  VCL_CLASS(TCustomListView, TCustomControl)
 public:
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  TListViewItems* Items() const { return FItems; }
  void SetItems(TListViewItems* value) { FItems->Assign(value); }
  TListColumns* Columns() const { return FColumns; }
  void SetColumns(TListColumns* value) { FColumns->Assign(value); }
  TListColumn* Column(Integer index) const { return FColumns->Items(index); }

  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle value);
  bool MultiSelect() const { return FMultiSelect; }
  // Switching it off keeps one selected item: the focused one when selected, else the first.
  void SetMultiSelect(bool value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool value);
  // No editing of captions in place.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* value);

  // ---- Selection -------------------------------------------------------------------------------
  // The first selected item (nil: none); setting it selects that item alone (nil clears).
  TListViewItem* Selected() const;
  void SetSelected(TListViewItem* item);
  Integer SelCount() const;
  // The index of the first selected item (-1: none); setting it selects that item alone.
  Integer ItemIndex() const;
  void SetItemIndex(Integer value);
  TListViewItem* ItemFocused() const { return FFocused; }
  void SetItemFocused(TListViewItem* item);
  // The next selected item after `start` (nil: from the first), nil when none.
  TListViewItem* GetNextSelected(TListViewItem* start) const;
  void ClearSelection();
  // Selects every item (MultiSelect only).
  void SelectAll();
  // Sorts the items by caption (case-insensitive), or as compare says.
  void AlphaSort();
  void CustomSort(const std::function<Integer(TListViewItem* item1, TListViewItem* item2)>& compare);
  // While dragging over the view: the item under the mouse (nil: none), drawn highlighted.
  TListViewItem* DropTarget() const { return FDropTarget; }
  void SetDropTarget(TListViewItem* item);

  // ---- Geometry and scrolling ------------------------------------------------------------------
  // The item at a client point (nil: none).
  TListViewItem* GetItemAt(Integer x, Integer y);
  // The first item shown.
  TListViewItem* TopItem();
  // The items that fit wholly in the client area.
  Integer VisibleRowCount();
  // Scrolls by pixels: dx sideways, dy down (rounded to whole rows or columns where the view
  // scrolls by them).
  void Scroll(Integer dx, Integer dy);
  // The column header's rectangle (empty when not shown) and one section's.
  TRect HeaderRect();
  TRect ColumnRect(Integer index);
  // The column whose header section holds the client point (-1: none).
  Integer ColumnAtPos(TPoint pos);
  // The column whose right edge in the header is at the client point (-1: none).
  Integer ColumnEdgeAtPos(TPoint pos);
  // The height of a row of the report, the list and the small icons.
  Integer RowHeight();
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

  // ---- Editing captions ------------------------------------------------------------------------
  bool IsEditing() const { return FEditItem != nullptr; }
  // The item whose caption is edited (nil: none) and the edit over it.
  TListViewItem* EditingItem() const { return FEditItem; }
  TWinControl* EditControl() const;
  // Ends the editing: accept keeps the text (through OnEdited), else it is dropped.
  void EndEditing(bool accept);

  TLVChangeEvent OnChange;
  TLVSelectItemEvent OnSelectItem;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVDeletedEvent OnDeletion;
  TLVColumnClickEvent OnColumnClick;

 protected:
  // ---- Notifications from the items ------------------------------------------------------------
  virtual void Change(TListViewItem* item, TItemChange change);
  virtual void DoSelectItem(TListViewItem* item, bool selected);
  virtual void Delete(TListViewItem* item);
  virtual void ColClick(TListColumn* column);
  virtual bool CanEdit(TListViewItem* item);
  virtual void Edit(TListViewItem* item, String& text);
  // The colours of the items now.
  virtual TListLook Look();
  // Draws one item (its background, image and texts) on Canvas.
  virtual void DrawViewItem(TListViewItem* item, Integer index, const TRect& bounds);

  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Resize() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) override;
  void DragDrop(TObject* source, Integer x, Integer y) override;
  void DoEndDrag(TObject* target, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;
  void WndProc(TMessage& message) override;

  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown, TWMRButtonDown)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMScroll)
  VCL_MESSAGE(WM_HSCROLL, WMHScroll, TWMScroll)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)

 private:
  friend class TListViewItem;
  friend class TListViewItems;
  friend class TListColumns;

  // How the items are laid out now: cells of one size in lines (rows, or the list's columns),
  // PerLine cells to a line.
  struct TLayout {
    Integer CellWidth = 0;
    Integer CellHeight = 0;
    Integer Top = 0;  // below the header
    Integer PerLine = 1;
    Integer Lines = 0;
    Integer VisibleLines = 0;  // lines wholly shown
    bool ColumnMajor = false;  // the list: lines are columns going across
  };
  TLayout Layout();
  TRect CellRect(Integer index);
  TRect ItemPartRect(Integer index, TDisplayCode code);
  Integer LastTopLine();
  // The width of the report's columns together.
  Integer ColumnsWidth() const;
  // The list's and small icons' cell width: the widest caption with its image. Measured once,
  // then widened for new and renamed items (removed ones leave it as it is).
  Integer ListCellWidth();
  Integer CellWidthFor(const String& caption);
  void WidenListCell(TListViewItem* item);
  TCustomImageList* ImagesFor() const;
  TSize ImageSize(TCustomImageList* images, Integer fallback) const;
  Integer HeaderHeight();

  // Item notifications.
  void ItemAdded(TListViewItem* item);
  void ItemRemoving(TListViewItem* item);
  void ItemChanged(TListViewItem* item, TItemChange change);
  void ItemsReordered();
  void ItemsUpdating(bool updating);
  void ColumnsChanged();
  // Sets an item's selection and tells of it (index: the item's, when the caller knows it).
  void SetItemSelected(TListViewItem* item, bool value, Integer index = -1);
  void SetFocusedItem(TListViewItem* item);
  void LayoutChanged();
  void UpdateScrollBars();
  void SetTopLine(Integer value);
  void SetScrollX(Integer value);
  void ScrollIntoView(Integer index, bool partialOK);
  void InvalidateItem(TListViewItem* item, Integer index = -1);
  // The font's character height, measured once per font.
  Integer TextHeight();

  // Selecting by the user.
  void UserSelect(Integer index, TShiftState shift, bool byMouse);
  void SelectOnly(TListViewItem* keep);
  void SelectRange(Integer from, Integer to, bool keepOthers);
  void PaintHeader(TCanvas* canvas, const TListLook& look);
  bool EditItem(TListViewItem* item);
  // The item whose caption begins with prefix, from `from` on, wrapping around; -1 when none.
  Integer FindCaptionPrefix(const String& prefix, Integer from) const;

  TListViewItems* FItems;
  TListColumns* FColumns;
  TViewStyle FViewStyle = vsIcon;
  bool FMultiSelect = false;
  bool FRowSelect = false;
  bool FReadOnly = false;
  bool FHideSelection = true;
  bool FShowColumnHeaders = true;
  TCustomImageList* FSmallImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TListViewItem* FFocused = nullptr;
  TListViewItem* FDropTarget = nullptr;
  TListViewItem* FAnchor = nullptr;  // where Shift selections start
  Integer FTopLine = 0;
  Integer FScrollX = 0;
  Integer FListCellWidth = -1;  // measured on demand
  bool FUpdatingBars = false;
  Integer FTextHeight = -1;
  // Sizing a column by its header edge: the column (-1: none), where the press was and the
  // width then.
  Integer FSizingColumn = -1;
  Integer FSizingX = 0;
  Integer FSizingWidth = 0;
  // Typing to find an item: the characters typed so far and when the last one came.
  String FTyped;
  Cardinal FTypedTime = 0;
  // Made on the first edit; a child of the view, freed with it.
  TListViewEditor* FEditor = nullptr;
  TListViewItem* FEditItem = nullptr;
};

class TListView : public TCustomListView {
  VCL_CLASS(TListView, TCustomListView)
 public:
  using TCustomListView::TCustomListView;
};

}  // namespace vcl
