/*
 * Keeps TADOQuery's SQL lines and its inherited command text in step, runs statements that return
 * no records on the connection's SQLite database, and sets TADOTable to take a table name. Setting
 * CommandText writes the lines. Their change event then passes the joined text to the base class
 * while FSettingText is raised, so neither path calls back into the other.
 */
#include "platform/db/ADODataSet.h"

#include "platform/rtl/StringList.h"

namespace vcl {

// ---- TADOQuery -----------------------------------------------------------------------------

TADOQuery::TADOQuery(TComponent* owner) : TCustomADODataSet(owner) {
  auto* lines = TWideStringList::Create();
  lines->OnChange = TNotifyEvent(this, &TADOQuery::SQLChanged);
  FSQL = lines;
}

TADOQuery::~TADOQuery() { vcl::Free(FSQL); }

TWideStrings* TADOQuery::SQL() const { return FSQL; }

void TADOQuery::SetSQL(TWideStrings* value) {
  if (value != FSQL) FSQL->Assign(value);
}

void TADOQuery::SQLChanged(TObject*) {
  if (FSettingText) return;
  FSettingText = true;
  auto done = Finally([&] { FSettingText = false; });
  TCustomADODataSet::SetCommandText(FSQL->Text());
}

void TADOQuery::SetCommandText(const String& value) {
  // While the lines' handler is forwarding, this goes straight to the base, so the lines are not
  // rewritten.
  if (FSettingText) return TCustomADODataSet::SetCommandText(value);
  FSQL->SetText(value);  // the lines' change handler passes the text on
}

Integer TADOQuery::ExecSQL() {
  if (Active()) Close();
  if (!Connection()) DatabaseError("The query has no connection", this);
  TSQLiteStatement statement(Connection()->Database(), SelectSQL());
  Parameters()->BindTo(statement);
  // Steps to the end and discards any rows.
  while (statement.Step()) {
  }
  // A read-only statement reports 0 rows; otherwise the database's change count for the last
  // statement is used.
  FRowsAffected = statement.ReadOnly() ? 0 : Connection()->Database().Changes();
  return FRowsAffected;
}

// ---- TADOTable -----------------------------------------------------------------------------

TADOTable::TADOTable(TComponent* owner) : TCustomADODataSet(owner) {
  SetParamCheck(false);
  SetCommandType(cmdTable);
}

}  // namespace vcl
