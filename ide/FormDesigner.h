// The form surface: the designed form, live, with the mouse and the keys working the design
// instead of the controls. Click selects, Shift+click adds, a drag on the empty form draws a
// rubber band (Ctrl+drag on a panel's empty place, one inside the panel), a drag on a component
// moves the selection (snapping to the grid), the handles
// around a single selected control resize it (a selected label hidden under a panel is dragged
// from where it lies), Delete removes, the arrows move by a pixel and
// Shift+arrows size by one, Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste components as
// form-file text, Tab walks the components, Ctrl+Z undoes and Ctrl+Y (or Shift+Ctrl+Z) redoes.
// A page control's tab shows its page and chooses that sheet; a drag on a page moves its page
// control. Where a design-time package says so (DesignHooks.h), a control takes the press and
// shows its cursor although it refuses them itself (a grid's title borders).
//
// It hears the form's messages before the controls do
// so that nothing of the designed controls runs while designing (the application's OnMessage,
// chained to the handler it had). Non-visual components show as
// icons on the form; handles, icons and the rubber band belong to no owner and are never written.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "UndoHistory.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageQueue.h"

namespace vcl {
class TPageControl;
}

namespace vnide {

class TComponentIcon;
class TGrabHandle;

// The grid the mouse snaps to while moving and resizing.
inline constexpr vcl::Integer cDesignGrid = 8;

// The reasons a form surface reports a change. scRestoring comes before an undo or a redo
// replaces the form's components: nothing may keep them.
enum TSurfaceChange { scSelection, scModified, scFormGone, scRestoring };

class TFormDesigner : public vcl::IDesignNotification {
 public:
  // Designs root (it takes ownership: the form is freed with the designer).
  explicit TFormDesigner(vcl::TForm* root);
  ~TFormDesigner() override;
  TFormDesigner(const TFormDesigner&) = delete;
  TFormDesigner& operator=(const TFormDesigner&) = delete;

  vcl::TForm* Root() const { return FRoot; }
  // Shows the designed form whatever its Visible, which keeps the value the form file gave it.
  void ShowForm();
  vcl::IDesigner* Designer() { return FDesigner; }

  // The class the next click on the form places (nil: the mouse selects).
  void SetPlacingClass(vcl::TClass cls) { FPlacing = cls; }
  vcl::TClass PlacingClass() const { return FPlacing; }
  // Places a new component of cls at the point (form client coordinates), in the container
  // under it, with a unique name; it is selected. Raises when cls cannot be made.
  vcl::TComponent* PlaceComponent(vcl::TClass cls, vcl::TPoint formPoint);
  // The name the next component of cls gets: its class name without the T and a number.
  vcl::String UniqueName(vcl::TClass cls) const;

  // The components the user designs: what the form owns, less the designer's own helpers.
  std::vector<vcl::TComponent*> DesignedComponents() const;
  bool IsDesigned(vcl::TComponent* component) const;

  // The selected components (persistents that are not components are left out).
  std::vector<vcl::TComponent*> SelectedComponents();
  void Select(vcl::TPersistent* item, bool add = false);

  void DeleteSelection();
  // Moves every selected control (and icon) by the offset.
  void MoveSelection(vcl::Integer dx, vcl::Integer dy);
  // Makes every selected control wider and taller by the amounts (never narrower than a pixel).
  void ResizeSelection(vcl::Integer dw, vcl::Integer dh);
  // The selected controls over (under) their siblings.
  void BringSelectionToFront();
  void SendSelectionToBack();
  // The selection as form-file text (also put on the clipboard).
  vcl::String CopySelection();
  // Copies the selection, then deletes it.
  void CutSelection();
  // Adds the components of the clipboard's form-file text, renamed where their names are
  // taken, and selects them; controls go into the selected container, else onto the form. Text
  // that is no form file of components raises and adds nothing.
  void PasteFromClipboard();
  void Paste(const vcl::String& text);
  // Where pasted components land: the controls as one group, keeping their places to each other,
  // where they stood (a grid step off when that would hide their originals), moved inside the
  // container as far as the group fits there (a copy from a larger form would stand outside a
  // smaller one); an icon where it stood unless it would cover another icon or its name, else
  // at the first free place.
  void PlacePasted(const std::vector<vcl::TComponent*>& pasted);
  // The page control pasted tab sheets join: the selected one, the one whose page holds the
  // selected control, else the form's only one (nullptr: none to tell).
  vcl::TPageControl* PageControlForPastedSheets();
  // The next (or previous) component of the form in creation order.
  void SelectNext(bool backward);

