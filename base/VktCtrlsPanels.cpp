/*
 * Paints the pack's panel in two stages: the erase handler fills the client area with the gradient
 * or the style's panel colour, then Paint draws bevels, border and caption over it. The gradient
 * is made in the constructor and may be replaced in AfterConstruction by the finished object's
 * factory. WMWindowPosChanged keeps FPosChanged set only while the inherited handling runs, so an
 * invalidation in that span can skip children that move or stretch with the panel.
 */
#include "base/VktCtrlsPanels.h"

#include "base/VktCtrlsGroups.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"

namespace VktCtrls {

namespace {
// Bit flags ORed into FPosChanged; a resize of both dimensions gives 3.
constexpr Byte WidthChanges = 1, HeightChanges = 2;
}  // namespace

TVkCustomPanel::TVkCustomPanel(TComponent* owner) : TCustomPanel(owner) {
  SetDoubleBuffered(true);
  SetParentBackground(false);
  FGradient = TVkCustomPanel::CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkCustomPanel::GradientChanged);
}

void TVkCustomPanel::AfterConstruction() {
  inherited::AfterConstruction();
  TakeFactoryGradient(FGradient, CreateGradient());
}

TVkCustomPanel::~TVkCustomPanel() { FreeAndNil(FGradient); }

TVkGradient* TVkCustomPanel::CreateGradient() { return VktGraph::TVkGradientBackground::Create(this); }

void TVkCustomPanel::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->AssignSettings(value);
}

void TVkCustomPanel::GradientChanged(TObject*) { Invalidate(); }

bool TVkCustomPanel::Styled() { return VktGraph::StylesEnabled(this); }

// ---- Background -----------------------------------------------------------------------------

void TVkCustomPanel::PaintBackground(HDC dc) {
  TCanvas* canvas = Canvas();
  const VktGraph::TCanvasOnDC onDC(canvas, Font(), dc);
  if (Styled())
    FGradient->FillStyleRect(canvas, ClientRect(), StyleServices(this)->GetStyleColor(scPanel));
  else
    FGradient->FillRect(canvas, ClientRect(), Color(), false, false);
}

void TVkCustomPanel::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (!FGradient) {
    Inherited(message);
    return;
  }
  const HDC dc = message.DC();
  // An erase sent with the same DC as both WParam and LParam is taken as the one made while
  // painting into the double buffer.
  const bool bufferErase = static_cast<LPARAM>(message.WParam) == message.LParam;
  const bool designing = ComponentState().Contains(csDesigning);
  // For example, a double-buffered panel at run time with an active gradient paints only on the
  // buffered erase; the window's own erase falls through to the inherited handler.
  const bool ownPainting =
      (FGradient->IsActive(true) || Styled()) && !ParentBackground() && (!DoubleBuffered() || bufferErase || designing);
  if (ownPainting) {
    PaintBackground(dc);
    message.Result = 1;
  } else if (!ParentBackground() && designing) {
    FillRect(dc, ClientRect(), Brush()->Handle());
    message.Result = 1;
  } else if (ParentBackground() && DoubleBuffered() && !bufferErase) {
    message.Result = 1;
  } else if (!VktGraph::ThemesEnabled(this) && ParentBackground()) {
    message.Result = static_cast<LRESULT>(VktGraph::ClearBackground(this, dc));
  } else {
    Inherited(message);
  }
}

// ---- Bevels, border and caption -------------------------------------------------------------

void TVkCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  TColor base = Color();
  TColor light = clBtnHighlight;
  TColor dark = clBtnShadow;
  const bool styled = Styled();
  TCustomStyleServices* services = StyleServices(this);
  if (styled) {
    base = services->GetStyleColor(scPanel);
    const TThemedElementDetails bevel = TCustomStyleServices::GetElementDetails(tpPanelBevel);
    TColor c;
    if (services->GetElementColor(bevel, ecEdgeHighlightColor, c) && c != clNone) light = c;
    if (services->GetElementColor(bevel, ecEdgeShadowColor, c) && c != clNone) dark = c;
  }
  auto frame = [&](TBevelCut cut) {
    if (cut == bvLowered)
      Frame3D(canvas, r, dark, light, BevelWidth());
    else
      Frame3D(canvas, r, light, dark, BevelWidth());
  };
  // Each Frame3D narrows r: a 100x40 client with a raised outer bevel of width 1 and BorderWidth 2
  // leaves r at (3,3,97,37) for the inner bevel and the caption.
  if (BevelOuter() != bvNone) frame(BevelOuter());
  // With the parent's background the border band is left unpainted, but r still shrinks by
  // BorderWidth, so the inner bevel and caption sit in the same place.
  if (!ParentBackground())
    Frame3D(canvas, r, base, base, BorderWidth());
  else
    InflateRect(r, -BorderWidth(), -BorderWidth());
  if (BevelInner() != bvNone) frame(BevelInner());
  if (!ShowCaption() || Caption().empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(Font());
  const HDC dc = canvas->Handle();
  if (styled) {
    const TColor text = services->GetStyleFontColor(Enabled() ? sfPanelTextNormal : sfPanelTextDisabled);
    services->DrawText(dc, TCustomStyleServices::GetElementDetails(tpPanelBackground), Caption(), r, CaptionFlags(),
                       text, static_cast<Cardinal>(CurrentPPI()));
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    DrawText(dc, Caption(), r, CaptionFlags());
  }
}

// ---- Invalidation ---------------------------------------------------------------------------

void TVkCustomPanel::WMWindowPosChanged(TWMWindowPosChanged& message) {
  // Compares the new size with the current one before the inherited handler applies it: going from
  // 200x100 to 250x100 sets only WidthChanges.
  if (const TWindowPos* pos = message.WindowPos(); pos && !(pos->flags & SWP_NOSIZE)) {
    if (pos->cx != Width()) FPosChanged |= WidthChanges;
    if (pos->cy != Height()) FPosChanged |= HeightChanges;
  }
  auto alive = AliveToken();
  // The reset runs after the inherited handling even if it throws, and is skipped when the panel
  // was destroyed meanwhile.
  auto reset = Finally([&] {
    if (*alive) FPosChanged = 0;
  });
  Inherited(message);
}

bool TVkCustomPanel::KeepsItsPlace(TControl* child) const {
  const TAnchors anchors = child->Anchors();
  const bool unaligned = child->Align() == alNone;
  // Outside a resize, or for an unaligned child anchored exactly top-left, the answer is yes.
  // Otherwise only a one-dimension change can keep a child: during a width change an akLeft plus
  // akRight child stretches and gets false, while an alLeft child gets true.
  if (FPosChanged == 0 || (unaligned && anchors == TAnchors{akLeft, akTop})) return true;
  if (FPosChanged == WidthChanges)
    return child->Align() == alLeft || (unaligned && anchors.Contains(akLeft) && !anchors.Contains(akRight));
  if (FPosChanged == HeightChanges)
    return child->Align() == alTop || (unaligned && anchors.Contains(akTop) && !anchors.Contains(akBottom));
  return false;
}

void TVkCustomPanel::CMInvalidate(TCMInvalidate& message) {
  Inherited(message);
  // Invalidations that came from a child don't fan out to the children again.
  if (!HandleAllocated() || message.FromChild()) return;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    auto* group = dynamic_cast<TVkCustomGroupBox*>(child);
    const bool showsBackground =
        (group && !group->ParentBackground() && group->PartialBackground()) || VktGraph::NeedsInvalidate(child);
    // A child that moves or stretches with the panel is repainted by the move itself.
    if (showsBackground && KeepsItsPlace(child)) child->Invalidate();
  }
}

}  // namespace VktCtrls
