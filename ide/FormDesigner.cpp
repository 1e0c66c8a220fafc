#include "FormDesigner.h"

#include <algorithm>
#include <any>

#include "ComponentsText.h"
#include "SurfaceMarks.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/ide/DesignHooks.h"
#include "platform/ide/DesignWindow.h"
#include "platform/ui/Desktop.h"
#include "platform/rtl/Collections.h"
#include "platform/gfx/Canvas.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/WindowMoving.h"

using namespace vcl;

namespace vnide {

namespace {

Integer Snap(Integer v) {
  const Integer r = ((v % cDesignGrid) + cDesignGrid) % cDesignGrid;
  return r * 2 < cDesignGrid ? v - r : v + cDesignGrid - r;
}

TPoint PointOf(LPARAM lParam) {
  return TPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// The non-client mouse messages run from WM_NCMOUSEMOVE to the middle button's double click.
constexpr Cardinal cLastNonClientMouse = WM_NCLBUTTONDOWN + 8;

TRect OffsetRectBy(const TRect& r, Integer dx, Integer dy) { return TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }

bool IsMark(TControl* control) { return Is<TGrabHandle>(control) || Is<TComponentIcon>(control); }

// An icon's place as the component's design info, which holds 16 bits a coordinate.
Integer DesignInfoAt(TPoint p) {
  auto word = [](Integer v) { return static_cast<SmallInt>(std::clamp<Integer>(v, -32768, 32767)); };
  return MakeDesignInfo(word(p.X), word(p.Y));
}

// The marks are windows on the form too: a control that joins while they stand goes before them
// in the tab order, so that the tab orders a form file holds count the designed controls only.
void TabBeforeMarks(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed || !windowed->Parent()) return;
  TWinControl* parent = windowed->Parent();
  Integer designed = 0;
  for (Integer i = 0; i < parent->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TWinControl*>(parent->Controls(i)); sibling && sibling != windowed && !IsMark(sibling))
      ++designed;
  windowed->SetTabOrder(static_cast<TTabOrder>(designed));
}

// A control whose published caption (or text) is its window text, still empty.
bool ShowsNameAsCaption(TControl* control) {
  if (!control->ControlStyle().Contains(csSetCaption) || !control->Text().empty()) return false;
  return GetPropInfo(control->ClassType(), "Caption") || GetPropInfo(control->ClassType(), "Text");
}

// Sets the root's own properties that a text about to be read leaves out (it holds them at
// their defaults) to the values a new form has.
void ResetRootProperties(TForm* root, const std::vector<String>& names) {
  if (names.empty()) return;
  TForm* pristine = CreateNew<TForm>(nullptr);
  auto release = Finally([pristine] { pristine->Free(); });
  for (const String& name : names) {
    PPropInfo prop = GetPropInfo(root->ClassType(), name);
    if (!prop || SameText(name, "Name")) continue;
    try {
      switch (prop->PropType()->Kind) {
        case tkClass: {
          TObject* value = GetObjectProp(root, prop);
          if (auto* object = dynamic_cast<TPersistent*>(value); object && !Is<TComponent>(value))
            object->Assign(static_cast<TPersistent*>(GetObjectProp(pristine, prop)));
          else if (prop->IsWritable())
            SetObjectProp(root, prop, nullptr);
          break;
        }
        case tkMethod:
          SetMethodProp(root, prop, std::any());
          SetDesignHandlerName(root, root, name, "");
          break;
        default:
          if (prop->IsWritable()) SetPropValue(root, prop, GetPropValue(pristine, prop, false));
          break;
      }
    } catch (const Exception&) {
      // A value the form keeps is still a form the text can be read into.
    }
  }
}

}  // namespace

struct TFormDesigner::TOwnChange {
  explicit TOwnChange(TFormDesigner* designer) : Designer(designer) { ++Designer->FOwnChanges; }
  ~TOwnChange() { --Designer->FOwnChanges; }
  TOwnChange(const TOwnChange&) = delete;
  TOwnChange& operator=(const TOwnChange&) = delete;
  TFormDesigner* Designer;
};

TFormDesigner::TFormDesigner(TForm* root) : FRoot(root) {
  FRoot->SetDesigning(true);
  // The designed form stays open while it is designed: its close box does nothing. A handler
  // that names no published method is never written to the form file.
  FRoot->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  // Sized by a drag of its frame, the form changed as by the inspector's Width and Height.
  FRootSize = TSize(FRoot->Width(), FRoot->Height());
  FRoot->OnSizeMoveEnd = [this](TObject*) { FrameDragEnded(); };
  FDesigner = new THeadlessDesigner(FRoot);
  RegisterDesignNotification(this);
  // Ahead of the keyboard's own handling, so that Tab and the arrows work the design.
  FPreviousOnMessage = Application->OnMessage;
  Application->OnMessage = [this](TMsg& msg, bool& handled) {
    if (FPreviousOnMessage) FPreviousOnMessage(msg, handled);
    if (!handled) handled = Preprocess(msg);
  };
  FPreviousWindowProc = FRoot->WindowProc();
  FRoot->SetWindowProc([this](TMessage& message) { FormWindowProc(message); });
  UpdateIcons();
  FHistory.Reset({std::make_shared<const String>(Snapshot()), SelectionNames(), FormPlace()});
}

void TFormDesigner::FormWindowProc(TMessage& message) {
  // The user starts to move the form: where the program put it last is the place to go back to.
  if (message.Msg == WM_ENTERSIZEMOVE && !FRootGone) FHistory.SetCurrentPlace(FormPlace());
  // A drag of the frame ended: the host takes the form's new place before the step is told.
  if (message.Msg == WM_EXITSIZEMOVE && !FRootGone && OnBoundsChanged) OnBoundsChanged();
  FPreviousWindowProc(message);
  if (FRootGone) return;
  if ((message.Msg == WM_MOVING || message.Msg == WM_SIZING) && OnFrameDrag)
    OnFrameDrag(*reinterpret_cast<TRect*>(message.LParam), message.Msg == WM_SIZING);
  // The form's place or size changed otherwise (a drag's steps wait for its end, and a restore's
  // steps for the form read whole).
  if (message.Msg == WM_WINDOWPOSCHANGED && !WindowMoving() && !FRestoring && OnBoundsChanged) OnBoundsChanged();
  // Another window took the mouse in the middle of a drag: the drag ends, as by a release.
  if (message.Msg == WM_CAPTURECHANGED && FDrag != dkNone && !FRootGone &&
      static_cast<HWND>(message.LParam) != FRoot->Handle())
    EndDragHere();
}

TPoint TFormDesigner::FormPlace() const { return FPlaceHooks.Get ? FPlaceHooks.Get() : FRoot->BoundsRect().TopLeft(); }

void TFormDesigner::SetPlaceHooks(TPlaceHooks hooks) {
  FPlaceHooks = std::move(hooks);
  HostPlacedForm();
}

void TFormDesigner::HostPlacedForm() {
  if (!FRootGone) FHistory.SetCurrentPlace(FormPlace());
}

TFormDesigner::~TFormDesigner() {
  Application->OnMessage = FPreviousOnMessage;
  UnregisterDesignNotification(this);
  FClosing = true;
  if (!FRootGone) {
    FRoot->SetWindowProc(FPreviousWindowProc);
    FreeMarks();
  }
  FDesigner->Close();
  if (!FRootGone) FRoot->Free();
  delete FDesigner;
}

void TFormDesigner::FreeMarks() {
  // The marks go first: they are children of the form, not its components.
  for (auto* h : FHandles) h->Free();
  FHandles.clear();
  EndBand();
  for (auto& [component, icon] : FIcons) icon->Free();
  FIcons.clear();
}

void TFormDesigner::DesignerClosed(IDesigner* designer, bool) {
  if (designer != FDesigner || FClosing) return;
  // The form is going while still whole: its marks go with it, and nothing here frees it again.
  FRoot->SetWindowProc(FPreviousWindowProc);
  FreeMarks();
  FRootGone = true;
  FDrag = dkNone;
  if (FRoot->HandleAllocated() && GetCapture() == FRoot->Handle()) ReleaseCapture();
  FDragOrigins.clear();
  Notify(scFormGone);
}

void TFormDesigner::ShowForm() {
  // The surface shows the form whatever its Visible and where it stands: Visible and Position
  // are for the program, and keep what the form file said.
  // Nor does the focus the shown form hands to a control set its ActiveControl.
  const bool stored = FRoot->Visible();
  const TPoint place = FRoot->BoundsRect().TopLeft();
  TWinControl* active = FRoot->ActiveControl();
  FRoot->SetDesigning(false, false);
  auto designing = Finally([this, stored, active] {
    FRoot->SetDesigning(true, false);
    FRoot->SetVisible(stored);
    FRoot->SetActiveControl(active);
  });
  // A form read as visible was never shown: Show must see a change to show it.
  if (!FRoot->Showing()) FRoot->SetVisible(false);
  FRoot->Show();
  if (FRoot->BoundsRect().TopLeft() != place) FRoot->SetBounds(place.X, place.Y, FRoot->Width(), FRoot->Height());
  // Where the host shows the form is no step of the user's.
  HostPlacedForm();
}

// ---- Names and placing -------------------------------------------------------------------------

String TFormDesigner::UniqueName(TClass cls) const {
  String base = cls->ClassName();
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
  for (Integer n = 1;; ++n) {
    const String name = base + std::to_string(n);
    if (!FRoot->FindComponent(name) && !SameText(name, FRoot->Name())) return name;
  }
}

TWinControl* TFormDesigner::ContainerAt(TPoint formPoint) {
  TComponent* c = ComponentAt(formPoint);
  for (auto* control = dynamic_cast<TControl*>(c); control && control != FRoot; control = control->Parent())
    if (auto* w = dynamic_cast<TWinControl*>(control); w && w->ControlStyle().Contains(csAcceptsControls)) return w;
  return FRoot;
}

TComponent* TFormDesigner::PlaceComponent(TClass cls, TPoint formPoint) {
  if (!cls->CanCreate<TComponent>()) throw EInvalidOperation("Cannot create a component of class " + cls->ClassName());
  TOwnChange own(this);
  TWinControl* container = ContainerAt(formPoint);
  auto* component = cls->Create<TComponent>(static_cast<TComponent*>(FRoot));
  try {
    component->SetName(UniqueName(cls));
    component->SetDesigning(true);
    const TPoint at(Snap(formPoint.X), Snap(formPoint.Y));
    if (auto* control = dynamic_cast<TControl*>(component)) {
      // A control whose text is its caption starts with its name, as desktop designers give it.
      if (ShowsNameAsCaption(control)) control->SetText(component->Name());
      control->SetParent(container);
      TabBeforeMarks(control);
      const TPoint local = container == FRoot ? at : container->ScreenToClient(FRoot->ClientToScreen(at));
      control->SetBounds(local.X, local.Y, control->Width(), control->Height());
    } else {
      StoreIconPosition(component, at);
    }
  } catch (...) {
    component->Free();
    throw;
  }
  NotifyItemInserted(FDesigner, component);
  UpdateIcons();
  FDesigner->SelectComponent(component);
  FDesigner->Modified();
  return component;
}

std::vector<TComponent*> TFormDesigner::DesignedComponents() const {
  std::vector<TComponent*> result;
  for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
    if (IsDesigned(FRoot->Components(i))) result.push_back(FRoot->Components(i));
  return result;
}

bool TFormDesigner::IsDesigned(TComponent* component) const {
  return component && component->Owner() == FRoot && !component->ComponentStyle().Contains(csSubComponent);
}

// ---- Selection -----------------------------------------------------------------------------------

std::vector<TComponent*> TFormDesigner::SelectedComponents() {
  std::vector<TComponent*> result;
  for (TPersistent* p : FDesigner->Selection())
    if (auto* c = dynamic_cast<TComponent*>(p)) result.push_back(c);
  return result;
}

void TFormDesigner::Select(TPersistent* item, bool add) {
  if (!add) {
    FDesigner->SelectComponent(item);
    return;
  }
  TDesignerSelections list = FDesigner->Selection();
  // Adding to the form itself makes no sense: the form stands alone.
  list.Remove(FRoot);
  if (list.Contains(item)) list.Remove(item);
  else list.Add(item);
  FDesigner->SetSelections(list);
}

void TFormDesigner::SelectNext(bool backward) {
  const auto components = DesignedComponents();
  const Integer count = static_cast<Integer>(components.size());
  if (count == 0) return;
  auto selected = SelectedComponents();
  Integer index = -1;
  if (selected.size() == 1)
    for (Integer i = 0; i < count; ++i)
      if (components[i] == selected[0]) index = i;
  if (index < 0) index = backward ? 0 : count - 1;
  index = backward ? (index + count - 1) % count : (index + 1) % count;
  FDesigner->SelectComponent(components[index]);
}

// ---- Geometry -------------------------------------------------------------------------------------

TRect TFormDesigner::FormBounds(TControl* control) const {
  TRect r = control->BoundsRect();
  if (control->Parent() && control->Parent() != FRoot) {
    const TPoint origin = FormOrigin(control->Parent());
    r = OffsetRectBy(r, origin.X, origin.Y);
  }
  return r;
}

TPoint TFormDesigner::FormOrigin(TWinControl* container) const {
  if (container == FRoot) return TPoint(0, 0);
  return FRoot->ScreenToClient(container->ClientToScreen(TPoint(0, 0)));
}

void TFormDesigner::SetFormBounds(TControl* control, const TRect& r) {
  TRect local = r;
  if (control->Parent() && control->Parent() != FRoot) {
    const TPoint origin = FRoot->ScreenToClient(control->Parent()->ClientToScreen(TPoint(0, 0)));
    local = OffsetRectBy(local, -origin.X, -origin.Y);
  }
  control->SetBoundsRect(local);
}

TComponent* TFormDesigner::ComponentOfControl(TControl* control) const {
  if (auto* icon = dynamic_cast<TComponentIcon*>(control)) return icon->Component;
  for (; control; control = control->Parent())
    if (control == FRoot || control->Owner() == FRoot) return control;
  return FRoot;
}

TComponent* TFormDesigner::ComponentAt(TPoint formPoint) {
  // An icon's square only: the name under it may reach over its neighbour's place.
  for (auto& [component, icon] : FIcons)
    if (IconSquare(component).Contains(formPoint)) return component;
  TWinControl* parent = FRoot;
  TPoint p = formPoint;
  TComponent* found = FRoot;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (Integer i = parent->ControlCount() - 1; i >= 0; --i) {
      TControl* c = parent->Controls(i);
      if (IsMark(c) || !c->Visible() || !c->BoundsRect().Contains(p)) continue;
      found = ComponentOfControl(c);
      if (auto* w = dynamic_cast<TWinControl*>(c); w && c->Owner() == FRoot) {
        p = w->ScreenToClient(parent->ClientToScreen(p));
        parent = w;
        deeper = true;
      }
      break;
    }
  }
  return found;
}

