// How the combo box paints: the frame and the button in the classic, themed and styled looks,
// the button-like face of the drop-down list style, and its items through the owner-draw
// protocol, in the list and in the face.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListItemText.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

void TCustomComboBox::Paint() {
  // The face is painted first. In the list styles, the chosen item is then drawn over it through
  // CN_DRAWITEM.
  const TListLook look = Look();
  PaintFace(Canvas(), look);
  if (!HasEdit()) PaintFaceItem(look);
}

void TCustomComboBox::PaintFace(TCanvas* canvas, const TListLook& look) {
  HDC dc = canvas->Handle();
  const bool enabled = Enabled();
  const Cardinal dpi = static_cast<Cardinal>(FCurrentPPI);
  TRect face = ClientRect();
  // The simple style's face is only its top FaceHeight pixels; the list lies below.
  if (FStyle == csSimple) face.Bottom = std::min(face.Bottom, FaceHeight());
  canvas->Brush()->SetStyle(bsSolid);
  if (look.Kind == llClassic) {
    TRect inner = face;
    DrawEdge(dc, inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // A disabled classic box fills with clBtnFace. CNDrawItem uses the same colour for the face
    // item, so the two match.
    canvas->Brush()->SetColor(enabled ? look.Back : clBtnFace);
    canvas->FillRect(inner);
    if (FStyle != csSimple) {
      TRect button = ButtonRect();
      UINT state = DFCS_SCROLLCOMBOBOX;
      if (FDroppedDown) state |= DFCS_PUSHED | DFCS_FLAT;
      if (!enabled) state |= DFCS_INACTIVE;
      DrawFrameControl(dc, button, DFC_SCROLL, state);
    }
    return;
  }
  TCustomStyleServices* services = StyleServices(this);
  if (FStyle == csDropDownList) {
    // A button that shows the chosen item.
    TThemedComboBox state = tcReadOnlyNormal;
    // The states are checked in order: disabled, then pressed while open, then hot under the
    // mouse.
    if (!enabled) state = tcReadOnlyDisabled;
    else if (FDroppedDown) state = tcReadOnlyPressed;
    else if (FMouseInControl) state = tcReadOnlyHot;
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), face, nullptr, dpi);
  } else {
    TThemedEdit state = teEditTextNormal;
    if (!enabled) state = teEditTextDisabled;
    else if (Focused() || FDroppedDown) state = teEditTextFocused;
    else if (FMouseInControl) state = teEditTextHot;
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), face, nullptr, dpi);
    // Inside the element's border, exactly the box's colour.
    TRect inner = face;
    InflateRect(inner, -1, -1);
    canvas->Brush()->SetColor(look.Back);
    canvas->FillRect(inner);
  }
  if (FStyle == csSimple) return;
  const bool left = UseRightToLeftAlignment();
  Integer button = left ? tcDropDownButtonLeftNormal : tcDropDownButtonRightNormal;
  // Each state follows the normal one: hot, pressed, disabled.
  if (!enabled) button += 3;
  else if (FDroppedDown) button += 2;
  else if (FMouseInControl) button += 1;
  services->DrawElement(dc, TCustomStyleServices::GetElementDetails(static_cast<TThemedComboBox>(button)), ButtonRect(),
                        nullptr, dpi);
}

void TCustomComboBox::PaintFaceItem(const TListLook&) {
  Cardinal state = ODS_COMBOBOXEDIT;
  // The face shows the highlight only while the box has the focus and the list is closed.
  if (Focused() && !FDroppedDown) state |= ODS_SELECTED | ODS_FOCUS;
  if (!Enabled()) state |= ODS_DISABLED;
  TDrawItemStruct item;
  item.CtlType = ODT_COMBOBOX;
  // No choice (-1) is cast back to -1 in CNDrawItem, which then draws no item.
  item.itemID = static_cast<Cardinal>(FItemIndex);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = FHandle;
  item.hDC = Canvas()->Handle();
  item.rcItem = FaceTextRect();
  // itemData carries the item's object, as it does for the list's rows.
  if (FItemIndex >= 0) item.itemData = reinterpret_cast<NativeUInt>(FItems->Item(FItemIndex).Object);
  Perform(CN_DRAWITEM, 0, &item);
}

