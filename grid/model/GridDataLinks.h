// Unit VnDBGrids: the grid's data links. TVnGridDataLink binds the grid to its data source: it
// maps the grid's data columns to the dataset's fields, remembers an unwritten change made
// through the grid and passes every dataset notice on to the grid. TVnTypedTextLink, on the same
// data source, follows the dataset's edits also while its controls are off. TVnTotalDataLink
// binds the totals to the totals data source and buffers up to Totals.DataMaxRow of its records.
#pragma once
#include <vector>

#include "platform/db/DataLinks.h"

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

// The message of a full field map (the data-access layer has none of its own).
extern String STooManyColumns;

class TVnGridDataLink : public TDataLink {
  VCL_CLASS(TVnGridDataLink, TDataLink)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  // The most entries the field map takes.
  static constexpr Integer MaxMapSize = 0x0FFFFFFF;

  explicit TVnGridDataLink(TVnCustomDBGrid* grid);
  ~TVnGridDataLink() override;

  // Appends the entry of the field of that name (-1 when sparse and missing). Raises
  // EInvalidGridOperation when the map is full and, unless sparse, the dataset's error for a
  // missing field; the map is unchanged then.
  bool AddMapping(const String& fieldName);
  void ClearMapping();
  // A sparse map's entry of a data column follows the field name its column took since.
  void Remap(Integer index, const String& fieldName);
  // The field of a data column: nil outside the map or for a column without a field.
  TField* GetFields(Integer index) const;
  TField* Fields(Integer index) const { return GetFields(index); }
  // The dataset field-list index of a data column, -1 outside the map or without a field.
  Integer GetMappedIndex(Integer index) const;
  Integer FieldCount() const { return FFieldCount; }
  // The capacity of the field map (grows by doubling).
  Integer MapCapacity() const { return static_cast<Integer>(FFieldMap.size()); }
  // The dataset works on its automatic fields (and, sparse, every column found one).
  bool DefaultFields() const;
  bool SparseMap() const { return FSparseMap; }
  void SetSparseMap(bool value) { FSparseMap = value; }

  // The editor changed the current record: the change belongs to the dataset's edit going on now.
  void Modified();
  // A change made through the editor in the edit that goes on; one made in an edit that ended
  // since (posted, cancelled, the record gone while the grid heard nothing) counts for nothing.
  bool IsModified() const;
  // Cancels the dataset's edit with the grid's change lock raised.
  void Cancel();
  // Shows the stored values again after a change through the grid, else cancels.
  void Reset();
  virtual bool IsAggRow(Integer value);
  void BuildAggMap() {}

  TVnCustomDBGrid* Grid() const { return FGrid; }

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer distance) override;
  void EditingChanged() override;
  void FocusControl(TField*& field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;

 private:
  // The entry of a field (nil: none), the grid hearing of its going.
  Integer EntryOf(TDataSet* dataSet, TField* field);

  TVnCustomDBGrid* FGrid;
  Integer FFieldCount = 0;
  std::vector<Integer> FFieldMap;
  bool FModified = false;
  Integer FModifiedEdit = 0;  // the edit the change was made in (TVnTypedTextLink::EditNumber)
  bool FInUpdateData = false;
  bool FSparseMap = false;
};

// A link that is no visual control, so that it hears the dataset also while its controls are
// off. It counts the dataset's edits: every change of its state begins or ends one, so a text
// typed into the grid's editor is known to belong to the edit it was typed in. And a post made
// while the controls are off (a filter or an order applied by the program) takes the grid's
// pending text through it, as the grid's own link takes it while they are on.
class TVnTypedTextLink : public TDataLink {
  VCL_CLASS(TVnTypedTextLink, TDataLink)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnTypedTextLink(TVnCustomDBGrid* grid);

  // The number of the edit going on (or of the browsing between two edits).
  Integer EditNumber() const { return FEdit; }

 protected:
  void DataEvent(TDataEvent event, NativeInt info) override;
  void UpdateData() override;

 private:
  TVnCustomDBGrid* FGrid;
  TDataSetState FState = dsInactive;
  Integer FEdit = 0;
};

class TVnTotalDataLink : public TDataLink {
  VCL_CLASS(TVnTotalDataLink, TDataLink)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnTotalDataLink(TVnCustomDBGrid* grid);
  TVnCustomDBGrid* Grid() const { return FGrid; }
  // Sizes the buffer to the totals dataset's records, capped by Totals.DataMaxRow.
  virtual void UpdateBufferCount();
  // The totals ask again (their DataMaxRow changed).
  void Reactivate() { ActiveChanged(); }

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer distance) override;
  void RecordChanged(TField* field) override;

 private:
  TVnCustomDBGrid* FGrid;
};

}  // namespace VnDBGrids
