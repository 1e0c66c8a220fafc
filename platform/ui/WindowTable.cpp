// The handle table, creation and destruction, the window tree, styles and text.
#include <algorithm>

#include "platform/gfx/FilledSurface.h"
#include "platform/gfx/PendingFill.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {
namespace wnd {

// Only top-level windows hold a surface. SetParent destroys a window's surface and nulls the
// pointer when the window becomes a child, so this is the single place a remaining surface is
// released.
TWindow::~TWindow() {
  if (Surface) cairo_surface_destroy(Surface);
}

// A function-local static, built on the first call; every part of the window layer shares this one
// instance.
TWindowSystem& System() {
  static TWindowSystem system;
  return system;
}

namespace {
// Live handles differ in their low bits (the handle table's slot), so those index the slots;
// a window whose slot is taken goes to the map.
constexpr HWND SlotMask = (1 << 20) - 1;
}  // namespace

// Most windows are found through the slot named by the handle's low 20 bits. The Handle comparison
// rejects a slot that holds a different window with the same low bits: handles 0x10005 and
// 0x110005 both mask to 0x10005. Such a window was placed in Table instead, which is searched
// next.
TWindow* Find(HWND window) {
  auto& sys = System();
  const HWND slot = window & SlotMask;
  if (slot < sys.Slots.size())
    if (TWindow* w = sys.Slots[slot].get(); w && w->Handle == window) return w;
  // Handle 0 is never looked up in the map, and an empty map costs no hash.
  if (!window || sys.Table.empty()) return nullptr;
  auto it = sys.Table.find(window);
  return it == sys.Table.end() ? nullptr : it->second.get();
}

// Same lookup as Find, but returns an owning pointer. Callers hold it so the record outlives a
// message handler that destroys the window.
TWindowPtr FindShared(HWND window) {
  auto& sys = System();
  const HWND slot = window & SlotMask;
  if (slot < sys.Slots.size())
    if (const TWindowPtr& w = sys.Slots[slot]; w && w->Handle == window) return w;
  if (!window || sys.Table.empty()) return nullptr;
  auto it = sys.Table.find(window);
  return it == sys.Table.end() ? nullptr : it->second;
}

// The first window to reach a slot takes it; a later window with the same low bits goes to Table.
// Growing Slots fills the new entries with empty pointers, so a single handle of 0x10000 makes the
// vector at least 0x10001 long.
void AddWindow(const TWindowPtr& window) {
  auto& sys = System();
  const HWND slot = window->Handle & SlotMask;
  if (slot >= sys.Slots.size()) sys.Slots.resize(slot + 1);
  if (!sys.Slots[slot]) sys.Slots[slot] = window;
  else sys.Table.emplace(window->Handle, window);
}

// The slot is cleared only when it holds this very handle; otherwise the window can only be in
// Table. A window left in Table after its slot frees up is still found, because Find falls through
// to the map.
void RemoveWindow(HWND window) {
  auto& sys = System();
  const HWND slot = window & SlotMask;
  if (slot < sys.Slots.size() && sys.Slots[slot] && sys.Slots[slot]->Handle == window) sys.Slots[slot].reset();
  else sys.Table.erase(window);
}

// Climbs parent links until it reaches a window without WS_CHILD. A child whose parent record is
// gone stops the climb and is returned itself.
TWindow* TopLevelOf(TWindow* w) {
  while (w && w->IsChild()) {
    TWindow* p = Find(w->Parent);
    if (!p) break;
    w = p;
  }
  return w;
}

// A top-level window's surface starts at its own corner, hence the origin (0,0). A child's Rect is
// in its parent's client coordinates, so it is shifted by where that client area lies in the
// surface; the two functions recurse up to the top. Example: top-level client (4,30,...), child
// Rect (10,10,50,40) gives (14,40,54,70).
TRect WindowRectInTop(const TWindow* w) {
  if (!w->IsChild()) return TRect(0, 0, w->Rect.Width(), w->Rect.Height());
  const TWindow* parent = Find(w->Parent);
  if (!parent) return w->Rect;
  TRect r = w->Rect;
  const TRect parentClient = ClientRectInTop(parent);
  OffsetRect(r, parentClient.Left, parentClient.Top);
  return r;
}

// Client is kept in window coordinates, so it only needs the window's own offset in the surface.
TRect ClientRectInTop(const TWindow* w) {
  TRect r = w->Client;
  const TRect window = WindowRectInTop(w);
  OffsetRect(r, window.Left, window.Top);
  return r;
}

// Screen coordinates: a top-level Rect is already on the screen, and a child adds its parent's
// client origin recursively. Example: top-level Rect at (100,200) with Client at (4,30) gives
// (104,230); a child at (10,10) with Client at (0,0) in it gives (114,240).
TPoint ClientOrigin(const TWindow* w) {
  TPoint p(w->Client.Left + w->Rect.Left, w->Client.Top + w->Rect.Top);
  if (w->IsChild())
    if (const TWindow* parent = Find(w->Parent)) p = p + ClientOrigin(parent);
  return p;
}

// A child whose parent record is missing ends the walk with null and counts as not visible.
bool ReallyVisible(const TWindow* w) {
  while (w) {
    if (!w->Visible()) return false;
    if (!w->IsChild()) return true;
    w = Find(w->Parent);
  }
  return false;
}

// A child whose parent cannot be found falls back to the top-level list.
std::vector<HWND>& SiblingList(TWindow* w) {
  if (w->IsChild())
    if (TWindow* parent = Find(w->Parent)) return parent->Children;
  return System().TopLevels;
}

// Clipping happens first, while everything is still rectangles; the region work then runs once,
// over the area that is left.
TRegion VisibleRegion(const TWindow* w, bool clientOnly, const TRect* limit) {
  if (!ReallyVisible(w)) return TRegion();
  TRect area = clientOnly ? ClientRectInTop(w) : WindowRectInTop(w);
  if (limit) area = IntersectionOf(area, *limit);
  // Each level up, the parent's client area clips.
  for (const TWindow* level = w; level->IsChild();) {
    const TWindow* parent = Find(level->Parent);
    if (!parent) break;
    area = IntersectionOf(area, ClientRectInTop(parent));
    level = parent;
  }
  // Nothing is left after clipping, so the search for covering windows is skipped.
  if (area.IsEmpty()) return TRegion();
  // What covers the area, cut out at once: the children of this window that are shown, as far
  // as they show (a child is clipped to the client area, so it never hides the frame or the
  // scroll bars), and on each level up the siblings above.
  std::vector<TRect> covers;
  // Moves a rectangle into surface coordinates and keeps only the part inside area. A rectangle
  // that misses area entirely adds nothing.
  auto cover = [&](TRect r, TPoint origin) {
    OffsetRect(r, origin.X, origin.Y);
    if (IntersectRect(r, r, area)) covers.push_back(r);
  };
  const TRect ownClient = ClientRectInTop(w);
  // Every visible child is cut out, however deep in the list. Each is first limited to this
  // window's own client rectangle.
  for (HWND h : w->Children) {
    const TWindow* child = Find(h);
    if (!child || !child->Visible()) continue;
    TRect r = child->Rect;
    OffsetRect(r, ownClient.Left, ownClient.Top);
    cover(IntersectionOf(r, ownClient), TPoint());
  }
  // A list runs front to back, so the siblings before this level's own handle are the ones above
  // it; the loop stops at the level itself. Their Rects are in the parent's client coordinates,
  // hence the parent's client origin.
  for (const TWindow* level = w; level->IsChild();) {
    const TWindow* parent = Find(level->Parent);
    if (!parent) break;
    const TPoint origin = ClientRectInTop(parent).TopLeft();
    for (HWND h : parent->Children) {
      if (h == level->Handle) break;
      if (const TWindow* sibling = Find(h); sibling && sibling->Visible()) cover(sibling->Rect, origin);
    }
    level = parent;
  }
  // All the covers are subtracted at once, as one region, instead of one subtraction per window.
  TRegion region(area);
  region.Subtract(TRegion::FromRects(covers));
  return region;
}

// Yields 0 when the window is gone or has no target, so 0 from a handler and no delivery at all
// cannot be told apart.
LRESULT Send(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam) {
  TMessage m = MakeMessage(msg, wParam, lParam);
  if (!DeliverWindowMessage(window, m)) return 0;
  return m.Result;
}

// WM_NCCALCSIZE is sent with wParam 1 and the window rectangle in all three slots. The handler
// shrinks rgrc[0] to the client area, in the same coordinates as Rect.
void RecalcFrame(TWindow* w) {
  TWindowPos pos;
  pos.hwnd = w->Handle;
  pos.x = w->Rect.Left;
  pos.y = w->Rect.Top;
  pos.cx = w->Rect.Width();
  pos.cy = w->Rect.Height();
  TNCCalcSizeParams params;
  params.rgrc[0] = w->Rect;
  params.rgrc[1] = w->Rect;
  params.rgrc[2] = w->Rect;
  params.lppos = &pos;
  const HWND h = w->Handle;
  Send(h, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  // The handler may have destroyed the window, so the record is looked up again before it is
  // touched.
  w = Find(h);
  if (!w) return;
  TRect client = params.rgrc[0];
  // Back to window coordinates. Example: Rect (100,100,300,250) and an answer of (102,122,298,248)
  // give Client (2,22,198,148).
  OffsetRect(client, -w->Rect.Left, -w->Rect.Top);
  // The client area stays inside the window and is never inverted.
  client.Left = std::clamp(client.Left, 0, w->Rect.Width());
  client.Top = std::clamp(client.Top, 0, w->Rect.Height());
  // Right and Bottom are clamped against the already clamped Left and Top. An answer with Right
  // below Left therefore gives zero width, not a negative one.
  client.Right = std::clamp(client.Right, client.Left, w->Rect.Width());
  client.Bottom = std::clamp(client.Bottom, client.Top, w->Rect.Height());
  if (client != w->Client) {
    w->Client = client;
    // Update is in client coordinates, so anything past the new client size is dropped.
    w->Update.Intersect(TRect(0, 0, client.Width(), client.Height()));
  }
  w->FrameDirty = true;
}

void MarkFrameDirty(TWindow* w) {
  // A window whose client area fills the whole rectangle has no frame to repaint, so its flag is
  // left alone.
  if (w->Client != TRect(0, 0, w->Rect.Width(), w->Rect.Height())) w->FrameDirty = true;
}

void ResizeSurface(TWindow* w) {
  if (w->IsChild()) return;
  // A window far larger than the desktop keeps pixels only for a desktop-sized part of it.
  const Integer width = std::clamp(w->Rect.Width(), 1, std::max(4096, Desktop().Width()));
  const Integer height = std::clamp(w->Rect.Height(), 1, std::max(4096, Desktop().Height()));
  // Same size: the surface and its pixels are kept.
  if (w->Surface && cairo_image_surface_get_width(w->Surface) == width &&
      cairo_image_surface_get_height(w->Surface) == height)
    return;
  // White until painted, each part filled when first used: a frame-sized surface is made
  // whenever a window shows, and its first paint covers most of it.
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  cairo_surface_t* surface = CreatePendingSurface(CAIRO_FORMAT_RGB24, width, height, kWhite);
  // Too large to hold: the window keeps a token surface and shows nothing beyond it.
  if (!surface) surface = CreateFilledSurface(CAIRO_FORMAT_RGB24, 1, 1, kWhite);
  if (w->Surface) {
    // The overlap of the old and new sizes, anchored at the top-left corner; this is the only part
    // copied across.
    const TRect kept(0, 0, std::min(cairo_image_surface_get_width(w->Surface), cairo_image_surface_get_width(surface)),
                     std::min(cairo_image_surface_get_height(w->Surface), cairo_image_surface_get_height(surface)));
    FillPending(w->Surface);
    ClaimPending(surface, kept);
    cairo_t* cr = cairo_create(surface);
    // SOURCE copies the old pixels as they are instead of blending them over the new white.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, w->Surface, 0, 0);
    cairo_rectangle(cr, kept.Left, kept.Top, kept.Width(), kept.Height());
    cairo_fill(cr);
    cairo_destroy(cr);
    // The old surface is released only after its pixels have been copied.
    cairo_surface_destroy(w->Surface);
  }
  w->Surface = surface;
}

// Where a new top-level window goes in the z-order: above every window of its band (topmost or
// not), and below nothing it owns.
void InsertTopLevel(TWindow* w) {
  // Topmost windows go to the very front. Other windows skip the leading run of topmost entries.
  // Example: [T1, T2, N1] with T1 and T2 topmost takes a new N2 as [T1, T2, N2, N1]. The scan
  // stops at the first handle that is not found or not topmost.
  auto& list = System().TopLevels;
  auto it = list.begin();
  if (!(w->ExStyle & WS_EX_TOPMOST))
    while (it != list.end() && Find(*it) && (Find(*it)->ExStyle & WS_EX_TOPMOST)) ++it;
  list.insert(it, w->Handle);
}

// Invalidates what a window covered in its parent (or nothing for a top-level window, whose
// surface simply stops being composed).
void ExposeParent(TWindow* w, const TRect& rectInParent) {
  // Top-level windows have no parent to repaint.
  if (!w->IsChild()) return;
  // Uses erase and allChildren, so the parent's children under the exposed rectangle repaint too.
  if (TWindow* parent = Find(w->Parent)) AddUpdate(parent, TRegion(rectInParent), true, true);
}

}  // namespace wnd

using namespace wnd;

namespace {

// Only the first match from the back is removed. std::next(it).base() turns the reverse iterator
// into the forward iterator of that same element.
void Unlink(TWindow* w) {
  // A window is in its list once; children go oldest first, and the oldest is at the back.
  auto& list = SiblingList(w);
  auto it = std::find(list.rbegin(), list.rend(), w->Handle);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// The parent's control is going: its window goes right after its children's, so what each
// child covered in it is not worth repainting (a pass over all its children per child).
bool ParentGoing(const TWindow* w) {
  if (!w->IsChild()) return false;
  // The parent's state is read from its message target, not from the window record.
  const TMessageObject* target = FindWindowTarget(w->Parent);
  return target && target->ComponentState().Contains(csDestroying);
}

// keep holds the record alive through every message sent below, even if a handler removes the
// window. Destroying makes a nested call for the same window return at once. The order is fixed:
// owned windows, exposure, capture and focus, WM_DESTROY, children, WM_NCDESTROY, unlinking,
// activation, and removal last.
void DestroyTree(HWND handle) {
  TWindowPtr keep = FindShared(handle);
  TWindow* w = keep.get();
  if (!w || w->Destroying) return;
  w->Destroying = true;
  auto& sys = System();
  // Owned top-level windows go first.
  std::vector<HWND> owned;
  // The owned handles are collected before any are destroyed, because each destruction edits
  // TopLevels.
  for (HWND h : sys.TopLevels)
    if (TWindow* o = Find(h); o && o->Owner == handle) owned.push_back(h);
  for (HWND h : owned) DestroyTree(h);

  if (w->Visible()) {
    if (ReallyVisible(w) && !ParentGoing(w)) ExposeParent(w, w->Rect);
    // Clearing WS_VISIBLE makes every descendant fail ReallyVisible, so the children destroyed
    // below do not expose anything again.
    w->Style &= ~WS_VISIBLE;
  }
  // IsChild matches any descendant, so capture held by a window anywhere below this one is
  // released too.
  if (sys.Capture && (sys.Capture == handle || IsChild(handle, sys.Capture))) ReleaseCapture();
  if (sys.Focus && (sys.Focus == handle || IsChild(handle, sys.Focus))) {
    const HWND old = sys.Focus;
    // Focus is cleared before WM_KILLFOCUS, so the handler already sees no focused window.
    sys.Focus = 0;
    Send(old, WM_KILLFOCUS, 0, 0);
  }
  Send(handle, WM_DESTROY);
  // A copy, because each child unlinks itself from Children while it is destroyed.
  const std::vector<HWND> children = w->Children;
  for (HWND h : children) DestroyTree(h);
  Send(handle, WM_NCDESTROY);
  Unlink(w);
  ReleaseWindowHandle(handle);
  if (sys.Active == handle) {
    sys.Active = 0;
    // The owner, or else the next shown window that can take activation, becomes active.
    HWND next = 0;
    if (TWindow* owner = Find(w->Owner); owner && owner->Visible() && !owner->Destroying) next = owner->Handle;
    // Searched front to back, so the frontmost eligible top-level window wins. This window is
    // already unlinked and marked Destroying, so it is never picked.
    for (size_t i = 0; !next && i < sys.TopLevels.size(); ++i)
      if (TWindow* t = Find(sys.TopLevels[i]); t && t->Visible() && !(t->ExStyle & WS_EX_NOACTIVATE) && !t->Destroying)
        next = t->Handle;
    if (next) SetActiveWindow(next);
  }
  // The table entry goes last, so Find still works for this handle in every handler above. The
  // record itself is freed when keep and any other owners let go.
  RemoveWindow(handle);
}

}  // namespace

// ---- Creation and destruction -------------------------------------------------------------------

HWND CreateWindowHandle(const TCreateParams& params, TMessageObject* target,
                        const std::function<void(HWND)>& assigned) {
  // Copies the parameters and forwards them to the moving overload.
  return CreateWindowHandle(TCreateParams(params), target, assigned);
}

HWND CreateWindowHandle(TCreateParams&& params, TMessageObject* target,
                        const std::function<void(HWND)>& assigned) {
  const bool child = (params.Style & WS_CHILD) != 0;
  TWindow* parent = Find(params.WndParent);
  // A child needs an existing parent. For a top-level window the parent is optional and only sets
  // its owner.
  if (child && !parent) return 0;
  if (!target) return 0;
  InstallHooks();

  auto record = std::make_shared<TWindow>();
  TWindow* w = record.get();
  w->Handle = AllocateWindowHandle(target);
  w->Target = target;
  // Created hidden; a requested WS_VISIBLE is applied at the end through ShowWindow, after
  // creation has succeeded.
  w->Style = params.Style & ~WS_VISIBLE;
  w->ExStyle = params.ExStyle;
  w->ClassStyle = params.WindowClass.style;
  w->ClassCursor = params.WindowClass.hCursor;
  w->ClassBackground = params.WindowClass.hbrBackground;
  w->ClassName = params.WinClassName;
  w->Text = std::move(params.Caption);
  // Example: an X of 5,000,000 becomes 1,048,576, and a width of -10 becomes 0.
  w->Rect = Bounds(std::clamp(params.X, -MaxWindowPlace, MaxWindowPlace), std::clamp(params.Y, -MaxWindowPlace, MaxWindowPlace),
                   std::clamp(params.Width, 0, MaxWindowExtent),
                   std::clamp(params.Height, 0, MaxWindowExtent));
  w->Client = TRect(0, 0, w->Rect.Width(), w->Rect.Height());
  // Without scroll-bar styles, both bars start with a Max of 0.
  if (!(w->Style & (WS_VSCROLL | WS_HSCROLL))) {
    w->Scroll[0].Max = 0;
    w->Scroll[1].Max = 0;
  }
  const HWND handle = w->Handle;
  // The window is registered before assigned and before any message, so Find works inside them.
  AddWindow(record);
  if (assigned) assigned(handle);
  if (child) {
    w->Parent = parent->Handle;
    // New children go to the front of the list, which is the top of the z-order.
    parent->Children.insert(parent->Children.begin(), handle);
  } else {
    // The owner is always a top-level window, whatever window was given as parent.
    w->Owner = parent ? TopLevelOf(parent)->Handle : 0;
    InsertTopLevel(w);
    ResizeSurface(w);
  }

  // A 0 answer to WM_NCCREATE fails creation. Find is checked because the handler may already have
  // destroyed the window.
  if (Send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&params)) == 0 && Find(handle)) {
    DestroyTree(handle);
    return 0;
  }
  // Every message can destroy the window, so its existence is checked again after each one.
  if (!Find(handle)) return 0;
  RecalcFrame(w);
  if (!Find(handle)) return 0;
  // -1 from WM_CREATE fails creation and tears the window down.
  if (Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&params)) == -1) {
    DestroyTree(handle);
    return 0;
  }
  w = Find(handle);
  if (!w) return 0;
  w->Created = true;
  // Only the low 16 bits of each value are sent. Sizes fit, because extents stay within 32767; a
  // Left of -5 arrives as 0xFFFB.
  Send(handle, WM_SIZE, SIZE_RESTORED, MakeLParam(static_cast<Word>(w->Client.Width()), static_cast<Word>(w->Client.Height())));
  if (!Find(handle)) return 0;
  Send(handle, WM_MOVE, 0, MakeLParam(static_cast<Word>(w->Rect.Left), static_cast<Word>(w->Rect.Top)));
  if (!Find(handle)) return 0;
  // Children are shown with SW_SHOW and top-level windows with SW_SHOWNA.
  if (params.Style & WS_VISIBLE) ShowWindow(handle, child ? SW_SHOW : SW_SHOWNA);
  return Find(handle) ? handle : 0;
}

