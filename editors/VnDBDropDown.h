// Unit VnDBDropDown: the drop-down lists of the pack and the invisible hosts that own them.
//
// TVnDBPopupList is a grid in a borderless top-level window that keeps its host as its
// parent control: it opens at a screen point without taking activation, sizes itself from its
// rows and columns, can open row by row on the clock, and reports its close-up to a callback.
// TVnDBPopupListEx adds type-to-search and double clicks made from two clicks on one row.
// TListButton is the small speed button that popups put on themselves.
//
// TVnDBDropDownList is the invisible host of one popup: it creates and frees the popup, places
// it under or above the control it serves, opens and closes it, routes keys and wheel turns to
// it, reads the chosen value when it closes and can free itself afterwards.
// TVnDBGridDropDownList binds a host to a grid column and writes a chosen value back.
//
// Virtual constructors: a popup class is created by CreateList (the class's component
// constructor, then the virtual InitList), a grid host class by CreateGridList (likewise with
// the virtual InitGridList); a descendant builds its columns, buttons and popup there.
#pragma once
#include "editors/DropDownPlacement.h"
#include "grid/VnDBGrids.h"
#include "platform/stdctrls/ButtonsSpeed.h"
#include "platform/ui/PopupPressWatch.h"

namespace vcl {
class TPopupMenu;
}

namespace VnDBDropDown {
using namespace vcl;
using namespace VnDBGrids;

using TApplyEvent = TEvent<void()>;
using TCloseUpEvent = TEvent<void(bool Accept)>;
using TNotifyCloseUpEvent = TEvent<void(TObject* Sender, bool& Accept)>;

class TVnDBDropDownList;
class TVnDBGridDropDownList;

// Class references: a TVnDBDropDownList class and a TVnDBPopupList class, or a descendant's.
using TVnDBDropDownListClass = TClass;
using TVnDBPopupListClass = TClass;

// ---- The popup's speed button ----

class TListButton : public TSpeedButton {
  VCL_CLASS(TListButton, TSpeedButton)
 public:
  explicit TListButton(TComponent* owner) : TSpeedButton(owner) {}
  // A flat button draws a thin raised edge around itself.
  bool Fine() const { return FFine; }
  void SetFine(bool value);

 protected:
  void Paint() override;

 private:
  bool FFine = false;
};

// ---- The popup list ----

class TVnDBPopupList : public TVnCustomDBGrid {
  VCL_CLASS(TVnDBPopupList, TVnCustomDBGrid)
 public:
  explicit TVnDBPopupList(TComponent* owner);

  // The virtual constructor: an instance of cls (a TVnDBPopupList class) with the owner, then
  // InitList. A failure frees the half-built popup and passes on.
  static TVnDBPopupList* CreateList(TVnDBPopupListClass cls, TComponent* owner, TWinControl* parent, TCloseUpEvent onCloseUp);

  TApplyEvent OnApply;
  TCloseUpEvent OnCloseUp;
  TCloseUpEvent OnRefresh;

  bool ListVisible() const { return FListVisible; }
  // The row-by-row opening runs.
  bool ListShowing() const { return FListShowing; }
  // The host closes and reopens the list in one step.
  bool ListRefresh() const { return FListRefresh; }
  void SetListRefresh(bool value) { FListRefresh = value; }

  bool FlatButtons() const { return FFlatButtons; }
  void SetFlatButtons(bool value);
  bool FineButtons() const { return FFineButtons; }
  void SetFineButtons(bool value);
  bool DropShadows() const { return FDropShadows; }
  void SetDropShadows(bool value) { FDropShadows = value; }
  // 0: up to MaxDropDownRows rows; below 0 or at least the record count: every record.
  Integer DropDownRows = 0;
  // 0: up to MaxDropDownWidth; below 0 or at least the needed width: the needed width.
  Integer DropDownWidth = 0;
  bool AutoApplyList = false;
  // The popup is at least as wide as its host.
  bool ListAlignment = false;
  // The popup opens row by row.
  bool ListAnimation = false;
  // The popup opens under its host, aligned with it (else beside it).
  bool OverlayedList = true;
  // CalcSize sizes the popup.
  bool AutoCalcSize = true;
  bool CheckListBox() const { return FCheckListBox; }
  void SetCheckListBox(bool value);
  // The current row is highlighted.
  bool SelectedRow() const { return FSelectedRow; }
  void SetSelectedRow(bool value);
  TColor SelectedColor() const { return FSelectedColor; }
  // The line colours as set on the popup (clWindow: the popup's colour, or the style's grid
  // colour under a style); the grid's own colours take the resolved value.
  void SetDataColLineColor(TColor value);
  void SetDataRowLineColor(TColor value);
  // The columns take the width of their widest text among the title and the rows the popup
  // shows, measured once and kept until ResetColumnFit or until the dataset or its record
  // count changes (typing and scrolling do not measure again).
  bool FitColumns = false;
  void ResetColumnFit() { FColumnsFitted = false; }
  bool ColumnsFitted() const { return FColumnsFitted; }

