// TFieldValues: one field's values over the records of a dataset's view (in scan order, the
// filter applied) or over a list of bookmarks, read straight from the records a dataset keeps in
// memory: the cursor does not move, the links hear nothing, no Variant is made and no field
// object is asked per value. For work that reads a whole column: totals, distinct values,
// search, indexes.
//
// TDataSet::ReadFieldValues fills it, or answers false where the dataset cannot (its records are
// not all in memory, the field is calculated or of a kind kept otherwise, a record is being
// edited): the caller then walks the records as before. The values stay valid until the dataset
// changes (a record posted or deleted, the order or the filter changed, the dataset closed).
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/CellAllocator.h"
#include "platform/db/DBTypes.h"

namespace vcl {

class TField;

class TFieldValues {
 public:
  // The form a field's values come in.
  enum TKind {
    vkNone,      // not read
    vkInteger,   // Int64 (AsInteger; AsFloat converts)
    vkBoolean,   // 0 or 1 (AsInteger)
    vkFloat,     // double (AsFloat); dates and times as TDateTime numbers
    vkCurrency,  // ten-thousandths (AsInteger), AsFloat the amount
    vkText,      // UTF-8 (AsText), as the field reads it
  };

  TKind Kind() const { return FKind; }
  // The records read: the view's (i is the record's RecNo - 1), or the known bookmarks'.
  size_t Count() const { return FRowCount; }
  bool IsNull(size_t i) const {
    const uint32_t row = Row(i);
    return ((FPresent[row >> 6] >> (row & 63)) & 1U) == 0;
  }
  // For a read over bookmarks: the index in the list of the record at i (unknown bookmarks
  // are left out of the read); over the view: i.
  size_t SourceIndex(size_t i) const { return FSourceIndexes.empty() ? i : FSourceIndexes[i]; }

  // Values of non-Null records (a Null record reads 0 or "").
  Int64 AsInteger(size_t i) const {
    const uint32_t row = Row(i);
    return FI32 ? FI32[row] : FI64[row];
  }
  double AsFloat(size_t i) const {
    const uint32_t row = Row(i);
    if (FF64) return FF64[row];
    if (FKind == vkCurrency) return static_cast<double>(FI64[row]) / 10000.0;
    return FI32 ? static_cast<double>(FI32[row]) : static_cast<double>(FI64[row]);
  }
  std::string_view AsText(size_t i) const { return FieldText(StoredText(i)); }
  // The text as the record keeps it, before the field's buffer rule that AsText applies: the
  // same stored texts read the same, so that work over many repeated texts can tell them apart
  // by the stored text and apply FieldText only to those it has not met.
  std::string_view StoredText(size_t i) const {
    const uint32_t row = Row(i);
    return std::string_view(FArena + FOffset[row], FLength[row]);
  }
  std::string_view FieldText(std::string_view stored) const { return FTextLimit ? Terminated(stored) : stored; }
  // The lowest and highest whole number of the non-Null records (vkInteger, vkBoolean,
  // vkCurrency); false when every record is Null. One tight pass, for tables over a range.
  bool IntegerRange(Int64& low, Int64& high) const;

  // ---- For the datasets that fill it ----
  struct TColumnArrays {
    const uint64_t* Present = nullptr;  // one bit per row id: the cell has a value
    const int32_t* I32 = nullptr;
    const int64_t* I64 = nullptr;
    const double* F64 = nullptr;
    const char* Arena = nullptr;
    const uint32_t* Offset = nullptr;
    const uint32_t* Length = nullptr;
  };
  // The rows (row ids into the arrays) of the records, in order. textLimit: the field reads
  // its text through a buffer of that many bytes (the text ends at a zero byte, a longer one
  // is cut at a character boundary); 0: whole.
  void Assign(TKind kind, const TColumnArrays& arrays, const uint32_t* rows, size_t count, size_t textLimit = 0);
  // Over other rows, kept here with the bookmark index of each (the same column).
  void AssignOwned(std::vector<uint32_t> rows, std::vector<size_t> sourceIndexes);
  void Clear();

