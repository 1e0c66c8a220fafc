// TCustomADODataSet: writing posted and deleted records back to their table.
#include <algorithm>
#include <vector>

#include "platform/db/ADOCustomDataSet.h"
#include "platform/db/FieldBuffers.h"

namespace vcl {

String SRecordNotFoundForWriting = "The record was not found: another user changed or deleted it";
String SRecordNotAdded = "The record was not added: the database did not store it in '%s'";
String SRecordKeyUnreadable =
    "The record was not %s: its key field '%s' holds a stored value the field cannot read (%s), so the "
    "record cannot be found in '%s'";
String SRecordKeyNotUnique = "The record was not %s: its key is held by %d rows of '%s'";
String SRecordChangeIgnored = "The record was not %s: a trigger of '%s' ignored the change";
String SRecordChangeNotShown = "The record was not %s: the view '%s' does not show the change after its triggers ran";

bool TCustomADODataSet::GetCanModify() const { return TMemoryDataSet::GetCanModify() && Updatable(); }

bool TCustomADODataSet::ColumnChangesInPlace(Integer column) const {
  return column >= 0 && static_cast<size_t>(column) < FLocalColumns.size() && FLocalColumns[static_cast<size_t>(column)];
}

// Noted as the value is stored, not after its change notice: a listener that raises (a control
// writing a text of its own) leaves the value in the record, and the post must write it.
void TCustomADODataSet::StoredValueWritten(TField* field) {
  const TDataSetState state = State();
  if ((state == dsEdit || state == dsInsert) && field->FieldKind() == fkData && field->FieldNo() > 0 &&
      static_cast<size_t>(field->FieldNo()) <= FChanged.size())
    FChanged[static_cast<size_t>(field->FieldNo() - 1)] = true;
}

void TCustomADODataSet::InternalEdit() {
  TMemoryDataSet::InternalEdit();
  std::fill(FChanged.begin(), FChanged.end(), false);
}

void TCustomADODataSet::InternalInsert() {
  TMemoryDataSet::InternalInsert();
  std::fill(FChanged.begin(), FChanged.end(), false);
}

void TCustomADODataSet::InternalCancel() {
  TMemoryDataSet::InternalCancel();
  std::fill(FChanged.begin(), FChanged.end(), false);
}

template <class F>
void TCustomADODataSet::InSavepoint(F&& action) {
  TSQLiteDatabase& database = CheckConnection().DatabaseForWriting();
  database.Execute("SAVEPOINT vnx_post");
  try {
    action(database);
    database.Execute("RELEASE vnx_post");
  } catch (...) {
    try {
      if (FConnection->TransactionLevel() == 0 && database.InTransaction())
        database.Execute("ROLLBACK");
      else
        database.Execute("ROLLBACK TO vnx_post; RELEASE vnx_post");
    } catch (...) {  // the first error is the one to report
    }
    throw;
  }
}

TCustomADODataSet::TRowId TCustomADODataSet::ActiveRow() {
  TRowId row = 0;
  GetBookmarkData(ActiveBuffer(), reinterpret_cast<Byte*>(&row));
  return row;
}

void TCustomADODataSet::BindKeyColumn(TSQLiteStatement& statement, Integer index, size_t key, bool oldValues) {
  if (State() != dsInsert)
    if (const auto stored = FStoredKeys.find(ActiveRow()); stored != FStoredKeys.end())
      return BindStoredValue(statement, index, stored->second[key]);
  TField* field = FKeyColumns[key].Field;
  BindFieldValue(statement, index, field->DataType(), oldValues ? field->OldValue() : field->Value());
}

void TCustomADODataSet::BindKey(TSQLiteStatement& statement, Integer index, bool oldValues) {
  for (size_t k = 0; k < FKeyColumns.size(); ++k) BindKeyColumn(statement, index + static_cast<Integer>(k), k, oldValues);
}

bool TCustomADODataSet::StoredKeyOf(const TSQLiteStatement& statement, Integer first,
                                    std::vector<TSQLiteStoredValue>& key) const {
  key.clear();
  bool exact = true;
  for (size_t k = 0; k < FKeyColumns.size(); ++k) {
    const TField* field = FKeyColumns[k].Field;
    exact = exact && ReadsBackExactly(statement.Cell(first + static_cast<Integer>(k)), field->DataType(), field->Size());
  }
  if (!exact)
    for (size_t k = 0; k < FKeyColumns.size(); ++k) key.push_back(StoredValueOf(statement.Cell(first + static_cast<Integer>(k))));
  return exact;
}

void TCustomADODataSet::SeveralRowsFound(Int64 rows, const char* what) {
  DatabaseErrorFmt(SRecordKeyNotUnique, {String(what), static_cast<Integer>(rows), FUpdateTable}, this);
}

String TCustomADODataSet::KeyCondition() const {
  String condition;
  for (const TKeyColumn& key : FKeyColumns)
    condition += (condition.empty() ? "" : " AND ") + QuoteSQLIdentifier(key.Column) + " IS ?";
  return condition;
}

String TCustomADODataSet::ReturningClause(bool inserting, std::vector<TField*>& fields) const {
  String clause;
  for (size_t c = 0; c < FColumnOrigins.size(); ++c) {
    if (FColumnOrigins[c].empty()) continue;
    if (!inserting && !FChanged[c] && !FGeneratedColumns[c]) continue;
    TField* field = FieldOfColumn(static_cast<Integer>(c));
    if (!field || field->ReadOnly()) continue;
    clause += (clause.empty() ? " RETURNING " : ", ") + QuoteSQLIdentifier(FColumnOrigins[c]);
    fields.push_back(field);
  }
  return clause;
}

void TCustomADODataSet::SetFieldVariant(TField* field, const Variant& value) {
  if (value.IsNull() || value.IsEmpty()) {
    SetFieldData(field, nullptr);
  } else if (field->IsBlob()) {
    String bytes;
    VariantToFieldBuffer(field, value, &bytes);
    SetFieldData(field, &bytes);
  } else {
    std::vector<char> buffer(static_cast<size_t>(std::max(field->DataSize(), 16)) + 1, '\0');
    VariantToFieldBuffer(field, value, buffer.data());
    SetFieldData(field, buffer.data());
  }
}

std::vector<Variant> TCustomADODataSet::ReturnedValues(const TSQLiteStatement& statement, const std::vector<TField*>& fields) {
  std::vector<Variant> values;
  values.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    values.push_back(ColumnFieldValue(statement, static_cast<Integer>(i), fields[i]->DataType()));
  return values;
}

void TCustomADODataSet::WriteReturnedValues(const std::vector<Variant>& values, const std::vector<TField*>& fields) {
  // What the database stored (defaults, new keys, its own conversions) becomes the record.
  for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    TField* field = fields[i];
    const Variant& stored = values[i];
    const Variant shown = field->Value();
    if (stored.IsNull() && shown.IsNull()) continue;
    if (!stored.IsNull() && !shown.IsNull() && VarSameValue(stored, shown)) continue;
    SetFieldVariant(field, stored);
  }
}

