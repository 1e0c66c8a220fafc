/*
 * Style hooks for edits, memos, up-downs and static text, registered with the style engine when
 * the unit initializes and removed when it finalizes. The edit hook answers colour requests with
 * style colours and a brush it owns, and repaints the non-client frame in the style's edit look,
 * redrawing it on focus, hover and enabled changes. The memo hook adds scroll-bar painting to that
 * frame pass. The up-down and static-text hooks take over painting and erasing entirely. Each hook
 * reaches its control through Control() and draws at that control's current PPI.
 */
#include "platform/stdctrls/StdCtrlsStyleHooks.h"

#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/StaticText.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {

namespace {

Cardinal StdHookPpi(TWinControl* control) { return static_cast<Cardinal>(control->CurrentPPI()); }

}  // namespace

// ---- Edits and memos -----------------------------------------------------------------------------

TEditStyleHook::TEditStyleHook(TWinControl* control)
    : TMouseTrackControlStyleHook(control), FBrush(TBrush::Create()) {}

// The hook owns the brush whose handle AnswerColors hands back, so the brush lives as long as the
// hook.
TEditStyleHook::~TEditStyleHook() { FBrush->Free(); }

TThemedElementDetails TEditStyleHook::FieldDetails() {
  TWinControl* c = Control();
  auto* edit = dynamic_cast<TCustomEdit*>(c);
  TThemedEdit state = teEditTextNormal;
  // Priority runs disabled, focused, hot, read-only, then normal. A focused read-only edit
  // therefore shows the focused look.
  if (!c->Enabled()) state = teEditTextDisabled;
  else if (c->Focused()) state = teEditTextFocused;
  else if (MouseInControl()) state = teEditTextHot;
  else if (edit && edit->ReadOnly()) state = teEditTextReadOnly;
  return TCustomStyleServices::GetElementDetails(state);
}

void TEditStyleHook::AnswerColors(TMessage& message) {
  TWinControl* c = Control();
  TCustomStyleServices* style = StyleServices();
  const bool enabled = c->Enabled();
  auto* edit = dynamic_cast<TCustomEdit*>(c);
  // The background starts as the control's Color mapped through the style. Under seClient it
  // becomes the style's edit colour, or the read-only fill when the style defines one for an
  // enabled read-only edit.
  TColor back = style->GetSystemColor(c->Color());
  if (c->StyleElements().Contains(seClient)) {
    back = style->GetStyleColor(enabled ? scEdit : scEditDisabled);
    TColor readOnly = clNone;
    if (enabled && edit && edit->ReadOnly() &&
        style->GetElementColor(TCustomStyleServices::GetElementDetails(teEditTextReadOnly), ecFillColor, readOnly))
      back = readOnly;
  }
  // The text follows the font, or gray text when disabled. Under seFont the style's edit-box font
  // colours replace it.
  TColor text = style->GetSystemColor(enabled ? c->Font()->Color() : clGrayText);
  if (c->StyleElements().Contains(seFont))
    text = style->GetStyleFontColor(enabled ? sfEditBoxTextNormal : sfEditBoxTextDisabled);
  const HDC dc = static_cast<HDC>(message.WParam);
  SetTextColor(dc, ColorToRGB(text));
  SetBkColor(dc, ColorToRGB(back));
  // One brush is recoloured on every request instead of a new one being created.
  FBrush->SetColor(back);
  message.Result = static_cast<LRESULT>(FBrush->Handle());
  // Marks the message handled, so the hook's colours replace the default answer.
  SetHandled(true);
}

void TEditStyleHook::CNCtlColorEdit(TMessage& message) { AnswerColors(message); }
// Read-only and disabled edits ask for colours through the static-control message, so both get the
// same answer.
void TEditStyleHook::CNCtlColorStatic(TMessage& message) { AnswerColors(message); }