void TCustomComboBox::CNDrawItem(TWMDrawItem& message) {
  const TDrawItemStruct* item = message.DrawItemStruct();
  if (!item) return;
  // Only the low 16 bits of itemState are mapped to the owner-draw state.
  const TOwnerDrawState state = TOwnerDrawState::FromMask(item->itemState & 0xFFFF);
  const Integer index = static_cast<Integer>(item->itemID);
  const TListLook look = Look();
  const bool inFace = state.Contains(odComboBoxEdit);
  TCanvas* canvas = Canvas();
  // The canvas draws on the DC in the record, which may be the list's rather than the box's, for
  // the rest of this call.
  TCanvasHandleScope scope(canvas, item->hDC);
  canvas->Font()->Assign(Font());
  canvas->Font()->SetColor(look.Text);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(inFace && !Enabled() && look.Kind == llClassic ? clBtnFace : look.Back);
  if (state.Contains(odSelected)) {
    canvas->Brush()->SetColor(look.SelBack);
    canvas->Font()->SetColor(look.SelText);
  }
  // The themed button-like face shows its item on the button, unless it has the focus.
  const bool onButton = inFace && FStyle == csDropDownList && look.Kind != llClassic && !state.Contains(odSelected);
  if (onButton) {
    TColor text = clNone;
    const auto details = TCustomStyleServices::GetElementDetails(Enabled() ? tcReadOnlyNormal : tcReadOnlyDisabled);
    // The theme's text colour is used when it has one, else the look's. The clear brush keeps the
    // button painted behind the text.
    if (!StyleServices(this)->GetElementColor(details, ecTextColor, text) || text == clNone) text = look.Text;
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetStyle(bsClear);
  }
  // The button-like face keeps the theme's disabled text colour.
  if (state.Contains(odDisabled) && !onButton) canvas->Font()->SetColor(look.DisabledText);
  // An index outside the items only fills the rectangle. On the button the fill is skipped as
  // well, so the button stays.
  if (index >= 0 && index < Count())
    DrawItem(index, item->rcItem, state);
  else if (!onButton)
    canvas->FillRect(item->rcItem);
  if (state.Contains(odFocused) && !state.Contains(odNoFocusRect)) DrawFocusRect(item->hDC, item->rcItem);
  // A result of 1 tells the sender the item was drawn.
  message.Result = 1;
}

void TCustomComboBox::DrawItem(Integer index, TRect rect, TOwnerDrawState state) {
  // OnDrawItem is ignored for the standard styles.
  if (OwnerDrawn() && OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* canvas = Canvas();
  // The clear brush set for the themed face skips the fill.
  if (canvas->Brush()->Style() != bsClear) canvas->FillRect(rect);
  DrawDefaultItemText(canvas, rect, FItems->Item(index).Text, ScaleValue(2), UseRightToLeftAlignment());
}

void TCustomComboBox::CNMeasureItem(TWMMeasureItem& message) {
  TMeasureItemStruct* measure = message.MeasureItemStruct();
  if (!measure) return;
  Integer height = static_cast<Integer>(measure->itemHeight);
  // The height starts from the value in the record, and only csOwnerDrawVariable asks MeasureItem.
  // A negative height is sent back as 0.
  if (FStyle == csOwnerDrawVariable) MeasureItem(static_cast<Integer>(measure->itemID), height);
  measure->itemHeight = static_cast<Cardinal>(std::max(height, 0));
  message.Result = 1;
}

void TCustomComboBox::MeasureItem(Integer index, Integer& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

}  // namespace vcl
