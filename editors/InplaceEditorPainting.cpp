// TVnDBInplaceEditor's painting: the background, the image before the text, and the button in
// the classic, themed and styled looks; a stand-alone read-only list also paints its text.
#include <algorithm>

#include "editors/VnDBEditor.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleServices.h"

namespace VnDBEditor {

namespace {

TThemedComboBox InplaceDropDownDetail(TEditorButtonState state) {
  static constexpr TThemedComboBox parts[] = {tcDropDownButtonNormal, tcDropDownButtonPressed, tcDropDownButtonHot,
                                              tcDropDownButtonDisabled};
  return parts[state];
}

TThemedComboBox InplaceReadOnlyDetail(TEditorButtonState state) {
  static constexpr TThemedComboBox parts[] = {tcReadOnlyNormal, tcReadOnlyPressed, tcReadOnlyHot, tcReadOnlyDisabled};
  return parts[state];
}

TThemedComboBox InplaceEdgeDetail(TEditorButtonState state, bool rtl) {
  static constexpr TThemedComboBox right[] = {tcDropDownButtonRightNormal, tcDropDownButtonRightPressed,
                                              tcDropDownButtonRightHot, tcDropDownButtonRightDisabled};
  static constexpr TThemedComboBox left[] = {tcDropDownButtonLeftNormal, tcDropDownButtonLeftPressed,
                                             tcDropDownButtonLeftHot, tcDropDownButtonLeftDisabled};
  return rtl ? left[state] : right[state];
}

TThemedGrid InplaceEllipsisDetail(TEditorButtonState state) {
  static constexpr TThemedGrid parts[] = {tgEllipsisButtonNormal, tgEllipsisButtonPressed, tgEllipsisButtonHot,
                                          tgEllipsisButtonNormal};
  return parts[state];
}

TThemedButton InplacePushDetail(TEditorButtonState state) {
  static constexpr TThemedButton parts[] = {tbPushButtonNormal, tbPushButtonPressed, tbPushButtonHot,
                                            tbPushButtonDisabled};
  return parts[state];
}

bool InplaceQuietState(TEditorButtonState state) { return state == ebsNormal || state == ebsDisabled; }

// The rectangle one pixel smaller on each side and one pixel longer towards the text.
TRect InplaceTowardsText(TRect r, bool rtl) {
  InflateRect(r, -1, -1);
  if (rtl)
    ++r.Right;
  else
    --r.Left;
  return r;
}

}  // namespace

// Paint order matters: the inherited edit paints its field first, then the image and the button
// are drawn over it, and PaintButton finally removes the button's area from the canvas clip.
void TVnDBInplaceEditor::Paint() {
  // The edit paints its field (in a custom style's colour when the style paints the client).
  inherited::Paint();
  TCanvas* canvas = Canvas();
  // When the whole control is a list button, PaintDropDownButton sizes and draws the image itself
  // inside the text box, so it is skipped here.
  if (FImageMargin >= 1 && !GetWindowListButton()) PaintImage(canvas, ImageRect());
  PaintButton(canvas, ButtonRect());
}

void TVnDBInplaceEditor::PaintImage(TCanvas* canvas, const TRect& rect) {
  // DrawImage narrows the clip region; saving and restoring the DC gives back the clip that was in
  // force before.
  const Integer saved = SaveDC(canvas->Handle());
  DrawImage(canvas, rect);
  RestoreDC(canvas->Handle(), saved);
}

void TVnDBInplaceEditor::DrawImage(TCanvas* canvas, const TRect& rect) {
  // Nothing is drawn for an empty rectangle, a missing image list or an index outside 0..Count-1.
  if (rect.IsEmpty()) return;
  const Integer index = GetImageIndex();
  if (!FImages || index < 0 || index >= FImages->Count()) return;
  // The clip keeps an image larger than the margin from spilling over the text or the button.
  IntersectClipRect(canvas->Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
  // The image is centred in the margin, e.g. rect (2,2,22,20) with 16x16 images gives x = 2+10-8 =
  // 4 and y = 2+9-8 = 3.
  const Integer x = rect.Left + rect.Width() / 2 - FImages->Width() / 2;
  const Integer y = rect.Top + rect.Height() / 2 - FImages->Height() / 2;
  FImages->Draw(canvas, x, y, index, true);
  // Passing no region removes the clip region from the DC altogether.
  SelectClipRgn(canvas->Handle(), 0);
}

void TVnDBInplaceEditor::PaintButton(TCanvas* canvas, TRect rect) {
  // A simple editor has no button, so nothing is painted and nothing is excluded from the clip.
  if (FEditorStyle == edsSimple) return;
  if (FEditorStyle == edsEllipsis)
    PaintEllipsisButton(canvas, rect);
  else
    PaintDropDownButton(canvas, rect);
  // The painters take the rectangle by reference and may shrink or widen it, so the area excluded
  // here is the one they finally report, not always ButtonRect.
  ExcludeClipRect(canvas->Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// Draws three dots over a face chosen by look: the system read-only face, a custom style's grid
// ellipsis part, an older theme's push face over a drop-down part, or classic edges when neither
// themes nor a style are active.
void TVnDBInplaceEditor::PaintEllipsisButton(TCanvas* canvas, TRect& r) {
  HDC dc = canvas->Handle();
  const TEditorButtonState state = GetButtonState();
  const bool rtl = ButtonAtLeft();
  const bool themed = ThemesEnabled();
  const bool styled = IsCustomStyleActive();
  TCustomStyleServices* services = StyleServices(this);
  Integer cx, cy;
  TColor dotColor = clBlack;
  if (themed || styled) {
    if (GetSystemButton()) {
      // With a 3-D border and the button neither pressed nor hot, no face is drawn: only the
      // window colour is filled, so the dots appear straight on the field.
      if (GetBorderWidth() == 2 && InplaceQuietState(state)) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(InplaceTowardsText(r, rtl));
      } else {
        services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceReadOnlyDetail(state)), r);
      }
      // With a thin border and a quiet state, the rectangle is inset one pixel, which moves the
      // dots' centre and the area PaintButton excludes.
      if (GetBorderWidth() == 1 && InplaceQuietState(state)) r = InplaceTowardsText(r, rtl);
    } else if (styled) {
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceEllipsisDetail(state)), r);
    } else {
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceDropDownDetail(state)), r);
      // A plain button face over the drop-down button hides its arrow.
      TRect face = r;
      InflateRect(face, -3, -3);
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplacePushDetail(state)), r, &face);
    }
    // One pixel is taken off the centre so the dots, drawn s pixels wide from cx, sit visually
    // centred.
    cx = r.Left + r.Width() / 2 - 1;
    cy = r.Top + r.Height() / 2 - 1;
    if (styled) {
      services->GetElementColor(TCustomStyleServices::GetElementDetails(InplacePushDetail(state)), ecTextColor,
                                dotColor);
    } else if (state == ebsDisabled) {
      dotColor = TColor(0xA4A0A0);
    } else if (GetThemedButton()) {
      dotColor = TColor(0x84614A);
    } else if (GetSystemButton() && CheckWin32Version(6, 2)) {
      dotColor = clGrayText;
    } else {
      dotColor = clWindowText;
    }
  } else {
    TRect edge = r;
    if (FFlatButton) {
      DrawEdge(dc, edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_FLAT);
      TRect inner = r;
      if (state == ebsPressed)
        DrawEdge(dc, inner, BDR_SUNKENINNER, BF_RECT);
      else if (state == ebsHot)
        DrawEdge(dc, inner, BDR_RAISEDINNER, BF_RECT);
      cx = r.Left + r.Width() / 2;
      cy = r.Top + r.Height() / 2;
    } else {
      const bool pressed = state == ebsPressed;
      DrawEdge(dc, edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pressed ? UINT(BF_FLAT) : 0u));
      // A pressed classic button moves its dots one pixel down and right, a raised one one pixel
      // up and left, giving the sunken and raised look.
      const Integer shift = pressed ? 1 : -1;
      cx = r.Left + r.Width() / 2 + shift;
      cy = r.Top + r.Height() / 2 + shift;
    }
  }
  // Dot size scales with the button, at least one pixel: a 17-pixel button gives s = 2, with 2x2
  // dots at cx-4, cx and cx+4.
  const Integer s = std::max(1, FButtonWidth / 8);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(dotColor);
  for (Integer x : {cx - 2 * s, cx, cx + 2 * s}) canvas->FillRect(TRect(x, cy, x + s, cy + s));
}

