/*
 * Implements the status bar control, its panels and the collection that holds them. A panel setter
 * that changes a value calls Changed, and the collection's Update turns that into an Invalidate of
 * the whole bar; the bar's own setters invalidate directly. Painting runs in DefaultHandler's
 * WM_PAINT branch: DrawStatusBar lays out faces with PanelRect, SimpleRect and SizeGripRect and
 * draws each panel through DrawPanelFace. Owner-drawn panels go out as WM_DRAWITEM to the parent
 * and return as CN_DRAWITEM, where CNDrawItem points FCanvas at the paint DC before DrawPanel.
 * DefaultHandler also answers the grip's hit test and the SB_ queries that style hooks send.
 */
#include "platform/stdctrls/StatusBar.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

namespace vcl {

namespace {

// The top row of every face. PanelGap is the blank strip left on each face's right, TextInset is
// the horizontal text margin, and GripSize is the unscaled grip side that ScaleValue scales.
constexpr Integer PanelTop = 2;
constexpr Integer PanelGap = 2;
constexpr Integer TextInset = 2;
constexpr Integer GripSize = 12;

}  // namespace

// ---- TStatusPanel --------------------------------------------------------------------------------

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

// Copies every field at once and fires Changed a single time rather than once per setter.
// FParentBiDiMode is copied as it stands, so it is not cleared the way SetBiDiMode clears it.
// Sources that are not panels go to the base Assign.
void TStatusPanel::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TStatusPanel*>(source)) {
    FText = other->FText;
    FWidth = other->FWidth;
    FStyle = other->FStyle;
    FAlignment = other->FAlignment;
    FBevel = other->FBevel;
    FBiDiMode = other->FBiDiMode;
    FParentBiDiMode = other->FParentBiDiMode;
    Changed(false);
    return;
  }
  inherited::Assign(source);
}

void TStatusPanel::SetText(const String& value) { Change(FText, value); }
// Negative widths clamp to zero, so SetWidth(-5) stores 0. Change skips Changed when the value is
// already equal.
void TStatusPanel::SetWidth(Integer value) { Change(FWidth, std::max<Integer>(value, 0)); }
void TStatusPanel::SetStyle(TStatusPanelStyle value) { Change(FStyle, value); }
void TStatusPanel::SetAlignment(TAlignment value) { Change(FAlignment, value); }
void TStatusPanel::SetBevel(TStatusPanelBevel value) { Change(FBevel, value); }

void TStatusPanel::SetBiDiMode(TBiDiMode value) {
  // An explicit mode stops the panel from following the bar: DrawPanelFace reads BiDiMode only
  // while ParentBiDiMode is false.
  FParentBiDiMode = false;
  Change(FBiDiMode, value);
}

void TStatusPanel::SetParentBiDiMode(bool value) { Change(FParentBiDiMode, value); }

TStatusBar* TStatusPanel::StatusBar() const {
  // Gives null when the panel's collection is missing or is not a TStatusPanels.
  auto* panels = dynamic_cast<TStatusPanels*>(Collection());
  return panels ? panels->StatusBar() : nullptr;
}

// An empty text falls back to the base class's display name.
String TStatusPanel::GetDisplayName() { return FText.empty() ? inherited::GetDisplayName() : FText; }

// ---- TStatusPanels -------------------------------------------------------------------------------

TStatusPanels::TStatusPanels(TStatusBar* statusBar, TClass panelClass)
    : TCollection(panelClass), FStatusBar(statusBar) {
  SetPropName("Panels");
}

// Reports the bar as the collection's owner.
TPersistent* TStatusPanels::GetOwner() { return FStatusBar; }

void TStatusPanels::Update(TCollectionItem* item) {
  // Any change repaints the whole bar; the changed item is not used. A collection without a bar
  // does nothing.
  if (FStatusBar) FStatusBar->Invalidate();
}

// ---- TStatusBar ----------------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csGestures};
  SetParentColor(false);
  SetColor(clBtnFace);
  // Defaults to 150×19 pixels, docked along the parent's bottom edge.
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
  // This canvas has no DC of its own. CNDrawItem lends it the paint DC only while an owner-drawn
  // panel is being drawn.
  auto* canvas = TControlCanvas::Create();
  canvas->SetControl(this);
  FCanvas = canvas;
  // FUseSystemFont starts true, so the bar takes the screen's message font as soon as it is
  // constructed.
  UseSystemFontNow();
}

