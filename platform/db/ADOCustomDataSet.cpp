// TCustomADODataSet: running the command, fetching rows and ordering them (editing is in
// ADOCustomDataSetEditing.cpp).
#include "platform/db/ADOCustomDataSet.h"

#include <algorithm>

#include "platform/db/CellAllocator.h"
#include "platform/db/ClientDataSet.h"

namespace vcl {

namespace {

// A bare table name (letters, digits, "_"), as cmdUnknown may be given instead of a query.
bool IsBareName(const String& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  });
}

bool IsAscii(const String& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Names of fields and tables compare ignoring case; most are ASCII, where the cheap comparison is exact.
bool SameFieldName(const String& a, const String& b) {
  if (IsAscii(a) && IsAscii(b)) return SameText(a, b);
  return AnsiSameText(a, b);
}

// The field names of the statement's result columns: SQLite's names, "Column<n>" for a nameless
// one, and "<name>_<n>" for a name that a join repeats.
std::vector<String> ResultFieldNames(const TSQLiteStatement& statement) {
  std::vector<String> names;
  for (Integer c = 0; c < statement.ColumnCount(); ++c) {
    String name = statement.ColumnName(c);
    if (name.empty()) name = "Column" + IntToStr(c + 1);
    const String base = name;
    for (Integer n = 1;; ++n) {
      const bool taken =
          std::any_of(names.begin(), names.end(), [&](const String& other) { return SameFieldName(other, name); });
      if (!taken) break;
      name = base + "_" + IntToStr(n);
    }
    names.push_back(std::move(name));
  }
  return names;
}

// How many rows a query over one table may return, as SQLite tells it cheaply: the span of the
// table's row ids (two lookups, no scan); 0 when the columns come from no single rowid table,
// or the span is not a useful guess. Columns computed by expressions do not count. A hint for
// room only: a query that filters leaves the room untouched, one that joins grows past it.
Int64 SingleTableRowEstimate(TSQLiteDatabase& database, const TSQLiteStatement& statement) {
  constexpr Int64 kLargest = Int64{1} << 26;  // past this a span says more about gaps than rows
  String table;
  for (Integer c = 0; c < statement.ColumnCount(); ++c) {
    const String name = statement.ColumnTableName(c);
    if (name.empty()) continue;
    if (!table.empty() && name != table) return 0;
    table = name;
  }
  if (table.empty()) return 0;
  try {
    TSQLiteStatement span(database, "SELECT max(rowid) - min(rowid) + 1 FROM " + QuoteSQLIdentifier(table));
    if (!span.Step() || span.ColumnType(0) != svInteger) return 0;
    const Int64 rows = span.ColumnInt64(0);
    return rows > 0 && rows <= kLargest ? rows : 0;
  } catch (const EDatabaseError&) {
    return 0;  // a table without row ids, a view of another name
  }
}

// The view the command reads the columns of table through, when it names just one view that has
// triggers (INSTEAD OF, the only kind a view takes) and not the table itself: writes then go to
// that view so that its triggers run. viewColumns pairs each column of table with the view's
// name for it.
String TriggeredViewOver(TSQLiteDatabase& database, const String& sql, const String& table,
                         std::vector<std::pair<String, String>>& viewColumns) {
  TSQLiteStatement any(database,
                       "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name IN "
                       "(SELECT name FROM sqlite_master WHERE type = 'view') LIMIT 1");
  if (!any.Step()) return String();  // the usual case: no such view, nothing to look at
  String view;
  for (const String& name : database.NamesRead(sql)) {
    if (SameFieldName(name, table)) return String();
    TSQLiteStatement triggered(database,
                               "SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE AND EXISTS "
                               "(SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE)");
    triggered.BindText(1, name);
    if (!triggered.Step()) continue;
    if (!view.empty()) return String();
    view = name;
  }
  if (view.empty()) return String();
  TSQLiteStatement columns(database, "SELECT * FROM " + QuoteSQLIdentifier(view));
  for (Integer c = 0; c < columns.ColumnCount(); ++c) {
    if (!SameFieldName(columns.ColumnTableName(c), table)) continue;
    const String origin = columns.ColumnOriginName(c);
    const bool named = std::any_of(viewColumns.begin(), viewColumns.end(),
                                   [&](const auto& pair) { return SameFieldName(pair.first, origin); });
    if (!named) viewColumns.emplace_back(origin, columns.ColumnName(c));
  }
  return view;
}

}  // namespace

