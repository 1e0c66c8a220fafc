// TVnDBGridEditor's values: writing a chosen value, completing typed text from the lookup
// dataset or the pick list, stepping through the values, clearing a list value, and the keys
// that drive them.
#include <algorithm>

#include "editors/ListStepping.h"
#include "editors/ListTypeAhead.h"
#include "editors/VnDBEditor.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Keys.h"

namespace VnDBEditor {

namespace {

bool GridEditorListKind(TVnLookupColumn kind) {
  return kind == lcLookupField || kind == lcLookupResultField || kind == lcLookupValueField;
}

// The text of a value, Null giving the empty text.
String GridEditorValueText(const Variant& value) { return VarIsNull(value) ? String() : VarToStr(value); }

}  // namespace

// ---- Writing ----

void TVnDBGridEditor::SetupListValue(const Variant& value, bool typed) {
  TVnCustomDBGrid* grid = DBGrid();
  if (!grid || !FColumn) return;
  TVnCustomDBGrid* parent = ParentGrid();
  const TVnLookupColumn kind = FColumn->LookupColumn();
  if (GridEditorListKind(kind) || (!parent && kind == lcLookupKeyField)) {
    TField* field = FColumn->Field();
    TDataSet* dataSet = field ? field->DataSet() : nullptr;
    TField* keyField = dataSet ? dataSet->FindField(FColumn->KeyField()) : nullptr;
    if (!keyField || !keyField->CanModify() || !grid->DataLink()->Edit()) return;
    if (VarIsStr(value) && VarToStr(value).empty())
      keyField->SetText("");
    else
      keyField->SetValue(value);
    return;
  }
  const String text = GridEditorValueText(value);
  if (parent) {
    if (typed) {
      // The edit keeps its own text: it is set as the user's typing would set it.
      SetText(text);
      SetModified(true);
      parent->SetEditText(parent->Col(), parent->Row(), text);
    } else if (EditCanModify()) {
      FColumn->SetEditText(text);
      // The column keeps the grid from reloading the editor while the list closes it; a value
      // stepped to shows at once.
      const String shown = FColumn->EditText();
      if (Text() != shown) SetText(shown);
    }
  } else if (EditCanModify()) {
    SetText(text);
    if (typed) SetModified(true);
  }
}

// ---- Lookup dataset of the editing session ----

TDataSet* TVnDBGridEditor::OpenLookupDataSet(TVnColumn* column) {
  TDataSet* dataSet = column->LookupDataSet();
  if (!dataSet) return nullptr;
  if (!dataSet->Active()) {
    // Opened once for this cell's editing session, not once per key.
    dataSet->Open();
    if (!FOpenedLookup) {
      FOpenedLookup = dataSet;
      dataSet->FreeNotification(this);
    }
  }
  return dataSet;
}

void TVnDBGridEditor::ReleaseLookupDataSet() {
  TDataSet* dataSet = FOpenedLookup;
  FOpenedLookup = nullptr;
  if (!dataSet) return;
  dataSet->RemoveFreeNotification(this);
  dataSet->Close();
}

// ---- Auto-complete ----

bool TVnDBGridEditor::SelectListItem(const String& prefix) {
  if (!FColumn || prefix.empty()) return false;
  // Only a lookup or a pick list has values to complete from. A calendar or a calculator column
  // has just the cell's own value: matching the typed character against it would swallow the
  // character whenever the value happens to begin with it.
  if (!FColumn->LookupActive() && !FColumn->PickDataActive()) return false;
  const Integer prefixLength = Length(prefix);
  auto selectTail = [&] {
    SetSelStart(prefixLength);
    SetSelLength(Length(Text()) - prefixLength);
  };
  if (SameFieldText(Copy(Text(), 1, prefixLength), prefix)) {
    selectTail();
    return true;
  }
  if (FColumn->LookupActive()) {
    TDataSet* lookup = OpenLookupDataSet(FColumn);
    if (!lookup) return false;
    String key;
    if (!LocateLookupPrefix(lookup, FColumn->LookupResultField(), FColumn->LookupKeyField(), prefix, key)) return false;
    SetupListValue(key, true);
    selectTail();
    return true;
  }
  String completed;
  if (!FColumn->PickDataActive() || !CompletePickItem(FColumn->PickData(), prefix, completed)) return false;
  SetupListValue(completed, true);
  selectTail();
  return true;
}

bool TVnDBGridEditor::AutoComplete(Char& key) {
  if (GetWindowListButton()) {
    const Cardinal now = GetTickCount();
    if (SelStart() != 0 && now - FSearchTick > 2000) SetSelStart(0);
    FSearchTick = now;
  }
  TVnCustomDBGrid* grid = ParentGrid();
  if (grid && !grid->CanEditShow()) return false;
  // Asking whether the text can change puts the dataset into edit: control keys (Enter, Esc)
  // complete nothing and must not start an edit.
  if (key != 8 && key < 32) return false;
  const bool canModify = !ReadOnly() && EditCanModify();
  if (key == 8) {
    if (canModify || SelStart() == 0) return false;
    // The typed prefix shortens while the completed tail stays selected.
    const Integer end = SelStart() + SelLength();
    const Integer start = SelStart() - 1;
    SetSelStart(start);
    if (end > start + 1 || SelLength() > 0) SetSelLength(end - start);
    key = 0;
    return true;
  }
  const Integer length = Length(Text());
  if (canModify && SelLength() == 0 && SelStart() != length) return false;
  const String prefix = Copy(Text(), 1, SelStart()) + String(ToUtf8(std::u32string(1, key)));
  if (!SelectListItem(prefix)) return false;
  key = 0;
  return true;
}

// ---- Stepping ----

bool TVnDBGridEditor::StepLookup(TVnColumn* column, bool forward, bool byPage) {
  TField* field = column->Field();
  TDataSet* own = field ? field->DataSet() : nullptr;
  TField* ownKey = own ? own->FindField(column->KeyField()) : nullptr;
  const Variant current = ownKey ? ownKey->AsVariant() : Null();
  TDataSet* lookup = OpenLookupDataSet(column);
  if (!lookup) return false;
  TField* key = lookup->FindField(column->LookupKeyField());
  if (key && !lookup->IsEmpty()) {
    const bool found = !VarIsNull(current) && lookup->Locate(key->FieldName(), current, {});
    StepLookupRecord(lookup, found, forward, byPage, StepPageRows(column->DropDownRows()));
    SetupListValue(key->AsVariant(), false);
  }
  SelectAll();
  return true;
}

bool TVnDBGridEditor::StepPickList(TVnColumn* column, bool forward, bool byPage) {
  TStrings* texts = column->PickData();
  TStrings* values = column->PickList();
  // The texts and the values may differ in length: stepping stays within both.
  const Integer count = std::min(texts ? texts->Count() : 0, values ? values->Count() : 0);
  if (count == 0) return false;
  const Integer index =
      StepPickIndex(texts->IndexOf(Text()), count, forward, byPage, StepPageRows(column->DropDownRows()));
  SetupListValue(values->Strings(index), false);
  SelectAll();
  return true;
}

bool TVnDBGridEditor::SelectNextItem(bool forward, bool byPage) {
  if (!FColumn) return false;
  if (FColumn->LookupActive()) return StepLookup(FColumn, forward, byPage);
  if (FColumn->PickDataActive()) return StepPickList(FColumn, forward, byPage);
  return false;
}

// ---- Clearing ----

bool TVnDBGridEditor::ClearListValue() {
  if (!FColumn) return false;
  const bool listColumn = GridEditorListKind(FColumn->LookupColumn()) ||
                          (FColumn->PickDataActive() && FColumn->PickOptions().Contains(poDropDownList));
  if (!listColumn) return false;
  const Integer length = Length(Text());
  if (length > 0 && SelStart() == 0 && SelLength() == length) SetupListValue(String(), false);
  return true;
}

// ---- Keys ----

void TVnDBGridEditor::KeyDown(Word& key, TShiftState shift) {
  const bool altCtrl = shift.Contains(ssAlt) || shift.Contains(ssCtrl);
  if (FEditorStyle == edsDropDownList && !altCtrl) {
    if ((key == VK_ADD || key == VK_SUBTRACT) && FSelectNextValue) {
      if (SelectNextItem(key == VK_ADD, false)) {
        RemovePendingChar();
        key = 0;
        return;
      }
    } else if (key == VK_DELETE && FAllowClearValue && ClearListValue()) {
      return;
    }
  }
  // Ctrl+F is the grid's search also while a cell is being edited (a click on the current cell
  // opens its editor): the search bar opens and takes what the user types next.
  if (key == 'F' && shift == TShiftState{ssCtrl} && !FActiveList) {
    TVnCustomDBGrid* grid = ParentGrid();
    if (grid && grid->Search()->Active()) {
      key = 0;
      grid->ShowSearchPanel();
      return;
    }
  }
  inherited::KeyDown(key, shift);
}

void TVnDBGridEditor::KeyPress(Char& key) {
  if (FAutoComplete) AutoComplete(key);
  TVnCustomDBGrid* grid = ParentGrid();
  if (grid && !grid->EditorMode() && key == 27) key = 0;
  if (key != 0) inherited::KeyPress(key);
  if (grid && !grid->EditorMode()) grid->AutoDropDownState(-1);
}

void TVnDBGridEditor::DblClick() {
  if (FSelectNextValue && SelectNextItem(true, false)) return;
  inherited::DblClick();
}

}  // namespace VnDBEditor
