// The definitions of TVkSpeedLook, for the units that instantiate it (the speed button's and
// the navigator button's); everyone else includes VktCtrlsSpeedLook.h alone.
#pragma once
#include "base/VktCtrlsButtonsFaces.h"
#include "base/VktCtrlsSpeedLook.h"

namespace VktCtrls {

// The glyph drawer is made first and tied to this button. The glyph's existing OnChange handler is
// captured and chained: a glyph change first tells the drawer (GlyphChanged), then still reaches
// the base's handler if one was set.
template <class Base>
TVkSpeedLook<Base>::TVkSpeedLook(vcl::TComponent* owner) : Base(owner) {
  FGlyphDrawer = TVkGlyphDrawer::Create();
  FGlyphDrawer->Control = this;
  vcl::TNotifyEvent baseChange = this->Glyph()->OnChange;
  this->Glyph()->OnChange = [this, baseChange](vcl::TObject* sender) {
    FGlyphDrawer->GlyphChanged();
    if (baseChange) baseChange(sender);
  };
}

// The gradient is made here rather than in the constructor so that a derived class's override of
// the virtual CreateGradient is the one called. It exists before Base::AfterConstruction runs, and
// any change to it invalidates the button.
template <class Base>
void TVkSpeedLook<Base>::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = [this](vcl::TObject* sender) { GradientChanged(sender); };
  Base::AfterConstruction();
}

// FreeAndNil leaves both pointers null.
template <class Base>
TVkSpeedLook<Base>::~TVkSpeedLook() {
  vcl::FreeAndNil(FGradient);
  vcl::FreeAndNil(FGlyphDrawer);
}

// Called once, from AfterConstruction; a derived button may return another gradient.
template <class Base>
VktGraph::TVkGradient* TVkSpeedLook<Base>::CreateGradient() {
  return VktGraph::TVkGradientButton::Create(this);
}

template <class Base>
VktGraph::TButtonDrawingStyle TVkSpeedLook<Base>::GetDrawingStyle() const {
  // ApplyTheme wins whatever the gradient says. A null gradient (before AfterConstruction) or an
  // inactive one gives bdsClassic.
  if (FApplyTheme) return VktGraph::bdsThemed;
  return FGradient && FGradient->Active() ? VktGraph::bdsGradient : VktGraph::bdsClassic;
}

template <class Base>
void TVkSpeedLook<Base>::SetDrawingStyle(VktGraph::TButtonDrawingStyle value) {
  // Choosing the current style does nothing. bdsThemed also turns the gradient on, so clearing
  // ApplyTheme later yields bdsGradient rather than bdsClassic; bdsClassic turns it off.
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == VktGraph::bdsThemed);
  if (FGradient) FGradient->SetActive(value != VktGraph::bdsClassic);
}

template <class Base>
void TVkSpeedLook<Base>::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  this->Invalidate();
}

template <class Base>
void TVkSpeedLook<Base>::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  this->Invalidate();
}

template <class Base>
void TVkSpeedLook<Base>::SetFineTheme(VktGraph::TFineTheme value) {
  // Out-of-range values throw before the field changes.
  if (value < VktGraph::ftNoChange || value > VktGraph::ftUnderline) throw vcl::EInvalidOperation("Invalid fine theme");
  if (FFineTheme == value) return;
  FFineTheme = value;
  this->Invalidate();
}

template <class Base>
void TVkSpeedLook<Base>::SetGradient(VktGraph::TVkGradient* value) {
  // Only the settings are copied into the button's own gradient; value is not kept or owned.
  // Before AfterConstruction the call is ignored.
  if (FGradient) FGradient->AssignSettings(value);
}

// ---- Mouse tracking ------------------------------------------------------------------------------

template <class Base>
void TVkSpeedLook<Base>::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) {
  // The base handles the press first; tracking then notes a left-button drag on an enabled button.
  Base::MouseDown(button, shift, x, y);
  FTracking.MouseDown(button);
}