  // The data source the popup's grid shows (owned; descendants bind it to their dataset).
  TDataSource* ListSource() const { return FListSource; }
  // The host's column and grid when the parent is a grid host, else nil.
  TVnColumn* ParentColumn() const;
  TVnDBGrid* ParentDBGrid() const;

  // ---- Virtual operations (the host calls them, descendants override them) ----
  virtual void Apply();
  using TControl::Refresh;
  virtual void Refresh(bool accept);
  virtual void CreateControls(TWinControl* parent);
  virtual void CalcSize();
  virtual void CloseUp(bool accept);
  virtual void DropDown(TPoint p);
  virtual void HideList();
  virtual void ShowList(TPoint p);
  // The hosts pass their keys on. The list keys move through the records: arrows, pages, Home
  // and End.
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override { inherited::KeyPress(key); }

 protected:
  // The second half of CreateList: CreateControls, then the close-up callback.
  virtual void InitList(TWinControl* parent, TCloseUpEvent onCloseUp);
  // A top-level window (WS_POPUP) that keeps the host as its parent control.
  void CreateParams(TCreateParams& params) override;
  // A left press on a record row makes that record current.
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  // The grid line colours follow the popup's colour (or its style's grid colour) while they
  // are clWindow.
  void UpdateDataColLineColor();
  void UpdateDataRowLineColor();
  TColor WindowLineColor();
  // Moves the dataset by that many records (the grid follows).
  void MoveRecords(Integer distance);
  // The rows CalcSize shows for N records.
  Integer RowsToShow(Integer recordCount) const;
  void FitColumnWidths(Integer rows);

  VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate, TWMMouseActivate)

 private:
  void ApplyToButtons();
  void RunOpening(TPoint p);

  TDataSource* FListSource = nullptr;
  TPopupMenu* FListMenu = nullptr;
  bool FListVisible = false;
  bool FListShowing = false;
  bool FListRefresh = false;
  bool FFlatButtons = false;
  bool FFineButtons = false;
  bool FDropShadows = true;
  bool FCheckListBox = false;
  bool FSelectedRow = true;
  TColor FSelectedColor = clDefault;
  TColor FPopupColLineColor = clDefault;
  TColor FPopupRowLineColor = clDefault;
  bool FColumnsFitted = false;
  TDataSet* FFittedDataSet = nullptr;
  Integer FFittedCount = -1;
};

// ---- The popup list with type-to-search ----

class TVnDBPopupListEx : public TVnDBPopupList {
  VCL_CLASS(TVnDBPopupListEx, TVnDBPopupList)
 public:
  explicit TVnDBPopupListEx(TComponent* owner) : TVnDBPopupList(owner) {}

  // The string field type-to-search looks in; setting it empties SearchText.
  const String& SearchField() const { return FSearchField; }
  void SetSearchField(const String& value);
  String SearchText;

  // Longest search text, and the pause after which the next key starts a new text.
  static constexpr Integer MaxSearchLength = 32;
  static constexpr Cardinal SearchPause = 2000;

 protected:
  // The last left click was turned into a double click.
  bool GetMouseDoubleClick() const { return FDoubleClicked; }
  // At most SearchPause ms passed since the last search key.
  bool GetSearchInProgress() const;
  virtual void ProcessSearchKey(Char key);
  void WndProc(TMessage& message) override;
  void KeyPress(Char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)

  // The grid row and the message time of the last plain left click (the time is 0 after a
  // double click; a click at tick 0 is told apart by FClickPending).
  Integer FClickPosY = -1;
  Cardinal FClickTime = 0;
  bool FClickPending = false;
  bool FDoubleClicked = false;
  Cardinal FSearchTick = 0;

 private:
  String FSearchField;
};

// ---- The hosts ----

class TVnDBDropDownList : public TWinControl {
  VCL_CLASS(TVnDBDropDownList, TWinControl)
 public:
  explicit TVnDBDropDownList(TComponent* owner);
  ~TVnDBDropDownList() override;

