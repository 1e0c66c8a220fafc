/*
 * Makes the pack's label and static text transparent from construction. For the static text,
 * transparency is read from the control style lacking csOpaque. While it holds, the colour message
 * paints the parent's background into the text's DC, the erase is reported done, and a move
 * invalidates the control.
 */
#include "base/VktCtrlsLabels.h"

#include "base/VktGraph.h"

namespace VktCtrls {

TVkLabel::TVkLabel(TComponent* owner) : TLabel(owner) { TLabel::SetTransparent(true); }

// ---- TVkCustomStaticText --------------------------------------------------------------------

TVkCustomStaticText::TVkCustomStaticText(TComponent* owner) : TCustomStaticText(owner) { SetTransparent(true); }

bool TVkCustomStaticText::GetTransparent() const { return !FControlStyle.Contains(csOpaque); }

void TVkCustomStaticText::SetTransparent(bool value) {
  VktGraph::SetupParentBackground(this, value);
  TCustomStaticText::SetTransparent(value);
}

void TVkCustomStaticText::CNCtlColorStatic(TWMCtlColorStatic& message) {
  if (!GetTransparent()) {
    Inherited(message);
    return;
  }
  // The null brush returned at the end keeps the system from filling over the background painted
  // here.
  const HDC dc = message.ChildDC();
  const HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
  PerformEraseBackground(this, dc);
  SelectObject(dc, oldFont);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  SetBkMode(dc, TRANSPARENT);
  message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void TVkCustomStaticText::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (GetTransparent())
    message.Result = 1;
  else
    Inherited(message);
}

void TVkCustomStaticText::WMMove(TWMMove& message) {
  Inherited(message);
  // What shows through has changed with the position.
  if (GetTransparent()) Invalidate();
}

}  // namespace VktCtrls
