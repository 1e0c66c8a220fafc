/*
 * Keeps a model of the records a user has left in a dataset and checks the dataset and its SQLite
 * table against it. Attach reads every record into FRows, keyed by id, and hooks the dataset's
 * post, cancel and delete events. Touch marks the fields the user changed. AfterPost compares each
 * post with the record it replaced, or with the insert defaults, and fails on any untouched field
 * that changed. Fail keeps only the first fault, which CheckDataSet and CheckTable also return,
 * and Detach unhooks the events.
 */
#include "tests/soak/SoakModel.h"

#include <cmath>

#include "platform/db/Fields.h"

namespace soaktest {

namespace {

// Null and Empty count as the same missing value: two missing values are equal, a missing value
// never equals a present one, and two present values go to VarSameValue.
bool SameSoakValue(const Variant& a, const Variant& b) {
  const bool aNull = a.IsNull() || a.IsEmpty();
  const bool bNull = b.IsNull() || b.IsEmpty();
  if (aNull || bNull) return aNull == bNull;
  return VarSameValue(a, b);
}

// A null or empty id becomes -1, which the rest of the model reads as "no key".
Int64 KeyOf(const Variant& id) { return id.IsNull() || id.IsEmpty() ? -1 : static_cast<Int64>(id.AsInt64()); }

}  // namespace

void TSoakModel::Attach(TDataSet* dataSet, const TSoakValues& insertDefaults) {
  FDataSet = dataSet;
  FInsertDefaults = insertDefaults;
  FRows.clear();
  // The bookmark and DisableControls let the walk over every record leave the grid's cursor and
  // display where they were once it is restored below.
  const TBookmark position = dataSet->GetBookmark();
  dataSet->DisableControls();
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    const TSoakValues values = CurrentValues();
    // Field 0 is the id, so records are keyed by it.
    FRows[KeyOf(values[0])] = values;
  }
  dataSet->GotoBookmark(position);
  dataSet->EnableControls();
  // These assignments replace any handlers the dataset already had, and Detach sets all five back
  // to null.
  dataSet->BeforePost = [this](TDataSet* ds) { BeforePost(ds); };
  dataSet->AfterPost = [this](TDataSet* ds) { AfterPost(ds); };
  // A cancel posts nothing, so the fields touched for that edit no longer count.
  dataSet->AfterCancel = [this](TDataSet*) { FTouched.clear(); };
  dataSet->BeforeDelete = [this](TDataSet* ds) { BeforeDelete(ds); };
  dataSet->AfterDelete = [this](TDataSet* ds) { AfterDelete(ds); };
}

void TSoakModel::Detach() {
  if (!FDataSet) return;
  FDataSet->BeforePost = nullptr;
  FDataSet->AfterPost = nullptr;
  FDataSet->AfterCancel = nullptr;
  FDataSet->BeforeDelete = nullptr;
  FDataSet->AfterDelete = nullptr;
  FDataSet = nullptr;
}

void TSoakModel::Touch(const String& fieldName) { FTouched.insert(LowerCase(fieldName)); }

// Touches are cleared only in browse state, so the fields touched for a pending edit or insert
// survive until its post.
void TSoakModel::ForgetTouchesInBrowse() {
  if (FDataSet && FDataSet->State() == dsBrowse) FTouched.clear();
}

TSoakValues TSoakModel::CurrentValues() const {
  TSoakValues values;
  // Index 0 is the id, and the other indexes match the columns CheckTable selects: name, amount,
  // born, status, customer.
  for (size_t f = 0; f < SoakFieldCount; ++f) values[f] = FDataSet->FieldByName(SoakFields[f])->Value();
  return values;
}

void TSoakModel::Fail(const String& what) {
  // Later faults are dropped, so the report names the earliest one.
  if (FFault.empty()) FFault = what;
}

String TSoakModel::Describe(const TSoakValues& values) {
  String text = "(";
  for (size_t f = 0; f < SoakFieldCount; ++f) text += (f ? ", " : "") + VarToStrDef(values[f], "null");
  return text + ")";
}

void TSoakModel::BeforePost(TDataSet* dataSet) {
  // State and values are taken before the post, because afterwards the state is browse and a
  // filter may move the cursor. The key comes from OldValue, so an edit that changed the id is
  // still found under its old key.
  FPostInsert = dataSet->State() == dsInsert;
  FPosted = CurrentValues();
  FPostKey = FPostInsert ? -1 : KeyOf(FDataSet->FieldByName("id")->OldValue());
}

void TSoakModel::AfterPost(TDataSet*) {
  ++FPosts;
  // The record posted may be hidden once posted (a filter it fails): the values are those the
  // post had, and the record shown must have them when it is the same one.
  TSoakValues posted = FPosted;
  const TSoakValues shown = CurrentValues();
  bool same = true;
  // Field 0 is skipped, so the match does not depend on a key the dataset may have just assigned.
  for (size_t f = 1; f < SoakFieldCount; ++f) same = same && SameSoakValue(shown[f], FPosted[f]);
  if (FPostInsert && KeyOf(posted[0]) < 0) {
    // The dataset fills in the key of a new record: the database's, which names it. The record
    // shown now is not always the new one: a filter may have hidden it and put the cursor on the
    // record that took its place, which can hold the same values under another key.
    posted[0] = NewKey ? Variant(NewKey()) : same && KeyOf(shown[0]) >= 0 ? shown[0] : Variant();
  }
  // Values are required to match only when the shown record is the posted one by key.
  if (KeyOf(shown[0]) == KeyOf(posted[0]) && !same)
    return Fail("after the post the record shows " + Describe(shown) + ", the post had " + Describe(FPosted));
  const Int64 key = KeyOf(posted[0]);
  // An insert is compared with the defaults. For example, with defaults[4] set to "new", an
  // untouched status posted as "new" passes, but a born value the user never typed fails.
  const TSoakValues* before = &FInsertDefaults;
  if (FPostInsert) {
    ++FInserts;
    if (key < 0 || FRows.count(key)) return Fail("a new record was posted with the key of another: " + Describe(posted));
  } else {
    auto found = FRows.find(FPostKey);
    if (found == FRows.end()) return Fail("an edit was posted to a record the user never had: " + Describe(posted));
    if (key != FPostKey) return Fail("an edit changed the key of record " + IntToStr(FPostKey) + ": " + Describe(posted));
    before = &found->second;
  }
  for (size_t f = 1; f < SoakFieldCount; ++f)
    if (!FTouched.count(SoakFields[f]) && !SameSoakValue(posted[f], (*before)[f]))
      return Fail(String("field ") + SoakFields[f] + " changed without the user: " + Describe(*before) + " posted as " +
                  Describe(posted));
  // The model takes the post as the record's new state only after every check has passed.
  FRows[key] = posted;
  FTouched.clear();
}