bool DestroyWindow(HWND window) {
  if (!Find(window)) return false;
  // Returns true even when a nested destruction of this window is already in progress, since the
  // record still exists.
  DestroyTree(window);
  return true;
}

bool IsWindow(HWND window) { return Find(window) != nullptr; }

bool DeliverWindowMessage(HWND window, TMessage& message) {
  // Holding the record keeps it alive while the window procedure runs, even if the procedure
  // destroys the window.
  TWindowPtr keep = FindShared(window);
  if (!keep) return false;
  TMessageObject* target = FindWindowTarget(window);
  if (!target) return false;
  target->MainWndProc(message);
  return true;
}

TMessageObject* WindowTarget(HWND window) {
  // The target is looked up only for a handle that is still in the table.
  return Find(window) ? FindWindowTarget(window) : nullptr;
}

// ---- The tree ------------------------------------------------------------------------------------

HWND GetParent(HWND window) {
  TWindow* w = Find(window);
  if (!w) return 0;
  // One call gives a child its parent and a top-level window its owner.
  return w->IsChild() ? w->Parent : w->Owner;
}

HWND GetAncestor(HWND window, Cardinal flags) {
  TWindow* w = Find(window);
  if (!w) return 0;
  switch (flags) {
    case GA_PARENT:
      return w->IsChild() ? w->Parent : 0;
    case GA_ROOT:
      return TopLevelOf(w)->Handle;
    case GA_ROOTOWNER: {
      TWindow* t = TopLevelOf(w);
      while (TWindow* owner = Find(t->Owner)) t = owner;
      return t->Handle;
    }
    default:
      return 0;
  }
}

