// TVnDBCustomEditor's settings: the button, list and multi-select options, the lookup with its
// derived field names, and the pick lists with their texts and formatted texts.
#include "editors/VnDBEditor.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/control/OrderText.h"
#include "grid/model/PickListLoad.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBEditor {

namespace {

// The caller owns the new list. Each change to it calls the given handler on the editor.
TStringList* NewEditorPickList(TVnDBCustomEditor* editor, void (TVnDBCustomEditor::*handler)(TObject*)) {
  TStringList* list = TStringList::Create();
  list->OnChange = TNotifyEvent(editor, handler);
  return list;
}

}  // namespace

TVnDBCustomEditor::TVnDBCustomEditor(TComponent* owner) : TVnDBLabeledEditor(owner) {
  FPickOptions = {poSelectPickText, poAcceptPickList};
  FListOptions = {loAutoComplete, loSelectNextValue, loAllowClearValue, loShowToday, loAllowChangeOrder,
                  loAllowColumnResize};
}

TVnDBCustomEditor::~TVnDBCustomEditor() {
  // Each of the three lists may still be null, because the lists are created only when first
  // needed.
  vcl::FreeAndNil(FPickData);
  vcl::FreeAndNil(FPickList);
  vcl::FreeAndNil(FPickText);
}

void TVnDBCustomEditor::Loaded() {
  inherited::Loaded();
  // Editors with a data source, and masked editors, keep what the base class loaded. For the
  // others, the shown text becomes the key value when a lookup is active or when no key value has
  // been set yet.
  if (HasDataSource() || IsMasked()) return;
  // The text read from the form file is the value the editor keeps.
  if (LookupActive() || FKeyValue.empty()) SetKeyValue(ShownText());
}

void TVnDBCustomEditor::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // A lookup dataset or drop-down list that is being destroyed is forgotten, so the editor keeps
  // no pointer to it.
  if (operation != opRemove) return;
  if (component == FLookupDataSet) FLookupDataSet = nullptr;
  if (component == FEditorList) FEditorList = nullptr;
}

// ---- Button, lists and multi-selection ----

void TVnDBCustomEditor::SetButtonStyle(TEditorButtonStyle value) {
  if (value == FButtonStyle) return;
  FButtonStyle = value;
  UpdateContents();
}

void TVnDBCustomEditor::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  // Giving a menu switches an automatic button to the menu style, and removing the menu switches
  // it back. A style chosen explicitly is left alone.
  TVnDBInplaceEditor::SetDropDownMenu(value);
  if (value && FButtonStyle == ebsAuto)
    SetButtonStyle(ebsDropDownMenu);
  else if (!value && FButtonStyle == ebsDropDownMenu)
    SetButtonStyle(ebsAuto);
}

void TVnDBCustomEditor::SetListOptions(TVnListOptions value) {
  // Those two belong to the grid's cell editing.
  value -= TVnListOptions{loAutoDropDown, loAutoCloseEditor};
  if (value == FListOptions) return;
  // Multi-selection depends on more than the options, so it is compared before and after the
  // change, and only a change in it refreshes the data.
  const bool wasMultiSelect = GetMultiSelectList();
  FListOptions = value;
  if (GetMultiSelectList() != wasMultiSelect) DataRefresh();
  UpdateContents();
}

void TVnDBCustomEditor::SwitchListOptions(TVnListOptions options, bool state) {
  SetListOptions(state ? FListOptions + options : FListOptions - options);
}

void TVnDBCustomEditor::RefreshMultiSelect() {
  if (GetMultiSelectList()) DataRefresh();
}

void TVnDBCustomEditor::SetDelimiterChar(Char value) {
  // A zero character falls back to a comma.
  if (value == 0) value = U',';
  if (value == FDelimiterChar) return;
  FDelimiterChar = value;
  RefreshMultiSelect();
}

void TVnDBCustomEditor::SetDelimiterLine(bool value) {
  if (value == FDelimiterLine) return;
  FDelimiterLine = value;
  RefreshMultiSelect();
}

void TVnDBCustomEditor::SetDelimiterText(const String& value) {
  if (value == FDelimiterText) return;
  FDelimiterText = value;
  RefreshMultiSelect();
}

void TVnDBCustomEditor::SetMultiSelectText(TMultiSelectText value) {
  if (value == FMultiSelectText) return;
  FMultiSelectText = value;
  RefreshMultiSelect();
}

String TVnDBCustomEditor::GetDelimiter() {
  // A line break comes first, then a non-empty delimiter text, then the single character. With
  // DelimiterText ";" and DelimiterChar '|', the delimiter is ";".
  if (FDelimiterLine) return "\r\n";
  if (!FDelimiterText.empty()) return FDelimiterText;
  return CharToString(FDelimiterChar);
}

