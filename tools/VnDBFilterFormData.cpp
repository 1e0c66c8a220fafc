// TVnDBGridFilterForm: loading the column's values and the form's saved state, the reactions
// to the user's changes, and the list buttons and drop-downs of the editors.
#include <malloc.h>

#include <algorithm>

#include "grid/model/DataSetWalk.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/BusyCursor.h"
#include "tools/VnDBFilterForm.h"

namespace VnDBFilter {

using VnDBEditor::ebsAuto;

namespace {

// Set while one change of the form sets other controls, so that they do not drop the period.
bool FilterFormChanging = false;

bool IsPeriodFieldType(TFieldType type) {
  switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset: return true;
    default: return false;
  }
}

// The clauses a field type offers.
TVnDBGridFilterClauses ClausesOfType(TFieldType type) {
  const TVnDBGridFilterClauses compare{fcNoFilter, fcIsEqual, fcIsNotEqual, fcIsGreaterThen, fcIsGreaterThenOrEqual,
                                       fcIsLessThen, fcIsLessThenOrEqual, fcIsOnTheList, fcIsNotOnTheList,
                                       fcIsEmpty, fcIsNotEmpty};
  switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftGuid: case ftFixedWideChar:
      return AllFilterClauses;
    case ftSmallint: case ftInteger: case ftAutoInc: case ftLargeint: case ftShortint: case ftWord: case ftLongWord:
    case ftByte: case ftFloat: case ftCurrency: case ftExtended: case ftSingle: case ftBCD: case ftFMTBcd:
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset:
      return compare;
    case ftBoolean:
      return {fcNoFilter, fcIsEqual, fcIsNotEqual, fcIsEmpty, fcIsNotEmpty};
    case ftMemo: case ftFmtMemo: case ftWideMemo:
      return TVnDBGridFilterClauses::FromMask((1u << (fcIsLessThenOrEqual + 1)) - 1) + fcIsEmpty + fcIsNotEmpty;
    default:
      return {fcNoFilter, fcIsEmpty, fcIsNotEmpty};
  }
}

bool IsListClauseText(const String& text) {
  const Integer clause = StrToIntDef(text, 0);
  return clause == fcIsOnTheList || clause == fcIsNotOnTheList;
}

}  // namespace

// ---- Opening and closing ----

// The form is not on the screen yet while it is being shown: the first values list becomes the
// control that takes the focus when it is.
void TVnDBGridFilterForm::FormOpen(TObject*) {
  // Only a visible, enabled control can be made the active one, so a hidden or disabled first
  // values list leaves the focus where it is.
  if (FValuesList1->Visible() && FValuesList1->Enabled()) SetActiveControl(FValuesList1);
}

// Closing runs both updates with false: the data side saves the state when OK was pressed and
// releases the lists before the view is updated.
void TVnDBGridFilterForm::FormClose(TObject*, TCloseAction&) {
  UpdateFormData(false);
  UpdateFormView(false);
}

// With opening true this wires the values lists and the period list to their data, fills them and
// loads the saved state. With false it saves on OK and releases everything. Without a grid, a
// column or a field, both ways return at once.
void TVnDBGridFilterForm::UpdateFormData(bool opening) {
  TField* field = GetFilterField();
  if (!FDBGrid || !FColumn || !field) return;
  const bool periods = IsPeriodFieldType(field->DataType());
  if (opening) {
    // Incremental search is on if either the grid's filter options or the column's list options
    // ask for it.
    const bool incremental = FDBGrid->FilterGrid()->Options().Contains(foIncrementalList) ||
                             FColumn->ListOptions().Contains(loIncrementalList);
    const bool keysShown = ShowsKeysBesideTexts();
    for (TVnDBEditor* values : {FValuesList1, FValuesList2}) {
      values->SetLookupDataSet(FFilterData);
      values->SetLookupKeyField(FFilterData->KeyFieldName());
      // For lookup columns each row shows the key and the text side by side ("Key;List");
      // otherwise only the text shows.
      values->SetLookupListFields(keysShown ? FFilterData->KeyFieldName() + ";" + FFilterData->ListFieldName()
                                            : FFilterData->ListFieldName());
      values->SetLookupResultField(FFilterData->KeyFieldName());
      values->SwitchListOptions({loIncrementalList}, incremental);
    }
    // Only date and time fields get the period list, and it is shown as a tree built on ID and
    // ParentID.
    if (periods) {
      FPeriodList->SetVisible(true);
      FPeriodList->SetLookupDataSet(GetPeriodData());
      FPeriodList->SetLookupKeyField("ID");
      FPeriodList->SetLookupListFields("ItemName");
      FPeriodList->SetLookupResultField("ItemName");
      FPeriodList->SetLookupParentField("ParentID");
      FPeriodList->SetLookupTreeViewField("ItemName");
      FPeriodList->SwitchListOptions({loTreeViewCellExpand}, true);
      LoadPeriodData();
      GetPeriodData()->Open();
    }
    // The lines are loaded before the data set opens, and the saved texts are set only after that,
    // so the editors can find their values in open data.
    LoadFilterData();
    FFilterData->Open();
    LoadFilterForm();
    return;
  }
  // SaveFilterForm raises on a refused value or expression, and then none of the releasing steps
  // below run.
  if (ModalResult() == mrOk) SaveFilterForm();
  FFilterData->Close();
  FFilterDataList->Clear();
  if (periods) {
    GetPeriodData()->Close();
    GetPeriodDataList()->Clear();
    FPeriodList->SetLookupDataSet(nullptr);
  }
  FValuesList1->SetLookupDataSet(nullptr);
  FValuesList2->SetLookupDataSet(nullptr);
  // The lines and the column read for them (up to a line per record) leave as much freed memory
  // in the heap: it goes back to the system rather than staying with the process.
  malloc_trim(0);
}

