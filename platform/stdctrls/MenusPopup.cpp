// The popup menu and the tracker that runs it while it is open.
#include <algorithm>

#include "platform/rtl/ComponentReference.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"

namespace vcl {

namespace {

// One open menu's tracking session, shared by every static TMenuTracker method. Menu is non-null
// exactly while a menu is open. Levels[0] is the root window, and each later entry is the sub-menu
// opened from the selected item of the entry before it.
struct TTrackState {
  TPopupMenu* Menu = nullptr;
  std::vector<TPopupMenuWindow*> Levels;
  // This is the id that AddMessagePreprocessor returned in Start, and Abandon removes it. Zero
  // means no preprocessor is installed.
  Integer PreprocessorId = 0;
  // The cursor position when the menu opened. MouseMove sets MouseMoved only once the cursor
  // reports a different point.
  TPoint StartPoint;
  // A button release chooses an item only once the mouse moved or was pressed in the menu:
  // the release of the click that opened it must not.
  bool MouseMoved = false;
  bool PressedInside = false;
};

TTrackState& State() {
  // Being a function-local static, the state exists at its first use whatever order the statics
  // were initialised in.
  static auto* state = new TTrackState;  // lives as long as the process
  return *state;
}

void Dispose(TPopupMenuWindow* window) {
  // The window is hidden at once but freed through DeferredFree. Abandon and CloseLevelsAbove call
  // FreeDeferredObjects after disposing.
  window->SetVisible(false);
  DeferredFree(window);
}

void ShowOnTop(TPopupMenuWindow* window) {
  window->SetVisible(true);
  // SWP_NOMOVE and SWP_NOSIZE keep the bounds already set with SetBounds. SWP_NOACTIVATE leaves
  // activation with the window that had it.
  SetWindowPos(window->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Keeps a rectangle of the given size on the desktop, preferring `x`, else `altX` (the other
// side of the point or parent), and likewise vertically.
TPoint KeepOnScreen(TSize size, Integer x, Integer altX, Integer y, Integer altY) {
  const TRect desk = Desktop().WorkArea();
  // Example: the work area's right edge is 1000, the width is 200 and x is 900. Since 1100 > 1000,
  // x becomes altX = 700. If altX fell left of desk.Left, x would become 800 instead.
  if (x + size.cx > desk.Right) x = altX >= desk.Left ? altX : desk.Right - size.cx;
  // Catches an altX that still overflows on the right.
  if (x + size.cx > desk.Right) x = desk.Right - size.cx;
  // The left edge wins when the rectangle is wider than the work area.
  x = std::max(x, desk.Left);
  if (y + size.cy > desk.Bottom) y = altY >= desk.Top ? altY : desk.Bottom - size.cy;
  if (y + size.cy > desk.Bottom) y = desk.Bottom - size.cy;
  y = std::max(y, desk.Top);
  return TPoint(x, y);
}

// Keys that later arrive as WM_CHAR. KeyDown lets them pass so that CharTyped can match
// accelerators.
bool IsCharacterKey(Word key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE || key == VK_PACKET ||
         (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= VK_OEM_3) ||
         (key >= VK_OEM_4 && key <= VK_OEM_8) || key == VK_OEM_102;
}

// Forgets an item that is freed while it waits to be clicked.
class TItemWatch : public TComponent {
  VCL_CLASS(TItemWatch, TComponent)
 public:
  explicit TItemWatch(TComponent* owner) : TComponent(owner) {}
  // FreeNotification makes the item report its removal to Notification. A null item just leaves
  // Item null.
  void Watch(TMenuItem* item) {
    Item = item;
    if (item) item->FreeNotification(this);
  }
  TMenuItem* Item = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    // Clearing Item makes Close see nullptr after OnClose, so it skips Click.
    if (operation == opRemove && component == Item) Item = nullptr;
  }
};

// The keyboard's context-menu keys (the menu key, Shift+F10) ask the focused control for its
// menu as a right click would, with the position (-1, -1) that says "from the keyboard".
bool ContextMenuKey(TMsg& msg) {
  const Word key = LoWord(msg.wParam);
  // The menu key acts on release and Shift+F10 acts on press. A negative GetKeyState means the key
  // is down, so holding Ctrl excludes Shift+F10.
  const bool menuKey = msg.message == WM_KEYUP && key == VK_APPS;
  const bool shiftF10 = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && key == VK_F10 &&
                        GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
  // While a menu is open, its own preprocessor and KeyDown handle these keys.
  if (!(menuKey || shiftF10) || TMenuTracker::ActiveMenu()) return false;
  const HWND target = GetFocus() ? GetFocus() : msg.hwnd;
  if (!target) return false;
  // Returning true tells the preprocessor chain that the key was consumed.
  SendMessage(target, WM_CONTEXTMENU, target, PointToLParam(TPoint(-1, -1)));
  return true;
}

void InstallPopupHandler() {
  // Runs once per process, at the first TPopupMenu construction. The key preprocessor is added
  // only if Application exists at that moment.
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (Application) Application->AddMessagePreprocessor(ContextMenuKey);
  SetPopupMenuHandler([](TComponent* menu, TControl* control, TPoint at) {
    auto* popup = dynamic_cast<TPopupMenu*>(menu);
    // Returning false leaves the request unhandled, both for menus that are not TPopupMenu and for
    // those with AutoPopup off.
    if (!popup || !popup->AutoPopup()) return false;
    // The control is recorded before Popup, so OnPopup and the window's StyleSource already see
    // it.
    popup->SetPopupComponent(control);
    popup->Popup(at.X, at.Y);
    return true;
  });
}

}  // namespace

// ---- TMenuTracker ------------------------------------------------------------------------------------

void TMenuTracker::Start(TPopupMenu* menu, TPoint at) {
  // Any menu still open closes first, with its OnClose running, before the new one is built.
  if (State().Menu) Close(nullptr);
  TPopupMenuWindow* root = TPopupMenuWindow::Create(nullptr);
  root->Setup(menu, menu->Items());
  // Nothing visible to show: no window, no state change and no capture. OnPopup has already run in
  // Popup.
  if (root->RowCount() == 0) {
    root->Free();
    return;
  }
  const TSize size(root->Width(), root->Height());
  Integer x = at.X;
  // Example with at.X = 500 and a width of 200: paRight gives 300, so the right edge sits at the
  // point, and paCenter gives 400. The alternatives place the menu left of, or above, the point.
  if (menu->Alignment() == paRight) x -= size.cx;
  if (menu->Alignment() == paCenter) x -= size.cx / 2;
  const TPoint p = KeepOnScreen(size, x, at.X - size.cx, at.Y, at.Y - size.cy);
  root->SetBounds(p.X, p.Y, size.cx, size.cy);

  TTrackState& s = State();
  s.Menu = menu;
  s.Levels = {root};
  s.MouseMoved = false;
  s.PressedInside = false;
  // Recorded for MouseMove so that a release without any movement is ignored.
  GetCursorPos(s.StartPoint);
  ShowOnTop(root);
  // With the capture on the root, clicks outside every level still arrive, and MouseDown closes
  // the menu.
  SetCapture(root->Handle());
  if (Application) {
    // Keys reach the capture holder first (CN_KEYDOWN, CN_CHAR); what the menu lets through
    // to be typed, and the wheel, must not reach the controls under it.
    InstallKeyboardPreprocessor();
    // WM_CHAR and WM_SYSCHAR are routed to CharTyped and swallowed. Every other keyboard message
    // and the wheels are swallowed too. Once Menu is null the preprocessor passes everything
    // through.
    s.PreprocessorId = Application->AddMessagePreprocessor([](TMsg& msg) {
      if (!State().Menu) return false;
      if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        CharTyped(static_cast<Char>(msg.wParam));
        return true;
      }
      return (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) || msg.message == WM_MOUSEWHEEL ||
             msg.message == WM_MOUSEHWHEEL;
    });
  }
}

// Closes without running OnClose or any item. Menu is cleared first so that calls made during
// teardown, such as WMCaptureChanged after ReleaseCapture, see no open menu.
void TMenuTracker::Abandon() {
  TTrackState& s = State();
  if (!s.Menu) return;
  s.Menu = nullptr;
  // Levels is emptied before any window is disposed, so nothing can reach a window that is being
  // freed through the state.
  const auto levels = std::move(s.Levels);
  s.Levels.clear();
  if (s.PreprocessorId && Application) Application->RemoveMessagePreprocessor(s.PreprocessorId);
  s.PreprocessorId = 0;
  // Capture is released only if the root still holds it, since another window may have taken it.
  if (!levels.empty() && levels.front()->HandleAllocated() && GetCapture() == levels.front()->Handle())
    ReleaseCapture();
  // Deepest level first, the root last.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) Dispose(*it);
  FreeDeferredObjects();
}

void TMenuTracker::Close(TMenuItem* chosen) {
  TPopupMenu* menu = State().Menu;
  if (!menu) return;
  Abandon();
  // As on the platform: the menu closes first, then the chosen item runs (unless OnClose
  // freed it).
  TItemWatch* watch = TItemWatch::Create(nullptr);
  watch->Watch(chosen);
  try {
    menu->DoClose();
  } catch (...) {
    watch->Free();
    throw;
  }
  chosen = watch->Item;
  watch->Free();
  if (!chosen) return;
  // The closed menu leaves the screen before the item's work, which may hold the loop a while.
  if (Application) Application->PresentFrame();
  chosen->Click();
}

bool TMenuTracker::IsTracking(const TPopupMenu* menu) { return menu && State().Menu == menu; }
TPopupMenu* TMenuTracker::ActiveMenu() { return State().Menu; }
// Returns a copy, so callers can iterate while levels open or close.
std::vector<TPopupMenuWindow*> TMenuTracker::Windows() { return State().Levels; }

void TMenuTracker::MenuChanged(bool rebuild) {
  TTrackState& s = State();
  if (!s.Menu) return;
  // Relayout keeps each level's selection by item, not by row index.
  for (size_t level = 0; level < s.Levels.size(); ++level) {
    TPopupMenuWindow* window = s.Levels[level];
    window->Relayout();
    // A sub-menu whose item went (or has nothing left to show) closes.
    if (rebuild && level + 1 < s.Levels.size()) {
      // Checks whether the next level's parent item is still in this level and still has a
      // sub-menu.
      TMenuItem* parent = s.Levels[level + 1]->ParentItem();
      if (window->RowOf(parent) < 0 || !HasSubMenu(parent)) {
        // Every deeper level goes with it, so the loop stops here.
        CloseLevelsAbove(static_cast<Integer>(level));
        break;
      }
    }
  }
  // A root left with no rows closes as if dismissed. Levels is non-empty here because Menu is set.
  if (s.Levels.front()->RowCount() == 0) Close(nullptr);
}

Integer TMenuTracker::LevelAt(TPoint screenPoint) {
  const auto& levels = State().Levels;
  // Searched deepest first because sub-menus overlap their parents. Returns -1 outside every
  // level.
  for (Integer level = static_cast<Integer>(levels.size()) - 1; level >= 0; --level)
    if (levels[static_cast<size_t>(level)]->BoundsRect().Contains(screenPoint)) return level;
  return -1;
}

void TMenuTracker::CloseLevelsAbove(Integer level) {
  auto& levels = State().Levels;
  // Keeps levels 0..level. Example: with three levels and level = 0, levels 2 and then 1 are
  // disposed.
  while (static_cast<Integer>(levels.size()) > level + 1) {
    Dispose(levels.back());
    levels.pop_back();
  }
  FreeDeferredObjects();
}

void TMenuTracker::OpenSubMenu(Integer level, bool selectFirst) {
  TTrackState& s = State();
  // A level has at most one sub-menu open, so anything deeper is closed first.
  CloseLevelsAbove(level);
  TPopupMenuWindow* window = s.Levels[static_cast<size_t>(level)];
  TMenuItem* item = window->SelectedItem();
  if (!item || !item->Enabled() || !HasSubMenu(item)) return;
  // The item hears that its sub-menu opens (programs fill sub-menus here).
  TPopupMenu* menu = s.Menu;
  item->InitiateActions();
  // Click may fill the sub-menu, but it may also close the menu, or remove or empty the item. The
  // checks below catch each of these before a window is built.
  item->Click();
  if (State().Menu != menu || window->RowOf(item) < 0 || !HasSubMenu(item)) return;

  TPopupMenuWindow* sub = TPopupMenuWindow::Create(nullptr);
  sub->Setup(menu, item);
  const TRect row = window->RowRect(window->RowOf(item));
  const TPoint rowTopLeft = window->ClientToScreen(TPoint(row.Left, row.Top));
  // Example: parent right edge 400, sub-menu width 150, overlap 3. The sub-menu goes to x = 397,
  // or else ends 3 px inside the parent's left edge. It sits 3 px above the row's top, or else its
  // bottom aligns 3 px below the row's bottom.
  const Integer overlap = sub->ScaleValue(3);
  const TSize size(sub->Width(), sub->Height());
  const TPoint p = KeepOnScreen(size, window->BoundsRect().Right - overlap, window->Left() - size.cx + overlap,
                                rowTopLeft.Y - overlap, rowTopLeft.Y + row.Height() + overlap - size.cy);
  sub->SetBounds(p.X, p.Y, size.cx, size.cy);
  s.Levels.push_back(sub);
  ShowOnTop(sub);
  // Only keyboard opening pre-selects the first selectable row.
  if (selectFirst) sub->SetSelected(sub->NextSelectable(-1, 1));
}

void TMenuTracker::Choose(Integer level, bool selectFirstOfSubMenu) {
  TPopupMenuWindow* window = State().Levels[static_cast<size_t>(level)];
  TMenuItem* item = window->SelectedItem();
  // A missing or disabled item does nothing, and the menu stays open.
  if (!item || !item->Enabled()) return;
  if (HasSubMenu(item)) {
    OpenSubMenu(level, selectFirstOfSubMenu);
    return;
  }
  Close(item);
}

// Returning true marks the key as handled (CNKeyDown's Result 1). Keys always act on the deepest
// level.
bool TMenuTracker::KeyDown(Word key, TShiftState) {
  TTrackState& s = State();
  if (!s.Menu) return false;
  const Integer level = static_cast<Integer>(s.Levels.size()) - 1;
  TPopupMenuWindow* window = s.Levels.back();
  switch (key) {
    // NextSelectable wraps around and skips separators.
    case VK_DOWN: window->SetSelected(window->NextSelectable(window->Selected(), 1)); return true;
    case VK_UP: window->SetSelected(window->NextSelectable(window->Selected(), -1)); return true;
    // Starting from -1, a forward step finds the first selectable row and a backward step the
    // last.
    case VK_HOME: window->SetSelected(window->NextSelectable(-1, 1)); return true;
    case VK_END: window->SetSelected(window->NextSelectable(-1, -1)); return true;
    case VK_RETURN: Choose(level, true); return true;
    case VK_RIGHT:
      if (HasSubMenu(window->SelectedItem())) OpenSubMenu(level, true);
      return true;
    case VK_LEFT:
      // At the root, Left does nothing.
      if (level > 0) CloseLevelsAbove(level - 1);
      return true;
    case VK_ESCAPE:
      if (level > 0)
        CloseLevelsAbove(level - 1);
      else
        Close(nullptr);
      return true;
    case VK_MENU:
    // Alt and F10 dismiss the whole menu, whatever the depth.
    case VK_F10: Close(nullptr); return true;
    default:
      // Keys that type a character come back as WM_CHAR (accelerators); the rest stop here.
      return !IsCharacterKey(key);
  }
}

bool TMenuTracker::CharTyped(Char ch) {
  TTrackState& s = State();
  if (!s.Menu) return false;
  const Integer level = static_cast<Integer>(s.Levels.size()) - 1;
  TPopupMenuWindow* window = s.Levels.back();
  const std::vector<Integer> rows = window->AccelRows(ch);
  // An unmatched character is still consumed.
  if (rows.empty()) return true;
  if (rows.size() == 1) {
    window->SetSelected(rows.front());
    // A single match acts at once: it runs the item, or opens its sub-menu with the first row
    // selected.
    Choose(level, true);
    return true;
  }
  // Several items share the letter: each press moves to the next of them.
  const auto next = std::upper_bound(rows.begin(), rows.end(), window->Selected());
  window->SetSelected(next == rows.end() ? rows.front() : *next);
  return true;
}

void TMenuTracker::MouseMove(TPoint screenPoint) {
  TTrackState& s = State();
  if (!s.Menu) return;
  if (screenPoint != s.StartPoint) s.MouseMoved = true;
  const Integer level = LevelAt(screenPoint);
  if (level < 0) {
    // Off the menu: the deepest level forgets the hovered item.
    s.Levels.back()->SetSelected(-1);
    return;
  }
  TPopupMenuWindow* window = s.Levels[static_cast<size_t>(level)];
  const Integer row = window->RowAt(window->ScreenToClient(screenPoint));
  if (row < 0) {
    // Over a border or separator, only the deepest level clears. A parent keeps the item whose
    // sub-menu is open.
    if (static_cast<size_t>(level) + 1 == s.Levels.size()) window->SetSelected(-1);
    return;
  }
  // The item's sub-menu is already open. Returning avoids closing and reopening it, which would
  // also Click it again.
  if (row == window->Selected() && static_cast<size_t>(level) + 1 < s.Levels.size()) return;
  window->SetSelected(row);
  CloseLevelsAbove(level);
  if (HasSubMenu(window->RowItem(row))) OpenSubMenu(level, false);
}

void TMenuTracker::MouseDown(TPoint screenPoint, TMouseButton) {
  TTrackState& s = State();
  if (!s.Menu) return;
  // Thanks to the root's capture, presses outside every level arrive here and dismiss the menu.
  if (LevelAt(screenPoint) < 0) {
    Close(nullptr);
    return;
  }
  s.PressedInside = true;
}

void TMenuTracker::MouseUp(TPoint screenPoint, TMouseButton button) {
  TTrackState& s = State();
  if (!s.Menu) return;
  // Middle-button releases never choose. Right-button releases choose only when TrackButton is
  // tbRightButton.
  if (button == mbMiddle || (button == mbRight && s.Menu->TrackButton() != tbRightButton)) return;
  if (!s.MouseMoved && !s.PressedInside) return;
  const Integer level = LevelAt(screenPoint);
  if (level < 0) return;
  TPopupMenuWindow* window = s.Levels[static_cast<size_t>(level)];
  const Integer row = window->RowAt(window->ScreenToClient(screenPoint));
  if (row < 0) return;
  TMenuItem* item = window->RowItem(row);
  if (HasSubMenu(item)) {
    // Whether the next level already shows this item's sub-menu. If it does, the click leaves it
    // open instead of rebuilding it.
    const bool open = static_cast<size_t>(level) + 1 < s.Levels.size() && s.Levels[static_cast<size_t>(level) + 1]->ParentItem() == item;
    window->SetSelected(row);
    if (!open) OpenSubMenu(level, false);
    return;
  }
  window->SetSelected(row);
  // A disabled item is highlighted, but the menu stays open.
  if (item->Enabled()) Close(item);
}

// ---- TPopupMenu --------------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) { InstallPopupHandler(); }

void TPopupMenu::BeforeDestruction() {
  // A menu being destroyed is closed without OnClose or any item running.
  if (TMenuTracker::IsTracking(this)) TMenuTracker::Abandon();
  inherited::BeforeDestruction();
}

void TPopupMenu::Popup(Integer X, Integer Y) {
  if (TMenuTracker::ActiveMenu()) TMenuTracker::Close(nullptr);
  FPopupPoint = TPoint(X, Y);
  // OnPopup runs before Start, so it can change the items; Start then skips the menu if nothing is
  // visible.
  DoPopup(this);
  Items()->InitiateActions();
  TMenuTracker::Start(this, FPopupPoint);
}

void TPopupMenu::CloseMenu() {
  if (TMenuTracker::IsTracking(this)) TMenuTracker::Close(nullptr);
}

bool TPopupMenu::IsShowing() const { return TMenuTracker::IsTracking(this); }

// Notification clears this reference when the component is removed.
void TPopupMenu::SetPopupComponent(TComponent* value) { ReplaceComponentReference(this, FPopupComponent, value); }

std::vector<TPopupMenuWindow*> TPopupMenu::Windows() const {
  // Empty while the menu is closed or while another menu is open.
  return TMenuTracker::IsTracking(this) ? TMenuTracker::Windows() : std::vector<TPopupMenuWindow*>{};
}

TRect TPopupMenu::ItemScreenRect(const TMenuItem* item) const {
  // The first level containing the item, from the root down. Row coordinates are client-relative,
  // so they are shifted to the screen. Returns an empty TRect when the item is not shown.
  for (TPopupMenuWindow* window : Windows()) {
    const Integer row = window->RowOf(item);
    if (row < 0) continue;
    TRect r = window->RowRect(row);
    const TPoint origin = window->ClientToScreen(TPoint(0, 0));
    OffsetRect(r, origin.X, origin.Y);
    return r;
  }
  return TRect();
}

TMenuItem* TPopupMenu::SelectedItem() const {
  const auto windows = Windows();
  // Deepest level first: parents still mark the item whose sub-menu is open, so the deepest
  // selection is the one the user is on.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (TMenuItem* item = (*it)->SelectedItem()) return item;
  return nullptr;
}

void TPopupMenu::DoPopup(TObject* sender) {
  if (OnPopup) OnPopup(sender);
}

void TPopupMenu::DoClose() {
  if (OnClose) OnClose(this);
}

void TPopupMenu::MenuChanged(TObject* sender, TMenuItem* source, bool rebuild) {
  inherited::MenuChanged(sender, source, rebuild);
  // Open windows are updated only when this menu is the one being tracked.
  if (TMenuTracker::IsTracking(this)) TMenuTracker::MenuChanged(rebuild);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FPopupComponent) {
    FPopupComponent = nullptr;
    // What the menu was shown for is gone: its commands have nothing left to act on.
    if (IsShowing()) TMenuTracker::Close(nullptr);
  }
}

}  // namespace vcl