TCustomADODataSet::TCustomADODataSet(TComponent* owner)
    : TMemoryDataSet(owner), FParameters(TParameters::Create(this)) {
  MasterLink()->SetFollowsAnyRecord(true);  // parameters follow the master's record
}

TCustomADODataSet::~TCustomADODataSet() {
  if (FConnection) FConnection->DetachDataSet(this);
  vcl::Free(FParameters);
}

void TCustomADODataSet::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FConnection) FConnection = nullptr;
}

// ---- Properties ----------------------------------------------------------------------------

void TCustomADODataSet::SetConnection(TADOConnection* value) {
  if (value == FConnection) return;
  if (Active()) Close();
  if (FConnection) {
    FConnection->DetachDataSet(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = value;
  if (value) {
    value->AttachDataSet(this);
    value->FreeNotification(this);
  }
}

void TCustomADODataSet::SetCursorLocation(TCursorLocation value) {
  if (value == FCursorLocation) return;
  CheckInactive();
  FCursorLocation = value;
}

void TCustomADODataSet::CommandChanged() {
  if (Active()) Close();
  FieldDefs()->Clear();
}

void TCustomADODataSet::SetCommandText(const String& value) {
  if (value == FCommandText) return;
  CommandChanged();
  FCommandText = value;
  if (FParamCheck) FParameters->ParseSQL(value, true);
}

void TCustomADODataSet::SetCommandType(TCommandType value) {
  if (value == FCommandType) return;
  CommandChanged();
  FCommandType = value;
}

void TCustomADODataSet::SetParameters(TParameters* value) {
  if (value != FParameters) FParameters->Assign(value);
}

String TCustomADODataSet::SelectSQL() const {
  const String text = Trim(FCommandText);
  if (text.empty()) DatabaseError("No command text is given", this);
  switch (FCommandType) {
    case cmdTable: case cmdTableDirect: return "SELECT * FROM " + QuoteSQLIdentifier(text);
    case cmdUnknown: return IsBareName(text) ? "SELECT * FROM " + QuoteSQLIdentifier(text) : FCommandText;
    case cmdStoredProc: DatabaseError("SQLite has no stored procedures", this);
    case cmdFile: DatabaseError("Opening a saved recordset file is not supported", this);
    default: return FCommandText;
  }
}

TADOConnection& TCustomADODataSet::CheckConnection() const {
  if (!FConnection) DatabaseError("The dataset has no connection", this);
  return *FConnection;
}

// ---- Sort ----------------------------------------------------------------------------------

std::vector<TMemoryDataSet::TSortKey> TCustomADODataSet::SortKeysOf(const String& text) const {
  std::vector<TSortKey> keys = SortKeysForOrder(text);
  if (!keys.empty() && FCursorLocation != clUseClient) DatabaseError("Sorting needs a client-side cursor", this);
  return keys;
}

void TCustomADODataSet::SetSort(const String& value) {
  if (value == FSort) return;
  ParseOrderItems(value);  // the form is checked even while closed
  if (Active()) {
    CheckBrowseMode();
    SetSortKeys(SortKeysOf(value));
  }
  FSort = value;
  FIndexFieldNames = StringReplace(value, ",", ";", {rfReplaceAll});
}

void TCustomADODataSet::SetIndexFieldNames(const String& value) {
  SetSort(StringReplace(value, ";", ",", {rfReplaceAll}));
  FIndexFieldNames = value;
}

// ---- Opening -------------------------------------------------------------------------------

std::unique_ptr<TSQLiteStatement> TCustomADODataSet::PrepareStatement() {
  TADOConnection& connection = CheckConnection();
  const String sql = SelectSQL();
  connection.Database().CheckFileInPlace();
  std::unique_ptr<TSQLiteStatement> statement = connection.TakeStatement(sql);
  if (!statement) statement = std::make_unique<TSQLiteStatement>(connection.Database(), sql);
  if (statement->ColumnCount() == 0) DatabaseError("The command returns no records", this);
  FParameters->BindTo(*statement);
  return statement;
}

void TCustomADODataSet::ReleaseStatement(std::unique_ptr<TSQLiteStatement>& statement) {
  if (statement && FConnection && FConnection->Connected())
    FConnection->ReturnStatement(std::move(statement));
  statement.reset();
}

void TCustomADODataSet::DescribeColumns(TSQLiteStatement& statement, bool rowReady) {
  struct TColumnInfo {
    String Name;
    TADOColumnType Type;
    String Table;
    String Origin;
  };
  std::vector<TColumnInfo> columns;
  const std::vector<String> names = ResultFieldNames(statement);
  for (Integer c = 0; c < statement.ColumnCount(); ++c) {
    TColumnInfo info;
    info.Name = names[static_cast<size_t>(c)];
    info.Type = ColumnFieldType(statement.ColumnDeclType(c), rowReady ? statement.ColumnType(c) : svNull);
    info.Table = statement.ColumnTableName(c);
    info.Origin = statement.ColumnOriginName(c);
    columns.push_back(std::move(info));
  }

  // Edits go back to a table when every column that comes from a table comes from the same
  // one and its whole primary key is in the result.
  FUpdateTable.clear();
  FKeyDefs.clear();
  String table;
  bool single = true;
  for (const TColumnInfo& info : columns) {
    if (info.Table.empty()) continue;
    if (table.empty())
      table = info.Table;
    else if (!SameFieldName(table, info.Table))
      single = false;
  }
  std::vector<bool> required(columns.size(), false);
  std::vector<bool> listed(columns.size(), false);  // a plain column of the table, not a generated one
  if (single && !table.empty()) {
    std::vector<std::pair<Integer, Integer>> keys;  // (position in the key, result column)
    Integer keyCount = 0;
    String keyType;
    std::vector<bool> ofTable(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) ofTable[c] = SameFieldName(columns[c].Table, table);
    for (const TADOTableColumn& schema : CheckConnection().TableColumns(table)) {
      Integer found = -1;
      for (size_t c = 0; c < columns.size() && found < 0; ++c)
        if (ofTable[c] && SameFieldName(columns[c].Origin, schema.Name)) found = static_cast<Integer>(c);
      if (found >= 0) listed[static_cast<size_t>(found)] = true;
      if (schema.KeyPosition > 0) {
        ++keyCount;
        keyType = UpperCase(schema.Type);
        if (found >= 0) keys.emplace_back(schema.KeyPosition, found);
      } else if (found >= 0 && schema.NotNull && !schema.HasDefault) {
        required[static_cast<size_t>(found)] = true;
      }
    }
    if (keyCount > 0 && static_cast<Integer>(keys.size()) == keyCount) {
      std::sort(keys.begin(), keys.end());
      for (const auto& key : keys) FKeyDefs.push_back(key.second);
      FUpdateTable = table;
      // An INTEGER PRIMARY KEY is the row id: the database numbers new rows.
      if (keyCount == 1 && keyType == "INTEGER") columns[static_cast<size_t>(FKeyDefs[0])].Type.DataType = ftAutoInc;
    }
  }
  // The column each result column is written to ("" for none): the table's, or the view's.
  std::vector<String> origins(columns.size());
  if (!FUpdateTable.empty()) {
    std::vector<std::pair<String, String>> viewColumns;
    const String view = TriggeredViewOver(CheckConnection().Database(), statement.SQL(), table, viewColumns);
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!SameFieldName(columns[c].Table, table) || columns[c].Origin.empty()) continue;
      if (view.empty()) {
        origins[c] = columns[c].Origin;
        continue;
      }
      for (const auto& [origin, viewColumn] : viewColumns)
        if (SameFieldName(origin, columns[c].Origin)) origins[c] = viewColumn;
    }
    const bool keyed = std::all_of(FKeyDefs.begin(), FKeyDefs.end(), [&](Integer def) { return !origins[static_cast<size_t>(def)].empty(); });
    if (!view.empty()) FUpdateTable = view;
    if (!keyed) {  // the view leaves out part of the key: read-only, never around the view
      FUpdateTable.clear();
      origins.assign(columns.size(), String());
    }
  }

  // Internal-calculated definitions (and those of such persistent fields) belong to the
  // application, not to the command: they stay after the command's columns.
  struct TKeptDef {
    String Name;
    TFieldType DataType;
    Integer Size;
  };
  std::vector<TKeptDef> kept;
  auto keep = [&](const String& name, TFieldType type, Integer size) {
    const auto same = [&](const auto& other) { return SameFieldName(other.Name, name); };
    if (std::none_of(columns.begin(), columns.end(), same) && std::none_of(kept.begin(), kept.end(), same))
      kept.push_back(TKeptDef{name, type, size});
  };
  for (Integer i = 0; i < FieldDefs()->Count(); ++i)
    if (const TFieldDef* def = FieldDefs()->Items(i); def->InternalCalcField()) keep(def->Name(), def->DataType(), def->Size());
  for (Integer i = 0; i < Fields()->Count(); ++i)
    if (const TField* field = Fields()->Fields(i); field->FieldKind() == fkInternalCalc)
      keep(field->FieldName(), field->DataType(), field->Size());

  FCommandColumns = static_cast<Integer>(columns.size());
  FColumnOrigins.assign(columns.size(), String());
  FGeneratedColumns.assign(columns.size(), false);
  FLocalColumns.assign(columns.size() + kept.size(), true);
  FieldDefs()->BeginUpdate();
  auto end = Finally([&] { FieldDefs()->EndUpdate(); });
  FieldDefs()->Clear();
  for (size_t c = 0; c < columns.size(); ++c) {
    const TColumnInfo& info = columns[c];
    TFieldDef* def = FieldDefs()->AddFieldDef();
    def->SetName(info.Name);
    def->SetDataType(info.Type.DataType);
    def->SetSize(info.Type.Size);
    def->SetPrecision(info.Type.Precision);
    TFieldAttributes attributes;
    if (required[c]) attributes.Include(faRequired);
    if (!origins[c].empty()) {
      FColumnOrigins[c] = origins[c];
      FGeneratedColumns[c] = !listed[c];
    } else if (!FUpdateTable.empty()) {
      attributes.Include(faReadonly);
    }
    def->SetAttributes(attributes);
    // Values of a table's column are the table's; computed ones live in the records alone.
    FLocalColumns[c] = info.Table.empty();
  }
  for (const TKeptDef& keptDef : kept) {
    TFieldDef* def = FieldDefs()->AddFieldDef();
    def->SetName(keptDef.Name);
    def->SetDataType(keptDef.DataType);
    def->SetSize(keptDef.Size);
    def->SetInternalCalcField(true);
  }
}

