// TCustomComboBox and TComboBox: a text or an item shown in a box, and a list to choose from.
//
// The styles, in their platform order: csDropDown (an edit with a drop-down list), csSimple (an
// edit above a list that is always shown), csDropDownList (the chosen item in a button-like
// face, no typing), csOwnerDrawFixed and csOwnerDrawVariable (as csDropDownList, the items drawn
// by OnDrawItem or DrawItem, the variable ones measured by OnMeasureItem).
//
// The drop-down list is a popup window below the box (above it when the desktop has no room
// below), DropDownCount rows high and DropDownWidth wide. It opens on a click on the button
// (anywhere on the face of the list styles), on F4 and on Alt+Down; OnDropDown comes first, so
// that a handler may still fill the items or move the box. While it is open the arrows, Page
// Up/Down (and in the list styles Home, End and typing) move its highlight; Enter, F4, Alt+Up,
// Tab (which then goes on to the next control) or a click on an item choose the highlighted
// item; Esc, a click anywhere else (which does nothing more) or the focus leaving the box close
// it without a choice. Closing fires OnCloseUp; a choice then fires OnClick and OnSelect
// (OnChange when OnSelect is not assigned), also for the item chosen already. With the list
// closed, the arrows and Page Up/Down (Home and End in the list styles, and the wheel while the
// box has the focus) select the neighbouring items at once, firing OnClick and OnSelect when the
// selection changed; typing in the list styles jumps to the next item the typed characters
// begin.
//
// In the edit styles, AutoComplete completes what the user types at the end of the text to the
// first item it begins (in the item's case), selecting the completed part; Backspace and Delete
// remove that part again. Each change of the text by the user fires OnChange; ItemIndex follows
// the text (the item equal to it, else -1). Setting Text or ItemIndex in code fires no event, as
// on the platform.
//
// The box paints itself as the system control would (classic, themed, or in the custom style
// that applies); the list styles draw the chosen item through the owner-draw protocol
// (CN_DRAWITEM with odComboBoxEdit), so owner-drawn boxes show it as they show it in the list.
// The box answers the CB_ queries of ListMessages.h.
#pragma once
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListBox.h"

namespace vcl {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

class TComboEdit;
class TComboListBox;

class TCustomComboBox : public TCustomControl, private TListItemsOwner {
  VCL_CLASS(TCustomComboBox, TCustomControl)
 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;
  void BeforeDestruction() override;

  // ---- Items ---------------------------------------------------------------------------------
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  Integer Count() const { return FItems->Count(); }
  void AddItem(const String& item, TObject* object) { FItems->AddObject(item, object); }
  // Removes the items and the text.
  void Clear();
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool value) { FItems->SetSorted(value); }