// ---- The column's values ----

String TVnDBGridFilterForm::GetFilterOrder(const Variant& value) { return FilterOrderKey(value); }

// The column's distinct values, one line each. With LoadAllItems the grid's own filter is off
// for the scan; it goes back to what it was afterwards, also after a failure.
void TVnDBGridFilterForm::LoadFilterData() {
  // The field sizes start from the default before each scan and are widened after it to the
  // longest key and item found.
  FFilterData->SetKeyFieldSize(TVnDBFilterData::DefaultFieldSize);
  FFilterData->SetListFieldSize(TVnDBFilterData::DefaultFieldSize);
  FFilterDataList->Clear();
  TField* field = FColumn ? FColumn->Field() : nullptr;
  TDataSet* dataSet = FDBGrid ? FDBGrid->DataLink()->DataSet() : nullptr;
  // A missing field, a refused field type, or an absent or closed data set leaves the list empty.
  if (!field || FilterValuesRefused(field->DataType()) || !dataSet || !dataSet->Active()) return;
  TField* key = dataSet->FieldByName(FColumn->KeyField());
  TField* ordered = field;
  // A lookup-value column takes its sort order from the lookup data set's result field rather than
  // from the grid's field.
  if (FColumn->LookupColumn() == lcLookupValueField && FColumn->LookupDataSet())
    ordered = FColumn->LookupDataSet()->FieldByName(FColumn->LookupResultField());

  // The ticked-first rule: values named in a saved list clause sort first.
  String ticked;
  TStrings* state = FColumn->FilterData();
  // Ticked values can sort first only when the column holds a saved state.
  const bool checkedFirst = CheckedFirst && state->Count() > 0;
  if (checkedFirst) {
    // ticked joins the first list's text, the delimiter and the second list's text, and only
    // clause texts that are list clauses count.
    if (IsListClauseText(state->Values("ClauseList1Text")))
      ticked = state->Values("ValuesList1Text") + CharToString(GetDelimiterChar());
    if (IsListClauseText(state->Values("ClauseList2Text"))) ticked += state->Values("ValuesList2Text");
  }

  // The busy cursor stays until the method returns.
  const TBusyCursor busy;
  TFilterValueCollector values;
  {
    TVnDBGridFilter* gridFilter = FDBGrid->FilterGrid();
    // The inner block ends the walk and restores the grid's filter before the lines are sized and
    // moved.
    TVnDataSetWalk walk(dataSet, FDBGrid);
    const bool wasFiltered = gridFilter->Filtered();
    if (LoadAllItems) gridFilter->SetFiltered(false);
    // Finally runs when the block is left, so the grid's Filtered flag is restored even when the
    // scan raises.
    auto restoreFiltered = Finally([&] {
      if (LoadAllItems) gridFilter->SetFiltered(wasFiltered);
    });
    ForEachColumnValue(dataSet, FColumn, key, ordered, [&](const TColumnValue& value) {
      // An empty value is listed under SEmptyFilterItem so that it can still be picked.
      String item = value.Item.empty() ? SEmptyFilterItem : value.Item;
      String sortKey = GetFilterOrder(value.Order);
      // The prefix is "0" for a ticked key and "1" otherwise. For example, with ticked "A,B" the
      // key B sorts under "0" plus its order key. The test is a substring search in the joined
      // text.
      if (checkedFirst) sortKey.insert(0, Pos(value.Key, ticked) > 0 ? "0" : "1");
      if (value.Distinct)
        values.AddUnmerged(sortKey, item, value.Key);
      else
        values.Add(sortKey, item, value.Key);
    });
  }
  // Neither size ever drops below DefaultFieldSize.
  FFilterData->SetKeyFieldSize(std::max(TVnDBFilterData::DefaultFieldSize, values.MaxKeyLength()));
  FFilterData->SetListFieldSize(std::max(TVnDBFilterData::DefaultFieldSize, values.MaxItemLength()));
  // The collected lines go to FFilterDataList, which feeds FFilterData when it opens.
  values.MoveTo(FFilterDataList);
}

// ---- The saved state ----

