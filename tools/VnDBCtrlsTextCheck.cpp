// TVnDBText and TVnDBCheckBox: the platform's data-aware label and check box, transparent by
// default. The check box lets the parent paint behind it while no theme draws it, and keeps
// that painting out of the way while the system button redraws on focus and check changes.
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

TVnDBText::TVnDBText(TComponent* owner) : TDBText(owner) { SetTransparent(true); }

// ---- TVnDBCheckBox ------------------------------------------------------------------------------

TVnDBCheckBox::TVnDBCheckBox(TComponent* owner) : TDBCheckBox(owner) { SetTransparent(true); }

void TVnDBCheckBox::SetTransparent(bool value) {
  VktGraph::SetupParentBackground(this, value);
  if (value == Transparent()) return;
  if (value)
    FControlStyle.Exclude(csOpaque);
  else
    FControlStyle.Include(csOpaque);
  Invalidate();
}

bool TVnDBCheckBox::DrawsTransparent() { return !VktGraph::ThemesEnabled(this) && Transparent(); }

void TVnDBCheckBox::CNCtlColorStatic(TWMCtlColorStatic& message) {
  const bool themed = VktGraph::ThemesEnabled(this);
  const HDC dc = message.ChildDC();
  if (!themed && Transparent()) {
    if (!FEraseLocked) {
      PerformEraseBackground(this, dc);
      SetTextColor(dc, ColorToRGB(Font()->Color()));
      SetBkMode(dc, TRANSPARENT);
    }
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  } else if (themed && !Transparent()) {
    if (!DoubleBuffered() || static_cast<LPARAM>(message.WParam) == message.LParam)
      FillRect(dc, ClientRect(), Brush()->Handle());
    message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  } else {
    Inherited(message);
  }
}

void TVnDBCheckBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (DrawsTransparent())
    message.Result = 1;
  else
    Inherited(message);
}

void TVnDBCheckBox::WMMove(TMessage& message) {
  Inherited(message);
  if (DrawsTransparent()) Invalidate();
}

void TVnDBCheckBox::WndProc(TMessage& message) {
  const Cardinal msg = message.Msg;
  if ((msg == WM_SETFOCUS || msg == BM_SETCHECK || msg == BM_SETSTATE) && DrawsTransparent()) {
    FEraseLocked = true;
    auto alive = AliveToken();
    auto unlock = Finally([&] {
      if (*alive) FEraseLocked = false;
    });
    inherited::WndProc(message);
    return;
  }
  inherited::WndProc(message);
}

}  // namespace VnDBCtrls
