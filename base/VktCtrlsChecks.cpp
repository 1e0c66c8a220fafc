#include "base/VktCtrlsChecks.h"

#include "base/VktGraph.h"

namespace VktCtrls {

// ---- TButtonTransparency --------------------------------------------------------------------

void TButtonTransparency::SetTransparent(TButtonControl* control, bool value) {
  // Runs before the early return, so the parent-background setting is applied even when the style
  // already matches the requested value.
  VktGraph::SetupParentBackground(control, value);
  // Transparent means csOpaque is absent from the style, so only a real change edits the style and
  // repaints.
  if (value == Transparent(control)) return;
  TControlStyle style = control->ControlStyle();
  if (value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  control->SetControlStyle(style);
  control->Invalidate();
}

// Unthemed and transparent: the parent paints behind box and caption.
bool TButtonTransparency::Active(TWinControl* control) {
  return !VktGraph::ThemesEnabled(control) && Transparent(control);
}

// There are four cases, depending on whether themes are enabled and whether the control is
// transparent. An unthemed transparent control and a themed opaque control are answered here. The
// other two cases return false so that the caller passes the message to the inherited handler.
bool TButtonTransparency::AnswerColorRequest(TWinControl* control, TWMCtlColorStatic& message) const {
  const HDC dc = message.ChildDC();
  const bool unthemed = !VktGraph::ThemesEnabled(control);
  if (unthemed && Transparent(control)) {
    // While the button repaints itself over its old pixels the parent's background stays
    // out; the text colour is still the font's.
    if (!FEraseLocked) PerformEraseBackground(control, dc);
    SetTextColor(dc, ColorToRGB(control->Font()->Color()));
    SetBkMode(dc, TRANSPARENT);
    // Returning the hollow stock brush keeps the platform from filling over what was just drawn
    // into the DC.
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  }
  // Themed and opaque: the client area is filled with the control's own brush instead of the
  // theme's background.
  if (!unthemed && !Transparent(control)) {
    FillRect(dc, control->ClientRect(), control->Brush()->Handle());
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  }
  return false;
}

bool TButtonTransparency::AnswerErase(TWinControl* control, TWMEraseBkgnd& message) {
  if (!Active(control)) return false;
  // A nonzero result reports the background as erased, so the control's own colour never covers
  // the parent's pixels painted during the colour request.
  message.Result = 1;
  return true;
}

void TButtonTransparency::Moved(TWinControl* control) {
  // Only transparent unthemed buttons are affected: after a move they sit over a different part of
  // the parent, so the background painted earlier no longer matches.
  if (Active(control)) control->Invalidate();
}

// Messages during which the button window repaints itself over its old pixels.
bool TButtonTransparency::RepaintsItself(const TMessage& message) {
  // Any other message goes straight to the inherited window procedure without setting
  // FEraseLocked.
  return message.Msg == WM_SETFOCUS || message.Msg == BM_SETCHECK || message.Msg == BM_SETSTATE;
}

// ---- TVkCustomCheckBox ----------------------------------------------------------------------

TVkCustomCheckBox::TVkCustomCheckBox(TComponent* owner) : TCustomCheckBox(owner) { SetTransparent(true); }

void TVkCustomCheckBox::CNCtlColorStatic(TWMCtlColorStatic& message) {
  if (!FTransparency.AnswerColorRequest(this, message)) Inherited(message);
}

void TVkCustomCheckBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (!TButtonTransparency::AnswerErase(this, message)) Inherited(message);
}

void TVkCustomCheckBox::WMMove(TWMMove& message) {
  Inherited(message);
  TButtonTransparency::Moved(this);
}

void TVkCustomCheckBox::WndProc(TMessage& message) {
  // The inherited window procedure runs through Dispatch, which sets FEraseLocked around the
  // focus, check and push-state messages; the lambda captures message by reference.
  FTransparency.Dispatch(this, message, [&] { inherited::WndProc(message); });
}

// ---- TVkRadioButton -------------------------------------------------------------------------

TVkRadioButton::TVkRadioButton(TComponent* owner) : TRadioButton(owner) { SetTransparent(true); }

void TVkRadioButton::CNCtlColorStatic(TWMCtlColorStatic& message) {
  if (!FTransparency.AnswerColorRequest(this, message)) Inherited(message);
}

void TVkRadioButton::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (!TButtonTransparency::AnswerErase(this, message)) Inherited(message);
}

void TVkRadioButton::WMMove(TWMMove& message) {
  Inherited(message);
  TButtonTransparency::Moved(this);
}

void TVkRadioButton::WndProc(TMessage& message) {
  FTransparency.Dispatch(this, message, [&] { inherited::WndProc(message); });
}

}  // namespace VktCtrls
