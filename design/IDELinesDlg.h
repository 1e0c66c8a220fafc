// Unit IDELinesDlg: the string editor (a multi-line text in a memo) and the header editor (a
// header whose levels are separated by "|", edited one level, a "row", at a time), and the two
// property editors that open them from the Object Inspector.
//
// Stored texts use a lone carriage return between lines and "|" between header levels.
#pragma once
#include "platform/ide/PropertyEditors.h"
#include "platform/ui/Forms.h"

namespace vcl {
class TLabel;
class TMemo;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TSaveDialog;
}  // namespace vcl

namespace VktCtrls {
class TVkButton;
}  // namespace VktCtrls

namespace IDELinesDlg {

// Handed to SetHeaderRow in place of a row's text, it deletes the row and one separator.
inline constexpr char cDeleteRowMark = '\x1B';

// ---- Header rows -----------------------------------------------------------------------------
// The number of rows of a header text: its separators plus one, and 0 for an empty text.
vcl::Integer HeaderRowCount(const vcl::String& text);
// Row index of the text; empty for a negative index or a row past the end.
vcl::String GetHeaderRow(const vcl::String& text, vcl::Integer index);
// Replaces row index by row (any "|" in it removed); an index one past the last row appends a
// non-empty row; cDeleteRowMark deletes the row with one separator. A negative index does nothing.
void SetHeaderRow(vcl::String& text, vcl::Integer index, vcl::String row);

class TVnStringEditor : public vcl::TForm {
  VCL_CLASS(TVnStringEditor, vcl::TForm)
 public:
  explicit TVnStringEditor(vcl::TComponent* owner);
  // The editor over text, in rows mode for a header; owned by the application.
  static TVnStringEditor* CreateEditor(bool rowsMode, const vcl::String& text);
  void AfterConstruction() override;

  // The text being edited; reading it stores the memo's row first in rows mode.
  vcl::String Text();
  void SetText(const vcl::String& value);
  bool RowsMode() const { return FRowsMode; }
  vcl::Integer RowIndex() const { return FRowIndex; }

  vcl::TPanel* Panel = nullptr;
  vcl::TLabel* LinesLabel = nullptr;
  vcl::TLabel* RowNoLabel = nullptr;
  vcl::TMemo* Memo = nullptr;
  VktCtrls::TVkButton* PriorButton = nullptr;
  VktCtrls::TVkButton* NextButton = nullptr;
  VktCtrls::TVkButton* DeleteButton = nullptr;
  VktCtrls::TVkButton* OKButton = nullptr;
  VktCtrls::TVkButton* CancelButton = nullptr;
  vcl::TPopupMenu* PopupMenu = nullptr;
  vcl::TMenuItem* LoadItem = nullptr;
  vcl::TMenuItem* SaveItem = nullptr;
  vcl::TOpenDialog* OpenDialog = nullptr;
  vcl::TSaveDialog* SaveDialog = nullptr;

  void MemoChange(vcl::TObject* sender);
  void MemoKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
  void MemoKeyPress(vcl::TObject* sender, vcl::Char& key);
  void PriorClick(vcl::TObject* sender);
  void NextClick(vcl::TObject* sender);
  void DeleteClick(vcl::TObject* sender);
  void LoadClick(vcl::TObject* sender);
  void SaveClick(vcl::TObject* sender);

 private:
  // The memo's text with lone carriage returns between its lines.
  vcl::String MemoText();
  void SetMemoText(const vcl::String& value);
  // Stores the memo into the current row, then shows row value (kept within the rows and the
  // empty row after them).
  void SetRowIndex(vcl::Integer value);

  bool FRowsMode = false;
  vcl::Integer FRowIndex = 0;
  vcl::String FText;
};

// Hints and captions: the string editor.
class TVnStringProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnStringProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;
};

// Column headers: the header editor.
class TVnHeaderProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnHeaderProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;
};

}  // namespace IDELinesDlg