std::vector<String> TCustomADODataSet::PreparedFieldNames(const String& sql) {
  TADOConnection& connection = CheckConnection();
  const String text = sql.empty() ? SelectSQL() : sql;
  TSQLiteStatement statement(connection.Database(), text);
  if (statement.ColumnCount() == 0) DatabaseError("The command returns no records", this);
  return ResultFieldNames(statement);
}

void TCustomADODataSet::InternalInitFieldDefs() {
  std::unique_ptr<TSQLiteStatement> statement = PrepareStatement();
  auto release = Finally([&] { ReleaseStatement(statement); });
  const bool rowReady = statement->Step();
  DescribeColumns(*statement, rowReady);
}

bool TCustomADODataSet::AssignMasterParams() {
  TDataSet* master = MasterLink()->Active() ? MasterLink()->DataSet() : nullptr;
  if (!master) return false;
  bool assigned = false;
  for (Integer i = 0; i < FParameters->Count(); ++i) {
    TParameter* parameter = FParameters->Items(i);
    if (TField* field = master->FindField(parameter->Name())) {
      parameter->SetValue(master->IsEmpty() ? Null() : field->Value());
      assigned = true;
    }
  }
  return assigned;
}

void TCustomADODataSet::MasterChanged() {
  if (!AssignMasterParams() || !Active()) {
    TMemoryDataSet::MasterChanged();
    return;
  }
  // The command runs again with the master's values.
  CheckBrowseMode();
  DisableControls();
  auto enable = Finally([&] { EnableControls(); });
  Close();
  Open();
}

