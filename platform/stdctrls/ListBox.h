// TCustomListBox and TListBox: a scrolling list of items to choose one or several from.
//
// Selection: one item (ItemIndex), or with MultiSelect several; ExtendedSelect (the default)
// then selects as file lists do (a click selects one, Ctrl+click toggles, Shift+click and
// Shift+arrows select a range from the anchor), without it every click toggles an item. Each
// change of the selection the user makes fires OnClick; changes made in code fire nothing. A
// double click fires OnDblClick (after the first click selected the item).
//
// Keys: the arrows (Left and Right as Up and Down), Page Up/Down, Home and End move the focused
// item; Space selects or toggles it; typing jumps to the next item starting with the typed
// characters (AutoComplete; the typing restarts after AutoCompleteDelay). The mouse selects by
// pressing and dragging, scrolling when it leaves the list; the wheel scrolls.
//
// The list paints itself as the system control would, in its window's WM_PAINT: classic,
// themed, or in the custom style that applies. Every item goes through the owner-draw protocol
// (CN_DRAWITEM with the item's state, CN_MEASUREITEM for the variable style), so descendants and
// OnDrawItem/OnMeasureItem take part as they do on the platform; standard items draw their text.
// The list answers the LB_ queries of ListMessages.h.
//
// With DragMode dmAutomatic a press selects the item and then starts dragging once the mouse
// moves past the drag threshold (a selected item of a multi-selection list keeps the selection).
//
// GAP: no virtual styles (lbVirtual, lbVirtualOwnerDraw draw as the owner-drawn fixed style
// with their items), no columns, tab stops, horizontal scrolling or integral height.
#pragma once
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListLooks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListMessages.h"

namespace vcl {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw)

// An owner-drawn item's state; member n is bit n of the ODS_ flags.
enum TOwnerDrawStateItem {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
  odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = Set<TOwnerDrawStateItem>;
VCL_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
         odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
VCL_SET(TOwnerDrawState)

using TDrawItemEvent = TEvent<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, Integer Index, Integer& Height)>;

