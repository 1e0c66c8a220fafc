// Unit VnDBEditor, second half: the stand-alone data-aware editors (included by VnDBEditor.h).
//
// TVnDBDataEditor turns the grid's cell editor into a free-standing edit box that shows and
// edits one field through a field data link. Tied to a grid (DBGrid) it takes the grid's data
// source and the settings of the grid's column bound to its field (or of the column named by
// DataColumn), exactly as the grid's own cell editor does.
// TVnDBLabeledEditor adds a caption label that sits beside the editor on the same parent and
// follows its position, visibility, enabled state and reading direction.
// TVnDBCustomEditor gives the labelled editor a column's own editing settings (button style,
// pick lists with texts, a lookup into another dataset, multi-selection, drop-down sizes); it
// also works without a data source and then keeps its value itself (the key value).
// TVnDBEditor publishes TVnDBCustomEditor; TVnDBColumn publishes the labelled editor bound to a
// grid column, whose settings come from that column.
#pragma once
#include <algorithm>

#include "editors/VnDBEditor.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/Label.h"

namespace vcl {
class TStrings;
}

namespace VnDBDataList {
class TVnDBEditorDataList;
class TVnDBEditorCalendar;
class TVnDBEditorCalculator;
}  // namespace VnDBDataList

namespace VnDBEditor {
using namespace vcl;
using namespace VnDBGrids;
using VnDBDropDown::TVnDBDropDownList;

class TVnDBDataEditor;
class TVnDBCustomEditor;

using TEditorGetTextEvent = TEvent<void(TObject* Sender, String& Text, bool DisplayText)>;
using TEditorSetTextEvent = TEvent<void(TObject* Sender, String& Text)>;
using TEditorListCloseUpEvent = TEvent<void(TObject* Sender, TObject* List, Variant& Value, bool& Accept)>;
using TEditorListDropDownEvent = TEvent<void(TObject* Sender, TObject* List)>;

// The button setting of a stand-alone editor.
enum TEditorButtonStyle { ebsAuto, ebsEllipsis, ebsNone, ebsDropDown, ebsDropDownMenu, ebsCalendar, ebsCalculator };
VCL_ENUM(TEditorButtonStyle, ebsAuto, ebsEllipsis, ebsNone, ebsDropDown, ebsDropDownMenu, ebsCalendar, ebsCalculator)

// ---- The field link ----

// Tells its editor of every changed field, so that a lookup editor follows its key field.
class TVnDBEditorDataLink : public TFieldDataLink {
  VCL_CLASS(TVnDBEditorDataLink, TFieldDataLink)
 public:
  TVnDBEditorDataLink() = default;

 protected:
  void RecordChanged(TField* field) override;
};

// ---- The stand-alone data editor ----

class TVnDBDataEditor : public TVnDBGridEditor {
  VCL_CLASS(TVnDBDataEditor, TVnDBGridEditor)
 public:
  explicit TVnDBDataEditor(TComponent* owner);
  ~TVnDBDataEditor() override;

  TAlignment Alignment() const { return TCustomEdit::Alignment(); }
  void SetAlignment(TAlignment value) { TCustomEdit::SetAlignment(value); }
  String DataColumn();
  void SetDataColumn(const String& value);
  const String& DataField() const { return FDataLink->FieldName(); }
  virtual void SetDataField(const String& value);
  TDataSource* DataSource();
  void SetDataSource(TDataSource* value);
  void SetDBGrid(TVnDBGrid* value);
  void SetDropDownOnly(bool value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool value);
  bool SuppressRTL() const { return FSuppressRTL; }
  void SetSuppressRTL(bool value);
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLink* DataLink() const { return FDataLink; }
  // The value texts: without a grid they pass through OnSetText when read and OnGetText when
  // written (Text as edit text, EditText as display text); with a grid they pass unchanged.
  String Text();
  void SetText(const String& value);
  String EditText();
  void SetEditText(const String& value);
  // The text the edit shows, unconverted.
  String ShownText() { return TControl::Text(); }
  // The editor has the focus as far as showing the field is concerned.
  bool HasEditFocus() const { return FFocused; }
  TEditorGetTextEvent OnGetText;
  TEditorSetTextEvent OnSetText;

