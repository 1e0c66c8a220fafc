// TCustomEdit and TEdit: a self-painting single-line text editor (TCustomMemo turns on the
// multi-line mode): caret, selection by keys and mouse, the clipboard, one level of undo, the
// edit messages (EM_*) and a settable formatting rectangle.
#pragma once
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/EditBuffer.h"
#include "platform/ui/Controls.h"

namespace vcl {

// Edit window styles (the edit's own bits of the style word).
inline constexpr Cardinal ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
                          ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020,
                          ES_AUTOVSCROLL = 0x0040, ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100,
                          ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
VCL_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

class TCustomEdit : public TCustomControl {
  VCL_CLASS(TCustomEdit, TCustomControl)
 public:
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;

  // ---- Properties ------------------------------------------------------------------------------
  // 0: no limit. Limits what the user types or pastes, not text set in code.
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  // The side the text stands at: the alignment, mirrored where the edit lays out right to left
  // (left-justified text starts at the right).
  TAlignment ShownAlignment();
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  // Keeps the height fitted to the font (single-line edits).
  void SetAutoSize(bool value) override;

  // ---- Selection -------------------------------------------------------------------------------
  Integer SelStart() const { return FBuffer.SelStart(); }
  void SetSelStart(Integer value);
  Integer SelLength() const { return FBuffer.SelLength(); }
  virtual void SetSelLength(Integer value);
  String SelText() const { return ToUtf8(FBuffer.SelChars()); }
  // Replaces the selection as a paste would (undoable, fires OnChange).
  void SetSelText(const String& value);
  void SelectAll();
  void Deselect() { FBuffer.MoveCaret(FBuffer.Caret(), false); CaretMoved(); }
  void ClearSelection();
  // Where the caret is (the active end of the selection).
  Integer CaretPos() const { return FBuffer.Caret(); }

  // ---- Editing ---------------------------------------------------------------------------------
  void Clear() { SetText(""); }
  void CopyToClipboard();
  void CutToClipboard();
  // Ctrl+V, Shift+Insert and WM_PASTE all come here.
  virtual void PasteFromClipboard();
  bool CanUndo() const { return FBuffer.CanUndo(); }
  void Undo();
  void ClearUndo() { FBuffer.ClearUndo(); }

  // ---- Layout ----------------------------------------------------------------------------------
  // The rectangle the text is laid out in (client coordinates).
  TRect FormattingRect();
  // The character position nearest to a client point, and the client point of a position (the
  // caret's top-left corner there).
  Integer CharFromPos(TPoint point);
  TPoint PosFromChar(Integer pos);
  // Fits Height to the font: the line height plus room for the border.
  void AdjustHeight();

  TNotifyEvent OnChange;

 protected:
  // Fires OnChange; every change of the text comes here, made in code or by the user.
  virtual void Change();
  String GetText() override;
  void SetTextValue(const String& value) override;
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void DblClick() override;
  void Resize() override;

  // The text of a row as shown (password characters in place of the text).
  virtual std::u32string DisplayLine(Integer row);
  // Whether the rows read right to left (the control's reading order).
  virtual bool ReadsRightToLeft() { return UseRightToLeftReading(); }
  // May the user change the text now (false while read-only)?
  virtual bool EditCanModify();
  // Puts typed or pasted characters in place of the selection, after the case and the length
  // limit; false when nothing could go in.
  virtual bool InsertChars(std::u32string chars, bool typing);
  // Deletes the selection, or the character before (backward) or after the caret.
  virtual void DeleteChars(bool backward, bool wholeWord);
  // Text set in code: the buffer takes chars, Modified clears and OnChange fires.
  void AssignChars(const std::u32string& chars);
  // After every change of the text: Modified, scrolling, repaint and OnChange.
  void TextChangedByUser();
  void CaretMoved();
  // Keeps the caret inside the formatting rectangle (EM_SCROLLCARET).
  void ScrollCaret();
  // The field's brush and text colour, asked as the system's edit asks them (read-only and
  // disabled edits as static text): the parent reflects the request to the edit, so that the
  // edit, a descendant or a style hook answers.
  HBRUSH AskColors(HDC dc, TColor& textColor);
  std::u32string ApplyCharCase(std::u32string chars) const;

  bool Multiline() const { return FMultiline; }
  void SetMultiline(bool value) { FMultiline = value; }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  Integer LineHeight();
  Integer TopLine() const { return FTopLine; }
  void SetTopLine(Integer value);
  Integer ScrollX() const { return FScrollX; }
  void SetScrollX(Integer value);
  // The widest shown row in pixels.
  Integer MaxLineWidth();

