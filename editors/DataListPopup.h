// Unit VnDBDataList, the data-list popup: the drop-down that shows the rows of a lookup dataset
// or of a pick list in several columns, optionally with a check box per row so that several
// values can be chosen, and with OK and Cancel buttons under the rows when the choice is not
// applied at once.
//
// Column 0 is the grid's select column (shown only in a multi-select list); columns 1 and up
// are the list fields. The popup knows nothing of the edited field: it shows a dataset, keeps
// the current and the chosen rows, and tells its host when the user accepts, cancels or (with
// AutoApplyList) changes the choice. The hosts set the properties between UpdateListView and
// the opening, in the order KeyFields (of the grid), ListFields, ListTitles, ListWidths,
// SearchField, TreeViewField, MultiSelectList, AutoApplyList, KeyValue: ListFields builds the
// columns again.
#pragma once
#include "editors/VnDBDropDown.h"

namespace VnDBEditor {
class TVnDBCustomEditor;
}

namespace VnDBDataList {
using namespace vcl;
using namespace VnDBGrids;
using VnDBDropDown::TListButton;
using VnDBDropDown::TVnDBPopupListEx;

class TVnDBPopupDataList : public TVnDBPopupListEx {
  VCL_CLASS(TVnDBPopupDataList, TVnDBPopupListEx)
 public:
  explicit TVnDBPopupDataList(TComponent* owner) : TVnDBPopupListEx(owner) {}

  // The choice is applied at every change: no OK and Cancel buttons, no footer strip.
  void SetAutoApplyList(bool value);
  // The value of the grid's KeyFields in the chosen row, Null while no row is chosen; setting
  // it locates the row. Null, or a value that no row has, chooses no row: the list shows its
  // first rows with none highlighted (a new record's empty key is not shown as the key of the
  // record the user came from) until the user goes to a row.
  Variant KeyValue();
  void SetKeyValue(const Variant& value);
  bool RowChosen() const { return !FNoRowChosen; }
  // Field names, title captions and base widths of the data columns, separated by ";".
  String ListFields();
  void SetListFields(const String& value);
  String ListTitles();
  void SetListTitles(const String& value);
  String ListWidths();
  void SetListWidths(const String& value);
  // The select column shows and several rows can be chosen.
  bool MultiSelectList();
  void SetMultiSelectList(bool value);
  // The stand-alone editor whose host owns the popup; nil for a grid column's host.
  VnDBEditor::TVnDBCustomEditor* ParentEditor() const;
  // "field;image margin;expand-box size;themed": the data column that draws the tree of a
  // self-referencing dataset.
  String TreeViewField();
  void SetTreeViewField(const String& value);

  TListButton* OKButton() const { return FOKButton; }
  TListButton* CancelButton() const { return FCancelButton; }
  // The data column at index 1.. (column 0 is the select column).
  Integer DataColumnCount() const { return Columns()->Count() - 1; }
  // The list shows a pick list (its only field is "Item").
  bool IsPickList();

  void CreateControls(TWinControl* parent) override;
  void CalcSize() override;
  // Closes the list, accepting when sender is the OK button.
  virtual void ButtonClick(TObject* sender);
  // Space ticks the current row of a multi-select list, unless it continues a search.
  void KeyPress(Char& key) override;
  // While no row is chosen, Up and Down choose the first row shown rather than leave it. In a
  // tree, Right, + and the keypad's + open the current row, Left and - close it.
  void KeyDown(Word& key, TShiftState shift) override;
  // Going to another row chooses it.
  void Scroll(Integer distance) override;

 protected:
  void ColWidthsChanged() override;
  void ExpandClick(TVnColumn* column) override;
  // A click on a row chooses it, also on the row the list stands on.
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void RowExpand(bool expand) override;
  void SelectedRowsChanged() override;
  void TitleClick(TVnColumn* column) override;
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)

 private:
  TVnColumn* AddSelectColumn(Integer width);
  TVnColumn* DataColumn(Integer index) const { return Columns()->GetColumn(index); }
  void ChangeOKCancelButtons();
  // Widths of the columns sized from their texts.
  void FitDataColumns(Integer margin);

  // Opens or closes the current tree row for its key; false for a key that is none of them.
  bool ToggleTreeRow(Word key, TShiftState shift);
  // The highlight of the current row follows whether a row is chosen.
  void SetRowChosen(bool chosen);

  TListButton* FOKButton = nullptr;
  TListButton* FCancelButton = nullptr;
  bool FNoRowChosen = false;
  TBookmark FUnchosenRecord;  // where the list stands while no row is chosen
};

// A trailing ";" stands for a last, empty item.
String CheckListItems(const String& text);

}  // namespace VnDBDataList
