// Data sources and data links: how controls hear of a dataset and read its record window.
#pragma once
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class TBasicAction;
class TDataSet;
class TDataLink;
class TField;

using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

// Connects data links to a dataset and passes its data events on.
class TDataSource : public TComponent {
  VCL_CLASS(TDataSource, TComponent)
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;
  void BeforeDestruction() override;

  // Puts the dataset into edit state when AutoEdit allows it.
  void Edit();
  bool IsLinkedTo(TDataSet* dataSet) const;
  // Runs (updates) a dataset action that takes this source as its target; false when the
  // action is no dataset action or does not handle this source.
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);

  TDataSet* DataSet() const { return FDataSet; }
  // Raises SCircularDataLink when the dataset already depends on this source.
  void SetDataSet(TDataSet* value);
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool value) { FAutoEdit = value; }
  // A disabled source shows its links an inactive dataset.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // The dataset's state as the links see it (dsInactive without a dataset or when disabled).
  TDataSetState State() const { return FState; }
  Integer DataLinkCount() const { return static_cast<Integer>(FDataLinks.size()); }
  TDataLink* DataLinks(Integer index) const { return FDataLinks[static_cast<size_t>(index)]; }

  TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnUpdateData;

 protected:
  friend class TDataSet;
  friend class TDataLink;
  void Notification(TComponent* component, TOperation operation) override;
  // includeVisual false: only links that are not visual controls hear it (controls disabled).
  virtual void DataEvent(TDataEvent event, NativeInt info, bool includeVisual);

 private:
  void AddDataLink(TDataLink* link);
  void RemoveDataLink(TDataLink* link);
  void NotifyDataLinks(TDataEvent event, NativeInt info, bool includeVisual);
  void UpdateState(bool includeVisual);

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  TDataSetState FState = dsInactive;
  bool FAutoEdit = true;
  bool FEnabled = true;
};

// A control's view of a dataset: its window of BufferCount records around the current one.
class TDataLink : public TPersistent {
  VCL_CLASS(TDataLink, TPersistent)
 public:
  TDataLink();
  ~TDataLink() override;
  // Leaves the data source while the descendant's reactions still run.
  void BeforeDestruction() override;

  // Enters edit state unless editing already; true when the link edits now.
  bool Edit();
  // Asks the link to push its control's text into the fields (UpdateData).
  void UpdateRecord();
  // Moves the dataset; returns the signed number of records moved.
  Integer MoveBy(Integer distance);
  // Goes to the bookmark without scroll events, with the record on row `row` of this link's
  // window. False for an invalid bookmark or an inactive link.
  bool PositionAt(const TBookmark& bookmark, Integer row);
  // A data-aware control's action handling: the data source's (false without one).
  virtual bool ExecuteAction(TBasicAction* action);
  virtual bool UpdateAction(TBasicAction* action);

  bool Active() const { return FActive; }
  // The current record's row in this link's window. Setting it selects the record that field
  // reads refer to without moving the cursor; rows beyond the filled window read as Null.
  Integer ActiveRecord() const;
  void SetActiveRecord(Integer value);
  Integer BufferCount() const { return FBufferCount; }
  // Values below 1 count as 1.
  void SetBufferCount(Integer value);
  // Records in this link's window.
  Integer RecordCount() const;
  bool Bof() const;
  bool Eof() const;
  TDataSet* DataSet() const;
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* value);
  bool DataSourceFixed() const { return FDataSourceFixed; }
  void SetDataSourceFixed(bool value) { FDataSourceFixed = value; }
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);

 protected:
  friend class TDataSource;
  friend class TDataSet;

  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataEvent(TDataEvent event, NativeInt info);
  // The base treats it as a change of the whole record.
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  // The window moved by distance records (positive: towards the end).
  virtual void DataSetScrolled(Integer distance) { DataSetChanged(); }
  virtual void EditingChanged() {}
  // Sets field to nil when this link's control took the focus.
  virtual void FocusControl(TField*& field) {}
  // The base calls DataSetChanged.
  virtual void LayoutChanged() { DataSetChanged(); }
  // field nil: the whole record changed.
  virtual void RecordChanged(TField* field) {}
  virtual void UpdateData() {}

  // Links of visual controls hear nothing while the dataset's controls are disabled.
  bool VisualControl() const { return FVisualControl; }
  void SetVisualControl(bool value) { FVisualControl = value; }
  // Index of the window's first row in the dataset's buffers.
  Integer FirstRecord() const { return FFirstRecord; }

 private:
  void SetActive(bool value);
  void SetEditing(bool value);
  void UpdateState();
  // Keeps the dataset's active record inside this link's window.
  void UpdateRange();
  void Detach();

  TDataSource* FDataSource = nullptr;
  Integer FFirstRecord = 0;
  Integer FBufferCount = 1;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  bool FDataSourceFixed = false;
  bool FVisualControl = false;
};

