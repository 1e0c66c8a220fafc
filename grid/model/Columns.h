// Unit VnDBGrids: TVnDBGridColumns, the grid's collection of columns. It knows its grid, keeps
// the columns of the sort order, rebuilds stored columns from the dataset's fields, adds the
// automatic number, select and expand columns, writes and applies the compact column setting
// lines of layouts and column files, and saves and loads the columns as a component stream.
//
// State: csCustomized while the collection has columns and its last one is stored (the
// automatic columns, which are stored, stand at the front also in the default state), else
// csDefault (the columns follow the dataset's fields).
#pragma once
#include <vector>

#include "grid/model/Column.h"
#include "grid/model/GridHelpers.h"
#include "platform/rtl/Streams.h"

namespace VnDBGrids {
using namespace vcl;

class TVnDBGridColumns : public TCollection {
  VCL_CLASS(TVnDBGridColumns, TCollection)
 public:
  TVnDBGridColumns(TVnCustomDBGrid* grid, TClass columnClass);
  ~TVnDBGridColumns() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  TVnColumn* GetColumn(Integer index) const;
  TVnColumn* Items(Integer index) const { return GetColumn(index); }
  // Copies the given column into the item.
  void SetColumn(Integer index, TVnColumn* value);
  void SetItems(Integer index, TVnColumn* value) { SetColumn(index, value); }

  // A stored column at the end.
  TVnColumn* Add();
  // A default column at the end (the grid's layout builds the default columns with it).
  TVnColumn* InternalAdd();
  TVnColumn* AddAutoNumber();
  TVnColumn* AddAutoSelect();
  TVnColumn* AddAutoExpand();

  TDBGridColumnsState State() const;
  void SetState(TDBGridColumnsState value);
  // Stored columns for the dataset's fields (object fields followed by their children), and
  // the automatic columns the grid asks for.
  void RebuildColumns();
  void RestoreDefaults();
  // Keeps the default columns as stored ones, each showing what it showed: the columns are
  // customized from here on (a design-time change to a default column starts so).
  void Customize();

  // Design-time edits: column trees may be rearranged while one is open.
  void BeginDesignUpdate();
  void EndDesignUpdate();
  Integer DesignUpdate() const { return FDesignUpdate; }

  // ---- Column setting lines ----
  // Builds "Columns=N", one "ColumnI=Field,Width,Visible,Expanded,Printed" line per column,
  // "StretchMode=" (with the settings' soStretchMode) and "CurrentPPI=". Owned by the collection.
  TStrings* GetSettings();
  TStrings* Settings() { return GetSettings(); }
  // Applies the lines (nil: the lines kept from the last call).
  void SetSettings(TStrings* value);
  void ApplySettings() { SetSettings(nullptr); }

  // ---- Column stream ----
  void SaveToStream(TStream* stream);
  void LoadFromStream(TStream* stream);
  void SaveToFile(const String& fileName);
  void LoadFromFile(const String& fileName);

  // ---- Sort markers ----
  void RemoveMarkers();
  void UpdateMarkers();
  // The columns of the sort order, in priority order (not owned).
  std::vector<TVnColumn*>& OrderList() { return FOrder; }
  Integer OrderIndexOf(const TVnColumn* column) const;
  void OrderRemove(const TVnColumn* column);

  class TVnDBGridColumnsEnumerator* GetEnumerator();

  // A batch's end lays the grid out at once.
  void EndUpdate() override;
  // A column moves alone: its notice is a change of the list, as a column added or freed.
  void ListChanging() { FListChanged = true; }

 protected:
  // A column added or freed outside a batch lays the grid out with the message loop (once for
  // many such changes); other changes of every column lay it out at once.
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TVnColumn* AddAutoColumn(TAlignment alignment, const String& caption, Integer width);

  TVnCustomDBGrid* FGrid;
  std::vector<TVnColumn*> FOrder;
  Integer FDesignUpdate = 0;
  TStrings* FSettings = nullptr;
  bool FListChanged = false;  // a column added or freed since the last notice
};

class TVnDBGridColumnsEnumerator : public TVnColumnEnumerator {
  VCL_CLASS(TVnDBGridColumnsEnumerator, TVnColumnEnumerator)
 public:
  explicit TVnDBGridColumnsEnumerator(TVnDBGridColumns* columns) : FColumns(columns) {}
  TVnColumn* GetCurrent() override;
  bool MoveNext() override;
  void Restart() override { FIndex = -1; }

 protected:
  TVnDBGridColumns* FColumns;
  Integer FIndex = -1;
};

// The root of a column stream: the columns and the order text. It neither makes nor frees its
// columns.
class TVnColumnsWrapper : public TComponent {
  VCL_CLASS(TVnColumnsWrapper, TComponent)
 public:
  explicit TVnColumnsWrapper(TComponent* owner) : TComponent(owner) {}
  TVnDBGridColumns* Columns() const { return FColumns; }
  void SetColumns(TVnDBGridColumns* value) { FColumns = value; }
  const String& OrderFields() const { return FOrderFields; }
  void SetOrderFields(const String& value) { FOrderFields = value; }

 private:
  TVnDBGridColumns* FColumns = nullptr;
  String FOrderFields;
};

}  // namespace VnDBGrids