TControl* TFormDesigner::HiddenSelectedControlAt(TPoint formPoint, TComponent* hit) {
  // A control drawn on its parent (a label) stays under the windowed ones (a panel) whatever
  // its z-order: selected (from the chooser), a press where it lies takes it, so that it can
  // be dragged out again.
  for (TComponent* s : SelectedComponents()) {
    auto* control = dynamic_cast<TControl*>(s);
    if (!control || control == FRoot || Is<TWinControl>(control) || control == hit) continue;
    if (!control->Visible() || !FormBounds(control).Contains(formPoint)) continue;
    bool inside = false;
    for (auto* h = dynamic_cast<TControl*>(hit); h && !inside; h = h->Parent()) inside = h == control;
    if (!inside) return control;
  }
  return nullptr;
}

TPoint TFormDesigner::IconPosition(TComponent* component) const {
  if (auto icon = FIcons.find(component); icon != FIcons.end()) return icon->second->BoundsRect().TopLeft();
  auto it = FIconPositions.find(component);
  return it == FIconPositions.end() ? TPoint(8, 8) : it->second;
}

TRect TFormDesigner::IconSquare(TComponent* component) const {
  auto icon = FIcons.find(component);
  if (icon == FIcons.end()) return TRect();
  const TPoint origin = icon->second->BoundsRect().TopLeft();
  return OffsetRectBy(icon->second->SquareRect(), origin.X, origin.Y);
}

