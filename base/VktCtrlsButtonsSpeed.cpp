// TVkSpeedButton: the speed button, themed as a push or tool-bar button, classic with a frame
// control or a flat edge, with a gradient or styled face; it tracks the mouse itself where its
// base does not (neither flat nor themed).
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsButtonsFaces.h"

namespace VktCtrls {

using namespace button_faces;

TVkSpeedButton::TVkSpeedButton(TComponent* owner) : TSpeedButton(owner) {
  FGlyphDrawer = TVkGlyphDrawer::Create();
  FGlyphDrawer->Control = this;
  TNotifyEvent baseChange = Glyph()->OnChange;
  Glyph()->OnChange = [this, baseChange](TObject* sender) {
    FGlyphDrawer->GlyphChanged();
    if (baseChange) baseChange(sender);
  };
}

void TVkSpeedButton::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkSpeedButton::GradientChanged);
  inherited::AfterConstruction();
}

TVkSpeedButton::~TVkSpeedButton() {
  FreeAndNil(FGradient);
  FreeAndNil(FGlyphDrawer);
}

TVkGradient* TVkSpeedButton::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

TButtonDrawingStyle TVkSpeedButton::GetDrawingStyle() const {
  if (FApplyTheme) return bdsThemed;
  return FGradient && FGradient->Active() ? bdsGradient : bdsClassic;
}

void TVkSpeedButton::SetDrawingStyle(TButtonDrawingStyle value) {
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == bdsThemed);
  if (FGradient) FGradient->SetActive(value != bdsClassic);
}

void TVkSpeedButton::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  Invalidate();
}

void TVkSpeedButton::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TVkSpeedButton::SetFineTheme(TFineTheme value) {
  if (value < ftNoChange || value > ftUnderline) throw EInvalidOperation("Invalid fine theme");
  if (FFineTheme == value) return;
  FFineTheme = value;
  Invalidate();
}

void TVkSpeedButton::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->Change(value);
}

void TVkSpeedButton::GradientChanged(TObject*) { Invalidate(); }

// ---- Mouse tracking ------------------------------------------------------------------------------

bool TVkSpeedButton::GetMouseInControl() { return FTracking.MouseInControl(); }

void TVkSpeedButton::UpdateTracking() { FTracking.Update(); }

void TVkSpeedButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  UpdateTracking();
}

void TVkSpeedButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  FTracking.MouseEntered(message, FGradient);
}

void TVkSpeedButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  FTracking.MouseLeft(message, FGradient);
}

void TVkSpeedButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  inherited::MouseDown(button, shift, x, y);
  FTracking.MouseDown(button);
}

void TVkSpeedButton::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  FTracking.MouseMoved();
}

void TVkSpeedButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (FTracking.MouseUp()) inherited::MouseUp(button, shift, x, y);
}

// ---- Painting ------------------------------------------------------------------------------------

void TVkSpeedButton::PrepareGlyph(bool themesEnabled, const TThemedElementDetails& details) {
  TVkGlyphDrawer* g = FGlyphDrawer;
  g->SetOriginal(Glyph());
  g->SetNumGlyphs(NumGlyphs());
  g->SetTransparentColor(Glyph()->TransparentColor());
  g->PaintOnGlass = ControlState().Contains(csGlassPaint);
  g->ThemeTextColor = StyleElements().Contains(seFont);
  g->ThemesEnabled = themesEnabled;
  g->ThemeDetails = details;
}

void TVkSpeedButton::Paint() {
  if (!Enabled()) {
    SetState(bsDisabled);
    FTracking.StopDragging();
  } else if (State() == bsDisabled) {
    SetState(Down() && GroupIndex() != 0 ? bsExclusive : bsUp);
  }
  Canvas()->SetFont(Font());
  const bool down = State() == bsDown || State() == bsExclusive;
  const bool hot = GetMouseInControl();
  if (FApplyTheme && VktGraph::ThemesEnabled(this))
    PaintThemed(State(), down, hot);
  else
    PaintClassic(State(), down, hot);
}