  // Hands pending text to the field (mask check, then the link's UpdateRecord).
  void UpdateRecord();
  bool ExecuteAction(TBasicAction* action) { return FDataLink->ExecuteAction(action); }
  bool UpdateAction(TBasicAction* action) { return FDataLink->UpdateAction(action); }

  // ---- Virtual operations ----
  virtual void DataRefresh();
  virtual TAlignment DefaultAlignment();
  // The field whose value the editor shows: its own, or a lookup's result.
  virtual TField* ShownField() { return Field(); }
  virtual String DoGetText(const String& text, bool displayText);
  virtual String DoSetText(const String& text);
  virtual void FocusChanged();
  virtual String GetStoredText() { return Text(); }
  // The shown text is not the field's own value: the field's mask and size must not limit it.
  virtual bool GetUnlimited();
  virtual void RecordChanged(TField* field);
  // Runs before the text is committed and before a list drops down.
  virtual void UpdateEditor() {}

  void DataChanged() override;
  void Reset() override;
  void UpdateContents() override;
  void DropDown() override;
  TVnColumn* GetColumn() override;
  bool UseRightToLeftAlignment() override;

 protected:
  // A number or a date reads left to right, as in a right-to-left grid (a minus sign stays in
  // front); the editor's reading order holds for the rest.
  bool ReadsRightToLeft() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool EditCanModify() override;
  void Change() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  // A typed character the field does not accept beeps and is dropped.
  bool InsertChars(std::u32string chars, bool typing) override;
  void SetFocused(bool value);
  bool HasDataSource() const { return FDataLink->DataSource() != nullptr; }
  // The edit's own text setters, without conversion.
  void ShowText(const String& value) { TControl::SetText(value); }
  void ShowEditText(const String& value) { TCustomMaskEdit::SetEditText(value); }
  String ShownEditText() const { return TCustomMaskEdit::EditText(); }
  bool InDesign() const { return ComponentState().Contains(csDesigning); }
  bool InLoading() const { return ComponentState().Contains(csLoading); }

  VCL_MESSAGE(WM_CLEAR, WMClear, TMessage)
  VCL_MESSAGE(WM_CUT, WMCut, TMessage)
  VCL_MESSAGE(WM_PASTE, WMPaste, TMessage)
  VCL_MESSAGE(WM_UNDO, WMUndo, TMessage)
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)
  // The editor's data link, for whoever asks which record a control edits.
  VCL_MESSAGE(CM_GETDATALINK, CMGetDataLink, TMessage)

  TAlignment FAlignment = taLeftJustify;
  bool FAligning = false;

 private:
  void DataChange(TObject* sender);
  void EditingChange(TObject*) {}
  void UpdateData(TObject* sender);
  void ActiveChange(TObject* sender);
  void ResetMaxLength();
  // Clipboard and undo reach the edit only when the field may change.
  bool MayEditField() { return !HasDataSource() || FDataLink->Edit(); }

  String FDataColumn;
  TFieldDataLink* FDataLink = nullptr;
  bool FFocused = false;
  bool FSuppressRTL = false;
  bool FShowingField = false;
};

// ---- The labelled editor ----

class TVnDBEditorLabel : public TBoundLabel {
  VCL_CLASS(TVnDBEditorLabel, TBoundLabel)
 public:
  explicit TVnDBEditorLabel(TComponent* owner);
  void AdjustBounds() override;
  // The caption, width and height go to form files unless the caption is the owner's name.
  bool IsCaptionStored();
};