class TCustomListBox : public TCustomControl, private TListItemsOwner {
  VCL_CLASS(TCustomListBox, TCustomControl)
 public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  // ---- Items ---------------------------------------------------------------------------------
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  Integer Count() const { return FItems->Count(); }
  void AddItem(const String& item, TObject* object) { FItems->AddObject(item, object); }
  void Clear() { FItems->Clear(); }
  // Adds the lines in order (case-insensitive); switching it on sorts the items, off keeps them.
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool value) { FItems->SetSorted(value); }

  // ---- Selection -------------------------------------------------------------------------------
  // The selected item (-1: none); with MultiSelect the focused item, and setting it selects it
  // too. Values outside the items select nothing.
  Integer ItemIndex() const;
  void SetItemIndex(Integer value);
  // Raises EListError for an index outside the items.
  bool Selected(Integer index) const;
  void SetSelected(Integer index, bool value);
  // The number of selected items; -1 without MultiSelect, as the system control answers.
  Integer SelCount() const;
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool value) { FExtendedSelect = value; }
  void ClearSelection();
  // Selects every item (MultiSelect only).
  void SelectAll();
  void DeleteSelected();

  // ---- Looks and geometry ----------------------------------------------------------------------
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle value);
  // The height of the rows: the font's for the standard style, else the set value (owner-drawn
  // fixed: every row; variable: what OnMeasureItem starts from).
  Integer ItemHeight();
  void SetItemHeight(Integer value);
  // Form files keep the item height of the owner-drawn styles only.
  bool IsItemHeightStored() const { return FStyle != lbStandard; }
  // The first item shown.
  Integer TopIndex() const { return FTopIndex; }
  void SetTopIndex(Integer value);
  // The item at a client point; below the last item -1 when existing, else Count.
  Integer ItemAtPos(TPoint pos, bool existing);
  // The item's rectangle in client coordinates (above or below the client area when it is not
  // shown); empty for an index outside the items.
  TRect ItemRect(Integer index);
  // Scrolls so that the item is wholly shown.
  void ScrollIntoView(Integer index);
  // The item height scales with the control.
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  Cardinal AutoCompleteDelay() const { return FAutoCompleteDelay; }
  void SetAutoCompleteDelay(Cardinal value) { FAutoCompleteDelay = value; }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  // ---- Drawing ---------------------------------------------------------------------------------
  // Draws an item on Canvas (set up with the item's colours): OnDrawItem for the owner-drawn
  // styles when assigned, else the background and the text.
  virtual void DrawItem(Integer index, TRect rect, TOwnerDrawState state);
  // The height of an item of the variable style: OnMeasureItem.
  virtual void MeasureItem(Integer index, Integer& height);
  // The colours of the items now.
  virtual TListLook Look();
  // One row into dc: the owner-draw request for it (CN_DRAWITEM to the list).
  virtual void DrawRow(HDC dc, Integer index, const TRect& rect, Cardinal itemState);
  // One row's height: measured once for the variable style (CN_MEASUREITEM), else ItemHeight.
  virtual Integer MeasureRow(Integer index);
  // The height of a row of the standard style.
  virtual Integer StandardItemHeight();
  bool OwnerDrawn() const { return FStyle != lbStandard; }
  Integer RowHeight(Integer index);
  // Forgets the measured heights (font, style or item height changed).
  void RemeasureRows();
  void InvalidateItem(Integer index);
  // The records behind the items.
  TListItems* ListItems() const { return FItems; }
  // Raises EListError for an index outside the items.
  void CheckIndex(Integer index) const;

  // ---- Selection by the user -------------------------------------------------------------------
  // The item that has the focus rectangle (-1: none).
  Integer CaretIndex() const { return FCaret; }
  void SetCaretIndex(Integer index);
  // Moves the focus to the item and selects as the keys do (shift: Shift extends, Ctrl moves
  // the focus only in an extended multi-selection); fires OnClick when the selection changed.
  void KeySelect(Integer index, TShiftState shift);
  // A press (or drag) on an item, as the mouse selects.
  void MouseSelect(Integer index, TShiftState shift, bool dragging);
  // Jumps to the item the typed characters begin (AutoComplete); true when the key was taken.
  bool TypeToSearch(Char ch);
  // The selection changed by the user: fires OnClick.
  void SelectionChangedByUser();

  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Resize() override;
  void Loaded() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk, TWMLButtonDblClk)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMScroll)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)
  VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem, TWMMeasureItem)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)

 private:
  // TListItemsOwner
  void ItemInserted(Integer index) override;
  void ItemDeleted(Integer index) override;
  void ItemChanged(Integer index) override;
  void ItemsReordered() override;
  void ItemsUpdating(bool updating) override;

  // Brings the indexes in range and the window up to date after the items changed.
  void ItemsChanged();
  void UpdateScrollBar();
  // The largest TopIndex that still fills the client area.
  Integer LastTopIndex();
  void SetItemSelectedFlag(Integer index, bool value);
  void SelectOnly(Integer index);
  void SelectRange(Integer from, Integer to, bool keepOthers);
  void StopTracking();
  void TrackTo(Integer y, TShiftState shift);

  TListItems* FItems;
  TListBoxStyle FStyle = lbStandard;
  Integer FItemHeight = 16;
  Integer FStandardHeight = -1;  // the standard style's, measured once per font
  Integer FTopIndex = 0;
  Integer FItemIndex = -1;  // single selection
  Integer FCaret = -1;
  Integer FAnchor = -1;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FAutoComplete = true;
  Cardinal FAutoCompleteDelay = 500;
  TTypeSearch FTypeSearch;
  Integer FUpdating = 0;
  bool FUpdatingBar = false;
  bool FSelectionChanged = false;
  // Pressing and dragging over the items.
  bool FTracking = false;
  Integer FTrackY = 0;
  TShiftState FTrackShift;
};

class TListBox : public TCustomListBox {
  VCL_CLASS(TListBox, TCustomListBox)
 public:
  using TCustomListBox::TCustomListBox;
};

}  // namespace vcl