HWND SetParent(HWND window, HWND newParent) {
  TWindow* w = Find(window);
  if (!w) return 0;
  TWindow* parent = Find(newParent);
  // Refuses a missing parent, the window itself, or one of its own descendants, any of which would
  // form a cycle in the tree.
  if (newParent && (!parent || newParent == window || IsChild(window, newParent))) return 0;
  const HWND old = w->IsChild() ? w->Parent : 0;
  // Already in place: returns early without repainting anything.
  if (old == newParent && (newParent != 0) == w->IsChild()) return old;
  const bool wasVisible = ReallyVisible(w);
  // The old place is invalidated before unlinking, while the old parent link is still valid.
  if (wasVisible) ExposeParent(w, w->Rect);
  Unlink(w);
  if (parent) {
    w->Style = (w->Style | WS_CHILD) & ~WS_POPUP;
    w->Parent = newParent;
    w->Owner = 0;
    // Placed at the front, the top of the new parent's z-order.
    parent->Children.insert(parent->Children.begin(), window);
    // A child draws into its top-level window's surface, so it drops its own.
    if (w->Surface) {
      cairo_surface_destroy(w->Surface);
      w->Surface = nullptr;
    }
  } else {
    // Leaves the parent's client area: the rectangle goes to screen coordinates.
    TPoint origin(0, 0);
    // Uses the old parent's client origin, so the window keeps its place on the screen.
    if (TWindow* p = Find(w->Parent)) origin = ClientOrigin(p);
    OffsetRect(w->Rect, origin.X, origin.Y);
    w->Style = (w->Style & ~WS_CHILD) | WS_POPUP;
    w->Parent = 0;
    InsertTopLevel(w);
    ResizeSurface(w);
  }
  // The whole client area and all children repaint in the new place. The frame is flagged dirty in
  // every case.
  if (ReallyVisible(w)) AddUpdate(w, TRegion(TRect(0, 0, w->Client.Width(), w->Client.Height())), true, true);
  w->FrameDirty = true;
  return old;
}

