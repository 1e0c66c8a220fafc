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
using namespace vcl;

// Handed to SetHeaderRow in place of a row's text, it deletes the row and one separator.
inline constexpr char cDeleteRowMark = '\x1B';

// ---- Header rows -----------------------------------------------------------------------------
// The number of rows of a header text: its separators plus one, and 0 for an empty text.
Integer HeaderRowCount(const String& text);
// Row index of the text; empty for a negative index or a row past the end.
String GetHeaderRow(const String& text, Integer index);
// Replaces row index by row (any "|" in it removed); an index one past the last row appends a
// non-empty row; cDeleteRowMark deletes the row with one separator. A negative index does nothing.
void SetHeaderRow(String& text, Integer index, String row);

class TVnStringEditor : public TForm {
  VCL_CLASS(TVnStringEditor, TForm)
 public:
  explicit TVnStringEditor(TComponent* owner);
  // The editor over text, in rows mode for a header; owned by the application.
  static TVnStringEditor* CreateEditor(bool rowsMode, const String& text);
  void AfterConstruction() override;

  // The text being edited; reading it stores the memo's row first in rows mode.
  String Text();
  void SetText(const String& value);
  bool RowsMode() const { return FRowsMode; }
  Integer RowIndex() const { return FRowIndex; }

  TPanel* Panel = nullptr;
  TLabel* LinesLabel = nullptr;
  TLabel* RowNoLabel = nullptr;
  TMemo* Memo = nullptr;
  VktCtrls::TVkButton* PriorButton = nullptr;
  VktCtrls::TVkButton* NextButton = nullptr;
  VktCtrls::TVkButton* DeleteButton = nullptr;
  VktCtrls::TVkButton* OKButton = nullptr;
  VktCtrls::TVkButton* CancelButton = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* LoadItem = nullptr;
  TMenuItem* SaveItem = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;

  void MemoChange(TObject* sender);
  void MemoKeyDown(TObject* sender, Word& key, TShiftState shift);
  void MemoKeyPress(TObject* sender, Char& key);
  void PriorClick(TObject* sender);
  void NextClick(TObject* sender);
  void DeleteClick(TObject* sender);
  void LoadClick(TObject* sender);
  void SaveClick(TObject* sender);

 private:
  // The memo's text with lone carriage returns between its lines.
  String MemoText();
  void SetMemoText(const String& value);
  // Stores the memo into the current row, then shows row value (kept within the rows and the
  // empty row after them).
  void SetRowIndex(Integer value);

  bool FRowsMode = false;
  Integer FRowIndex = 0;
  String FText;
};

// Hints and captions: the string editor.
class TVnStringProperty : public TStringProperty {
  VCL_CLASS(TVnStringProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

// Column headers: the header editor.
class TVnHeaderProperty : public TStringProperty {
  VCL_CLASS(TVnHeaderProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
};

}  // namespace IDELinesDlg
