// Unit VnDBDataList, the calculator: a pocket calculator that numeric cells drop down.
//
// TVnDBDisplayData is a one-record dataset whose only field is the display text, so that the
// popup grid shows the display as its single row. TVnDBPopupCalculator is the popup: its key
// pad sits in the tall footer row, and Operate runs one key of the calculation. Every failed
// step (a division by zero, an overflow, an unreadable number) beeps and abandons the key: the
// display keeps what it showed. TVnDBGridCalculator is the host of a grid column; it opens the
// calculator on the cell's number and writes the result back; TVnDBEditorCalculator does the
// same for a stand-alone editor.
#pragma once
#include "editors/VnDBCustData.h"
#include "editors/VnDBDropDown.h"

namespace VnDBEditor {
class TVnDBCustomEditor;
}

namespace VnDBDataList {
using namespace vcl;
using namespace VnDBGrids;
using VnDBCustData::TVnDBCustomData;
using VnDBDropDown::TListButton;
using VnDBDropDown::TVnDBGridDropDownList;
using VnDBDropDown::TVnDBPopupList;

class TVnDBDisplayData : public TVnDBCustomData {
  VCL_CLASS(TVnDBDisplayData, TVnDBCustomData)
 public:
  explicit TVnDBDisplayData(TComponent* owner);

  const String& DisplayText() const { return FDisplayText; }
  // Stores the text and refreshes an open dataset, so a grid over it redraws.
  void SetDisplayText(const String& value);

 protected:
  void DoOnCountRecords(Integer& count) override { count = 1; }
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;

 private:
  String FDisplayText;
};

class TVnDBPopupCalculator : public TVnDBPopupList {
  VCL_CLASS(TVnDBPopupCalculator, TVnDBPopupList)
 public:
  explicit TVnDBPopupCalculator(TComponent* owner);
  ~TVnDBPopupCalculator() override;

  // Reading completes a pending operation first (and beeps and aborts when that fails);
  // writing resets the calculator to the number of the text, or to 0 when it is no number.
  String Result();
  void SetResult(const String& value);

  // The key of the key table that a key button sends.
  virtual void ButtonClick(TObject* sender);
  // C (all) or CE: see Operate.
  virtual void Clear(bool all);
  // One step of the calculation for a key character: digits and the decimal separator ("," or
  // "."), the operators + - * /, "=", "%", "@" (square root), "R" (reciprocal), "_" (sign),
  // memory #12 clear, #16 add, #18 recall, #19 store, #27 C, #127 CE, #8 backspace and #10
  // (close accepting). Other characters do nothing.
  virtual void Operate(Char key);

  void CreateControls(TWinControl* parent) override;
  // Fits the display row and the key pad to the popup; the rows do not size it.
  void CalcSize() override;

  // The state, for hosts and tests.
  Extended Value() const { return FValue; }
  Extended Memory() const { return FMemory; }
  const String& DisplayText() const { return FDisplayData->DisplayText(); }
  TVnDBDisplayData* DisplayData() const { return FDisplayData; }
  // The key button that sends the key character (nil when none does).
  TListButton* KeyButton(Char key) const;

  // The key pad: caption, key, place at 96 pixels per inch and colour kind (0 blue, 1 red,
  // 2 black). The decimal key (",") shows the decimal separator the display uses instead.
  struct TKeyInfo {
    const char* Caption;
    Char Key;
    Integer Left, Top, Width, Kind;
  };
  static constexpr Integer KeyCount = 28;
  static const TKeyInfo Keys[KeyCount];

  // Typed characters run Operate; Delete and F9 (without shift keys) are CE and +/-.
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;

 protected:
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged, TMessage)

 private:
  void ChangeButtonsFontColor();
  void ChangeGridSize();
  // The decimal key reads the separator the display shows numbers with.
  void ShowDecimalSeparator();
  // Reads the text with the locale's settings; text that is no number beeps and aborts.
  void SetText(const String& text);
  void SetValue(Extended value);
  // Beeps and aborts when the value is no finite number.
  void SetResultValue(Extended value);
  void EnterDigit(Char key);
  void Equals();
  void Backspace();
  void ChangeSign();

  Extended FValue = 0;
  Extended FTotal = 0;
  Extended FMemory = 0;
  Extended FStorage = 0;
  Extended FOperand = 0;
  Char FOperator = U'=';
  bool FInputValue = false;
  bool FIsOperator = false;
  bool FNewOperand = false;
  TVnDBDisplayData* FDisplayData = nullptr;
};

class TVnDBGridCalculator : public TVnDBGridDropDownList {
  VCL_CLASS(TVnDBGridCalculator, TVnDBGridDropDownList)
 public:
  explicit TVnDBGridCalculator(TComponent* owner) : TVnDBGridDropDownList(owner) {}

  TVnDBPopupCalculator* PopupList() const { return static_cast<TVnDBPopupCalculator*>(inherited::PopupList()); }

 protected:
  void InitGridList(TVnColumn* column) override;
  // The result as text; a pending operation that fails leaves no value (see DoCloseUp).
  Variant GetListValue() override;
  // A close-up whose pending operation failed writes nothing back: the cell keeps its value.
  void DoCloseUp(bool& accept) override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

 private:
  bool FValueFailed = false;
};

// The calculator host of a stand-alone editor (made by the editor for each drop-down, with the
// editor as owner and no column): it opens on the editor's number and writes the result into
// the editor.
class TVnDBEditorCalculator : public TVnDBGridCalculator {
  VCL_CLASS(TVnDBEditorCalculator, TVnDBGridCalculator)
 public:
  explicit TVnDBEditorCalculator(TComponent* owner) : TVnDBGridCalculator(owner) {}

  VnDBEditor::TVnDBCustomEditor* Editor() const { return FEditor; }
  // Writes the value as the editor's text when the editor may change, and selects it.
  void SetupListValue(const Variant& value);

 protected:
  void InitGridList(TVnColumn* column) override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

 private:
  VnDBEditor::TVnDBCustomEditor* FEditor = nullptr;
};

}  // namespace VnDBDataList