bool TVnDBCustomEditor::GetMultiSelectList() {
  // Multi-selection needs the option, a string or memo field (or no field at all), and either a
  // lookup on the editor's own key or active pick data.
  if (!FListOptions.Contains(loMultiSelectList)) return false;
  if (TField* field = Field()) {
    const TFieldType type = field->DataType();
    if (type != ftString && type != ftMemo && type != ftFmtMemo && type != ftWideString && type != ftWideMemo)
      return false;
  }
  // A lookup that only shows a result value never allows multi-selection.
  return LookupColumn() == lcLookupKeyField || PickDataActive();
}

bool TVnDBCustomEditor::CalendarActive() {
  // Inside a grid the calendar belongs to the grid, so this test says no.
  if (DBGrid()) return false;
  TField* field = Field();
  if (!field) return false;
  const TFieldType type = field->DataType();
  return type == ftDate || type == ftDateTime || type == ftTimeStamp;
}

// ---- Lookup ----

bool TVnDBCustomEditor::IsLookupFieldKind() {
  TField* field = Field();
  return field && field->FieldKind() == fkLookup;
}

bool TVnDBCustomEditor::IsOwnKeyField() { return SameFieldName(KeyField(), DataField()); }

TDataSet* TVnDBCustomEditor::EditedDataSet() {
  TDataSource* source = DataLink()->DataSource();
  return source ? source->DataSet() : nullptr;
}

TVnLookupColumn TVnDBCustomEditor::LookupColumn() {
  // The key field and the result field count as the same when the result field name matches the
  // lookup key name.
  const bool sameFields = SameFieldName(LookupKeyField(), LookupResultField());
  // Without a data source, the editor's own value is the lookup key, so only the lookup dataset
  // and the key field decide the kind.
  if (!HasDataSource()) {
    if (!FLookupDataSet || FLookupKeyField.empty()) return lcNotDefined;
    return sameFields ? lcLookupKeyField : lcLookupValueField;
  }
  TField* field = Field();
  if (!field) return lcNotDefined;
  // A lookup field brings its own lookup definition, and the editor's lookup settings are then
  // ignored.
  if (field->FieldKind() == fkLookup) return lcLookupField;
  if (!FLookupDataSet || FLookupKeyField.empty()) return lcNotDefined;
  // Once IsOwnKeyField confirms the edited field is the key, the value is looked up directly.
  // Otherwise the edited field only receives a result copied from a separate key field, and
  // without a result field no lookup kind applies.
  if (IsOwnKeyField()) return sameFields ? lcLookupKeyField : lcLookupValueField;
  return LookupResultField().empty() ? lcNotDefined : lcLookupResultField;
}

String TVnDBCustomEditor::KeyField() {
  if (IsLookupFieldKind()) return Field()->KeyFields();
  return FKeyField.empty() ? DataField() : FKeyField;
}

void TVnDBCustomEditor::SetKeyField(const String& value) {
  String key = value;
  // A key equal to the data field is stored empty, so KeyField falls back to DataField and follows
  // later DataField changes. A lookup field stores no key of its own.
  if (IsLookupFieldKind() || SameFieldName(key, DataField())) key.clear();
  FKeyField = ValidFieldNames(EditedDataSet(), key, true);
  // IsOwnKeyField depends on the key, so the stored result field is checked again.
  if (HasDataSource()) SetLookupResultField(FLookupResultField);
}

TDataSet* TVnDBCustomEditor::LookupDataSet() {
  if (IsLookupFieldKind()) return Field()->LookupDataSet();
  return FLookupDataSet;
}

void TVnDBCustomEditor::SetLookupDataSet(TDataSet* value) {
  if (IsLookupFieldKind()) value = nullptr;
  // A lookup dataset that is also the edited dataset is refused. While loading, the call just
  // returns and keeps the previous dataset, with no error.
  if (value && value == EditedDataSet()) {
    if (InLoading()) return;
    DatabaseError(SCircularDataLink);
  }
  FLookupDataSet = value;
  // The free notification lets Notification forget the dataset when it is destroyed. The key and
  // result field names are then checked against the new dataset.
  if (value) value->FreeNotification(this);
  SetLookupKeyField(FLookupKeyField);
  SetLookupResultField(FLookupResultField);
}

String TVnDBCustomEditor::LookupKeyField() {
  if (IsLookupFieldKind()) return Field()->LookupKeyFields();
  return FLookupKeyField;
}

