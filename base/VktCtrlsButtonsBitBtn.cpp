// TVkBitBtn: the bitmap button, always owner-drawn: the theme's push-button element while
// themed with ApplyTheme, else the classic frame with a styled or gradient face; glyph and
// caption through the button's glyph drawer.
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsButtonsFaces.h"

namespace VktCtrls {

using namespace button_faces;

TVkBitBtn::TVkBitBtn(TComponent* owner) : TBitBtn(owner) {
  VktGraph::SetupParentBackground(this, true);
  FCanvas = TCanvas::Create();
  FGlyphDrawer = TVkGlyphDrawer::Create();
  FGlyphDrawer->Control = this;
  // The prepared images follow the glyph's pixels.
  TNotifyEvent baseChange = Glyph()->OnChange;
  // The base class's own OnChange handler is captured before it is replaced and is then called
  // after the drawer, so the base still reacts to glyph changes.
  Glyph()->OnChange = [this, baseChange](TObject* sender) {
    FGlyphDrawer->GlyphChanged();
    if (baseChange) baseChange(sender);
  };
}

// The gradient is made here, not in the constructor, so that a descendant's override of the
// virtual CreateGradient is the one that runs. OnChange is wired before the inherited
// AfterConstruction.
void TVkBitBtn::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkBitBtn::GradientChanged);
  inherited::AfterConstruction();
}

TVkBitBtn::~TVkBitBtn() {
  FreeAndNil(FGradient);
  FreeAndNil(FCanvas);
  FreeAndNil(FGlyphDrawer);
}

TVkGradient* TVkBitBtn::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

// Records the default state for DrawItem, which uses it for the window-frame rectangle, the glyph
// area and the focus rectangle.
void TVkBitBtn::SetButtonStyle(bool isDefault) {
  FIsFocused = isDefault;
  inherited::SetButtonStyle(isDefault);
}

// ApplyTheme wins: with both set, the style reads bdsThemed although the gradient stays active.
TButtonDrawingStyle TVkBitBtn::GetDrawingStyle() const {
  if (FApplyTheme) return bdsThemed;
  return FGradient && FGradient->Active() ? bdsGradient : bdsClassic;
}

// bdsThemed sets ApplyTheme and keeps the gradient on; bdsGradient clears ApplyTheme and turns the
// gradient on; bdsClassic clears both. Example: going from bdsClassic to bdsGradient clears
// FApplyTheme, then calls SetActive(true).
void TVkBitBtn::SetDrawingStyle(TButtonDrawingStyle value) {
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == bdsThemed);
  if (FGradient) FGradient->SetActive(value != bdsClassic);
}

void TVkBitBtn::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  Invalidate();
}

void TVkBitBtn::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TVkBitBtn::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  Invalidate();
}

void TVkBitBtn::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->AssignSettings(value);
}

void TVkBitBtn::GradientChanged(TObject*) { Invalidate(); }

void TVkBitBtn::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  // Only entries of the button itself count (a null Control). A repeated entry and design time
  // change nothing.
  if (message.Control() != nullptr || FMouseInControl || ComponentState().Contains(csDesigning)) return;
  FMouseInControl = true;
  // A repaint happens only when themes or a hot gradient would show the hot state.
  if (VktGraph::ThemesEnabled(this) || (FGradient && FGradient->IsHotActive(false))) Repaint();
}

void TVkBitBtn::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (message.Control() != nullptr || !FMouseInControl) return;
  FMouseInControl = false;
  if (VktGraph::ThemesEnabled(this) || (FGradient && FGradient->IsHotActive(false))) Repaint();
}

// The bi-di flags, plus word breaking while WordWrap is on.
Cardinal TVkBitBtn::TextFlags() { return DrawTextBiDiModeFlags(0) | (WordWrap() ? DT_WORDBREAK : 0u); }

// Copies the glyph, the image-list indexes and the theme settings into the drawer; each Draw call
// below follows it.
void TVkBitBtn::PrepareGlyph(bool themesEnabled, const TThemedElementDetails& details) {
  TVkGlyphDrawer* g = FGlyphDrawer;
  g->SetOriginal(Glyph());
  g->SetNumGlyphs(NumGlyphs());
  g->SetTransparentColor(Glyph()->TransparentColor());
  g->Images = Images();
  g->ImageIndex = ImageIndex();
  g->HotImageIndex = HotImageIndex();
  g->PressedImageIndex = PressedImageIndex();
  g->DisabledImageIndex = DisabledImageIndex();
  g->SelectedImageIndex = SelectedImageIndex();
  g->PaintOnGlass = ControlState().Contains(csGlassPaint);
  g->ThemeTextColor = StyleElements().Contains(seFont);
  g->ThemesEnabled = themesEnabled;
  g->ThemeDetails = details;
}

