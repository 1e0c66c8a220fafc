// The page control's pages: which sheets it holds, in which order, which one shows, and how the
// user moves between them with the mouse and the keys. The tabs' layout and painting are in
// PageControlTabs.cpp.
#include "platform/stdctrls/PageControl.h"

#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/ComponentReference.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/ui/Keys.h"

namespace vcl {

// ---- TTabSheet -----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
  // Only the active sheet shows, also while it is designed.
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csGestures,
                   csParentBackground, csNoDesignVisible};
  FVisible = false;  // shown when it becomes the active page
  // alClient makes the sheet fill whatever rectangle the page control's alignment hands to its
  // client-aligned children.
  SetAlign(alClient);
}

void TTabSheet::BeforeDestruction() {
  // Leaves the page control while both are whole, so that another page can take its place.
  if (FPageControl) FPageControl->RemovePage(this);
  inherited::BeforeDestruction();
}

void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

// Order matters: the old page control drops the sheet before the parent changes, and the new one
// registers it only after it is a child. Reparenting within the same page control leaves FPages
// untouched, and a parent that is no page control gives pages nil, so only the removal runs.
void TTabSheet::SetParent(TWinControl* value) {
  auto* pages = dynamic_cast<TPageControl*>(value);
  if (FPageControl && FPageControl != pages) FPageControl->RemovePage(this);
  inherited::SetParent(value);
  if (pages && FPageControl != pages) pages->InsertPage(this);
}

Integer TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  // The page index is the sheet's position in FPages; the third sheet gives 2.
  return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer value) {
  if (FPageControl) FPageControl->MovePage(this, value);
}

// Counts the sheets with a tab that come before this one: for pages A, B (no tab) and C, C gets
// tab index 1.
Integer TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  Integer index = 0;
  for (TTabSheet* sheet : FPageControl->FPages) {
    if (sheet == this) return index;
    if (sheet->FTabVisible) ++index;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool value) {
  if (value == FTabVisible) return;
  FTabVisible = value;
  // Without a page control only the flag changes; InsertPage reads it when the sheet joins one.
  if (!FPageControl) return;
  // A sheet whose tab goes cannot stay the active page.
  if (!value && FPageControl->FActivePage == this)
    FPageControl->SetActivePage(FPageControl->FindNextPage(this, true, true));
  // If no other sheet has a tab, FindNextPage returns nil and the control shows no page;
  // TabsChanged then lays out the tabs for the new active page.
  FPageControl->TabsChanged();
}

