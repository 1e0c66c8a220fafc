// Unit VnDBFilter: TVnDBGridFilterForm, the custom filter form of a grid column.
//
// The end user picks one or two conditions on the column's field (one of 17 clauses, each with
// a value typed or chosen from the column's distinct values), joins them with AND or OR, may
// reverse the whole condition, and for date and time fields may pick a period that fills in
// both conditions. OK turns the settings into a filter expression, stores it as the column's
// FilterText (which the grid joins into its dataset's filter) and the form's own state in the
// column's FilterData, from which the form restores itself the next time.
//
// Values are read by the field's type and written as canonical literals: texts, memos, dates
// and times quoted with their quotes doubled, numbers parsed by the locale and written with
// the decimal separator the dataset's filter expects, Booleans only as true or false. A value
// that does not read as its type is refused ("Invalid filter value"), so nothing a user types
// can change the expression beyond the value itself.
//
// The grid creates the form through its filter-form class, shows it modally and releases it
// (the unit installs that at its initialization). The form builds its controls in code; its
// stored form holds only the empty form object.
#pragma once
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "editors/VnDBEditor.h"
#include "grid/VnDBGrids.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/ui/Forms.h"
#include "tools/VnDBFilterData.h"
#include "tools/VnDBFilterList.h"
#include "tools/VnDBTreeView.h"

namespace vcl {
class TPopupMenu;
class TStringList;
}  // namespace vcl

namespace VnDBFilter {
using namespace vcl;
using namespace VnDBGrids;
using VnDBDropDown::TListButton;
using VnDBEditor::TEditorButtonStyle;
using VnDBEditor::TVnDBEditor;
using VnDBTreeView::TVnDBTreeViewData;
using VnDBTreeView::TVnDBTreeViewList;
using VktCtrls::TVkCheckBox;
using VktCtrls::TVkLabel;
using VktCtrls::TVkPanel;
using VktCtrls::TVkRadioButton;

// ---- Unit variables of the form (writable, read at the moment of use) ----
extern String SFilterCaption[17];  // the clauses' captions, by clause
extern String SFilterFormat[17];   // the clauses' expressions: %0:s field, %1:s value, %2:s wildcard
extern String SADOFilterFormat15;
extern String SADOFilterFormat16;
extern String SFilterFormCaption;
extern String STitleLabelCaption;
extern String SHintLabelCaption1;
extern String SHintLabelCaption2;
extern Char SWildcardCharacter1;
extern Char SWildcardCharacter2;
extern String SRadioButtonCaption1;
extern String SRadioButtonCaption2;
extern String SNOTCheckBoxCaption;
extern String SCalendarButtonHint;
extern String SCalculatorButtonHint;
extern String SInvalidFilterExpression;
extern String SInvalidFilterValue;
extern Char SFilterDecimalSeparator;
extern String ADOClassNames;
extern String BDEClassNames;
extern String CDSClassNames;
extern String FDXClassNames;

// The dataset families whose filters differ (by the dataset's own class name).
enum TFilterDataSetFamily { dfOther, dfADO, dfBDE, dfCDS, dfFDX };
TFilterDataSetFamily FilterDataSetFamily(const TDataSet* dataSet);

class TVnDBGridFilterForm : public TForm {
  VCL_CLASS(TVnDBGridFilterForm, TForm)
 public:
  explicit TVnDBGridFilterForm(TComponent* owner);
  ~TVnDBGridFilterForm() override;
  void BeforeDestruction() override;

  // The virtual constructor the grid calls on its filter-form class: the form, its controls
  // and everything loaded for the column.
  static TVnDBGridFilterForm* CreateForm(TClass cls, TComponent* owner, TVnColumn* column);