// The command's columns that are no column of the table written (expressions such as a cast of
// a column, another table's columns) are read again through the command itself for the row just
// written: the record shows what the command shows for it (a default as the command casts it, a
// summary worked out from the row) rather than nothing until the rows are read again. A command
// that cannot be read around (or finds no single row by the key) leaves the record as it is.
void TCustomADODataSet::ReadBackWorkedOutColumns(TSQLiteDatabase& database) {
  std::vector<TField*> fields;
  String names;
  for (Integer c = 0; c < FCommandColumns; ++c) {
    if (!FColumnOrigins[static_cast<size_t>(c)].empty()) continue;
    TField* field = FieldOfColumn(c);
    if (!field) continue;
    names += (names.empty() ? "" : ", ") + QuoteSQLIdentifier(field->FieldName());
    fields.push_back(field);
  }
  if (fields.empty() || FKeyColumns.empty()) return;
  String condition;
  for (const TKeyColumn& key : FKeyColumns)
    condition += (condition.empty() ? "" : " AND ") + QuoteSQLIdentifier(key.Field->FieldName()) + " IS ?";
  String command = TrimRight(SelectSQL());
  while (!command.empty() && command.back() == ';') command = TrimRight(command.substr(0, command.size() - 1));
  std::vector<Variant> values;
  try {
    // The command's own text on lines of its own: a comment at its end stays inside.
    TSQLiteStatement statement(database, "SELECT " + names + " FROM (\n" + command + "\n) WHERE " + condition + " LIMIT 2");
    const Integer keys = static_cast<Integer>(FKeyColumns.size());
    FParameters->BindTo(statement, statement.ParameterCount() - keys);
    BindKey(statement, statement.ParameterCount() - keys + 1, false);
    if (!statement.Step()) return;
    values = ReturnedValues(statement, fields);
    if (statement.Step()) return;  // the key names more than the row written
  } catch (const EDatabaseError&) {
    return;
  }
  // The columns are read-only to the user: the record takes them as a record read again does.
  const TRecordBuffer savedBuffer = FilterBuffer();
  const TDataSetState saved = SetTempState(dsFilter);
  auto restore = Finally([&] {
    RestoreState(saved);
    SetFilterBuffer(savedBuffer);
  });
  SetFilterBuffer(ActiveBuffer());
  WriteReturnedValues(values, fields);
}

