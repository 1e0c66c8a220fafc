// Basic actions and the links their clients hold to them.
//
// A client (a menu item, a control) holds a link to an action; the action tells every link when
// it changes and clears them when it goes, so a client never holds a dangling action. The
// appearance interface lets clients below the action-list module read what an action shows.
#pragma once
#include <vector>

#include "platform/rtl/Component.h"

namespace vcl {

class TBasicAction;

// What a client shows of an action that has a caption, a check state and the rest.
class IActionAppearance {
 public:
  virtual ~IActionAppearance() = default;
  virtual const String& Caption() const = 0;
  virtual bool Checked() const = 0;
  virtual bool Enabled() const = 0;
  virtual const String& Hint() const = 0;
  virtual bool Visible() const = 0;
  virtual bool AutoCheck() const = 0;
  virtual Integer HelpContext() const = 0;
};

// The client's side of the bond with an action.
class TBasicActionLink : public TObject {
  VCL_CLASS(TBasicActionLink, TObject)
 public:
  explicit TBasicActionLink(TObject* client) : FClient(client) {}
  ~TBasicActionLink() override;
  TBasicAction* Action() const { return FAction; }
  // Registers with the new action (nil: none) and leaves the old one.
  virtual void SetAction(TBasicAction* value);
  // The action's Execute (false without an action).
  virtual bool Execute(TComponent* target = nullptr);
  virtual bool Update();
  TObject* Client() const { return FClient; }

  // Fired when the action changes (after the client took the new values).
  TNotifyEvent OnChange;

 protected:
  friend class TBasicAction;
  virtual void Change();
  TObject* FClient;
  TBasicAction* FAction = nullptr;
};

class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
  ~TBasicAction() override;
  void BeforeDestruction() override;

  // Fires OnExecute; true when there was a handler.
  virtual bool Execute();
  // Fires OnUpdate; true when there was a handler.
  virtual bool Update();
  // The client that executes the action at the moment (a menu item, a button).
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* value);

  void RegisterChanges(TBasicActionLink* link);
  void UnRegisterChanges(TBasicActionLink* link);
  Integer ClientCount() const { return static_cast<Integer>(FClients.size()); }

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;
  TNotifyEvent OnChange;

 protected:
  // Tells every link, then fires OnChange.
  virtual void Change();
  void Notification(TComponent* component, TOperation operation) override;
  // The links as they are now (a link may go while they are told).
  std::vector<TBasicActionLink*> Clients() const { return FClients; }

 private:
  std::vector<TBasicActionLink*> FClients;
  TComponent* FActionComponent = nullptr;
};

}  // namespace vcl