void TTabSheet::SetImageIndex(Integer value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  // Image and highlight only affect the tab, so they invalidate the tab layout rather than the
  // page.
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::SetHighlighted(bool value) {
  if (value == FHighlighted) return;
  FHighlighted = value;
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::CMTextChanged(TMessage& message) {
  Inherited(message);
  // The caption is the tab's text, so the tab's width and the rows may change.
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (Showing()) {
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
}

// ---- TPageControl: pages -------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csDoubleClicks, csOpaque, csCaptureMouse, csClickEvents, csGestures};
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
  // Tab sizes stay 0 here and so follow the font.
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  // Clearing the back pointers keeps sheets destroyed later from calling RemovePage on this
  // control from their BeforeDestruction.
  for (TTabSheet* sheet : FPages) sheet->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(Integer index) const {
  if (index < 0 || index >= PageCount()) throw EListError("Page index out of bounds (" + IntToStr(index) + ")");
  return FPages[index];
}

void TPageControl::InsertPage(TTabSheet* page) {
  VCL_ASSERT(std::find(FPages.begin(), FPages.end(), page) == FPages.end());
  // A new sheet is appended, so its page index is the last one until MovePage places it elsewhere.
  FPages.push_back(page);
  // Set before SetActivePage, which rejects sheets whose FPageControl is another control. While
  // loading, no sheet is activated here; Loaded picks the page.
  page->FPageControl = this;
  // The first page of a page control that shows none becomes the active one; the others wait.
  if (!FActivePage && page->FTabVisible && !ComponentState().Contains(csLoading))
    SetActivePage(page);
  else if (page != FActivePage)
    page->SetVisible(false);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  // The successor is looked up before the erase, while the sheet still marks its place: with pages
  // A, B, C and B active, C takes over.
  TTabSheet* next = FActivePage == page ? FindNextPage(page, true, true) : nullptr;
  FPages.erase(it);
  page->FPageControl = nullptr;
  if (FActivePage == page) {
    // Clearing the field first makes SetActivePage see a change and pass nil as the old page, so
    // the removed sheet is not hidden or touched.
    FActivePage = nullptr;
    if (next == page) next = nullptr;
    // While the page control itself is being destroyed, no new page is shown.
    if (!ComponentState().Contains(csDestroying)) SetActivePage(next);
  }
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, Integer index) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  // With 4 pages, index 9 becomes 3, which puts the sheet last after the erase and insert; -2
  // becomes 0.
  index = std::clamp<Integer>(index, 0, PageCount() - 1);
  FPages.erase(it);
  FPages.insert(FPages.begin() + index, page);
  TabsChanged();
}

void TPageControl::TabsChanged() {
  FLayoutValid = false;
  // The first scrolled tab stays within the tabs: when 5 tabs drop to 2, a first tab of 4 becomes
  // 1; with no tabs it is 0.
  FFirstTab = std::clamp<Integer>(FFirstTab, 0, std::max<Integer>(0, TabCount() - 1));
  if (FActivePage) MakeTabVisible(FActivePage->TabIndex());
  Realign();  // the tab rows may have grown or shrunk
  Invalidate();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  const Integer count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), current);
  // For a current that is not a page (nil included), the first step lands on the first page going
  // forward (count-1 wraps to 0) or on the last going back.
  Integer start = it == FPages.end() ? (goForward ? count - 1 : 0) : static_cast<Integer>(it - FPages.begin());
  Integer i = start;
  for (Integer step = 0; step < count; ++step) {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* sheet = FPages[i];
    // A known current ends the loop after one full round, so it is never returned itself; an
    // unknown one lets every page be tried.
    if (sheet == current && it != FPages.end()) break;
    if (!checkTabVisible || sheet->FTabVisible) return sheet;
  }
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* value) {
  if (value && value->FPageControl != this)
    throw EInvalidOperation("Sheet " + value->Name() + " is not a page of " + Name());
  if (value == FActivePage) {
    // The program may have hidden the active sheet; activating it again shows it.
    if (value && !value->Visible()) ShowActivePage(value);
    return;
  }
  // The field changes before ShowActivePage, which shows the new value and hides old.
  TTabSheet* old = FActivePage;
  FActivePage = value;
  ShowActivePage(old);
}

void TPageControl::ShowActivePage(TTabSheet* old) {
  // Showing, hiding and focusing can run user code that frees the page control; the token is
  // checked after each such step.
  auto alive = AliveToken();
  // The focus leaves a sheet that goes away for the page control itself.
  bool focusInOld = false;
  if (old && old != FActivePage) {
    // Walks from the focused window up through its parents to learn whether the focus lies inside
    // the old sheet.
    for (HWND focus = GetFocus(); focus; focus = GetParent(focus))
      if (old->HandleAllocated() && focus == old->Handle()) focusInOld = true;
  }
  if (FActivePage) {
    // Brought to the front before it is shown, so it covers the other client-aligned sheets.
    FActivePage->BringToFront();
    FActivePage->SetVisible(true);
    if (!*alive) return;
    MakeTabVisible(FActivePage->TabIndex());
  }
  if (old && old != FActivePage) {
    // The new sheet shows and the focus moves to the page control before the old sheet hides, so
    // the focus is not left in a hidden window.
    if (focusInOld && CanFocus() && HandleAllocated() && IsWindowVisible(Handle())) SetFocus();
    if (!*alive) return;
    old->SetVisible(false);
  }
  // With MultiLine, the row of the active tab moves next to the page, so the layout is rebuilt.
  FLayoutValid = false;
  Invalidate();
}

void TPageControl::SetActivePageIndex(Integer value) {
  // Out-of-range indexes, -1 included, clear the active page instead of raising.
  SetActivePage(value >= 0 && value < PageCount() ? FPages[value] : nullptr);
}

