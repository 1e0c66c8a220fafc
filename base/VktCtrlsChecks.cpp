#include "base/VktCtrlsChecks.h"

#include "base/VktGraph.h"

namespace VktCtrls {

namespace {

// The check box and the radio button share their transparency; each class forwards here.
void SetButtonTransparent(TButtonControl* control, bool value) {
  VktGraph::SetupParentBackground(control, value);
  const bool transparent = !control->ControlStyle().Contains(csOpaque);
  if (value == transparent) return;
  TControlStyle style = control->ControlStyle();
  if (value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  control->SetControlStyle(style);
  control->Invalidate();
}

bool Unthemed(TControl* control) { return !VktGraph::ThemesEnabled(control); }

// The answer to the colour request; false leaves it to the platform.
bool AnswerColorRequest(TWinControl* control, bool transparent, bool eraseLocked, TWMCtlColorStatic& message) {
  const HDC dc = message.ChildDC();
  if (Unthemed(control) && transparent) {
    // While the button repaints itself over its old pixels the parent's background stays
    // out; the text colour is still the font's.
    if (!eraseLocked) PerformEraseBackground(control, dc);
    SetTextColor(dc, ColorToRGB(control->Font()->Color()));
    SetBkMode(dc, TRANSPARENT);
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  }
  if (!Unthemed(control) && !transparent) {
    FillRect(dc, control->ClientRect(), control->Brush()->Handle());
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  }
  return false;
}

// Messages during which the button window repaints itself over its old pixels.
bool RepaintsItself(const TMessage& message) {
  return message.Msg == WM_SETFOCUS || message.Msg == BM_SETCHECK || message.Msg == BM_SETSTATE;
}

}  // namespace

// ---- TVkCustomCheckBox ----------------------------------------------------------------------

TVkCustomCheckBox::TVkCustomCheckBox(TComponent* owner) : TCustomCheckBox(owner) { SetTransparent(true); }

bool TVkCustomCheckBox::GetTransparent() const { return !FControlStyle.Contains(csOpaque); }

void TVkCustomCheckBox::SetTransparent(bool value) { SetButtonTransparent(this, value); }

void TVkCustomCheckBox::CNCtlColorStatic(TWMCtlColorStatic& message) {
  if (!AnswerColorRequest(this, GetTransparent(), FEraseLocked, message)) Inherited(message);
}

void TVkCustomCheckBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (Unthemed(this) && GetTransparent())
    message.Result = 1;
  else
    Inherited(message);
}

void TVkCustomCheckBox::WMMove(TWMMove& message) {
  Inherited(message);
  if (Unthemed(this) && GetTransparent()) Invalidate();
}

void TVkCustomCheckBox::WndProc(TMessage& message) {
  if (!(Unthemed(this) && GetTransparent() && RepaintsItself(message))) {
    inherited::WndProc(message);
    return;
  }
  const bool saved = FEraseLocked;
  FEraseLocked = true;
  auto alive = AliveToken();
  auto unlock = Finally([&] {
    if (*alive) FEraseLocked = saved;
  });
  inherited::WndProc(message);
}

// ---- TVkRadioButton -------------------------------------------------------------------------

TVkRadioButton::TVkRadioButton(TComponent* owner) : TRadioButton(owner) { SetTransparent(true); }

bool TVkRadioButton::GetTransparent() const { return !FControlStyle.Contains(csOpaque); }

void TVkRadioButton::SetTransparent(bool value) { SetButtonTransparent(this, value); }

void TVkRadioButton::CNCtlColorStatic(TWMCtlColorStatic& message) {
  if (!AnswerColorRequest(this, GetTransparent(), FEraseLocked, message)) Inherited(message);
}

void TVkRadioButton::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (Unthemed(this) && GetTransparent())
    message.Result = 1;
  else
    Inherited(message);
}

void TVkRadioButton::WMMove(TWMMove& message) {
  Inherited(message);
  if (Unthemed(this) && GetTransparent()) Invalidate();
}

void TVkRadioButton::WndProc(TMessage& message) {
  if (!(Unthemed(this) && GetTransparent() && RepaintsItself(message))) {
    inherited::WndProc(message);
    return;
  }
  const bool saved = FEraseLocked;
  FEraseLocked = true;
  auto alive = AliveToken();
  auto unlock = Finally([&] {
    if (*alive) FEraseLocked = saved;
  });
  inherited::WndProc(message);
}

}  // namespace VktCtrls