// Paints the text of a stand-alone list button; focus shows as highlight colours plus a focus
// rectangle, otherwise the given background and font colours are used.
void TVnDBInplaceEditor::PaintListText(TCanvas* canvas, TRect box, TColor background, TColor fontColor) {
  const bool focused = Focused();
  // The one-pixel inset keeps the fill and the focus rectangle inside the box's edge.
  InflateRect(box, -1, -1);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(focused ? clHighlight : background);
  canvas->FillRect(box);
  TRect textRect = box;
  textRect.Left += 2;
  textRect.Right -= 2;
  // Without a border the text keeps off the control's top and bottom edges.
  if (BorderStyle() == bsNone) InflateRect(textRect, 0, -(Ctl3D() ? 2 : 1));
  canvas->Font()->Assign(Font());
  canvas->Font()->SetColor(focused ? clHighlightText : fontColor);
  DrawEditorText(canvas, textRect);
  if (focused) canvas->DrawFocusRect(box);
}

void TVnDBInplaceEditor::DrawEditorText(TCanvas* canvas, const TRect& box) {
  canvas->Brush()->SetStyle(bsClear);
  const bool rtl = UseRightToLeftAlignment();
  // The text stays on one line, centred vertically, and an ampersand is drawn as itself rather
  // than as an accelerator prefix.
  Cardinal flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  switch (Alignment()) {
    // DrawText's left and right flags are physical sides, so they swap under right-to-left:
    // taLeftJustify in a right-to-left editor becomes DT_RIGHT.
    case taRightJustify: flags |= rtl ? DT_LEFT : DT_RIGHT; break;
    case taCenter: flags |= DT_CENTER; break;
    default: flags |= rtl ? DT_RIGHT : DT_LEFT; break;
  }
  if (rtl) flags |= DT_RTLREADING;
  TRect r = box;
  DrawText(canvas->Handle(), Text(), r, flags);
}

