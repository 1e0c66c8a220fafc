// TVnDBCustomEditor's values: mapping stored values to shown texts and back (lookup, pick
// texts, multi-value items), the key value of an editor without data source, the editor style
// and the drop-down it opens, stepping, completing and clearing.
#include <algorithm>
#include <typeinfo>

#include "editors/ListStepping.h"
#include "editors/ListTypeAhead.h"
#include "editors/VnDBEditor.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/control/OrderText.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/EditMask.h"

namespace VnDBEditor {

namespace {

// Only these two types get a maximum length and padding of stored indexes.
bool CustomEditorStringType(TFieldType type) { return type == ftString || type == ftWideString; }

// The text of a value, Null giving the empty text.
String CustomEditorValueText(const Variant& value) { return VarIsNull(value) ? String() : VarToStr(value); }

// A text field that shows its stored text as it is, whatever the text kind.
bool IsPlainText(const TField* field) {
  // typeid matches only these exact classes, not subclasses. A field with an OnGetText handler may
  // show something other than what it stores, so it does not count.
  return (typeid(*field) == typeid(TStringField) || typeid(*field) == typeid(TWideStringField)) && !field->OnGetText &&
         (field->DataType() == ftString || field->DataType() == ftWideString);
}

// The position a typed number names; -1 when the text is no number.
Integer CustomEditorNumber(const String& text) { return StrToIntDef(Trim(text), -1); }

}  // namespace

bool TVnDBCustomEditor::CanLocate(const String& value) {
  // Without a mask, any non-empty value can be searched. With a mask, the value must fill the mask
  // with no invalid position.
  if (!IsMasked()) return !value.empty();
  const TEditMaskLayout layout(EditMask());
  return layout.FirstInvalid(layout.EditTextFromText(ToUtf32(value))) < 0;
}

TDataSet* TVnDBCustomEditor::OpenForSearch(bool& opened) {
  TDataSet* lookup = LookupDataSet();
  opened = false;
  if (lookup && !lookup->Active()) {
    lookup->Open();
    // The caller closes the dataset again only when this flag says it was opened here.
    opened = true;
  }
  return lookup;
}

// ---- One item: value to text and back ----

String TVnDBCustomEditor::DoGetItem(const String& value, bool displayText) {
  // The shown text is the result field of the lookup row whose key equals the value. A missing row
  // or any database error gives an empty text.
  if (LookupColumn() == lcLookupValueField) {
    if (!CanLocate(value)) return String();
    try {
      TDataSet* lookup = LookupDataSet();
      if (!lookup) return String();
      if (!lookup->Active()) lookup->Open();  // it stays open for the next values
      TField* result = lookup->FieldByName(LookupResultField());
      if (IsPlainText(result)) {
        // The stored text, read without moving the lookup dataset's cursor: showing a value
        // must not move the current record of a grid or control that shows the lookup dataset.
        const Variant text = lookup->Lookup(LookupKeyField(), value, LookupResultField());
        return VarIsNull(text) ? String() : VarToStr(text);
      }
      // Other result fields are read by moving to the row, so that DisplayText or Text formats the
      // value the way the field does.
      if (!lookup->Locate(LookupKeyField(), value, {})) return String();
      return displayText ? result->DisplayText() : result->Text();
    } catch (const Exception&) {
      return String();
    }
  }
  const bool listItemsOnly = FPickOptions.Contains(poListItemsOnly);
  if (PickTextActive()) {
    String shown = value;
    // The value is searched in the values list when there is one, and otherwise in the texts.
    Integer index = PickListActive() ? FPickList->IndexOf(value) : FPickText->IndexOf(value);
    // A stored position shows in its plain form: " -3" as "-3", "007" as "7".
    Integer number = 0;
    // For example, with stored indexes, "007" finds no item, so it names position 7 and is shown
    // as "7".
    if (index < 0 && FPickOptions.Contains(poStoreItemIndex) && TryStrToInt(Trim(value), number)) {
      index = number;
      shown = IntToStr(number);
    }
    // Formatted texts are used only when the edit itself is formatted, not just the drop-down
    // list.
    if (index >= 0 && index < PickData()->Count() && FPickOptions.Contains(poFormatPickText) &&
        !FPickOptions.Contains(poFormatListOnly))
      return PickData()->Strings(index);
    if (index >= 0 && index < FPickText->Count()) return FPickText->Strings(index);
    // A value that names no item shows as an empty text with poListItemsOnly; otherwise it shows
    // as it is.
    return listItemsOnly ? String() : shown;
  }
  if (PickListActive()) {
    Integer index = FPickList->IndexOf(value);
    if (index < 0 && FPickOptions.Contains(poStoreItemIndex)) index = CustomEditorNumber(value);
    if (index >= 0 && index < FPickList->Count()) return FPickList->Strings(index);
    return listItemsOnly ? String() : value;
  }
  return value;
}

String TVnDBCustomEditor::DoSetItem(const String& text) {
  const bool listItemsOnly = FPickOptions.Contains(poListItemsOnly);
  const bool storeIndex = FPickOptions.Contains(poStoreItemIndex);
  if (PickTextActive()) {
    Integer index = -1;
    // A typed text is tried as a formatted text, then as a plain text, then as a value if
    // accepted, then as a number.
    if (FPickOptions.Contains(poFormatPickText)) index = PickDataList()->IndexOf(text);
    if (index < 0) index = FPickText->IndexOf(text);
    if (index < 0 && FPickOptions.Contains(poAcceptPickList) && FPickList) index = FPickList->IndexOf(text);
    if (index < 0 && FPickOptions.Contains(poAcceptItemIndex)) index = CustomEditorNumber(text);
    // A typed position outside the texts names no item.
    if (index >= FPickText->Count()) index = -1;
    if (index >= 0) {
      // With stored indexes, the position itself is stored, as a plain number.
      if (storeIndex) return IntToStr(index);
      // The values list can be shorter than the texts, and a position past its end stores an empty
      // value.
      if (PickListActive()) return index < FPickList->Count() ? FPickList->Strings(index) : String();
      return FPickText->Strings(index);
    }
    return listItemsOnly ? String() : text;
  }
  if (PickListActive()) {
    Integer index = FPickList->IndexOf(text);
    if (index < 0 && FPickOptions.Contains(poAcceptItemIndex)) index = CustomEditorNumber(text);
    // A typed index beyond the list is stored even so, as in the grid's columns.
    if (index >= 0 && storeIndex) return IntToStr(index);
    if (index >= 0 && index < FPickList->Count()) return FPickList->Strings(index);
    return listItemsOnly ? String() : text;
  }
  return text;
}

// ---- Whole texts ----

String TVnDBCustomEditor::DoGetText(const String& text, bool displayText) {
  String result;
  if (GetMultiSelectList() && PickDataActive()) {
    const String delimiter = GetDelimiter();
    String rest = text;
    // ScanStr takes one item off the front of rest. Empty items, and items whose text is empty,
    // are dropped, so "a,,b" gives two items.
    while (!rest.empty()) {
      const String item = ScanStr(rest, delimiter);
      if (item.empty()) continue;
      const String shown = DoGetItem(item, displayText);
      if (shown.empty()) continue;
      if (!result.empty()) result += delimiter;
      result += shown;
    }
  } else {
    result = DoGetItem(text, displayText);
  }
  // The ellipsis form is applied only to display text, never to the text being edited.
  if (displayText) result = FormatText(result);
  return inherited::DoGetText(result, displayText);
}

String TVnDBCustomEditor::DoSetText(const String& text) {
  // The base class converts the typed text first, and each item is then mapped from that converted
  // result.
  const String typed = inherited::DoSetText(text);
  if (!(GetMultiSelectList() && PickDataActive())) return DoSetItem(typed);
  const String delimiter = GetDelimiter();
  String rest = typed, result;
  while (!rest.empty()) {
    const String item = ScanStr(rest, delimiter);
    if (item.empty()) continue;
    const String value = DoSetItem(item);
    if (value.empty()) continue;
    if (!result.empty()) result += delimiter;
    result += value;
  }
  return result;
}

String TVnDBCustomEditor::FormatText(const String& text) {
  if (FMultiSelectText != mstEllipsis || !GetMultiSelectList()) return text;
  // With the ellipsis style, a text stays whole until the first delimiter. "a,b,c" becomes "a
  // ...", and an empty text becomes "...".
  if (text.empty()) return "...";
  const String delimiter = GetDelimiter();
  const size_t cut = text.find(delimiter);
  if (cut == String::npos) return text;
  return text.substr(0, cut) + " ...";
}

String TVnDBCustomEditor::GetStoredText() {
  String text = Text();
  TField* field = Field();
  // A stored index in a string field is padded on the left to the field's size. With Size 5, "3"
  // becomes "    3".
  if (PickDataActive() && FPickOptions.Contains(poStoreItemIndex) && field &&
      CustomEditorStringType(field->DataType()) && CustomEditorNumber(text) >= 0)
    text = Format("%" + IntToStr(field->Size()) + "s", {text});
  return text;
}

// ---- The key value of an editor without data source ----

String TVnDBCustomEditor::Text() {
  // An unmasked, unmodified editor without a data source reports its key value rather than the
  // shown text.
  if (HasDataSource() || IsMasked() || Modified()) return inherited::Text();
  return FKeyValue;
}

String TVnDBCustomEditor::EditText() {
  if (HasDataSource() || IsMasked() || Modified()) return inherited::EditText();
  return FKeyValue;
}

void TVnDBCustomEditor::SetText(const String& value) {
  if (HasDataSource()) {
    inherited::SetText(value);
  } else if (IsMasked()) {
    // A masked editor has no separate key value, so the key value is cleared.
    FKeyValue.clear();
    inherited::SetText(value);
  } else {
    SetKeyValue(value);
  }
}

void TVnDBCustomEditor::SetEditText(const String& value) {
  if (HasDataSource()) {
    inherited::SetEditText(value);
  } else if (IsMasked()) {
    FKeyValue.clear();
    inherited::SetEditText(value);
  } else {
    SetKeyValue(value);
  }
}

void TVnDBCustomEditor::SetKeyValue(const String& value) {
  FKeyValue = value;
  // The edit text is written directly when the edit is not focused and not masked, when the link
  // is read-only, or when a window list button is in use. Otherwise the text goes through SetText.
  if ((!HasEditFocus() && !IsMasked()) || DataLink()->ReadOnly() || GetWindowListButton())
    inherited::SetEditText(value);
  else
    inherited::SetText(value);
}

void TVnDBCustomEditor::DataChanged() {
  inherited::DataChanged();
  if (InLoading() || HasDataSource()) return;
  if (LookupActive()) {
    // The key value is kept across the resets below and written back at the end.
    const String key = FKeyValue;
    SetEditMask(String());
    ShowText(String());
    SetMaxLength(0);
    TDataSet* lookup = LookupDataSet();
    TField* keyField = lookup ? lookup->FindField(LookupKeyField()) : nullptr;
    // The key field's mask applies only when the key itself is edited, not when a looked-up result
    // is shown.
    if (keyField && LookupColumn() != lcLookupValueField) SetEditMask(keyField->EditMask());
    // A string key limits the length of the typed text to the key field's size.
    if (keyField && CustomEditorStringType(keyField->DataType())) SetMaxLength(keyField->Size());
    TField* result = lookup ? lookup->FindField(LookupResultField()) : nullptr;
    const TAlignment alignment = result ? result->Alignment() : taLeftJustify;
    // While focused the edit stays left-aligned; the alignment comes back on leaving.
    if (HasEditFocus() && FAlignment != taLeftJustify)
      FAlignment = alignment;
    else
      TCustomEdit::SetAlignment(alignment);
    FKeyValue = key;
    if (!IsMasked()) SetKeyValue(key);
  } else {
    SetEditMask(String());
    SetMaxLength(0);
    if (HasEditFocus() && FAlignment != taLeftJustify)
      FAlignment = taLeftJustify;
    else
      TCustomEdit::SetAlignment(taLeftJustify);
    ShowText(String());
    FKeyValue.clear();
  }
  if (HasEditFocus()) SelectAll();
}

void TVnDBCustomEditor::DataRefresh() {
  if (InLoading()) return;
  if (HasDataSource()) {
    inherited::DataRefresh();
    return;
  }
  // Writing the key value again shows it under the current lookup and pick settings.
  SetKeyValue(FKeyValue);
  if (HasEditFocus()) SelectAll();
}

void TVnDBCustomEditor::FocusChanged() {
  inherited::FocusChanged();
  if (HasDataSource()) return;
  UpdateContents();
  // On entering or leaving, an unmodified unmasked editor shows its key value again, in the form
  // that SetKeyValue chooses for the new focus state.
  if (!IsMasked() && !Modified()) SetKeyValue(FKeyValue);
}

void TVnDBCustomEditor::UpdateEditor() {
  // This runs only for a modified stand-alone editor with pick data.
  if (DBGrid() || !PickDataActive() || !Modified()) return;
  // The typed text becomes its value, shown again as that value's text.
  SetText(Text());
}

void TVnDBCustomEditor::RecordChanged(TField* field) {
  inherited::RecordChanged(field);
  // This acts only when the key field of a result-field lookup changes outside a grid. The result
  // is then copied into the editor's own field.
  if (DBGrid() || !field || LookupColumn() != lcLookupResultField || !SameFieldName(field->FieldName(), KeyField()))
    return;
  TField* own = Field();
  if (!own || !own->CanModify() || !DataLink()->Edit()) return;
  // A null key clears the result without searching.
  if (field->IsNull()) {
    own->Clear();
    return;
  }
  bool opened = false;
  TDataSet* lookup = OpenForSearch(opened);
  if (!lookup) return;
  // The lookup dataset is closed again on exit only if OpenForSearch opened it.
  auto closeAgain = Finally([&] {
    if (opened) lookup->Close();
  });
  // A key with no matching lookup row clears the result.
  if (lookup->Locate(LookupKeyField(), field->AsVariant(), {}))
    own->SetValue(lookup->FieldByName(LookupResultField())->AsVariant());
  else
    own->Clear();
}

TField* TVnDBCustomEditor::ShownField() {
  // A value lookup shows the lookup dataset's result field when it exists; otherwise the base
  // class chooses the field.
  if (!DBGrid() && LookupColumn() == lcLookupValueField) {
    TDataSet* lookup = LookupDataSet();
    if (TField* result = lookup ? lookup->FindField(LookupResultField()) : nullptr) return result;
  }
  return inherited::ShownField();
}

TAlignment TVnDBCustomEditor::DefaultAlignment() {
  TField* shown = ShownField();
  // When the shown field is not the edited field, the shown field's alignment is used.
  return shown && shown != Field() ? shown->Alignment() : inherited::DefaultAlignment();
}

bool TVnDBCustomEditor::GetUnlimited() {
  if (DBGrid()) return inherited::GetUnlimited();
  // Only a value lookup, or active pick texts, lifts the length limit.
  if (LookupActive()) return LookupColumn() == lcLookupValueField;
  if (PickDataActive()) return PickTextActive();
  return false;
}

Integer TVnDBCustomEditor::GetImageIndex() {
  if (DBGrid()) return inherited::GetImageIndex();
  Integer index = -1;
  TField* field = Field();
  // Without a field, the shown text is read as a number. A boolean field gives 1 or 0. Any other
  // field's text is read as a number, and text that is no number gives -1. The handler may then
  // change the index.
  if (!field)
    index = StrToIntDef(Trim(ShownEditText()), -1);
  else if (field->DataType() == ftBoolean)
    index = field->AsBoolean() ? 1 : 0;
  else
    index = StrToIntDef(Trim(field->Text()), -1);
  if (OnCalcImageIndex) OnCalcImageIndex(this, nullptr, index);
  return index;
}

// ---- Style and drop-down kind ----

TEditorStyle TVnDBCustomEditor::GetEditorStyle() {
  if (DBGrid()) return inherited::GetEditorStyle();
  switch (FButtonStyle) {
    case ebsEllipsis: return edsEllipsis;
    case ebsNone: return edsSimple;
    case ebsDropDown: return edsDropDown;
    case ebsDropDownMenu: return edsDropDownMenu;
    case ebsCalendar:
    // Calendar and calculator buttons open a list, so they use the list style.
    case ebsCalculator: return edsDropDownList;
    case ebsAuto: break;
  }
  const bool linkWritable = !DataLink()->ReadOnly();
  if (LookupActive()) {
    if (HasDataSource()) {
      TDataSet* dataSet = EditedDataSet();
      TField* key = dataSet ? dataSet->FindField(KeyField()) : nullptr;
      // With a data source, the list style needs a key field that can be modified, an active link
      // and a writable link.
      return key && key->CanModify() && DataLink()->Active() && linkWritable ? edsDropDownList : edsSimple;
    }
    return inherited::EditCanModify() && linkWritable ? edsDropDownList : edsSimple;
  }
  // Without a lookup, pick data or a date field gives the list style, but only on a writable link.
  if ((PickDataActive() || CalendarActive()) && linkWritable) return edsDropDownList;
  if (TField* field = Field())
    if (field->DataType() == ftReference || field->DataType() == ftDataSet) return edsEllipsis;
  return edsSimple;
}

TVnDBGridDropDownListClass TVnDBCustomEditor::GetEditorListClass() {
  if (DBGrid()) return inherited::GetEditorListClass();
  const TEditorListClasses& classes = EditorListClasses();
  switch (FButtonStyle) {
    case ebsCalendar: return classes.CalendarClass;
    case ebsCalculator: return classes.CalculatorClass;
    // The automatic style picks a class in order: lookup list, then pick list, then calendar.
    case ebsAuto:
      if (LookupActive()) return classes.DataListClass;
      if (PickDataActive()) return classes.PickListClass;
      if (CalendarActive()) return classes.CalendarClass;
      return nullptr;
    default: return nullptr;
  }
}

void TVnDBCustomEditor::UpdateContents() {
  inherited::UpdateContents();
  if (DBGrid()) return;
  // A writable editor without a window list button becomes read-only for result-field and value
  // lookups and for poDropDownList. Typing is then replaced by choosing.
  if (!DataLink()->ReadOnly() && !GetWindowListButton()) {
    const TVnLookupColumn kind = LookupColumn();
    TCustomEdit::SetReadOnly(kind == lcLookupResultField || kind == lcLookupValueField ||
                             FPickOptions.Contains(poDropDownList));
  }
  // The completion, stepping and clearing keys are enabled only for the list style, each by its
  // own option.
  const bool list = FEditorStyle == edsDropDownList;
  SetListKeys(list && FListOptions.Contains(loAutoComplete), list && FListOptions.Contains(loSelectNextValue),
              list && FListOptions.Contains(loAllowClearValue));
}

// ---- Writing a chosen value ----

void TVnDBCustomEditor::SetupListValue(const Variant& value, bool typed) {
  if (DBGrid()) {
    inherited::SetupListValue(value, typed);
    return;
  }
  const bool lookup = LookupActive();
  if (lookup && Field()) {
    TDataSet* dataSet = EditedDataSet();
    TField* key = dataSet ? dataSet->FindField(KeyField()) : nullptr;
    // A value that cannot be written is dropped without a message. The key is written, not the
    // editor's own field (a lookup field cannot be modified itself): the dataset must edit.
    if (!key || !key->CanModify() || !DataLink()->TDataLink::Edit()) return;
    // An empty string is written as text, so the key field applies its own handling of empty text.
    if (VarIsStr(value) && VarToStr(value).empty())
      key->SetText(String());
    else
      key->SetValue(value);
    return;
  }
  // Without a lookup field, the value goes through SetText, so pick values are mapped as if they
  // were typed.
  if (!EditCanModify()) return;
  SetText(CustomEditorValueText(value));
  if (typed && !lookup) SetModified(true);
}

// ---- Stepping, completing and clearing ----

bool TVnDBCustomEditor::StepLookupValue(bool forward, bool byPage) {
  TField* field = Field();
  TDataSet* dataSet = EditedDataSet();
  TField* ownKey = field && dataSet ? dataSet->FindField(KeyField()) : nullptr;
  // With a field, the current value is the key field's value, or Null when there is no key field.
  // Without a field, it is the editor's text.
  const Variant current = field ? (ownKey ? ownKey->AsVariant() : Variant(Null())) : Variant(Text());
  bool opened = false;
  TDataSet* lookup = OpenForSearch(opened);
  if (!lookup) return false;
  auto closeAgain = Finally([&] {
    if (opened) lookup->Close();
  });
  TField* key = lookup->FindField(LookupKeyField());
  if (key && !lookup->IsEmpty()) {
    // A Null value, or an unsearchable text, is not searched, so stepping starts from the unfound
    // position.
    const bool searchable = !VarIsNull(current) && (field || CanLocate(VarToStr(current)));
    const bool found = searchable && lookup->Locate(key->FieldName(), current, {});
    // The cursor moves one row, or one page of drop-down rows, from the found row.
    StepLookupRecord(lookup, found, forward, byPage, StepPageRows(FDropDownRows));
    SetupListValue(key->AsVariant(), false);
  }
  SelectAll();
  return true;
}

bool TVnDBCustomEditor::StepPickData(bool forward, bool byPage) {
  // The texts and the values may differ in length: stepping stays within both.
  const Integer count = std::min(PickData()->Count(), PickListActive() ? FPickList->Count() : 0);
  if (count == 0) return false;
  const Integer index = StepPickIndex(PickIndex(), count, forward, byPage, StepPageRows(FDropDownRows));
  SetupListValue(FPickList->Strings(index), false);
  SelectAll();
  return true;
}

bool TVnDBCustomEditor::SelectNextItem(bool forward, bool byPage) {
  if (DBGrid()) return inherited::SelectNextItem(forward, byPage);
  if (LookupActive()) return StepLookupValue(forward, byPage);
  if (PickDataActive()) return StepPickData(forward, byPage);
  return false;
}

bool TVnDBCustomEditor::SelectListItem(const String& prefix) {
  if (DBGrid()) return inherited::SelectListItem(prefix);
  if (prefix.empty()) return false;
  const Integer prefixLength = Length(prefix);
  auto selectTail = [&] {
    SetSelStart(prefixLength);
    SetSelLength(Length(ShownText()) - prefixLength);
  };
  // When the shown text already starts with the prefix, only the rest of the text is selected, and
  // nothing is written.
  if (SameFieldText(Copy(ShownText(), 1, prefixLength), prefix)) {
    selectTail();
    return true;
  }
  if (LookupActive()) {
    bool opened = false;
    TDataSet* lookup = OpenForSearch(opened);
    if (!lookup) return false;
    auto closeAgain = Finally([&] {
      if (opened) lookup->Close();
    });
    String key;
    // The prefix is matched against the result field, and the key of the matching row becomes the
    // value.
    if (!LocateLookupPrefix(lookup, LookupResultField(), LookupKeyField(), prefix, key)) return false;
    SetupListValue(key, true);
    selectTail();
    return true;
  }
  String completed;
  if (!PickDataActive() || !CompletePickItem(PickData(), prefix, completed)) return false;
  SetupListValue(completed, true);
  selectTail();
  return true;
}

bool TVnDBCustomEditor::ClearListValue() {
  if (DBGrid()) return inherited::ClearListValue();
  const TVnLookupColumn kind = LookupActive() ? LookupColumn() : lcNotDefined;
  // Only editors whose value is chosen from a list can be cleared this way.
  const bool listEditor = kind == lcLookupField || kind == lcLookupResultField || kind == lcLookupValueField ||
                          (PickDataActive() && FPickOptions.Contains(poDropDownList));
  if (!listEditor) return false;
  const Integer length = Length(ShownText());
  // The value is cleared only when the whole text is selected, but true is returned either way, so
  // the key is treated as handled.
  if (length > 0 && SelStart() == 0 && SelLength() == length) SetupListValue(String(), false);
  return true;
}

}  // namespace VnDBEditor