TRect TFormDesigner::IconBounds(TComponent* component) const {
  auto icon = FIcons.find(component);
  return icon == FIcons.end() ? TRect() : icon->second->BoundsRect();
}

void TFormDesigner::SetIconPosition(TComponent* component, TPoint formPoint) {
  StoreIconPosition(component, formPoint);
  UpdateIcons();
}

void TFormDesigner::StoreIconPosition(TComponent* component, TPoint formPoint) {
  FIconPositions[component] = formPoint;
  // The form file keeps it with the component.
  component->SetDesignInfo(DesignInfoAt(formPoint));
}

namespace {

// Eight handle squares around r, clockwise from the top-left corner.
// The handles stand just outside the control, so that they hide nothing of it (the first and
// last letters of a small label): clockwise from the top-left corner.
std::vector<TRect> HandlesAround(const TRect& r) {
  const Integer h = cHandleSize;
  const Integer midX = (r.Left + r.Right) / 2 - h / 2, midY = (r.Top + r.Bottom) / 2 - h / 2;
  const Integer left = r.Left - h, top = r.Top - h, right = r.Right, bottom = r.Bottom;
  const TPoint corners[8] = {{left, top},     {midX, top},    {right, top},  {right, midY},
                             {right, bottom}, {midX, bottom}, {left, bottom}, {left, midY}};
  std::vector<TRect> rects;
  for (const TPoint& c : corners) rects.emplace_back(c.X, c.Y, c.X + h, c.Y + h);
  return rects;
}

}  // namespace

std::vector<TRect> TFormDesigner::HandleRects() {
  auto selected = SelectedComponents();
  if (selected.size() != 1) return {};
  auto* control = dynamic_cast<TControl*>(selected[0]);
  if (!control || control == FRoot) return {};
  return HandlesAround(FormBounds(control));
}

std::vector<TFormDesigner::TSelectionMark> TFormDesigner::SelectionMarks() {
  std::vector<TSelectionMark> marks;
  for (const TRect& r : HandleRects()) marks.push_back({r, false});
  if (!marks.empty()) return marks;
  bool first = true;
  for (TComponent* c : SelectedComponents()) {
    auto* control = dynamic_cast<TControl*>(c);
    if (!control || control == FRoot) continue;
    const auto handles = HandlesAround(FormBounds(control));
    for (size_t corner = 0; corner < handles.size(); corner += 2) marks.push_back({handles[corner], !first});
    first = false;
  }
  return marks;
}

// ---- Marks ------------------------------------------------------------------------------------------

void TFormDesigner::UpdateHandles() {
  if (FUpdatingHandles || FRootGone) return;
  const TDesignerSelections& selection = FDesigner->Selection();
  for (auto& [component, icon] : FIcons) icon->SetSelected(selection.Contains(component));
  FUpdatingHandles = true;
  auto done = Finally([this] { FUpdatingHandles = false; });
  const auto rects = SelectionMarks();
  while (FHandles.size() > rects.size()) {
    FHandles.back()->Free();
    FHandles.pop_back();
  }
  while (FHandles.size() < rects.size()) {
    auto* h = TGrabHandle::Create(nullptr);
    h->SetParent(FRoot);
    FHandles.push_back(h);
  }
  // The eight handles of a single control size it: each shows the way it sizes.
  static constexpr TCursor cHandleCursors[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE,
                                                 crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};
  const bool sizing = !HandleRects().empty();
  for (size_t i = 0; i < rects.size(); ++i) {
    FHandles[i]->SetBoundsRect(rects[i].Rect);
    FHandles[i]->SetGrey(rects[i].Grey);
    FHandles[i]->SetCursor(sizing && i < 8 ? cHandleCursors[i] : crDefault);
    FHandles[i]->BringToFront();
  }
}

void TFormDesigner::UpdateIcons() {
  if (FRootGone) return;
  // Icons of components that left the form go; new non-visual components get one.
  const auto designed = DesignedComponents();
  for (auto it = FIcons.begin(); it != FIcons.end();) {
    if (std::find(designed.begin(), designed.end(), it->first) != designed.end()) {
      ++it;
      continue;
    }
    it->second->Free();
    it = FIcons.erase(it);
  }
  TPoint next(8, 8);
  for (TComponent* c : designed) {
    if (Is<TControl>(c)) continue;
    if (!FIconPositions.count(c)) {
      if (const Integer info = c->DesignInfo(); info != 0) {
        // Read from a file, or pasted: where it stood.
        FIconPositions[c] = TPoint(DesignInfoLeft(info), DesignInfoTop(info));
      } else {
        // Never placed: they line up along the top, row under row.
        if (next.X > 8 && next.X + cIconWidth > FRoot->ClientWidth()) next = TPoint(8, next.Y + cIconHeight + 16);
        StoreIconPosition(c, next);
        next.X += cIconWidth + 32;
      }
    }
    TComponentIcon*& icon = FIcons[c];
    if (!icon) {
      icon = TComponentIcon::Create(nullptr);
      icon->Component = c;
      icon->SetParent(FRoot);
    }
    const TPoint stored = FIconPositions[c];
    // Wide enough for the name under it.
    const Integer width = FullIconWidth(c);
    // Whatever a file held (or a smaller form leaves), the icon stays on the surface.
    const TPoint at(std::clamp(stored.X, 0, std::max(0, FRoot->ClientWidth() - width)),
                    std::clamp(stored.Y, 0, std::max(0, FRoot->ClientHeight() - cIconHeight)));
    icon->SetBounds(at.X, at.Y, width, cIconHeight);
    icon->Invalidate();
  }
  // A name reaches no further than the next icon on its row: the one there shows its own.
  for (auto& [component, icon] : FIcons) {
    const TRect r = icon->BoundsRect();
    Integer right = r.Right;
    for (auto& [other, neighbour] : FIcons) {
      const TRect o = neighbour->BoundsRect();
      if (neighbour != icon && o.Left > r.Left && o.Left < right && o.Top < r.Bottom && o.Bottom > r.Top) right = o.Left;
    }
    if (right != r.Right) icon->SetBounds(r.Left, r.Top, std::max(cIconSquare, right - r.Left - 2), r.Height());
  }
  // The squares stand at the icons' left edges and the names reach to the right: stacked from
  // left to right, no name hides a neighbour's square.
  std::vector<TComponentIcon*> stack;
  for (auto& [component, icon] : FIcons) stack.push_back(icon);
  std::sort(stack.begin(), stack.end(), [](TComponentIcon* a, TComponentIcon* b) {
    const TPoint pa = a->BoundsRect().TopLeft(), pb = b->BoundsRect().TopLeft();
    return pa.X != pb.X ? pa.X < pb.X : pa.Y < pb.Y;
  });
  for (TComponentIcon* icon : stack) icon->BringToFront();
}

