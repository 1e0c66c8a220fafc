// The handle table, creation and destruction, the window tree, styles and positions.
#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {
namespace wnd {

TWindow::~TWindow() {
  if (Surface) cairo_surface_destroy(Surface);
}

TWindowSystem& System() {
  static TWindowSystem system;
  return system;
}

TWindow* Find(HWND window) {
  if (!window) return nullptr;
  auto& table = System().Table;
  auto it = table.find(window);
  return it == table.end() ? nullptr : it->second.get();
}

TWindowPtr FindShared(HWND window) {
  if (!window) return nullptr;
  auto& table = System().Table;
  auto it = table.find(window);
  return it == table.end() ? nullptr : it->second;
}

TWindow* TopLevelOf(TWindow* w) {
  while (w && w->IsChild()) {
    TWindow* p = Find(w->Parent);
    if (!p) break;
    w = p;
  }
  return w;
}

TRect WindowRectInTop(const TWindow* w) {
  if (!w->IsChild()) return TRect(0, 0, w->Rect.Width(), w->Rect.Height());
  const TWindow* parent = Find(w->Parent);
  if (!parent) return w->Rect;
  TRect r = w->Rect;
  const TRect parentClient = ClientRectInTop(parent);
  OffsetRect(r, parentClient.Left, parentClient.Top);
  return r;
}

TRect ClientRectInTop(const TWindow* w) {
  TRect r = w->Client;
  const TRect window = WindowRectInTop(w);
  OffsetRect(r, window.Left, window.Top);
  return r;
}

TPoint ClientOrigin(const TWindow* w) {
  TPoint p(w->Client.Left + w->Rect.Left, w->Client.Top + w->Rect.Top);
  if (w->IsChild())
    if (const TWindow* parent = Find(w->Parent)) p = p + ClientOrigin(parent);
  return p;
}

bool ReallyVisible(const TWindow* w) {
  while (w) {
    if (!w->Visible()) return false;
    if (!w->IsChild()) return true;
    w = Find(w->Parent);
  }
  return false;
}

std::vector<HWND>& SiblingList(TWindow* w) {
  if (w->IsChild())
    if (TWindow* parent = Find(w->Parent)) return parent->Children;
  return System().TopLevels;
}

TRegion VisibleRegion(const TWindow* w, bool clientOnly) {
  if (!ReallyVisible(w)) return TRegion();
  TRegion region(clientOnly ? ClientRectInTop(w) : WindowRectInTop(w));
  // Children of this window that are shown cut their rectangles out.
  for (HWND h : w->Children)
    if (const TWindow* child = Find(h); child && child->Visible()) region.Subtract(WindowRectInTop(child));
  // Each level up: the parent's client area clips, siblings above cut out.
  const TWindow* level = w;
  while (level->IsChild()) {
    const TWindow* parent = Find(level->Parent);
    if (!parent) break;
    region.Intersect(ClientRectInTop(parent));
    for (HWND h : parent->Children) {
      if (h == level->Handle) break;
      if (const TWindow* sibling = Find(h); sibling && sibling->Visible())
        region.Subtract(WindowRectInTop(sibling));
    }
    level = parent;
  }
  return region;
}

LRESULT Send(HWND window, Cardinal msg, WPARAM wParam, LPARAM lParam) {
  TMessage m = MakeMessage(msg, wParam, lParam);
  if (!DeliverWindowMessage(window, m)) return 0;
  return m.Result;
}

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
  w = Find(h);
  if (!w) return;
  TRect client = params.rgrc[0];
  OffsetRect(client, -w->Rect.Left, -w->Rect.Top);
  // The client area stays inside the window and is never inverted.
  client.Left = std::clamp(client.Left, 0, w->Rect.Width());
  client.Top = std::clamp(client.Top, 0, w->Rect.Height());
  client.Right = std::clamp(client.Right, client.Left, w->Rect.Width());
  client.Bottom = std::clamp(client.Bottom, client.Top, w->Rect.Height());
  if (client != w->Client) {
    w->Client = client;
    w->Update.Intersect(TRect(0, 0, client.Width(), client.Height()));
  }
  w->FrameDirty = true;
}

