// Unit VnDBGrids: TVnDBGridTreeView, the grid's tree view options (TreeView): a flat,
// self-referencing dataset shown as a tree through three hidden fields that the tree view adds
// (level, order text, state bits).
#pragma once
#include "platform/rtl/Component.h"

namespace vcl {
class TField;
}

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

class TVnDBGridTreeView : public TPersistent {
  VCL_CLASS(TVnDBGridTreeView, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridTreeView(TVnCustomDBGrid* grid);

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
  void SetOpenToLevel(Integer value) { FOpenToLevel = value < -1 ? -1 : value; }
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

  // GAP: activation, the tree fields and expanding come with the tree view; it stays inactive.
  virtual void CheckActive() {}
  virtual void CheckUpdate(TField* field) {}
  void UpdateTreeView(bool checkAutoUpdate) {}
  // The next update recomputes the whole tree (the dataset was reopened).
  void SetDoUpdate(bool value) { FDoUpdate = value; }

 protected:
  bool IsRowLevelFieldNameStored() const { return !FRowLevelFieldName.empty(); }
  bool IsRowOrderFieldNameStored() const { return !FRowOrderFieldName.empty(); }
  bool IsRowOrderFieldSizeStored() const { return FRowOrderFieldSize != DefaultRowOrderFieldSize(); }
  bool IsRowStateFieldNameStored() const { return !FRowStateFieldName.empty(); }

 private:
  String DefaultOrEmpty(const String& value, const String& defaultName) const;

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
  Integer FMaxLevel = 0;
  Integer FOpenToLevel = -1;
  String FColumnNames;
  String FParentFields;
};

}  // namespace VnDBGrids