void TVkSpeedButton::PaintThemed(TButtonState state, bool down, bool hot) {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  PerformEraseBackground(this, dc);
  const bool custom = IsCustomStyleActive();
  TThemedButton push = tbPushButtonNormal;
  if (!Enabled()) push = tbPushButtonDisabled;
  else if (down) push = tbPushButtonPressed;
  else if (hot) push = tbPushButtonHot;
  // The tool-bar look: its states share the push button's ordinals (2 normal to 5 disabled).
  Integer toolBar = 0;
  if (FFine && FFineTheme != ftNoChange)
    toolBar = custom ? 0 : push == tbPushButtonPressed ? ttbButtonPressed : ttbButtonHot;
  else if (Flat() || custom)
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
      if (toolBar == ttbButtonDisabled || push == tbPushButtonDisabled)
        captionDetails = TCustomStyleServices::GetElementDetails(push);
    } else if (!Flat() || push == tbPushButtonPressed || push == tbPushButtonHot) {
      services->DrawElement(dc, tool, r, nullptr, ppi);
    }
    const TRect bounds = r;
    services->GetElementContentRect(dc, tool, bounds, r, ppi);
    if (FFine && push == tbPushButtonHot && !custom) DrawFineHotEdge(services, dc, r, FFineTheme, ppi);
  } else {
    const auto pushDetails = TCustomStyleServices::GetElementDetails(push);
    services->DrawElement(dc, pushDetails, r, nullptr, ppi);
    const TRect bounds = r;
    services->GetElementContentRect(dc, pushDetails, bounds, r, ppi);
    captionDetails = pushDetails;
  }
  if (push == tbPushButtonPressed && Flat() && toolBar != 0) canvas->Font()->SetColor(clHighlightText);
  PrepareGlyph(true, captionDetails);
  FGlyphDrawer->Draw(canvas, r, TPoint(0, 0), Caption(), Layout(), Margin(), Spacing(), state, Transparent(),
                     DrawTextBiDiModeFlags(0), hot);
}

void TVkSpeedButton::PaintClassic(TButtonState state, bool down, bool hot) {
  TCanvas* canvas = Canvas();
  const bool designing = ComponentState().Contains(csDesigning);
  const bool disabled = state == bsDisabled;
  const bool hotFace = hot && !disabled;
  const bool exclusive = state == bsExclusive;
  const bool notExclusive = !exclusive;
  const bool open = Transparent() && (!down || hotFace);
  const TRect client(0, 0, Width(), Height());

  TRect r = client;
  if (Flat()) {
    if (down || hotFace || designing) {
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
  else if (hotFace || designing) flatInsets = {0, 1, false};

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
      else if (hotFace) Frame(canvas, f, colors.Highlight, colors.Shadow);
      else if (FFine) Frame(canvas, f, colors.Panel, colors.Shadow);
    } else if (FFine || down) {
      if (down) Frame(canvas, f, colors.Shadow, colors.Panel);
      else Frame(canvas, f, colors.Panel, colors.Shadow);
    }
    if (!Flat()) {
      const TFaceInsets insets = !FFine && !down ? TFaceInsets{2, 0, notExclusive} : TFaceInsets{1, 1, false};
      FGradient->FillStyleBack(canvas, client, Color(), insets.Bevel, insets.Space, hotFace, down, insets.Soft);
    } else if (!open) {
      FGradient->FillStyleBack(canvas, client, Color(), flatInsets.Bevel, flatInsets.Space, hotFace, down, false);
    }
  } else if (FGradient && FGradient->IsActive(!FApplyTheme)) {
    if (!Flat() && FFine && exclusive) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clBtnFace);
      TRect f = client;
      InflateRect(f, -1, -1);
      canvas->FrameRect(f);
    }
    if (FFine && Flat() && !down && !hotFace && !designing) {
      TRect e = client;
      DrawEdge(canvas->Handle(), e, BDR_RAISEDINNER, BF_RECT | (open ? static_cast<UINT>(BF_SOFT) : 0u));
    }
    if (!Flat()) {
      const TFaceInsets insets = FFine ? TFaceInsets{1, 1, false} : TFaceInsets{2, 0, notExclusive};
      FGradient->FillBack(canvas, client, Color(), insets.Bevel, insets.Space, hotFace, down, insets.Soft);
    } else if (!open) {
      FGradient->FillBack(canvas, client, Color(), flatInsets.Bevel, flatInsets.Space, hotFace, down, false);
    }
  }

  PrepareGlyph(custom, CaptionElement(FGradient, disabled, down, hot));
  FGlyphDrawer->Draw(canvas, glyphArea, offset, Caption(), Layout(), Margin(), Spacing(), state, Transparent(),
                     DrawTextBiDiModeFlags(0), hot);
}

}  // namespace VktCtrls
