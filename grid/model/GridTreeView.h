// Unit VnDBGrids: TVnDBGridTreeView, the grid's tree view options (TreeView): a flat,
// self-referencing dataset shown as a tree through three hidden fields that the tree view adds
// (level, order text, state bits).
//
// The tree's shape lives in a key-to-record index built once per rebuild (GridTreeIndex.h), so
// activation and rebuilds stay O(n log n) and opening or closing a row touches its subtree only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "grid/model/GridTreeIndex.h"
#include "platform/db/BookmarkArray.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace vcl {
class TDataSet;
class TField;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

class TVnDBGridTreeView : public TPersistent {
  VCL_CLASS(TVnDBGridTreeView, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridTreeView(TVnCustomDBGrid* grid);
  ~TVnDBGridTreeView() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  bool InUpdate() const { return FInUpdate; }
  // The field of the row states (bit 0: the row shows); nil while inactive.
  TField* RowStateField() const { return FRowState; }
  bool AutoActive() const { return FAutoActive; }
  void SetAutoActive(bool value);
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool value);
  bool CellExpand() const { return FCellExpand; }
  void SetCellExpand(bool value) { FCellExpand = value; }
  const String& ColumnNames() const { return FColumnNames; }
  void SetColumnNames(const String& value);
  String KeyFields() const;
  void SetKeyFields(const String& value);
  Integer MaxLevel() const { return FMaxLevel; }
  Integer OpenToLevel() const { return FOpenToLevel; }
  void SetOpenToLevel(Integer value);
  const String& ParentFields() const { return FParentFields; }
  void SetParentFields(const String& value);
  String RowLevelFieldName() const { return FRowLevelFieldName.empty() ? DefaultRowLevelFieldName() : FRowLevelFieldName; }
  void SetRowLevelFieldName(const String& value);
  String RowOrderFieldName() const { return FRowOrderFieldName.empty() ? DefaultRowOrderFieldName() : FRowOrderFieldName; }
  void SetRowOrderFieldName(const String& value);
  Integer RowOrderFieldSize() const { return FRowOrderFieldSize; }
  void SetRowOrderFieldSize(Integer value);
  String RowStateFieldName() const { return FRowStateFieldName.empty() ? DefaultRowStateFieldName() : FRowStateFieldName; }
  void SetRowStateFieldName(const String& value);

  virtual String DefaultRowLevelFieldName() const { return "RowLevel"; }
  virtual String DefaultRowOrderFieldName() const { return "RowOrder"; }
  virtual Integer DefaultRowOrderFieldSize() const { return 80; }
  virtual String DefaultRowStateFieldName() const { return "RowState"; }

  // ---- Activation and rebuilds ----
  virtual void CheckActive();
  virtual void CheckUpdate(TField* field);
  // Rebuilds the tree fields of every record (flag: every row shown and open) and orders the
  // dataset by them, keeping the current record.
  void UpdateTreeView(bool flag);
  // The next update recomputes the whole tree (the dataset was reopened).
  void SetDoUpdate(bool value) { FDoUpdate = value; }
  bool DoUpdate() const { return FDoUpdate; }
  // Counts the rebuilds of the tree fields (the grid tells whether a re-applied order rebuilt).
  Integer RebuildCount() const { return FRebuildCount; }
  // Adds the tree fields the closed dataset lacks; for the dataset's before-open event.
  void BeforeOpen(TDataSet* dataSet);
  // Why the tree view last stayed inactive although it was set up (empty when it did not).
  const String& LastError() const { return FLastError; }

  // ---- The current record ----
  Integer Level();
  bool IsRowExpanded();
  bool IsRowExpandable();
  bool IsRowVisible();
  void ExpandRow(bool recurse);
  void CollapseRow(bool recurse);
  void ToggleRow(bool recurse);
  // Shows the current record's branch alone.
  void FocusRow();
  void FullCollapse() { ShowToLevel(0); }
  void FullExpand() { ShowToLevel(-1); }
  // Opens the parents of the record with these key values so that it shows, and makes it
  // current; with focusRow every other branch is closed.
  void ShowRecord(const Variant& keyValues, bool focusRow);
  // Opens the rows above the level and closes the others (negative: all open).
  void ShowToLevel(Integer level);