void TVnDBCustomEditor::SetLookupKeyField(const String& value) {
  FLookupKeyField = IsLookupFieldKind() ? String() : ValidFieldNames(FLookupDataSet, value, true);
  // A new lookup key field makes the old key value meaningless, so the key value is cleared.
  FKeyValue.clear();
  DataChanged();
}

String TVnDBCustomEditor::LookupResultField() {
  if (IsLookupFieldKind()) return Field()->LookupResultField();
  // An empty result field means the key itself is shown. This applies to an editor without a data
  // source, or one that edits its own key.
  if (FLookupResultField.empty() && (!HasDataSource() || IsOwnKeyField())) return FLookupKeyField;
  return FLookupResultField;
}

void TVnDBCustomEditor::SetLookupResultField(const String& value) {
  String result = value;
  const bool sameAsKey = SameFieldName(result, FLookupKeyField);
  // A result equal to the key is stored empty in those same cases, so LookupResultField derives it
  // and follows later key changes.
  if (IsLookupFieldKind() || (sameAsKey && (!HasDataSource() || IsOwnKeyField()))) result.clear();
  FLookupResultField = ValidFieldNames(FLookupDataSet, result, true);
  SetLookupListFields(FLookupListFields);
  DataChanged();
}

String TVnDBCustomEditor::LookupListFields() {
  return FLookupListFields.empty() ? LookupResultField() : FLookupListFields;
}

void TVnDBCustomEditor::SetLookupListFields(const String& value) {
  // A list equal to the result field is stored empty, so LookupListFields derives it from the
  // result field.
  const String list = SameFieldName(value, LookupResultField()) ? String() : value;
  FLookupListFields = ValidFieldNames(FLookupDataSet, list, false);
}

void TVnDBCustomEditor::SetLookupParentField(const String& value) {
  FLookupParentField = ValidFieldNames(FLookupDataSet, value, true);
  DataChanged();
}

void TVnDBCustomEditor::SetLookupTreeViewField(const String& value) {
  FLookupTreeViewField = ValidFieldNames(FLookupDataSet, value, true);
  DataChanged();
}

void TVnDBCustomEditor::SetDataField(const String& value) {
  if (SameFieldName(value, DataField())) return;
  inherited::SetDataField(value);
  // The key and the lookup dataset are assigned again because their checks compare against
  // DataField.
  SetKeyField(FKeyField);
  if (HasDataSource()) {
    SetLookupDataSet(FLookupDataSet);
    DataChanged();
  }
}

// ---- Pick lists ----

TStrings* TVnDBCustomEditor::PickList() {
  // The list is created on first use, and its changes reach PickListsChanged.
  if (!FPickList) FPickList = NewEditorPickList(this, &TVnDBCustomEditor::PickListsChanged);
  return FPickList;
}

TStrings* TVnDBCustomEditor::PickText() {
  if (!FPickText) FPickText = NewEditorPickList(this, &TVnDBCustomEditor::PickListsChanged);
  return FPickText;
}

void TVnDBCustomEditor::FreePickData() { vcl::FreeAndNil(FPickData); }

void TVnDBCustomEditor::PickListsChanged(TObject*) {
  // Any change to either list drops the cached formatted texts, so PickDataList rebuilds them.
  FreePickData();
  UpdateContents();
}

void TVnDBCustomEditor::SetPickList(TStrings* value) {
  // A null value frees the list and the formatted cache. Any other value is copied into the
  // editor's own list, which triggers PickListsChanged.
  if (!value) {
    vcl::FreeAndNil(FPickList);
    FreePickData();
    return;
  }
  PickList()->Assign(value);
}

void TVnDBCustomEditor::SetPickText(TStrings* value) {
  if (!value) {
    vcl::FreeAndNil(FPickText);
    FreePickData();
    return;
  }
  PickText()->Assign(value);
}

void TVnDBCustomEditor::SetPickTextFormat(const String& value) {
  if (value == FPickTextFormat) return;
  FPickTextFormat = value;
  FreePickData();
  UpdateContents();
  // The edit's text in the new format: this editor's UpdateContents sets the edit's state only,
  // and DataRefresh shows the value's text again.
  if (FPickOptions.Contains(poSelectPickText) && FPickOptions.Contains(poFormatPickText) &&
      !FPickOptions.Contains(poFormatListOnly))
    DataRefresh();
}

void TVnDBCustomEditor::SetPickOptions(TVnPickOptions value) {
  // Storing the item index implies accepting typed indexes. poAutoLoadList never stays in the
  // options.
  if (value.Contains(poStoreItemIndex)) value.Include(poAcceptItemIndex);
  value.Exclude(poAutoLoadList);
  if (value == FPickOptions) return;
  // The chosen index is read under the old options, so the same choice can be selected again under
  // the new ones.
  const Integer index = PickIndex();
  FPickOptions = value;
  FreePickData();
  UpdateContents();
  // In a grid or while loading, the text is left as it is.
  if (DBGrid() || InLoading()) return;
  // The same choice shows again in the new form.
  if (index >= 0)
    SetPickIndex(index);
  else
    SetText(Text());
  // The contents are updated a second time, because the text that SetPickIndex or SetText just
  // wrote may change the edit's state.
  UpdateContents();
}