class TVnDBLabeledEditor : public TVnDBDataEditor {
  VCL_CLASS(TVnDBLabeledEditor, TVnDBDataEditor)
 public:
  explicit TVnDBLabeledEditor(TComponent* owner);
  void AfterConstruction() override;

  TVnDBEditorLabel* EditorLabel() const { return FEditorLabel; }
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition value);
  Integer LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(Integer value);
  bool LabelVisible() const { return FLabelVisible; }
  void SetLabelVisible(bool value);

  void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
  void SetParent(TWinControl* value) override;
  void SetName(const String& value) override;
  // Places the label beside the editor by LabelPosition and LabelSpacing.
  void PlaceLabel();

 protected:
  virtual TVnDBEditorLabel* CreateEditorLabel();
  void Notification(TComponent* component, TOperation operation) override;
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)

 private:
  void SetupEditorLabel();
  void UpdateLabelVisibility();

  TVnDBEditorLabel* FEditorLabel = nullptr;
  TLabelPosition FLabelPosition = lpAbove;
  Integer FLabelSpacing = 3;
  bool FLabelVisible = false;
};

// ---- The editor with column settings ----

class TVnDBCustomEditor : public TVnDBLabeledEditor {
  VCL_CLASS(TVnDBCustomEditor, TVnDBLabeledEditor)
 public:
  explicit TVnDBCustomEditor(TComponent* owner);
  ~TVnDBCustomEditor() override;

