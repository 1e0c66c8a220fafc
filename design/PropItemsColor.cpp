// The colour-box kinds: Color, BackColor and FontColor, with the short list of a right click.
#include "design/PropItemsColor.h"

#include <algorithm>

#include "design/PropList.h"
#include "platform/gfx/Colors.h"
#include "platform/stdctrls/Menus.h"

using namespace vcl;

namespace IDEPropList {

namespace {
// The colour selected when the short list opened (one list is open at a time).
TColor gShortListColor = clNone;

// The short list: the custom-colour entry and the colours the item supplies.
const TColorBoxStyle ShortStyle{cbCustomColor, cbCustomColors};

// Only ShortStyle contains cbCustomColors, so this test tells the short list from the full list.
bool ShortListShown(TColorBox* box) { return box->Style().Contains(cbCustomColors); }
}  // namespace

TColorPropItem::TColorPropItem(const String& propName, TColorBox* editControl, TColor defaultColor,
                               TColor noneColor)
    : TPropItem(propName, editControl), FDefaultColor(defaultColor), FNoneColor(noneColor) {}

TColorBox* TColorPropItem::EditControl() const { return static_cast<TColorBox*>(FEditControl); }

TColorBoxStyle TColorPropItem::FullStyle() {
  // FullStyle lacks cbCustomColors, so ColorBoxGetColors adds nothing to the full list.
  return {cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault, cbCustomColor};
}

String TColorPropItem::GetEditHint() { return "   (Click right mouse button to select Custom, Default or None color)"; }

Integer TColorPropItem::GetDropDownCount() { return std::min(EditControl()->Items()->Count(), 20); }

void TColorPropItem::InitEditControl() {
  inherited::InitEditControl();
  TColorBox* box = EditControl();
  box->SetStyle(FullStyle());
  // clDefault and clNone as arguments mean that no colour is given for these entries, so the box
  // keeps its own.
  if (FDefaultColor != clDefault) box->SetDefaultColorColor(FDefaultColor);
  if (FNoneColor != clNone) box->SetNoneColorColor(FNoneColor);
  box->SetDropDownCount(GetDropDownCount());
  FDropDownWidth = GetDropDownWidth();
  box->OnSelect = TNotifyEvent(this, &TColorPropItem::ColorBoxSelect);
  box->OnCloseUp = TNotifyEvent(this, &TColorPropItem::ColorBoxCloseUp);
  box->OnDropDown = TNotifyEvent(this, &TColorPropItem::ColorBoxDropDown);
  box->OnContextPopup = TContextPopupEvent(this, &TColorPropItem::ColorBoxContextPopup);
  box->OnGetColors = TGetColorsEvent(this, &TColorPropItem::ColorBoxGetColors);
  box->SetPopupMenu(FPropList->PopupMenu());
}

void TColorPropItem::LoadEditControl() {
  EditControl()->SetSelected(GetPropValue());
  SetDefault(IsDefault());
}

void TColorPropItem::SaveEditControl() {
  SetPropValue(EditControl()->Selected());
  FPropList->PropItemChanged(this);
}

void TColorPropItem::ColorBoxSelect(TObject*) {
  TrySave([this] {
    // Selecting the colour the property already holds writes nothing and reports no change.
    if (FEditControl && EditControl()->Selected() != GetPropValue()) SaveEditControl();
  });
}

// The text goes regular while the list is open. ColorBoxCloseUp sets the font again from
// IsDefault.
void TColorPropItem::ColorBoxDropDown(TObject*) { SetDefault(true); }

void TColorPropItem::ColorBoxContextPopup(TObject*, TPoint, bool& handled) {
  // Setting handled to true keeps the control's popup menu from opening on the right click.
  handled = true;
  TColorBox* box = EditControl();
  // A right click while a list is already open does nothing.
  if (box->DroppedDown()) return;
  if (box->CanFocus()) box->SetFocus();
  // The colour is kept before SetStyle, because changing the style repopulates the list, and that
  // is where ColorBoxGetColors adds this colour.
  gShortListColor = box->Selected();
  box->SetStyle(ShortStyle);
  box->SetSelected(gShortListColor);
  box->SetDroppedDown(true);
}

void TColorPropItem::ColorBoxGetColors(TCustomColorBox* sender, TStrings* items) {
  if (!sender->Style().Contains(cbCustomColors)) return;
  auto add = [&](TColor color) {
    // Rows are not added twice. For example, if the current colour equals the declared default,
    // only one row shows.
    if (items->IndexOfObject(ColorToObject(color)) < 0) items->AddObject(ColorToString(color), ColorToObject(color));
  };
  if (FDefaultColor == clDefault) {
    // A property without a declared default has no Default row (not a row for "no default").
    if (const std::optional<Integer> declared = PropDefault()) add(*declared);
  } else {
    // A colour given to the constructor is shown through the Default entry (see InitEditControl),
    // so the Default entry is listed instead of a raw colour.
    add(clDefault);
  }
  if (FNoneColor != clNone) add(clNone);
  add(gShortListColor);
}

void TColorPropItem::ColorBoxCloseUp(TObject*) {
  TColorBox* box = EditControl();
  if (ShortListShown(box)) {
    const TColor chosen = box->Selected();
    // Restoring the full style repopulates the list, so the colour picked from the short list is
    // selected again afterwards.
    box->SetStyle(FullStyle());
    box->SetSelected(chosen);
  }
  // This puts back the font that ColorBoxDropDown made regular.
  SetDefault(IsDefault());
}

}  // namespace IDEPropList
