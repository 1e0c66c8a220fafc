// Alignment of a windowed control's children: aligned edges, margins, anchors, and flipping.
#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

// True only for a windowed child whose window exists without WS_CHILD, which is a popup placed in
// screen coordinates. AlignControls leaves such children out, so they are never packed into the
// client area.
bool IsTopLevelWindowOf(TControl* control) {
  auto* w = dynamic_cast<TWinControl*>(control);
  return w && w->HandleAllocated() && !(GetWindowLong(w->Handle(), GWL_STYLE) & WS_CHILD);
}

}  // namespace

// ---- Alignment ---------------------------------------------------------------------------------

void TWinControl::DisableAlign() { ++FAlignLevel; }

// The level never drops below zero, so an unpaired call does nothing. A realignment that was asked
// for while alignment was disabled (csAlignmentNeeded) runs once, when the last level is released.
void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
  if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) return;
  // While alignment is disabled, a request only sets the flag. The pass below disables alignment
  // itself, so any AlignControl reached during the pass only marks csAlignmentNeeded. The Finally
  // then clears that flag and drops its level directly, not through EnableAlign, so those requests
  // start no second pass.
  if (FAlignLevel != 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  DisableAlign();
  FControlState.Include(csAligning);
  auto done = Finally([this] {
    FControlState.Exclude(csAlignmentNeeded);
    FControlState.Exclude(csAligning);
    --FAlignLevel;
  });
  TRect rect = ClientRect();
  AlignControls(control, rect);
}

void TWinControl::AdjustClientRect(TRect& rect) {
  rect.Left += FPadding->Left();
  rect.Top += FPadding->Top();
  rect.Right -= FPadding->Right();
  rect.Bottom -= FPadding->Bottom();
}

bool TWinControl::CustomAlignInsertBefore(TControl* c1, TControl* c2) {
  bool result = false;
  if (OnAlignInsertBefore) OnAlignInsertBefore(this, c1, c2, result);
  return result;
}

void TWinControl::CustomAlignPosition(TControl* control, Integer& newLeft, Integer& newTop, Integer& newWidth,
                                      Integer& newHeight, TRect& alignRect) {
  if (OnAlignPosition) OnAlignPosition(this, control, newLeft, newTop, newWidth, newHeight, alignRect);
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  bool work = false;
  // When every child is alNone with the default left/top anchors, nothing can move, so the padding
  // and the passes are skipped.
  for (Integer i = 0; i < ControlCount() && !work; ++i) {
    TControl* c = Controls(i);
    work = c->Align() != alNone || c->Anchors() != TAnchors{akLeft, akTop};
  }
  if (!work) return;
  AdjustClientRect(rect);
  // Top and bottom controls take the full width first. Left and right controls then share the
  // height that remains, client fills what is left, and custom controls go to the handler. alNone
  // comes last and is only anchored.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) {
    // The controls of one alignment in their order; the control being placed goes first.
    std::vector<TControl*> list;
    auto takes = [&](TControl* c) {
      if (c->Align() != a || IsTopLevelWindowOf(c)) return false;
      // Anchored alNone children are placed even when hidden. Aligned children count only when
      // visible, or at design time.
      return a == alNone || c->Visible() || ComponentState().Contains(csDesigning);
    };
    // The control passed in enters the list first. The others are then inserted around it by the
    // same ordering rule.
    if (control && control->Parent() == this && takes(control)) list.push_back(control);
    for (Integer i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c == control || !takes(c)) continue;
      auto before = [&](TControl* c1, TControl* c2) {
        auto outer = [](TControl* x) {
          TRect r = x->BoundsRect();
          if (x->AlignWithMargins()) {
            r.Left -= x->Margins()->Left();
            r.Top -= x->Margins()->Top();
            r.Right += x->Margins()->Right();
            r.Bottom += x->Margins()->Bottom();
          }
          return r;
        };
        const TRect r1 = outer(c1), r2 = outer(c2);
        switch (a) {
          case alTop: return r1.Top < r2.Top;
          // Bottom and right controls are stacked inward from their edge, so the one nearest that
          // edge comes first. With >=, a tie goes before the control already listed; for top and
          // left, with <, a tie goes after it.
          case alBottom: return r1.Bottom >= r2.Bottom;
          case alLeft: return r1.Left < r2.Left;
          case alRight: return r1.Right >= r2.Right;
          case alCustom: return CustomAlignInsertBefore(c1, c2);
          default: return false;
        }
      };
      size_t j = 0;
      while (j < list.size() && !before(c, list[j])) ++j;
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
    }
    // Each DoAlign shrinks rect, so the next control gets only the area that is left.
    for (TControl* c : list) DoAlign(c, rect);
  }
}