void TVnDBCustomEditor::SwitchPickOptions(TVnPickOptions options, bool state) {
  SetPickOptions(state ? FPickOptions + options : FPickOptions - options);
}

bool TVnDBCustomEditor::PickTextActive() const {
  // Pick texts count only with poSelectPickText and a non-empty text list.
  return FPickOptions.Contains(poSelectPickText) && FPickText && FPickText->Count() > 0;
}

bool TVnDBCustomEditor::PickDataActive() {
  if (DBGrid()) return false;
  return PickData()->Count() > 0;
}

String TVnDBCustomEditor::FormatPickText(Integer listIndex) {
  // The format receives the pick text, the pick value and the index, in that order. An index that
  // is outside either list gives an empty string for that entry, for example index 4 when the
  // values list has 3 items.
  if (listIndex < 0) return String();
  auto entry = [listIndex](TStrings* list) {
    return list && listIndex < list->Count() ? list->Strings(listIndex) : String();
  };
  const String& format = FPickTextFormat.empty() ? DefPickTextFormat : FPickTextFormat;
  return Format(format, {entry(FPickText), entry(FPickList), listIndex});
}

TStrings* TVnDBCustomEditor::PickData() {
  // Without active pick texts, the values list serves as the data. Without formatting, or when
  // only the drop-down list is formatted, the texts serve as the data.
  if (!PickTextActive()) return PickList();
  if (!FPickOptions.Contains(poFormatPickText) || FPickOptions.Contains(poFormatListOnly)) return FPickText;
  return PickDataList();
}

TStrings* TVnDBCustomEditor::PickDataList() {
  if (!PickTextActive()) return PickList();
  if (!FPickOptions.Contains(poFormatPickText)) return FPickText;
  // The formatted texts are built once, one per pick text, and are cached until FreePickData.
  if (!FPickData) {
    FPickData = TStringList::Create();
    for (Integer i = 0; i < FPickText->Count(); ++i) FPickData->Add(FormatPickText(i));
  }
  return FPickData;
}

Integer TVnDBCustomEditor::PickIndex() {
  if (DBGrid() || InLoading()) return -1;
  // When indexes are stored, the edit holds a number, which counts only if it lies within the pick
  // data. Otherwise the text is looked up in the values list.
  if (PickDataActive() && FPickOptions.Contains(poStoreItemIndex)) {
    const Integer index = StrToIntDef(Trim(Text()), -1);
    return index >= 0 && index < PickData()->Count() ? index : -1;
  }
  return PickListActive() ? FPickList->IndexOf(Text()) : -1;
}

void TVnDBCustomEditor::SetPickIndex(Integer value) {
  if (DBGrid()) return;
  if (PickDataActive() && FPickOptions.Contains(poStoreItemIndex)) {
    // An index outside the range clears the edit instead of showing a wrong item.
    SetEditText(value >= 0 && value < PickData()->Count() ? IntToStr(value) : String());
  } else if (PickListActive() && value >= 0) {
    SetEditText(value < FPickList->Count() ? FPickList->Strings(value) : String());
  } else {
    SetEditText(String());
  }
}

// ---- Loading the pick lists from a dataset ----

// The editor tells values apart by their letter case, takes each present item once and keeps
// like texts in their reading order; it holds the dataset's controls still while it reads.
constexpr TPickLoadRules EditorPickLoadRules{};

void TVnDBCustomEditor::LoadPickList(TField* field, bool sorted) {
  if (!field) field = Field();
  TVnPickListLoad load(FPickOptions, FPickList, FPickText, EditorPickLoadRules);
  load.ReadValues(field, sorted);
  // Reading single values replaces the values list and removes the texts, so PickTextActive
  // becomes false.
  SetPickList(load.Values());
  SetPickText(nullptr);
}

void TVnDBCustomEditor::LoadPickText(TField* pickListField, TField* pickTextField, bool sorted) {
  TVnPickListLoad load(FPickOptions, FPickList, FPickText, EditorPickLoadRules);
  load.ReadPairs(pickListField, pickTextField, sorted);
  // Reading pairs sets both lists, with the texts matched to the values by position.
  SetPickList(load.Values());
  SetPickText(load.Texts());
}

}  // namespace VnDBEditor
