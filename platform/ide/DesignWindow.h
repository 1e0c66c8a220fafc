// The base of the IDE's design windows: a form that works for one form designer and hears the
// design notifications of every designer while it exists.
//
// It registers for the notifications when it is made and unregisters before it is destroyed.
// Active tells whether the window is the active one; Activated runs when it becomes so. A
// window whose designer closes, or whose designed form goes, lets go of the designer. A window
// closed to be freed is freed even when its window goes first (with the host's, which owns it).
#pragma once
#include <functional>

#include "platform/ide/DesignIntf.h"
#include "platform/ui/Forms.h"

namespace vcl {

class TDesignWindow;
// The IDE may place a design window as it shows (after the window's own OnShow placed it): the
// IDE knows what is being edited and where it stands. Nil: the window stays where it put itself.
using TDesignWindowPlacer = std::function<void(TDesignWindow* window)>;
void SetDesignWindowPlacer(TDesignWindowPlacer placer);
// The IDE's own keys (undo, redo, save, open...) reach it from a design window too, after the
// window's own shortcuts: the IDE answers true for a key it took (it leaves a text box the keys
// it edits with). Nil: the windows keep every key.
using TDesignHostKeys = std::function<bool(Word key, TShiftState shift)>;
void SetDesignHostKeys(TDesignHostKeys keys);

class TDesignWindow : public TForm, public IDesignNotification {
  VCL_CLASS(TDesignWindow, TForm)
 public:
  explicit TDesignWindow(TComponent* owner);
  void AfterConstruction() override;
  void BeforeDestruction() override;

  IDesigner* Designer() const { return FDesigner; }
  virtual void SetDesigner(IDesigner* designer) { FDesigner = designer; }
  // True while the window is the active window.
  bool IsActive() const { return FActive; }
  // The window stands where the user left it last time (its place was read from the store): the
  // IDE then keeps it there, only bringing it where it hides none of the IDE's own tools.
  bool PlaceKept() const { return FPlaceKept; }
  void SetPlaceKept(bool value) { FPlaceKept = value; }

  // Opens the window again, as it stands now, on the designed form's components read back (an
  // undo or a redo reads them all anew, by name, and the window closes with the ones it edits).
  using TReopen = std::function<void(IDesigner* designer, TComponent* root)>;
  // Nil: the window stays closed.
  virtual TReopen Reopener() { return nullptr; }

  // ---- Notifications (every designer's; compare designer with Designer()) -------------------
  void ItemDeleted(IDesigner* designer, TPersistent* item) override {}
  void ItemInserted(IDesigner* designer, TPersistent* item) override {}
  void ItemsModified(IDesigner* designer) override {}
  void SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) override {}
  void DesignerOpened(IDesigner* designer, bool resurrecting) override {}
  // The base lets go of its own designer.
  void DesignerClosed(IDesigner* designer, bool goingDormant) override;

 protected:
  // The window became the active one (after the flag is set).
  virtual void Activated() {}
  void DoShow() override;
  void Activate() override;
  void Deactivate() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void DoClose(TCloseAction& action) override;
  void WndProc(TMessage& message) override;

 private:
  IDesigner* FDesigner = nullptr;
  bool FReleased = false;  // closed to be freed: the release message is on its way
  bool FActive = false;
  bool FPlaceKept = false;
};

}  // namespace vcl