 private:
  uint32_t Row(size_t i) const { return FRows[i]; }
  std::string_view Terminated(std::string_view text) const;

  TKind FKind = vkNone;
  const uint32_t* FRows = nullptr;
  size_t FRowCount = 0;
  const uint64_t* FPresent = nullptr;
  const int32_t* FI32 = nullptr;
  const int64_t* FI64 = nullptr;
  const double* FF64 = nullptr;
  const char* FArena = nullptr;
  const uint32_t* FOffset = nullptr;
  const uint32_t* FLength = nullptr;
  size_t FTextLimit = 0;
  std::vector<uint32_t> FOwnRows;
  std::vector<size_t> FSourceIndexes;
};

// One field's new values for records of a list of bookmarks, for TDataSet::WriteFieldValues:
// whole numbers or texts (no Nulls), each with the index of its record's bookmark, so that
// fields written together may each change a few of the records only. Its arrays may hold a value
// per record: they are mapped apart where large (CellAllocator.h), so that they go back whole
// when the write is done.
class TFieldWrite {
 public:
  explicit TFieldWrite(TField* field) : FField(field) {}
  TField* Field() const { return FField; }
  // Room for count values (of textBytes bytes together, for texts), made once.
  void Reserve(size_t count, size_t textBytes = 0) {
    FRecords.reserve(count);
    if (textBytes == 0) {
      FIntegers.reserve(count);
      return;
    }
    FTexts.reserve(textBytes);
    FTextEnds.reserve(count);
  }
  void AddInteger(size_t record, Int64 value) {
    FRecords.push_back(record);
    FIntegers.push_back(value);
  }
  void AddText(size_t record, std::string_view text) {
    FRecords.push_back(record);
    FTexts.insert(FTexts.end(), text.begin(), text.end());
    FTextEnds.push_back(FTexts.size());
  }
  size_t Count() const { return FRecords.size(); }
  bool IsText() const { return !FTextEnds.empty(); }
  // The index in the bookmarks of the record value i goes to.
  size_t Record(size_t i) const { return FRecords[i]; }
  Int64 Integer(size_t i) const { return FIntegers[i]; }
  std::string_view Text(size_t i) const {
    const size_t start = i == 0 ? 0 : FTextEnds[i - 1];
    return std::string_view(FTexts.data() + start, FTextEnds[i] - start);
  }

 private:
  template <class T>
  using TArray = std::vector<T, TCellAllocator<T>>;
  TField* FField;
  TArray<size_t> FRecords;
  TArray<Int64> FIntegers;
  TArray<char> FTexts;  // the texts one after another
  TArray<size_t> FTextEnds;
};

// The records a filter pass is about to test, handed to TDataSet::OnFilterRecords: its handler
// reads whole columns over them, rejects those OnFilterRecord would reject, and may say that
// OnFilterRecord would accept every other one.
class TFilterCandidates {
 public:
  virtual ~TFilterCandidates() = default;
  size_t Count() const { return FRejected.size(); }
  // One field's values over the candidates, candidate i at i (as TDataSet::ReadFieldValues
  // reads them); false where the dataset cannot read the field so.
  virtual bool ReadFieldValues(TField* field, TFieldValues& values) = 0;
  // Calls visit for the candidates at these indexes (ascending), each the record the fields read
  // while it runs, as OnFilterRecord finds it (calculated fields worked out): for texts that only
  // the record can tell. False, without a call, where the dataset cannot.
  virtual bool VisitRecords(const std::vector<size_t>& indexes, const std::function<void(size_t i)>& visit) {
    (void)indexes;
    (void)visit;
    return false;
  }
  bool Rejected(size_t i) const { return FRejected[i] != 0; }
  void Reject(size_t i) { FRejected[i] = 1; }
  // The candidates left pass OnFilterRecord without its call (the other tests still run).
  void SkipRecordTest() { FRecordTest = false; }
  bool RecordTest() const { return FRecordTest; }

 protected:
  explicit TFilterCandidates(size_t count) : FRejected(count, 0) {}

 private:
  std::vector<uint8_t> FRejected;
  bool FRecordTest = true;
};

}  // namespace vcl