void TCustomADODataSet::InternalOpen() {
  AssignMasterParams();
  try {
    FStatement = PrepareStatement();
    FRowReady = FStatement->Step();
    DescribeColumns(*FStatement, FRowReady);
    TMemoryDataSet::EmptyDataSet();
    TMemoryDataSet::InternalOpen();
  } catch (...) {
    if (!IsCursorOpen()) {
      ReleaseStatement(FStatement);
      FRowReady = false;
    }
    throw;
  }
  FKeyColumns.clear();
  for (Integer def : FKeyDefs)
    if (TField* field = FieldOfColumn(def)) FKeyColumns.push_back(TKeyColumn{field, FColumnOrigins[static_cast<size_t>(def)]});
  if (FKeyColumns.size() != FKeyDefs.size()) {  // persistent fields left out part of the key
    FKeyColumns.clear();
    FUpdateTable.clear();
  }
  FLoaders.clear();
  for (Integer i = 0; i < FCommandColumns; ++i) {
    const TFieldDef* def = FieldDefs()->Items(i);
    FLoaders.push_back(TADOColumnLoader::For(i, def->DataType(), def->Size(), def->Name()));
  }
  FChanged.assign(static_cast<size_t>(FieldDefs()->Count()), false);
  FStoredKeys.clear();
  FFetched = 0;
  if (FCursorLocation == clUseClient) FetchAll();
}