bool TPageControl::CanChange() {
  bool allow = true;
  // A handler refuses the change by setting allow to false.
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

bool TPageControl::UserSelect(TTabSheet* sheet) {
  if (!sheet || sheet == FActivePage) return false;
  auto alive = AliveToken();
  if (!CanChange() || !*alive) return false;
  // OnChanging may have removed the sheet.
  if (sheet->FPageControl != this) return false;
  SetActivePage(sheet);
  if (!*alive) return false;
  // OnChange fires only after a real change; a refused or removed sheet returns false without it.
  Change();
  return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  // When FindNextPage finds nothing, UserSelect gets nil and does nothing.
  UserSelect(FindNextPage(FActivePage, goForward, checkTabVisible));
}

void TPageControl::ShowControl(TControl* control) {
  // A sheet of this page control is made the active page so it can show; other controls go
  // straight to the inherited handling.
  if (auto* sheet = dynamic_cast<TTabSheet*>(control); sheet && sheet->FPageControl == this) SetActivePage(sheet);
  inherited::ShowControl(control);
}

void TPageControl::SetHotTrack(bool value) {
  if (value == FHotTrack) return;
  FHotTrack = value;
  // Turning tracking off clears the hot tab so that no tab stays lit.
  if (!value) SetHotTab(-1);
  Invalidate();
}

void TPageControl::SetMultiLine(bool value) {
  if (value == FMultiLine) return;
  FMultiLine = value;
  // Wrapped tabs do not scroll, and scrolled tabs start again from the first.
  FFirstTab = 0;
  TabsChanged();
}

void TPageControl::SetTabHeight(Integer value) {
  // Out-of-range values are rejected before anything changes; 0 lets the font and images decide.
  CheckPropertyRange("TabHeight", value, 0, MaxControlExtent);
  if (value == FTabHeight) return;
  FTabHeight = value;
  TabsChanged();
}

void TPageControl::SetTabWidth(Integer value) {
  CheckPropertyRange("TabWidth", value, 0, MaxControlExtent);
  if (value == FTabWidth) return;
  FTabWidth = value;
  TabsChanged();
}

void TPageControl::SetImages(TCustomImageList* value) {
  if (ReplaceComponentReference(this, FImages, value)) TabsChanged();
}

void TPageControl::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // The freed image list is forgotten so the tabs no longer draw from it.
  if (operation == opRemove && component == FImages) {
    FImages = nullptr;
    TabsChanged();
  }
}

void TPageControl::Loaded() {
  inherited::Loaded();
  // A stored form names its active page; without one the first tab shows.
  if (!FActivePage) SetActivePage(FindNextPage(nullptr, true, true));
  else ShowActivePage(nullptr);
  // Only the active sheet stays visible, whatever order the stored pages and active page were read
  // in.
  for (TTabSheet* sheet : FPages)
    if (sheet != FActivePage) sheet->SetVisible(false);
  TabsChanged();
}

void TPageControl::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  // Fixed sizes scale by m/d: a TabHeight of 20 with m 3 and d 2 becomes 30; 0 stays 0, so
  // automatic sizes stay automatic.
  if (d != 0) {
    FTabHeight = MulDiv(FTabHeight, m, d);
    FTabWidth = MulDiv(FTabWidth, m, d);
  }
  inherited::ChangeScale(m, d, isDpiChange);
  TabsChanged();
}

void TPageControl::CMFontChanged(TMessage& message) {
  Inherited(message);
  TabsChanged();
}

void TPageControl::WMSize(TWMSize& message) {
  Inherited(message);
  // A new width changes how many tabs fit or wrap, and the active tab is scrolled back into view.
  FLayoutValid = false;
  if (FActivePage) MakeTabVisible(FActivePage->TabIndex());
  Invalidate();
}

// ---- The user ------------------------------------------------------------------------------------

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (button == mbLeft) {
    // The scroll arrows are tested before the tabs because they sit in the tab row.
    if (!ScrollLeftRect().IsEmpty() && PtInRect(ScrollLeftRect(), TPoint(x, y))) {
      ScrollTabs(-1);
    } else if (!ScrollRightRect().IsEmpty() && PtInRect(ScrollRightRect(), TPoint(x, y))) {
      ScrollTabs(1);
    } else if (const Integer tab = IndexOfTabAt(x, y); tab >= 0) {
      // The tab changes first; OnMouseDown then sees the new page (and may start a drag).
      if (CanFocus() && !Focused() && HandleAllocated() && IsWindowVisible(Handle())) SetFocus();
      // Taking the focus may run code that frees the control.
      if (!*alive) return;
      UserSelect(TabSheet(tab));
      if (!*alive) return;
    }
  }
  inherited::MouseDown(button, shift, x, y);
}

