// The dataset actions: commands that move, edit or refresh the dataset of a data source, for
// menus, buttons and keys.
//
// An action works on a target it accepts (HandlesTarget): its own DataSource when one is set,
// otherwise any data source with a dataset that asks for it. Data sources, fields and data links
// offer themselves through ExecuteAction and UpdateAction; a data-aware control passes the
// request to its link, and the link to its data source (and a field link to its field).
// Executing an action without an OnExecute handler works on its own DataSource; updating sets
// Enabled as the target's dataset allows (disabled without a target).
#pragma once
#include "platform/rtl/Actions.h"

namespace vcl {

class TDataSet;
class TDataSource;

class TDataSetAction : public TBasicAction, public IActionAppearance {
  VCL_CLASS(TDataSetAction, TBasicAction)
 public:
  explicit TDataSetAction(TComponent* owner) : TBasicAction(owner) {}

  // The data source this action works on (nil: whichever asks).
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* value);

  // Whether the action works on this target: its DataSource, or (without one) any data source
  // with a dataset.
  virtual bool HandlesTarget(TObject* target);
  virtual void ExecuteTarget(TObject* target) {}
  // Sets Enabled as the target's dataset allows.
  virtual void UpdateTarget(TObject* target) {}
  // The dataset of a target the action handles.
  TDataSet* GetDataSet(TObject* target) const;

  // OnExecute when assigned; else the action works on its DataSource when it handles it.
  bool Execute() override;
  // OnUpdate when assigned; else Enabled follows its DataSource (false without one).
  bool Update() override;

  // ---- What clients show ----
  const String& Caption() const override { return FCaption; }
  void SetCaption(const String& value);
  bool Checked() const override { return false; }
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool value);
  const String& Hint() const override { return FHint; }
  void SetHint(const String& value);
  bool Visible() const override { return FVisible; }
  void SetVisible(bool value);
  bool AutoCheck() const override { return false; }
  Integer HelpContext() const override { return 0; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The caption and hint a new action of the class shows.
  void SetDefaults(const String& caption, const String& hint);

 private:
  TDataSource* FDataSource = nullptr;
  String FCaption;
  String FHint;
  bool FEnabled = true;
  bool FVisible = true;
};

// Moves to the first record; enabled while open and not at the beginning.
class TDataSetFirst : public TDataSetAction {
  VCL_CLASS(TDataSetFirst, TDataSetAction)
 public:
  explicit TDataSetFirst(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Moves to the prior record; enabled while open and not at the beginning.
class TDataSetPrior : public TDataSetAction {
  VCL_CLASS(TDataSetPrior, TDataSetAction)
 public:
  explicit TDataSetPrior(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Moves to the next record; enabled while open and not at the end.
class TDataSetNext : public TDataSetAction {
  VCL_CLASS(TDataSetNext, TDataSetAction)
 public:
  explicit TDataSetNext(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Moves to the last record; enabled while open and not at the end.
class TDataSetLast : public TDataSetAction {
  VCL_CLASS(TDataSetLast, TDataSetAction)
 public:
  explicit TDataSetLast(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Inserts a record; enabled while open, modifiable and not editing.
class TDataSetInsert : public TDataSetAction {
  VCL_CLASS(TDataSetInsert, TDataSetAction)
 public:
  explicit TDataSetInsert(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Deletes the current record; enabled while open, modifiable and not empty.
class TDataSetDelete : public TDataSetAction {
  VCL_CLASS(TDataSetDelete, TDataSetAction)
 public:
  explicit TDataSetDelete(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Edits the current record; enabled while open, modifiable and not editing.
class TDataSetEdit : public TDataSetAction {
  VCL_CLASS(TDataSetEdit, TDataSetAction)
 public:
  explicit TDataSetEdit(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Posts the edited record; enabled while editing or inserting.
class TDataSetPost : public TDataSetAction {
  VCL_CLASS(TDataSetPost, TDataSetAction)
 public:
  explicit TDataSetPost(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Cancels the edit; enabled while editing or inserting.
class TDataSetCancel : public TDataSetAction {
  VCL_CLASS(TDataSetCancel, TDataSetAction)
 public:
  explicit TDataSetCancel(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

// Reads the records again; enabled while open.
class TDataSetRefresh : public TDataSetAction {
  VCL_CLASS(TDataSetRefresh, TDataSetAction)
 public:
  explicit TDataSetRefresh(TComponent* owner);
  void ExecuteTarget(TObject* target) override;
  void UpdateTarget(TObject* target) override;
};

}  // namespace vcl