 protected:
  virtual bool CanRowExpand(bool expand);
  virtual void DoRowExpand(bool expand);
  virtual void AddTreeFields(TDataSet* dataSet);
  // Edits and posts every record with no level, no order text and no children (flag, a record
  // without a state, and the records of a cut loop: shown and open); then the first record.
  virtual void ClearTreeFields(bool flag);
  virtual void UpdateTreeFields(bool flag);

  bool IsRowLevelFieldNameStored() const { return !FRowLevelFieldName.empty(); }
  bool IsRowOrderFieldNameStored() const { return !FRowOrderFieldName.empty(); }
  bool IsRowOrderFieldSizeStored() const { return FRowOrderFieldSize != DefaultRowOrderFieldSize(); }
  bool IsRowStateFieldNameStored() const { return !FRowStateFieldName.empty(); }

 private:
  String DefaultOrEmpty(const String& value, const String& defaultName) const;
  void SetActive(bool value);
  void SetTreeViewColumns(bool viewColumns);
  // Stays or becomes inactive and reports why, once per distinct reason.
  void Refuse(const String& message);
  // Whether the tree fields can be added by closing and reopening the dataset: not when its
  // records live only in memory and would be lost.
  bool CanReopenForFields(TDataSet* dataSet) const;
  // The reason the found tree fields cannot hold a tree, empty when they can.
  String TreeFieldsProblem() const;
  // The grid's dataset while its data link is active, else nil.
  TDataSet* LinkedDataSet() const;
  Integer RowState();
  // The index entry of the current record, -1 for none.
  Integer CurrentNode();
  // Writes the states the index copy holds for the nodes into their records (shown or hidden),
  // which show or hide as their new states say; empties nodes.
  void WriteStates(TDataSet* dataSet, std::vector<Integer>& nodes);
  // Whether the tree's fields may be written in place, without editing and posting each record:
  // only where nothing an application hooks would see the difference.
  bool WritesUnseen(TDataSet* dataSet) const;
  // Edits, writes (change, given the bookmark's index) and posts the record of each bookmark,
  // with the dataset's filter off meanwhile (the records written may be hidden).
  void PostRecords(TDataSet* dataSet, const TBookmarkArray& bookmarks, const std::function<void(size_t index)>& change);
  // Opens or closes the node (its event already asked) and shows or hides its subtree, writing
  // only the records that change; with recurse each row below with children is asked, follows
  // and is told (the node itself is told by the caller).
  void ToggleNode(TDataSet* dataSet, Integer node, bool expand, bool recurse);
  // Writes the pending states and the node's own, makes the node current and fires the grid's
  // row-expand event for it.
  void TellNode(TDataSet* dataSet, Integer node, bool expand, std::vector<Integer>& pending);
  // The index entry of the record with these key values, -1 for none.
  Integer NodeOfKeyValues(const Variant& keyValues);
  // After rows showed or hid: the selection keeps only rows on show, and the sequence column
  // counts the rows anew.
  void RowsChanged(TDataSet* dataSet);
  // Makes the node current, or the nearest ancestor on show when it is hidden.
  void GoToShownNode(TDataSet* dataSet, Integer node);
  // Whether the record at the node may open or close (the grid's event, the record current).
  bool CanNodeExpand(TDataSet* dataSet, Integer node, bool expand);

  TVnCustomDBGrid* FGrid;
  TField* FRowLevel = nullptr;
  TField* FRowOrder = nullptr;
  TField* FRowState = nullptr;
  String FRowLevelFieldName;
  String FRowOrderFieldName;
  Integer FRowOrderFieldSize = 80;
  String FRowStateFieldName;
  bool FActive = false;
  bool FAutoActive = true;
  bool FAutoUpdate = true;
  bool FDoUpdate = false;
  bool FInUpdate = false;
  bool FCellExpand = false;
  Integer FRebuildCount = 0;
  Integer FMaxLevel = 0;
  Integer FOpenToLevel = -1;
  String FColumnNames;
  String FParentFields;
  String FLastError;
  // The tree as the last rebuild found it, with each record's bookmark.
  TVnTreeIndex FIndex;
  TBookmarkArray FBookmarks;
  TTreeArray<Integer> FStates;  // the row states as written by the tree view
};

}  // namespace VnDBGrids