// A data link for a control that shows one field.
class TFieldDataLink : public TDataLink {
  VCL_CLASS(TFieldDataLink, TDataLink)
 public:
  // A control's link: it hears nothing while the dataset's controls are disabled, so walks
  // through the records under DisableControls do not redraw every editor on the form.
  TFieldDataLink() { SetVisualControl(true); }

  // Enters edit state when the field may be modified; true when editing now.
  bool Edit();
  // Marks the control's text as changed.
  void Modified() { FModified = true; }
  // Shows the field's value again (OnDataChange) and forgets the change.
  void Reset();
  // The data source's handling, then the field's.
  bool ExecuteAction(TBasicAction* action) override;
  bool UpdateAction(TBasicAction* action) override;

  bool CanModify() const;
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* value) { FControl = value; }
  TField* Field() const { return FField; }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& value);
  bool IsModified() const { return FModified; }
  // Editing, and the field may be modified.
  bool Editing() const { return FFieldEditing; }

  TNotifyEvent OnDataChange;
  TNotifyEvent OnEditingChange;
  TNotifyEvent OnUpdateData;
  TNotifyEvent OnActiveChange;

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(TField*& field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;

 private:
  void SetField(TField* value);
  void UpdateField();

  TComponent* FControl = nullptr;
  TField* FField = nullptr;
  String FFieldName;
  bool FModified = false;
  bool FFieldEditing = false;
};

// Whether a control may show this field's alignment mirrored in right-to-left reading: text,
// Boolean and other fields may, numbers and dates keep theirs. Without a field: any alignment
// but centred.
bool OkToChangeFieldAlignment(const TField* field, TAlignment alignment);
// Whether a data-aware control shows the field right-to-left aligned: the control reads
// right-to-left (bdRightToLeft) and the field's alignment may be mirrored.
bool DBUseRightToLeftAlignment(TBiDiMode controlBiDiMode, const TField* field);
// The same for any control that tells its BiDiMode (the data layer knows no controls).
template <class TControlLike>
bool DBUseRightToLeftAlignment(const TControlLike* control, const TField* field) {
  return control && DBUseRightToLeftAlignment(control->BiDiMode(), field);
}

// The link of a detail dataset to its master: it names the master's key fields and tells the
// detail when their values change (the master scrolled or changed, or a key field changed) and
// when the master goes (OnMasterDisable). Its CheckBrowseMode posts the detail's pending edit
// before the master moves.
class TMasterDataLink : public TDataLink {
  VCL_CLASS(TMasterDataLink, TDataLink)
 public:
  explicit TMasterDataLink(TDataSet* detail) : FDetail(detail) {}
  TDataSet* Detail() const { return FDetail; }
  // ";"-separated names of the master's key fields; names the active master lacks raise and
  // change nothing.
  const String& FieldNames() const { return FFieldNames; }
  void SetFieldNames(const String& value);
  // The master's key fields while the link is active.
  const std::vector<TField*>& Fields() const { return FFields; }
  // Without FieldNames: whether every change of the master's record (scrolling, refreshing)
  // counts as a master change (a query whose parameters take the master's values); otherwise
  // such a link is disabled.
  bool FollowsAnyRecord() const { return FFollowsAnyRecord; }
  void SetFollowsAnyRecord(bool value) { FFollowsAnyRecord = value; }

  TNotifyEvent OnMasterChange;
  TNotifyEvent OnMasterDisable;

 protected:
  void ActiveChanged() override;
  void CheckBrowseMode() override;
  void LayoutChanged() override { ActiveChanged(); }
  void RecordChanged(TField* field) override;

 private:
  TDataSet* FDetail;
  String FFieldNames;
  std::vector<TField*> FFields;
  bool FFollowsAnyRecord = false;
};

}  // namespace vcl
