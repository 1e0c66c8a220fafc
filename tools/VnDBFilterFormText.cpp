// TVnDBGridFilterForm: the clauses, the values as literals of the field's type and the filter
// expression built from them.
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StringList.h"
#include "tools/VnDBFilterForm.h"

namespace VnDBFilter {

// Both tables are indexed by clause number, and entry 0 stands for no filter.
String SFilterCaption[17] = {"",
                             "contains",
                             "does not contain",
                             "starts from",
                             "does not start from",
                             "ends with",
                             "does not end with",
                             "is equal",
                             "is not equal",
                             "is greater then",
                             "is greater then or equal",
                             "is less then",
                             "is less then or equal",
                             "is on the list",
                             "is not on the list",
                             "is empty",
                             "is not empty"};
// In the formats %0 is the field name, %1 the value and %2 the wildcard "%". For example,
// "contains" on Name with ab gives Name LIKE '%ab%'.
String SFilterFormat[17] = {"",
                            "%0:s LIKE '%2:s%1:s%2:s'",
                            "NOT %0:s LIKE '%2:s%1:s%2:s'",
                            "%0:s LIKE '%1:s%2:s'",
                            "NOT %0:s LIKE '%1:s%2:s'",
                            "%0:s LIKE '%2:s%1:s'",
                            "NOT %0:s LIKE '%2:s%1:s'",
                            "%0:s = %1:s",
                            "%0:s <> %1:s",
                            "%0:s > %1:s",
                            "%0:s >= %1:s",
                            "%0:s < %1:s",
                            "%0:s <= %1:s",
                            "%0:s IN (%1:s)",
                            "NOT %0:s IN (%1:s)",
                            "%0:s IS NULL",
                            "%0:s IS NOT NULL"};
// ADO data sets get these two forms in place of IS NULL and IS NOT NULL.
String SADOFilterFormat15 = "%0:s = NULL";
String SADOFilterFormat16 = "%0:s <> NULL";
String SFilterFormCaption = "Select filter";
String STitleLabelCaption = "Show the rows in which the field %s";
String SHintLabelCaption1 = "Symbol %s replaces any character";
String SHintLabelCaption2 = "Symbol %s replaces any text string";
// Only the second wildcard goes into expressions; the first appears in the hint text alone.
Char SWildcardCharacter1 = U'_';
Char SWildcardCharacter2 = U'%';
String SRadioButtonCaption1 = "AND";
String SRadioButtonCaption2 = "OR";
String SNOTCheckBoxCaption = "Reverse filter conditions";
String SCalendarButtonHint = "Show calendar";
String SCalculatorButtonHint = "Show calculator";
String SInvalidFilterExpression = "Invalid filter expression: %s";
String SInvalidFilterValue = "Invalid filter value: %s";
// This is the decimal separator for ADO and FDX filters, and for other data sets when the grid
// does not ask for the locale's.
Char SFilterDecimalSeparator = U'.';
// Each list ends every class name with a dot.
String ADOClassNames = "TADOTable.TADOQuery.TADODataSet.";
String BDEClassNames = "TTable.TQuery.";
String CDSClassNames =
    "TClientDataSet.TSimpleDataSet.TBDEClientDataSet.TIBClientDataSet.TSQLClientDataSet.TpFIBClientDataSet.";
String FDXClassNames = "TFDTable.TFDQuery.TFDMemTable.TADTable.TADQuery.TADMemTable.";

// The family is found by the exact class name only, checked against ADO, BDE, CDS and FDX in that
// order. A descendant class with another name falls to dfOther.
TFilterDataSetFamily FilterDataSetFamily(const TDataSet* dataSet) {
  if (!dataSet) return dfOther;
  const String name = dataSet->ClassName();
  if (Pos(name, ADOClassNames) > 0) return dfADO;
  if (Pos(name, BDEClassNames) > 0) return dfBDE;
  if (Pos(name, CDSClassNames) > 0) return dfCDS;
  if (Pos(name, FDXClassNames) > 0) return dfFDX;
  return dfOther;
}

namespace {

// Text types include the memo types; GetDelimiterChar leaves the memos out.
bool IsTextType(TFieldType type) {
  switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftGuid: case ftFixedWideChar:
    case ftMemo: case ftFmtMemo: case ftWideMemo:
      return true;
    default:
      return false;
  }
}

bool IsDateTimeType(TFieldType type) {
  switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset: return true;
    default: return false;
  }
}

