// TVnDBNavButton: a navigator button painted like the pack's speed buttons (themed as a push or
// tool-bar button, classic with a frame or a flat edge, with a gradient or styled face).
#include "base/VktCtrlsButtonsFaces.h"
#include "platform/styles/StyleManager.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

using namespace VktCtrls::button_faces;
using VktGraph::ftBorder;
using VktGraph::ftNoChange;
using VktGraph::ftUnderline;

TVnDBNavButton::TVnDBNavButton(TComponent* owner) : TNavButton(owner) {
  FGlyphDrawer = VktCtrls::TVkGlyphDrawer::Create();
  FGlyphDrawer->Control = this;
  TNotifyEvent baseChange = Glyph()->OnChange;
  Glyph()->OnChange = [this, baseChange](TObject* sender) {
    FGlyphDrawer->GlyphChanged();
    if (baseChange) baseChange(sender);
  };
}

void TVnDBNavButton::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVnDBNavButton::GradientChanged);
  inherited::AfterConstruction();
}

TVnDBNavButton::~TVnDBNavButton() {
  FreeAndNil(FGradient);
  FreeAndNil(FGlyphDrawer);
}

TVkGradient* TVnDBNavButton::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

TButtonDrawingStyle TVnDBNavButton::GetDrawingStyle() const {
  if (FApplyTheme) return VktGraph::bdsThemed;
  return FGradient && FGradient->Active() ? VktGraph::bdsGradient : VktGraph::bdsClassic;
}

void TVnDBNavButton::SetDrawingStyle(TButtonDrawingStyle value) {
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == VktGraph::bdsThemed);
  if (FGradient) FGradient->SetActive(value != VktGraph::bdsClassic);
}

void TVnDBNavButton::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  Invalidate();
}

void TVnDBNavButton::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TVnDBNavButton::SetFineTheme(TFineTheme value) {
  if (value < ftNoChange || value > ftUnderline) throw EInvalidOperation("Invalid fine theme");
  if (FFineTheme == value) return;
  FFineTheme = value;
  Invalidate();
}

void TVnDBNavButton::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->Change(value);
}

void TVnDBNavButton::GradientChanged(TObject*) { Invalidate(); }

// ---- Mouse tracking ------------------------------------------------------------------------------

bool TVnDBNavButton::GetMouseInControl() { return FTracking.MouseInControl(); }

void TVnDBNavButton::UpdateTracking() { FTracking.Update(); }

void TVnDBNavButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  UpdateTracking();
}

void TVnDBNavButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  FTracking.MouseEntered(message, FGradient);
}

void TVnDBNavButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  FTracking.MouseLeft(message, FGradient);
}

void TVnDBNavButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  inherited::MouseDown(button, shift, x, y);
  FTracking.MouseDown(button);
}

void TVnDBNavButton::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  FTracking.MouseMoved();
}

void TVnDBNavButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (FTracking.MouseUp()) inherited::MouseUp(button, shift, x, y);
}

// ---- Painting ------------------------------------------------------------------------------------

void TVnDBNavButton::Paint() {
  if (!Enabled()) {
    SetState(bsDisabled);
    FTracking.StopDragging();
  } else if (State() == bsDisabled) {
    SetState(Down() && GroupIndex() != 0 ? bsExclusive : bsUp);
  }
  Canvas()->SetFont(Font());
  const bool down = State() == bsDown || State() == bsExclusive;
  const bool hot = GetMouseInControl() && State() != bsDisabled;
  if (FApplyTheme && VktGraph::ThemesEnabled(this))
    PaintThemed(State(), down, hot);
  else
    PaintClassic(State(), down, hot);
}

void TVnDBNavButton::PaintContent(const TRect& r, TPoint offset, TButtonState state, bool hot, bool styled,
                                  const TThemedElementDetails& details) {
  TCanvas* canvas = Canvas();
  VktCtrls::TVkGlyphDrawer* g = FGlyphDrawer;
  const bool custom = IsCustomStyleActive();
  g->SetOriginal(Glyph());
  g->SetNumGlyphs(NumGlyphs());
  g->SetTransparentColor(Glyph()->TransparentColor());
  g->PaintOnGlass = ControlState().Contains(csGlassPaint);
  g->ThemeTextColor = StyleElements().Contains(seFont);
  g->ThemesEnabled = styled;
  g->ThemeDetails = details;
  // Under a custom style the bitmap in the style's colours stands for the image list's glyph.
  g->Images = custom ? nullptr : Images();
  g->ImageIndex = custom ? -1 : ImageIndex();
  g->Draw(canvas, r, offset, Caption(), Layout(), Margin(), Spacing(), state, Transparent(), DrawTextBiDiModeFlags(0),
          hot);
}

