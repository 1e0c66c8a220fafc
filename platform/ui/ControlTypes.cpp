/*
 * Maps alignments to anchors, range-checks size-like properties and implements the margin, touch
 * and size-constraint persistents. The TMargins and TSizeConstraints setters check each value with
 * CheckPropertyRange before storing it. They store and fire OnChange through the virtual Change
 * only when the value differs. TTouchManager stores values without checks or notification. Each
 * persistent reports its control as owner, and Assign copies only from its own class, passing any
 * other source to the base class.
 */
#include "platform/ui/ControlTypes.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"

namespace vcl {

// The edge opposite the alignment is the one left out; alTop, for example, omits akBottom.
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

void CheckPropertyRange(const char* name, Integer value, Integer min, Integer max) {
  // Both ends are allowed; 40000 for MaxHeight gives "MaxHeight must be from 0 to 32767, not
  // 40000".
  if (value < min || value > max)
    throw EInvalidOperation(String(name) + " must be from " + IntToStr(min) + " to " + IntToStr(max) + ", not " +
                            IntToStr(value));
}

// ---- TMargins --------------------------------------------------------------------------------

TMargins::TMargins(TControl* control, Integer defaultValue)
    : FControl(control), FLeft(defaultValue), FTop(defaultValue), FRight(defaultValue), FBottom(defaultValue) {}

void TMargins::Assign(TPersistent* source) {
  if (auto* m = dynamic_cast<TMargins*>(source)) {
    // Going through SetBounds range-checks the source's values and fires OnChange only on a
    // difference.
    SetBounds(m->FLeft, m->FTop, m->FRight, m->FBottom);
    return;
  }
  inherited::Assign(source);
}

void TMargins::CheckDistance(const char* name, Integer value) {
  // "TMargins" -> "Margins.Left", "TPadding" -> "Padding.Left".
  const String path = String(ClassName()).substr(1) + "." + name;
  CheckPropertyRange(path.c_str(), value, 0, MaxControlExtent);
}

void TMargins::SetMargin(const char* name, Integer& field, Integer value) {
  // An out-of-range value throws before the field changes, and an equal value fires no change.
  CheckDistance(name, value);
  if (field == value) return;
  field = value;
  Change();
}

void TMargins::SetBounds(Integer left, Integer top, Integer right, Integer bottom) {
  // All four sides are checked before any is stored, so a refusal changes none, and any number of
  // changed sides fires a single change.
  CheckDistance("Left", left);
  CheckDistance("Top", top);
  CheckDistance("Right", right);
  CheckDistance("Bottom", bottom);
  if (left == FLeft && top == FTop && right == FRight && bottom == FBottom) return;
  FLeft = left;
  FTop = top;
  FRight = right;
  FBottom = bottom;
  Change();
}

TPersistent* TMargins::GetOwner() { return FControl; }

void TMargins::ChangeScale(Integer m, Integer d) {
  // A zero divisor is ignored rather than divided by; with m 144 and d 96, a side of 4 becomes 6,
  // and a result past MaxControlExtent throws through SetBounds, leaving all four sides as they
  // were.
  if (m == d || d == 0) return;
  SetBounds(MulDiv(FLeft, m, d), MulDiv(FTop, m, d), MulDiv(FRight, m, d), MulDiv(FBottom, m, d));
}

void TMargins::Change() {
  if (OnChange) OnChange(this);
}

// ---- TTouchManager ------------------------------------------------------------------------------

void TTouchManager::Assign(TPersistent* source) {
  if (auto* t = dynamic_cast<TTouchManager*>(source)) {
    // The parent flag is copied along with the stored options, and no change is signalled.
    FInteractiveGestures = t->FInteractiveGestures;
    FInteractiveGestureOptions = t->FInteractiveGestureOptions;
    FParentTabletOptions = t->FParentTabletOptions;
    FTabletOptions = t->FTabletOptions;
    return;
  }
  inherited::Assign(source);
}

TTabletOptions TTouchManager::TabletOptions() const {
  // The parent's value may itself come from its parent, up to a control whose flag is off or which
  // has no parent.
  if (FParentTabletOptions && FControl && FControl->Parent()) return FControl->Parent()->Touch()->TabletOptions();
  return FTabletOptions;
}

void TTouchManager::SetTabletOptions(TTabletOptions value) {
  FTabletOptions = value;
  // Clearing the flag makes the written value the one TabletOptions returns.
  FParentTabletOptions = false;
}

TPersistent* TTouchManager::GetOwner() { return FControl; }

// ---- TSizeConstraints ----------------------------------------------------------------------------

void TSizeConstraints::Assign(TPersistent* source) {
  if (auto* c = dynamic_cast<TSizeConstraints*>(source)) {
    // All four limits are copied unchecked, and Change fires even when nothing differs.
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
  CheckPropertyRange("MaxHeight", value, 0, MaxControlExtent);
  if (value == FMaxHeight) return;
  FMaxHeight = value;
  // A nonzero maximum below the minimum pulls the minimum down: with MinHeight 100, setting
  // MaxHeight 50 gives MinHeight 50; setting 0 removes the limit and leaves the minimum alone.
  if (value > 0 && value < FMinHeight) FMinHeight = value;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer value) {
  CheckPropertyRange("MaxWidth", value, 0, MaxControlExtent);
  if (value == FMaxWidth) return;
  FMaxWidth = value;
  // The width counterpart of SetMaxHeight.
  if (value > 0 && value < FMinWidth) FMinWidth = value;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer value) {
  CheckPropertyRange("MinHeight", value, 0, MaxControlExtent);
  if (value == FMinHeight) return;
  FMinHeight = value;
  // A minimum above a nonzero maximum pushes the maximum up: with MaxHeight 50, setting MinHeight
  // 80 gives MaxHeight 80.
  if (FMaxHeight > 0 && value > FMaxHeight) FMaxHeight = value;
  Change();
}

void TSizeConstraints::SetMinWidth(Integer value) {
  CheckPropertyRange("MinWidth", value, 0, MaxControlExtent);
  if (value == FMinWidth) return;
  FMinWidth = value;
  // The width counterpart of SetMinHeight.
  if (FMaxWidth > 0 && value > FMaxWidth) FMaxWidth = value;
  Change();
}

TPersistent* TSizeConstraints::GetOwner() { return FControl; }

void TSizeConstraints::Apply(Integer& width, Integer& height) const {
  // Zero limits are skipped, and each maximum is applied after its minimum, so a maximum below its
  // minimum wins; with MaxWidth 200, a width of 250 becomes 200.
  if (FMinWidth > 0 && width < FMinWidth) width = FMinWidth;
  if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
  if (FMinHeight > 0 && height < FMinHeight) height = FMinHeight;
  if (FMaxHeight > 0 && height > FMaxHeight) height = FMaxHeight;
}

void TSizeConstraints::ChangeScale(Integer m, Integer d) {
  // Unlike the setters, scaling neither range-checks nor moves one limit past the other; zero
  // limits stay zero, and Change fires once.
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