HWND GetWindow(HWND window, Cardinal command) {
  TWindow* w = Find(window);
  if (!w) return 0;
  // The front child is the topmost one.
  if (command == GW_CHILD) return w->Children.empty() ? 0 : w->Children.front();
  if (command == GW_OWNER) return w->IsChild() ? 0 : w->Owner;
  auto& list = SiblingList(w);
  auto it = std::find(list.begin(), list.end(), window);
  // A window missing from its list returns 0 for the sibling commands.
  if (it == list.end()) return 0;
  switch (command) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND parent) {
  // With no parent, gives the frontmost top-level window.
  if (!parent) return System().TopLevels.empty() ? 0 : System().TopLevels.front();
  return GetWindow(parent, GW_CHILD);
}

// True for any descendant, not only a direct child. An owned top-level window is never a child of
// its owner.
bool IsChild(HWND parent, HWND window) {
  TWindow* w = Find(window);
  while (w && w->IsChild()) {
    if (w->Parent == parent) return true;
    w = Find(w->Parent);
  }
  return false;
}

std::vector<HWND> ChildWindows(HWND parent) {
  // With no parent, gives a copy of the top-level list, front to back.
  if (!parent) return System().TopLevels;
  TWindow* w = Find(parent);
  return w ? w->Children : std::vector<HWND>();
}

