#include "grid/control/OrderTextStatement.h"

#include "grid/control/ChangeOrder.h"
#include "grid/control/OrderText.h"
#include "platform/db/ADOCustomDataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace VnDBGrids {

namespace {

// The statement's text as the grid's order writer finds it, or "" when the writer is another.
String OrderedStatementText(TDataSet* dataSet) {
  const TChangeOrderItem* entry = ChangeOrderList().Find(dataSet, true);
  if (!entry) return String();
  if (entry->ChangeOrder == coChangeOrderFields)
    return GetPathStrProp(dataSet, entry->PropName.empty() ? String("CommandText") : entry->PropName);
  if (entry->ChangeOrder != coChangeSQLOrderFields) return String();
  TObject* object = GetObjectProp(dataSet, entry->PropName.empty() ? String("SQL") : entry->PropName);
  if (auto* lines = dynamic_cast<TStringsBase*>(object)) return lines->Text();
  return String();
}

}  // namespace

bool ClosedStatementFieldNames(TDataSet* dataSet, std::vector<String>& names) {
  auto* query = dynamic_cast<TCustomADODataSet*>(dataSet);
  if (!query || query->Active() || !query->Connection() || query->ComponentState().Contains(csLoading)) return false;
  try {
    const String text = OrderedStatementText(dataSet);
    if (Trim(text).empty()) return false;
    // The statement's own ORDER BY may be the part that is broken: it is left out.
    TStringList lines;
    lines.SetText(text);
    ModifyOrderFields(&lines, String());
    names = query->PreparedFieldNames(lines.Text());
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

void CheckOrderedStatement(TDataSet* dataSet, const String& statementText) {
  auto* query = dynamic_cast<TCustomADODataSet*>(dataSet);
  if (!query || !query->Connection()) return;
  TSQLiteDatabase& database = query->Connection()->Database();
  TStringList lines;
  lines.SetText(statementText);
  ModifyOrderFields(&lines, String());
  try {
    CheckStatementNames(database, lines.Text());
  } catch (const EDatabaseError&) {
    return;  // the statement without its order needs what the check refuses: nothing to tell
  }
  CheckStatementNames(database, statementText);
}

}  // namespace VnDBGrids