void TVnDBGridFilterForm::LoadFilterForm() {
  TField* field = GetFilterField();
  if (!field || !FColumn) return;
  // The clause lists offer only the clauses that the field's type allows.
  SetFilterClauses(ClausesOfType(field->DataType()));
  TStrings* state = FColumn->FilterData();
  // Without a saved state the first clause list takes pick index 1 and the period is "0".
  if (state->Count() == 0) {
    FClauseList1->SetPickIndex(1);
    FPeriodList->SetText("0");
    return;
  }
  FClauseList1->SetText(state->Values("ClauseList1Text"));
  FClauseList2->SetText(state->Values("ClauseList2Text"));
  FValuesList1->SetText(state->Values("ValuesList1Text"));
  FValuesList2->SetText(state->Values("ValuesList2Text"));
  FPeriodList->SetText(state->Values("PeriodListText"));
  // A flag is true only for the text "1". A missing or non-numeric entry uses the default.
  auto flag = [&](const char* name, Integer defaultValue) {
    return StrToIntDef(state->Values(name), defaultValue) == 1;
  };
  // The defaults make AND checked, OR unchecked and NOT unchecked.
  FRadioButton1->SetChecked(flag("RadioButton1Checked", 1));
  FRadioButton2->SetChecked(flag("RadioButton2Checked", 0));
  FNOTCheckBox->SetChecked(flag("NOTCheckBoxChecked", 0));
}

// ---- Reactions ----

void TVnDBGridFilterForm::AdjustValuesList(TVnDBEditor* valuesList, TListButton* listButton, Integer clause) {
  // LIKE clauses turn auto-completion off so that partial texts stay as typed. List clauses turn
  // on multiple selection.
  valuesList->SwitchListOptions({loAutoComplete}, clause < fcContains || clause > fcDoesNotEndWith);
  valuesList->SwitchListOptions({loMultiSelectList}, clause == fcIsOnTheList || clause == fcIsNotOnTheList);
  // The list button shows only for single-value comparisons, and only when its style is not
  // ebsAuto. Empty and not-empty take no value, so their values list is hidden.
  listButton->SetVisible(clause < fcIsOnTheList && FListButtonStyle != ebsAuto);
  valuesList->SetVisible(clause != fcIsEmpty && clause != fcIsNotEmpty);
}

void TVnDBGridFilterForm::ListChanged(TObject* sender) {
  if (sender == FClauseList1 || sender == FClauseList2) {
    if (sender == FClauseList1) AdjustValuesList(FValuesList1, FListButton1, ClauseOf(FClauseList1));
    else AdjustValuesList(FValuesList2, FListButton2, ClauseOf(FClauseList2));
    // The wildcard hints show while either clause is a LIKE clause.
    auto isLike = [](Integer clause) { return clause >= fcContains && clause <= fcDoesNotEndWith; };
    const bool hints = isLike(ClauseOf(FClauseList1)) || isLike(ClauseOf(FClauseList2));
    FHintLabel1->SetVisible(hints);
    FHintLabel2->SetVisible(hints);
  }
  // A change made from here would come back through this handler. The flag keeps that inner call
  // from saving or resetting the period again.
  if (FilterFormChanging) return;
  FilterFormChanging = true;
  auto clearFlag = Finally([] { FilterFormChanging = false; });
  // Choosing a period saves it into the values. Any other change sets the period list back to "0",
  // the same text it gets when there is no saved state.
  if (sender == FPeriodList) SavePeriodData();
  else FPeriodList->SetText("0");
}

void TVnDBGridFilterForm::ListButtonClick(TObject* sender) {
  // A sender other than the two list buttons does nothing.
  TVnDBEditor* values = sender == FListButton1 ? FValuesList1 : sender == FListButton2 ? FValuesList2 : nullptr;
  if (!values) return;
  // The button style is switched to FListButtonStyle only for this one drop-down; ListCloseUp
  // switches it back to ebsAuto.
  values->SetButtonStyle(FListButtonStyle);
  values->SetFocus();
  values->DropDown();
}

// After the calendar or calculator the button opens the list of values again.
void TVnDBGridFilterForm::ListCloseUp(TObject* sender, TObject*, Variant&, bool&) {
  if (sender == FValuesList1 || sender == FValuesList2) static_cast<TVnDBEditor*>(sender)->SetButtonStyle(ebsAuto);
}

void TVnDBGridFilterForm::ListDropDown(TObject* sender, TObject* list) {
  // The list may be another kind of control or have no popup, and then the drop-down keeps its own
  // look.
  auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(list);
  if (!host || !host->PopupList()) return;
  VnDBDropDown::TVnDBPopupList* popup = host->PopupList();
  if (sender == FValuesList1 || sender == FValuesList2) {
    // The values lists take both the alignment and the animation. The clause lists take the
    // animation and the default stripe colour.
    popup->ListAlignment = ListAlignment;
    popup->ListAnimation = ListAnimation;
  } else if (sender == FClauseList1 || sender == FClauseList2) {
    popup->ListAnimation = ListAnimation;
    popup->SetStripeColor(clDefault);
  }
}

}  // namespace VnDBFilter