  // ---- Button and drop-down ----
  // Reads ebsAuto while the editor has a grid (the column's button applies).
  TEditorButtonStyle ButtonStyle() const { return DBGrid() ? ebsAuto : FButtonStyle; }
  void SetButtonStyle(TEditorButtonStyle value);
  // A menu set on an automatic button makes it a menu button; removing it makes it automatic.
  void SetDropDownMenu(TPopupMenu* value);
  Integer DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Integer value) { FDropDownRows = std::max(value, 0); }
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer value) { FDropDownWidth = std::max(value, 0); }
  TCalendarDepth CalendarDepth() const { return FCalendarDepth; }
  void SetCalendarDepth(TCalendarDepth value) { FCalendarDepth = value; }
  TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TGridDrawingStyle value) { FDrawingStyle = value; }
  TVnListOptions ListOptions() const { return FListOptions; }
  // Never keeps loAutoDropDown or loAutoCloseEditor.
  void SetListOptions(TVnListOptions value);
  void SwitchListOptions(TVnListOptions options, bool state);

  // ---- Multi-selection ----
  Char DelimiterChar() const { return FDelimiterChar; }
  void SetDelimiterChar(Char value);
  bool DelimiterLine() const { return FDelimiterLine; }
  void SetDelimiterLine(bool value);
  const String& DelimiterText() const { return FDelimiterText; }
  void SetDelimiterText(const String& value);
  TMultiSelectText MultiSelectText() const { return FMultiSelectText; }
  void SetMultiSelectText(TMultiSelectText value);
  bool MultiSelectList() { return GetMultiSelectList(); }

  // ---- Lookup ----
  TVnLookupColumn LookupColumn();
  bool LookupActive() { return !DBGrid() && LookupColumn() != lcNotDefined; }
  String KeyField();
  void SetKeyField(const String& value);
  TDataSet* LookupDataSet();
  void SetLookupDataSet(TDataSet* value);
  String LookupKeyField();
  void SetLookupKeyField(const String& value);
  String LookupResultField();
  void SetLookupResultField(const String& value);
  String LookupListFields();
  void SetLookupListFields(const String& value);
  const String& LookupParentField() const { return FLookupParentField; }
  void SetLookupParentField(const String& value);
  const String& LookupTreeViewField() const { return FLookupTreeViewField; }
  void SetLookupTreeViewField(const String& value);
  const String& LookupListTitles() const { return FLookupListTitles; }
  void SetLookupListTitles(const String& value) { FLookupListTitles = value; }
  const String& LookupListWidths() const { return FLookupListWidths; }
  void SetLookupListWidths(const String& value) { FLookupListWidths = value; }

  // ---- Pick lists ----
  TStrings* PickList();
  void SetPickList(TStrings* value);
  TStrings* Items() { return PickList(); }
  void SetItems(TStrings* value) { SetPickList(value); }
  TStrings* PickText();
  void SetPickText(TStrings* value);
  const String& PickTextFormat() const { return FPickTextFormat; }
  void SetPickTextFormat(const String& value);
  TVnPickOptions PickOptions() const { return FPickOptions; }
  // poStoreItemIndex brings poAcceptItemIndex; poAutoLoadList never stays.
  void SetPickOptions(TVnPickOptions value);
  void SwitchPickOptions(TVnPickOptions options, bool state);
  bool PickListActive() const { return FPickList && FPickList->Count() > 0; }
  bool PickTextActive() const;
  bool PickDataActive();
  bool CalendarActive();
  // The texts shown for the values, and the list the drop-down offers.
  TStrings* PickData();
  TStrings* PickDataList();
  Integer PickIndex();
  void SetPickIndex(Integer value);
  Integer ItemIndex() { return PickIndex(); }
  void SetItemIndex(Integer value) { SetPickIndex(value); }
  // Pick text and value at listIndex through PickTextFormat (or the grid's default).
  String FormatPickText(Integer listIndex);
  // Fill the pick list (and the texts) from a dataset's distinct values; nil for the field
  // means the editor's own field.
  void LoadPickList(TField* field, bool sorted);
  void LoadPickText(TField* pickListField, TField* pickTextField, bool sorted);

  // ---- Value texts ----
  void SetDataField(const String& value) override;
  // Without a data source the editor keeps its value itself (the key value) and shows its text.
  String Text();
  void SetText(const String& value);
  String EditText();
  void SetEditText(const String& value);
  const String& KeyValue() const { return FKeyValue; }
  // Form files keep the editor's own lookup settings, not those its field supplies.
  bool IsKeyFieldStored() const { return !FKeyField.empty(); }
  bool IsLookupDataSetStored() const { return FLookupDataSet != nullptr; }
  bool IsLookupKeyFieldStored() const { return !FLookupKeyField.empty(); }
  bool IsLookupResultFieldStored() const { return !FLookupResultField.empty(); }
  bool IsLookupListFieldsStored() const { return !FLookupListFields.empty(); }

  TCalcBoldDaysEvent OnCalcBoldDays;
  TCalcImageIndexEvent OnCalcImageIndex;
  TEditorListCloseUpEvent OnListCloseUp;
  TEditorListDropDownEvent OnListDropDown;

  // ---- Virtual operations ----
  virtual bool GetMultiSelectList();
  virtual String DoGetItem(const String& value, bool displayText);
  virtual String DoSetItem(const String& text);
  virtual String FormatText(const String& text);
  virtual String GetDelimiter();

  bool ClearListValue() override;
  bool SelectListItem(const String& prefix) override;
  bool SelectNextItem(bool forward, bool byPage) override;
  void SetupListValue(const Variant& value, bool typed) override;
  TVnDBGridDropDownListClass GetEditorListClass() override;
  TEditorStyle GetEditorStyle() override;
  void ListCloseUp(TObject* sender, bool& accept) override;
  void ListDropDown(TObject* sender) override;
  Integer GetImageIndex() override;
  void UpdateContents() override;
  void DataChanged() override;
  void DataRefresh() override;
  TAlignment DefaultAlignment() override;
  TField* ShownField() override;
  String DoGetText(const String& text, bool displayText) override;
  String DoSetText(const String& text) override;
  void FocusChanged() override;
  String GetStoredText() override;
  bool GetUnlimited() override;
  void RecordChanged(TField* field) override;
  void UpdateEditor() override;
  void DropDown() override;
  void CloseUp(bool accept) override;
  // A value that may be searched for: the mask accepts it, or without a mask it is not empty.
  bool CanLocate(const String& value);

 protected:
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The drop-down hosts write a chosen value only where the editor can be modified.
  friend class VnDBDataList::TVnDBEditorDataList;
  friend class VnDBDataList::TVnDBEditorCalendar;
  friend class VnDBDataList::TVnDBEditorCalculator;

  bool IsLookupFieldKind();
  bool IsOwnKeyField();
  TDataSet* EditedDataSet();
  void SetKeyValue(const String& value);
  void PickListsChanged(TObject* sender);
  void FreePickData();
  void RefreshMultiSelect();
  bool StepLookupValue(bool forward, bool byPage);
  bool StepPickData(bool forward, bool byPage);
  TDataSet* OpenForSearch(bool& opened);

  TEditorButtonStyle FButtonStyle = ebsAuto;
  Integer FDropDownRows = 0;
  Integer FDropDownWidth = 0;
  TStringList* FPickData = nullptr;
  TStringList* FPickList = nullptr;
  TStringList* FPickText = nullptr;
  String FPickTextFormat;
  TVnPickOptions FPickOptions;
  TVnListOptions FListOptions;
  TCalendarDepth FCalendarDepth = cdDecade;
  TGridDrawingStyle FDrawingStyle = gdsThemed;
  Char FDelimiterChar = U',';
  bool FDelimiterLine = false;
  String FDelimiterText;
  TMultiSelectText FMultiSelectText = mstEllipsis;
  String FKeyField;
  TDataSet* FLookupDataSet = nullptr;
  String FLookupKeyField;
  String FLookupParentField;
  String FLookupResultField;
  String FLookupTreeViewField;
  String FLookupListFields;
  String FLookupListTitles;
  String FLookupListWidths;
  String FKeyValue;
  TVnDBDropDownList* FEditorList = nullptr;
};