TStatusBar::~TStatusBar() {
  FreeAndNil(FPanels);
  FreeAndNil(FCanvas);
}

TStatusPanels* TStatusBar::Panels() {
  if (!FPanels) {
    TClass panelClass = TStatusPanel::StaticClass();
    // The handler may replace panelClass. It runs on each call until creation succeeds.
    if (OnCreatePanelClass) OnCreatePanelClass(this, panelClass);
    // A null class, or one that does not descend from TStatusPanel, throws. FPanels then stays
    // null, so the next call asks again.
    if (!panelClass || !panelClass->InheritsFrom(TStatusPanel::StaticClass()))
      throw EInvalidOperation("A status bar's panels must be TStatusPanel or a descendant");
    FPanels = TStatusPanels::Create(this, panelClass);
  }
  return FPanels;
}

void TStatusBar::SetSimplePanel(bool value) {
  if (value == FSimplePanel) return;
  FSimplePanel = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& value) {
  // Simple text is only visible in simple mode, so no repaint is needed otherwise.
  if (value == FSimpleText) return;
  FSimpleText = value;
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
  if (value == FSizeGrip) return;
  FSizeGrip = value;
  Invalidate();
}

void TStatusBar::SetUseSystemFont(bool value) {
  if (value == FUseSystemFont) return;
  FUseSystemFont = value;
  // Turning the option off keeps the current font. Turning it on reloads the system font at once.
  if (value) UseSystemFontNow();
}

void TStatusBar::UseSystemFontNow() {
  // Without a Screen object nothing is assigned.
  if (!FUseSystemFont || !Screen) return;
  // The flag lets CMFontChanged, reached while the font is assigned here, tell this assignment
  // apart from the program's own and leave FUseSystemFont set. Finally clears the flag even if
  // Assign throws.
  FSettingSystemFont = true;
  auto done = Finally([this] { FSettingSystemFont = false; });
  Font()->Assign(Screen->MessageFont());
}

void TStatusBar::CMFontChanged(TMessage& message) {
  // A font given by the program replaces the system's.
  if (!FSettingSystemFont) FUseSystemFont = false;
  Inherited(message);
  // Repaints the texts in the new font.
  Invalidate();
}

bool TStatusBar::ShowHintText(const String& hint) {
  // The order is fixed: AutoHint off gives false; an assigned OnHint takes the hint and places no
  // text itself. Otherwise the text goes to SimpleText (simple mode, or no panels) or to panel 0.
  if (!FAutoHint) return false;
  if (DoHint()) return true;
  if (FSimplePanel || !FPanels || FPanels->Count() == 0)
    SetSimpleText(hint);
  else
    FPanels->Items(0)->SetText(hint);
  return true;
}

bool TStatusBar::DoHint() {
  if (!OnHint) return false;
  OnHint(this);
  return true;
}

void TStatusBar::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  // A zero divisor is skipped so that MulDiv never divides by it.
  if (!FPanels || d == 0) return;
  // BeginUpdate and EndUpdate batch the per-panel changes into one update. Finally guarantees
  // EndUpdate even if a setter throws.
  FPanels->BeginUpdate();
  auto end = Finally([this] { FPanels->EndUpdate(); });
  for (Integer i = 0; i < FPanels->Count(); ++i) {
    TStatusPanel* panel = FPanels->Items(i);
    // For example, a 100-pixel panel scaled with m=144 and d=96 becomes 150.
    panel->SetWidth(MulDiv(panel->Width(), m, d));
  }
}

void TStatusBar::WMSize(TWMSize& message) {
  Inherited(message);
  Invalidate();  // the last panel and the grip follow the right edge
}

// ---- Geometry ------------------------------------------------------------------------------------