void MarkFrameDirty(TWindow* w) {
  if (w->Client != TRect(0, 0, w->Rect.Width(), w->Rect.Height())) w->FrameDirty = true;
}

void ResizeSurface(TWindow* w) {
  if (w->IsChild()) return;
  const Integer width = std::max(1, w->Rect.Width());
  const Integer height = std::max(1, w->Rect.Height());
  if (w->Surface && cairo_image_surface_get_width(w->Surface) == width &&
      cairo_image_surface_get_height(w->Surface) == height)
    return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (w->Surface) {
    cairo_set_source_surface(cr, w->Surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(w->Surface);
  }
  cairo_destroy(cr);
  w->Surface = surface;
}

}  // namespace wnd

using namespace wnd;

namespace {

// Where a new top-level window goes in the z-order: above every window of its band (topmost or
// not), and below nothing it owns.
void InsertTopLevel(TWindow* w) {
  auto& list = System().TopLevels;
  auto it = list.begin();
  if (!(w->ExStyle & WS_EX_TOPMOST))
    while (it != list.end() && Find(*it) && (Find(*it)->ExStyle & WS_EX_TOPMOST)) ++it;
  list.insert(it, w->Handle);
}

void Unlink(TWindow* w) {
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w->Handle), list.end());
}

// Invalidates what a window covered in its parent (or nothing for a top-level window, whose
// surface simply stops being composed).
void ExposeParent(TWindow* w, const TRect& rectInParent) {
  if (!w->IsChild()) return;
  if (TWindow* parent = Find(w->Parent)) AddUpdate(parent, TRegion(rectInParent), true, true);
}

void DestroyTree(HWND handle) {
  TWindowPtr keep = FindShared(handle);
  TWindow* w = keep.get();
  if (!w || w->Destroying) return;
  w->Destroying = true;
  auto& sys = System();
  // Owned top-level windows go first.
  std::vector<HWND> owned;
  for (HWND h : sys.TopLevels)
    if (TWindow* o = Find(h); o && o->Owner == handle) owned.push_back(h);
  for (HWND h : owned) DestroyTree(h);

  if (w->Visible()) {
    if (ReallyVisible(w)) ExposeParent(w, w->Rect);
    w->Style &= ~WS_VISIBLE;
  }
  if (sys.Capture && (sys.Capture == handle || IsChild(handle, sys.Capture))) ReleaseCapture();
  if (sys.Focus && (sys.Focus == handle || IsChild(handle, sys.Focus))) {
    const HWND old = sys.Focus;
    sys.Focus = 0;
    Send(old, WM_KILLFOCUS, 0, 0);
  }
  Send(handle, WM_DESTROY);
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
    for (size_t i = 0; !next && i < sys.TopLevels.size(); ++i)
      if (TWindow* t = Find(sys.TopLevels[i]); t && t->Visible() && !(t->ExStyle & WS_EX_NOACTIVATE) && !t->Destroying)
        next = t->Handle;
    if (next) SetActiveWindow(next);
  }
  sys.Table.erase(handle);
}