// Paints the whole control as a system read-only combo box: face, arrow part at the button's edge,
// text, focus rectangle and image; on return r holds the area PaintButton excludes from the clip.
void TVnDBInplaceEditor::PaintThemedListFace(TCanvas* canvas, TRect& r) {
  HDC dc = canvas->Handle();
  TCustomStyleServices* services = StyleServices(this);
  const bool rtl = ButtonAtLeft();
  const Integer border = GetBorderWidth();
  const bool single = BorderStyle() == bsSingle;
  // The face looks pressed while its list is open.
  const TEditorButtonState state = FActiveList ? ebsPressed : GetButtonState();
  const TRect whole = r;
  TRect face = whole;
  // Without a border, a quiet face is widened two pixels on each side so the element's own edge
  // falls outside the control.
  if (border == 0 && InplaceQuietState(state)) InflateRect(face, 2, 2);
  services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceReadOnlyDetail(state)), face);

  TRect button = whole;
  if (rtl)
    button.Right = button.Left + FButtonWidth;
  else
    button.Left = button.Right - FButtonWidth;
  // The arrow part is clipped two pixels in, so only its inner glyph is drawn over the face.
  TRect arrowClip = button;
  InflateRect(arrowClip, -2, -2);
  const TThemedComboBox arrow = GetSystemEdgeButton() ? InplaceEdgeDetail(state, rtl) : InplaceDropDownDetail(state);
  services->DrawElement(dc, TCustomStyleServices::GetElementDetails(arrow), button, &arrowClip);

  // The text box: the rest of the control, reaching one pixel into the button.
  TRect box = whole;
  if (rtl)
    box.Left = button.Right - 1;
  else
    box.Right = button.Left + 1;
  TRect image;
  // The image slice lies at the box's edge away from the button, shrunk by the border width on
  // every side.
  if (FImageMargin >= 1) {
    image = box;
    if (rtl)
      image.Left = image.Right - FImageMargin;
    else
      image.Right = image.Left + FImageMargin;
    InflateRect(image, -border, -border);
  }
  // The text box is inset from the face's edges, e.g. a single 3-D border gives 4 pixels left and
  // right and 3 top and bottom.
  InflateRect(box, -(3 + (single ? 1 : 0)), -(2 + (Ctl3D() ? 1 : 0)));
  if (!image.IsEmpty()) {
    if (rtl)
      box.Right = std::min(box.Right, image.Left);
    else
      box.Left = std::max(box.Left, image.Right);
  }
  canvas->Font()->Assign(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawEditorText(canvas, box);
  // The focus rectangle is one pixel wider than the text box with a single border and one pixel
  // shorter without 3-D.
  if (single) InflateRect(box, 1, 0);
  if (!Ctl3D()) InflateRect(box, 0, -1);
  // No focus rectangle while the button is pressed or the list is open, matching the pressed face.
  if (Focused() && !FButtonPressed && !FActiveList) canvas->DrawFocusRect(box);
  if (FImageMargin >= 1) DrawImage(canvas, image);

  // The whole control is reported back; a thin border and a quiet state leave the one-pixel frame
  // outside the excluded area.
  r = whole;
  if (border == 1 && InplaceQuietState(state)) InflateRect(r, -1, -1);
}