void TSoakModel::BeforeDelete(TDataSet* dataSet) {
  FDeleteKey = KeyOf(dataSet->FieldByName("id")->Value());
  // Each delete uses up one approval, and a delete made with none left is a fault.
  if (FApprovedDeletes <= 0) return Fail("record " + IntToStr(FDeleteKey) + " was deleted without the user's consent");
  --FApprovedDeletes;
  if (!FRows.count(FDeleteKey)) Fail("a record the model does not know was deleted: " + IntToStr(FDeleteKey));
}

void TSoakModel::AfterDelete(TDataSet*) {
  ++FDeletes;
  FRows.erase(FDeleteKey);
  FTouched.clear();
}

const String& TSoakModel::CheckDataSet() {
  // The check is skipped after a fault or while an edit or insert is open.
  if (!FFault.empty() || FDataSet->State() != dsBrowse) return FFault;
  const TBookmark position = FDataSet->GetBookmark();
  FDataSet->DisableControls();
  size_t seen = 0;
  for (FDataSet->First(); !FDataSet->Eof() && FFault.empty(); FDataSet->Next()) {
    const TSoakValues values = CurrentValues();
    auto found = FRows.find(KeyOf(values[0]));
    ++seen;
    if (found == FRows.end()) {
      Fail("the dataset shows a record the user never posted: " + Describe(values));
      break;
    }
    for (size_t f = 1; f < SoakFieldCount; ++f)
      if (!SameSoakValue(values[f], found->second[f])) {
        Fail("the dataset shows " + Describe(values) + ", the user left " + Describe(found->second));
        break;
      }
  }
  // The saved record may have been deleted or hidden, so the bookmark is used only if it is still
  // valid.
  if (!position.empty() && FDataSet->BookmarkValid(position)) FDataSet->GotoBookmark(position);
  FDataSet->EnableControls();
  // A filter hides records, so the count is compared only when the dataset is unfiltered.
  if (FFault.empty() && !FDataSet->Filtered() && seen != FRows.size())
    Fail("the dataset shows " + IntToStr(static_cast<Integer>(seen)) + " records, the user left " +
         IntToStr(static_cast<Integer>(FRows.size())));
  return FFault;
}

const String& TSoakModel::CheckTable(TSQLiteDatabase& database, const String& table) {
  if (!FFault.empty()) return FFault;
  TSQLiteStatement statement(database, "SELECT id, name, amount, born, status, customer FROM " + QuoteSQLIdentifier(table));
  size_t seen = 0;
  auto text = [&](Integer column) { return statement.ColumnIsNull(column) ? String("null") : String(statement.ColumnText(column)); };
  auto expectedText = [](const Variant& v) { return v.IsNull() || v.IsEmpty() ? String("null") : VarToStr(v); };
  while (FFault.empty() && statement.Step()) {
    ++seen;
    const Int64 key = statement.ColumnInt64(0);
    auto found = FRows.find(key);
    // The comma expression records the fault and then returns it.
    if (found == FRows.end()) return Fail("the table holds a record the user never posted: id " + IntToStr(key)), FFault;
    const TSoakValues& row = found->second;
    const Variant& amount = row[2];
    // Amount is compared as a double and customer as an integer, born goes through SQLiteDateText,
    // and name and status are compared as text.
    const bool amountSame = (amount.IsNull() || amount.IsEmpty()) ? statement.ColumnIsNull(2)
                                                                  : !statement.ColumnIsNull(2) && statement.ColumnDouble(2) == amount.AsDouble();
    const String born = row[3].IsNull() || row[3].IsEmpty() ? String("null") : SQLiteDateText(row[3].AsDateTime());
    const Variant& customer = row[5];
    const bool customerSame = (customer.IsNull() || customer.IsEmpty()) ? statement.ColumnIsNull(5)
                                                                        : !statement.ColumnIsNull(5) && statement.ColumnInt64(5) == customer.AsInt64();
    if (text(1) != expectedText(row[1]) || !amountSame || text(3) != born || text(4) != expectedText(row[4]) || !customerSame)
      Fail("the table holds (" + IntToStr(key) + ", " + text(1) + ", " + text(2) + ", " + text(3) + ", " + text(4) + ", " +
           text(5) + "), the user left " + Describe(row));
  }
  if (FFault.empty() && seen != FRows.size())
    Fail("the table holds " + IntToStr(static_cast<Integer>(seen)) + " records, the user left " +
         IntToStr(static_cast<Integer>(FRows.size())));
  return FFault;
}

}  // namespace soaktest