void TWinControl::DoAlign(TControl* c, TRect& rect) {
  const TAlign a = c->Align();
  // Anchors are applied to alNone controls, and to aligned ones whose anchors differ from those
  // their alignment implies.
  if (a == alNone || c->Anchors() != AnchorsOfAlign(a)) {
    // The original parent size is the divisor in the centring below, so a zero size skips
    // anchoring.
    if (c->FAnchorRulesValid && c->FOriginalParentSize.cx > 0 && c->FOriginalParentSize.cy > 0) {
      const TRect client = ClientRect();
      const TSize parent(client.Right, client.Bottom);
      const TSize orig = c->FOriginalParentSize;
      const TRect& d = c->FAnchorDistance;
      const TAnchors an = c->Anchors();
      Integer left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
      // Example: with akLeft and akRight, d.Left 8, d.Right 12 and a parent 300 wide, the width
      // becomes 280. With akRight alone and width 50, left becomes 300-12-50 = 238.
      if (an.Contains(akRight)) {
        if (an.Contains(akLeft)) width = parent.cx - d.Left - d.Right;
        else left = parent.cx - d.Right - width;
      } else if (!an.Contains(akLeft)) {
        // Without a left or right anchor, the centre keeps its proportion. Example: d.Left 90,
        // width 20, original 200, parent 400 gives MulDiv(100,400,200) = 200, minus 10 = 190.
        left = MulDiv(d.Left + width / 2, parent.cx, orig.cx) - width / 2;
      }
      if (an.Contains(akBottom)) {
        if (an.Contains(akTop)) height = parent.cy - d.Top - d.Bottom;
        else top = parent.cy - d.Bottom - height;
      } else if (!an.Contains(akTop)) {
        top = MulDiv(d.Top + height / 2, parent.cy, orig.cy) - height / 2;
      }
      // A parent shrunk below the anchor distances would give negative sizes, so these are clamped
      // to zero.
      c->SetBounds(left, top, std::max(0, width), std::max(0, height));
    }
    if (a == alNone) return;
  }
  const TMargins* m = c->AlignWithMargins() ? c->Margins() : nullptr;
  const Integer ml = m ? m->Left() : 0, mt = m ? m->Top() : 0, mr = m ? m->Right() : 0, mb = m ? m->Bottom() : 0;
  Integer width = rect.Right - rect.Left - ml - mr;
  // Left, right and custom controls keep their own width. A width left negative by the margins
  // also falls back to the control's own width.
  if (width < 0 || a == alLeft || a == alRight || a == alCustom) width = c->Width();
  Integer height = rect.Bottom - rect.Top - mt - mb;
  if (height < 0 || a == alTop || a == alBottom || a == alCustom) height = c->Height();
  // Example for alBottom: rect.Bottom 300, height 40, mt 2, mb 3 moves rect.Bottom to 255 and puts
  // top at 257.
  Integer left = rect.Left + ml, top = rect.Top + mt;
  switch (a) {
    case alTop: rect.Top += height + mt + mb; break;
    case alBottom:
      rect.Bottom -= height + mt + mb;
      top = rect.Bottom + mt;
      break;
    case alLeft: rect.Left += width + ml + mr; break;
    case alRight:
      rect.Right -= width + ml + mr;
      left = rect.Right + ml;
      break;
    case alCustom:
      left = c->Left();
      top = c->Top();
      // The handler starts from the current position, the control's own size and the remaining
      // rect, and may change all of them.
      CustomAlignPosition(c, left, top, width, height, rect);
      break;
    default: break;
  }
  c->SetBounds(left, top, width, height);
  // The control may have refused the size (constraints): the rest of the area follows.
  const Integer dw = width - c->Width(), dh = height - c->Height();
  switch (a) {
    case alTop: rect.Top -= dh; break;
    case alBottom: rect.Bottom += dh; break;
    case alLeft: rect.Left -= dw; break;
    case alRight: rect.Right += dw; break;
    default: break;
  }
}

void TWinControl::ShowControl(TControl*) {
  // The child argument is not used. This control is passed up, so an ancestor brings forward the
  // branch that holds the child.
  if (FParent) FParent->ShowControl(this);
}

void TWinControl::FlipChildren(bool allLevels) {
  // The width is read once, before any child moves. Disabling alignment keeps each SetAnchors,
  // SetAlign and SetLeft from realigning; the Finally's EnableAlign realigns once if one was asked
  // for.
  const Integer width = ClientWidth();
  DisableAlign();
  auto done = Finally([this] { EnableAlign(); });
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    TAnchors an = c->Anchors();
    // Only a single horizontal anchor is swapped. Both anchors, or neither, stay as they are.
    if (an.Contains(akLeft) != an.Contains(akRight)) {
      an = an.Contains(akLeft) ? (an - akLeft) + akRight : (an - akRight) + akLeft;
      c->SetAnchors(an);
    }
    if (c->Align() == alLeft) c->SetAlign(alRight);
    else if (c->Align() == alRight) c->SetAlign(alLeft);
    // Example: left 10 and width 50 in a client 300 wide becomes left 240.
    c->SetLeft(width - c->Left() - c->Width());
    if (allLevels)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->FlipChildren(true);
  }
}

}  // namespace vcl