  // The component under a form point: a control (the deepest), an icon's component, or the root.
  vcl::TComponent* ComponentAt(vcl::TPoint formPoint);
  // Where the icon of a non-visual component stands (form client coordinates): where it was put,
  // held inside the form. The component's design info keeps the place for the form file.
  vcl::TPoint IconPosition(vcl::TComponent* component) const;
  void SetIconPosition(vcl::TComponent* component, vcl::TPoint formPoint);
  // The square of the icon (form client coordinates): where a click finds the component.
  vcl::TRect IconSquare(vcl::TComponent* component) const;
  // The whole icon, its name included (form client coordinates; empty for none).
  vcl::TRect IconBounds(vcl::TComponent* component) const;
  // The handle rectangles around the selected control (form client coordinates), eight of
  // them clockwise from the top-left corner; empty unless exactly one control is selected.
  std::vector<vcl::TRect> HandleRects();
  // The marks of the selection (form client coordinates): the handles of a single control; of a
  // multi-selection, a mark on each corner of every selected control, grey but for the first.
  struct TSelectionMark {
    vcl::TRect Rect;
    bool Grey = false;
  };
  std::vector<TSelectionMark> SelectionMarks();

  // True when the form changed since it was loaded or saved (an undo back to the saved state
  // clears it). SetModified(false): the form as it stands is the one its file holds.
  bool IsModified() const { return FModified; }
  void SetModified(bool value);

  // ---- Undo ----
  // Every change the designer hears of (IDesigner::Modified) is a step: the surface's own
  // (delete, paste, place, a move or a size by mouse or keys) and those of the inspector and
  // the component editors. Undo reads the form as it was before the step back, Redo the one
  // after; the selection follows by name.
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  void Undo();
  void Redo();
  // Between BeginChange and EndChange every change is one step (a component editor's dialog).
  void BeginChange() { ++FChangeDepth; }
  void EndChange();

  // A paste left references empty that no component of the form answers: the text names each
  // component, property and the name it referred to.
  std::function<void(const vcl::String& text)> OnPasteUnresolved;
  // A right click on a component (screen point), and a double click.
  std::function<void(vcl::TComponent* component, vcl::TPoint screenPoint)> OnContextMenu;
  std::function<void(vcl::TComponent* component)> OnEditComponent;
  // The selection or the form changed.
  std::function<void(TSurfaceChange change)> OnChange;
  // The form's frame is dragged to the rectangle (screen coordinates; sizing, else moving): the
  // host may change it.
  std::function<void(vcl::TRect& r, bool sizing)> OnFrameDrag;
  // The form's window moved or changed its size (a drag of its frame: once, at its end).
  std::function<void()> OnBoundsChanged;
  // Where the form stands as its host counts places (on a surface that scrolls, say), and how it
  // goes to such a place: an undo of a move brings it back there. Without them, its place on the
  // screen.
  struct TPlaceHooks {
    std::function<vcl::TPoint()> Get;
    std::function<void(vcl::TPoint place)> Set;
  };
  void SetPlaceHooks(TPlaceHooks hooks);
  // The host put the form where it stands now: no step of the user's, nothing to undo.
  void HostPlacedForm();
  // The wheel turned over the form.
  std::function<void(const vcl::TMsg& msg)> OnWheel;
  // A key the surface does not use itself (Ctrl+S, Ctrl+O...): the host's. True when used.
  std::function<bool(vcl::Word key, vcl::TShiftState shift)> OnHostKey;

  // IDesignNotification.
  void ItemDeleted(vcl::IDesigner* designer, vcl::TPersistent* item) override;
  void ItemsModified(vcl::IDesigner* designer) override;
  void SelectionChanged(vcl::IDesigner* designer, const vcl::TDesignerSelections& selection) override;
  void DesignerClosed(vcl::IDesigner* designer, bool goingDormant) override;
  // True once the form was freed by someone else.
  bool RootGone() const { return FRootGone; }

