// Unit VnDBLists: the column chooser dialogs. TVnDBColumnsForm is a sizeable modal form (a
// stored form) with a check list of a grid's columns: the marks choose which columns show (or
// print), and with coAllowMoving the user reorders them by dragging or Shift+Up/Down, a column
// always moving with its expanded children. TVnDBColumnsDialog configures and runs that form;
// TVnDBPrintColumnsDialog is the same dialog preset for the columns to print. The unit's
// TCheckListBox (the list of the stored form) adds Shift+click ranges of check marks.
#pragma once
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsPanels.h"
#include "grid/VnDBGrids.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/ui/Forms.h"

namespace VnDBLists {
using namespace vcl;
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnDBGrid;
using VktCtrls::TVkButton;
using VktCtrls::TVkCheckBox;
using VktCtrls::TVkGroupBox;
using VktCtrls::TVkPanel;
using VktGraph::TVkGradientOptions;

enum TVnDBColumnsOption {
  coAllowMoving, coAutoUpdate, coCancelButton, coApplyButton, coHelpButton, coMarkPrintedCols, coMarkVisibleCols,
  coShowEmptyCols, coShowFixedCols, coShowHeaders, coShowSorted
};
using TVnDBColumnsOptions = Set<TVnDBColumnsOption>;
VCL_ENUM(TVnDBColumnsOption, coAllowMoving, coAutoUpdate, coCancelButton, coApplyButton, coHelpButton,
         coMarkPrintedCols, coMarkVisibleCols, coShowEmptyCols, coShowFixedCols, coShowHeaders, coShowSorted)
VCL_SET(TVnDBColumnsOptions)

// Written once per nesting level in front of a child column's caption.
extern String IndentChars;
// Between the levels of a multi-level header.
extern String HeaderBreak;
// In place of a line break inside a caption.
extern String LineBreak;

// The options a dialog keeps: automatic update leaves nothing to cancel or apply; moving lists
// every column (also those without a field) in grid order, so it cannot sort.
TVnDBColumnsOptions NormalizeColumnsOptions(TVnDBColumnsOptions value);

// The platform's check list box with Shift+click ranges: a Shift+click that changes an item's
// mark gives every enabled item from the previous current one up to the clicked one that mark.
class TCheckListBox : public vcl::TCheckListBox {
  VCL_CLASS(TCheckListBox, vcl::TCheckListBox)
 public:
  using vcl::TCheckListBox::TCheckListBox;

 protected:
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
};

class TVnDBColumnsForm : public TForm {
  VCL_CLASS(TVnDBColumnsForm, TForm)
 public:
  explicit TVnDBColumnsForm(TComponent* owner);
  void AfterConstruction() override;

  // ---- The stored form's controls ----
  TVkPanel* MainPanel = nullptr;
  TVkPanel* FormPanel = nullptr;
  TVkPanel* ControlsPanel = nullptr;
  TVkGroupBox* ColumnsGroupBox = nullptr;
  TCheckListBox* ColumnsList = nullptr;
  TVkCheckBox* SortedCheckBox = nullptr;
  TVkPanel* CustomPanel = nullptr;
  TVkPanel* ButtonsPanel = nullptr;
  TVkButton* OKButton = nullptr;
  TVkButton* CancelButton = nullptr;
  TVkButton* ApplyButton = nullptr;
  TVkButton* HelpButton = nullptr;

  TVnDBGrid* DBGrid = nullptr;
  Integer DefaultCount = 20;
  Integer DefaultWidth = 0;
  Integer MinimumCount = 4;
  Integer MinimumWidth = 0;
  TVnDBColumnsOptions Options;
  TNotifyEvent OnApply;

  // Fills the list from the grid and fits the form's height to DefaultCount rows.
  virtual void LoadSettings();
  // Writes the marks (and with coAllowMoving the order) to the grid's columns.
  virtual void SaveSettings();
  // Arranges the buttons and the list by the options, loads, shows modally; true on OK.
  virtual bool Execute();

  // Selects the item (and scrolls it into view); Value false clears the selection.
  void SelectItem(Integer index, bool value = true);
  // Moves the item with its expand group; returns its new index.
  Integer MoveItem(Integer from, Integer to);
  void ApplySettings();
  void UpdateSettings();

 protected:
  // ---- Handlers the stored form binds ----
  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormConstrainedResize(TObject* sender, Integer& minWidth, Integer& minHeight, Integer& maxWidth,
                             Integer& maxHeight);
  void ApplyButtonClick(TObject* sender);
  void HelpButtonClick(TObject* sender);
  void SettingsChanged(TObject* sender);
  void SortedChanged(TObject* sender);
  void ColumnsListDragDrop(TObject* sender, TObject* source, Integer x, Integer y);
  void ColumnsListDragOver(TObject* sender, TObject* source, Integer x, Integer y, TDragState state, bool& accept);
  void ColumnsListKeyDown(TObject* sender, Word& key, TShiftState shift);

