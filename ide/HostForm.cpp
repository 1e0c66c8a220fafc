#include "HostForm.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "FormPlaceProperty.h"

#include "platform/ide/CollectionEditor.h"
#include "platform/ide/ComponentEditors.h"
#include "platform/ide/DesignWindow.h"
#include "platform/ide/IdeServices.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Windows.h"

using namespace vcl;

namespace vnide {

namespace {

inline constexpr Integer cHostWidth = 1000;
inline constexpr Integer cHostHeight = 640;
inline constexpr Integer cInspectorWidth = 260;
// The smallest host: the command bar whole, the palette's tabs, some rows of the inspector and
// some of the surface.
inline constexpr Integer cLeastHostWidth = 560;
inline constexpr Integer cLeastHostHeight = 400;
inline constexpr const char* cFormFileFilter = "Form files (*.dfm)|*.dfm|All files (*)|*";

// The form file with this system's line ends (LF); the writer ends its lines with CR LF. A value
// never holds a raw CR (the writer writes control characters as #13), so every CR LF is a line
// end. Opening reads either.
String WithLfLineEnds(String text) {
  size_t to = 0;
  for (size_t from = 0; from < text.size(); ++from)
    if (text[from] != '\r' || from + 1 >= text.size() || text[from + 1] != '\n') text[to++] = text[from];
  text.resize(to);
  return text;
}

}  // namespace

THostForm::THostForm(TComponent* owner) : TForm(owner) {
  SetCaption("Varnix IDE");
  SetBounds(0, 0, cHostWidth, cHostHeight);
  Constraints()->SetMinWidth(cLeastHostWidth);
  Constraints()->SetMinHeight(cLeastHostHeight);
  FCommands = TPanel::Create(this);
  FCommands->SetParent(this);
  FCommands->SetAlign(alTop);
  FCommands->SetHeight(30);
  FCommands->SetCaption("");
  Integer left = 4;
  AddCommand("New", left, TNotifyEvent(this, &THostForm::NewClick));
  AddCommand("Open...", left, TNotifyEvent(this, &THostForm::OpenClick));
  AddCommand("Save", left, TNotifyEvent(this, &THostForm::SaveClick));
  AddCommand("Save As...", left, TNotifyEvent(this, &THostForm::SaveAsClick));
  AddCommand("Recent", left, TNotifyEvent(this, &THostForm::RecentClick));
  AddCommand("Edit", left, TNotifyEvent(this, &THostForm::EditClick));
  AddCommand("By Category", left, TNotifyEvent(this, &THostForm::CategoryClick))->SetGroupIndex(2);
  CommandButton("By Category")->SetAllowAllUp(true);
  AddCommand("About...", left, TNotifyEvent(this, &THostForm::AboutClick));

  FStatus = TPanel::Create(this);
  FStatus->SetParent(this);
  FStatus->SetAlign(alBottom);
  FStatus->SetHeight(22);
  FStatus->SetAlignment(taLeftJustify);
  FStatus->SetCaption("");
  FPalette = TComponentPalette::Create(this);
  FPalette->SetParent(this);
  FPalette->SetTop(FCommands->Height());
  FPalette->SetAlign(alTop);
  FPalette->OnChoose = [this](TClass cls) {
    FArmed = cls != nullptr;
    if (FSurface) FSurface->SetPlacingClass(cls);
  };
  // The chooser above the inspector, both in a pane at the left.
  auto* pane = TPanel::Create(this);
  pane->SetParent(this);
  pane->SetAlign(alLeft);
  pane->SetWidth(cInspectorWidth);
  pane->SetBevelOuter(bvNone);
  pane->SetCaption("");
  FChooser = TComponentChooser::Create(this);
  FChooser->SetParent(pane);
  FChooser->SetAlign(alTop);
  FChooser->OnError = [this](const String& message) { ShowError(message); };
  FInspector = TObjectInspector::Create(this);
  FInspector->SetParent(pane);
  FInspector->SetAlign(alClient);
  FInspector->OnError = [this](const String& message) { ShowError(message); };
  FSurfaceArea = TDesignSurface::Create(this);
  FSurfaceArea->SetParent(this);
  FSurfaceArea->SetAlign(alClient);
  FContextMenu = TPopupMenu::Create(this);
  FRecentMenu = TPopupMenu::Create(this);
  FEditMenu = TPopupMenu::Create(this);
  SetKeyPreview(true);
  LoadRecent();
  RefreshPalette();
  SetDesignWindowPlacer([this](TDesignWindow* window) { PlaceDesignWindow(window); });
  // Undo, redo and the file keys work from the design windows (the column editors) too.
  SetDesignHostKeys([this](Word key, TShiftState shift) { return HostShortCut(key, shift); });
  FPreviousOnShowHint = Application->OnShowHint;
  Application->OnShowHint = TShowHintEvent(this, &THostForm::ShowHintInStatus);
  // The inspector shows and sets the designed form's place in its file.
  SetFormPlaceHooks({[this](TPersistent* form, TPoint& place) {
                       if (!form || form != DesignedForm()) return false;
                       place = FilePlace();
                       return true;
                     },
                     [this](TPersistent* form, TPoint place) {
                       if (form && form == DesignedForm()) SetFilePlace(place);
                     }});
}

THostForm::~THostForm() = default;

void THostForm::BeforeDestruction() {
  SetDesignWindowPlacer(nullptr);
  SetFormPlaceHooks({});
  SetDesignHostKeys(nullptr);
  Application->OnShowHint = FPreviousOnShowHint;
  DropDesignedForm();
  inherited::BeforeDestruction();
}

void THostForm::DropDesignedForm() {
  vcl::Free(FMenuEditor);
  FMenuEditor = nullptr;
  // The inspector's editors point into the designed form: let them go before it.
  FInspector->SetSelection(nullptr, {});
  FChooser->SetSurface(nullptr);
  FSurfaceArea->SetForm(nullptr, {});
  FSurface.reset();
}

TSpeedButton* THostForm::AddCommand(const String& caption, Integer& left, const TNotifyEvent& onClick) {
  auto* b = TSpeedButton::Create(this);
  b->SetParent(FCommands);
  b->SetCaption(caption);
  b->SetFlat(true);
  const Integer width = 16 + static_cast<Integer>(caption.size()) * 7;
  b->SetBounds(left, 3, width, 24);
  b->OnClick = onClick;
  left += width + 2;
  return b;
}

TSpeedButton* THostForm::CommandButton(const String& caption) const {
  for (Integer i = 0; i < FCommands->ControlCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(FCommands->Controls(i)); b && b->Caption() == caption) return b;
  return nullptr;
}

void THostForm::SetStatus(const String& text) { FStatus->SetCaption(" " + text); }

String THostForm::Status() const { return Trim(FStatus->Caption()); }

void THostForm::RefreshPalette() { FPalette->Rebuild(); }

void THostForm::ShowHintInStatus(String& hint, bool& canShow, THintInfo& info) {
  if (FPreviousOnShowHint) FPreviousOnShowHint(hint, canShow, info);
  if (!hint.empty()) SetStatus(GetLongHint(hint));
}

void THostForm::ShowError(const String& message) { MessageDlg(message, mtError, {mbOK}, 0); }

String MessageNamingFile(const String& action, const String& fileName, const String& why) {
  // The file layer's errors begin by naming the file (or its temporary twin), quoted, then say
  // why: the message names it once, at its start, and goes on with the why.
  const size_t named = why.find(fileName);
  if (named == String::npos) return action + fileName + ": " + why;
  size_t end = named + fileName.size();
  if (named > 0 && why[named - 1] == '"') {
    const size_t quote = why.find('"', end);
    end = quote == String::npos ? why.size() : quote + 1;
  }
  while (end < why.size() && (why[end] == '.' || why[end] == ':' || why[end] == ' ')) ++end;
  const String rest = Trim(why.substr(end));
  return rest.empty() ? why : action + fileName + ": " + rest;
}

// ---- The designed form ------------------------------------------------------------------------------

void THostForm::PlaceDesignedForm() {
  TForm* form = DesignedForm();
  if (!form) return;
  FFilePlace = FilePlace();  // what the user changed of the place so far stays the file's
  // The form stands over the host as a window the host owns: clicks on the palette must not
  // bury it, and the design windows it opens (the editors of its components) come up over it.
  // The surface keeps it within itself, clear of the tools.
  SetWindowLong(form->Handle(), GWL_HWNDPARENT, static_cast<NativeInt>(Handle()));
  FSurfaceArea->HandleNeeded();
  FSurfaceArea->SetForm(form, TPoint(cSurfaceMargin, cSurfaceMargin));
  FShownPlace = FSurfaceArea->FormPlace();
  FSurface->HostPlacedForm();
  SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace {

// The control a design window edits: a collection editor's component, else the first selected
// object, or the control it belongs to (a column: its grid; a non-visual component: the form).
TControl* EditedControl(TDesignWindow* window, IDesigner* designer) {
  TPersistent* edited = nullptr;
  if (auto* collectionEditor = dynamic_cast<TCollectionEditor*>(window)) edited = collectionEditor->Component;
  if (!edited) {
    TDesignerSelections selection;
    designer->GetSelections(selection);
    if (selection.Count() > 0) edited = selection[0];
  }
  for (Integer depth = 0; edited && depth < 100; ++depth, edited = edited->GetOwner())
    if (auto* control = dynamic_cast<TControl*>(edited)) return control;
  return nullptr;
}

// Where a control of the designed form stands on the screen.
TRect ScreenRectOf(TControl* control) {
  if (!control->Parent()) return control->BoundsRect();
  const TPoint at = control->Parent()->ClientToScreen(control->BoundsRect().TopLeft());
  return Bounds(at.X, at.Y, control->Width(), control->Height());
}

}  // namespace

TRect THostForm::DesignWindowArea() {
  TRect area = Screen ? Screen->WorkAreaRect() : Desktop().WorkArea();
  if (!Visible() || !HandleAllocated()) return area;
  // Below the host's caption, its command bar and its palette: the close box, the commands and
  // the palette's tabs stay within reach.
  const Integer toolsBottom = ClientToScreen(TPoint(0, FPalette->Top() + FPalette->Height())).Y;
  if (Left() < area.Right && Left() + Width() > area.Left && toolsBottom > area.Top && toolsBottom < area.Bottom)
    area.Top = toolsBottom;
  // Beside the inspector (and the chooser above it): the wider of the two sides of it.
  TWinControl* pane = FInspector->Parent();
  const TPoint paneAt = pane->ClientToScreen(TPoint(0, 0));
  const TRect tools = Bounds(paneAt.X, paneAt.Y, pane->Width(), pane->Height());
  if (tools.Right > area.Left && tools.Left < area.Right && tools.Bottom > area.Top && tools.Top < area.Bottom) {
    if (area.Right - tools.Right >= tools.Left - area.Left)
      area.Left = std::max(area.Left, tools.Right);
    else
      area.Right = std::min(area.Right, tools.Left);
  }
  return area;
}

namespace {

bool Sizeable(TDesignWindow* window) {
  return window->BorderStyle() == bsSizeable || window->BorderStyle() == bsSizeToolWin;
}

// Gives the window the rectangle. A window of a fixed size made smaller than it is gets a frame
// that sizes: what no longer shows must stay within the user's reach.
void SetDesignWindowBounds(TDesignWindow* window, const TRect& r) {
  if (r == window->BoundsRect()) return;
  if (!Sizeable(window) && (r.Width() < window->Width() || r.Height() < window->Height()))
    window->SetBorderStyle(bsSizeable);
  window->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// The point of a window's caption that must stay in sight: its text, where a click brings it up.
TPoint CaptionGrip(TCustomForm* window) {
  return TPoint(window->Left() + 40, window->Top() + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
}

// The narrowest and lowest a design window is made to stand beside the others.
inline constexpr Integer cLeastDesignWidth = 240;
inline constexpr Integer cLeastDesignHeight = 200;

bool CoversAny(const TRect& r, const std::vector<TDesignWindow*>& windows) {
  TRect common;
  for (TDesignWindow* window : windows)
    if (IntersectRect(common, r, window->BoundsRect())) return true;
  return false;
}

// The free stretches of [from, to) that none of the spans covers.
std::vector<std::pair<Integer, Integer>> FreeStretches(Integer from, Integer to,
                                                       std::vector<std::pair<Integer, Integer>> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<Integer, Integer>> free;
  Integer at = from;
  for (const auto& [first, last] : spans) {
    if (first > at) free.emplace_back(at, std::min(first, to));
    at = std::max(at, last);
    if (at >= to) break;
  }
  if (at < to) free.emplace_back(at, to);
  return free;
}

// The largest part of the area none of the windows covers: a strip of its whole height beside
// them, or a band of its whole width above or below them, the one that shows the most of a
// window of the size.
TRect FreeRoom(const std::vector<TDesignWindow*>& windows, const TRect& area, TSize size) {
  std::vector<std::pair<Integer, Integer>> across, down;
  for (TDesignWindow* window : windows) {
    across.emplace_back(window->Left(), window->Left() + window->Width());
    down.emplace_back(window->Top(), window->Top() + window->Height());
  }
  std::vector<TRect> rooms;
  for (const auto& [left, right] : FreeStretches(area.Left, area.Right, across))
    rooms.push_back(TRect(left, area.Top, right, area.Bottom));
  for (const auto& [top, bottom] : FreeStretches(area.Top, area.Bottom, down))
    rooms.push_back(TRect(area.Left, top, area.Right, bottom));
  const auto shown = [&](const TRect& r) {
    return static_cast<Int64>(std::min(r.Width(), size.cx)) * std::min(r.Height(), size.cy);
  };
  TRect best;
  for (const TRect& r : rooms)
    if (shown(r) > shown(best)) best = r;
  return best;
}

// Room for the window beside the other design windows, none of them covered: where the free
// room is too small, the others give up the right part of the area, narrower but whole.
TRect MakeRoomBeside(TDesignWindow* window, const std::vector<TDesignWindow*>& others,
                                const TRect& area) {
  const TSize size(window->Width(), window->Height());
  const TRect room = FreeRoom(others, area, size);
  const Integer leastWidth = std::min(size.cx, cLeastDesignWidth), leastHeight = std::min(size.cy, cLeastDesignHeight);
  if (room.Width() >= leastWidth && room.Height() >= leastHeight) return room;
  const Integer width = std::min(size.cx, area.Width() / 2);
  const TRect strip(area.Right - width, area.Top, area.Right, area.Bottom);
  for (TDesignWindow* other : others) {
    TRect r = other->BoundsRect();
    if (r.Right <= strip.Left) continue;
    const Integer w = std::min(r.Width(), strip.Left - area.Left);
    r.Left = std::clamp(r.Left, area.Left, strip.Left - w);
    r.Right = r.Left + w;
    SetDesignWindowBounds(other, r);
  }
  return strip;
}

}  // namespace

void THostForm::FitDesignWindow(TDesignWindow* window, const TRect& area) {
  // Smaller where the area is: a window larger than it would hide the tools.
  const TRect r = Bounds(window->Left(), window->Top(), std::min(window->Width(), area.Width()),
                         std::min(window->Height(), area.Height()));
  SetDesignWindowBounds(window, KeptInside(r, area));
}

void THostForm::KeepDesignWindowsOnDesktop() {
  // A window another one resized to its own height stays within the area all the same.
  const TRect area = DesignWindowArea();
  for (HWND h : Desktop().TopLevelWindows())
    if (auto* window = dynamic_cast<TDesignWindow*>(FindControl(h)); window && window->Visible())
      FitDesignWindow(window, area);
}

void THostForm::PlaceDesignWindow(TDesignWindow* window) {
  KeepDesignWindowsOnDesktop();
  TForm* form = DesignedForm();
  if (!form || window->Designer() != FSurface->Designer() || window->PlaceKept()) return;
  TControl* edited = EditedControl(window, FSurface->Designer());
  if (!edited || (edited != form && !form->ContainsControl(edited))) return;
  // A window the IDE places leaves in sight what it edits, and the other design windows, as far
  // as the area lets it.
  const TRect area = DesignWindowArea();
  const TRect target = ScreenRectOf(edited);
  // What shows of the form: the surface hides the rest.
  TRect formShown;
  if (!IntersectRect(formShown, form->BoundsRect(), FSurfaceArea->ScreenArea())) formShown = TRect();
  std::vector<TRect> keepClear{formShown};
  std::vector<TDesignWindow*> others;
  for (HWND h : Desktop().TopLevelWindows())
    if (auto* other = dynamic_cast<TDesignWindow*>(FindControl(h)); other && other != window && other->Visible()) {
      others.push_back(other);
      keepClear.push_back(other->BoundsRect());
    }
  TRect covered;
  bool inTheWay = IntersectRect(covered, window->BoundsRect(), target);
  for (TDesignWindow* other : others)
    inTheWay = inTheWay || IntersectRect(covered, window->BoundsRect(), other->BoundsRect());
  if (inTheWay) {
    SetDesignWindowBounds(window, PlaceBeside(TSize(window->Width(), window->Height()), target, keepClear, area));
    FitDesignWindow(window, area);
  }
  // Design windows stand side by side, smaller where the area is: none covers another.
  if (CoversAny(window->BoundsRect(), others)) {
    const TRect room = MakeRoomBeside(window, others, area);
    const TSize size(std::min(window->Width(), room.Width()), std::min(window->Height(), room.Height()));
    // What the others leave of the edited control shows beside this one as far as it can.
    TRect left;
    if (!IntersectRect(left, target, room)) left = TRect();
    SetDesignWindowBounds(window, PlaceBeside(size, left, {formShown}, room));
  }
  // Where the windows cannot stand apart they stack: this one goes below the caption of any it
  // would hide, so that a click there brings that one up again.
  for (TDesignWindow* other : others)
    if (window->BoundsRect().Contains(CaptionGrip(other))) {
      const Integer below = other->Top() + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
      if (below >= area.Bottom - 100) continue;  // no room left below it
      const Integer height = std::min(window->Height(), area.Bottom - below);
      SetDesignWindowBounds(window, Bounds(window->Left(), below, window->Width(), height));
    }
}

void THostForm::Install(TForm* form, const String& fileName, const TFormFileRoot& root) {
  FFileRoot = root;
  DropDesignedForm();
  FSurface = std::make_unique<TFormDesigner>(form);
  FSurface->OnChange = [this](TSurfaceChange change) { SurfaceChanged(change); };
  FSurface->OnContextMenu = [this](TComponent* c, TPoint at) { ShowContextMenu(c, at); };
  FSurface->OnEditComponent = [this](TComponent* c) { EditComponent(c); };
  FSurface->OnHostKey = [this](Word key, TShiftState shift) {
    // The designed form stays open: Alt+F4 there closes the host.
    if (key == VK_F4 && shift.Contains(ssAlt)) {
      Close();
      return true;
    }
    return HostShortCut(key, shift);
  };
  FSurface->OnFrameDrag = [this](TRect& r, bool sizing) { FSurfaceArea->KeepOnSurface(r, sizing); };
  FSurface->OnBoundsChanged = [this] { FSurfaceArea->FormBoundsChanged(); };
  // Undo and redo count the form's places on the surface, whatever it was scrolled to since.
  FSurface->SetPlaceHooks({[this] { return FSurfaceArea->FormPlace(); },
                           [this](TPoint place) { FSurfaceArea->SetFormPlace(place); }});
  FSurface->OnPasteUnresolved = [this](const String& text) {
    SetStatus(text.substr(0, text.find(sLineBreak)));
    MessageDlg(text, mtWarning, {mbOK}, 0);
  };
  FSurface->OnWheel = [this](const TMsg& msg) {
    if (FSurfaceArea->HandleAllocated()) SendMessage(FSurfaceArea->Handle(), WM_MOUSEWHEEL, msg.wParam, msg.lParam);
  };
  FFileName = fileName;
  FFileStamp = {};
  FPalette->Release();
  FFilePlace = form->BoundsRect().TopLeft();
  FSavedPlace = FFilePlace;
  FChooser->SetSurface(FSurface.get());
  PlaceDesignedForm();
  if (Visible()) FSurface->ShowForm();
  FSurface->Designer()->SelectComponent(form);
  UpdateCaption();
}

void THostForm::SurfaceChanged(TSurfaceChange change) {
  if (change == scFormGone) FSurfaceArea->SetForm(nullptr, {});
  if (change == scFormGone || change == scRestoring) {
    // Nothing the inspector or a verb menu held is there any more.
    FInspector->SetSelection(nullptr, {});
    FChooser->SetSurface(nullptr);
    vcl::Free(FMenuEditor);
    FMenuEditor = nullptr;
    if (change == scRestoring) FChooser->SetSurface(FSurface.get());
    return;
  }
  FChooser->Refresh();
  if (change == scSelection) {
    // The class the palette armed was placed: its button's hint no longer says what a click does.
    if (FArmed && FSurface->PlacingClass() == nullptr) {
      FArmed = false;
      THintManager::CancelHint();
      SetStatus("");
    }
    FPalette->Release();
    TDesignerSelections selection;
    FSurface->Designer()->GetSelections(selection);
    FInspector->SetSelection(FSurface->Designer(), selection);
  } else {
    FInspector->RefreshValues();
  }
  UpdateCaption();
}

void THostForm::UpdateCaption() {
  String caption = "Varnix IDE";
  if (DesignedForm()) {
    caption += " - " + (FFileName.empty() ? FSurface->Root()->Name() : ExtractFileName(FFileName));
    if (FSurface->IsModified() || FormMoved()) caption += " *";
  }
  SetCaption(caption);
}

// ---- Component editors ---------------------------------------------------------------------------------

void THostForm::ShowContextMenu(TComponent* component, TPoint screenPoint) {
  FContextMenu->Items()->Clear();
  vcl::Free(FMenuEditor);
  FMenuEditor = nullptr;
  if (!component || component == DesignedForm()) return;
  // The editor stays while its menu items may still run a verb.
  FMenuEditor = GetComponentEditor(component, FSurface->Designer());
  AddVerbsToMenu(FMenuEditor, FContextMenu->Items(), FContextMenu);
  // What a verb changes, a dialog and all, is one step to undo.
  for (Integer i = 0; i < FContextMenu->Items()->Count(); ++i) {
    TMenuItem* item = FContextMenu->Items()->Items(i);
    item->OnClick = [this, verb = item->OnClick](TObject* sender) {
      TFormDesigner* surface = FSurface.get();
      surface->BeginChange();
      auto end = Finally([this, surface] {
        if (FSurface.get() == surface) surface->EndChange();
      });
      verb(sender);
    };
  }
  // Every control can be put over or under its neighbours.
  if (Is<TControl>(component)) {
    if (FContextMenu->Items()->Count() > 0) AddMenuItem(FContextMenu->Items(), cLineCaption, "", nullptr);
    AddEditItems(FContextMenu->Items(), false);
  }
  if (FContextMenu->Items()->Count() > 0) FContextMenu->Popup(screenPoint.X, screenPoint.Y);
}

void THostForm::EditComponent(TComponent* component) {
  TComponentEditor* editor = GetComponentEditor(component, FSurface->Designer());
  auto release = Finally([editor] { editor->Free(); });
  FSurface->BeginChange();
  TFormDesigner* surface = FSurface.get();
  auto end = Finally([this, surface] {
    if (FSurface.get() == surface) surface->EndChange();
  });
  try {
    editor->Edit();
    KeepDesignWindowsOnDesktop();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    ShowError(e.Message());
  }
  FInspector->RefreshValues();
}

// ---- Files -------------------------------------------------------------------------------------------------

bool THostForm::FormMoved() const { return DesignedForm() && FilePlace() != FSavedPlace; }

void THostForm::SetFilePlace(TPoint place) {
  // The form stays where the surface shows it, beside the host's tools: a move the user made
  // since it was placed is now part of the place given.
  FFilePlace = place;
  FShownPlace = FSurfaceArea->FormPlace();
  UpdateCaption();
}

TPoint THostForm::FilePlace() const {
  TForm* form = DesignedForm();
  if (!form || FSurfaceArea->Form() != form) return FFilePlace;
  // Where the surface shows the form is no place of the file's: a move of it on the surface
  // moves the file's place as far.
  return FFilePlace + (FSurfaceArea->FormPlace() - FShownPlace);
}

String THostForm::FormText() {
  TForm* form = FSurface->Root();
  const TPoint place = FilePlace();
  const TRect shown = form->BoundsRect();
  if (place == shown.TopLeft()) return ComponentToText(form);
  // For as long as the text is written: the surface keeps the form where it stands.
  FSurfaceArea->SetHeld(true);
  form->SetBounds(place.X, place.Y, shown.Width(), shown.Height());
  auto back = Finally([&] {
    form->SetBounds(shown.Left, shown.Top, shown.Width(), shown.Height());
    FSurfaceArea->SetHeld(false);
  });
  return ComponentToText(form);
}

bool THostForm::CloseQueryForm() {
  // A value typed into the inspector and not entered yet belongs to the form being closed.
  if (!FInspector->CommitPending()) return false;
  if (!DesignedForm() || (!FSurface->IsModified() && !FormMoved())) return true;
  const String name = FFileName.empty() ? FSurface->Root()->Name() : ExtractFileName(FFileName);
  switch (MessageDlg("Save changes to " + name + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    case mrYes: return SaveForm();
    case mrNo: return true;
    default: return false;
  }
}

bool THostForm::CloseQuery() { return inherited::CloseQuery() && CloseQueryForm(); }

// A click on the designed form or a design window leaves the host, and with it the inspector's
// edit: what was typed there is set as the user leaves (a refused value shows why and stays).
void THostForm::Deactivate() {
  inherited::Deactivate();
  if (FInspector) FInspector->CommitPending();
}

bool THostForm::NewForm() {
  if (!CloseQueryForm()) return false;
  auto* form = CreateNew<TForm>(nullptr);
  form->SetName("Form1");
  form->SetCaption("Form1");
  form->SetBounds(0, 0, 480, 360);
  Install(form, "", {});
  return true;
}

bool THostForm::OpenForm(const String& fileName) {
  if (!CloseQueryForm()) return false;
  // The file is read into a form of its own first: a file that cannot be read leaves the open
  // form as it was.
  TForm* form = nullptr;
  TFormFileRoot root;
  TFileStamp stamp;
  try {
    bool hadBom = false;
    String text = detail::ReadTextFile(fileName, hadBom);
    stamp = TFileStamp::Of(fileName);
    root = ReadFormFileRoot(text);
    form = CreateNew<TForm>(nullptr);
    // The program's form class is not the host's: the form is read as a TForm, in design mode,
    // so that the handler names it cannot bind are kept and written back.
    form->SetDesigning(true);
    ReadComponentFromText(WithRootClass(std::move(text), TForm::StaticClass()->ClassName()), form);
  } catch (const Exception& e) {
    vcl::Free(form);
    ShowError(MessageNamingFile("Cannot open ", fileName, e.Message()));
    return false;
  }
  Install(form, fileName, root);
  FFileStamp = stamp;
  AddRecent(fileName);
  return true;
}

String THostForm::DialogFolder() const {
  const String file = !FFileName.empty() ? FFileName : !FRecent.empty() ? FRecent.front() : String();
  return file.empty() ? String() : ExtractFileDir(file);
}

bool THostForm::SaveForm() {
  if (!FInspector->CommitPending()) return false;
  if (FFileName.empty()) {
    auto* dialog = TSaveDialog::Create(this);
    auto release = Finally([dialog] { dialog->Free(); });
    dialog->SetFilter(cFormFileFilter);
    dialog->SetDefaultExt("dfm");
    dialog->SetInitialDir(DialogFolder());
    if (DesignedForm()) dialog->SetFileName(DesignedForm()->Name() + ".dfm");
    dialog->SetOptions(dialog->Options() + ofOverwritePrompt + ofPathMustExist);
    if (!dialog->Execute()) return false;
    return SaveFormAs(dialog->FileName());
  }
  return SaveFormAs(FFileName);
}

bool THostForm::SaveFormAs(const String& fileName) {
  if (!DesignedForm()) return false;
  if (!MayOverwrite(fileName)) return false;
  try {
    // A temporary file renamed over the old one: a failed save leaves the old file whole.
    SaveFileWhole(fileName, WithLfLineEnds(WithRootClass(FormText(), FormClass())));
  } catch (const Exception& e) {
    // The file layer's errors name the file already; the others get it here, once.
    ShowError(MessageNamingFile("Cannot save ", fileName, e.Message()));
    return false;
  }
  FFileName = fileName;
  FFileStamp = TFileStamp::Of(fileName);
  FFileRoot = {FSurface->Root()->Name(), FormClass()};
  FFilePlace = FilePlace();
  FSavedPlace = FFilePlace;
  FShownPlace = FSurfaceArea->FormPlace();
  FSurface->SetModified(false);
  AddRecent(fileName);
  UpdateCaption();
  return true;
}

bool THostForm::MayOverwrite(const String& fileName) {
  // Another file is asked about by the save dialog; a file gone meanwhile is written anew. The
  // form's own file may be named otherwise (a relative name, a link): it is the same file.
  std::error_code error;
  if (!FFileStamp.Exists || !std::filesystem::equivalent(fileName, FFileName, error)) return true;
  const TFileStamp now = TFileStamp::Of(fileName);
  if (!now.Exists || now == FFileStamp) return true;
  return MessageDlg(ExtractFileName(fileName) + " was changed on disk since it was opened or saved here. Overwrite it?",
                    mtWarning, {mbYes, mbNo}, 0) == mrYes;
}

String THostForm::FormClass() const {
  return DesignedForm() ? FormClassFor(DesignedForm()->Name(), FFileRoot) : String();
}

void THostForm::AddRecent(const String& fileName) {
  std::erase(FRecent, fileName);
  FRecent.insert(FRecent.begin(), fileName);
  if (FRecent.size() > cRecentFileCount) FRecent.resize(cRecentFileCount);
  AddRecentFolder(ExtractFileDir(fileName));
  SaveRecent();
}

void THostForm::LoadRecent() {
  FRecent.clear();
  auto* reg = TRegistry::Create();
  auto release = Finally([reg] { reg->Free(); });
  if (!reg->OpenKeyReadOnly(BaseRegistryKey() + cRecentFilesKey)) return;
  for (size_t i = 1; i <= cRecentFileCount; ++i) {
    const String name = "File" + std::to_string(i);
    if (reg->ValueExists(name)) FRecent.push_back(reg->ReadString(name));
  }
  // The file dialogs offer the folders of the recent files, the most recent first.
  for (auto file = FRecent.rbegin(); file != FRecent.rend(); ++file)
    AddRecentFolder(ExtractFileDir(*file));
}

void THostForm::SaveRecent() {
  auto* reg = TRegistry::Create();
  auto release = Finally([reg] { reg->Free(); });
  if (!reg->OpenKey(BaseRegistryKey() + cRecentFilesKey, true)) return;
  for (size_t i = 1; i <= cRecentFileCount; ++i) {
    const String name = "File" + std::to_string(i);
    if (i <= FRecent.size()) reg->WriteString(name, FRecent[i - 1]);
    else reg->DeleteValue(name);
  }
}

// ---- About --------------------------------------------------------------------------------------------------

String THostForm::AboutText() const {
  String text = "Varnix IDE, the design host of the Varnix Components.";
  if (TAboutBoxServices* about = AboutBoxServices())
    for (const auto& entry : about->Entries()) text += "\n\n" + entry.Title + "\n" + entry.Description;
  return text;
}

void THostForm::ShowAbout() { MessageDlg(AboutText(), mtInformation, {mbOK}, 0); }

// ---- Commands --------------------------------------------------------------------------------------------------

void THostForm::NewClick(TObject*) { NewForm(); }

void THostForm::OpenClick(TObject*) {
  auto* dialog = TOpenDialog::Create(this);
  auto release = Finally([dialog] { dialog->Free(); });
  dialog->SetFilter(cFormFileFilter);
  dialog->SetInitialDir(DialogFolder());
  if (dialog->Execute()) OpenForm(dialog->FileName());
}

void THostForm::SaveClick(TObject*) { SaveForm(); }

void THostForm::SaveAsClick(TObject*) {
  const String keep = FFileName;
  FFileName.clear();
  if (!SaveForm()) FFileName = keep;
}

void THostForm::RecentClick(TObject*) {
  FRecentMenu->Items()->Clear();
  for (const String& file : FRecent) {
    auto* item = TMenuItem::Create(FRecentMenu);
    item->SetCaption(file);
    item->OnClick = TNotifyEvent(this, &THostForm::RecentItemClick);
    FRecentMenu->Items()->Add(item);
  }
  TSpeedButton* b = CommandButton("Recent");
  const TPoint at = b->ClientToScreen(TPoint(0, b->Height()));
  if (!FRecent.empty()) FRecentMenu->Popup(at.X, at.Y);
}

void THostForm::RecentItemClick(TObject* sender) { OpenForm(static_cast<TMenuItem*>(sender)->Caption()); }

void THostForm::CategoryClick(TObject*) { FInspector->SetByCategory(CommandButton("By Category")->Down()); }

void THostForm::AboutClick(TObject*) { ShowAbout(); }

// ---- Edit ---------------------------------------------------------------------------------------------------------

TMenuItem* THostForm::AddMenuItem(TMenuItem* parent, const String& caption, const String& shortCut,
                                  std::function<void()> action, bool enabled) {
  auto* item = TMenuItem::Create(parent->Owner());
  item->SetCaption(caption);
  if (!shortCut.empty()) item->SetShortCut(TextToShortCut(shortCut));
  item->SetEnabled(enabled);
  if (action) item->OnClick = [action](TObject*) { action(); };
  parent->Add(item);
  return item;
}

void THostForm::AddEditItems(TMenuItem* parent, bool all) {
  TFormDesigner* surface = DesignedForm() ? FSurface.get() : nullptr;
  bool selected = false;
  bool controls = false;
  if (surface)
    for (TComponent* c : surface->SelectedComponents()) {
      selected = selected || c != surface->Root();
      controls = controls || (c != surface->Root() && Is<TControl>(c));
    }
  if (all) {
    AddMenuItem(parent, "&Undo", "Ctrl+Z", [this] { Undo(); }, surface && surface->CanUndo());
    AddMenuItem(parent, "&Redo", "Ctrl+Y", [this] { Redo(); }, surface && surface->CanRedo());
    AddMenuItem(parent, cLineCaption, "", nullptr);
    AddMenuItem(parent, "Cu&t", "Ctrl+X", [this] { FSurface->CutSelection(); }, selected);
    AddMenuItem(parent, "&Copy", "Ctrl+C", [this] { FSurface->CopySelection(); }, selected);
    AddMenuItem(parent, "&Paste", "Ctrl+V", [this] {
      try {
        FSurface->PasteFromClipboard();
      } catch (const Exception& e) {
        ShowError(e.Message());
      }
    }, surface != nullptr);
    AddMenuItem(parent, "&Delete", "Del", [this] { FSurface->DeleteSelection(); }, selected);
    AddMenuItem(parent, cLineCaption, "", nullptr);
  }
  AddMenuItem(parent, "Bring to &Front", "", [this] { FSurface->BringSelectionToFront(); }, controls);
  AddMenuItem(parent, "Send to &Back", "", [this] { FSurface->SendSelectionToBack(); }, controls);
}

void THostForm::EditClick(TObject*) {
  FEditMenu->Items()->Clear();
  AddEditItems(FEditMenu->Items(), true);
  TSpeedButton* b = CommandButton("Edit");
  const TPoint at = b->ClientToScreen(TPoint(0, b->Height()));
  FEditMenu->Popup(at.X, at.Y);
}

void THostForm::Undo() {
  if (!DesignedForm() || !FInspector->CommitPending()) return;
  try {
    FSurface->Undo();
  } catch (const Exception& e) {
    ShowError("Cannot undo: " + e.Message());
  }
}

void THostForm::Redo() {
  if (!DesignedForm() || !FInspector->CommitPending()) return;
  try {
    FSurface->Redo();
  } catch (const Exception& e) {
    ShowError("Cannot redo: " + e.Message());
  }
}

bool THostForm::TypingText() const {
  TWinControl* focused = FindControl(GetFocus());
  if (!focused) return false;
  if (focused == FInspector->InplaceEdit()) return FInspector->IsTyping();
  if (auto* combo = dynamic_cast<TCustomComboBox*>(focused)) return combo->Style() == csDropDown || combo->Style() == csSimple;
  return focused == FChooser || FChooser->ContainsControl(focused) || Is<TCustomEdit>(focused);
}

bool THostForm::HostShortCut(Word key, TShiftState shift) {
  if (!shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
  const bool withShift = shift.Contains(ssShift);
  switch (key) {
    case 'N': if (withShift) return false; NewForm(); return true;
    case 'O': if (withShift) return false; OpenClick(nullptr); return true;
    case 'S': withShift ? SaveAsClick(nullptr) : SaveClick(nullptr); return true;
    default: break;
  }
  if (!DesignedForm() || TypingText()) return false;
  switch (key) {
    case 'Z': withShift ? Redo() : Undo(); return true;
    case 'Y': if (withShift) return false; Redo(); return true;
    default: return false;
  }
}

void THostForm::WndProc(TMessage& message) {
  inherited::WndProc(message);
  // The host moved on the screen: the form goes with its surface.
  if (message.Msg == WM_MOVE && FSurfaceArea) FSurfaceArea->FollowSurface();
}

void THostForm::KeyDown(Word& key, TShiftState shift) {
  if (HostShortCut(key, shift)) {
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

}  // namespace vnide