namespace {

// Whether a trigger of the table or view fires on the statement ("UPDATE", "DELETE").
bool HasTriggerOn(TSQLiteDatabase& database, const String& table, const char* statement) {
  TSQLiteStatement triggers(database, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE");
  triggers.BindText(1, table);
  while (triggers.Step()) {
    const String head = UpperCase(String(triggers.ColumnText(0)));
    if (head.substr(0, head.find(" ON ")).find(statement) != String::npos) return true;
  }
  return false;
}

bool IsView(TSQLiteDatabase& database, const String& name) {
  TSQLiteStatement kind(database, "SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
  kind.BindText(1, name);
  return kind.Step();
}

}  // namespace

bool TCustomADODataSet::KeyFound(TSQLiteDatabase& database, bool oldValues) {
  TSQLiteStatement lookup(database, "SELECT 1 FROM " + QuoteSQLIdentifier(FUpdateTable) + " WHERE " + KeyCondition() + " LIMIT 1");
  BindKey(lookup, 1, oldValues);
  return lookup.Step();
}

bool TCustomADODataSet::CheckViewShowsRecord(TSQLiteDatabase& database, const char* statement, bool oldValues) {
  if (!IsView(database, FUpdateTable) || !HasTriggerOn(database, FUpdateTable, statement)) return false;
  if (!KeyFound(database, oldValues)) DatabaseError(SRecordNotFoundForWriting, this);
  return true;
}

// Nothing was written: the record is gone (another user), or it is still there under its key and
// a trigger of the statement ignored the change (RAISE(IGNORE)). SQLite counts no row that a
// view's INSTEAD OF trigger writes, so for a view the view itself says whether the change was made.
void TCustomADODataSet::CheckNothingWritten(TSQLiteDatabase& database, bool view, const char* statement, const char* what,
                                            const std::vector<TField*>& changed, const std::vector<String>& columns) {
  if (view) {
    if (ViewShowsChange(database, changed, columns)) return;
    DatabaseErrorFmt(SRecordChangeNotShown, {String(what), FUpdateTable}, this);
  }
  if (HasTriggerOn(database, FUpdateTable, statement) && KeyFound(database, true))
    DatabaseErrorFmt(SRecordChangeIgnored, {String(what), FUpdateTable}, this);
  DatabaseError(SRecordNotFoundForWriting, this);
}

// An update shows as a row holding the record's key and its new values; a delete (no changed
// columns) as the key no longer there.
bool TCustomADODataSet::ViewShowsChange(TSQLiteDatabase& database, const std::vector<TField*>& changed,
                                        const std::vector<String>& columns) {
  String condition;
  std::vector<size_t> keptKeys;
  for (size_t k = 0; k < FKeyColumns.size(); ++k) {
    if (std::find(changed.begin(), changed.end(), FKeyColumns[k].Field) != changed.end()) continue;
    keptKeys.push_back(k);
    condition += (condition.empty() ? "" : " AND ") + QuoteSQLIdentifier(FKeyColumns[k].Column) + " IS ?";
  }
  for (const String& column : columns) condition += (condition.empty() ? "" : " AND ") + QuoteSQLIdentifier(column) + " IS ?";
  TSQLiteStatement lookup(database, "SELECT 1 FROM " + QuoteSQLIdentifier(FUpdateTable) + " WHERE " + condition + " LIMIT 1");
  Integer index = 1;
  for (size_t k : keptKeys) BindKeyColumn(lookup, index++, k, !changed.empty());
  for (TField* field : changed) BindFieldValue(lookup, index++, field->DataType(), field->Value());
  const bool found = lookup.Step();
  return changed.empty() ? !found : found;
}

void TCustomADODataSet::CheckKeyReadable(const char* what) {
  const TRowId row = ActiveRow();
  for (const TKeyColumn& key : FKeyColumns) {
    const Integer column = ColumnOf(key.Field);
    if (column < 0) continue;
    if (const String* stored = Table().UnreadableText(row, column))
      DatabaseErrorFmt(SRecordKeyUnreadable, {String(what), key.Field->DisplayName(), *stored, FUpdateTable}, this);
  }
}

void TCustomADODataSet::InternalPost() {
  TDataSet::InternalPost();  // required fields first: nothing is written without them
  if (!Updatable()) DatabaseError(SDataSetReadOnly, this);
  const bool inserting = State() == dsInsert;
  // A new row must not arrive a second time from a cursor that is still reading.
  if (inserting) FetchAll();

  std::vector<TField*> changed;
  std::vector<String> columns;
  for (size_t c = 0; c < FColumnOrigins.size(); ++c) {
    if (!FChanged[c] || FColumnOrigins[c].empty()) continue;
    if (TField* field = FieldOfColumn(static_cast<Integer>(c))) {
      changed.push_back(field);
      columns.push_back(FColumnOrigins[c]);
    }
  }
  if (!inserting && !changed.empty()) CheckKeyReadable("changed");
  bool keyRead = false, keyExact = true;
  std::vector<TSQLiteStoredValue> storedKey;
  if (inserting || !changed.empty()) {
    InSavepoint([&](TSQLiteDatabase& database) {
      const String table = QuoteSQLIdentifier(FUpdateTable);
      std::vector<TField*> returned;
      const String returning = ReturningClause(inserting, returned);
      String sql;
      if (inserting) {
        if (changed.empty()) {
          sql = "INSERT INTO " + table + " DEFAULT VALUES";
        } else {
          String names, marks;
          for (const String& column : columns) {
            names += (names.empty() ? "" : ", ") + QuoteSQLIdentifier(column);
            marks += marks.empty() ? "?" : ", ?";
          }
          sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        }
      } else {
        String assignments;
        for (const String& column : columns)
          assignments += (assignments.empty() ? "" : ", ") + QuoteSQLIdentifier(column) + " = ?";
        sql = "UPDATE " + table + " SET " + assignments + " WHERE " + KeyCondition();
      }
      const bool view = !inserting && CheckViewShowsRecord(database, "UPDATE", true);
      // The key as stored comes back after the returned values, to find the row next time.
      String keyColumns;
      for (const TKeyColumn& key : FKeyColumns) keyColumns += ", " + QuoteSQLIdentifier(key.Column);
      TSQLiteStatement statement(
          database, sql + (returning.empty() ? " RETURNING " + keyColumns.substr(2) : returning + keyColumns));
      Integer index = 1;
      for (TField* field : changed) BindFieldValue(statement, index++, field->DataType(), field->Value());
      if (!inserting) BindKey(statement, index, true);
      // A returned row proves nothing (SQLite returns one for a view that changed nothing): only
      // the change count says the row was written, and the record keeps the typed values until
      // it does.
      std::vector<Variant> values;
      if (statement.Step()) {
        values = ReturnedValues(statement, returned);
        keyRead = true;
        keyExact = StoredKeyOf(statement, static_cast<Integer>(returned.size()), storedKey);
      }
      while (statement.Step()) {
      }
      if (database.Changes() == 0) {
        if (inserting) DatabaseErrorFmt(SRecordNotAdded, {FUpdateTable}, this);
        CheckNothingWritten(database, view, "UPDATE", "changed", changed, columns);
      }
      if (database.Changes() > 1) SeveralRowsFound(database.Changes(), "changed");
      if (!values.empty()) WriteReturnedValues(values, returned);
      if (keyRead && keyExact) ReadBackWorkedOutColumns(database);
    });
  }
  const TRowId edited = inserting ? 0 : ActiveRow();
  TMemoryDataSet::InternalPost();
  std::fill(FChanged.begin(), FChanged.end(), false);
  if (keyRead) {
    const TRowId row = inserting ? Table().RowCapacity() - 1 : edited;  // an inserted record's row is the newest
    if (keyExact)
      FStoredKeys.erase(row);
    else
      FStoredKeys[row] = std::move(storedKey);
  }
}

void TCustomADODataSet::InternalDelete() {
  if (!Updatable()) DatabaseError(SDataSetReadOnly, this);
  CheckKeyReadable("deleted");
  InSavepoint([&](TSQLiteDatabase& database) {
    const bool view = CheckViewShowsRecord(database, "DELETE", false);
    TSQLiteStatement statement(database, "DELETE FROM " + QuoteSQLIdentifier(FUpdateTable) + " WHERE " + KeyCondition());
    BindKey(statement, 1, false);
    while (statement.Step()) {
    }
    if (database.Changes() == 0) CheckNothingWritten(database, view, "DELETE", "deleted", {}, {});
    if (database.Changes() > 1) SeveralRowsFound(database.Changes(), "deleted");
  });
  FStoredKeys.erase(ActiveRow());
  TMemoryDataSet::InternalDelete();
}

}  // namespace vcl