bool TStatusBar::SizeGripShown() {
  // The grip appears only when SizeGrip is on and the direct parent is a form with a sizeable
  // border. Any other parent, such as a panel, hides it.
  if (!FSizeGrip) return false;
  auto* form = dynamic_cast<TCustomForm*>(FParent);
  return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

// On a designed form the designer has the mouse.
bool TStatusBar::SizeGripActive() {
  // SizeGripShown already guarantees FParent is a form. Its handle must exist because
  // DefaultHandler sends WM_SYSCOMMAND to it.
  return SizeGripShown() && !ComponentState().Contains(csDesigning) && FParent->HandleAllocated();
}

TRect TStatusBar::SizeGripRect() {
  if (!SizeGripShown()) return TRect();
  const TRect client = ClientRect();
  // The side is clamped to the client area. If ScaleValue gives 18 but the bar is 10 pixels high,
  // the grip is 10×10 in the bottom-right corner.
  const Integer size = std::min({ScaleValue(GripSize), client.Width(), client.Height()});
  return TRect(client.Right - size, client.Bottom - size, client.Right, client.Bottom);
}

TRect TStatusBar::PanelRect(Integer index) {
  const Integer count = FPanels ? FPanels->Count() : 0;
  // Also throws whenever no panels exist, since count is then 0.
  if (index < 0 || index >= count) throw EListError("Status panel index out of bounds (" + IntToStr(index) + ")");
  const TRect client = ClientRect();
  const TRect grip = SizeGripRect();
  const Integer end = grip.IsEmpty() ? client.Right : grip.Left;
  Integer left = 0;
  for (Integer i = 0; i < index; ++i) left += FPanels->Items(i)->Width();
  // Panels sit side by side from x=0, and the last one ignores its Width and runs to the grip.
  // With widths 50, 80, 60, a right edge of 300 and a 12-pixel grip, end is 288. Panel 1 is
  // 50..130 and its face is (50,2,128,bottom); panel 2 is 130..288 and its face is 130..286. If
  // left already passes end, the max calls collapse the face to zero width.
  const Integer right = index == count - 1 ? std::max(left, end) : left + FPanels->Items(index)->Width();
  return TRect(left, PanelTop, std::max(left, right - PanelGap), client.Bottom);
}

TRect TStatusBar::SimpleRect() {
  const TRect client = ClientRect();
  const TRect grip = SizeGripRect();
  const Integer end = grip.IsEmpty() ? client.Right : grip.Left;
  // The max keeps the right edge from going negative on a very narrow bar.
  return TRect(0, PanelTop, std::max(0, end - PanelGap), client.Bottom);
}

// ---- Drawing -------------------------------------------------------------------------------------

void TStatusBar::WMPaint(TWMPaint& message) { Inherited(message); }

void TStatusBar::DefaultHandler(TMessage& message) {
  if (message.Msg == WM_PAINT && FHandle) {
    // Painting needs a window handle. PaintMessage supplies the DC that DrawStatusBar draws on.
    comctrls_drawing::PaintMessage(this, message, [this](HDC dc) { DrawStatusBar(dc); });
    return;
  }
  // The grip is the corner of the form's frame: the sizing cursor shows over it and a press
  // there sizes the form, as the frame's own corner does.
  if (message.Msg == WM_NCHITTEST && SizeGripActive() &&
      SizeGripRect().Contains(ScreenToClient(LParamToPoint(message.LParam)))) {
    // Reporting the form's bottom-right corner makes the system show the diagonal sizing cursor.
    message.Result = HTBOTTOMRIGHT;
    return;
  }
  // The press carries the HTBOTTOMRIGHT code returned above. The form is told to start sizing from
  // its bottom-right corner, as its own frame corner would.
  if (message.Msg == WM_NCLBUTTONDOWN && message.WParam == HTBOTTOMRIGHT && SizeGripActive()) {
    SendMessage(static_cast<TCustomForm*>(FParent)->Handle(), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT,
                message.LParam);
    return;
  }
  // The parts as the style hooks ask for them.
  const bool simple = FSimplePanel || !FPanels || FPanels->Count() == 0;
  const Integer parts = simple ? 1 : FPanels->Count();
  // For the part queries, WParam is the zero-based part index. In simple mode only part 0 exists.
  const Integer part = static_cast<Integer>(message.WParam);
  switch (message.Msg) {
    case SB_ISSIMPLE: message.Result = simple ? 1 : 0; return;
    case SB_GETPARTS: message.Result = parts; return;
    case SB_GETRECT:
      // Result is 1 only for a valid part with a non-null LParam, which is taken as a TRect to
      // fill.
      message.Result = part >= 0 && part < parts && message.LParam;
      if (message.Result) *reinterpret_cast<TRect*>(message.LParam) = simple ? SimpleRect() : PanelRect(part);
      return;
    case SB_GETTEXT: {
      if (part < 0 || part >= parts || !message.LParam) {
        message.Result = 0;
        return;
      }
      // LParam points to a String that receives the text. Result is its length in String units.
      String& text = *reinterpret_cast<String*>(message.LParam);
      text = simple ? FSimpleText : FPanels->Items(part)->Text();
      message.Result = static_cast<LRESULT>(text.size());
      return;
    }
    default: break;
  }
  // Every other message goes to the base handler.
  inherited::DefaultHandler(message);
}

namespace {

void DrawBevel(HDC dc, TRect r, TStatusPanelBevel bevel) {
  // pbNone draws no edge.
  if (bevel == pbLowered) DrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT);
  else if (bevel == pbRaised) DrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
}

// Three diagonal ridges in the corner, as the system's size grip.
void DrawClassicGrip(HDC dc, const TRect& r) {
  const TColorRef light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
  const Integer size = r.Width();
  // Ridges grow by 4 pixels. A 12-pixel grip gets three diagonals of length 4, 8 and 12, each a
  // light pixel followed by two dark ones, which are clipped at the right edge.
  for (Integer d = 4; d <= size; d += 4)
    for (Integer t = 0; t < d; ++t) {
      const Integer x = r.Right - d + t, y = r.Bottom - 1 - t;
      SetPixel(dc, x, y, light);
      if (x + 1 < r.Right) SetPixel(dc, x + 1, y, dark);
      if (x + 2 < r.Right) SetPixel(dc, x + 2, y, dark);
    }
}

}  // namespace