void TVnDBInplaceEditor::PaintDropDownButton(TCanvas* canvas, TRect& r) {
  HDC dc = canvas->Handle();
  const TEditorButtonState state = GetButtonState();
  const bool rtl = ButtonAtLeft();
  TCustomStyleServices* services = StyleServices(this);
  const bool themedOrStyled = ThemesEnabled() || IsCustomStyleActive();
  // The system look with a list-only editor paints everything in PaintThemedListFace instead.
  if (GetWindowListButton() && GetSystemButton()) {
    PaintThemedListFace(canvas, r);
    return;
  }
  if (GetWindowListButton()) {
    // The whole control is a combo box: the button at its edge, the text in the rest.
    const TRect button = ButtonDrawRect();
    if (themedOrStyled)
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceDropDownDetail(state)), button);
    else {
      TRect frame = button;
      UINT flags = DFCS_SCROLLCOMBOBOX | (state == ebsDisabled ? UINT(DFCS_INACTIVE) : 0u);
      if (state == ebsPressed) flags |= DFCS_FLAT | DFCS_PUSHED;
      DrawFrameControl(dc, frame, DFC_SCROLL, flags);
    }
    const Integer b = GetBorderWidth();
    // The text box runs between the side borders, level with the button, and stops at the button's
    // edge.
    TRect box(b, button.Top, Width() - b, button.Bottom);
    if (rtl)
      box.Left = button.Right;
    else
      box.Right = button.Left;
    const bool oldThemes = GetThemedButton();
    // Older themes with a 3-D border: the box reaches one pixel into the button's frame.
    if (oldThemes && b == 2) {
      if (rtl)
        --box.Left;
      else
        ++box.Right;
    }
    // The image leads the text box on the reading side when the text keeps room beside it (a
    // thin flat border leaves the text one pixel more).
    TRect image;
    if (FImageMargin >= 1) {
      const Integer flatBorder = BorderStyle() == bsSingle && !Ctl3D() ? 1 : 0;
      // FShowImage is recomputed here for the list look; e.g. minimum text width 9, box width 60
      // and margin 20 give 9 < 37, so the image is shown.
      FShowImage = GetMinTextWidth() - flatBorder < box.Width() - FImageMargin - 3;
      if (FShowImage) {
        image = box;
        if (rtl) {
          image.Left = box.Right - FImageMargin;
          box.Right = image.Left;
        } else {
          image.Right = box.Left + FImageMargin;
          box.Left = image.Right;
        }
      }
    }
    // The box's ground: the window colour; the editor's colour on older themes with a thin
    // border; the style's combo-box colour under a custom style.
    const bool styled = services->IsCustomStyleFor(this);
    TColor ground = clWindow;
    if (!themedOrStyled) ground = Color();
    else if (styled) ground = services->GetStyleColor(Enabled() ? scComboBox : scComboBoxDisabled);
    else if (oldThemes && b != 2) ground = Color();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(ground);
    canvas->FillRect(box);
    // On older themes with a 3-D border, the outer one-pixel ring keeps the ground colour and the
    // inside takes the editor's colour.
    if (oldThemes && b == 2) {
      InflateRect(box, -1, -1);
      canvas->Brush()->SetColor(Color());
      canvas->FillRect(box);
    }
    // The text: the editor's colours, or the style's combo-box ones for what the style paints.
    TColor face = Color();
    TColor text = Enabled() ? Font()->Color() : clGrayText;
    // The style's colours are used only for the elements the editor lets the style paint (client
    // for the ground, font for the text).
    if (styled && StyleElements().Contains(seClient)) face = ground;
    if (styled && StyleElements().Contains(seFont))
      text = services->GetStyleFontColor(Enabled() ? sfComboBoxItemNormal : sfComboBoxItemDisabled);
    PaintListText(canvas, box, face, text);
    if (!image.IsEmpty()) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(ground);
      canvas->FillRect(image);
      DrawImage(canvas, image);
    }
    // The whole control is reported back to PaintButton so nothing else paints over the combo-box
    // look.
    r = TRect(0, 0, Width(), Height());
    if (b == 1) InflateRect(r, -1, -1);
    return;
  }
  if (themedOrStyled) {
    if (GetSystemEdgeButton()) {
      // The newest system draws the edge button one pixel shorter.
      if (IsWindows11OrLater()) --r.Bottom;
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clWindow);
      // The field is filled in the window colour first, one pixel towards the text, so the edge
      // part's transparent pixels show no stale paint.
      canvas->FillRect(InplaceTowardsText(r, rtl));
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceEdgeDetail(state, rtl)), r);
    } else {
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(InplaceDropDownDetail(state)), r);
      // A quiet system button with a thin border reports a rectangle inset one pixel, as in the
      // ellipsis painter.
      if (GetSystemButton() && GetBorderWidth() == 1 && InplaceQuietState(state)) r = InplaceTowardsText(r, rtl);
    }
    return;
  }
  // Classic look: a flat button only gains a sunken or raised inner edge when pressed or hot; a
  // normal button is drawn pushed and flat when pressed.
  TRect frame = r;
  if (FFlatButton) {
    DrawFrameControl(dc, frame, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | DFCS_FLAT | (state == ebsDisabled ? UINT(DFCS_INACTIVE) : 0u));
    TRect inner = r;
    if (state == ebsPressed)
      DrawEdge(dc, inner, BDR_SUNKENINNER, BF_RECT);
    else if (state == ebsHot)
      DrawEdge(dc, inner, BDR_RAISEDINNER, BF_RECT);
  } else {
    UINT flags = DFCS_SCROLLCOMBOBOX;
    if (state == ebsPressed) flags |= DFCS_FLAT | DFCS_PUSHED;
    if (state == ebsDisabled) flags |= DFCS_INACTIVE;
    DrawFrameControl(dc, frame, DFC_SCROLL, flags);
  }
}

}  // namespace VnDBEditor
