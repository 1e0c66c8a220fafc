// TClientDataSet: records in memory with named indexes (IndexDefs, IndexName, AddIndex with
// descending and case-insensitive fields), IndexFieldNames, and a file of its own
// (LoadFromFile/SaveToFile, FileName). No provider is needed: CreateDataSet or a file gives the
// data; CommandText is kept for the application and its order writers. Filter texts may write
// numbers with the locale's decimal separator (FilterLocaleDecimalSeparator is on).
#pragma once
#include <memory>
#include <vector>

#include "platform/db/MemoryDataSet.h"

namespace vcl {

class TStream;
class TStringsBase;

struct TClientDataPacket;

class TCustomClientDataSet : public TMemoryDataSet {
  VCL_CLASS(TCustomClientDataSet, TMemoryDataSet)
 public:
  explicit TCustomClientDataSet(TComponent* owner);
  ~TCustomClientDataSet() override;
  // Saves pending changes to FileName; an error goes to DataSetExceptionHandler.
  void BeforeDestruction() override;

  // A new, empty dataset from FieldDefs (or the persistent fields), opened.
  void CreateDataSet();
  void EmptyDataSet();

  // ---- Indexes ----
  TIndexDefs* IndexDefs() const { return FIndexDefs; }
  void SetIndexDefs(TIndexDefs* value);
  // Adds an index definition. descFields and caseInsFields are ";"-lists of fields of the
  // index; ixDescending / ixCaseInsensitive apply to every field when the list is empty.
  // On an open dataset the fields are checked first: a bad index raises and adds nothing.
  void AddIndex(const String& name, const String& fields, TIndexOptions options,
                const String& descFields = String(), const String& caseInsFields = String(),
                Integer groupingLevel = 0);
  // Raises for an unknown index and for the index in use (clear IndexName first).
  void DeleteIndex(const String& name);
  void GetIndexNames(TStringsBase* list) const;
  // The index that orders the records ("": none). Setting it clears IndexFieldNames and
  // re-sorts an open dataset, keeping the current record; a bad name raises and changes
  // nothing.
  const String& IndexName() const { return FIndexName; }
  void SetIndexName(const String& value);
  // ";"-separated fields (each optionally followed by ASC or DESC) that order the records.
  // Setting it clears IndexName; otherwise as IndexName.
  const String& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const String& value) override;

  // ---- Files ----
  // Loaded when the dataset opens without data; changes are saved to it when it closes.
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  // Replaces structure, indexes and records with the file's and opens the dataset. A bad or
  // damaged file raises and leaves the dataset as it was.
  void LoadFromFile(const String& fileName = String());
  // Writes a new file next to the target and renames it over the target, so that a failure
  // never leaves a half-written file.
  void SaveToFile(const String& fileName = String());
  void LoadFromStream(TStream* stream);
  void SaveToStream(TStream* stream);
  // Records changed since the data was created, loaded or saved.
  Integer ChangeCount() const { return FChangeCount; }

  // The command the application keeps with the data (no provider runs it).
  const String& CommandText() const { return FCommandText; }
  void SetCommandText(const String& value) { FCommandText = value; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalPost() override;
  void InternalDelete() override;
  void InternalAddRecord(TRecordBuffer buffer, bool append) override;
  void DoBeforeClose() override;
  // Every change is counted (ChangeCount) and saved on close: none is made without a post.
  bool ColumnChangesInPlace(Integer) const override { return false; }
  void UpdateIndexDefs() override {}
  std::vector<TSortKey> OpeningSortKeys() const override;

  // The sort keys of an index definition or an IndexFieldNames text (raise for bad fields).
  std::vector<TSortKey> KeysForIndex(const TIndexDef* def) const;
  std::vector<TSortKey> KeysForFieldNames(const String& text) const;

 private:
  std::vector<TSortKey> CurrentKeys() const;
  bool MustSave() const;
  std::unique_ptr<TClientDataPacket> ReadPacket(TStream* stream) const;
  std::string EncodePacket();
  void LoadPacket(TClientDataPacket& packet);
  void OpenWithPacket(std::unique_ptr<TClientDataPacket> packet);

  TIndexDefs* FIndexDefs;
  String FIndexName;
  String FIndexFieldNames;
  String FFileName;
  String FCommandText;
  Integer FChangeCount = 0;
  bool FHasData = false;  // created or loaded: opening does not read FileName
  std::unique_ptr<TClientDataPacket> FPendingPacket;
};

class TClientDataSet : public TCustomClientDataSet {
  VCL_CLASS(TClientDataSet, TCustomClientDataSet)
 public:
  explicit TClientDataSet(TComponent* owner) : TCustomClientDataSet(owner) {}
};

}  // namespace vcl
