// Unit VnDBEditor: the pack's edit controls, one class tree for the grid's cell editor and the
// stand-alone data editors.
//
// TVnDBInplaceEdit is the platform's grid cell editor that also works without a grid (then it
// behaves as a plain masked edit).
// TVnDBInplaceEditor adds a button inside the edit (ellipsis, drop-down, drop-down menu or a
// read-only drop-down list), the button's mouse tracking and states, an image before the text,
// the drop-down keys, a drop-down menu and the bookkeeping of one open drop-down list; it paints
// the button and the image in the classic, themed and styled looks.
// TVnDBGridEditor binds that editor to the grid's current column: it opens the column's
// drop-down host, completes typed text from the lookup dataset or the pick list, steps through
// the values with the keypad's plus and minus, and writes chosen values back.
#pragma once
#include "editors/VnDBDropDown.h"
#include "platform/grids/InplaceEdit.h"

namespace vcl {
class TCustomImageList;
class TPopupMenu;
}  // namespace vcl

namespace VnDBEditor {
using namespace vcl;
using namespace VnDBGrids;
using VnDBDropDown::TVnDBGridDropDownList;

// The button states as the painting indexes them.
enum TEditorButtonState { ebsNormal = 0, ebsPressed = 1, ebsHot = 2, ebsDisabled = 3 };

class TVnDBInplaceEdit : public TInplaceEdit {
  VCL_CLASS(TVnDBInplaceEdit, TInplaceEdit)
 public:
  explicit TVnDBInplaceEdit(TComponent* owner) : TInplaceEdit(owner) {}
  bool InGrid() const { return Grid() != nullptr; }

  // The grid places its editor over the cell; standing alone the editor keeps the place its
  // form gave it, and is over no cell of a grid.
  void Move(const TRect& loc) {
    if (InGrid()) TInplaceEdit::Move(loc);
  }
  void UpdateLoc(const TRect& loc) {
    if (InGrid()) TInplaceEdit::UpdateLoc(loc);
  }
  bool PosEqual(const TRect& rect) { return InGrid() && TInplaceEdit::PosEqual(rect); }
  // In a grid the grid alone shows and hides its editor (Move, Hide).
  void SetVisible(bool value) {
    if (!InGrid()) TInplaceEdit::SetVisible(value);
  }

 protected:
  // Standing alone, tabbing in selects all text also in a multi-line edit.
  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
};

class TVnDBInplaceEditor : public TVnDBInplaceEdit {
  VCL_CLASS(TVnDBInplaceEditor, TVnDBInplaceEdit)
 public:
  explicit TVnDBInplaceEditor(TComponent* owner);

  TEditorStyle EditorStyle() const { return FEditorStyle; }
  virtual void SetEditorStyle(TEditorStyle value);
  Integer ButtonWidth() const { return FButtonWidth; }
  bool ReadOnly() const { return TCustomEdit::ReadOnly(); }
  void SetReadOnly(bool value);
  bool DropDownOnly() const { return FDropDownOnly; }
  void SetDropDownOnly(bool value);
  bool EditorAutoSelect() const { return FAutoSelect; }
  void SetEditorAutoSelect(bool value);
  Integer ImageMargin() const { return FImageMargin; }
  void SetImageMargin(Integer value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* value);
  TNotifyEvent OnEditButtonClick;