// Publishes the editor with its own column settings.
class TVnDBEditor : public TVnDBCustomEditor {
  VCL_CLASS(TVnDBEditor, TVnDBCustomEditor)
 public:
  explicit TVnDBEditor(TComponent* owner) : TVnDBCustomEditor(owner) {}
  // Alignment, mask, texts and read-only state are the editor's own only while nothing else
  // supplies them: alignment, mask and texts without grid and data source, read-only without a
  // grid.
  void SetAlignment(TAlignment value);
  void SetEditMask(const TEditMask& value);
  void SetEditText(const String& value);
  void SetText(const String& value);
  void SetReadOnly(bool value);
  bool IsAlignmentStored();
  bool IsEditMaskStored();
  bool IsTextStored();
  bool IsMaxLengthStored();
  bool IsDataSourceStored() { return !DBGrid(); }
};

// Publishes the labelled editor bound to a grid column, whose settings it takes.
class TVnDBColumn : public TVnDBLabeledEditor {
  VCL_CLASS(TVnDBColumn, TVnDBLabeledEditor)
 public:
  explicit TVnDBColumn(TComponent* owner) : TVnDBLabeledEditor(owner) {}
  void SetAlignment(TAlignment value);
  void SetEditMask(const TEditMask& value);
  void SetEditText(const String& value);
  void SetText(const String& value);
  void SetReadOnly(bool value);
  bool IsTextStored();
  bool IsDataColumnStored() { return !DataColumn().empty(); }
  bool IsDataSourceStored() { return !DBGrid(); }
};

// The drop-down hosts a stand-alone editor without a grid opens, by kind: grid drop-down hosts
// made without a column, with the editor as their owner.
struct TEditorListClasses {
  TClass DataListClass = nullptr;    // TVnDBEditorDataList
  TClass PickListClass = nullptr;    // TVnDBEditorPickList
  TClass CalendarClass = nullptr;    // TVnDBEditorCalendar
  TClass CalculatorClass = nullptr;  // TVnDBEditorCalculator
};
TEditorListClasses& EditorListClasses();

}  // namespace VnDBEditor
