// The soak test's plain model of the rows a user expects: key -> field values, changed only by
// what the user did (the fields they worked on, the deletes they confirmed) and by what the
// dataset reports as posted. It listens to the dataset's post, cancel and delete events, and
// compares the dataset (and an SQLite table) against itself on request.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/SQLiteDatabase.h"

namespace soaktest {
using namespace vcl;

// The fields of a soak row, in this order in the model, the dataset and the table.
inline constexpr std::array<const char*, 6> SoakFields = {"id", "name", "amount", "born", "status", "customer"};
inline constexpr size_t SoakFieldCount = SoakFields.size();
using TSoakValues = std::array<Variant, SoakFieldCount>;

class TSoakModel {
 public:
  // Takes the rows the dataset holds now as the expected ones and listens to its events. The
  // insert defaults are what a new record holds before the user types (the application's
  // OnNewRecord); the key field is filled in by the dataset or the application.
  void Attach(TDataSet* dataSet, const TSoakValues& insertDefaults);
  void Detach();
  // The key of the record just inserted, for a dataset that numbers new records itself and may
  // hide the record after the post (a filter it fails).
  std::function<Int64()> NewKey;

  // ---- What the user did ----
  // The user worked on the field of the current record (typed, chose from a list, stepped).
  void Touch(const String& fieldName);
  // Nothing is pending: the touched fields of an earlier edit that never began are forgotten.
  void ForgetTouchesInBrowse();
  // The user confirmed the deletion of this many records.
  void ApproveDeletes(Integer count) { FApprovedDeletes = count; }
  void EndAction() { FApprovedDeletes = 0; }

  // The first fault seen ("" while none): a post or delete the user did not ask for, a field
  // the user did not touch that changed, a record lost.
  const String& Fault() const { return FFault; }
  size_t Size() const { return FRows.size(); }
  Integer Posts() const { return FPosts; }
  Integer Inserts() const { return FInserts; }
  Integer Deletes() const { return FDeletes; }

  // ---- Checks (each sets Fault on a difference and returns it) ----
  // Walks the dataset without disturbing the user's position: every record shown is in the model
  // with the same values, and an unfiltered dataset shows all of them.
  const String& CheckDataSet();
  // The table holds exactly the model's rows (id, name, amount, born as ISO date, status, customer).
  const String& CheckTable(TSQLiteDatabase& database, const String& table);

 private:
  TSoakValues CurrentValues() const;
  void Fail(const String& what);
  void BeforePost(TDataSet* dataSet);
  void AfterPost(TDataSet* dataSet);
  void BeforeDelete(TDataSet* dataSet);
  void AfterDelete(TDataSet* dataSet);
  static String Describe(const TSoakValues& values);

  TDataSet* FDataSet = nullptr;
  TSoakValues FInsertDefaults;
  std::map<Int64, TSoakValues> FRows;
  std::set<String> FTouched;
  Integer FApprovedDeletes = 0;
  // The post in progress: its kind, key (edits) and the values the dataset was given.
  bool FPostInsert = false;
  Int64 FPostKey = 0;
  TSoakValues FPosted;
  Int64 FDeleteKey = 0;
  String FFault;
  Integer FPosts = 0, FInserts = 0, FDeletes = 0;
};

}  // namespace soaktest