  // ---- Geometry and state ----
  Integer GetBorderWidth();
  bool GetButtonVisible() const { return FEditorStyle != edsSimple; }
  bool GetEditButton() const {
    return FEditorStyle == edsEllipsis || FEditorStyle == edsDropDown || FEditorStyle == edsDropDownMenu;
  }
  bool GetListButton() const { return FEditorStyle == edsDropDownList; }
  bool GetListVisible() const { return FActiveList != nullptr; }
  // A stand-alone read-only drop-down list: the whole control acts as a list box.
  bool GetWindowListButton() const { return !InGrid() && FEditorStyle == edsDropDownList && ReadOnly(); }
  // Vista-or-later themes without a custom style, and the same before Vista.
  bool GetSystemButton();
  bool GetThemedButton();
  bool GetSystemEdgeButton();
  bool GetSystemListButton() { return GetWindowListButton() && GetSystemButton(); }
  TEditorButtonState GetButtonState();
  Integer GetMinTextWidth();
  // The button's side: in a grid the end of the cell in the grid's reading order, the same for
  // every column (a column that keeps its text left to right in a right-to-left grid still has
  // its button at the left); standing alone the end in the editor's own reading order.
  bool ButtonAtLeft();
  // The image's side: where the text starts in the editor's reading order. In a grid that is
  // the column's own order, as the cell paints it: a column that keeps its text left to right
  // in a right-to-left grid shows its image at the left, beside the button.
  bool ImageAtRight();
  TRect ButtonRect();
  TRect ButtonDrawRect();
  TRect ImageRect();
  bool OverButton(TPoint p) { return ButtonRect().Contains(p); }
  void InvalidateButton();
  bool ButtonPressed() const { return FButtonPressed; }
  bool MouseInButton() const { return FMouseInButton; }
  bool ShowImage() const { return FShowImage; }
  TWinControl* ActiveList() const { return FActiveList; }

  void UpdateContents() override;
  void BoundsChanged() override;
  // A borderless editor sizes itself (AdjustHeight); the platform sizes a bordered one.
  void SetAutoSize(bool value) override;
  // The height of a borderless AutoSize editor: its font's line and a margin, of border widths
  // for new-style controls, else a quarter of the smaller of its font and the system font.
  void AdjustHeight();
  // A read-only list selects nothing: the caret only goes to the start.
  void SelectAll();
  void SetSelLength(Integer value) override;

  // ---- Virtual operations ----
  virtual bool GetButtonEnabled() { return Enabled(); }
  virtual void PaintButton(TCanvas* canvas, TRect rect);
  virtual void PaintImage(TCanvas* canvas, const TRect& rect);
  virtual void DropDownKeys(Word& key, TShiftState shift);
  virtual void CloseUp(bool accept) { (void)accept; }
  virtual void DropDown() {}
  virtual void EditButtonClick();
  virtual TEditorStyle GetEditorStyle() { return FEditorStyle; }
  virtual void ListCloseUp(TObject* sender, bool& accept);
  virtual void ListDropDown(TObject* sender);
  virtual void DrawImage(TCanvas* canvas, const TRect& rect);
  virtual TPoint DropDownPoint();
  virtual TPopupMenu* GetDropDownMenu() { return FDropDownMenu; }
  virtual Integer GetImageIndex() { return -1; }
  virtual bool ShowDropDownMenu();

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;
  // Under a custom style a password editor shows one line (see CreateWnd).
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  // A change of DPI reads the button width again.
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void DblClick() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  // Takes the next character message of the editor's window out of the queue (a quit message
  // taken with it is posted again).
  void RemovePendingChar();
  void StopTracking();
  void TrackButton(Integer x, Integer y);
  // A text selected whole (as the editor opens) shows from its first character, not scrolled
  // to the caret at its end: the start of a name says more than its end.
  void ShowWholeSelectionFromStart();
  // The shift state of a key message (Alt from its key data).
  static TShiftState ShiftOfKeyMessage(const TMessage& message);

  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_CANCELMODE, CMCancelMode, TCMCancelMode)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TMessage)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk, TWMLButtonDblClk)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  VCL_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel, TCMMouseWheel)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)

  TEditorStyle FEditorStyle = edsSimple;
  Integer FButtonWidth = 0;
  Integer FTopRowSpace = 0;
  bool FFlatButton = false;
  bool FButtonPressed = false;
  bool FMouseTracking = false;
  bool FMouseInButton = false;
  TWinControl* FActiveList = nullptr;
  TPopupMenu* FDropDownMenu = nullptr;
  bool FDropDownOnly = false;
  bool FAutoSelect = true;
  bool FShowImage = false;
  Integer FImageMargin = 0;
  TCustomImageList* FImages = nullptr;
  // The window was made single-line for a password; the next one gets its lines back.
  bool FPasswordSingleLine = false;

 private:
  void PaintEllipsisButton(TCanvas* canvas, TRect& rect);
  void PaintDropDownButton(TCanvas* canvas, TRect& rect);
  void PaintListText(TCanvas* canvas, TRect textBox, TColor background, TColor fontColor);
  // The read-only list under the system's themes: the whole control is a themed combo box.
  void PaintThemedListFace(TCanvas* canvas, TRect& rect);
  // The editor's text in box with the alignment and reading order of the editor.
  void DrawEditorText(TCanvas* canvas, const TRect& box);
};