template <class Base>
void TVkSpeedLook<Base>::MouseMove(vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) {
  Base::MouseMove(shift, x, y);
  FTracking.MouseMoved();
}

template <class Base>
void TVkSpeedLook<Base>::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) {
  // With no tracked drag the base always runs. Otherwise it runs only if the button survived the
  // state being settled.
  if (FTracking.MouseUp()) Base::MouseUp(button, shift, x, y);
}

// ---- Painting ------------------------------------------------------------------------------------

template <class Base>
void TVkSpeedLook<Base>::Paint() {
  using vcl::bsDisabled;
  // A disabled button is forced to bsDisabled and leaves any drag. A button enabled again leaves
  // bsDisabled for bsExclusive when it is down in a group (GroupIndex not 0), else for bsUp.
  if (!this->Enabled()) {
    this->SetState(bsDisabled);
    FTracking.StopDragging();
  } else if (this->State() == bsDisabled) {
    this->SetState(this->Down() && this->GroupIndex() != 0 ? vcl::bsExclusive : vcl::bsUp);
  }
  this->Canvas()->SetFont(this->Font());
  const vcl::TButtonState state = this->State();
  // bsExclusive, a grouped button held down, paints as pressed just like bsDown.
  const bool down = state == vcl::bsDown || state == vcl::bsExclusive;
  // A disabled button is never hot.
  const bool hot = GetMouseInControl() && state != bsDisabled;
  // ApplyTheme alone is not enough: without themes for this control the classic look is painted.
  if (FApplyTheme && VktGraph::ThemesEnabled(this))
    PaintThemed(state, down, hot);
  else
    PaintClassic(state, down, hot);
}

// Every drawer property is copied from the button on each paint, so changed images, indexes or
// style elements take effect on the next paint.
template <class Base>
void TVkSpeedLook<Base>::PaintContent(const vcl::TRect& r, vcl::TPoint offset, vcl::TButtonState state, bool hot,
                                      bool styled, const vcl::TThemedElementDetails& details) {
  TVkGlyphDrawer* g = FGlyphDrawer;
  const bool custom = this->IsCustomStyleActive();
  g->SetOriginal(this->Glyph());
  g->SetNumGlyphs(this->NumGlyphs());
  g->SetTransparentColor(this->Glyph()->TransparentColor());
  g->PaintOnGlass = this->ControlState().Contains(vcl::csGlassPaint);
  g->ThemeTextColor = this->StyleElements().Contains(vcl::seFont);
  g->ThemesEnabled = styled;
  g->ThemeDetails = details;
  // When the style's image replaces the image list's, no image list is given, so its image is not
  // drawn beneath the style's.
  g->Images = custom && StyleImageReplacesImages() ? nullptr : this->Images();
  g->ImageIndex = this->ImageIndex();
  g->HotImageIndex = this->HotImageIndex();
  g->PressedImageIndex = this->PressedImageIndex();
  g->DisabledImageIndex = this->DisabledImageIndex();
  g->SelectedImageIndex = this->SelectedImageIndex();
  const vcl::Cardinal biDi = this->DrawTextBiDiModeFlags(0);
  g->Draw(this->Canvas(), r, offset, this->Caption(), this->Layout(), this->Margin(), this->Spacing(), state,
          this->Transparent(), biDi, hot);
  if (!custom) return;
  // The style's glyph takes 14 x 13 pixels at the glyph's place.
  vcl::TPoint glyphPos;
  vcl::TRect textBounds;
  // Same arguments as Draw, so glyphPos is where Draw put the glyph. For example, glyphPos (4,3)
  // gives the style image the rectangle (4,3)-(18,16).
  g->CalcLayout(this->Canvas(), r, offset, this->Caption(), this->Layout(), this->Margin(), this->Spacing(), glyphPos,
                textBounds, biDi);
  PaintStyleImage(vcl::Bounds(glyphPos.X, glyphPos.Y, 14, 13), state, hot);
}

