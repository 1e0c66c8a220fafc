// The ADO datasets: TADODataSet (CommandText with CommandType), TADOQuery (SQL lines) and
// TADOTable (TableName), all running on SQLite through TCustomADODataSet.
#pragma once
#include "platform/db/ADOCustomDataSet.h"
#include "platform/rtl/StringList.h"

namespace vcl {


// CommandText is SQL (cmdText), a table name (cmdTable, cmdTableDirect), or either
// (cmdUnknown: a bare name is a table).
class TADODataSet : public TCustomADODataSet {
  VCL_CLASS(TADODataSet, TCustomADODataSet)
 public:
  explicit TADODataSet(TComponent* owner) : TCustomADODataSet(owner) {}
};

class TADOQuery : public TCustomADODataSet {
  VCL_CLASS(TADOQuery, TCustomADODataSet)
 public:
  explicit TADOQuery(TComponent* owner);
  ~TADOQuery() override;

  // The statement's lines; changing them closes the query and rebuilds Parameters.
  TWideStrings* SQL() const;
  void SetSQL(TWideStrings* value);
  // The lines as one text (the same as SQL()->Text()).
  void SetCommandText(const String& value) override;
  // Runs a statement that returns no records (INSERT, UPDATE, DELETE, CREATE ...) with the
  // parameters; returns the rows it changed.
  Integer ExecSQL();
  Integer RowsAffected() const { return FRowsAffected; }

 private:
  void SQLChanged(TObject* sender);
  TWideStrings* FSQL;
  Integer FRowsAffected = -1;
  bool FSettingText = false;
};

// All rows of one table; edits are written back when it has a primary key.
class TADOTable : public TCustomADODataSet {
  VCL_CLASS(TADOTable, TCustomADODataSet)
 public:
  explicit TADOTable(TComponent* owner);
  const String& TableName() const { return CommandText(); }
  // Closes an open table.
  void SetTableName(const String& value) { SetCommandText(value); }
};

}  // namespace vcl