 private:
  enum TDragKind { dkNone, dkPress, dkMove, dkResize, dkBand };
  bool Preprocess(vcl::TMsg& msg);
  // A designed control that asks for the press at its point (a page control's tab, a grid's
  // column border) gets the mouse until the button comes up, as at run time; what it changed
  // is a step of the design.
  bool ControlTakesPress(const vcl::TMsg& msg);
  // The designed control of a window on the form (nil for the form, the marks and the windows
  // of a control's own).
  vcl::TWinControl* DesignedControlOf(vcl::HWND window) const;
  // The mouse moved over a control a package lets take a press there: its cursor shows.
  bool ShowPackageCursor(const vcl::TMsg& msg);
  bool ControlMouse(const vcl::TMsg& msg);
  bool NonClientMouse(const vcl::TMsg& msg);
  bool Owns(vcl::HWND window) const;
  vcl::TPoint FormPoint(vcl::HWND window, vcl::LPARAM lParam) const;
  void MouseDown(vcl::TPoint p, bool shift, bool ctrl, bool right, bool twice);
  void MouseMove(vcl::TPoint p);
  void MouseUp(vcl::TPoint p);
  // A drag holds the mouse until the button comes up, wherever it is then.
  void CaptureDrag();
  // The drag ends where the mouse is now (the form lost the mouse, or its release went elsewhere).
  void EndDragHere();
  bool KeyDown(vcl::Word key);
  void UpdateHandles();
  void UpdateIcons();
  void StoreIconPosition(vcl::TComponent* component, vcl::TPoint formPoint);
  void FreeMarks();
  vcl::String UnresolvedText(const std::vector<vcl::TReader::TUnresolvedReference>& unresolved) const;
  // The icon's width with its whole name under it.
  vcl::Integer FullIconWidth(vcl::TComponent* component) const;
  void Notify(TSurfaceChange change);
  // The user ended a drag of the form's frame or caption.
  void FrameDragEnded();
  vcl::TWinControl* ContainerAt(vcl::TPoint formPoint);
  vcl::TRect FormBounds(vcl::TControl* control) const;
  vcl::TPoint FormOrigin(vcl::TWinControl* container) const;
  vcl::TRect BandRect(vcl::TWinControl* container, vcl::TPoint p) const;
  void EndBand();
  void SetFormBounds(vcl::TControl* control, const vcl::TRect& r);
  vcl::TComponent* ComponentOfControl(vcl::TControl* control) const;
  // A selected control that lies under another at the point (nil: none).
  vcl::TControl* HiddenSelectedControlAt(vcl::TPoint formPoint, vcl::TComponent* hit);
  // The form's text as the undo history keeps it ("" when it cannot be written).
  vcl::String Snapshot();
  std::vector<vcl::String> SelectionNames();
  void SelectNames(const std::vector<vcl::String>& names);
  // A change ended: the history keeps the state before it.
  void RecordChange();
  // Reads the state back; the form goes to its place when it differs from the one it leaves.
  void Restore(const TDesignState& state, vcl::TPoint leavingPlace);
  vcl::TPoint FormPlace() const;
  TPlaceHooks FPlaceHooks;
  // While the surface changes the form itself: selections it makes on the way are not the
  // user's.
  struct TOwnChange;

  vcl::TForm* FRoot;
  vcl::THeadlessDesigner* FDesigner;
  vcl::TMessageEvent FPreviousOnMessage;
  // The form's own window procedure, which the surface's comes before.
  vcl::TWndMethod FPreviousWindowProc;
  void FormWindowProc(vcl::TMessage& message);
  vcl::TClass FPlacing = nullptr;
  bool FModified = false;
  std::map<vcl::TComponent*, vcl::TPoint> FIconPositions;
  std::map<vcl::TComponent*, TComponentIcon*> FIcons;
  std::vector<TGrabHandle*> FHandles;
  TGrabHandle* FBand = nullptr;
  // The container the rubber band selects in (the form, or a panel when Ctrl was held).
  vcl::TWinControl* FBandContainer = nullptr;
  // The drag in progress.
  TDragKind FDrag = dkNone;
  // The control that has the mouse (nil: the surface has it), and the form before it took it.
  vcl::HWND FControlMouse = 0;
  vcl::String FControlMouseText;
  // A package made the control ready for the press it has (a part of the step its release ends).
  bool FPreparedPress = false;
  vcl::TPoint FDragStart;
  vcl::Integer FHandleIndex = -1;
  std::vector<std::pair<vcl::TComponent*, vcl::TRect>> FDragOrigins;
  bool FUpdatingHandles = false;
  bool FRootGone = false;
  // The form's size when its frame was last dragged (or when designing began).
  vcl::TSize FRootSize;
  bool FClosing = false;
  TUndoHistory FHistory;
  vcl::Integer FChangeDepth = 0;
  bool FChangePending = false;
  vcl::Integer FOwnChanges = 0;
  bool FRestoring = false;
};

}  // namespace vnide