template <class Base>
void TVkSpeedLook<Base>::PaintThemed(vcl::TButtonState state, bool down, bool hot) {
  using namespace vcl;
  TCanvas* canvas = this->Canvas();
  HDC dc = canvas->Handle();
  // The parent's background goes down first, so the transparent parts of theme elements show it.
  PerformEraseBackground(this, dc);
  const bool custom = this->IsCustomStyleActive();
  const bool flat = this->Flat();
  // Priority: disabled over pressed over hot over normal.
  TThemedButton push = tbPushButtonNormal;
  if (!this->Enabled()) push = tbPushButtonDisabled;
  else if (down) push = tbPushButtonPressed;
  else if (hot) push = tbPushButtonHot;
  // The tool-bar look: its states share the push button's ordinals (2 normal to 5 disabled).
  Integer toolBar = 0;
  // Zero means the push-button look. With Fine and a fine theme outside a custom style, every
  // state but pressed, disabled included, draws the tool-bar hot element. Flat or custom-styled
  // buttons reuse the push state as a tool-bar state.
  if (FFine && FFineTheme != VktGraph::ftNoChange)
    toolBar = custom ? 0 : push == tbPushButtonPressed ? ttbButtonPressed : ttbButtonHot;
  else if (flat || custom)
    toolBar = push;

  TCustomStyleServices* services = StyleServices(this);
  const auto ppi = static_cast<Cardinal>(this->CurrentPPI());
  TRect r = this->ClientRect();
  TThemedElementDetails captionDetails;
  if (toolBar != 0) {
    const auto tool = TCustomStyleServices::GetElementDetails(static_cast<TThemedToolBar>(toolBar));
    captionDetails = tool;
    if (!custom) {
      services->DrawElement(dc, tool, r, nullptr, ppi);
      // The disabled caption keeps the push button's disabled text look over the hot tool-bar
      // element.
      if (push == tbPushButtonDisabled) captionDetails = TCustomStyleServices::GetElementDetails(push);
    } else if (!flat || push == tbPushButtonPressed || push == tbPushButtonHot) {
      services->DrawElement(dc, tool, r, nullptr, ppi);
    }
    const TRect bounds = r;
    // r shrinks to the element's content area, where the glyph and caption are laid out.
    services->GetElementContentRect(dc, tool, bounds, r, ppi);
    if (FFine && push == tbPushButtonHot && !custom) button_faces::DrawFineHotEdge(services, dc, r, FFineTheme, ppi);
  } else {
    const auto pushDetails = TCustomStyleServices::GetElementDetails(push);
    services->DrawElement(dc, pushDetails, r, nullptr, ppi);
    const TRect bounds = r;
    services->GetElementContentRect(dc, pushDetails, bounds, r, ppi);
    captionDetails = pushDetails;
  }
  // Only a flat button drawn with a tool-bar element gets the highlight text colour when pressed.
  if (push == tbPushButtonPressed && flat && toolBar != 0) canvas->Font()->SetColor(clHighlightText);
  PaintContent(r, TPoint(0, 0), state, hot, true, captionDetails);
}