void TFormDesigner::Notify(TSurfaceChange change) {
  if (OnChange) OnChange(change);
}

void TFormDesigner::SetModified(bool value) {
  if (!value) {
    RecordChange();
    FHistory.MarkSaved();
  }
  FModified = value;
}

// ---- Undo ------------------------------------------------------------------------------------------

String TFormDesigner::Snapshot() {
  if (FRootGone) return String();
  try {
    // The form's place is a part of the state of its own.
    return TWriter::ComponentText(FRoot, {"Left", "Top"});
  } catch (const Exception&) {
    return String();
  }
}

std::vector<String> TFormDesigner::SelectionNames() {
  std::vector<String> names;
  for (TComponent* c : SelectedComponents()) names.push_back(c->Name());
  return names;
}

void TFormDesigner::SelectNames(const std::vector<String>& names) {
  TDesignerSelections selection;
  for (const String& name : names) {
    TComponent* c = SameText(name, FRoot->Name()) ? FRoot : FRoot->FindComponent(name);
    if (c != FRoot && !IsDesigned(c)) continue;
    // A sheet whose page is not the one shown gives way to the one shown: the inspector tells of
    // the page the surface shows.
    if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && sheet->PageControl())
      if (TTabSheet* shown = sheet->PageControl()->ActivePage(); shown != sheet && IsDesigned(shown)) c = shown;
    if (!selection.Contains(c)) selection.Add(c);
  }
  if (selection.Count() == 0) selection.Add(FRoot);
  FDesigner->SetSelections(selection);
}

void TFormDesigner::RecordChange() {
  if (FRestoring || FRootGone) return;
  if (FChangeDepth > 0) {
    FChangePending = true;
    return;
  }
  if (String text = Snapshot(); !text.empty()) FHistory.Record(std::move(text), SelectionNames(), FormPlace());
}

void TFormDesigner::EndChange() {
  VCL_ASSERT(FChangeDepth > 0);
  if (--FChangeDepth > 0 || !FChangePending) return;
  FChangePending = false;
  RecordChange();
}

void TFormDesigner::Undo() {
  if (FRootGone || FRestoring || FChangeDepth > 0) return;
  // A change nobody announced is a step of its own: undoing it loses nothing.
  RecordChange();
  if (!FHistory.CanUndo()) return;
  const TPoint leaving = FHistory.Current().Place;
  const TDesignState state = FHistory.Undo(SelectionNames());
  try {
    Restore(state, leaving);
  } catch (...) {
    FHistory.Redo(state.Selection);
    throw;
  }
}

void TFormDesigner::Redo() {
  if (FRootGone || FRestoring || FChangeDepth > 0) return;
  RecordChange();
  if (!FHistory.CanRedo()) return;
  const TPoint leaving = FHistory.Current().Place;
  const TDesignState state = FHistory.Redo(SelectionNames());
  try {
    Restore(state, leaving);
  } catch (...) {
    FHistory.Undo(state.Selection);
    throw;
  }
}

namespace {

// A collection editor open on the form, to open again on the components read back.
struct TOpenEditor {
  TClass EditorClass;
  String ComponentName;
  String PropertyName;
  TColOptions Options;
  TRect Bounds;
};

// The other design windows open on the form that open again by themselves.
std::vector<TDesignWindow::TReopen> ReopenersOf(IDesigner* designer) {
  std::vector<TDesignWindow::TReopen> reopeners;
  for (HWND h : Desktop().TopLevelWindows())
    if (auto* window = dynamic_cast<TDesignWindow*>(FindControl(h));
        window && !Is<TCollectionEditor>(window) && window->Designer() == designer && window->Visible() &&
        !window->ComponentState().Contains(csDestroying))
      if (auto reopen = window->Reopener()) reopeners.push_back(std::move(reopen));
  return reopeners;
}

std::vector<TOpenEditor> OpenEditorsOf(IDesigner* designer) {
  std::vector<TOpenEditor> open;
  for (TCollectionEditor* editor : OpenCollectionEditors())
    if (editor->Designer() == designer && editor->Component && editor->Visible() &&
        !editor->ComponentState().Contains(csDestroying))
      open.push_back({editor->ClassType(), editor->Component->Name(), editor->PropertyName, editor->Options,
                      editor->BoundsRect()});
  return open;
}

void Reopen(IDesigner* designer, TForm* root, const std::vector<TDesignWindow::TReopen>& reopeners) {
  for (const auto& reopen : reopeners) {
    try {
      reopen(designer, root);
    } catch (const Exception&) {
      // The form is back whole; a window that cannot open again stays closed.
    }
  }
}

void Reopen(IDesigner* designer, TForm* root, const std::vector<TOpenEditor>& editors) {
  for (const TOpenEditor& e : editors) {
    TComponent* component = SameText(e.ComponentName, root->Name()) ? root : root->FindComponent(e.ComponentName);
    if (!component || !GetPropInfo(component, e.PropertyName)) continue;
    auto* collection = dynamic_cast<TCollection*>(GetObjectProp(component, e.PropertyName));
    if (!collection) continue;
    try {
      TCollectionEditor* editor =
          ShowCollectionEditorClass(designer, e.EditorClass, component, collection, e.PropertyName, e.Options);
      editor->SetBoundsRect(e.Bounds);
    } catch (const Exception&) {
      // The form is back whole; an editor that cannot open again stays closed.
    }
  }
}

}  // namespace

void TFormDesigner::Restore(const TDesignState& state, TPoint leavingPlace) {
  // The collection editors close with the components they edit: they open again on the new ones.
  const auto editors = OpenEditorsOf(FDesigner);
  const auto reopeners = ReopenersOf(FDesigner);
  Notify(scRestoring);
  FRestoring = true;
  auto done = Finally([this] { FRestoring = false; });
  FPlacing = nullptr;
  FDrag = dkNone;
  if (GetCapture() == FRoot->Handle()) ReleaseCapture();
  FDragOrigins.clear();
  FDesigner->NoSelection();
  const String before = Snapshot();
  // The components are read again whole; the form itself stays, where it stands.
  auto readInto = [this, &before, &state](const String& text) {
    FreeMarks();
    for (auto left = DesignedComponents(); !left.empty(); left = DesignedComponents()) left.back()->Free();
    FIconPositions.clear();
    // The form's own values the text leaves at their defaults (after a read that failed half
    // way, those of the other text too).
    std::vector<String> dropped;
    const auto kept = RootPropertyNames(text);
    for (const String* other : {&before, state.Text.get()})
      for (const String& name : RootPropertyNames(*other))
        if (std::find(kept.begin(), kept.end(), name) == kept.end() &&
            std::find(dropped.begin(), dropped.end(), name) == dropped.end())
          dropped.push_back(name);
    ResetRootProperties(FRoot, dropped);
    const TRect place = FRoot->BoundsRect();
    auto back = Finally([this, place] { FRoot->SetBounds(place.Left, place.Top, FRoot->Width(), FRoot->Height()); });
    ReadComponentFromText(text, FRoot);
  };
  try {
    readInto(*state.Text);
  } catch (const Exception&) {
    // The form as it was, rather than a part of the step.
    readInto(before);
    UpdateIcons();
    FDesigner->Modified();
    throw;
  }
  for (TComponent* c : DesignedComponents()) NotifyItemInserted(FDesigner, c);
  // The host takes the size read; a step that moved the form moves it back (a step of the
  // components leaves it where it is).
  if (OnBoundsChanged) OnBoundsChanged();
  if (state.Place != leavingPlace) {
    if (FPlaceHooks.Set) FPlaceHooks.Set(state.Place);
    else FRoot->SetBounds(state.Place.X, state.Place.Y, FRoot->Width(), FRoot->Height());
  }
  FRootSize = TSize(FRoot->Width(), FRoot->Height());
  UpdateIcons();
  SelectNames(state.Selection);
  FModified = !FHistory.IsSaved();
  // The design windows show the form as it is now.
  FDesigner->Modified();
  Reopen(FDesigner, FRoot, editors);
  Reopen(FDesigner, FRoot, reopeners);
}