  // ---- Rows: the lines as shown --------------------------------------------------------------
  // A multi-line edit whose WrapsLines answers true breaks lines longer than the formatting
  // rectangle after their last blank that fits (inside a word when none does); otherwise each
  // line is one row. The caret and the scrolling go by rows; the text keeps its real lines.
  virtual bool WrapsLines() { return false; }
  Integer RowCount();
  // The row showing a position: at a wrap, the start of the next row.
  Integer RowOf(Integer pos);
  Integer RowStart(Integer row);
  Integer RowLength(Integer row);
  // The last position the caret can take on a row (before the last character of a wrapped row).
  Integer RowEnd(Integer row);
  // Makes the rows be built again (the font or the width changed).
  void InvalidateRows() { FRowsKey.Revision = -1; }
  // Called whenever the text or its scrolling changed (the memo keeps its bars in step).
  virtual void UpdateScrollBars() {}

  TEditBuffer FBuffer;

  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_CUT, WMCut, TMessage)
  VCL_MESSAGE(WM_COPY, WMCopy, TMessage)
  VCL_MESSAGE(WM_PASTE, WMPaste, TMessage)
  VCL_MESSAGE(WM_CLEAR, WMClear, TMessage)
  VCL_MESSAGE(WM_UNDO, WMUndo, TMessage)
  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(EM_GETSEL, EMGetSel, TMessage)
  VCL_MESSAGE(EM_SETSEL, EMSetSel, TMessage)
  VCL_MESSAGE(EM_GETRECT, EMGetRect, TMessage)
  VCL_MESSAGE(EM_SETRECT, EMSetRect, TMessage)
  VCL_MESSAGE(EM_SETRECTNP, EMSetRectNP, TMessage)
  VCL_MESSAGE(EM_SCROLLCARET, EMScrollCaret, TMessage)
  VCL_MESSAGE(EM_GETMODIFY, EMGetModify, TMessage)
  VCL_MESSAGE(EM_SETMODIFY, EMSetModify, TMessage)
  VCL_MESSAGE(EM_GETLINECOUNT, EMGetLineCount, TMessage)
  VCL_MESSAGE(EM_LINEINDEX, EMLineIndex, TMessage)
  VCL_MESSAGE(EM_LINELENGTH, EMLineLength, TMessage)
  VCL_MESSAGE(EM_LINEFROMCHAR, EMLineFromChar, TMessage)
  VCL_MESSAGE(EM_REPLACESEL, EMReplaceSel, TMessage)
  VCL_MESSAGE(EM_LIMITTEXT, EMLimitText, TMessage)
  VCL_MESSAGE(EM_CANUNDO, EMCanUndo, TMessage)
  VCL_MESSAGE(EM_UNDO, EMUndo, TMessage)
  VCL_MESSAGE(EM_EMPTYUNDOBUFFER, EMEmptyUndoBuffer, TMessage)
  VCL_MESSAGE(EM_SETREADONLY, EMSetReadOnly, TMessage)
  VCL_MESSAGE(EM_SETPASSWORDCHAR, EMSetPasswordChar, TMessage)
  VCL_MESSAGE(EM_GETPASSWORDCHAR, EMGetPasswordChar, TMessage)
  VCL_MESSAGE(EM_CHARFROMPOS, EMCharFromPos, TMessage)
  VCL_MESSAGE(EM_POSFROMCHAR, EMPosFromChar, TMessage)
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)

 private:
  TFontResource* FontResource();
  // A shown row as drawn: right-to-left runs reversed, and in right-to-left reading the row's
  // order too. Places are relative to the row's left edge.
  struct TRowLayout {
    std::vector<Integer> CaretX;  // where the caret stands at each position, size + 1 entries
    std::vector<Integer> Slot;    // each character's place in the drawn order; empty: the same order
    std::vector<Integer> SlotX;   // left edge of each drawn place, size + 1 entries
    Integer Width = 0;
  };
  TRowLayout RowLayout(Integer row);
  void EnsureRows();
  void AddRows(Integer start, Integer length, bool wrap, Integer width, TFontResource* font);
  Integer LineOffsetX(Integer line, Integer lineWidth);
  void MoveCaretTo(Integer pos, bool extend);
  void MoveLines(Integer delta, bool extend);
  void InvalidateText();
  void StartCaretBlink();

  Integer FMaxLength = 0;
  bool FReadOnly = false;
  Char FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  TAlignment FAlignment = taLeftJustify;
  bool FModified = false;
  bool FMultiline = false;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FCustomRect = false;
  TRect FRect;
  Integer FScrollX = 0;
  Integer FTopLine = 0;
  bool FCaretShown = false;
  bool FSelecting = false;
  bool FMouseFocusing = false;
  Integer FCaretX = -1;  // wanted x for Up and Down
  struct TEditRow {
    Integer Start = 0;
    Integer Length = 0;
    bool Wrapped = false;  // the line goes on in the next row
  };
  struct TRowsKey {
    Integer Revision = -1;
    Integer Width = 0;
    bool Wrap = false;
    Char Password = 0;
    const void* Font = nullptr;
    bool operator==(const TRowsKey&) const = default;
  };
  std::vector<TEditRow> FRows;
  TRowsKey FRowsKey;
};

class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

}  // namespace vcl