// ---- Styles and text ---------------------------------------------------------------------------

NativeInt GetWindowLong(HWND window, Integer index) {
  TWindow* w = Find(window);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<NativeInt>(w->Style);
    case GWL_EXSTYLE: return static_cast<NativeInt>(w->ExStyle);
    case GWL_ID: return w->Id;
    case GWL_USERDATA: return w->UserData;
    case GWL_HWNDPARENT: return static_cast<NativeInt>(w->IsChild() ? w->Parent : w->Owner);
    // An unknown index gives 0, which cannot be told apart from a stored 0.
    default: return 0;
  }
}

NativeInt SetWindowLong(HWND window, Integer index, NativeInt value) {
  TWindow* w = Find(window);
  if (!w) return 0;
  // The old value is read before the change and returned; it is 0 for an unknown index.
  NativeInt old = GetWindowLong(window, index);
  switch (index) {
    case GWL_STYLE: {
      // Visibility, the child flag and the enabled state change only through their own
      // routines, as on the platform (the bits are stored, the effects come later).
      const Cardinal keep = WS_VISIBLE;
      // WS_VISIBLE is kept from the current style whatever value says. Example: a value without
      // WS_VISIBLE on a shown window leaves it shown, and every other bit is replaced.
      w->Style = (static_cast<Cardinal>(value) & ~keep) | (w->Style & keep);
      break;
    }
    case GWL_EXSTYLE: {
      const bool wasTopmost = (w->ExStyle & WS_EX_TOPMOST) != 0;
      w->ExStyle = static_cast<Cardinal>(value);
      // Only a top-level window whose topmost bit changed is moved to the front of its new band.
      if (!w->IsChild() && wasTopmost != ((w->ExStyle & WS_EX_TOPMOST) != 0)) {
        Unlink(w);
        InsertTopLevel(w);
      }
      break;
    }
    case GWL_ID: w->Id = value; break;
    case GWL_USERDATA: w->UserData = value; break;
    case GWL_HWNDPARENT:
      if (!w->IsChild()) {
        TWindow* owner = Find(static_cast<HWND>(value));
        // Children ignore this index. For a top-level window the owner becomes the top-level
        // window of the given one, or 0 when none is found.
        w->Owner = owner ? TopLevelOf(owner)->Handle : 0;
      }
      break;
    default: return 0;
  }
  return old;
}

NativeInt GetClassLong(HWND window, Integer index) {
  TWindow* w = Find(window);
  if (!w || index != GCL_STYLE) return 0;
  return static_cast<NativeInt>(w->ClassStyle);
}

bool SetWindowText(HWND window, const String& text) {
  if (!Find(window)) return false;
  // Text changes only if the window's handler for WM_SETTEXT stores it; true means only that the
  // window exists.
  Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

String GetWindowText(HWND window) {
  TWindow* w = Find(window);
  return w ? w->Text : String();
}

bool SameWindowText(HWND window, const String& text) {
  TWindow* w = Find(window);
  return w && w->Text == text;
}

Integer GetWindowTextLength(HWND window) {
  TWindow* w = Find(window);
  // 0 both for a missing window and for empty text.
  return w ? static_cast<Integer>(Length(w->Text)) : 0;
}

}  // namespace vcl
