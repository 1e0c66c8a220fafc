// TCustomMemo and TMemo: the multi-line edit. Its Lines follow the text both ways: editing the
// memo updates them, and changing them (in code, from a file) replaces the text and fires
// OnChange. With WordWrap (the default) long lines wrap at the formatting rectangle's width,
// unless a horizontal scroll bar asks to scroll them; the Lines keep the real lines.
#pragma once
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {

class TCustomMemo;

// The memo's lines: a string list that hands every change on to its memo.
class TMemoStrings : public TStringList {
  VCL_CLASS(TMemoStrings, TStringList)
 public:
  explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}

 protected:
  void Changed() override;

 private:
  TCustomMemo* FMemo;
};

class TCustomMemo : public TCustomEdit {
  VCL_CLASS(TCustomMemo, TCustomEdit)
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  using TCustomEdit::SetWantReturns;
  using TCustomEdit::SetWantTabs;
  using TCustomEdit::WantReturns;
  using TCustomEdit::WantTabs;
  // The line and column of the caret (0-based), in real lines.
  TPoint CaretPosition() const;
  void SetCaretPosition(TPoint value);
  Integer LineCount() const { return FBuffer.LineCount(); }

 protected:
  friend class TMemoStrings;
  void Change() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  // Text from the lines, after they changed.
  void LinesChanged();
  void UpdateScrollBars() override;
  bool WrapsLines() override;
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMScroll)
  VCL_MESSAGE(WM_HSCROLL, WMHScroll, TWMScroll)
  // Unhandled wheel turns scroll three lines a notch.
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;

 private:
  TMemoStrings* FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FSyncing = false;
  bool FUpdatingBars = false;
};

class TMemo : public TCustomMemo {
  VCL_CLASS(TMemo, TCustomMemo)
 public:
  explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

}  // namespace vcl