void TEditStyleHook::RedrawFrame() {
  // Invalidating the frame makes the window receive WM_NCPAINT again. Nothing happens before the
  // handle exists.
  if (Control()->HandleAllocated()) RedrawWindow(Control()->Handle(), nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
}

// The frame shows focus, hot and disabled: it is drawn again when one of them changes. The control still
// handles the messages.
void TEditStyleHook::WMSetFocus(TMessage&) { RedrawFrame(); }
void TEditStyleHook::WMKillFocus(TMessage&) { RedrawFrame(); }

void TEditStyleHook::CMMouseEnter(TMessage& message) {
  // The base handling runs first, then the frame is queued for repaint.
  Inherited(message);
  RedrawFrame();
}

void TEditStyleHook::CMMouseLeave(TMessage& message) {
  Inherited(message);
  RedrawFrame();
}

void TEditStyleHook::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  RedrawFrame();
}

void TEditStyleHook::WMNCPaint(TMessage& message) {
  TWinControl* c = Control();
  if (!c->HandleAllocated()) return;
  const HWND window = c->Handle();
  const NativeInt style = GetWindowLong(window, GWL_STYLE);
  const NativeInt exStyle = GetWindowLong(window, GWL_EXSTYLE);
  const bool edged = (exStyle & WS_EX_CLIENTEDGE) || (style & WS_BORDER);
  // Without a border and without scroll bars there is nothing to restyle, and default painting
  // stands.
  if (!edged && !(style & (WS_VSCROLL | WS_HSCROLL))) return;
  // The control's own frame first (bevels, and the system's edge where the style leaves the
  // border alone); the style's look goes over it.
  CallDefaultProc(message);
  const HDC dc = GetWindowDC(window);
  if (!dc) return;
  auto release = Finally([&] { ReleaseDC(window, dc); });
  // The style draws the border only when seBorder is set and no bevel is drawn. Excluding the
  // client area limits the element to the frame ring.
  if (edged && c->StyleElements().Contains(seBorder) && c->BevelKind() == bkNone) {
    TRect bounds, client;
    GetWindowRect(window, bounds);
    GetClientRectInWindow(window, client);
    const Integer saved = SaveDC(dc);
    auto restore = Finally([&] { RestoreDC(dc, saved); });
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    // Draws in window coordinates starting at 0,0, with the window's full outer size.
    StyleServices()->DrawElement(dc, FieldDetails(), TRect(0, 0, bounds.Width(), bounds.Height()), nullptr,
                                 StdHookPpi(c));
  }
  // Scroll bars are painted even for edits without a border.
  PaintScrollBars(dc);
  message.Result = 0;
  SetHandled(true);
}

// Plain edits keep the system's scroll bars.
void TEditStyleHook::PaintScrollBars(HDC) {}

TMemoStyleHook::TMemoStyleHook(TWinControl* control) : TEditStyleHook(control) {}

void TMemoStyleHook::PaintScrollBars(HDC dc) {
  TWinControl* c = Control();
  const HWND window = c->Handle();
  TCustomStyleServices* style = StyleServices();
  const Cardinal ppi = StdHookPpi(c);
  const HBRUSH track = CreateSolidBrush(style->ColorToRGB(clScrollBar));
  auto freeTrack = Finally([&] { DeleteObject(track); });
  for (Integer bar : {SB_HORZ, SB_VERT}) {
    const TScrollBarParts parts = GetScrollBarParts(window, bar);
    if (parts.Bar.IsEmpty()) continue;
    FillRect(dc, parts.Bar, track);
    // Each arrow has four looks in a row: normal, hot, pressed, disabled.
    const Integer look = c->Enabled() && !parts.Thumb.IsEmpty() ? 0 : 3;
    const bool vertical = bar == SB_VERT;
    const Integer first = (vertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal) + look;
    const Integer second = (vertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal) + look;
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(static_cast<TThemedScrollBar>(first)), parts.Arrow1,
                       nullptr, ppi);
    style->DrawElement(dc, TCustomStyleServices::GetElementDetails(static_cast<TThemedScrollBar>(second)),
                       parts.Arrow2, nullptr, ppi);
    if (!parts.Thumb.IsEmpty())
      style->DrawElement(dc, TCustomStyleServices::GetElementDetails(tbPushButtonNormal), parts.Thumb, nullptr, ppi);
  }
  // The square where the two bars meet is filled with the face colour.
  const TRect corner = GetScrollBarCorner(window);
  if (corner.IsEmpty()) return;
  const HBRUSH face = CreateSolidBrush(style->ColorToRGB(clBtnFace));
  FillRect(dc, corner, face);
  DeleteObject(face);
}

