/*
 * Helpers the push and bitmap buttons call from DrawItem, once the classic frame is drawn.
 * PushFaceInsets turns the Fine, Flat, default and down flags into the bevel, space and soft
 * values that DrawPushFace hands to the gradient's FillBack or FillStyleBack. Under a custom style
 * DrawPushFace first draws nested one-pixel frames with Frame, in colours from StyleFrameColors.
 * CaptionElement and ElementTextColor give a styled caption its colour, and DrawFineHotEdge paints
 * a hot push button or header item around a content rectangle.
 */
#include "base/VktCtrlsButtonsFaces.h"

#include "platform/ui/Controls.h"

namespace VktCtrls::button_faces {

// Fine is checked before flat, so both set act as fine. Examples: classic, default and up gives
// {3, 0, true}; default and down gives {2, 1, false}; flat and not default gives {0, 2, false}.
TFaceInsets PushFaceInsets(bool fine, bool flat, bool isDefault, bool down) {
  if (fine) return {1 + (isDefault ? 1 : 0), 1, false};
  if (flat) return {isDefault ? 1 : 0, 2, false};
  return {2 + (isDefault && !down ? 1 : 0), isDefault && down ? 1 : 0, !down};
}

TStyleFrameColors StyleFrameColors(TCustomStyleServices* services) {
  TStyleFrameColors colors;
  colors.Panel = services->GetStyleColor(scPanel);
  const auto bevel = TCustomStyleServices::GetElementDetails(tpPanelBevel);
  TColor color = clNone;
  // Each edge colour is taken only when the style returns one other than clNone; otherwise the
  // system default in TStyleFrameColors stays.
  if (services->GetElementColor(bevel, ecEdgeHighlightColor, color) && color != clNone) colors.Highlight = color;
  if (services->GetElementColor(bevel, ecEdgeShadowColor, color) && color != clNone) colors.Shadow = color;
  return colors;
}

void Frame(TCanvas* canvas, TRect& r, TColor topLeft, TColor bottomRight) {
  // An empty or inverted rectangle draws nothing and is not shrunk.
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  pen->SetColor(topLeft);
  // Polyline leaves out its last point. Example: for r = (0,0,10,5) this line covers (0,4) up to
  // (0,0) and across to (8,0), and r ends as (1,1,9,4).
  canvas->Polyline({TPoint(r.Left, r.Bottom - 1), TPoint(r.Left, r.Top), TPoint(r.Right - 1, r.Top)});
  pen->SetColor(bottomRight);
  // The end point is not drawn: run one pixel past the top-right corner.
  canvas->Polyline({TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1), TPoint(r.Left - 1, r.Bottom - 1)});
  InflateRect(r, -1, -1);
}

TThemedElementDetails CaptionElement(TVkGradient* gradient, bool disabled, bool down, bool hot) {
  if (disabled) return TCustomStyleServices::GetElementDetails(tbPushButtonDisabled);
  // The gradient cells are used only while the gradient is active and its options include
  // goGradient; pressed is tested before hot.
  const bool gradientLook = gradient && gradient->IsActive(true) && gradient->Options().Contains(VktGraph::goGradient);
  TThemedGrid cell;
  if (gradientLook)
    cell = down ? tgGradientFixedCellPressed : hot ? tgGradientFixedCellHot : tgGradientFixedCellNormal;
  else
    cell = down ? tgClassicFixedCellPressed : hot ? tgClassicFixedCellHot : tgClassicFixedCellNormal;
  return TCustomStyleServices::GetElementDetails(cell);
}

void DrawFineHotEdge(TCustomStyleServices* services, HDC dc, TRect& r, VktGraph::TFineTheme fineTheme,
                     Cardinal ppi) {
  const auto hotPush = TCustomStyleServices::GetElementDetails(tbPushButtonHot);
  const bool vista = VktGraph::IsVista();
  // r is widened for the draw and then restored, so the caller's rectangle ends unchanged;
  // ftNoChange draws nothing.
  if (fineTheme == VktGraph::ftBorder) {
    if (vista) {
      InflateRect(r, 1, 0);
      services->DrawElement(dc, hotPush, r, nullptr, ppi);
      InflateRect(r, -1, 0);
    } else {
      InflateRect(r, 1, 1);
      TRect clip = r;
      InflateRect(clip, -2, -2);
      services->DrawElement(dc, hotPush, r, &clip, ppi);
      InflateRect(r, -1, -1);
    }
  } else if (fineTheme == VktGraph::ftUnderline) {
    if (vista) {
      InflateRect(r, 1, 0);
      TRect clip = r;
      InflateRect(clip, -2, -2);
      services->DrawElement(dc, hotPush, r, &clip, ppi);
      InflateRect(r, -1, 0);
    } else {
      TRect header = r;
      InflateRect(header, -2, -2);
      header.Bottom += 1;
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(thHeaderItemHot), header, nullptr, ppi);
    }
  }
}

TColor ElementTextColor(TCustomStyleServices* services, const TThemedElementDetails& details, TColor fallback) {
  TColor color = clNone;
  // A colour of clNone counts as none, so the fallback is returned.
  if (services->GetElementColor(details, ecTextColor, color) && color != clNone) return color;
  return fallback;
}

void DrawPushFace(TCanvas* canvas, TControl* button, TVkGradient* gradient, bool styleActive, bool applyTheme,
                  bool fine, bool flat, bool isDefault, bool down, bool hot) {
  const TRect client = button->ClientRect();
  const TFaceInsets insets = PushFaceInsets(fine, flat, isDefault, down);
  // Styled: a default button gets a highlight frame, then, unless flat, a bevel frame (colours
  // swapped when down) and, unless fine, an inner panel frame. Flat with fine gets a single panel
  // and shadow frame; flat alone gets no frame. The style fill then runs whether or not the
  // gradient is active.
  if (styleActive) {
    TCustomStyleServices* services = StyleServices(button);
    TRect r = client;
    if (isDefault) {
      const TColor highlight = services->GetSystemColor(clHighlight);
      Frame(canvas, r, highlight, highlight);
    }
    if (!flat || fine) {
      const TStyleFrameColors colors = StyleFrameColors(services);
      if (!flat) {
        Frame(canvas, r, down ? colors.Shadow : colors.Highlight, down ? colors.Highlight : colors.Shadow);
        if (!fine) Frame(canvas, r, colors.Panel, colors.Panel);
      } else {
        Frame(canvas, r, down ? colors.Shadow : colors.Panel, down ? colors.Panel : colors.Shadow);
      }
    }
    if (gradient)
      gradient->FillStyleBack(canvas, client, clBtnFace, insets.Bevel, insets.Space, hot, down, insets.Soft);
    return;
  }
  // Outside a custom style the face is painted only while the gradient is active for !applyTheme.
  if (!gradient || !gradient->IsActive(!applyTheme)) return;
  // Fine and flat together draw a thin edge, sunken when down, inside the default frame.
  if (fine && flat) {
    TRect edge = client;
    if (isDefault) InflateRect(edge, -1, -1);
    DrawEdge(canvas->Handle(), edge, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  gradient->FillBack(canvas, client, clBtnFace, insets.Bevel, insets.Space, hot, down, insets.Soft);
}

}  // namespace VktCtrls::button_faces