void TFormDesigner::FrameDragEnded() {
  if (FRootGone || FClosing) return;
  const TSize size(FRoot->Width(), FRoot->Height());
  if (size == FRootSize && FormPlace() == FHistory.Current().Place) return;
  // Sized or moved: a step, as by the inspector's Width, Height, Left and Top.
  FRootSize = size;
  FDesigner->Modified();
}

// ---- Notifications --------------------------------------------------------------------------------

void TFormDesigner::ItemDeleted(IDesigner* designer, TPersistent* item) {
  if (designer != FDesigner) return;
  auto* c = dynamic_cast<TComponent*>(item);
  if (!c) return;
  FIconPositions.erase(c);
  // A band inside a container that is going ends with it.
  if (c == FBandContainer) {
    EndBand();
    FDrag = dkNone;
  }
  for (auto& [from, origin] : FDragOrigins)
    if (from == c) from = nullptr;
  if (auto it = FIcons.find(c); it != FIcons.end()) {
    it->second->Component = nullptr;
    it->second->Free();
    FIcons.erase(it);
  }
}

void TFormDesigner::ItemsModified(IDesigner* designer) {
  if (designer != FDesigner) return;
  if (!FRestoring) {
    FModified = true;
    RecordChange();
  }
  UpdateIcons();
  UpdateHandles();
  Notify(scModified);
}

void TFormDesigner::SelectionChanged(IDesigner* designer, const TDesignerSelections&) {
  if (designer != FDesigner) return;
  // The user's selection: an undo of the next step brings it back.
  if (FOwnChanges == 0 && !FRestoring) FHistory.SetCurrentSelection(SelectionNames());
  UpdateHandles();
  Notify(scSelection);
}

// ---- Editing ---------------------------------------------------------------------------------------

void TFormDesigner::DeleteSelection() {
  auto selected = SelectedComponents();
  std::erase(selected, static_cast<TComponent*>(FRoot));
  if (selected.empty()) return;
  TOwnChange own(this);
  FDesigner->NoSelection();
  // A deleted container takes the components inside it along: free the outermost only, once.
  for (size_t i = 0; i < selected.size(); ++i) {
    TComponent* c = selected[i];
    if (!c) continue;
    c->Free();
    for (size_t j = i + 1; j < selected.size(); ++j) {
      const auto left = DesignedComponents();
      if (std::find(left.begin(), left.end(), selected[j]) == left.end()) selected[j] = nullptr;
    }
  }
  UpdateIcons();
  // What is left to show: the form.
  FDesigner->SelectComponent(FRoot);
  FDesigner->Modified();
}

void TFormDesigner::MoveSelection(Integer dx, Integer dy) {
  bool moved = false;
  for (TComponent* c : SelectedComponents()) {
    if (c == FRoot) continue;
    if (auto* control = dynamic_cast<TControl*>(c)) {
      control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
    } else {
      const TPoint at = IconPosition(c);
      StoreIconPosition(c, TPoint(at.X + dx, at.Y + dy));
    }
    moved = true;
  }
  if (!moved) return;
  UpdateIcons();
  FDesigner->Modified();
}

void TFormDesigner::ResizeSelection(Integer dw, Integer dh) {
  bool sized = false;
  for (TComponent* c : SelectedComponents())
    if (auto* control = dynamic_cast<TControl*>(c); control && c != FRoot) {
      control->SetBounds(control->Left(), control->Top(), std::max<Integer>(1, control->Width() + dw),
                         std::max<Integer>(1, control->Height() + dh));
      sized = true;
    }
  if (!sized) return;
  UpdateHandles();
  FDesigner->Modified();
}

void TFormDesigner::BringSelectionToFront() {
  bool moved = false;
  for (TComponent* c : SelectedComponents())
    if (auto* control = dynamic_cast<TControl*>(c); control && c != FRoot) {
      control->BringToFront();
      moved = true;
    }
  if (!moved) return;
  // The marks stay over everything designed.
  UpdateIcons();
  UpdateHandles();
  FDesigner->Modified();
}

void TFormDesigner::SendSelectionToBack() {
  auto selected = SelectedComponents();
  bool moved = false;
  // From the last, so that the selected ones keep their order among themselves.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    if (auto* control = dynamic_cast<TControl*>(*it); control && *it != FRoot) {
      control->SendToBack();
      moved = true;
    }
  if (!moved) return;
  UpdateHandles();
  FDesigner->Modified();
}

String TFormDesigner::CopySelection() {
  const String text = ComponentsToText(FRoot, SelectedComponents());
  if (!text.empty()) Clipboard()->SetAsText(text);
  return text;
}

void TFormDesigner::CutSelection() {
  if (CopySelection().empty()) return;
  DeleteSelection();
}

void TFormDesigner::PasteFromClipboard() { Paste(Clipboard()->AsText()); }

void TFormDesigner::Paste(const String& text) {
  if (Trim(text).empty()) return;
  TOwnChange own(this);
  // Made with their references to each other and to the form's components; then they join the
  // form under names of their own (the references hold them whatever their names).
  std::vector<TReader::TUnresolvedReference> unresolved;
  const std::vector<TComponent*> pasted = ReadComponentsText(FRoot, text, &unresolved);
  // Controls go into the selected container (a panel, a group box, a page control's shown page),
  // else onto the form.
  TWinControl* container = FRoot;
  if (auto selected = SelectedComponents(); selected.size() == 1) {
    if (auto* control = dynamic_cast<TPageControl*>(selected[0])) {
      if (control->ActivePage()) container = control->ActivePage();
    } else if (auto* w = dynamic_cast<TWinControl*>(selected[0]);
               w && w != FRoot && w->ControlStyle().Contains(csAcceptsControls)) {
      container = w;
    }
  }
  // A tab sheet lives only in a page control: outside one it would be an invisible orphan.
  TPageControl* pages = PageControlForPastedSheets();
  TTabSheet* lastSheet = nullptr;
  for (TComponent* c : pasted)
    if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && !sheet->Parent()) lastSheet = sheet;
  if (lastSheet && !pages) {
    const String name = lastSheet->Name();
    // The controls inside a pasted one go with it.
    for (auto it = pasted.rbegin(); it != pasted.rend(); ++it)
      if (auto* control = dynamic_cast<TControl*>(*it); !control || !control->Parent()) (*it)->Free();
    const auto designed = DesignedComponents();
    const bool anyPages = std::any_of(designed.begin(), designed.end(), [](TComponent* c) { return Is<TPageControl>(c); });
    throw EInvalidOperation("The tab sheet " + name + " goes into a page control: " +
                            (anyPages ? "select the page control (or one of its pages) and paste again"
                                      : "put one on the form, select it and paste again"));
  }
  TDesignerSelections selection;
  for (TComponent* c : pasted) {
    if (c->Name().empty() || FRoot->FindComponent(c->Name()) || SameText(c->Name(), FRoot->Name()))
      c->SetName(UniqueName(c->ClassType()));
    FRoot->InsertComponent(c);
    c->SetDesigning(true);
    auto* control = dynamic_cast<TControl*>(c);
    // The controls inside a pasted one stay where the text put them, and go with it.
    const bool inside = control && control->Parent();
    if (control && !inside) {
      if (auto* sheet = dynamic_cast<TTabSheet*>(control); sheet && pages)
        sheet->SetPageControl(pages);
      else
        control->SetParent(container);
      TabBeforeMarks(control);
    }
    NotifyItemInserted(FDesigner, c);
    if (!inside) selection.Add(c);
  }
  UpdateIcons();
  PlacePasted(pasted);
  // The new page is the one shown, as it is the one selected.
  if (lastSheet) pages->SetActivePage(lastSheet);
  FDesigner->SetSelections(selection);
  FDesigner->Modified();
  // Named under their new names: the user finds them so on the form.
  if (!unresolved.empty() && OnPasteUnresolved) OnPasteUnresolved(UnresolvedText(unresolved));
}

