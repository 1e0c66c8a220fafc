// Actions: named commands with a caption, a check state, an enabling and the rest, kept in
// step with the menu items and controls linked to them.
//
// A client holds a link (TBasicActionLink descendant) to an action. When the action changes a
// property, every TActionLink hears it before the action stores the new value, so a link can
// tell whether its client still shows the action's old value ("linked") and only then follows.
// A control's link hears the change afterwards and the control takes all the action shows.
// Executing goes through the action list (OnExecute of the list may handle it) and then the
// action's own OnExecute; updating likewise through OnUpdate.
#pragma once
#include <vector>

#include "platform/rtl/Actions.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TCustomActionList;
class TCustomImageList;

// A keyboard shortcut: the virtual key in the low byte, scShift/scCtrl/scAlt above it.
using TShortCut = Word;
inline constexpr TShortCut scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift);

// An action that lives in an action list.
class TContainedAction : public TBasicAction {
  VCL_CLASS(TContainedAction, TBasicAction)
 public:
  explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
  void BeforeDestruction() override;
  TCustomActionList* ActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* value);
  // Position in the list (-1 outside one); setting it moves the action.
  Integer Index() const;
  void SetIndex(Integer value);
  const String& Category() const { return FCategory; }
  void SetCategory(const String& value);
  // The list's OnExecute first, then the action's own.
  bool Execute() override;
  bool Update() override;

 private:
  friend class TCustomActionList;
  TCustomActionList* FActionList = nullptr;
  String FCategory;
};

class TCustomAction : public TContainedAction, public IActionAppearance {
  VCL_CLASS(TCustomAction, TContainedAction)
 public:
  explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

  const String& Caption() const override { return FCaption; }
  void SetCaption(const String& value);
  bool Checked() const override { return FChecked; }
  // With a GroupIndex above 0, checking unchecks the other actions of the group in the list.
  void SetChecked(bool value);
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool value);
  const String& Hint() const override { return FHint; }
  void SetHint(const String& value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);
  bool Visible() const override { return FVisible; }
  void SetVisible(bool value);
  bool AutoCheck() const override { return FAutoCheck; }
  void SetAutoCheck(bool value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer value);
  Integer HelpContext() const override { return FHelpContext; }
  void SetHelpContext(Integer value);
  // The images of the action's list (nil outside one).
  TCustomImageList* Images() const;

  // Updates, toggles an auto-check action, then executes when enabled.
  bool Execute() override;

 private:
  template <class T, class Tell>
  void ChangeValue(T& field, const T& value, Tell tell);
  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  String FHint;
  Integer FImageIndex = -1;
  TShortCut FShortCut = scNone;
  bool FVisible = true;
  bool FAutoCheck = false;
  Integer FGroupIndex = 0;
  Integer FHelpContext = 0;
};

class TAction : public TCustomAction {
  VCL_CLASS(TAction, TCustomAction)
 public:
  explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

// The link of a client that shows an action's properties: each setter reaches the client
// only while the property is linked (the client still shows the action's value).
class TActionLink : public TBasicActionLink {
  VCL_CLASS(TActionLink, TBasicActionLink)
 public:
  using TBasicActionLink::TBasicActionLink;
  virtual bool IsCaptionLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsCheckedLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsEnabledLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsHintLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsImageIndexLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsShortCutLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsVisibleLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsAutoCheckLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsGroupIndexLinked() { return Is<TCustomAction>(FAction); }
  virtual bool IsOnExecuteLinked() { return true; }
  virtual void SetCaption(const String&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetHint(const String&) {}
  virtual void SetImageIndex(Integer) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetVisible(bool) {}
  virtual void SetAutoCheck(bool) {}
  virtual void SetGroupIndex(Integer) {}
  virtual void SetOnExecute(const TNotifyEvent&) {}
};

enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };
VCL_ENUM(TActionListState, asNormal, asSuspended, asSuspendedEnabled)
using TActionEvent = TEvent<void(TBasicAction* Action, bool& Handled)>;

class TCustomActionList : public TComponent {
  VCL_CLASS(TCustomActionList, TComponent)
 public:
  explicit TCustomActionList(TComponent* owner) : TComponent(owner) {}
  ~TCustomActionList() override;
  void BeforeDestruction() override;

  Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
  // Raises EListError for an index out of range.
  TContainedAction* Actions(Integer index) const;
  Integer IndexOf(const TContainedAction* action) const;
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  TActionListState State() const { return FState; }
  void SetState(TActionListState value);

  // OnExecute/OnUpdate of the list; true when handled (a suspended list handles nothing).
  virtual bool ExecuteAction(TBasicAction* action);
  virtual bool UpdateAction(TBasicAction* action);
  // Executes the enabled action with this shortcut; true when one ran.
  bool IsShortCut(Word key, TShiftState shift);
  // Updates every action.
  void UpdateActions();

  TActionEvent OnExecute;
  TActionEvent OnUpdate;
  TNotifyEvent OnChange;

 protected:
  friend class TContainedAction;
  void AddAction(TContainedAction* action);
  void RemoveAction(TContainedAction* action);
  void MoveAction(TContainedAction* action, Integer index);
  virtual void Change();
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::vector<TContainedAction*> FActions;
  TCustomImageList* FImages = nullptr;
  TActionListState FState = asNormal;
};

class TActionList : public TCustomActionList {
  VCL_CLASS(TActionList, TCustomActionList)
 public:
  explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
};

}  // namespace vcl