std::vector<TMemoryDataSet::TSortKey> TCustomADODataSet::OpeningSortKeys() const { return SortKeysOf(FSort); }

TDataSet* TCustomADODataSet::CreateNestedDataSet(TDataSetField*) { return TMemoryDataSet::Create(nullptr); }

void TCustomADODataSet::InternalClose() {
  TMemoryDataSet::InternalClose();
  ReleaseStatement(FStatement);
  FRowReady = false;
  FLoaders.clear();
  FKeyColumns.clear();
  FStoredKeys.clear();
  SetSortKeys({});
}

TField* TCustomADODataSet::FieldOfColumn(Integer column) const { return Fields()->FieldByNumber(column + 1); }

// ---- Fetching ------------------------------------------------------------------------------

bool TCustomADODataSet::MoreRows() const { return FRowReady; }

// Small steps first, so that a first screen costs about its own rows; then growing ones, so that
// putting rows in the scan order stays linear overall.
Int64 TCustomADODataSet::BatchSize() const { return std::max<Int64>(8, FFetched / 2); }

void TCustomADODataSet::FetchRows(Int64 count) {
  if (!FRowReady) return;
  std::vector<TSQLiteCell>& cells = FCells;
  cells.resize(FLoaders.size());
  if (count < 0 && FFetched == 0)
    if (const Int64 rows = SingleTableRowEstimate(CheckConnection().Database(), *FStatement); rows > 0)
      ReserveRows(static_cast<size_t>(rows));
  const bool updatable = Updatable();
  Int64 added = 0;
  try {
    while (FRowReady && (count < 0 || added < count)) {
      FStatement->ReadRow(cells);
      // The key as stored, where reading it as its field's type changes it.
      const bool keyExact = !updatable || std::all_of(FKeyDefs.begin(), FKeyDefs.end(), [&](Integer def) {
        return FLoaders[static_cast<size_t>(def)].ReadsBackExactly(cells[static_cast<size_t>(def)]);
      });
      std::vector<TSQLiteStoredValue> storedKey;
      if (!keyExact)
        for (Integer def : FKeyDefs) storedKey.push_back(StoredValueOf(cells[static_cast<size_t>(def)]));
      const TRowId row = AppendRow();
      for (size_t c = 0; c < cells.size(); ++c) FLoaders[c].Load(cells[c], *FStatement, Table(), row);
      if (!keyExact) FStoredKeys[row] = std::move(storedKey);
      ++added;
      ++FFetched;
      FRowReady = FStatement->Step();
    }
  } catch (...) {
    // The rows read so far stay; the cursor reads no further.
    FRowReady = false;
    ReleaseStatement(FStatement);
    if (added > 0) RebuildView();
    throw;
  }
  if (!FRowReady) ReleaseStatement(FStatement);  // releases the database's read lock
  if (added > 0) RebuildView();
}