template <class Base>
void TVkSpeedLook<Base>::PaintClassic(vcl::TButtonState state, bool down, bool hot) {
  using namespace vcl;
  using namespace button_faces;
  TCanvas* canvas = this->Canvas();
  const bool designing = this->ComponentState().Contains(csDesigning);
  const bool disabled = state == bsDisabled;
  const bool exclusive = state == bsExclusive;
  const bool flat = this->Flat();
  const bool transparent = this->Transparent();
  // A transparent button stays open unless it is pressed and not hot. A transparent pressed button
  // away from the mouse gets a face fill.
  const bool open = transparent && (!down || hot);
  const TRect client(0, 0, this->Width(), this->Height());

  TRect r = client;
  if (flat) {
    // A flat button shows an edge only when down, hot or designing, and fills its middle only when
    // opaque. It then loses one pixel on each side for content.
    if (down || hot || designing) {
      DrawEdge(canvas->Handle(), r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
               BF_RECT | (transparent ? 0u : static_cast<UINT>(BF_MIDDLE)));
    } else if (!transparent) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(this->Color());
      canvas->FillRect(r);
    }
    InflateRect(r, -1, -1);
  } else {
    // DFCS_ADJUSTRECT shrinks r to the face inside the drawn frame.
    DrawFrameControl(canvas->Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0u));
  }
  // Classic pressed content shifts by (1,1) only when themes are off for this control.
  const TPoint offset = down && !VktGraph::ThemesEnabled(this) ? TPoint(1, 1) : TPoint(0, 0);
  // Content is laid out in the frame's face, not in the gradient's insets.
  const TRect glyphArea = r;

  // Face insets of a flat button that shows a face.
  TFaceInsets flatInsets;
  // Fine or pressed: bevel 1, no space. Hot or designing: space 1, no bevel. Otherwise the
  // defaults.
  if (FFine || down) flatInsets = {1, 0, false};
  else if (hot || designing) flatInsets = {0, 1, false};

  const bool custom = this->IsCustomStyleActive();
  const TColor color = this->Color();
  // Frames come from the style's colours and are drawn over the whole client area, then the face
  // is filled from the style.
  if (custom) {
    const TStyleFrameColors colors = StyleFrameColors(StyleServices(this));
    TRect f = client;
    if (!flat) {
      Frame(canvas, f, down ? colors.Shadow : colors.Highlight, down ? colors.Highlight : colors.Shadow);
      if (!FFine) Frame(canvas, f, colors.Panel, colors.Panel);
      else if (exclusive) Frame(canvas, f, clBtnFace, clBtnFace);
    } else if (open || exclusive) {
      if (down) Frame(canvas, f, colors.Shadow, colors.Highlight);
      else if (hot) Frame(canvas, f, colors.Highlight, colors.Shadow);
      else if (FFine) Frame(canvas, f, colors.Panel, colors.Shadow);
    } else if (FFine || down) {
      if (down) Frame(canvas, f, colors.Shadow, colors.Panel);
      else Frame(canvas, f, colors.Panel, colors.Shadow);
    }
    if (!flat) {
      // A resting non-fine button gets bevel 2, softened unless exclusive. Fine or pressed buttons
      // get bevel 1 and space 1.
      const TFaceInsets insets = !FFine && !down ? TFaceInsets{2, 0, !exclusive} : TFaceInsets{1, 1, false};
      FGradient->FillStyleBack(canvas, client, color, insets.Bevel, insets.Space, hot, down, insets.Soft);
    } else if (!open) {
      FGradient->FillStyleBack(canvas, client, color, flatInsets.Bevel, flatInsets.Space, hot, down, false);
    }
  } else if (FGradient && FGradient->IsActive(!FApplyTheme)) {
    // A fine exclusive button gets a clBtnFace frame one pixel inside its edge.
    if (!flat && FFine && exclusive) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clBtnFace);
      TRect f = client;
      InflateRect(f, -1, -1);
      canvas->FrameRect(f);
    }
    // A resting fine flat button still shows a raised inner edge, softened when open.
    if (FFine && flat && !down && !hot && !designing) {
      TRect e = client;
      DrawEdge(canvas->Handle(), e, BDR_RAISEDINNER, BF_RECT | (open ? static_cast<UINT>(BF_SOFT) : 0u));
    }
    if (!flat) {
      // Unlike the custom-style branch, pressing alone does not narrow the bevel here: a non-fine
      // pressed button keeps bevel 2.
      const TFaceInsets insets = FFine ? TFaceInsets{1, 1, false} : TFaceInsets{2, 0, !exclusive};
      FGradient->FillBack(canvas, client, color, insets.Bevel, insets.Space, hot, down, insets.Soft);
    } else if (!open) {
      FGradient->FillBack(canvas, client, color, flatInsets.Bevel, flatInsets.Space, hot, down, false);
    }
  }
  PaintContent(glyphArea, offset, state, hot, custom, CaptionElement(FGradient, disabled, down, hot));
}

}  // namespace VktCtrls