void TVnDBNavButton::PaintThemed(TButtonState state, bool down, bool hot) {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  PerformEraseBackground(this, dc);
  const bool custom = IsCustomStyleActive();
  TThemedButton push = tbPushButtonNormal;
  if (!Enabled()) push = tbPushButtonDisabled;
  else if (down) push = tbPushButtonPressed;
  else if (hot) push = tbPushButtonHot;
  // The tool-bar look: its states share the push button's ordinals (2 normal to 5 disabled). A
  // raised button is a push button under a custom style too, as large as in the system's look.
  Integer toolBar = 0;
  if (FFine && FFineTheme != ftNoChange)
    toolBar = custom ? 0 : push == tbPushButtonPressed ? ttbButtonPressed : ttbButtonHot;
  else if (Flat())
    toolBar = push;

  TCustomStyleServices* services = StyleServices(this);
  const auto ppi = static_cast<Cardinal>(CurrentPPI());
  TRect r = ClientRect();
  TThemedElementDetails captionDetails;
  if (toolBar != 0) {
    const auto tool = TCustomStyleServices::GetElementDetails(static_cast<TThemedToolBar>(toolBar));
    captionDetails = tool;
    if (!custom) {
      services->DrawElement(dc, tool, r, nullptr, ppi);
      if (push == tbPushButtonDisabled) captionDetails = TCustomStyleServices::GetElementDetails(push);
    } else if (!Flat() || push == tbPushButtonPressed || push == tbPushButtonHot) {
      services->DrawElement(dc, tool, r, nullptr, ppi);
    }
    const TRect bounds = r;
    services->GetElementContentRect(dc, tool, bounds, r, ppi);
    if (FFine && push == tbPushButtonHot && !custom) VktCtrls::button_faces::DrawFineHotEdge(services, dc, r, FFineTheme, ppi);
  } else {
    const auto pushDetails = TCustomStyleServices::GetElementDetails(push);
    services->DrawElement(dc, pushDetails, r, nullptr, ppi);
    const TRect bounds = r;
    services->GetElementContentRect(dc, pushDetails, bounds, r, ppi);
    captionDetails = pushDetails;
  }
  if (push == tbPushButtonPressed && Flat() && toolBar != 0) canvas->Font()->SetColor(clHighlightText);
  PaintContent(r, TPoint(0, 0), state, hot, true, captionDetails);
}

void TVnDBNavButton::PaintClassic(TButtonState state, bool down, bool hot) {
  TCanvas* canvas = Canvas();
  const bool designing = ComponentState().Contains(csDesigning);
  const bool disabled = state == bsDisabled;
  const bool exclusive = state == bsExclusive;
  const bool open = Transparent() && (!down || hot);
  const TRect client(0, 0, Width(), Height());

  TRect r = client;
  if (Flat()) {
    if (down || hot || designing) {
      DrawEdge(canvas->Handle(), r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
               BF_RECT | (Transparent() ? 0u : static_cast<UINT>(BF_MIDDLE)));
    } else if (!Transparent()) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(Color());
      canvas->FillRect(r);
    }
    InflateRect(r, -1, -1);
  } else {
    DrawFrameControl(canvas->Handle(), r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0u));
  }
  const TPoint offset = down && !VktGraph::ThemesEnabled(this) ? TPoint(1, 1) : TPoint(0, 0);
  const TRect glyphArea = r;

  // Face insets of a flat button that shows a face.
  TFaceInsets flatInsets;
  if (FFine || down) flatInsets = {1, 0, false};
  else if (hot || designing) flatInsets = {0, 1, false};

  const bool custom = IsCustomStyleActive();
  if (custom) {
    const TStyleFrameColors colors = StyleFrameColors(StyleServices(this));
    TRect f = client;
    if (!Flat()) {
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
    if (!Flat()) {
      const TFaceInsets insets = !FFine && !down ? TFaceInsets{2, 0, !exclusive} : TFaceInsets{1, 1, false};
      FGradient->FillStyleBack(canvas, client, Color(), insets.Bevel, insets.Space, hot, down, insets.Soft);
    } else if (!open) {
      FGradient->FillStyleBack(canvas, client, Color(), flatInsets.Bevel, flatInsets.Space, hot, down, false);
    }
  } else if (FGradient && FGradient->IsActive(!FApplyTheme)) {
    if (!Flat() && FFine && exclusive) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clBtnFace);
      TRect f = client;
      InflateRect(f, -1, -1);
      canvas->FrameRect(f);
    }
    if (FFine && Flat() && !down && !hot && !designing) {
      TRect e = client;
      DrawEdge(canvas->Handle(), e, BDR_RAISEDINNER, BF_RECT | (open ? static_cast<UINT>(BF_SOFT) : 0u));
    }
    if (!Flat()) {
      const TFaceInsets insets = FFine ? TFaceInsets{1, 1, false} : TFaceInsets{2, 0, !exclusive};
      FGradient->FillBack(canvas, client, Color(), insets.Bevel, insets.Space, hot, down, insets.Soft);
    } else if (!open) {
      FGradient->FillBack(canvas, client, Color(), flatInsets.Bevel, flatInsets.Space, hot, down, false);
    }
  }
  PaintContent(glyphArea, offset, state, hot, custom, CaptionElement(FGradient, disabled, down, hot));
}

}  // namespace VnDBCtrls