  // ---- Selection and text ----------------------------------------------------------------------
  // The chosen item (-1: none). Setting it shows the item's text (an index outside the items
  // chooses none and clears the text).
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer value);
  // The selection within the text (edit styles; 0 and 0 otherwise).
  Integer SelStart() const;
  void SetSelStart(Integer value);
  Integer SelLength() const;
  void SetSelLength(Integer value);
  String SelText() const;
  void SetSelText(const String& value);
  void SelectAll();
  // What the user may type (edit styles).
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);

  // ---- Looks -----------------------------------------------------------------------------------
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  // The height of the items: the font's for the standard styles, else the set value.
  Integer ItemHeight();
  void SetItemHeight(Integer value);
  // Form files keep the item height of the owner-drawn styles only.
  bool IsItemHeightStored() const { return OwnerDrawn(); }

  // ---- The list --------------------------------------------------------------------------------
  // Rows shown at most (at least 1).
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer value);
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool value);
  // The width the list opens with: the set width when there is one, else what the widest item
  // needs (with a scroll bar when there are more than DropDownCount items), never less than the
  // box's Width. Setting 0 (or less) goes back to the automatic width.
  Integer DropDownWidth();
  void SetDropDownWidth(Integer value);
  bool IsDropDownWidthStored() const { return FDropDownWidth > 0; }
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  Cardinal AutoCompleteDelay() const { return FAutoCompleteDelay; }
  void SetAutoCompleteDelay(Cardinal value) { FAutoCompleteDelay = value; }
  // Typing a character opens the list.
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool value) { FAutoDropDown = value; }

  // The focus is on the box or its edit.
  bool Focused() override;
  // The height follows the items' (the simple style's is free).
  void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
  // The item height scales with the control.
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

  // ---- The parts (for style hooks and tests) ----------------------------------------------------
  // The text editor of the edit styles (nil in the list styles).
  TCustomEdit* EditControl() const;
  // The list while it is open, or the simple style's list; nil otherwise.
  TCustomListBox* ListControl() const;
  // The drop-down button in client coordinates (empty for the simple style).
  TRect ButtonRect();

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  // Fires OnChange.
  virtual void Change();
  // An item chosen by the user: OnSelect, else OnChange.
  virtual void Select();
  // Fires OnDropDown (before the list opens) and OnCloseUp (after it closed).
  virtual void DropDown();
  virtual void CloseUp();
  // Draws an item (in the list, or the chosen one in the face with odComboBoxEdit) on Canvas,
  // set up with the item's colours: OnDrawItem for the owner-drawn styles when assigned, else
  // the background and the text.
  virtual void DrawItem(Integer index, TRect rect, TOwnerDrawState state);
  // The height of an item of csOwnerDrawVariable: OnMeasureItem.
  virtual void MeasureItem(Integer index, Integer& height);
  // The width an item needs in the list, margins included.
  virtual Integer ItemWidth(Integer index);
  // The colours of the items now.
  virtual TListLook Look();
  // Chooses the item as the user does: shows it, then fires OnClick and OnSelect.
  void ChooseItem(Integer index);
  // True while an item chosen from the open list is being reported (OnClick, Select).
  bool ChoosingFromList() const { return FChoosingFromList; }
  bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  bool HasEdit() const { return FStyle == csDropDown || FStyle == csSimple; }
  // The records behind the items.
  TListItems* ListItems() const { return FItems; }

  // Opens and closes the list; nothing when it is so already.
  void OpenList();
  void CloseList();

  // The keys the box takes from itself or its edit; true when the key was used.
  virtual bool ComboKeyDown(Word& key, TShiftState shift);
  virtual void ComboKeyPress(Char& key);

  String GetText() override;
  void SetTextValue(const String& value) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Paint() override;
  void Resize() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;
  void DefaultHandler(TMessage& message) override;

  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)
  VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem, TWMMeasureItem)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged, TMessage)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)

 private:
  friend class TComboEdit;
  friend class TComboListBox;

  // TListItemsOwner
  void ItemInserted(Integer index) override;
  void ItemDeleted(Integer index) override;
  void ItemChanged(Integer index) override;
  void ItemsReordered() override;
  void ItemsUpdating(bool updating) override;
  void ItemsChanged();

  // The parts.
  void CreateParts();
  void LayoutParts();
  void SyncEditLook();
  void FillList();
  TComboListBox* PopupList();
  // The text of the edit, set without telling anyone.
  void SetEditText(const String& value);
  void MarkSelected(Integer index);
  // The edit's text changed by the user.
  void EditChanged();
  // Goes to an item as the keys do: chooses it (list closed) or highlights it (list open).
  void GoToItem(Integer target);
  // The list's row under a screen point (-1: none).
  Integer ListRowAt(TPoint screenPoint);
  void ChooseFromList(Integer index);
  void AutoCompleteText(Char& key);
  Integer FaceHeight();
  Integer ButtonWidth();
  TRect FaceTextRect();
  void PaintFace(TCanvas* canvas, const TListLook& look);
  void PaintFaceItem(const TListLook& look);

  TListItems* FItems;
  TComboEdit* FEdit = nullptr;
  TComboListBox* FList = nullptr;  // the popup list, or the simple style's list
  TComboBoxStyle FStyle = csDropDown;
  Integer FItemIndex = -1;
  Integer FItemHeight = 16;
  Integer FDropDownCount = 8;
  Integer FDropDownWidth = 0;
  Integer FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FAutoComplete = true;
  Cardinal FAutoCompleteDelay = 500;
  bool FAutoDropDown = false;
  bool FDroppedDown = false;
  bool FMouseInControl = false;
  bool FPressTracking = false;  // the press that opened the list is still held
  bool FSettingEditText = false;
  bool FChoosingFromList = false;
  Integer FUpdating = 0;
  Integer FPreprocessorId = 0;
  TTypeSearch FTypeSearch;
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)
 public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace vcl