bool IsFloatType(TFieldType type) {
  switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: case ftExtended: case ftSingle: return true;
    default: return false;
  }
}

bool IsIntegerType(TFieldType type) {
  switch (type) {
    case ftSmallint: case ftInteger: case ftAutoInc: case ftLargeint: case ftShortint: case ftWord:
    case ftLongWord: case ftByte:
      return true;
    default:
      return false;
  }
}

bool IsListClause(Integer clause) { return clause == fcIsOnTheList || clause == fcIsNotOnTheList; }
bool IsLikeClause(Integer clause) { return clause >= fcContains && clause <= fcDoesNotEndWith; }
bool TakesNoValue(Integer clause) { return clause == fcNoFilter || clause == fcIsEmpty || clause == fcIsNotEmpty; }

// The pieces of text between the separators (one piece for a text without any).
std::vector<String> Pieces(const String& text, const String& separator) {
  std::vector<String> pieces;
  String rest = text;
  for (Integer at = Pos(separator, rest); at > 0; at = Pos(separator, rest)) {
    pieces.push_back(Copy(rest, 1, at - 1));
    // The rest after the separator is copied on, so the loop ends once no separator remains.
    rest = Copy(rest, at + Length(separator), MaxInt);
  }
  pieces.push_back(rest);
  return pieces;
}

// Inner quotes are doubled: O'Brien becomes 'O''Brien'.
String Quoted(const String& text) { return "'" + StringReplace(text, "'", "''", {rfReplaceAll}) + "'"; }

// DatabaseError raises, so this never returns.
[[noreturn]] void RaiseInvalidValue(const String& text) { DatabaseError(Format(SInvalidFilterValue, {text})); }

// The items of a list value. A space delimiter also takes a comma with spaces around it (the
// decimal comma of the locale keeps its digits together: "1,5, 2,5" lists 1,5 and 2,5); items
// are trimmed.
std::vector<String> ListItems(const String& text, Char delimiter) {
  std::vector<String> items;
  if (delimiter == U' ') {
    // For example, "1,5, 2,5" becomes "1,5 2,5" and splits into 1,5 and 2,5. Empty pieces from
    // repeated spaces are dropped.
    String s = StringReplace(StringReplace(text, " ,", " ", {rfReplaceAll}), ", ", " ", {rfReplaceAll});
    for (const String& item : Pieces(s, " "))
      if (!item.empty()) items.push_back(item);
    return items;
  }
  // Other delimiters trim each item but keep the empty ones.
  for (const String& item : Pieces(text, CharToString(delimiter))) items.push_back(Trim(item));
  return items;
}

}  // namespace

TFilterDataSetFamily TVnDBGridFilterForm::Family() {
  // Without a grid or a data set, the family is dfOther.
  return FDBGrid && FDBGrid->DataLink()->DataSet() ? FilterDataSetFamily(FDBGrid->DataLink()->DataSet()) : dfOther;
}

TField* TVnDBGridFilterForm::GetFilterField() {
  if (!FColumn || !FDBGrid || !FDBGrid->DataLink()->DataSet()) return nullptr;
  // The field is looked up by the column's KeyField name in the grid's data set.
  return FDBGrid->DataLink()->DataSet()->FieldByName(FColumn->KeyField());
}

String TVnDBGridFilterForm::GetFilterFieldName() {
  TField* field = GetFilterField();
  if (!field) return String();
  const String& name = field->FieldName();
  // A name with a space is bracketed: Order Date becomes [Order Date].
  return Pos(" ", name) > 0 ? "[" + name + "]" : name;
}