TPageControl* TFormDesigner::PageControlForPastedSheets() {
  // The selected page control, or the one whose page holds the selected control.
  if (auto selected = SelectedComponents(); selected.size() == 1)
    for (auto* control = dynamic_cast<TControl*>(selected[0]); control && control != FRoot; control = control->Parent()) {
      if (auto* pages = dynamic_cast<TPageControl*>(control); pages && IsDesigned(pages)) return pages;
      if (auto* sheet = dynamic_cast<TTabSheet*>(control); sheet && IsDesigned(sheet->PageControl()))
        return sheet->PageControl();
    }
  // Else the form's page control, when it has only one.
  TPageControl* only = nullptr;
  for (TComponent* c : DesignedComponents())
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      if (only) return nullptr;
      only = pages;
    }
  return only;
}

String TFormDesigner::UnresolvedText(const std::vector<TReader::TUnresolvedReference>& unresolved) const {
  String lines;
  for (const auto& reference : unresolved) {
    String holder;
    if (auto* component = dynamic_cast<TComponent*>(reference.Instance)) holder = component->Name();
    else if (auto* persistent = dynamic_cast<TPersistent*>(reference.Instance)) holder = persistent->GetNamePath();
    lines += sLineBreak + holder + "." + reference.Property + " (" + reference.Name + ")";
  }
  return "No component of " + FRoot->Name() + " answers these references of the pasted components; they were left empty:" +
         lines;
}

void TFormDesigner::PlacePasted(const std::vector<TComponent*>& pasted) {
  const auto isPasted = [&pasted](TComponent* c) { return std::find(pasted.begin(), pasted.end(), c) != pasted.end(); };
  // The controls that came without their parent: they move as one, keeping their places to each
  // other.
  std::vector<TControl*> group;
  // A page control places its sheets itself.
  for (TComponent* c : pasted)
    if (auto* control = dynamic_cast<TControl*>(c);
        control && control->Parent() && !isPasted(control->Parent()) && !Is<TTabSheet>(control))
      group.push_back(control);
  if (!group.empty()) {
    TWinControl* container = group.front()->Parent();
    TRect all = group.front()->BoundsRect();
    bool onAnother = false;
    for (TControl* control : group) {
      const TRect r = control->BoundsRect();
      all = TRect(std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
                  std::max(all.Bottom, r.Bottom));
      // A copy exactly over a control (its original) would hide it.
      for (Integer i = 0; i < container->ControlCount(); ++i)
        if (TControl* other = container->Controls(i); !IsMark(other) && !isPasted(other) && other->BoundsRect() == r)
          onAnother = true;
    }
    const Integer step = onAnother ? cDesignGrid : 0;
    // Within the container as far as the group fits there, its top-left corner first.
    const TRect client = container->ClientRect();
    const auto fit = [](Integer start, Integer end, Integer room) {
      return std::max(-start, std::min(0, room - end));
    };
    const Integer dx = fit(all.Left + step, all.Right + step, client.Width()) + step;
    Integer dy = fit(all.Top + step, all.Bottom + step, client.Height()) + step;
    // Moved up to fit the form, the group stops below the icons it would come to lie under (the
    // data components copied with a grid and its navigator): the icons would hide them.
    if (container == FRoot && dy < step)
      for (bool lowered = true; lowered;) {
        lowered = false;
        const TRect moved = OffsetRectBy(all, dx, dy), stood = OffsetRectBy(all, step, step);
        for (const auto& [component, icon] : FIcons) {
          const TRect r = IconBounds(component);
          const TRect named(r.Left, r.Top, r.Left + FullIconWidth(component), r.Bottom);
          TRect both;
          if (IntersectRect(both, moved, named) && !IntersectRect(both, stood, named) && named.Bottom - all.Top > dy) {
            dy = std::min(named.Bottom - all.Top, step);
            lowered = true;
          }
        }
        if (dy == step) break;
      }
    if (dx != 0 || dy != 0)
      for (TControl* control : group)
        control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
  }
  for (TComponent* c : pasted) {
    if (Is<TControl>(c)) continue;
    const TRect icon = IconBounds(c);
    if (icon.IsEmpty()) continue;
    // An icon's place takes its whole name: one over another's name would cut that name short.
    const auto coversAnother = [&](TPoint at) {
      const TRect r = Bounds(at.X, at.Y, FullIconWidth(c), icon.Height());
      TRect both;
      for (const auto& [other, mark] : FIcons) {
        if (other == c) continue;
        const TRect o = IconBounds(other);
        if (IntersectRect(both, r, Bounds(o.Left, o.Top, FullIconWidth(other), o.Height()))) return true;
      }
      return false;
    };
    // Where it stood, else along the row, then row under row, to the first place that covers no
    // other icon.
    TPoint at = icon.TopLeft();
    const TPoint start = at;
    for (Integer tries = 0; tries < 4000 && coversAnother(at); ++tries) {
      at.X += cDesignGrid;
      if (at.X + icon.Width() > FRoot->ClientWidth()) at = TPoint(0, at.Y + cDesignGrid);
      if (at.Y + icon.Height() > FRoot->ClientHeight()) {
        at = start;  // no free place: it stays where the copy put it
        break;
      }
    }
    if (at != start) SetIconPosition(c, at);
  }
}

Integer TFormDesigner::FullIconWidth(TComponent* component) const {
  auto icon = FIcons.find(component);
  if (icon == FIcons.end()) return cIconWidth;
  return std::max(cIconWidth, icon->second->Canvas()->TextWidth(component->Name()) + 6);
}

// ---- Mouse and keys --------------------------------------------------------------------------------

bool TFormDesigner::Owns(HWND window) const {
  for (TWinControl* w = FindControl(window); w; w = w->Parent())
    if (w == FRoot) return true;
  return false;
}

TPoint TFormDesigner::FormPoint(HWND window, LPARAM lParam) const {
  TWinControl* w = FindControl(window);
  return FRoot->ScreenToClient(w->ClientToScreen(PointOf(lParam)));
}

TWinControl* TFormDesigner::DesignedControlOf(HWND window) const {
  TWinControl* control = FindControl(window);
  if (!control || control == FRoot || IsMark(control) || control->Owner() != FRoot) return nullptr;
  return control;
}