class TVnDBGridEditor : public TVnDBInplaceEditor {
  VCL_CLASS(TVnDBGridEditor, TVnDBInplaceEditor)
 public:
  explicit TVnDBGridEditor(TComponent* owner) : TVnDBInplaceEditor(owner) {}
  ~TVnDBGridEditor() override;

  TVnColumn* Column() const { return FColumn; }
  void SetColumn(TVnColumn* value);
  // The parent grid, or for a stand-alone editor the grid set by SetDBGrid.
  TVnDBGrid* DBGrid() const;
  void SetDBGrid(TVnDBGrid* value);
  TVnDBGridDropDownList* DropDownList() const { return FDropDownList; }
  void SetEditorStyle(TEditorStyle value) override;

  // ---- Virtual operations ----
  virtual bool ClearListValue();
  virtual bool SelectListItem(const String& prefix);
  virtual bool SelectNextItem(bool forward, bool byPage);
  virtual void SetupListValue(const Variant& value, bool typed);
  virtual TRect DropDownRect();
  virtual TVnColumn* GetColumn();
  virtual TVnDBGridDropDownListClass GetEditorListClass();
  virtual void DataChanged() { UpdateContents(); }
  virtual void UpdateEditorColor();

  void DropDownKeys(Word& key, TShiftState shift) override;
  void CloseUp(bool accept) override;
  void DropDown() override;
  void EditButtonClick() override;
  TEditorStyle GetEditorStyle() override;
  void ListCloseUp(TObject* sender, bool& accept) override;
  void ListDropDown(TObject* sender) override;
  TPopupMenu* GetDropDownMenu() override;
  Integer GetImageIndex() override;
  void UpdateContents() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void DblClick() override;
  // In a grid, a date, time or number that does not fit its cell widens the editor (see FitValueText),
  // as it opens and as it is typed.
  void BoundsChanged() override;
  void Change() override;
  // The list keys of a stand-alone editor that keeps its own list options.
  void SetListKeys(bool autoComplete, bool selectNextValue, bool allowClearValue) {
    FAutoComplete = autoComplete;
    FSelectNextValue = selectNextValue;
    FAllowClearValue = allowClearValue;
  }

 private:
  TVnCustomDBGrid* ParentGrid() const;
  // Where the grid paints the column's text: left, right or centred.
  TAlignment CellTextSide(TVnCustomDBGrid* grid);
  bool AutoComplete(Char& key);
  // Widens the editor over the cells beside it, away from the reading start, until the whole
  // date, time or number fits beside the button: a cut date or number reads as another value.
  // Texts scroll, as an edit does.
  void FitValueText();
  // The lookup dataset, opened once for the editing session when it was closed (it is closed
  // again when the editor loads another cell or goes away).
  TDataSet* OpenLookupDataSet(TVnColumn* column);
  void ReleaseLookupDataSet();
  bool StepLookup(TVnColumn* column, bool forward, bool byPage);
  bool StepPickList(TVnColumn* column, bool forward, bool byPage);

  TVnDBGrid* FDBGrid = nullptr;
  TVnColumn* FColumn = nullptr;
  TVnDBGridDropDownList* FDropDownList = nullptr;
  bool FAutoComplete = false;
  bool FAutoDropDown = false;
  bool FAutoCloseEditor = false;
  bool FSelectNextValue = false;
  bool FAllowClearValue = false;
  bool FLockCloseEditor = false;
  bool FNeedUpdateColor = false;
  bool FFittingValue = false;
  Cardinal FSearchTick = 0;
  TDataSet* FOpenedLookup = nullptr;
  // The cell of the editing session (the column and the grid row it was loaded for).
  TVnColumn* FSessionColumn = nullptr;
  Integer FSessionRow = -1;
};

}  // namespace VnDBEditor

// The stand-alone data editors of the unit.
#include "editors/VnDBDataEditors.h"
