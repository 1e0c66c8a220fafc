// Unit VnDBDataList, the data-list hosts: the drop-down hosts that own a data-list popup and
// bind it to what is edited. TVnDBGridDataList serves a grid column's lookup list,
// TVnDBEditorDataList a stand-alone editor's. Both handle multi-select lists, whose field holds
// several key values in one delimited text: the host loads the text into its check list, ticks
// the rows of those keys, and writes the ticked keys back.
//
// The written text is never cut: chosen values that do not fit in the field are refused with a
// message (EVnCheckListError, reported through the application), and the field keeps its value.
#pragma once
#include "editors/DataListCheckList.h"
#include "editors/DataListPopup.h"

namespace VnDBEditor {
class TVnDBCustomEditor;
}

namespace VnDBDataList {
using VnDBDropDown::TVnDBGridDropDownList;

// The message of a refused choice: the field, the length the values need and the field's size.
String CheckListTooLongMessage(const String& fieldName, Integer needed, Integer size);

// What a host reads of the column or editor it serves.
struct TDataListSettings {
  Char DelimiterChar = U',';
  bool DelimiterLine = false;
  String DelimiterText;
  bool MultiSelect = false;
  TVnListOptions ListOptions;
  bool Incremental = false;
  TAlignment Alignment = taLeftJustify;
  TCustomImageList* Images = nullptr;
  Integer ImageMargin = 0;
  // The lookup.
  TDataSet* LookupDataSet = nullptr;
  String LookupKeyField, LookupListFields, LookupListTitles, LookupListWidths, LookupResultField;
  String LookupTreeViewField, LookupParentField;
  Integer ExpandBoxSize = 2;
  bool ExpandBoxThemed = false;
  // The pick list: the stored values, the shown texts and the position of the current value.
  TStrings* PickList = nullptr;
  TStrings* PickDataList = nullptr;
  Integer PickIndex = -1;
  // The edited value: the field's value (grid) or the editor's text.
  Variant Value;
};

class TVnDBPickListData;

class TVnDBGridDataList : public TVnDBGridDropDownList {
  VCL_CLASS(TVnDBGridDataList, TVnDBGridDropDownList)
 public:
  explicit TVnDBGridDataList(TComponent* owner);
  ~TVnDBGridDataList() override;

  TVnDBCheckList* CheckList() const { return FCheckList; }
  TVnDBPopupDataList* PopupList() const { return static_cast<TVnDBPopupDataList*>(inherited::PopupList()); }

  // The current text of the edited value.
  virtual String GetFieldText();
  // The auto-apply handler: writes the ticked keys at every change.
  virtual void ApplyCheckList();
  // Loads the check list from the edited value (sorted, letter case kept apart).
  virtual void InitCheckList();
  // Ticks the popup's rows whose keys the check list holds, and no others.
  virtual void LoadCheckList();
  // Collects the ticked keys and writes them when they changed.
  virtual void SaveCheckList();
  // Writes the check list's text; EVnCheckListError when it does not fit in the field.
  virtual void SetupCheckList();
  // The settings of the column (or the editor); false when the host serves none.
  virtual bool GetListSettings(TDataListSettings& settings);
  // The edited field (nil for an editor without one).
  virtual TField* EditedField();

 protected:
  void InitGridList(TVnColumn* column) override;
  Variant GetListValue() override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;
  // Writes a chosen value: into the column here, into the editor in the editor host.
  virtual void WriteListValue(const Variant& value) { SetupListValue(value); }
  // The single value the list opens on.
  virtual void LocateListValue();
  // A list of several columns reads right to left although the cell it serves does not: the
  // grid does (the column's own text is left to right).
  virtual bool MultiColumnRightToLeft();
  // Keeps the list's fields, titles, widths and first-column expansion for the next opening.
  virtual void StoreListLayout();
  // Reads the check list from the edited text, sorted or in stored order.
  void LoadCheckListText(bool sorted);
  // The multi-select steps of opening: auto-apply, loading, ticking, the apply handler.
  void OpenCheckList(const TDataListSettings& settings);
  // The multi-select step of closing: the handler goes, an accepted choice is written.
  void CloseCheckList();
  // Stores the list's layout into a column or an editor (they have the same setters).
  template <class T>
  static void StoreListLayoutInto(TVnDBPopupDataList* list, T* target) {
    if (target->ListOptions().Contains(loExpandFirstColumn) && list->DataColumnCount() > 1)
      target->SwitchListOptions({loFirstColumnExpanded}, list->Columns()->GetColumn(1)->Expanded());
    target->SetLookupListFields(list->ListFields());
    target->SetLookupListTitles(list->ListTitles());
    target->SetLookupListWidths(list->ListWidths());
  }
  // The options the grid host and the editor host set alike.
  void SetupListOptions(TVnListOptions options);
  // A list column that shows the images: the images, their margin and, from the column or
  // editor served, how they are drawn and who picks them (OnCalcImageIndex).
  void SetupListImages(TVnColumn* listColumn, const TDataListSettings& settings);
  virtual void CopyImageDrawing(TVnColumn* listColumn);
  // The pick-list hosts: the list over the pick list's data, its look, and the close-up.
  void OpenPickList(TVnDBPickListData* data);
  void ClosePickList(TVnDBPickListData* data);
  void SetupPickListView();

  // The lookup dataset was open before the list opened.
  bool FActive = false;

 private:
  void OpenLookupList(const TDataListSettings& settings);
  void CloseLookupList(const TDataListSettings& settings);
  // Writes the chosen keys; a refusal puts the last list back and is reported.
  bool TrySaveCheckList();

  TVnDBCheckList* FCheckList = nullptr;
};

class TVnDBEditorDataList : public TVnDBGridDataList {
  VCL_CLASS(TVnDBEditorDataList, TVnDBGridDataList)
 public:
  explicit TVnDBEditorDataList(TComponent* owner) : TVnDBGridDataList(owner) {}

  VnDBEditor::TVnDBCustomEditor* Editor() const { return FEditor; }
  String GetFieldText() override;
  bool GetListSettings(TDataListSettings& settings) override;
  TField* EditedField() override;
  void CopyImageDrawing(TVnColumn* listColumn) override;
  // Writes the chosen value into the editor (its key field, or its text) and selects it.
  void SetupListValue(const Variant& value);

 protected:
  void InitGridList(TVnColumn* column) override;
  void UpdateListView(bool opening) override;
  void WriteListValue(const Variant& value) override { SetupListValue(value); }
  void LocateListValue() override;
  // The editor is right to left by its mode but does not align its own text so.
  bool MultiColumnRightToLeft() override;
  void StoreListLayout() override;

 private:
  VnDBEditor::TVnDBCustomEditor* FEditor = nullptr;
};

}  // namespace VnDBDataList