bool TFormDesigner::ControlTakesPress(const TMsg& msg) {
  if (FPlacing || (msg.wParam & (MK_SHIFT | MK_CONTROL)) != 0) return false;
  TWinControl* control = DesignedControlOf(msg.hwnd);
  if (!control) return false;
  FPreparedPress = false;
  if (control->Perform(CM_DESIGNHITTEST, msg.wParam, msg.lParam) == 1) {
    FControlMouseText = Snapshot();
    return true;
  }
  if (!HasDesignHitTest(control)) return false;
  // What a package makes ready for the press is a part of the same step.
  String before = Snapshot();
  TCursor cursor = crDefault;
  if (!DesignHitTest(FDesigner, control, PointOf(msg.lParam), true, cursor)) return false;
  FControlMouseText = std::move(before);
  FPreparedPress = true;
  return true;
}

bool TFormDesigner::ShowPackageCursor(const TMsg& msg) {
  TWinControl* control = DesignedControlOf(msg.hwnd);
  if (!control || !HasDesignHitTest(control)) return false;
  TCursor cursor = crDefault;
  if (!DesignHitTest(FDesigner, control, PointOf(msg.lParam), false, cursor)) return false;
  ::vcl::SetCursor(CursorHandle(cursor));
  return true;
}

bool TFormDesigner::ControlMouse(const TMsg& msg) {
  if (msg.message == WM_LBUTTONDOWN) {
    FControlMouse = msg.hwnd;
    TWinControl* control = FindControl(msg.hwnd);
    if (!FDesigner->Selection().Contains(control)) FDesigner->SelectComponent(control);
  }
  const bool last = msg.message == WM_LBUTTONUP;
  if (last) FControlMouse = 0;
  auto alive = FRoot->AliveToken();
  DispatchMessage(msg);
  if (!*alive || FRootGone) return true;
  // A click on a page control's tab shows its page, and the page is what the user designs next.
  if (msg.message == WM_LBUTTONDOWN)
    if (auto* pages = dynamic_cast<TPageControl*>(FindControl(msg.hwnd)); pages && IsDesigned(pages->ActivePage()))
      FDesigner->SelectComponent(pages->ActivePage());
  // What the control did with the mouse (a page shown, a column sized) is a step of the design;
  // after a press a package made ready for, the step ends with the release.
  if ((msg.message == WM_LBUTTONDOWN && !FPreparedPress) || last) {
    String text = Snapshot();
    if (!text.empty() && text != FControlMouseText) {
      FControlMouseText = std::move(text);
      FDesigner->Modified();
    }
  }
  return true;
}

bool TFormDesigner::Preprocess(TMsg& msg) {
  if (FRootGone || !msg.hwnd || !Owns(msg.hwnd)) return false;
  // A control that took a press has the mouse until the button comes up.
  if (FControlMouse && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) return ControlMouse(msg);
  if (msg.message == WM_LBUTTONDOWN) {
    // A release that went elsewhere ended what the control had.
    FControlMouse = 0;
    if (ControlTakesPress(msg)) return ControlMouse(msg);
  }
  if (msg.message >= WM_NCMOUSEMOVE && msg.message <= cLastNonClientMouse) return NonClientMouse(msg);
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (::vcl::GetFocus() != FRoot->Handle()) ::vcl::SetFocus(FRoot->Handle());
      MouseDown(FormPoint(msg.hwnd, msg.lParam), (msg.wParam & MK_SHIFT) != 0, (msg.wParam & MK_CONTROL) != 0,
                msg.message == WM_RBUTTONDOWN, msg.message == WM_LBUTTONDBLCLK);
      return true;
    case WM_MOUSEMOVE:
      // A drag whose release never came here (the button is up already) ends where it is.
      if (FDrag != dkNone && (msg.wParam & MK_LBUTTON) == 0)
        MouseUp(FormPoint(msg.hwnd, msg.lParam));
      else
        MouseMove(FormPoint(msg.hwnd, msg.lParam));
      // Where a package lets a control take the press, the control's cursor for it shows (the
      // control's own answer to the cursor came first).
      if (FDrag == dkNone && !FPlacing) ShowPackageCursor(msg);
      return true;
    case WM_LBUTTONUP:
      MouseUp(FormPoint(msg.hwnd, msg.lParam));
      return true;
    case WM_MOUSEWHEEL:
      // The designed controls do not scroll: the wheel is the surface's.
      if (OnWheel) OnWheel(msg);
      return true;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    case WM_KEYDOWN:
      if (KeyDown(static_cast<Word>(msg.wParam))) {
        DiscardTranslation(msg);
        return true;
      }
      return false;
    case WM_SYSKEYDOWN:
      // The designed form stays open while it is designed: Alt+F4 is the host's.
      if (msg.wParam == VK_F4 && OnHostKey && OnHostKey(VK_F4, TShiftState{ssAlt})) {
        DiscardTranslation(msg);
        return true;
      }
      return false;
    case WM_CHAR:
    case WM_KEYUP:
      return true;
    default:
      return false;
  }
}

// The frame and scroll bars of a designed control are the control's place like its client area:
// a press there selects it and starts no scrolling, and a release there ends the drag. The
// form's own frame and caption move and size the form.
bool TFormDesigner::NonClientMouse(const TMsg& msg) {
  if (msg.hwnd == FRoot->Handle()) return false;
  const TPoint p = FRoot->ScreenToClient(PointOf(msg.lParam));
  switch (msg.message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
      if (::vcl::GetFocus() != FRoot->Handle()) ::vcl::SetFocus(FRoot->Handle());
      MouseDown(p, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, msg.message == WM_NCRBUTTONDOWN,
                msg.message == WM_NCLBUTTONDBLCLK);
      return true;
    case WM_NCMOUSEMOVE:
      if (FDrag != dkNone && GetKeyState(VK_LBUTTON) >= 0)
        MouseUp(p);
      else
        MouseMove(p);
      return true;
    case WM_NCLBUTTONUP:
      MouseUp(p);
      return true;
    default:
      return true;
  }
}

void TFormDesigner::MouseDown(TPoint p, bool shift, bool ctrl, bool right, bool twice) {
  FDragStart = p;
  FDragOrigins.clear();
  if (right) {
    TComponent* c = ComponentAt(p);
    if (!FDesigner->Selection().Contains(c)) FDesigner->SelectComponent(c);
    if (OnContextMenu) OnContextMenu(c, FRoot->ClientToScreen(p));
    return;
  }
  if (FPlacing) {
    const TClass cls = FPlacing;
    FPlacing = nullptr;
    PlaceComponent(cls, p);
    Notify(scSelection);
    return;
  }
  const auto handles = HandleRects();
  for (size_t i = 0; i < handles.size(); ++i) {
    const TRect grab(handles[i].Left - 1, handles[i].Top - 1, handles[i].Right + 1, handles[i].Bottom + 1);
    if (!grab.Contains(p)) continue;
    FDrag = dkResize;
    FHandleIndex = static_cast<Integer>(i);
    TComponent* c = SelectedComponents()[0];
    FDragOrigins.emplace_back(c, FormBounds(static_cast<TControl*>(c)));
    CaptureDrag();
    return;
  }
  TComponent* c = ComponentAt(p);
  if (!shift && !ctrl && !twice)
    if (TControl* hidden = HiddenSelectedControlAt(p, c)) c = hidden;
  if (twice) {
    FDrag = dkNone;
    if (c != FRoot && OnEditComponent) OnEditComponent(c);
    return;
  }
  if (c == FRoot && !shift) {
    FDesigner->SelectComponent(FRoot);
    FDrag = dkBand;
    FBandContainer = FRoot;
    CaptureDrag();
    return;
  }
  // Ctrl on the empty place of a panel: a band inside it, for the controls it holds.
  if (auto* container = dynamic_cast<TWinControl*>(c);
      ctrl && !shift && container && container->ControlStyle().Contains(csAcceptsControls)) {
    FDesigner->SelectComponent(container);
    FDrag = dkBand;
    FBandContainer = container;
    CaptureDrag();
    return;
  }
  if (shift) {
    Select(c, true);
    FDrag = dkNone;
    return;
  }
  if (!FDesigner->Selection().Contains(c)) FDesigner->SelectComponent(c);
  FDrag = dkPress;
  for (TComponent* s : SelectedComponents()) {
    if (s == FRoot) continue;
    // A page stands where its page control puts it: a drag on it moves the page control.
    if (auto* sheet = dynamic_cast<TTabSheet*>(s); sheet && IsDesigned(sheet->PageControl())) s = sheet->PageControl();
    if (std::any_of(FDragOrigins.begin(), FDragOrigins.end(), [s](const auto& o) { return o.first == s; })) continue;
    if (auto* control = dynamic_cast<TControl*>(s)) FDragOrigins.emplace_back(s, control->BoundsRect());
    else FDragOrigins.emplace_back(s, FIcons.count(s) ? FIcons[s]->BoundsRect() : TRect());
  }
  CaptureDrag();
}