 private:
  TVnColumn* ItemColumn(Integer index) const;
  bool IsFixed(TVnColumn* column) const;
  // The form height for rows list rows.
  Integer HeightForRows(Integer rows);
  // Hides a button and moves those on its left one place to the right; the form narrows.
  void DropButton(TVkButton* button, std::initializer_list<TVkButton*> shifted);
};

class TVnDBColumnsDialog : public TComponent {
  VCL_CLASS(TVnDBColumnsDialog, TComponent)
 public:
  explicit TVnDBColumnsDialog(TComponent* owner);

  // True when the user confirmed with OK.
  virtual bool Execute();
  // A TVnDBColumnsForm owned by the application; override to use a derived form.
  virtual TVnDBColumnsForm* CreateForm();
  virtual String DefaultButtonsTitles();
  virtual String DefaultColumnsTitle();
  virtual String DefaultSortedTitle();
  virtual String DefaultTitle();

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value) { FBorderStyle = value; }
  String ButtonsTitles() { return FButtonsTitles.empty() ? DefaultButtonsTitles() : FButtonsTitles; }
  void SetButtonsTitles(const String& value) { FButtonsTitles = value == DefaultButtonsTitles() ? String() : value; }
  String ColumnsTitle() { return FColumnsTitle.empty() ? DefaultColumnsTitle() : FColumnsTitle; }
  void SetColumnsTitle(const String& value) { FColumnsTitle = value == DefaultColumnsTitle() ? String() : value; }
  String SortedTitle() { return FSortedTitle.empty() ? DefaultSortedTitle() : FSortedTitle; }
  void SetSortedTitle(const String& value) { FSortedTitle = value == DefaultSortedTitle() ? String() : value; }
  String Title() { return FTitle.empty() ? DefaultTitle() : FTitle; }
  void SetTitle(const String& value) { FTitle = value == DefaultTitle() ? String() : value; }
  TVnDBGrid* DBGrid() const { return FDBGrid; }
  void SetDBGrid(TVnDBGrid* value);
  Integer DefaultCount() const { return FDefaultCount; }
  void SetDefaultCount(Integer value);
  Integer DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(Integer value);
  TVkGradientOptions GradientMask() const { return FGradientMask; }
  void SetGradientMask(TVkGradientOptions value) { FGradientMask = value; }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer value) { FHelpContext = value; }
  Integer MinimumCount() const { return FMinimumCount; }
  void SetMinimumCount(Integer value);
  Integer MinimumWidth() const { return FMinimumWidth; }
  void SetMinimumWidth(Integer value);
  TVnDBColumnsOptions Options() const { return FOptions; }
  void SetOptions(TVnDBColumnsOptions value) { FOptions = NormalizeColumnsOptions(value); }

  TNotifyEvent OnApply;
  TNotifyEvent OnClose;
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual void AdjustColumnsForm(TVnDBColumnsForm* form);
  virtual void DoApply(TObject* sender);
  virtual void DoClose(TObject* sender, TCloseAction& action);
  virtual void DoCreate(TObject* sender);
  virtual void DoShow(TObject* sender);

  bool IsButtonsTitlesStored() const { return !FButtonsTitles.empty(); }
  bool IsColumnsTitleStored() const { return !FColumnsTitle.empty(); }
  bool IsSortedTitleStored() const { return !FSortedTitle.empty(); }
  bool IsTitleStored() const { return !FTitle.empty(); }

  TVnDBColumnsOptions FOptions{coCancelButton, coHelpButton, coMarkVisibleCols, coShowEmptyCols};

 private:
  TBorderStyle FBorderStyle = bsSingle;
  String FButtonsTitles;
  String FColumnsTitle;
  String FSortedTitle;
  String FTitle;
  TVnDBGrid* FDBGrid = nullptr;
  Integer FDefaultCount = 20;
  Integer FDefaultWidth = 0;
  TVkGradientOptions FGradientMask{VktGraph::goGradient, VktGraph::goHotButton};
  Integer FHelpContext = 0;
  Integer FMinimumCount = 4;
  Integer FMinimumWidth = 0;
  // The form's own handlers while the form runs.
  TCloseEvent FSaveOnClose;
  TNotifyEvent FSaveOnShow;
};

class TVnDBPrintColumnsDialog : public TVnDBColumnsDialog {
  VCL_CLASS(TVnDBPrintColumnsDialog, TVnDBColumnsDialog)
 public:
  explicit TVnDBPrintColumnsDialog(TComponent* owner);
  String DefaultColumnsTitle() override;
  String DefaultTitle() override;
};

inline constexpr TVnDBColumnsOptions DefaultColumnsDialogOptions{coCancelButton, coHelpButton, coMarkVisibleCols,
                                                                 coShowEmptyCols};
inline constexpr TVnDBColumnsOptions DefaultPrintColumnsDialogOptions{
    coCancelButton, coHelpButton, coMarkPrintedCols, coMarkVisibleCols, coShowFixedCols};

}  // namespace VnDBLists
