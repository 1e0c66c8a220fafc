/*
 * Lists the designed form's root and its components in a drop-down box, each named "Name:
 * ClassName", and shows what the designer has selected as the box's text. Refresh rebuilds the
 * list and the text from the surface. Choosing an item, or typing a name and pressing Enter, goes
 * through ChooseName, which selects that component on the surface; Refresh then names the
 * selection again.
 */
#include "ComponentChooser.h"

#include <algorithm>

#include "FormDesigner.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Keys.h"

using namespace vcl;

namespace vnide {

String ChooserText(TComponent* component) { return component->Name() + ": " + component->ClassName(); }

TComponentChooser::TComponentChooser(TComponent* owner) : TComboBox(owner) {
  SetStyle(csDropDown);
  SetDropDownCount(16);
  OnSelect = TNotifyEvent(this, &TComponentChooser::ItemChosen);
}

void TComponentChooser::SetSurface(TFormDesigner* surface) {
  FSurface = surface;
  Refresh();
}

void TComponentChooser::Refresh() {
  if (DroppedDown()) return;  // the list the user is choosing from stays as it is
  Items()->BeginUpdate();
  Items()->Clear();
  String text;
  if (FSurface && !FSurface->RootGone()) {
    // The form first, then its components by name.
    auto components = FSurface->DesignedComponents();
    // CompareText orders the names without regard to case; the root is added first and so stays at
    // the top.
    std::sort(components.begin(), components.end(),
              [](TComponent* a, TComponent* b) { return CompareText(a->Name(), b->Name()) < 0; });
    Items()->Add(ChooserText(FSurface->Root()));
    for (TComponent* c : components) Items()->Add(ChooserText(c));
    // What is selected may be no component: a column of a grid names its path.
    TDesignerSelections selected;
    FSurface->Designer()->GetSelections(selected);
    if (selected.Count() == 1) {
      auto* component = dynamic_cast<TComponent*>(selected[0]);
      // A selected object that is not a component, such as a grid column, is named by its name
      // path instead.
      text = component ? ChooserText(component) : selected[0]->GetNamePath() + ": " + selected[0]->ClassName();
    } else if (selected.Count() > 1) {
      text = std::to_string(selected.Count()) + " components selected";
    }
  }
  Items()->EndUpdate();
  SetText(text);
}

bool TComponentChooser::ChooseName(const String& name) {
  if (!FSurface || FSurface->RootGone()) return false;
  // The root is tried first; among the components only the first one whose name matches is kept.
  TComponent* found = SameText(name, FSurface->Root()->Name()) ? FSurface->Root() : nullptr;
  for (TComponent* c : FSurface->DesignedComponents())
    if (!found && SameText(c->Name(), name)) found = c;
  if (!found) return false;
  FSurface->Select(found);
  return true;
}

void TComponentChooser::ItemChosen(TObject*) {
  if (ItemIndex() < 0) return;
  const String item = Items()->Strings(ItemIndex());
  // The name is the text before the colon: "Button1: TButton" gives "Button1".
  ChooseName(item.substr(0, item.find(':')));
  Refresh();
}

void TComponentChooser::KeyDown(Word& key, TShiftState shift) {
  if (key == VK_RETURN && !DroppedDown()) {
    // Clearing the key keeps the base combo box from handling this Enter.
    key = 0;
    const String typed = Trim(Text());
    // Text typed without a colon has no cut point, so the whole trimmed text is the name.
    const String name = Trim(typed.substr(0, typed.find(':')));
    if (!name.empty() && !ChooseName(name) && OnError) OnError("There is no component named " + name + ".");
    Refresh();
    SelectAll();
    return;
  }
  if (key == VK_ESCAPE && !DroppedDown()) {
    // Escape throws away what was typed and names the selection again, without passing the key on.
    Refresh();
    return;
  }
  inherited::KeyDown(key, shift);
}

}  // namespace vnide