// Sends WM_WINDOWPOSCHANGED with the final position (the default processing sends WM_SIZE and
// WM_MOVE from it).
void NotifyPosChanged(TWindow* w, Cardinal flags) {
  TWindowPos pos;
  pos.hwnd = w->Handle;
  pos.x = w->Rect.Left;
  pos.y = w->Rect.Top;
  pos.cx = w->Rect.Width();
  pos.cy = w->Rect.Height();
  pos.flags = flags;
  Send(w->Handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

}  // namespace

// ---- Creation and destruction -------------------------------------------------------------------

HWND CreateWindowHandle(const TCreateParams& params, TMessageObject* target,
                        const std::function<void(HWND)>& assigned) {
  auto& sys = System();
  const bool child = (params.Style & WS_CHILD) != 0;
  TWindow* parent = Find(params.WndParent);
  if (child && !parent) return 0;
  if (!target) return 0;
  InstallHooks();

  auto record = std::make_shared<TWindow>();
  TWindow* w = record.get();
  w->Handle = AllocateWindowHandle(target);
  w->Target = target;
  w->Style = params.Style & ~WS_VISIBLE;
  w->ExStyle = params.ExStyle;
  w->ClassStyle = params.WindowClass.style;
  w->ClassCursor = params.WindowClass.hCursor;
  w->ClassBackground = params.WindowClass.hbrBackground;
  w->ClassName = params.WinClassName;
  w->Text = params.Caption;
  w->Rect = Bounds(params.X, params.Y, std::max(0, params.Width), std::max(0, params.Height));
  w->Client = TRect(0, 0, w->Rect.Width(), w->Rect.Height());
  if (!(w->Style & (WS_VSCROLL | WS_HSCROLL))) {
    w->Scroll[0].Max = 0;
    w->Scroll[1].Max = 0;
  }
  const HWND handle = w->Handle;
  sys.Table.emplace(handle, record);
  if (assigned) assigned(handle);
  if (child) {
    w->Parent = parent->Handle;
    parent->Children.insert(parent->Children.begin(), handle);
  } else {
    w->Owner = parent ? TopLevelOf(parent)->Handle : 0;
    InsertTopLevel(w);
    ResizeSurface(w);
  }

  if (Send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&params)) == 0 && Find(handle)) {
    DestroyTree(handle);
    return 0;
  }
  if (!Find(handle)) return 0;
  RecalcFrame(w);
  if (!Find(handle)) return 0;
  if (Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&params)) == -1) {
    DestroyTree(handle);
    return 0;
  }
  w = Find(handle);
  if (!w) return 0;
  w->Created = true;
  Send(handle, WM_SIZE, SIZE_RESTORED, MakeLParam(static_cast<Word>(w->Client.Width()), static_cast<Word>(w->Client.Height())));
  if (!Find(handle)) return 0;
  Send(handle, WM_MOVE, 0, MakeLParam(static_cast<Word>(w->Rect.Left), static_cast<Word>(w->Rect.Top)));
  if (!Find(handle)) return 0;
  if (params.Style & WS_VISIBLE) ShowWindow(handle, child ? SW_SHOW : SW_SHOWNA);
  return Find(handle) ? handle : 0;
}

bool DestroyWindow(HWND window) {
  if (!Find(window)) return false;
  DestroyTree(window);
  return true;
}

bool IsWindow(HWND window) { return Find(window) != nullptr; }

bool DeliverWindowMessage(HWND window, TMessage& message) {
  TWindowPtr keep = FindShared(window);
  if (!keep) return false;
  TMessageObject* target = FindWindowTarget(window);
  if (!target) return false;
  target->MainWndProc(message);
  return true;
}

TMessageObject* WindowTarget(HWND window) {
  return Find(window) ? FindWindowTarget(window) : nullptr;
}

// ---- The tree ------------------------------------------------------------------------------------

HWND GetParent(HWND window) {
  TWindow* w = Find(window);
  if (!w) return 0;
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
  if (newParent && (!parent || newParent == window || IsChild(window, newParent))) return 0;
  const HWND old = w->IsChild() ? w->Parent : 0;
  if (old == newParent && (newParent != 0) == w->IsChild()) return old;
  const bool wasVisible = ReallyVisible(w);
  if (wasVisible) ExposeParent(w, w->Rect);
  Unlink(w);
  if (parent) {
    w->Style = (w->Style | WS_CHILD) & ~WS_POPUP;
    w->Parent = newParent;
    w->Owner = 0;
    parent->Children.insert(parent->Children.begin(), window);
    if (w->Surface) {
      cairo_surface_destroy(w->Surface);
      w->Surface = nullptr;
    }
  } else {
    // Leaves the parent's client area: the rectangle goes to screen coordinates.
    TPoint origin(0, 0);
    if (TWindow* p = Find(w->Parent)) origin = ClientOrigin(p);
    OffsetRect(w->Rect, origin.X, origin.Y);
    w->Style = (w->Style & ~WS_CHILD) | WS_POPUP;
    w->Parent = 0;
    InsertTopLevel(w);
    ResizeSurface(w);
  }
  if (ReallyVisible(w)) AddUpdate(w, TRegion(TRect(0, 0, w->Client.Width(), w->Client.Height())), true, true);
  w->FrameDirty = true;
  return old;
}

