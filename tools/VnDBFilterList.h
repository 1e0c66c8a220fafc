// Unit VnDBFilter, the filter list: the drop-down of a column title that lists the column's
// distinct values with a check box each; the ticked values become the column's filter list.
//
// TVnDBPopupFilterList is the popup: a check column and a value column over a TVnDBFilterData,
// up to three entries in its title area ("Remove filter", "Select filter...", "Add selected"),
// OK and Cancel, Space to tick, Ctrl+V to tick pasted keys. A ticked row is a selected row of
// the popup's grid. It knows nothing of the column's filter: it tells its host through its
// events.
//
// TVnDBGridFilterList is the host the grid creates for one drop-down: it gathers the values
// from the grid's dataset, ticks those in the column's filter list, writes the ticks back and
// gives the popup the grid's look.
#pragma once
#include "editors/VnDBDropDown.h"
#include "platform/rtl/PackedStrings.h"
#include "platform/rtl/StringList.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {
using namespace VnDBDropDown;

using TNotifyFilterEvent = TEvent<void()>;

// Captions of the popup (read when used).
extern String SClearAllCaption;      // "Clear All"
extern String SSelectAllCaption;     // "Select All"
extern String SRemoveFilterCaption;  // "Remove filter"
extern String SSelectFilterCaption;  // "Select filter..."
extern String SAddSelectedCaption;   // "Add selected"
extern String SCancelButtonCaption;  // "Cancel"
extern String SOKButtonCaption;      // "OK"

class TVnDBPopupFilterList : public TVnDBPopupListEx {
  VCL_CLASS(TVnDBPopupFilterList, TVnDBPopupListEx)
 public:
  explicit TVnDBPopupFilterList(TComponent* owner) : TVnDBPopupListEx(owner) {}

  // The popup's columns: the three entries (hidden until asked for), then the check boxes and
  // the values.
  enum : Integer { RemoveFilterCol, SelectFilterCol, AddSelectedCol, CheckCol, ValueCol };

  bool AddSelected() const;
  void SetAddSelected(bool value);
  bool RemoveFilter() const;
  void SetRemoveFilter(bool value);
  bool SelectFilter() const;
  void SetSelectFilter(bool value);
  // Every change of the ticks applies at once; OK, Cancel and the footer band are hidden.
  bool AutoApplyList() const { return TVnDBPopupList::AutoApplyList; }
  void SetAutoApplyList(bool value);
  // The host sorts the ticked values first.
  bool CheckedFirst = false;
  // Copying puts each row's key text and a tab before its item text.
  bool CopyKeyField = false;
  // The host gathers values from every record, not only from those the grid's filter shows.
  bool LoadAllItems = false;

  TListButton* OKButton() const { return FOKButton; }
  TListButton* CancelButton() const { return FCancelButton; }
  TVnColumn* CheckColumn() const { return Columns()->GetColumn(CheckCol); }
  TVnColumn* ValueColumn() const { return Columns()->GetColumn(ValueCol); }
  // At least one row is ticked.
  bool AnyTicked() const { return SelectedRows()->Count() > 0; }
  // Ticks the rows whose keys are the first cells of the lines (see PasteFromClipboard).
  void TickKeys(const TStrings* lines);

  TNotifyFilterEvent OnAddSelected;
  TNotifyFilterEvent OnRemoveFilter;
  TNotifyFilterEvent OnSelectFilter;

  void CreateControls(TWinControl* parent) override;
  void CalcSize() override;
  virtual void ButtonClick(TObject* sender);
  virtual void DoAddSelected();
  virtual void DoRemoveFilter();
  virtual void DoSelectFilter();

 protected:
  void DoCopyToClipboard(TVnColumn* column, TForEachCellFlags flags) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void SelectedRowsChanged() override;
  void TitleClick(TVnColumn* column) override;
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)

 private:
  // Mirrors OK and Cancel for the reading order.
  void ChangeOKCancelButtons();
  void PasteFromClipboard();
  // The filter data the popup shows (raises EInvalidCast for a dataset of another class).
  TVnDBFilterData* FilterData() const;
  void SetEntryShown(Integer index, bool value);
  // The widest of the value column's title captions, plus the margin.
  Integer CaptionsWidth(Integer margin);
  std::vector<String> WidestCandidates(TField* field);
  // The width OK and Cancel need beside each other.
  Integer ButtonsWidth(Integer margin) const;

  TListButton* FOKButton = nullptr;
  TListButton* FCancelButton = nullptr;
};

class TVnDBGridFilterList : public TVnDBGridDropDownList {
  VCL_CLASS(TVnDBGridFilterList, TVnDBGridDropDownList)
 public:
  explicit TVnDBGridFilterList(TComponent* owner);
  ~TVnDBGridFilterList() override;

  TVnDBPopupFilterList* PopupList() const { return static_cast<TVnDBPopupFilterList*>(inherited::PopupList()); }
  TVnDBFilterData* FilterData() const { return FFilterData; }
  // The lines of the values shown (in the order of a sorted list).
  TStrings* FilterDataList() const { return FFilterDataList; }

  void DoCloseUp(bool& accept) override;
  void DoDropDown() override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

  // Writes the ticks; an empty filter at the top of the list opens the list again.
  virtual void ApplyFilterList();
  // Removes the column's filter text (the filter form's) and opens the list again.
  virtual void ClearFilterText();
  virtual String GetFilterOrder(const Variant& value);
  // Gathers the column's distinct values into the filter data's lines.
  virtual void LoadFilterData();
  // Ticks the values of the column's filter list.
  virtual void LoadFilterList();
  // Ticks the values of the rows selected in the grid.
  virtual void LoadSelectList();
  // Makes the ticked keys the column's filter list (one change, none when equal).
  virtual void SaveFilterList();
  virtual void ShowFilterForm();

 protected:
  void InitGridList(TVnColumn* column) override;

 private:
  // The dataset of the grid's data source when it is open.
  TDataSet* GridDataSet() const;
  void CopyGridLook(TVnDBPopupFilterList* popup, TVnDBGrid* grid);

  TPackedStrings* FFilterDataList = nullptr;
  TVnDBFilterData* FFilterData = nullptr;
};

}  // namespace VnDBFilter
