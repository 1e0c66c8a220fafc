// Scans of records that read no calculated field: within a TRecordScanWithoutCalcFields scope
// for a dataset, the records its ScanRecords and ScanBookmarks visit do not have their
// calculated and lookup fields worked out (those fields read nothing meaningful meanwhile); the
// records it reads otherwise, and other datasets, are not affected. For work over many records
// that reads data fields only, where each record's lookups and OnCalcFields would cost more than
// the work itself. Scopes nest; the setting is the calling thread's.
#pragma once

namespace vcl {

class TDataSet;

class TRecordScanWithoutCalcFields {
 public:
  explicit TRecordScanWithoutCalcFields(const TDataSet* dataSet);
  ~TRecordScanWithoutCalcFields();
  TRecordScanWithoutCalcFields(const TRecordScanWithoutCalcFields&) = delete;
  TRecordScanWithoutCalcFields& operator=(const TRecordScanWithoutCalcFields&) = delete;
  // Whether a scope for the dataset is open on this thread.
  static bool Active(const TDataSet* dataSet);

 private:
  const TDataSet* FSaved;
};

}  // namespace vcl
