// Stand-ins for the dataset classes of other libraries that the grid's change-order registry and
// its filter form tell apart by class name: small descendants of the platform's datasets that
// carry those names (and their ancestors' names) and publish the properties the registry's rules
// and the order writers read and write by name.
//
// All of them keep their records in the memory engine. The SQL families (TQuery, TIBQuery,
// TIBDataSet, TFDQuery, TADQuery) and the client families sort their records by the ORDER BY
// of their statement when they open, as a server would, so that an order written into the
// statement shows in the records. The FireDAC families (TFD..., TAD...) read index suffixes in
// IndexFieldNames: "Name:D" descending, ":A" ascending, ":N" case-insensitive. The BDE and client
// families read numbers in filter texts with the locale's decimal separator.
//
// Header-only: include it in any test program; each class registers its published properties
// once per program.
#pragma once
#include <functional>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

namespace dbfamilies {
using namespace vcl;

// The items after the last "ORDER BY" of an SQL text, up to a ";" ("" without one).
inline String OrderByOf(const String& sql) {
  const String upper = UpperCase(sql);
  size_t at = String::npos;
  for (size_t from = 0;;) {
    const size_t found = upper.find("ORDER", from);
    if (found == String::npos) break;
    size_t next = found + 5;
    while (next < upper.size() && (upper[next] == ' ' || upper[next] == '\t' || upper[next] == '\r' || upper[next] == '\n'))
      ++next;
    if (upper.compare(next, 2, "BY") == 0) at = next + 2;
    from = found + 5;
  }
  if (at == String::npos) return String();
  String rest = sql.substr(at);
  const size_t end = rest.find(';');
  if (end != String::npos) rest.resize(end);
  return Trim(rest);
}

// ---- Bases: statements and index suffixes ---------------------------------------------------

// A memory dataset with a statement (a string list) whose ORDER BY orders the records when no
// IndexFieldNames does. Changing the statement closes the dataset, as with a real query.
class TStatementDataSet : public TMemoryDataSet {
  VCL_CLASS(TStatementDataSet, TMemoryDataSet)
 public:
  explicit TStatementDataSet(TComponent* owner) : TMemoryDataSet(owner), FStatement(TStringList::Create()) {
    FStatement->OnChange = TNotifyEvent(this, &TStatementDataSet::StatementChanged);
  }
  ~TStatementDataSet() override { FStatement->Free(); }
  TStrings* Statement() const { return FStatement; }
  void SetStatement(TStrings* value) { FStatement->Assign(value); }

 protected:
  std::vector<TSortKey> OpeningSortKeys() const override {
    if (!IndexFieldNames().empty()) return TMemoryDataSet::OpeningSortKeys();
    return SortKeysForOrder(OrderByOf(FStatement->Text()));
  }

