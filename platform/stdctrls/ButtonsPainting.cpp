// How the button window draws itself: push buttons, check boxes and radio buttons in the
// classic, themed and styled looks, and owner-drawn buttons through their parent.
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

bool IsRadio(Cardinal kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(Cardinal kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// Priority is disabled, pressed, hot, then default. Focus does not change the detail; the caller
// shows it with a focus rectangle.
TThemedButton PushDetail(bool enabled, bool pushed, bool hot, bool isDefault) {
  if (!enabled) return tbPushButtonDisabled;
  if (pushed) return tbPushButtonPressed;
  if (hot) return tbPushButtonHot;
  return isDefault ? tbPushButtonDefaulted : tbPushButtonNormal;
}

// The four states (normal, hot, pressed, disabled) follow each other in every family.
Integer StateOffset(bool enabled, bool pushed, bool hot) {
  // Disabled wins over pushed, and pushed over hot, matching PushDetail's order.
  if (!enabled) return 3;
  if (pushed) return 2;
  return hot ? 1 : 0;
}

// Adds the state offset to the family's first detail: an enabled, hot, checked check box gives
// tbCheckBoxCheckedNormal + 1. A radio button draws BST_INDETERMINATE as checked.
TThemedButton CheckDetail(bool radio, Integer check, bool enabled, bool pushed, bool hot) {
  const Integer offset = StateOffset(enabled, pushed, hot);
  if (radio)
    return static_cast<TThemedButton>((check == BST_UNCHECKED ? tbRadioButtonUncheckedNormal : tbRadioButtonCheckedNormal) + offset);
  TThemedButton first = tbCheckBoxUncheckedNormal;
  if (check == BST_CHECKED) first = tbCheckBoxCheckedNormal;
  else if (check == BST_INDETERMINATE) first = tbCheckBoxMixedNormal;
  return static_cast<TThemedButton>(first + offset);
}

}  // namespace

void TButtonControl::DrawButtonWindow(HDC dc) {
  // The kind comes from the live window style. Without a handle the style is 0, which takes the
  // push-button branch.
  const Cardinal style = FHandle ? static_cast<Cardinal>(GetWindowLong(FHandle, GWL_STYLE)) : 0;
  const Cardinal kind = style & BS_TYPEMASK;
  comctrls_drawing::TDcStateGuard guard(dc);
  if (kind == BS_OWNERDRAW)
    DrawOwnerButton(dc);
  else if (IsCheck(kind) || IsRadio(kind))
    DrawCheckButton(dc, style);
  else
    DrawPushButton(dc, style);
}

// Builds the draw-item record from live window state (pushed, focus, enabled) and sends it to the
// parent as WM_DRAWITEM, which the header says comes back as CN_DRAWITEM. With no parent window it
// performs CN_DRAWITEM on itself. The record lives on the stack, which holds because SendMessage
// and Perform return only after handling.
void TButtonControl::DrawOwnerButton(HDC dc) {
  TDrawItemStruct item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<Cardinal>(GetWindowLong(FHandle, GWL_ID));
  item.itemAction = ODA_DRAWENTIRE;
  if (FPushed) item.itemState |= ODS_SELECTED;
  if (GetFocus() == FHandle) item.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(FHandle)) item.itemState |= ODS_DISABLED;
  item.hwndItem = FHandle;
  item.hDC = dc;
  item.rcItem = ClientRect();
  const HWND parent = GetParent(FHandle);
  if (parent)
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  else
    Perform(CN_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void TButtonControl::DrawPushButton(HDC dc, Cardinal style) {
  const TRect client = ClientRect();
  const bool enabled = IsWindowEnabled(FHandle);
  const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  const bool focused = GetFocus() == FHandle;
  const String text = Caption();
  // DT_VCENTER works only with DT_SINGLELINE, so wrapped text is centred by measuring it first
  // below.
  Cardinal flags = DT_CENTER | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);
  FillRect(dc, client, FBrush->Handle());

  if (ThemeControl(this)) {
    TCustomStyleServices* services = StyleServices(this);
    const auto details = TCustomStyleServices::GetElementDetails(PushDetail(enabled, FPushed, FHot, isDefault));
    services->DrawElement(dc, details, client, nullptr, static_cast<Cardinal>(FCurrentPPI));
    TRect content = client;
    // The content rectangle leaves out the theme's borders, and text is laid out inside it.
    services->GetElementContentRect(dc, details, client, content, static_cast<Cardinal>(FCurrentPPI));
    TRect textRect = content;
    if (FWordWrap) {
      TRect measure = content;
      DrawText(dc, text, measure, flags | DT_CALCRECT);
      // Example: content height 40 and two wrapped lines measuring 30 move the text's top down by
      // 5.
      textRect.Top += (content.Height() - measure.Height()) / 2;
    }
    services->DrawText(dc, details, text, textRect, flags, clNone, static_cast<Cardinal>(FCurrentPPI));
    if (focused) {
      TRect focus = client;
      InflateRect(focus, -3, -3);
      DrawFocusRect(dc, focus);
    }
    return;
  }

  // Classic: a raised face in the control's colour, sunken while pushed; the default button
  // has a dark frame around.
  TRect face = client;
  if (isDefault || focused) {
    FrameRect(dc, face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(face, -1, -1);
  }
  if (FPushed) {
    FrameRect(dc, face, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    TRect edge = face;
    DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
  }
  TRect textRect = face;
  // The classic text sits four pixels inside the face and follows the one-pixel push offset.
  InflateRect(textRect, -4, -4);
  if (FPushed) OffsetRect(textRect, 1, 1);
  if (FWordWrap) {
    TRect measure = textRect;
    DrawText(dc, text, measure, flags | DT_CALCRECT);
    textRect.Top += (textRect.Height() - measure.Height()) / 2;
  }
  if (enabled) {
    SetTextColor(dc, ColorToRGB(FFont->Color()));
    DrawText(dc, text, textRect, flags);
  } else {
    // Embossed, as the system shows disabled text.
    TRect light = textRect;
    // The highlight copy is drawn first, one pixel down and right, so the shadow-coloured text
    // lands on top of it.
    OffsetRect(light, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawText(dc, text, light, flags);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
    DrawText(dc, text, textRect, flags);
  }
  if (focused) {
    TRect focus = face;
    InflateRect(focus, -3, -3);
    DrawFocusRect(dc, focus);
  }
}

void TButtonControl::DrawCheckButton(HDC dc, Cardinal style) {
  const TRect client = ClientRect();
  const Cardinal kind = style & BS_TYPEMASK;
  const bool radio = IsRadio(kind);
  const bool enabled = IsWindowEnabled(FHandle);
  const bool focused = GetFocus() == FHandle;
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  SelectObject(dc, FFont->Handle());

  // The background comes from whoever answers the colour request (the parent reflects it to
  // us as CN_CTLCOLORSTATIC); its colours stay selected for the text.
  const HWND parent = GetParent(FHandle);
  LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLORSTATIC, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle))
                          : Perform(CN_CTLCOLORSTATIC, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle));
  // A zero answer means no brush was supplied, and the control's own brush is used.
  HBRUSH brush = answer ? static_cast<HBRUSH>(answer) : FBrush->Handle();
  FillRect(dc, client, brush);
  SetBkMode(dc, TRANSPARENT);

  // The box side comes from ScaleValue(13). It is centred vertically at the left edge, or at the
  // right edge with BS_LEFTTEXT, with a ScaleValue(4) gap to the text.
  const Integer boxSize = ScaleValue(13);
  TRect box(0, (client.Height() - boxSize) / 2, boxSize, (client.Height() - boxSize) / 2 + boxSize);
  if (leftText) OffsetRect(box, client.Width() - boxSize, 0);
  TRect textRect = client;
  if (leftText)
    textRect.Right = box.Left - ScaleValue(4);
  else
    textRect.Left = box.Right + ScaleValue(4);
  Cardinal flags = DT_LEFT | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  const String text = Caption();
  TRect measure = textRect;
  // Measured even without word wrap, because the focus rectangle below is sized to the text.
  DrawText(dc, text, measure, flags | DT_CALCRECT);
  if (FWordWrap) textRect.Top += (textRect.Height() - measure.Height()) / 2;

  const bool themed = ThemeControl(this);
  if (themed) {
    TCustomStyleServices* services = StyleServices(this);
    const auto details = TCustomStyleServices::GetElementDetails(CheckDetail(radio, FCheckState, enabled, FPushed, FHot));
    services->DrawElement(dc, details, box, nullptr, static_cast<Cardinal>(FCurrentPPI));
    TColor textColor = enabled ? FFont->Color() : clGrayText;
    // The style's font colour replaces the control's only under a custom style whose StyleElements
    // include seFont.
    if (services->IsCustomStyleFor(this) && StyleElements().Contains(seFont))
      textColor = services->GetStyleFontColor(radio ? (enabled ? sfRadioButtonTextNormal : sfRadioButtonTextDisabled)
                                                    : (enabled ? sfCheckBoxTextNormal : sfCheckBoxTextDisabled));
    services->DrawText(dc, details, text, textRect, flags, textColor, static_cast<Cardinal>(FCurrentPPI));
  } else {
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (FCheckState == BST_CHECKED) state |= DFCS_CHECKED;
    // DFCS_BUTTON3STATE together with DFCS_CHECKED asks for the mixed mark of an indeterminate
    // box.
    if (FCheckState == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (FPushed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    TRect frame = box;
    DrawFrameControl(dc, frame, DFC_BUTTON, state);
    if (!enabled) SetTextColor(dc, ColorToRGB(clGrayText));
    DrawText(dc, text, textRect, flags);
  }
  if (focused && !text.empty()) {
    // Frames the measured text, one pixel wider on each side and one taller. Single-line text is
    // moved down by the offset DT_VCENTER applied when drawing it.
    TRect focus(textRect.Left - 1, textRect.Top, textRect.Left + measure.Width() + 1, textRect.Top + measure.Height());
    if (!FWordWrap) OffsetRect(focus, 0, (textRect.Height() - measure.Height()) / 2);
    focus.Bottom += 1;
    DrawFocusRect(dc, focus);
  }
}

}  // namespace vcl