  TVnColumn* Column() const { return FColumn; }
  TVnDBGrid* DBGrid() const { return FDBGrid; }
  Integer DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Integer value);
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer value);
  bool FineButtons() const { return FFineButtons; }
  void SetFineButtons(bool value);
  bool FlatButtons() const { return FFlatButtons; }
  void SetFlatButtons(bool value);
  bool AutoApplyList() const { return FAutoApplyList; }
  void SetAutoApplyList(bool value);
  TVnDBGridFilterClauses FilterClauses() const { return FFilterClauses; }
  void SetFilterClauses(TVnDBGridFilterClauses value);
  TEditorButtonStyle ListButtonStyle() const { return FListButtonStyle; }
  void SetListButtonStyle(TEditorButtonStyle value);
  TGridDrawingStyle ListDrawingStyle() const { return FListDrawingStyle; }
  void SetListDrawingStyle(TGridDrawingStyle value);
  bool ListAlignment = true;
  bool ListAnimation = true;
  bool OverlayedForm = true;
  bool LoadAllItems = true;
  bool CheckedFirst = false;

  // The controls (owned by the form).
  TVkPanel* Panel() const { return FPanel; }
  TVnDBEditor* ClauseList1() const { return FClauseList1; }
  TVnDBEditor* ClauseList2() const { return FClauseList2; }
  TVnDBEditor* ValuesList1() const { return FValuesList1; }
  TVnDBEditor* ValuesList2() const { return FValuesList2; }
  TVnDBEditor* PeriodList() const { return FPeriodList; }
  TListButton* ListButton1() const { return FListButton1; }
  TListButton* ListButton2() const { return FListButton2; }
  TVkRadioButton* RadioButton1() const { return FRadioButton1; }
  TVkRadioButton* RadioButton2() const { return FRadioButton2; }
  TVkCheckBox* NOTCheckBox() const { return FNOTCheckBox; }
  TVkLabel* TitleLabel() const { return FTitleLabel; }
  TVkLabel* HintLabel1() const { return FHintLabel1; }
  TVkLabel* HintLabel2() const { return FHintLabel2; }
  TButton* OKButton() const { return FOKButton; }
  TButton* CancelButton() const { return FCancelButton; }
  // The column's distinct values and the period tree, while the form is loaded.
  TVnDBFilterData* FilterData() const { return FFilterData; }
  TVnDBTreeViewData* PeriodData() { return GetPeriodData(); }

  // ---- Virtual operations ----
  virtual void FormOpen(TObject* sender);
  virtual void FormClose(TObject* sender, TCloseAction& action);
  virtual void ListButtonClick(TObject* sender);
  virtual void ListChanged(TObject* sender);
  virtual void ListCloseUp(TObject* sender, TObject* list, Variant& value, bool& accept);
  virtual void ListDropDown(TObject* sender, TObject* list);
  virtual void UpdateBiDiMode();
  virtual void UpdateFormSize();
  virtual void UpdateGradient();
  virtual void UpdatePosition();
  virtual void CreateControls(TVnColumn* column);
  virtual void UpdateControls();
  // Makes the value text of a clause a literal of the filter field's type (a quoted list for
  // the list clauses); raises EDatabaseError "Invalid filter value" when it does not read as
  // that type. LIKE values keep their wildcards and take their quotes from the format.
  virtual void CheckFilterText(TVnDBGridFilterClause clause, String& text);
  virtual Char GetDecimalSeparator();
  virtual Char GetDelimiterChar();
  virtual TVnDBGridFilterClauses GetFilterClauses();
  virtual TField* GetFilterField();
  virtual String GetFilterFieldName();
  virtual String GetFilterOrder(const Variant& value);
  virtual TEditorButtonStyle GetListButtonStyle();
  virtual void LoadFilterData();
  virtual void LoadFilterForm();
  virtual void SaveFilterForm();
  virtual void LoadPeriodData();
  virtual void SavePeriodData();
  virtual void UpdateFormData(bool opening);
  virtual void UpdateFormView(bool opening);

 protected:
  VCL_MESSAGE(WM_SYSCOMMAND, WMSysCommand, TWMSysCommand)

 private:
  TVnDBTreeViewData* GetPeriodData();
  TVnDBTreeViewList* GetPeriodDataList();
  void UpdateListButtons();
  // The clause number an editor holds (0 when not a number).
  static Integer ClauseOf(TVnDBEditor* clauseList);
  // Shows or hides a values list and its button for the clause chosen beside them.
  void AdjustValuesList(TVnDBEditor* valuesList, TListButton* listButton, Integer clause);
  // One condition of the expression; empty for clause 0.
  String FormatCondition(Integer clause, const String& value);
  // A column that shows a looked-up text (a name for a number) lists each value's key beside
  // its text.
  bool ShowsKeysBesideTexts() const;
  // The value of a clause with each item typed as the column shows it (a name) replaced by the
  // key of the listed value with that text; keys and unknown texts stay as typed.
  String KeysOfShownTexts(Integer clause, const String& value);
  TFilterDataSetFamily Family();
  // The list buttons' glyph for the calendar or the calculator at the grid's density.
  void LoadListButtonGlyph(const String& resourceName);

  TVkPanel* FPanel = nullptr;
  TBevel* FBevel1 = nullptr;
  TBevel* FBevel2 = nullptr;
  TVkLabel* FTitleLabel = nullptr;
  TVkLabel* FHintLabel1 = nullptr;
  TVkLabel* FHintLabel2 = nullptr;
  TListButton* FListButton1 = nullptr;
  TListButton* FListButton2 = nullptr;
  TVnDBEditor* FClauseList1 = nullptr;
  TVnDBEditor* FClauseList2 = nullptr;
  TVnDBEditor* FValuesList1 = nullptr;
  TVnDBEditor* FValuesList2 = nullptr;
  TVnDBEditor* FPeriodList = nullptr;
  TVkRadioButton* FRadioButton1 = nullptr;
  TVkRadioButton* FRadioButton2 = nullptr;
  TVkCheckBox* FNOTCheckBox = nullptr;
  TButton* FCancelButton = nullptr;
  TButton* FOKButton = nullptr;
  TPopupMenu* FPopupMenu = nullptr;

  TVnColumn* FColumn = nullptr;
  TVnDBGrid* FDBGrid = nullptr;
  Integer FDropDownRows = 0;
  Integer FDropDownWidth = 0;
  bool FFineButtons = false;
  bool FFlatButtons = false;
  bool FAutoApplyList = false;
  TVnDBGridFilterClauses FFilterClauses;
  TEditorButtonStyle FListButtonStyle = VnDBEditor::ebsAuto;
  TGridDrawingStyle FListDrawingStyle = gdsThemed;
  TPackedStrings* FFilterDataList = nullptr;
  TVnDBFilterData* FFilterData = nullptr;
  TVnDBTreeViewList* FPeriodDataList = nullptr;
  TVnDBTreeViewData* FPeriodData = nullptr;
};

}  // namespace VnDBFilter