Char TVnDBGridFilterForm::GetDelimiterChar() {
  TField* field = GetFilterField();
  if (!field) return U',';
  const TFieldType type = field->DataType();
  // Non-memo text fields use the column's delimiter. Floats under a decimal-comma locale use a
  // space so that "1,5" stays one item. Everything else, including no field, uses a comma.
  if (IsTextType(type) && type != ftMemo && type != ftFmtMemo && type != ftWideMemo)
    return FColumn->DelimiterChar();
  if (IsFloatType(type) && FormatSettings.DecimalSeparator == U',') return U' ';
  return U',';
}

Char TVnDBGridFilterForm::GetDecimalSeparator() {
  switch (Family()) {
    // BDE and CDS take the locale's separator, and ADO and FDX always take
    // SFilterDecimalSeparator. Others follow the grid's DecimalSeparator option.
    case dfBDE: case dfCDS: return FormatSettings.DecimalSeparator;
    case dfADO: case dfFDX: return SFilterDecimalSeparator;
    default:
      return FDBGrid && FDBGrid->FilterGrid()->DecimalSeparator() ? FormatSettings.DecimalSeparator
                                                                   : SFilterDecimalSeparator;
  }
}

TVnDBGridFilterClauses TVnDBGridFilterForm::GetFilterClauses() {
  // The grid's clauses lose those that the family's filters cannot express; BDE keeps no LIKE or
  // list clause at all.
  TVnDBGridFilterClauses clauses = FDBGrid ? FDBGrid->FilterGrid()->Clauses() : AllFilterClauses;
  switch (Family()) {
    case dfADO:
      return clauses - TVnDBGridFilterClauses{fcDoesNotContain, fcDoesNotStartFrom, fcEndsWith, fcDoesNotEndWith,
                                              fcIsOnTheList, fcIsNotOnTheList};
    case dfBDE:
      return clauses - TVnDBGridFilterClauses{fcContains, fcDoesNotContain, fcStartsFrom, fcDoesNotStartFrom,
                                              fcEndsWith, fcDoesNotEndWith, fcIsOnTheList, fcIsNotOnTheList};
    default:
      return clauses;
  }
}

// A value becomes a literal of the field's type: the value is read as that type and written
// back in one canonical form, so no typed character reaches the expression except inside
// quotes (where quotes are doubled).
void TVnDBGridFilterForm::CheckFilterText(TVnDBGridFilterClause clause, String& text) {
  TField* field = GetFilterField();
  // Clauses without a value, or no field, leave an empty value.
  if (!field || TakesNoValue(clause)) {
    text.clear();
    return;
  }
  const TFieldType type = field->DataType();
  if (IsLikeClause(clause)) {
    // LIKE works only on text fields. Only the quotes are doubled here, because the format adds
    // the surrounding quotes and wildcards.
    if (!IsTextType(type)) RaiseInvalidValue(text);
    text = StringReplace(text, "'", "''", {rfReplaceAll});
    return;
  }
  const Char decimal = GetDecimalSeparator();
  // Each value is parsed as the field's type and written again: text is quoted, dates and times
  // are quoted in the locale's form, and integers are rewritten as plain digits.
  auto literal = [&](const String& value) -> String {
    if (IsTextType(type)) return Quoted(value);
    if (IsDateTimeType(type)) {
      TDateTime moment = 0;
      if (type == ftDate) {
        if (!TryStrToDate(value, moment)) RaiseInvalidValue(value);
        return Quoted(DateToStr(moment));
      }
      if (type == ftTime) {
        if (!TryStrToTime(value, moment)) RaiseInvalidValue(value);
        return Quoted(TimeToStr(moment));
      }
      if (!TryStrToDateTime(value, moment)) RaiseInvalidValue(value);
      return Quoted(DateTimeToStr(moment));
    }
    if (IsIntegerType(type)) {
      Int64 number = 0;
      if (!TryStrToInt64(value, number)) RaiseInvalidValue(value);
      return IntToStr(number);
    }
    if (IsFloatType(type)) {
      Extended number = 0;
      if (!TryStrToFloat(value, number)) RaiseInvalidValue(value);
      // A float is written with the family's separator. For example, 1,5 typed under a comma
      // locale becomes 1.5 for ADO.
      TFormatSettings settings = FormatSettings;
      settings.DecimalSeparator = decimal;
      settings.ThousandSeparator = U'\0';
      return FloatToStr(number, settings);
    }
    if (type == ftBoolean) {
      // Also the field's own texts for true and false, as its values list shows them.
      const auto* boolean = Is<TBooleanField>(field) ? static_cast<TBooleanField*>(field) : nullptr;
      // DisplayValues such as "Yes;No" give the true and false texts; only a two-piece list
      // counts.
      const std::vector<String> shown = Pieces(boolean ? boolean->DisplayValues() : String(), ";");
      const String t = Trim(value);
      auto isShown = [&](size_t i) { return shown.size() == 2 && !shown[i].empty() && AnsiSameText(t, shown[i]); };
      if (SameText(t, "true") || isShown(0)) return "True";
      if (SameText(t, "false") || isShown(1)) return "False";
    }
    // Other field types, and booleans read as neither value, are refused.
    RaiseInvalidValue(value);
  };
  if (!IsListClause(clause)) {
    text = literal(text);
    return;
  }
  // A decimal comma in the expression needs a space after the list's commas.
  const String comma = decimal == U',' && !IsTextType(type) && !IsDateTimeType(type) ? ", " : ",";
  String list;
  for (const String& item : ListItems(text, GetDelimiterChar())) list += (list.empty() ? "" : comma) + literal(item);
  // A list value with no items at all is refused.
  if (list.empty()) RaiseInvalidValue(text);
  text = list;
}

