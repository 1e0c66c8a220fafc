/*
 * Paints list boxes and combo boxes in the custom style from what the controls report through
 * their LB_ and CB_ queries and their window style bits: the background, selected items, the
 * chosen item and focus frames. Each Paint runs inside the base hook's WM_PAINT handling, with a
 * canvas bound to the paint DC. Owner-drawn items are not drawn here. DrawOwnerItem fills a
 * TDrawItemStruct and sends CN_DRAWITEM, so the control's own drawing code paints that item onto
 * the hook's DC.
 */
#include "platform/styles/StyleHookLists.h"

#include <algorithm>

#include "platform/ui/ListMessages.h"
#include "platform/ui/SystemMetrics.h"

namespace vcl {

namespace {

Cardinal HookPpi(TWinControl* control) { return static_cast<Cardinal>(control->CurrentPPI()); }

// The colour of an item's text in the style (the control's font colour without seFont).
TColor ItemTextColor(TWinControl* control, TCustomStyleServices* style, TStyleFont font) {
  // With seFont in StyleElements the style's font colour for `font` is used; otherwise the
  // control's own font colour is mapped through the style's GetSystemColor.
  return control->StyleElements().Contains(seFont) ? style->GetStyleFontColor(font)
                                                   : style->GetSystemColor(control->Font()->Color());
}

// Asks the control to draw one of its owner-drawn items into the hook's DC.
void DrawOwnerItem(TWinControl* control, Cardinal type, Integer index, const TRect& rect, Cardinal state, HDC dc) {
  // Every item is asked for whole (ODA_DRAWENTIRE) with the caller's state flags. A negative
  // index, such as a combo box with no selection, reaches itemID as its unsigned form.
  TDrawItemStruct item;
  item.CtlType = type;
  item.itemID = static_cast<Cardinal>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = control->Handle();
  item.hDC = dc;
  item.rcItem = rect;
  control->Perform(CN_DRAWITEM, 0, &item);
}

}  // namespace

// ---- List boxes ----------------------------------------------------------------------------------

TListBoxStyleHook::TListBoxStyleHook(TWinControl* control) : TStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TListBoxStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  TCustomStyleServices* style = StyleServices();
  const TRect client = ClientRect();
  const bool enabled = c->Enabled();
  // The background follows the style's list colour, its disabled variant when the control is
  // disabled, unless seClient is off; then the control's Color is mapped through the style.
  const TColor back = c->StyleElements().Contains(seClient)
                         ? style->GetStyleColor(enabled ? scListBox : scListBoxDisabled)
                         : style->GetSystemColor(c->Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(back);
  canvas->FillRect(client);
  const Cardinal windowStyle = static_cast<Cardinal>(GetWindowLong(c->Handle(), GWL_STYLE));
  // Owner drawing is read from the window style bits, so either the fixed or the variable
  // owner-draw style sends items to the control.
  const bool ownerDrawn = (windowStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  const Integer count = static_cast<Integer>(c->Perform(LB_GETCOUNT));
  const Integer caret = static_cast<Integer>(c->Perform(LB_GETCARETINDEX));
  const bool focused = c->Focused();
  // The loop starts at the first visible item. It stops at the first item whose rectangle the list
  // can't give, or that begins at or below the client's bottom, so only visible rows are queried.
  for (Integer i = static_cast<Integer>(c->Perform(LB_GETTOPINDEX)); i < count; ++i) {
    TRect r;
    if (c->Perform(LB_GETITEMRECT, static_cast<WPARAM>(i), &r) == LB_ERR) break;
    if (r.Top >= client.Bottom) break;
    // LB_GETSEL gives a positive value for a selected item and 0 or LB_ERR otherwise, hence the >
    // 0 test.
    const bool selected = c->Perform(LB_GETSEL, static_cast<WPARAM>(i)) > 0;
    if (ownerDrawn) {
      // The owner-draw state mirrors what the hook would show itself: selection, focus only on the
      // caret item of a focused list, and disabled.
      Cardinal state = selected ? ODS_SELECTED : 0;
      if (focused && i == caret) state |= ODS_FOCUS;
      if (!enabled) state |= ODS_DISABLED;
      DrawOwnerItem(c, ODT_LISTBOX, i, r, state, canvas->Handle());
      continue;
    }
    if (selected) {
      canvas->Brush()->SetColor(style->GetSystemColor(clHighlight));
      canvas->FillRect(r);
    }
    String text;
    // LB_GETTEXT fills the String the hook passes in; this is only reached for lists that are not
    // owner-drawn.
    c->Perform(LB_GETTEXT, static_cast<WPARAM>(i), &text);
    // Disabled wins over selected, so a selected item in a disabled list uses the disabled text
    // colour.
    const TStyleFont font =
        !enabled ? sfListItemTextDisabled : selected ? sfListItemTextSelected : sfListItemTextNormal;
    TRect textRect = r;
    // The text keeps a scaled 2-pixel margin from both ends of the item's row.
    InflateRect(textRect, -c->ScaleValue(2), 0);
    style->DrawText(canvas->Handle(), TCustomStyleServices::GetElementDetails(ttlTextLabelNormal), text, textRect,
                    c->DrawTextBiDiModeFlags(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX),
                    ItemTextColor(c, style, font), HookPpi(c));
    // The focus frame goes only around the caret item, and only while the list has focus, over the
    // whole row rather than just the text.
    if (focused && i == caret) canvas->DrawFocusRect(r);
  }
}

// ---- Combo boxes ---------------------------------------------------------------------------------

TComboBoxStyleHook::TComboBoxStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TComboBoxStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  TCustomStyleServices* style = StyleServices();
  HDC dc = canvas->Handle();
  const Cardinal ppi = HookPpi(c);
  const Cardinal windowStyle = static_cast<Cardinal>(GetWindowLong(c->Handle(), GWL_STYLE));
  // CBS_KINDMASK keeps only the simple, drop-down or drop-down-list bits, so owner-draw and other
  // flags don't disturb the comparisons below.
  const Cardinal kind = windowStyle & CBS_KINDMASK;
  const bool ownerDrawn = (windowStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  const bool enabled = c->Enabled();
  const bool dropped = c->Perform(CB_GETDROPPEDSTATE) != 0;
  const bool hot = MouseInControl();
  const bool focused = c->Focused();
  TRect face = ClientRect();
  // The simple style's face is its edit's field; the list below paints itself.
  const auto faceHeight = static_cast<Integer>(c->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  face.Bottom = std::min<Integer>(face.Bottom, faceHeight);

  // Only a drop-down list that is not owner-drawn gets the button-like read-only face. Every other
  // kind gets the edit look.
  const bool buttonFace = kind == CBS_DROPDOWNLIST && !ownerDrawn;
  if (buttonFace) {
    TThemedComboBox state = tcReadOnlyNormal;
    if (!enabled) state = tcReadOnlyDisabled;
    else if (dropped) state = tcReadOnlyPressed;
    else if (hot) state = tcReadOnlyHot;
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), face, nullptr, ppi);
  } else {
    TThemedEdit state = teEditTextNormal;
    if (!enabled) state = teEditTextDisabled;
    else if (focused || dropped) state = teEditTextFocused;
    else if (hot) state = teEditTextHot;
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), face, nullptr, ppi);
  }
  // A simple combo box has no drop-down button and its edit shows the text, so the field is all
  // the hook paints.
  if (kind == CBS_SIMPLE) return;

  // The button is as wide as a vertical scroll bar at the control's density and sits 2 pixels
  // inside the face, on the left for right-to-left controls.
  const Integer buttonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, ppi);
  const bool left = c->UseRightToLeftAlignment();
  const TRect button = left ? TRect(face.Left + 2, face.Top + 2, face.Left + 2 + buttonWidth, face.Bottom - 2)
                            : TRect(face.Right - 2 - buttonWidth, face.Top + 2, face.Right - 2, face.Bottom - 2);
  // Normal, hot, pressed and disabled follow each other in TThemedComboBox, so the offset picks
  // the state. Example: a hot right-side button is tcDropDownButtonRightNormal + 1. Disabled is
  // checked first and outranks an open list.
  Integer part = left ? tcDropDownButtonLeftNormal : tcDropDownButtonRightNormal;
  if (!enabled) part += 3;
  else if (dropped) part += 2;
  else if (hot) part += 1;
  style->DrawElement(dc, TCustomStyleServices::GetElementDetails(static_cast<TThemedComboBox>(part)), button, nullptr,
                     ppi);
  if (kind == CBS_DROPDOWN) return;  // the edit shows the text

  // The text area runs from the face's far edge, inset 3, to one pixel short of the button.
  const TRect text = left ? TRect(button.Right + 1, face.Top + 3, face.Right - 3, face.Bottom - 3)
                          : TRect(face.Left + 3, face.Top + 3, button.Left - 1, face.Bottom - 3);
  // CB_GETCURSEL gives a negative value when nothing is chosen. The owner-drawn path still passes
  // it on, while the plain path then leaves the caption empty.
  const Integer index = static_cast<Integer>(c->Perform(CB_GETCURSEL));
  if (ownerDrawn) {
    Cardinal state = ODS_COMBOBOXEDIT;
    // ODS_COMBOBOXEDIT marks the item as the one in the face. It is drawn selected and focused
    // only when the control has focus and the list is closed, the same condition as the focus
    // frame below.
    if (focused && !dropped) state |= ODS_SELECTED | ODS_FOCUS;
    if (!enabled) state |= ODS_DISABLED;
    DrawOwnerItem(c, ODT_COMBOBOX, index, text, state, dc);
    return;
  }
  String caption;
  if (index >= 0) c->Perform(CB_GETLBTEXT, static_cast<WPARAM>(index), &caption);
  TRect r = text;
  InflateRect(r, -c->ScaleValue(2), 0);
  DrawControlText(canvas, TCustomStyleServices::GetElementDetails(enabled ? tcReadOnlyNormal : tcReadOnlyDisabled),
                  caption, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused && !dropped) canvas->DrawFocusRect(text);
}

}  // namespace vcl
