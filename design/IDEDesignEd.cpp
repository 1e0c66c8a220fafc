/*
 * Runs the toolbar designer windows that edit one component of the IDE's form designer.
 * ShowVkDesignerClass reuses an open window for the same designer and component, or creates,
 * names, restores and shows a new one. Each window keeps its layout and tab orders in a registry
 * section named after its class. It mirrors its property list's selection into the IDE and closes
 * itself through CloseEditor when its designer or component goes away. A process-wide list of open
 * windows is filled in FormCreate and emptied in FormDestroy and BeforeDestruction. While active,
 * a window routes hints to its status bar.
 */
#include "design/IDEDesignEd.h"

#include <algorithm>

#include "design/PropItem.h"
#include "design/PropList.h"
#include "platform/ide/IdeImageList.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Registry.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"

using namespace vcl;

namespace IDEDesignEd {

namespace {

// A function-local static, created on first use.
std::vector<TVkDesigner*>& OpenWindows() {
  static std::vector<TVkDesigner*> windows;
  return windows;
}

// A registry value that cannot be read counts as missing.
template <class T, class F>
T ReadOr(F read, T fallback) {
  try {
    return read();
  } catch (const Exception&) {
    return fallback;
  }
}

// The item bound to the control in the list or any list below it.
IDEPropList::TPropItem* FindItemInTree(TPropList* list, TWinControl* control) {
  // Searches depth first: the list's own items, then each sub-list in order.
  if (IDEPropList::TPropItem* item = list->FindItem(control)) return item;
  for (Integer i = 0; i < list->ListCount(); ++i)
    if (IDEPropList::TPropItem* item = FindItemInTree(list->Lists(i), control)) return item;
  return nullptr;
}

// A null form leaves the window where it is.
void PlaceBeside(TVkDesigner* window, TForm* form) {
  if (!form) return;
  window->SetPlaceKept(false);  // beside the form, whatever place was stored
  window->SetTop(form->Top());
  window->SetLeft(form->Left() + form->Width());
  // The form is made as tall as the window beside it.
  form->SetHeight(window->Height());
}

}  // namespace

void TVkDesigner::BeforeDestruction() {
  // Destroyed while active (closed from the IDE, freed with the application): the application's
  // hint handler must not keep pointing at this window.
  RestoreHintHandler();
  // Erasing a pointer that is no longer listed does nothing, so removing it here and in
  // FormDestroy is harmless.
  std::erase(OpenWindows(), this);
  inherited::BeforeDestruction();
}

// ---- Creation and state -------------------------------------------------------------------------

void TVkDesigner::SetFormCaption() { SetCaption((Component ? Component->Name() : String()) + " Designer"); }

// Hook for subclasses to build PropList. Here none is made, so every PropList check below skips
// its work.
void TVkDesigner::CreatePropList() {}

String TVkDesigner::GetRegKey() {
  const String base = Designer() ? Designer()->GetBaseRegKey() : BaseRegistryKey();
  // The suffix is appended to the designer's base key, or to the IDE's when no designer is set.
  return base + "\\Property Editors\\Varnix Designer";
}

void TVkDesigner::ReadFormState() {
  TRegistryIniFile* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  const String section = ClassName();
  // Values that are missing or unreadable keep the window's current ones.
  auto readInt = [&](const char* ident, Integer fallback) {
    return ReadOr([&] { return ini->ReadInteger(section, ident, fallback); }, fallback);
  };
  auto readBool = [&](const char* ident, bool fallback) {
    return ReadOr([&] { return ini->ReadBool(section, ident, fallback); }, fallback);
  };
  SetTop(readInt("Top", Top()));
  SetLeft(readInt("Left", Left()));
  // A stored Top or Left marks the place as kept; Width and Height are saved but not read back
  // here.
  SetPlaceKept(ReadOr([&] { return ini->ValueExists(section, "Top") || ini->ValueExists(section, "Left"); }, false));
  // The splitter is put right under the toolbar and shown only when the toolbar is.
  Splitter1->SetTop(ToolBar1->Top() + ToolBar1->Height());
  ToolBar1->SetVisible(readBool("Toolbar", true));
  Splitter1->SetVisible(ToolBar1->Visible());
  SetLargeButtons(readBool("LargeButtons", false));
  StatusBar1->SetVisible(readBool("StatusBar", true));
  EnableAllCmd->SetChecked(readBool("EnableAll", false));
  SaveTabsCmd->SetChecked(readBool("SaveTabs", false));
}

void TVkDesigner::SaveFormState() {
  TRegistryIniFile* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  const String section = ClassName();
  // Erasing the section also drops the tab orders SaveTabsOrder writes under the same class-named
  // section, so those must be written after this call.
  ini->EraseSection(section);
  ini->WriteInteger(section, "Top", Top());
  ini->WriteInteger(section, "Left", Left());
  ini->WriteInteger(section, "Width", Width());
  ini->WriteInteger(section, "Height", Height());
  ini->WriteBool(section, "LargeButtons", LargeButtons());
  ini->WriteBool(section, "Toolbar", ToolBar1->Visible());
  ini->WriteBool(section, "StatusBar", StatusBar1->Visible());
  ini->WriteBool(section, "EnableAll", EnableAllCmd->Checked());
  ini->WriteBool(section, "SaveTabs", SaveTabsCmd->Checked());
}

void TVkDesigner::SaveTabsOrder(const String& ident, TPageControl* pageControl) {
  TRegistryIniFile* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  // With no pages, the stored order is deleted instead of written.
  if (!pageControl || pageControl->PageCount() == 0) {
    ini->DeleteKey(ClassName(), ident);
    return;
  }
  // Format: the active page's name, then every page name, separated by ";". Active "B" over pages
  // A and B gives "B;A;B"; with no active page the first field is empty.
  String value = pageControl->ActivePage() ? pageControl->ActivePage()->Name() : String();
  for (Integer i = 0; i < pageControl->PageCount(); ++i) value += ";" + pageControl->Pages(i)->Name();
  ini->WriteString(ClassName(), ident, value);
}

void TVkDesigner::ReadTabsOrder(const String& ident, TPageControl* pageControl) {
  if (!pageControl || pageControl->PageCount() == 0) return;
  TRegistryIniFile* ini = TRegistryIniFile::Create(GetRegKey());
  auto freeIni = Finally([&] { ini->Free(); });
  const String value = ReadOr([&] { return ini->ReadString(ClassName(), ident, ""); }, String());
  if (value.empty()) return;
  // Only a sheet owned by this form and belonging to this page control counts; other names resolve
  // to null.
  auto sheetNamed = [&](const String& name) -> TTabSheet* {
    auto* sheet = dynamic_cast<TTabSheet*>(FindComponent(name));
    return sheet && sheet->PageControl() == pageControl ? sheet : nullptr;
  };
  size_t start = 0;
  size_t end = value.find(';');
  // The first field names the active page; a value without ";" sets only that.
  const String active = value.substr(0, end);
  Integer index = 0;
  while (end != String::npos) {
    start = end + 1;
    end = value.find(';', start);
    const String name = value.substr(start, end == String::npos ? String::npos : end - start);
    // Names that match no sheet are skipped without taking an index. "B;X;B;A" places B at 0 and A
    // at 1, then makes B active.
    if (TTabSheet* sheet = sheetNamed(name)) sheet->SetPageIndex(index++);
  }
  if (TTabSheet* sheet = sheetNamed(active)) pageControl->SetActivePage(sheet);
}

// ---- Selection and loading ------------------------------------------------------------------------

void TVkDesigner::SetSelection() {
  // Only an active window with a designer that is not closing pushes its selection to the IDE.
  if (!PropList || !IsActive() || !Designer() || FClosing) return;
  TPersistent* selected = PropList->SelectedItem();
  if (!selected) return;
  // A component is selected directly; any other persistent goes through a one-item selection list.
  if (auto* component = dynamic_cast<TComponent*>(selected)) {
    Designer()->SelectComponent(component);
    return;
  }
  TDesignerSelections list = CreateSelectionList();
  list.Add(selected);
  Designer()->SetSelections(list);
}

void TVkDesigner::UpdatePropList() {
  if (!PropList || FClosing) return;
  PropList->LoadActiveList();
  SetSelection();
}

void TVkDesigner::Activated() {
  if (FClosing || !Designer()) return;
  Designer()->Activate();
  SetSelection();
}

void TVkDesigner::CloseEditor() {
  if (FClosing) return;
  // Set first so that notifications arriving while the window closes return early.
  FClosing = true;
  // Cleared before Close, so FormClose does not reselect it.
  Component = nullptr;
  FreeAndNil(PropList);
  Close();
}

// ---- Notifications --------------------------------------------------------------------------------

void TVkDesigner::DesignerClosed(IDesigner* designer, bool goingDormant) {
  // Only a window attached to the closing designer closes.
  if (designer == Designer()) CloseEditor();
  inherited::DesignerClosed(designer, goingDormant);
}

void TVkDesigner::ItemDeleted(IDesigner* designer, TPersistent* item) {
  inherited::ItemDeleted(designer, item);
  if (!item || FClosing) return;
  // The window closes when its component is gone, is being destroyed, or is the deleted item
  // itself. Otherwise only the list drops the item.
  if (!Component || Component->ComponentState().Contains(csDestroying) || item == Component) {
    CloseEditor();
    return;
  }
  if (PropList) PropList->ItemDeleted(item);
}

TVkDesigner::TReopen TVkDesigner::Reopener() {
  // Null means there is nothing to reopen.
  if (!Component || FClosing) return nullptr;
  const String name = Component->Name();
  const Integer index = Component->ComponentIndex();
  const TClass componentClass = Component->ClassType();
  const TClass cls = ClassType();
  const TRect bounds = BoundsRect();
  // Everything is captured by value, so the closure can outlive this window.
  return [name, index, componentClass, cls, bounds, view = KeptView()](IDesigner* designer, TComponent* root) {
    // By name; a step that renamed the component is found by its place among the form's.
    TComponent* component = root->FindComponent(name);
    if (!component && index >= 0 && index < root->ComponentCount() &&
        root->Components(index)->ClassType() == componentClass)
      component = root->Components(index);
    if (!component) return;
    // Passing no form skips PlaceBeside, and the saved bounds are put back right after.
    TVkDesigner* window = ShowVkDesignerClass(designer, component, cls, nullptr);
    window->SetBoundsRect(bounds);
    if (view) view(window);
  };
}

void TVkDesigner::ItemsModified(IDesigner* designer) {
  inherited::ItemsModified(designer);
  // The component may have a new name.
  if (designer == Designer() && !FClosing) SetFormCaption();
  // Runs for every designer's change; only the caption update is limited to this window's
  // designer.
  UpdatePropList();
}

// ---- Form events ------------------------------------------------------------------------------------

void TVkDesigner::FormCreate(TObject* sender) {
  // Calls the base handler explicitly before registering the window in the open list.
  TToolbarDesignWindow::FormCreate(sender);
  SetPopupMode(pmExplicit);
  OpenWindows().push_back(this);
}

void TVkDesigner::FormShow(TObject*) { MakeFullyVisible(); }

void TVkDesigner::FormClose(TObject*, TCloseAction& action) {
  // Hands the IDE's selection back to the edited component before saving and freeing the window.
  if (Component && Designer()) Designer()->SelectComponent(Component);
  SaveFormState();
  action = caFree;
}

void TVkDesigner::FormDestroy(TObject*) {
  FreeAndNil(PropList);
  std::erase(OpenWindows(), this);
}

void TVkDesigner::FormActivate(TObject*) {
  // The flag keeps a second activation from saving this window's own handler as the previous one.
  if (!Application || FHintInstalled) return;
  FOnShowHint = Application->OnShowHint;
  Application->OnShowHint = TShowHintEvent(this, &TVkDesigner::FormShowHint);
  FHintInstalled = true;
}

IDEPropList::TPropItem* TVkDesigner::FocusedItem() {
  if (!PropList || FClosing) return nullptr;
  // Walks from the focused control up to the form and returns the first one bound to any item in
  // the list tree.
  for (TWinControl* control = ActiveControl(); control && control != this; control = control->Parent())
    if (IDEPropList::TPropItem* item = FindItemInTree(PropList, control)) return item;
  return nullptr;
}

bool TVkDesigner::CloseQuery() {
  if (!inherited::CloseQuery()) return false;
  IDEPropList::TPropItem* item = FocusedItem();
  if (!item) return true;
  try {
    item->CommitPending();
    return true;
  } catch (const EAbort&) {
    // EAbort passes through unchanged, without the question.
    throw;
  } catch (const Exception& e) {
    // One box: while it asks, leaving the window writes nothing (that would report the refusal
    // again and put the old value over the typed one, which No keeps for a second try).
    FAskingToClose = true;
    auto asked = Finally([this] { FAskingToClose = false; });
    // No keeps the window open with the typed text intact.
    if (MessageDlg(e.Message() + "\n\nClose the designer and lose the value typed?", mtConfirmation, {mbYes, mbNo},
                   0) != mrYes)
      return false;
    // Closing without it: the box shows the property's value, so nothing writes it on the way out.
    item->LoadEditControl();
    return true;
  }
}

void TVkDesigner::FormDeactivate(TObject*) {
  // Going to another window leaves the box as Tab does: what was typed is written. A list that
  // drops down is the box itself. The box asking whether to close is no other window.
  if (IDEPropList::TPropItem* item = FAskingToClose ? nullptr : FocusedItem()) {
    auto* combo = dynamic_cast<TCustomComboBox*>(item->EditControl());
    // An open drop-down still belongs to the box, so nothing is written then.
    if (!combo || !combo->DroppedDown()) item->TrySave([item] { item->CommitPending(); });
  }
  if (StatusBar1) StatusBar1->SetSimpleText("");
  RestoreHintHandler();
}

void TVkDesigner::RestoreHintHandler() {
  // Safe to call repeatedly; only the first call after installing puts the saved handler back.
  if (!FHintInstalled) return;
  FHintInstalled = false;
  if (Application) Application->OnShowHint = FOnShowHint;
  FOnShowHint = nullptr;
}

void TVkDesigner::FormShowHint(String& hintStr, bool& canShow, THintInfo& hintInfo) {
  TControl* control = hintInfo.HintControl;
  // Hints for controls on other forms are left as they are.
  if (!control || GetParentForm(control) != this) return;
  if (StatusBar1) StatusBar1->SetSimpleText(GetLongHint(hintStr));
  // The tool bar's buttons show their tool tips as well; the rows' hints go to the bar only.
  if (!dynamic_cast<TToolButton*>(control)) canShow = false;
}

// ---- Commands -----------------------------------------------------------------------------------------

Integer TVkDesigner::CalcHeight(Integer panelHeight) {
  // The panel's height plus each visible bar: with a 200-pixel panel, a visible 30-pixel toolbar
  // and 3-pixel splitter, and a hidden status bar, the result is 233.
  Integer height = panelHeight;
  for (TControl* bar : {static_cast<TControl*>(ToolBar1), static_cast<TControl*>(Splitter1),
                        static_cast<TControl*>(StatusBar1)})
    if (bar && bar->Visible()) height += bar->Height();
  return height;
}

void TVkDesigner::ToolBarCmdExecute(TObject* sender) {
  // The panel's height is read before the toggle, so the client height changes while the panel
  // keeps its size.
  const Integer panelHeight = Panel1->Height();
  ToolbarCmdExecute(sender);
  SetClientHeight(CalcHeight(panelHeight));
}

void TVkDesigner::TextLabelsCmdExecute(TObject* sender) {
  const Integer panelHeight = Panel1->Height();
  TToolbarDesignWindow::TextLabelsCmdExecute(sender);
  SetClientHeight(CalcHeight(panelHeight));
}

void TVkDesigner::StatusBarCmdExecute(TObject*) {
  const Integer panelHeight = Panel1->Height();
  // The check still shows the old state, so a checked bar is hidden; StatusBarCmdUpdate then syncs
  // the check with the bar's visibility.
  StatusBar1->SetVisible(!StatusBarCmd->Checked());
  SetClientHeight(CalcHeight(panelHeight));
}

void TVkDesigner::StatusBarCmdUpdate(TObject*) { StatusBarCmd->SetChecked(StatusBar1->Visible()); }

void TVkDesigner::EnableAllCmdExecute(TObject*) {
  // The check toggles even without a list, so the setting is still saved.
  EnableAllCmd->SetChecked(!EnableAllCmd->Checked());
  if (!PropList) return;
  PropList->SetAllEnabled(EnableAllCmd->Checked());
  UpdatePropList();
}

// Only the check changes here; it is written to the registry in SaveFormState.
void TVkDesigner::SaveTabsCmdExecute(TObject*) { SaveTabsCmd->SetChecked(!SaveTabsCmd->Checked()); }

// ---- Tab dragging -------------------------------------------------------------------------------------

void TVkDesigner::PageControlMouseDown(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
  // Not immediate: the drag starts only once the mouse moves, so a plain click still selects the
  // tab.
  if (auto* pages = dynamic_cast<TPageControl*>(sender)) pages->BeginDrag(false);
}

void TVkDesigner::PageControlDragOver(TObject* sender, TObject* source, Integer, Integer, TDragState, bool& accept) {
  // Only tabs dragged within the same page control are accepted.
  accept = dynamic_cast<TPageControl*>(sender) && source == sender;
}

void TVkDesigner::PageControlDragDrop(TObject* sender, TObject*, Integer x, Integer y) {
  auto* pages = dynamic_cast<TPageControl*>(sender);
  if (!pages || !pages->ActivePage()) return;
  for (Integer tab = 0; tab < pages->TabCount(); ++tab)
    if (pages->TabRect(tab).Contains(TPoint(x, y))) {
      // Tab indices can differ from page indices when some tabs are hidden, so the sheet's page
      // index is used. Dropping the active page 0 onto the tab of page 2 moves it to index 2 and
      // shifts the others down.
      const Integer index = pages->TabSheet(tab)->PageIndex();
      if (index != pages->ActivePage()->PageIndex()) pages->ActivePage()->SetPageIndex(index);
      return;
    }
}

// ---- Opening --------------------------------------------------------------------------------------------

TVkDesigner* ShowVkDesignerClass(IDesigner* designer, TComponent* component, TVkDesignerClass designerClass,
                                 TForm* form) {
  // A window for the same designer and component is reused unless it is closing.
  for (TVkDesigner* open : OpenWindows())
    if (open->Designer() == designer && open->Component == component && !open->Closing()) {
      PlaceBeside(open, form);
      open->Show();
      open->BringToFront();
      return open;
    }
  TClass cls = designerClass ? designerClass : TVkDesigner::StaticClass();
  if (!cls->InheritsFrom(TVkDesigner::StaticClass()))
    throw EInvalidOperation(cls->ClassName() + " is not a designer window");
  // Made without an owner, then given to the application under a name of its own: every window
  // of a class reads the same stored form, and with it the same name.
  auto* window = cls->Create<TVkDesigner>(nullptr);
  try {
    if (Application) {
      const String base = window->Name();
      String name = base;
      // Adds "_2", "_3" and so on until the name is unused in the application: "Name" becomes
      // "Name_2" when "Name" is taken.
      for (Integer n = 2; Application->FindComponent(name); ++n) name = base + "_" + IntToStr(n);
      window->SetName(name);
      Application->InsertComponent(window);
    }
    // Designer and component come before the caption. The list is built before the stored state
    // and the first load, and PlaceBeside runs after ReadFormState so a given form overrides the
    // stored place.
    window->SetDesigner(designer);
    window->Component = component;
    window->SetFormCaption();
    window->CreatePropList();
    window->ReadFormState();
    window->UpdatePropList();
    PlaceBeside(window, form);
    window->Show();
  } catch (...) {
    // Nothing of a half-made window stays: not in the list, not on the screen.
    window->Free();
    throw;
  }
  return window;
}

void ShowVkDesigner(IDesigner* designer, TComponent* component, TForm* form) {
  ShowVkDesignerClass(designer, component, TVkDesigner::StaticClass(), form);
}

// Returns a copy, so callers can iterate while windows open or close.
std::vector<TVkDesigner*> OpenVkDesigners() { return OpenWindows(); }

// Binds the names used by the stored form to the fields and event handlers.
VCL_PUBLISHED(TVkDesigner,
  field("ToolButton1", &TVkDesigner::ToolButton1),
  field("ToolButton2", &TVkDesigner::ToolButton2),
  field("ToolButton3", &TVkDesigner::ToolButton3),
  field("ToolButton4", &TVkDesigner::ToolButton4),
  field("ToolButton5", &TVkDesigner::ToolButton5),
  field("StatusBar1", &TVkDesigner::StatusBar1),
  field("Panel1", &TVkDesigner::Panel1),
  field("ImageList1", &TVkDesigner::ImageList1),
  field("StatusBarCmd", &TVkDesigner::StatusBarCmd),
  field("EnableAllCmd", &TVkDesigner::EnableAllCmd),
  field("SaveTabsCmd", &TVkDesigner::SaveTabsCmd),
  field("Button4Cmd", &TVkDesigner::Button4Cmd),
  field("Button5Cmd", &TVkDesigner::Button5Cmd),
  method("FormCreate", &TVkDesigner::FormCreate),
  method("FormShow", &TVkDesigner::FormShow),
  method("FormClose", &TVkDesigner::FormClose),
  method("FormDestroy", &TVkDesigner::FormDestroy),
  method("FormActivate", &TVkDesigner::FormActivate),
  method("FormDeactivate", &TVkDesigner::FormDeactivate),
  method("ToolBarCmdExecute", &TVkDesigner::ToolBarCmdExecute),
  method("TextLabelsCmdExecute", &TVkDesigner::TextLabelsCmdExecute),
  method("StatusBarCmdExecute", &TVkDesigner::StatusBarCmdExecute),
  method("StatusBarCmdUpdate", &TVkDesigner::StatusBarCmdUpdate),
  method("EnableAllCmdExecute", &TVkDesigner::EnableAllCmdExecute),
  method("SaveTabsCmdExecute", &TVkDesigner::SaveTabsCmdExecute),
  method("PageControlMouseDown", &TVkDesigner::PageControlMouseDown),
  method("PageControlDragOver", &TVkDesigner::PageControlDragOver),
  method("PageControlDragDrop", &TVkDesigner::PageControlDragDrop));

}  // namespace IDEDesignEd