bool TVnDBGridFilterForm::ShowsKeysBesideTexts() const {
  const TVnLookupColumn lookup = FColumn ? FColumn->LookupColumn() : lcNotDefined;
  return lookup == lcLookupField || lookup == lcLookupResultField || lookup == lcLookupValueField;
}

// For lookup columns, typed or picked texts are turned back into their keys for the expression.
// Other columns, value-less clauses and LIKE clauses keep the text as it is.
String TVnDBGridFilterForm::KeysOfShownTexts(Integer clause, const String& value) {
  if (TakesNoValue(clause) || IsLikeClause(clause) || !ShowsKeysBesideTexts() || !FFilterData->Active()) return value;
  const String keyField = FFilterData->KeyFieldName(), textField = FFilterData->ListFieldName();
  auto keyOf = [&](const String& item) -> String {
    // A text that is already a key stays as it is. Otherwise a case-insensitive match on the list
    // text gives its key, and a text with no match stays unchanged. Each Locate moves
    // FFilterData's current record.
    if (item.empty() || FFilterData->Locate(keyField, Variant(item), {})) return item;
    if (!FFilterData->Locate(textField, Variant(item), {loCaseInsensitive})) return item;
    return FFilterData->FieldByName(keyField)->AsString();
  };
  if (!IsListClause(clause)) return keyOf(value);
  const Char delimiter = GetDelimiterChar();
  String keys;
  for (const String& item : ListItems(value, delimiter)) keys += (keys.empty() ? "" : CharToString(delimiter)) + keyOf(item);
  return keys;
}

String TVnDBGridFilterForm::FormatCondition(Integer clause, const String& value) {
  // An out-of-range clause, or no filter, gives no condition.
  if (clause <= fcNoFilter || clause > fcIsNotEmpty) return String();
  String format = SFilterFormat[clause];
  if (Family() == dfADO && clause == fcIsEmpty) format = SADOFilterFormat15;
  if (Family() == dfADO && clause == fcIsNotEmpty) format = SADOFilterFormat16;
  return Format(format, {GetFilterFieldName(), value, CharToString(SWildcardCharacter2)});
}