void TStatusBar::DrawStatusBar(HDC dc) {
  comctrls_drawing::TDcStateGuard guard(dc);
  TCustomStyleServices* services = StyleServices(this);
  const bool themed = ThemeControl(this);
  // Three looks: classic (bevels and system colours), themed (system theme with separator lines),
  // and styled (the custom style's pane elements).
  const bool styled = themed && services->IsCustomStyleFor(this);
  const TRect client = ClientRect();
  // The background is exactly the resolved Color, which the header promises to descendants.
  comctrls_drawing::FillColor(dc, client, services->GetSystemColor(Color()));
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);

  if (FSimplePanel) {
    const TRect face = SimpleRect();
    if (styled) services->DrawElement(dc, TCustomStyleServices::GetElementDetails(tsPane), face, nullptr, FCurrentPPI);
    else if (!themed) DrawBevel(dc, face, pbLowered);
    TRect text = face;
    // Shrinks the rectangle by 1+TextInset horizontally and 1 vertically, so text clears the
    // bevel.
    InflateRect(text, -1 - TextInset, -1);
    const Cardinal flags = DrawTextBiDiModeFlags(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (themed) {
      const auto label = TCustomStyleServices::GetElementDetails(Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
      // Styled drawing passes clNone so the style picks the text colour. Plain themed drawing uses
      // the font's colour.
      services->DrawText(dc, label, FSimpleText, text, flags, styled ? clNone : FFont->Color(), FCurrentPPI);
    } else {
      SetTextColor(dc, ColorToRGB(Enabled() ? FFont->Color() : clGrayText));
      DrawText(dc, FSimpleText, text, flags);
    }
  } else {
    const Integer count = FPanels ? FPanels->Count() : 0;
    auto alive = AliveToken();
    // Owner drawing runs program code through WM_DRAWITEM. The loop therefore re-checks that the
    // bar is alive and that the panel count has not shrunk, and returns before the grip if the bar
    // is gone.
    for (Integer i = 0; i < count && *alive && FPanels && i < FPanels->Count(); ++i) DrawPanelFace(dc, i, PanelRect(i));
    if (!*alive) return;
  }

  // The grip is drawn last, over the end of the last panel or the simple face.
  const TRect grip = SizeGripRect();
  if (grip.IsEmpty()) return;
  if (themed)
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(tsGripper), grip, nullptr, FCurrentPPI);
  else
    DrawClassicGrip(dc, grip);
}