void TFormDesigner::CaptureDrag() {
  if (FRoot->HandleAllocated()) ::vcl::SetCapture(FRoot->Handle());
}

void TFormDesigner::EndDragHere() {
  TPoint p;
  GetCursorPos(p);
  MouseUp(FRoot->ScreenToClient(p));
}

void TFormDesigner::MouseMove(TPoint p) {
  const Integer dx = p.X - FDragStart.X, dy = p.Y - FDragStart.Y;
  switch (FDrag) {
    case dkPress:
      // A few pixels of wobble are still a click.
      if (std::abs(dx) < 3 && std::abs(dy) < 3) return;
      FDrag = dkMove;
      [[fallthrough]];
    case dkMove:
      for (auto& [c, origin] : FDragOrigins) {
        if (!c) continue;
        const TPoint at(Snap(origin.Left + dx), Snap(origin.Top + dy));
        if (auto* control = dynamic_cast<TControl*>(c)) control->SetBounds(at.X, at.Y, origin.Width(), origin.Height());
        else StoreIconPosition(c, at);
      }
      UpdateIcons();
      UpdateHandles();
      return;
    case dkResize: {
      auto& [c, origin] = FDragOrigins.front();
      if (!c) return;
      auto* control = static_cast<TControl*>(c);
      // Edges go on the grid of the control's parent, the grid its moves use; an edge the mouse
      // has not moved stays where it was.
      const TPoint o = control->Parent() ? FormOrigin(control->Parent()) : TPoint(0, 0);
      const auto snapX = [&](Integer v) { return dx == 0 ? v : Snap(v - o.X) + o.X; };
      const auto snapY = [&](Integer v) { return dy == 0 ? v : Snap(v - o.Y) + o.Y; };
      TRect r = origin;
      // Handles clockwise from the top-left: which edges each one moves.
      const bool left = FHandleIndex == 0 || FHandleIndex == 6 || FHandleIndex == 7;
      const bool right = FHandleIndex >= 2 && FHandleIndex <= 4;
      const bool top = FHandleIndex <= 2;
      const bool bottom = FHandleIndex >= 4 && FHandleIndex <= 6;
      if (left) r.Left = std::min(snapX(origin.Left + dx), r.Right - 1);
      if (right) r.Right = std::max(snapX(origin.Right + dx), r.Left + 1);
      if (top) r.Top = std::min(snapY(origin.Top + dy), r.Bottom - 1);
      if (bottom) r.Bottom = std::max(snapY(origin.Bottom + dy), r.Top + 1);
      SetFormBounds(control, r);
      UpdateHandles();
      return;
    }
    case dkBand: {
      if (!FBandContainer) return;
      if (!FBand) {
        FBand = TGrabHandle::Create(nullptr);
        FBand->Framed = true;
        FBand->SetParent(FBandContainer);
      }
      const TPoint origin = FormOrigin(FBandContainer);
      FBand->SetBoundsRect(OffsetRectBy(BandRect(FBandContainer, p), -origin.X, -origin.Y));
      FBand->BringToFront();
      return;
    }
    default:
      return;
  }
}

void TFormDesigner::MouseUp(TPoint p) {
  const TDragKind drag = FDrag;
  FDrag = dkNone;
  if (FRoot->HandleAllocated() && GetCapture() == FRoot->Handle()) ReleaseCapture();
  if (drag == dkMove || drag == dkResize) {
    FDragOrigins.clear();
    FDesigner->Modified();
    return;
  }
  FDragOrigins.clear();
  TWinControl* container = FBandContainer;
  EndBand();
  if (drag != dkBand || !container) return;
  const TRect band = BandRect(container, p);
  if (band.Width() < 3 && band.Height() < 3) return;
  // The band selects what it touches among the container's own children (and, on the form, icons).
  const TPoint origin = FormOrigin(container);
  TDesignerSelections selection;
  for (Integer i = 0; i < container->ControlCount(); ++i) {
    TControl* c = container->Controls(i);
    if (IsMark(c) || c->Owner() != FRoot) continue;
    TRect both;
    if (IntersectRect(both, band, OffsetRectBy(c->BoundsRect(), origin.X, origin.Y))) selection.Add(c);
  }
  if (container == FRoot)
    for (auto& [component, icon] : FIcons) {
      TRect both;
      if (IntersectRect(both, band, icon->BoundsRect())) selection.Add(component);
    }
  if (selection.Count() > 0) FDesigner->SetSelections(selection);
}

TRect TFormDesigner::BandRect(TWinControl* container, TPoint p) const {
  const TRect band(std::min(FDragStart.X, p.X), std::min(FDragStart.Y, p.Y), std::max(FDragStart.X, p.X) + 1,
                   std::max(FDragStart.Y, p.Y) + 1);
  if (container == FRoot) return band;
  // Inside a panel the band stays within its client area.
  const TPoint origin = FormOrigin(container);
  TRect inside;
  IntersectRect(inside, band, OffsetRectBy(container->ClientRect(), origin.X, origin.Y));
  return inside;
}

void TFormDesigner::EndBand() {
  if (FBand) FBand->Free();
  FBand = nullptr;
  FBandContainer = nullptr;
}

bool TFormDesigner::KeyDown(Word key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_DELETE: DeleteSelection(); return true;
    // Shift sizes what the arrows move.
    case VK_LEFT: shift ? ResizeSelection(-1, 0) : MoveSelection(-1, 0); return true;
    case VK_RIGHT: shift ? ResizeSelection(1, 0) : MoveSelection(1, 0); return true;
    case VK_UP: shift ? ResizeSelection(0, -1) : MoveSelection(0, -1); return true;
    case VK_DOWN: shift ? ResizeSelection(0, 1) : MoveSelection(0, 1); return true;
    case VK_TAB: SelectNext(shift); return true;
    case VK_ESCAPE: FPlacing = nullptr; FDesigner->SelectComponent(FRoot); return true;
    default: break;
  }
  if (ctrl && key == 'C') {
    CopySelection();
    return true;
  }
  if (ctrl && key == 'V') {
    PasteFromClipboard();
    return true;
  }
  if (ctrl && key == 'X') {
    CutSelection();
    return true;
  }
  if (ctrl && (key == 'Y' || (key == 'Z' && shift))) {
    Redo();
    return true;
  }
  if (ctrl && key == 'Z') {
    Undo();
    return true;
  }
  if (ctrl && OnHostKey) {
    TShiftState state{ssCtrl};
    if (shift) state.Include(ssShift);
    return OnHostKey(key, state);
  }
  return false;
}

}  // namespace vnide