void TPageControl::CMDesignHitTest(TCMDesignHitTest& message) {
  const TPoint p = message.Pos();
  const bool arrow = PtInRect(ScrollLeftRect(), p) || PtInRect(ScrollRightRect(), p);
  const Integer tab = IndexOfTabAt(p.X, p.Y);
  // Result 1 passes the click to the control: the arrows and any tab other than the active one;
  // every other click gets 0.
  message.Result = arrow || (tab >= 0 && TabSheet(tab) != FActivePage) ? 1 : 0;
}

void TPageControl::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (FHotTrack) SetHotTab(IndexOfTabAt(x, y));
  inherited::MouseMove(shift, x, y);
}

void TPageControl::CMMouseLeave(TCMMouseLeave& message) {
  SetHotTab(-1);
  Inherited(message);
}

void TPageControl::SetHotTab(Integer value) {
  if (value == FHotTab) return;
  FHotTab = value;
  Invalidate();
}

// Only the arrows are asked for, so Tab and Ctrl+Tab still reach CMDialogKey.
void TPageControl::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTARROWS; }

void TPageControl::KeyDown(Word& key, TShiftState shift) {
  auto alive = AliveToken();
  inherited::KeyDown(key, shift);
  // The inherited call may have taken the key (set to 0) or freed the control through OnKeyDown.
  if (!*alive || key == 0) return;
  if (shift.Contains(ssAlt)) return;
  bool forward;
  switch (key) {
    case VK_RIGHT: case VK_DOWN: forward = true; break;
    case VK_LEFT: case VK_UP: forward = false; break;
    case VK_NEXT: if (!shift.Contains(ssCtrl)) return; forward = true; break;
    case VK_PRIOR: if (!shift.Contains(ssCtrl)) return; forward = false; break;
    default: return;
  }
  // Clearing the key keeps it from being handled any further.
  key = 0;
  // The arrows stop at the ends, as the tabs do; Ctrl+Page Up/Down go round like Ctrl+Tab.
  const Integer tab = FActivePage ? FActivePage->TabIndex() : -1;
  if (shift.Contains(ssCtrl)) {
    SelectNextPage(forward);
  } else {
    // From the first tab, Left gives -1 and nothing happens; with no tab active (-1), Right gives
    // 0 and selects the first tab.
    const Integer next = tab + (forward ? 1 : -1);
    if (next >= 0 && next < TabCount()) UserSelect(TabSheet(next));
  }
}

void TPageControl::CMDialogKey(TCMDialogKey& message) {
  // Page controls inside this one have the first say: the innermost one around the focus takes
  // Ctrl+Tab.
  inherited::CMDialogKey(message);
  if (message.Result != 0) return;
  // GetKeyState is negative while a key is down: Ctrl must be down and Alt up.
  if (message.CharCode() != VK_TAB || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return;
  if (!HandleAllocated()) return;
  bool focusInside = false;
  // Ctrl+Tab is taken only when the focus is this control or lies inside it.
  for (HWND focus = GetFocus(); focus && !focusInside; focus = GetParent(focus)) focusInside = focus == FHandle;
  if (!focusInside) return;
  // With Shift held down, the previous tab is selected.
  SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
  message.Result = 1;
}

// A tab's accelerator shows its sheet (OnChanging may refuse; the key is taken all the same).
// The sheets' own controls are asked after the tabs.
void TPageControl::CMDialogChar(TCMDialogChar& message) {
  // While the control cannot take the focus, the tabs' accelerators are ignored and only the
  // children are asked.
  if (CanFocus()) {
    for (Integer i = 0; i < TabCount(); ++i) {
      TTabSheet* sheet = TabSheet(i);
      // Disabled sheets are skipped, and the first matching tab in tab order wins.
      if (!sheet->Enabled() || !IsAccel(message.CharCode(), sheet->Caption())) continue;
      message.Result = 1;
      UserSelect(sheet);
      return;
    }
  }
  inherited::CMDialogChar(message);
}

}  // namespace vcl