void TStatusBar::DrawPanelFace(HDC dc, Integer index, const TRect& face) {
  TStatusPanel* panel = FPanels->Items(index);
  TCustomStyleServices* services = StyleServices(this);
  const bool themed = ThemeControl(this);
  const bool styled = themed && services->IsCustomStyleFor(this);
  if (styled) {
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(tsPane), face, nullptr, FCurrentPPI);
  } else if (themed) {
    // Themed panes are parted by a line.
    if (index < FPanels->Count() - 1)
      comctrls_drawing::FillColor(dc, TRect(face.Right, face.Top + 1, face.Right + 1, face.Bottom - 1), clBtnShadow);
  } else {
    DrawBevel(dc, face, panel->Bevel());
  }
  TRect inner = face;
  InflateRect(inner, -1, -1);
  // Faces under 3 pixels wide or high get a bevel but no content.
  if (inner.IsEmpty()) return;

  if (panel->Style() == psOwnerDraw) {
    TDrawItemStruct item;
    // Fills the draw-item struct the way the system control does, with the window's ID and the
    // panel index as itemID.
    item.CtlID = static_cast<Cardinal>(GetWindowLong(FHandle, GWL_ID));
    item.itemID = static_cast<Cardinal>(index);
    item.itemAction = ODA_DRAWENTIRE;
    if (!Enabled()) item.itemState |= ODS_DISABLED;
    item.hwndItem = FHandle;
    item.hDC = dc;
    item.rcItem = inner;
    // The handler may change the DC freely: the saved state is restored before the next panel is
    // drawn.
    const Integer saved = SaveDC(dc);
    auto restore = Finally([&] { RestoreDC(dc, saved); });
    // The parent reflects the message back as CN_DRAWITEM. Without a parent window, the bar
    // performs CN_DRAWITEM itself.
    if (const HWND parent = GetParent(FHandle))
      SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    else
      Perform(CN_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }

  TRect text = inner;
  InflateRect(text, -TextInset, 0);
  Cardinal flags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  // For example, a left-aligned panel in a right-to-left bar draws with DT_RIGHT and a
  // right-aligned one with DT_LEFT. Centred text stays centred; every right-to-left panel adds
  // DT_RTLREADING.
  flags |= panel->Alignment() == taCenter ? DT_CENTER : panel->Alignment() == taRightJustify ? DT_RIGHT : DT_LEFT;
  // When following the parent, the bar's UseRightToLeftReading decides. Otherwise any mode other
  // than bdLeftToRight counts as right-to-left.
  const bool rightToLeft = panel->ParentBiDiMode() ? UseRightToLeftReading() : panel->BiDiMode() != bdLeftToRight;
  if (rightToLeft) {
    if (flags & DT_RIGHT) flags &= ~static_cast<Cardinal>(DT_RIGHT);
    else if (!(flags & DT_CENTER)) flags |= DT_RIGHT;
    flags |= DT_RTLREADING;
  }
  if (themed) {
    const auto label = TCustomStyleServices::GetElementDetails(Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
    services->DrawText(dc, label, panel->Text(), text, flags, styled ? clNone : FFont->Color(), FCurrentPPI);
  } else {
    SetTextColor(dc, ColorToRGB(Enabled() ? FFont->Color() : clGrayText));
    DrawText(dc, panel->Text(), text, flags);
  }
}

void TStatusBar::CNDrawItem(TMessage& message) {
  auto* item = reinterpret_cast<TDrawItemStruct*>(message.LParam);
  // Ignores a null struct, missing panels or an itemID past the last panel.
  if (!item || !FPanels || static_cast<Integer>(item->itemID) >= FPanels->Count()) return;
  const Integer saved = SaveDC(item->hDC);
  // The canvas borrows the paint DC only for this call. Finally detaches it and restores the DC
  // even if OnDrawPanel throws.
  FCanvas->SetHandle(item->hDC);
  auto done = Finally([&] {
    FCanvas->SetHandle(0);
    RestoreDC(item->hDC, saved);
  });
  // The handler starts with the bar's own font and brush.
  FCanvas->Font()->Assign(FFont);
  FCanvas->Brush()->Assign(FBrush);
  DrawPanel(FPanels->Items(static_cast<Integer>(item->itemID)), item->rcItem);
  // A result of 1 tells the sender the item was drawn.
  message.Result = 1;
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const TRect& rect) {
  // Without a handler, the panel is only filled with the canvas brush, which is the bar's brush.
  if (OnDrawPanel)
    OnDrawPanel(this, panel, rect);
  else
    FCanvas->FillRect(rect);
}

}  // namespace vcl
