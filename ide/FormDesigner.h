// The form surface: the designed form, live, with the mouse and the keys working the design
// instead of the controls. Click selects, Shift+click adds, a drag on the empty form draws a
// rubber band (Ctrl+drag on a panel's empty place, one inside the panel), a drag on a component
// moves the selection (snapping to the grid), the handles
// around a single selected control resize it, Delete removes, the arrows move by a pixel,
// Ctrl+C and Ctrl+V copy and paste components as form-file text, Tab walks the components.
//
// It hears the form's messages before the controls do
// so that nothing of the designed controls runs while designing (the application's OnMessage,
// chained to the handler it had). Non-visual components show as
// icons on the form; handles, icons and the rubber band belong to no owner and are never written.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/ide/HeadlessDesigner.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"

namespace vnide {
using namespace vcl;

class TComponentIcon;
class TGrabHandle;

// The grid the mouse snaps to while moving and resizing.
inline constexpr Integer cDesignGrid = 8;

// The reasons a form surface reports a change.
enum TSurfaceChange { scSelection, scModified, scFormGone };

class TFormDesigner : public IDesignNotification {
 public:
  // Designs root (it takes ownership: the form is freed with the designer).
  explicit TFormDesigner(TForm* root);
  ~TFormDesigner() override;
  TFormDesigner(const TFormDesigner&) = delete;
  TFormDesigner& operator=(const TFormDesigner&) = delete;

  TForm* Root() const { return FRoot; }
  // Shows the designed form whatever its Visible, which keeps the value the form file gave it.
  void ShowForm();
  IDesigner* Designer() { return FDesigner; }

  // The class the next click on the form places (nil: the mouse selects).
  void SetPlacingClass(TClass cls) { FPlacing = cls; }
  TClass PlacingClass() const { return FPlacing; }
  // Places a new component of cls at the point (form client coordinates), in the container
  // under it, with a unique name; it is selected. Raises when cls cannot be made.
  TComponent* PlaceComponent(TClass cls, TPoint formPoint);
  // The name the next component of cls gets: its class name without the T and a number.
  String UniqueName(TClass cls) const;

  // The components the user designs: what the form owns, less the designer's own helpers.
  std::vector<TComponent*> DesignedComponents() const;
  bool IsDesigned(TComponent* component) const;

  // The selected components (persistents that are not components are left out).
  std::vector<TComponent*> SelectedComponents();
  void Select(TPersistent* item, bool add = false);

  void DeleteSelection();
  // Moves every selected control (and icon) by the offset.
  void MoveSelection(Integer dx, Integer dy);
  // The selection as form-file text (also put on the clipboard).
  String CopySelection();
  // Adds the components of the clipboard's form-file text, renamed where their names are
  // taken, and selects them; controls go into the selected container, else onto the form. Text
  // that is no form file of components raises and adds nothing.
  void PasteFromClipboard();
  void Paste(const String& text);
  // The next (or previous) component of the form in creation order.
  void SelectNext(bool backward);

  // The component under a form point: a control (the deepest), an icon's component, or the root.
  TComponent* ComponentAt(TPoint formPoint);
  // Where the icon of a non-visual component stands (form client coordinates): where it was put,
  // held inside the form. The component's design info keeps the place for the form file.
  TPoint IconPosition(TComponent* component) const;
  void SetIconPosition(TComponent* component, TPoint formPoint);
  // The square of the icon (form client coordinates): where a click finds the component.
  TRect IconSquare(TComponent* component) const;
  // The handle rectangles around the selected control (form client coordinates), eight of
  // them clockwise from the top-left corner; empty unless exactly one control is selected.
  std::vector<TRect> HandleRects();

  // True when the form changed since it was loaded or saved.
  bool IsModified() const { return FModified; }
  void SetModified(bool value);

  // A right click on a component (screen point), and a double click.
  std::function<void(TComponent* component, TPoint screenPoint)> OnContextMenu;
  std::function<void(TComponent* component)> OnEditComponent;
  // The selection or the form changed.
  std::function<void(TSurfaceChange change)> OnChange;

  // IDesignNotification.
  void ItemDeleted(IDesigner* designer, TPersistent* item) override;
  void ItemsModified(IDesigner* designer) override;
  void SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) override;
  void DesignerClosed(IDesigner* designer, bool goingDormant) override;
  // True once the form was freed by someone else (a real window's loop frees every form).
  bool RootGone() const { return FRootGone; }

 private:
  enum TDragKind { dkNone, dkPress, dkMove, dkResize, dkBand };
  bool Preprocess(TMsg& msg);
  bool Owns(HWND window) const;
  TPoint FormPoint(HWND window, LPARAM lParam) const;
  void MouseDown(TPoint p, bool shift, bool ctrl, bool right, bool twice);
  void MouseMove(TPoint p);
  void MouseUp(TPoint p);
  bool KeyDown(Word key);
  void UpdateHandles();
  void UpdateIcons();
  void StoreIconPosition(TComponent* component, TPoint formPoint);
  void FreeMarks();
  void Notify(TSurfaceChange change);
  TWinControl* ContainerAt(TPoint formPoint);
  TRect FormBounds(TControl* control) const;
  TPoint FormOrigin(TWinControl* container) const;
  TRect BandRect(TWinControl* container, TPoint p) const;
  void EndBand();
  void SetFormBounds(TControl* control, const TRect& r);
  TComponent* ComponentOfControl(TControl* control) const;

  TForm* FRoot;
  THeadlessDesigner* FDesigner;
  TMessageEvent FPreviousOnMessage;
  TClass FPlacing = nullptr;
  bool FModified = false;
  std::map<TComponent*, TPoint> FIconPositions;
  std::map<TComponent*, TComponentIcon*> FIcons;
  std::vector<TGrabHandle*> FHandles;
  TGrabHandle* FBand = nullptr;
  // The container the rubber band selects in (the form, or a panel when Ctrl was held).
  TWinControl* FBandContainer = nullptr;
  // The drag in progress.
  TDragKind FDrag = dkNone;
  TPoint FDragStart;
  Integer FHandleIndex = -1;
  std::vector<std::pair<TComponent*, TRect>> FDragOrigins;
  bool FUpdatingHandles = false;
  bool FRootGone = false;
  bool FClosing = false;
};

}  // namespace vnide