// ---- Up-downs ------------------------------------------------------------------------------------

TUpDownStyleHook::TUpDownStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control) {
  // The hook paints and erases the whole control itself.
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

// The odd middle line between the buttons shows the style's face colour.
void TUpDownStyleHook::PaintBackground(TCanvas* canvas) {
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(StyleServices()->GetSystemColor(clBtnFace));
  canvas->FillRect(ClientRect());
}

void TUpDownStyleHook::Paint(TCanvas* canvas) {
  auto* upDown = dynamic_cast<TCustomUpDown*>(Control());
  if (!upDown) return;
  // Each non-empty button is drawn in the state the up-down reports for it. A control that is not
  // an up-down draws nothing.
  for (TUDBtnType button : {btNext, btPrev}) {
    const TRect r = upDown->ButtonRect(button);
    if (r.IsEmpty()) continue;
    StyleServices()->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(upDown->SpinState(button)),
                                 r, nullptr, StdHookPpi(upDown));
  }
}

// ---- Static text ---------------------------------------------------------------------------------

TStaticTextStyleHook::TStaticTextStyleHook(TWinControl* control) : TStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

// r is in and out: after the single-line frame it shrinks by a pixel, so the text stays inside the
// line.
void TStaticTextStyleHook::PaintFrame(TCanvas* canvas, TRect& r) {
  auto* text = dynamic_cast<TCustomStaticText*>(Control());
  if (!text || text->BorderStyle() == sbsNone) return;
  TCustomStyleServices* style = StyleServices();
  if (text->BorderStyle() == sbsSunken) {
    const TThemedElementDetails label =
        TCustomStyleServices::GetElementDetails(text->Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
    style->DrawEdge(canvas->Handle(), label, r, TElementEdges{eeSunkenOuter}, efRect + efAdjust);
    return;
  }
  // A single line in the colour the style frames its group boxes with.
  TColor color = clNone;
  if (!style->GetElementColor(TCustomStyleServices::GetElementDetails(tbGroupBoxNormal), ecBorderColor, color))
    color = style->GetSystemColor(clWindowFrame);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FrameRect(r);
  InflateRect(r, -1, -1);
}

void TStaticTextStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  TRect r = ClientRect();
  // The frame is drawn first and may narrow r before the text is laid out in it.
  PaintFrame(canvas, r);
  const TThemedElementDetails label =
      TCustomStyleServices::GetElementDetails(c->Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
  DrawControlText(canvas, label, c->Caption(), r, DT_LEFT | DT_WORDBREAK);
}

// ---- Registration --------------------------------------------------------------------------------

namespace {

struct TStdHookPair {
  TClass Control;
  TStyleHookClass Hook;
};

// A single list feeds both registration and unregistration, so the two stay symmetric.
std::vector<TStdHookPair> StdHookPairs() {
  return {{TCustomEdit::StaticClass(), TEditStyleHook::StaticClass()},
          {TCustomMemo::StaticClass(), TMemoStyleHook::StaticClass()},
          {TCustomUpDown::StaticClass(), TUpDownStyleHook::StaticClass()},
          {TCustomStaticText::StaticClass(), TStaticTextStyleHook::StaticClass()}};
}

void RegisterStdStyleHooks() {
  for (const TStdHookPair& p : StdHookPairs()) TStyleManager::Engine()->RegisterStyleHook(p.Control, p.Hook);
}

void UnRegisterStdStyleHooks() {
  for (const TStdHookPair& p : StdHookPairs()) TStyleManager::Engine()->UnRegisterStyleHook(p.Control, p.Hook);
}

// Lists VclStyles as the unit's dependency.
const TUnitRegistration stdStyleHooksUnit("VclStdCtrlsStyleHooks", {"VclStyles"}, &RegisterStdStyleHooks,
                                          &UnRegisterStdStyleHooks);

}  // namespace

}  // namespace vcl