void TVkBitBtn::DrawItem(const TDrawItemStruct& item) {
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  const bool hasFocus = (item.itemState & ODS_FOCUS) != 0;
  const bool isDefault = hasFocus || FIsFocused;
  const bool hot = FMouseInControl && Enabled();
  const bool styleActive = IsCustomStyleActive();
  const bool themed = VktGraph::ThemesEnabled(this);
  // Disabled is tested before down: a disabled, pressed button draws as bsDisabled.
  const TButtonState state = !Enabled() ? bsDisabled : down ? bsDown : bsUp;

  // The canvas borrows the item's DC for this paint only; the Finally detaches it on every exit,
  // the themed early return included.
  FCanvas->SetHandle(item.hDC);
  auto unbind = Finally([&] { FCanvas->SetHandle(0); });
  FCanvas->SetFont(Font());
  const TRect client = ClientRect();

  // Themed look: the element is picked in the order disabled, pressed, hot, defaulted, and glyph
  // and caption go into that element's content rectangle.
  if (FApplyTheme && themed) {
    TThemedButton look = tbPushButtonNormal;
    if (!Enabled()) look = tbPushButtonDisabled;
    else if (down) look = tbPushButtonPressed;
    else if (FMouseInControl) look = tbPushButtonHot;
    else if (FIsFocused || hasFocus) look = tbPushButtonDefaulted;
    const auto details = TCustomStyleServices::GetElementDetails(look);
    HDC dc = FCanvas->Handle();
    VktGraph::ClearBackground(this, dc);
    TCustomStyleServices* services = StyleServices(this);
    const auto ppi = static_cast<Cardinal>(CurrentPPI());
    services->DrawElement(dc, details, item.rcItem, nullptr, ppi);
    TRect content = item.rcItem;
    services->GetElementContentRect(dc, details, item.rcItem, content, ppi);
    PrepareGlyph(true, details);
    FGlyphDrawer->Draw(FCanvas, content, TPoint(0, 0), Caption(), Layout(), Margin(), Spacing(), state, true,
                       TextFlags(), FMouseInControl);
    if (FIsFocused && hasFocus && !styleActive) {
      FCanvas->Font()->SetColor(clWindowFrame);
      FCanvas->Brush()->SetStyle(bsSolid);
      FCanvas->Brush()->SetColor(clBtnFace);
      FCanvas->DrawFocusRect(content);
    }
    return;
  }

  // The classic frame; what is left inside it takes glyph and caption.
  TRect r = client;
  // DFCS_ADJUSTRECT makes DrawFrameControl shrink r to the area inside the frame it draws.
  UINT flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  if (down) flags |= DFCS_PUSHED;
  if (!Enabled()) flags |= DFCS_INACTIVE;
  // A default button gets a one-pixel window-frame rectangle, and r shrinks by one.
  if (isDefault) {
    FCanvas->Pen()->SetColor(clWindowFrame);
    FCanvas->Pen()->SetWidth(1);
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Rectangle(r);
    InflateRect(r, -1, -1);
  }
  // Pressed: a shadow-coloured rectangle on the button face replaces the raised frame, and r
  // shrinks by one more.
  if (down) {
    FCanvas->Pen()->SetColor(clBtnShadow);
    FCanvas->Pen()->SetWidth(1);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clBtnFace);
    FCanvas->Rectangle(r);
    InflateRect(r, -1, -1);
  } else {
    DrawFrameControl(FCanvas->Handle(), r, DFC_BUTTON, flags);
  }
  // For the default button the glyph area becomes the client less one pixel. Example: a client of
  // (0,0,75,25) gives (1,1,74,24).
  if (FIsFocused) {
    r = client;
    InflateRect(r, -1, -1);
  }
  FCanvas->SetFont(Font());
  // Unthemed, pressed content moves one pixel right and down.
  if (down && !themed) OffsetRect(r, 1, 1);
  const TRect glyphArea = r;

  // The face is painted over the frame, and the glyph and caption are then drawn over the face.
  DrawPushFace(FCanvas, this, FGradient, styleActive, FApplyTheme, FFine, FFlat, isDefault, down, hot);
  // Under a custom style the drawer takes its text colour from the caption element; themesEnabled
  // follows styleActive.
  PrepareGlyph(styleActive, CaptionElement(FGradient, !Enabled(), down, hot));
  FGlyphDrawer->Draw(FCanvas, glyphArea, TPoint(0, 0), Caption(), Layout(), Margin(), Spacing(), state, true,
                     TextFlags(), FMouseInControl);
  if (hasFocus && FIsFocused && !styleActive) {
    TRect focus = client;
    // The focus rectangle is inset 2 themed and 4 classic: an unthemed 75x25 client gives
    // (4,4,71,21).
    InflateRect(focus, themed ? -2 : -4, themed ? -2 : -4);
    FCanvas->Font()->SetColor(clWindowFrame);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clBtnFace);
    FCanvas->DrawFocusRect(focus);
  }
}

}  // namespace VktCtrls
