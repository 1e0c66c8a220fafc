#include "platform/ui/ControlTypes.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/ui/Control.h"

namespace vcl {

TAnchors AnchorsOfAlign(TAlign align) {
  switch (align) {
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
    default: return {akLeft, akTop};
  }
}

// ---- TMargins --------------------------------------------------------------------------------

TMargins::TMargins(TControl* control, Integer defaultValue)
    : FControl(control), FLeft(defaultValue), FTop(defaultValue), FRight(defaultValue), FBottom(defaultValue) {}

void TMargins::Assign(TPersistent* source) {
  if (auto* m = dynamic_cast<TMargins*>(source)) {
    SetBounds(m->FLeft, m->FTop, m->FRight, m->FBottom);
    return;
  }
  inherited::Assign(source);
}

void TMargins::SetMargin(Integer& field, Integer value) {
  if (field == value) return;
  field = value;
  Change();
}

void TMargins::SetBounds(Integer left, Integer top, Integer right, Integer bottom) {
  if (left == FLeft && top == FTop && right == FRight && bottom == FBottom) return;
  FLeft = left;
  FTop = top;
  FRight = right;
  FBottom = bottom;
  Change();
}

TPersistent* TMargins::GetOwner() { return FControl; }

void TMargins::ChangeScale(Integer m, Integer d) {
  if (m == d || d == 0) return;
  SetBounds(MulDiv(FLeft, m, d), MulDiv(FTop, m, d), MulDiv(FRight, m, d), MulDiv(FBottom, m, d));
}

void TMargins::Change() {
  if (OnChange) OnChange(this);
}

// ---- TSizeConstraints ----------------------------------------------------------------------------

void TSizeConstraints::Assign(TPersistent* source) {
  if (auto* c = dynamic_cast<TSizeConstraints*>(source)) {
    FMinHeight = c->FMinHeight;
    FMaxHeight = c->FMaxHeight;
    FMinWidth = c->FMinWidth;
    FMaxWidth = c->FMaxWidth;
    Change();
    return;
  }
  inherited::Assign(source);
}

void TSizeConstraints::SetMaxHeight(Integer value) {
  value = std::max(0, value);
  if (value == FMaxHeight) return;
  FMaxHeight = value;
  if (value > 0 && value < FMinHeight) FMinHeight = value;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer value) {
  value = std::max(0, value);
  if (value == FMaxWidth) return;
  FMaxWidth = value;
  if (value > 0 && value < FMinWidth) FMinWidth = value;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer value) {
  value = std::max(0, value);
  if (value == FMinHeight) return;
  FMinHeight = value;
  if (FMaxHeight > 0 && value > FMaxHeight) FMaxHeight = value;
  Change();
}

void TSizeConstraints::SetMinWidth(Integer value) {
  value = std::max(0, value);
  if (value == FMinWidth) return;
  FMinWidth = value;
  if (FMaxWidth > 0 && value > FMaxWidth) FMaxWidth = value;
  Change();
}

TPersistent* TSizeConstraints::GetOwner() { return FControl; }

void TSizeConstraints::Apply(Integer& width, Integer& height) const {
  if (FMinWidth > 0 && width < FMinWidth) width = FMinWidth;
  if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
  if (FMinHeight > 0 && height < FMinHeight) height = FMinHeight;
  if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
}

void TSizeConstraints::ChangeScale(Integer m, Integer d) {
  if (m == d || d == 0) return;
  FMinHeight = MulDiv(FMinHeight, m, d);
  FMaxHeight = MulDiv(FMaxHeight, m, d);
  FMinWidth = MulDiv(FMinWidth, m, d);
  FMaxWidth = MulDiv(FMaxWidth, m, d);
  Change();
}

void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
