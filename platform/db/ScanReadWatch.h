// The record a scan (ScanRecords, ScanBookmarks) is reading: whether reading it (GetRecord)
// already worked out its calculated and lookup fields, so that the scan does not work them out
// a second time for its visit. Scopes nest; the watch is the calling thread's.
#pragma once

namespace vcl {

class TDataSet;

class TScanReadWatch {
 public:
  TScanReadWatch(const TDataSet* dataSet, const void* buffer);
  ~TScanReadWatch();
  TScanReadWatch(const TScanReadWatch&) = delete;
  TScanReadWatch& operator=(const TScanReadWatch&) = delete;
  bool Calculated() const { return FCalculated; }
  // The dataset's fields were worked out for the buffer, as the scan works them out.
  static void NoteCalculated(const TDataSet* dataSet, const void* buffer);

 private:
  const TDataSet* FDataSet;
  const void* FBuffer;
  bool FCalculated = false;
  TScanReadWatch* FSaved;
};

}  // namespace vcl