  // A hidden host of class T on parent (the base makes no popup: descendants call
  // SetupPopupList). A failure frees it and passes on.
  template <class T = TVnDBDropDownList>
  static T* CreateList(TComponent* owner, TWinControl* parent) {
    T* host = T::Create(owner);
    try {
      host->SetVisible(false);
      host->SetParent(parent);
    } catch (...) {
      host->Free();
      throw;
    }
    return host;
  }

  TVnDBPopupList* PopupList() const { return FPopupList; }
  // The value read from the popup at the last close-up.
  Variant ListValue;
  bool Accept() const { return FAccept; }
  // Frees itself after each close-up and after a drop-down whose list failed to open (posted,
  // see Release).
  bool FreeOnClose = false;
  // While set, CloseUp does nothing.
  bool LockCloseUp = false;
  bool ListActive() const { return FPopupList != nullptr; }
  bool ListVisible() const { return FPopupList && FPopupList->ListVisible(); }
  bool ListRefresh() const { return FPopupList && FPopupList->ListRefresh(); }
  TNotifyCloseUpEvent OnCloseUp;
  TNotifyEvent OnDropDown;

  // Closes a visible popup without accepting, frees the popup and makes one of the class
  // (nil: none) with the host as owner and parent and CloseUp as its close-up callback.
  void SetupPopupList(TVnDBPopupListClass popupListClass);
  // Frees the host once the messages now waiting are handled; a popup still opening row by
  // row is left alone until its opening has returned.
  void Release();
  // Gives the focus to the host's window although the host is never visible.
  void SetFocus() override;

  // ---- Virtual operations ----
  virtual void DropDownKeys(Word& key, TShiftState shift);
  virtual void DoCloseUp(bool& accept);
  virtual void DoDropDown();
  // The screen point of the popup's top-left corner: below the host, else above it; one
  // taller than the room above starts at the desktop's top and covers the host. Kept on the
  // desktop horizontally.
  virtual TPoint DropDownPoint();
  virtual Variant GetListValue();
  virtual void UpdateListData(bool opening) {}
  virtual void UpdateListView(bool opening) {}
  virtual void CloseUp(bool accept);
  virtual void DropDown();
  using TControl::Refresh;
  virtual void Refresh(bool accept);
  // The editor that owns the host passes its keys on: Alt+Up and Alt+Down open and close,
  // Enter and Escape close an open list, the rest goes to the open list.
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;

 protected:
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  VCL_MESSAGE(CM_CANCELMODE, CMCancelMode, TCMCancelMode)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel, TCMMouseWheel)
  VCL_MESSAGE(CM_RELEASE, CMRelease, TMessage)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)

 private:
  bool AltArrowKey(Word& key, TShiftState shift);
  void WatchPressesOutside();
  TDropDownAnchor DropDownAnchor();

  TVnDBPopupList* FPopupList = nullptr;
  bool FAccept = false;
  // A release arrived while the popup was opening row by row.
  bool FReleasePending = false;
  // Its release is under way (a second one would free it twice).
  bool FReleased = false;
  TPopupPressWatch FPressWatch;
};

class TVnDBGridDropDownList : public TVnDBDropDownList {
  VCL_CLASS(TVnDBGridDropDownList, TVnDBDropDownList)
 public:
  explicit TVnDBGridDropDownList(TComponent* owner) : TVnDBDropDownList(owner) {}

  // The virtual constructor: an instance of cls (a TVnDBGridDropDownList class) with the owner,
  // hidden on parent, then InitGridList with the column. A failure frees it and passes on.
  static TVnDBGridDropDownList* CreateGridList(TVnDBGridDropDownListClass cls, TComponent* owner,
                                               TWinControl* parent, TVnColumn* column);

  TVnColumn* Column() const { return FColumn; }
  TVnDBGrid* DBGrid() const { return FDBGrid; }
  void SetupColumn(TVnColumn* column);
  // The length of the longest string (0 for nil or an empty list).
  static Integer GetMaxLength(TStrings* strings);
  // Writes a chosen value into the column's field (a key through the lookup's key field).
  void SetupListValue(const Variant& value);

 protected:
  virtual void InitGridList(TVnColumn* column) { SetupColumn(column); }

 private:
  TVnColumn* FColumn = nullptr;
  TVnDBGrid* FDBGrid = nullptr;
};

}  // namespace VnDBDropDown