Integer TVnDBGridFilterForm::ClauseOf(TVnDBEditor* clauseList) {
  // A clause editor holds the clause number as text; non-numbers and out-of-range numbers become
  // 0.
  const Integer clause = StrToIntDef(clauseList->Text(), 0);
  return clause >= fcNoFilter && clause <= fcIsNotEmpty ? clause : 0;
}

void TVnDBGridFilterForm::SaveFilterForm() {
  if (!FColumn) return;
  Integer clauseA = ClauseOf(FClauseList1), clauseB = ClauseOf(FClauseList2);
  String valueA = Trim(FValuesList1->Text()), valueB = Trim(FValuesList2->Text());
  // A value clause with a blank value is dropped to no filter.
  if (valueA.empty() && !TakesNoValue(clauseA)) clauseA = fcNoFilter;
  if (valueB.empty() && !TakesNoValue(clauseB)) clauseB = fcNoFilter;
  // Value-less clauses clear their editor, so the values are read again below and the saved state
  // holds no stale text.
  if (TakesNoValue(clauseA)) FValuesList1->SetText(String());
  if (TakesNoValue(clauseB)) FValuesList2->SetText(String());
  valueA = KeysOfShownTexts(clauseA, Trim(FValuesList1->Text()));
  valueB = KeysOfShownTexts(clauseB, Trim(FValuesList2->Text()));
  // A refused value is corrected where it was typed: its editor takes the focus back from OK,
  // with the whole text selected, before the error is shown.
  auto check = [this](TVnDBEditor* editor, Integer clause, String& value) {
    try {
      CheckFilterText(static_cast<TVnDBGridFilterClause>(clause), value);
    } catch (const Exception&) {
      if (editor->CanFocus()) {
        editor->SetFocus();
        editor->SelectAll();
      }
      throw;
    }
  };
  // The first value is checked before the second, and a refused value leaves the method before the
  // column's filter changes.
  check(FValuesList1, clauseA, valueA);
  check(FValuesList2, clauseB, valueB);

  // AND or OR joins only two real conditions, for example Name LIKE '%ab%' AND Qty > 5, and NOT
  // wraps the whole expression.
  String expression = FormatCondition(clauseA, valueA);
  if (clauseA != fcNoFilter && clauseB != fcNoFilter)
    expression += FRadioButton1->Checked() ? " AND " : " OR ";
  expression += FormatCondition(clauseB, valueB);
  if (!expression.empty() && FNOTCheckBox->Checked()) expression = Format("NOT (%s)", {expression});

  // If setting the text or the grid's check raises, the old filter text goes back and the error
  // names the new expression. The column's filter list is cleared only for a non-empty expression.
  const String oldText = FColumn->FilterText();
  try {
    FColumn->SetFilterText(expression);
    if (FDBGrid) FDBGrid->FilterGrid()->RaiseDroppedFilterTexts();
    if (!expression.empty()) FColumn->FilterList()->Clear();
  } catch (const Exception&) {
    FColumn->SetFilterText(oldText);
    DatabaseError(Format(SInvalidFilterExpression, {expression}));
  }

  // The state is filled only for a non-empty expression. An empty list clears the saved state, so
  // LoadFilterForm takes its defaults next time. The list is freed when the method leaves.
  TStringList* state = TStringList::Create();
  auto freeState = Finally([&] { state->Free(); });
  if (!expression.empty()) {
    state->SetValues("ClauseList1Text", FClauseList1->Text());
    state->SetValues("ClauseList2Text", FClauseList2->Text());
    state->SetValues("ValuesList1Text", FValuesList1->Text());
    state->SetValues("ValuesList2Text", FValuesList2->Text());
    state->SetValues("PeriodListText", FPeriodList->Text());
    state->SetValues("RadioButton1Checked", FRadioButton1->Checked() ? "1" : "0");
    state->SetValues("RadioButton2Checked", FRadioButton2->Checked() ? "1" : "0");
    state->SetValues("NOTCheckBoxChecked", FNOTCheckBox->Checked() ? "1" : "0");
  }
  FColumn->SetFilterData(state);
}

}  // namespace VnDBFilter