HWND GetWindow(HWND window, Cardinal command) {
  TWindow* w = Find(window);
  if (!w) return 0;
  if (command == GW_CHILD) return w->Children.empty() ? 0 : w->Children.front();
  if (command == GW_OWNER) return w->IsChild() ? 0 : w->Owner;
  auto& list = SiblingList(w);
  auto it = std::find(list.begin(), list.end(), window);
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
  if (!parent) return System().TopLevels.empty() ? 0 : System().TopLevels.front();
  return GetWindow(parent, GW_CHILD);
}

bool IsChild(HWND parent, HWND window) {
  TWindow* w = Find(window);
  while (w && w->IsChild()) {
    if (w->Parent == parent) return true;
    w = Find(w->Parent);
  }
  return false;
}

std::vector<HWND> ChildWindows(HWND parent) {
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
    default: return 0;
  }
}

NativeInt SetWindowLong(HWND window, Integer index, NativeInt value) {
  TWindow* w = Find(window);
  if (!w) return 0;
  NativeInt old = GetWindowLong(window, index);
  switch (index) {
    case GWL_STYLE: {
      // Visibility, the child flag and the enabled state change only through their own
      // routines, as on the platform (the bits are stored, the effects come later).
      const Cardinal keep = WS_VISIBLE;
      w->Style = (static_cast<Cardinal>(value) & ~keep) | (w->Style & keep);
      break;
    }
    case GWL_EXSTYLE: {
      const bool wasTopmost = (w->ExStyle & WS_EX_TOPMOST) != 0;
      w->ExStyle = static_cast<Cardinal>(value);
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
  Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

String GetWindowText(HWND window) {
  TWindow* w = Find(window);
  return w ? w->Text : String();
}

Integer GetWindowTextLength(HWND window) {
  TWindow* w = Find(window);
  return w ? static_cast<Integer>(Length(w->Text)) : 0;
}

// ---- Visibility and enabling ---------------------------------------------------------------------

bool IsWindowVisible(HWND window) {
  TWindow* w = Find(window);
  return w && ReallyVisible(w);
}

bool IsWindowEnabled(HWND window) {
  TWindow* w = Find(window);
  return w && w->Enabled();
}

bool EnableWindow(HWND window, bool enable) {
  TWindow* w = Find(window);
  if (!w) return false;
  const bool wasDisabled = !w->Enabled();
  if (wasDisabled == !enable) return wasDisabled;
  auto& sys = System();
  if (!enable) {
    w->Style |= WS_DISABLED;
    if (sys.Capture == window) ReleaseCapture();
    if (sys.Focus && (sys.Focus == window || IsChild(window, sys.Focus))) SetFocus(0);
  } else {
    w->Style &= ~WS_DISABLED;
  }
  Send(window, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool ShowWindow(HWND window, Integer command) {
  TWindow* w = Find(window);
  if (!w) return false;
  const bool wasVisible = w->Visible();
  Cardinal flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (command) {
    case SW_HIDE:
      flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    default:
      flags |= SWP_SHOWWINDOW;
      if (w->IsChild()) flags |= SWP_NOACTIVATE;
      else flags &= ~SWP_NOZORDER;
      break;
  }
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

// ---- Positions ---------------------------------------------------------------------------------

bool SetWindowPos(HWND window, HWND insertAfter, Integer x, Integer y, Integer cx, Integer cy,
                  Cardinal flags) {
  TWindowPtr keep = FindShared(window);
  TWindow* w = keep.get();
  if (!w || w->Destroying) return false;
  auto& sys = System();

  TWindowPos pos;
  pos.hwnd = window;
  pos.hwndInsertAfter = insertAfter;
  pos.x = (flags & SWP_NOMOVE) ? w->Rect.Left : x;
  pos.y = (flags & SWP_NOMOVE) ? w->Rect.Top : y;
  pos.cx = (flags & SWP_NOSIZE) ? w->Rect.Width() : std::max(0, cx);
  pos.cy = (flags & SWP_NOSIZE) ? w->Rect.Height() : std::max(0, cy);
  pos.flags = flags;
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!Find(window)) return false;
    flags = pos.flags;
  }
  pos.cx = std::max(0, pos.cx);
  pos.cy = std::max(0, pos.cy);

  const TRect oldRect = w->Rect;
  const TRect newRect = Bounds(pos.x, pos.y, pos.cx, pos.cy);
  const bool moved = newRect.TopLeft() != oldRect.TopLeft();
  const bool sized = newRect.Size() != oldRect.Size();
  const bool wasShown = ReallyVisible(w);
  const bool show = (flags & SWP_SHOWWINDOW) && !w->Visible();
  const bool hide = (flags & SWP_HIDEWINDOW) && w->Visible();

  // Z-order.
  bool reordered = false;
  if (!(flags & SWP_NOZORDER)) {
    auto& list = SiblingList(w);
    const HWND after = pos.hwndInsertAfter;
    if (!w->IsChild()) {
      if (after == HWND_TOPMOST) w->ExStyle |= WS_EX_TOPMOST;
      else if (after == HWND_NOTOPMOST) w->ExStyle &= ~WS_EX_TOPMOST;
    }
    auto old = std::find(list.begin(), list.end(), window);
    const auto oldIndex = old - list.begin();
    list.erase(old);
    if (after == HWND_BOTTOM) {
      list.push_back(window);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      if (w->IsChild()) list.insert(list.begin(), window);
      else InsertTopLevel(w);
    } else {
      auto it = std::find(list.begin(), list.end(), after);
      list.insert(it == list.end() ? list.begin() : it + 1, window);
    }
    // Owned windows stay above their owner.
    if (!w->IsChild()) {
      std::vector<HWND> owned;
      for (HWND h : list)
        if (TWindow* o = Find(h); o && o->Owner == window) owned.push_back(h);
      for (HWND h : owned) {
        auto self = std::find(list.begin(), list.end(), window);
        auto at = std::find(list.begin(), list.end(), h);
        if (at < self) continue;
        list.erase(at);
        list.insert(std::find(list.begin(), list.end(), window), h);
      }
    }
    reordered = (std::find(list.begin(), list.end(), window) - list.begin()) != oldIndex;
  }

  if (moved || sized) {
    w->Rect = newRect;
    if (sized) ResizeSurface(w);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) {
    RecalcFrame(w);
    if (!Find(window)) return false;
  }
  if (show) w->Style |= WS_VISIBLE;
  if (hide) w->Style &= ~WS_VISIBLE;

  const bool shown = ReallyVisible(w);
  // What has to be painted again: the parent where the window was and is, the window itself.
  if (!(flags & SWP_NOREDRAW)) {
    if (wasShown && (moved || sized || hide || reordered)) ExposeParent(w, oldRect);
    if (shown && (show || moved || sized || reordered)) {
      if (w->IsChild() && (show || moved || reordered)) ExposeParent(w, w->Rect);
      const TRect client(0, 0, w->Client.Width(), w->Client.Height());
      if (show || moved || (sized && (w->ClassStyle & (CS_HREDRAW | CS_VREDRAW))) || !w->IsChild()) {
        AddUpdate(w, TRegion(client), true, true);
      } else if (sized) {
        TRegion exposed(client);
        exposed.Subtract(TRect(0, 0, oldRect.Width() - (w->Rect.Width() - w->Client.Width()),
                               oldRect.Height() - (w->Rect.Height() - w->Client.Height())));
        AddUpdate(w, exposed, true, true);
      }
      w->FrameDirty = true;
    } else if (shown && (flags & SWP_FRAMECHANGED)) {
      w->FrameDirty = true;
    }
  }

  if (show || hide) {
    Send(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (!Find(window)) return false;
  }
  if (hide) {
    if (sys.Capture && (sys.Capture == window || IsChild(window, sys.Capture))) ReleaseCapture();
    if (sys.Focus && (sys.Focus == window || IsChild(window, sys.Focus))) {
      if (w->IsChild()) SetFocus(w->Parent);
      else SetFocus(0);
    }
    if (sys.Active == window) {
      sys.Active = 0;
      Send(window, WM_NCACTIVATE, 0, 0);
      Send(window, WM_ACTIVATE, WA_INACTIVE, 0);
      if (TWindow* owner = Find(w->Owner); owner && ReallyVisible(owner)) SetActiveWindow(owner->Handle);
    }
  }
  if (!Find(window)) return false;
  if (show && !w->IsChild() && !(flags & SWP_NOACTIVATE) && !(w->ExStyle & WS_EX_NOACTIVATE))
    SetActiveWindow(window);
  if (!Find(window)) return false;
  if (moved || sized || show || hide || (flags & SWP_FRAMECHANGED)) {
    Cardinal changed = flags;
    if (!moved) changed |= SWP_NOMOVE;
    if (!sized) changed |= SWP_NOSIZE;
    NotifyPosChanged(w, changed);
  }
  return Find(window) != nullptr;
}

bool MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, bool repaint) {
  return SetWindowPos(window, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool GetWindowRect(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  rect = w->Rect;
  if (w->IsChild())
    if (TWindow* parent = Find(w->Parent)) {
      const TPoint origin = ClientOrigin(parent);
      OffsetRect(rect, origin.X, origin.Y);
    }
  return true;
}

bool GetClientRect(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  rect = TRect(0, 0, w->Client.Width(), w->Client.Height());
  return true;
}

bool GetClientRectInWindow(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  rect = w->Client;
  return true;
}

bool ClientToScreen(HWND window, TPoint& point) {
  TWindow* w = Find(window);
  if (!w) return false;
  point = point + ClientOrigin(w);
  return true;
}

bool ScreenToClient(HWND window, TPoint& point) {
  TWindow* w = Find(window);
  if (!w) return false;
  point = point - ClientOrigin(w);
  return true;
}

Integer MapWindowPoints(HWND from, HWND to, TPoint* points, Integer count) {
  TPoint delta(0, 0);
  if (from) {
    TWindow* w = Find(from);
    if (!w) return 0;
    delta = delta + ClientOrigin(w);
  }
  if (to) {
    TWindow* w = Find(to);
    if (!w) return 0;
    delta = delta - ClientOrigin(w);
  }
  for (Integer i = 0; i < count; ++i) points[i] = points[i] + delta;
  return static_cast<Integer>(MakeLong(static_cast<Word>(delta.X), static_cast<Word>(delta.Y)));
}

bool MapWindowRect(HWND from, HWND to, TRect& rect) {
  TPoint p[2] = {rect.TopLeft(), rect.BottomRight()};
  if ((from && !IsWindow(from)) || (to && !IsWindow(to))) return false;
  MapWindowPoints(from, to, p, 2);
  rect = TRect(p[0], p[1]);
  return true;
}

namespace {
HWND DeepestAt(TWindow* w, TPoint screen) {
  // w contains the point; a shown child under it takes it, front to back. A disabled child
  // leaves the point to w.
  const TPoint local = screen - ClientOrigin(w);
  if (!TRect(0, 0, w->Client.Width(), w->Client.Height()).Contains(local)) return w->Handle;
  for (HWND h : w->Children) {
    TWindow* c = Find(h);
    if (!c || !c->Visible() || !c->Rect.Contains(local)) continue;
    return c->Enabled() ? DeepestAt(c, screen) : w->Handle;
  }
  return w->Handle;
}
}  // namespace

HWND WindowFromPoint(TPoint screenPoint) {
  for (HWND h : System().TopLevels) {
    TWindow* t = Find(h);
    if (!t || !t->Visible() || !t->Rect.Contains(screenPoint)) continue;
    return DeepestAt(t, screenPoint);
  }
  return 0;
}

HWND ChildWindowFromPointEx(HWND parent, TPoint clientPoint, Cardinal flags) {
  TWindow* w = Find(parent);
  if (!w) return 0;
  if (!TRect(0, 0, w->Client.Width(), w->Client.Height()).Contains(clientPoint)) return 0;
  for (HWND h : w->Children) {
    TWindow* c = Find(h);
    if (!c || !c->Rect.Contains(clientPoint)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !c->Visible()) continue;
    if ((flags & CWP_SKIPDISABLED) && !c->Enabled()) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
    return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, TPoint clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}

Cardinal GetDpiForWindow(HWND window) {
  return IsWindow(window) ? static_cast<Cardinal>(Desktop().PixelsPerInch()) : 0;
}

}  // namespace vcl