TGetResult TCustomADODataSet::GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) {
  TGetResult result = TMemoryDataSet::GetRecord(buffer, getMode, doCheck);
  while (result == grEOF && FRowReady) {
    FetchRows(BatchSize());
    result = TMemoryDataSet::GetRecord(buffer, getMode, doCheck);
  }
  return result;
}

bool TCustomADODataSet::ReadFieldValues(TField* field, TFieldValues& values, const TBookmarkArray* bookmarks) {
  if (FRowReady) return false;
  return TMemoryDataSet::ReadFieldValues(field, values, bookmarks);
}

bool TCustomADODataSet::ReadViewBookmarks(TBookmarkArray& bookmarks, const std::vector<uint32_t>* places) {
  if (FRowReady) return false;
  return TMemoryDataSet::ReadViewBookmarks(bookmarks, places);
}

void TCustomADODataSet::InternalLast() {
  FetchAll();
  TMemoryDataSet::InternalLast();
}

Integer TCustomADODataSet::GetRecordCount() const {
  CheckActive();
  return FRowReady ? -1 : TMemoryDataSet::GetRecordCount();
}

void TCustomADODataSet::SetRecNoValue(Integer value) {
  while (FRowReady && TMemoryDataSet::GetRecordCount() < value) FetchRows(BatchSize());
  TMemoryDataSet::SetRecNoValue(value);
}

bool TCustomADODataSet::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  FetchAll();
  return TMemoryDataSet::LocateRecord(keyFields, keyValues, options);
}

void TCustomADODataSet::InternalRefresh() {
  // The records are the ones read before; a file that is no longer there is reported.
  CheckConnection().Database().CheckFileInPlace();
  TMemoryDataSet::InternalRefresh();
}

void TCustomADODataSet::Requery() {
  CheckActive();
  CheckBrowseMode();
  String keyFields;
  Variant keyValues;
  if (!FKeyColumns.empty() && !IsEmpty()) {
    for (const TKeyColumn& key : FKeyColumns) keyFields += (keyFields.empty() ? "" : ";") + key.Field->FieldName();
    keyValues = FieldValues(keyFields);
  }
  {
    const TKeptCellsScope reuse;  // the records read again take the arrays the close gave back
    Close();
    Open();
  }
  if (!keyFields.empty()) Locate(keyFields, keyValues, {});
}

}  // namespace vcl