 private:
  void StatementChanged(TObject*) {
    if (Active()) Close();
  }
  TStringList* FStatement;
};

// FireDAC's IndexFieldNames: "Name:D;ID" with the suffixes A (ascending), D (descending) and
// N (case-insensitive) after a colon.
inline std::vector<TMemoryTable::TSortKey> SuffixedIndexKeys(const TMemoryDataSet* ds, const String& text,
                                                             const std::function<Integer(TField*)>& columnOf) {
  std::vector<TMemoryTable::TSortKey> keys;
  for (const String& item : SplitFieldNames(text)) {
    const size_t colon = item.rfind(':');
    const String name = Trim(colon == String::npos ? item : item.substr(0, colon));
    const String suffix = UpperCase(colon == String::npos ? String() : item.substr(colon + 1));
    if (suffix.find_first_not_of("ADN") != String::npos)
      DatabaseErrorFmt("'%s' is no index suffix (A, D or N)", {suffix});
    TField* field = ds->FieldByName(name);
    const Integer column = columnOf(field);
    if (column < 0) DatabaseErrorFmt(SIndexFieldNotStored, {field->DisplayName()});
    keys.push_back({column, suffix.find('D') != String::npos, suffix.find('N') != String::npos});
  }
  return keys;
}

// ---- BDE ------------------------------------------------------------------------------------

class TBDEDataSet : public TStatementDataSet {
  VCL_CLASS(TBDEDataSet, TStatementDataSet)
 public:
  explicit TBDEDataSet(TComponent* owner) : TStatementDataSet(owner) { SetFilterLocaleDecimalSeparator(true); }
};

class TDBDataSet : public TBDEDataSet {
  VCL_CLASS(TDBDataSet, TBDEDataSet)
 public:
  explicit TDBDataSet(TComponent* owner) : TBDEDataSet(owner) {}
};

class TTable : public TDBDataSet {
  VCL_CLASS(TTable, TDBDataSet)
 public:
  explicit TTable(TComponent* owner) : TDBDataSet(owner) {}
  String TableName;
};
VCL_PUBLISHED(TTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("TableName", &TTable::TableName));

class TQuery : public TDBDataSet {
  VCL_CLASS(TQuery, TDBDataSet)
 public:
  explicit TQuery(TComponent* owner) : TDBDataSet(owner) {}
};
VCL_PUBLISHED(TQuery,
  property("DataSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("SQL", &TStatementDataSet::Statement, &TStatementDataSet::SetStatement));

// ---- InterBase Express ------------------------------------------------------------------------

class TIBCustomDataSet : public TStatementDataSet {
  VCL_CLASS(TIBCustomDataSet, TStatementDataSet)
 public:
  explicit TIBCustomDataSet(TComponent* owner) : TStatementDataSet(owner) {}
};

class TIBDataSet : public TIBCustomDataSet {
  VCL_CLASS(TIBDataSet, TIBCustomDataSet)
 public:
  explicit TIBDataSet(TComponent* owner) : TIBCustomDataSet(owner) {}
};
VCL_PUBLISHED(TIBDataSet,
  property("DataSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("SelectSQL", &TStatementDataSet::Statement, &TStatementDataSet::SetStatement));

class TIBQuery : public TIBCustomDataSet {
  VCL_CLASS(TIBQuery, TIBCustomDataSet)
 public:
  explicit TIBQuery(TComponent* owner) : TIBCustomDataSet(owner) {}
};
VCL_PUBLISHED(TIBQuery,
  property("DataSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("SQL", &TStatementDataSet::Statement, &TStatementDataSet::SetStatement));

class TIBTable : public TIBCustomDataSet {
  VCL_CLASS(TIBTable, TIBCustomDataSet)
 public:
  explicit TIBTable(TComponent* owner) : TIBCustomDataSet(owner) {}
  String TableName;
};
VCL_PUBLISHED(TIBTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("TableName", &TIBTable::TableName));

// ---- FireDAC and its forerunner AnyDAC ---------------------------------------------------------

class TFDDataSet : public TStatementDataSet {
  VCL_CLASS(TFDDataSet, TStatementDataSet)
 public:
  explicit TFDDataSet(TComponent* owner) : TStatementDataSet(owner) {}

 protected:
  std::vector<TSortKey> IndexFieldNamesKeys(const String& text) const override {
    return SuffixedIndexKeys(this, text, [this](TField* field) { return ColumnOf(field); });
  }
};

class TFDQuery : public TFDDataSet {
  VCL_CLASS(TFDQuery, TFDDataSet)
 public:
  explicit TFDQuery(TComponent* owner) : TFDDataSet(owner) {}
};
VCL_PUBLISHED(TFDQuery,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("SQL", &TStatementDataSet::Statement, &TStatementDataSet::SetStatement));

class TFDTable : public TFDDataSet {
  VCL_CLASS(TFDTable, TFDDataSet)
 public:
  explicit TFDTable(TComponent* owner) : TFDDataSet(owner) {}
  String TableName;
};
VCL_PUBLISHED(TFDTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("TableName", &TFDTable::TableName));

class TFDMemTable : public TFDDataSet {
  VCL_CLASS(TFDMemTable, TFDDataSet)
 public:
  explicit TFDMemTable(TComponent* owner) : TFDDataSet(owner) {}
};
VCL_PUBLISHED(TFDMemTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource));

class TADDataSet : public TStatementDataSet {
  VCL_CLASS(TADDataSet, TStatementDataSet)
 public:
  explicit TADDataSet(TComponent* owner) : TStatementDataSet(owner) {}

 protected:
  std::vector<TSortKey> IndexFieldNamesKeys(const String& text) const override {
    return SuffixedIndexKeys(this, text, [this](TField* field) { return ColumnOf(field); });
  }
};

class TADQuery : public TADDataSet {
  VCL_CLASS(TADQuery, TADDataSet)
 public:
  explicit TADQuery(TComponent* owner) : TADDataSet(owner) {}
};
VCL_PUBLISHED(TADQuery,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("SQL", &TStatementDataSet::Statement, &TStatementDataSet::SetStatement));

class TADTable : public TADDataSet {
  VCL_CLASS(TADTable, TADDataSet)
 public:
  explicit TADTable(TComponent* owner) : TADDataSet(owner) {}
  String TableName;
};
VCL_PUBLISHED(TADTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("TableName", &TADTable::TableName));

class TADMemTable : public TADDataSet {
  VCL_CLASS(TADMemTable, TADDataSet)
 public:
  explicit TADMemTable(TComponent* owner) : TADDataSet(owner) {}
};
VCL_PUBLISHED(TADMemTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource));

// ---- Client dataset variants ------------------------------------------------------------------

enum TSQLCommandType { ctQuery, ctTable, ctStoredProc };
VCL_ENUM(TSQLCommandType, ctQuery, ctTable, ctStoredProc)

// A client dataset whose statement's ORDER BY orders the records when no index does.
class TStatementClientDataSet : public TCustomClientDataSet {
  VCL_CLASS(TStatementClientDataSet, TCustomClientDataSet)
 public:
  explicit TStatementClientDataSet(TComponent* owner) : TCustomClientDataSet(owner) {}

 protected:
  virtual String StatementText() const { return CommandText(); }
  std::vector<TSortKey> OpeningSortKeys() const override {
    if (!IndexName().empty() || !IndexFieldNames().empty()) return TCustomClientDataSet::OpeningSortKeys();
    return SortKeysForOrder(OrderByOf(StatementText()));
  }
};

class TBDEClientDataSet : public TStatementClientDataSet {
  VCL_CLASS(TBDEClientDataSet, TStatementClientDataSet)
 public:
  explicit TBDEClientDataSet(TComponent* owner) : TStatementClientDataSet(owner) {}
};

class TIBClientDataSet : public TStatementClientDataSet {
  VCL_CLASS(TIBClientDataSet, TStatementClientDataSet)
 public:
  explicit TIBClientDataSet(TComponent* owner) : TStatementClientDataSet(owner) {}
};

class TSQLClientDataSet : public TStatementClientDataSet {
  VCL_CLASS(TSQLClientDataSet, TStatementClientDataSet)
 public:
  explicit TSQLClientDataSet(TComponent* owner) : TStatementClientDataSet(owner) {}
  TSQLCommandType CommandType = ctQuery;
};
VCL_PUBLISHED(TSQLClientDataSet, property("CommandType", &TSQLClientDataSet::CommandType).defaultValue(ctQuery));

// The command part of TSimpleDataSet ("DataSet.CommandText", "DataSet.CommandType").
class TSQLDataSet : public TComponent {
  VCL_CLASS(TSQLDataSet, TComponent)
 public:
  explicit TSQLDataSet(TComponent* owner) : TComponent(owner) {}
  String CommandText;
  TSQLCommandType CommandType = ctQuery;
};
VCL_PUBLISHED(TSQLDataSet,
  property("CommandText", &TSQLDataSet::CommandText),
  property("CommandType", &TSQLDataSet::CommandType).defaultValue(ctQuery));

class TSimpleDataSet : public TStatementClientDataSet {
  VCL_CLASS(TSimpleDataSet, TStatementClientDataSet)
 public:
  explicit TSimpleDataSet(TComponent* owner)
      : TStatementClientDataSet(owner), FDataSet(TSQLDataSet::Create(this)) {}
  TSQLDataSet* DataSet() const { return FDataSet; }

 protected:
  String StatementText() const override { return FDataSet->CommandText; }

 private:
  TSQLDataSet* FDataSet;
};
VCL_PUBLISHED(TSimpleDataSet, property("DataSet", &TSimpleDataSet::DataSet));

}  // namespace dbfamilies
