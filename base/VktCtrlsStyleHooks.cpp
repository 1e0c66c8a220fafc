/*
 * Gives the pack's controls and the platform's common controls style hooks that paint the parent's
 * background when the parent is one of the pack's double-buffered panels or group boxes.
 * Owner-drawn buttons skip the hook's painting, group boxes skip the hook's erasing and painting,
 * and static text and status bars get painting of their own. Each pack class keeps a counter, so
 * registration happens on its first construction and removal on its matching last destruction. The
 * platform hooks hang on one shared flag, raised by the group box's or panel's entry. The unit's
 * initialization and finalization drive both.
 */
#include "base/VktCtrlsStyleHooks.h"

#include <vector>

#include "base/VktCtrlsBars.h"
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/stdctrls/StaticText.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/styles/StyleManager.h"

namespace VktCtrls {

// ---- Hooks ----------------------------------------------------------------------------------

bool ParentTakesBackground(TStyleHook* hook) {
  // InheritsFrom also admits classes derived from the pack's panel and group box.
  TWinControl* parent = hook->Control()->Parent();
  return hook->StyleServices()->Enabled() && parent && parent->DoubleBuffered() &&
         (parent->InheritsFrom(TVkCustomPanel::StaticClass()) ||
          parent->InheritsFrom(TVkCustomGroupBox::StaticClass()));
}

namespace {

bool OwnerDrawn(TWinControl* control) {
  // A control without a handle counts as not owner-drawn.
  return control->HandleAllocated() &&
         (static_cast<Cardinal>(GetWindowLong(control->Handle(), GWL_STYLE)) & BS_TYPEMASK) == BS_OWNERDRAW;
}

}  // namespace

void TVkButtonStyleHook::PaintBackground(TCanvas* canvas) {
  // The parent paints its background into the hook's canvas instead of the style's background.
  if (ParentTakesBackground(this))
    PerformEraseBackground(Control(), canvas->Handle());
  else
    inherited::PaintBackground(canvas);
}

void TVkButtonStyleHook::WMPaint(TMessage& message) {
  // Only buttons without the owner-draw style get the inherited hook painting.
  if (!OwnerDrawn(Control())) Inherited(message);
}

void TVkBitBtnStyleHook::PaintBackground(TCanvas* canvas) {
  if (ParentTakesBackground(this))
    PerformEraseBackground(Control(), canvas->Handle());
  else
    inherited::PaintBackground(canvas);
}

void TVkBitBtnStyleHook::WMPaint(TMessage& message) {
  if (!OwnerDrawn(Control())) Inherited(message);
}

void TVkCheckBoxStyleHook::PaintBackground(TCanvas* canvas) {
  if (ParentTakesBackground(this))
    PerformEraseBackground(Control(), canvas->Handle());
  else
    inherited::PaintBackground(canvas);
}

void TVkRadioButtonStyleHook::PaintBackground(TCanvas* canvas) {
  if (ParentTakesBackground(this))
    PerformEraseBackground(Control(), canvas->Handle());
  else
    inherited::PaintBackground(canvas);
}

void TVkTrackBarStyleHook::PaintBackground(TCanvas* canvas) {
  if (ParentTakesBackground(this))
    PerformEraseBackground(Control(), canvas->Handle());
  else
    inherited::PaintBackground(canvas);
}

void TVkStaticTextStyleHook::Paint(TCanvas* canvas) {
  TCustomStyleServices* style = StyleServices();
  // Without an enabled style nothing is painted.
  if (!style->Enabled()) return;
  TWinControl* control = Control();
  // A control that is not a static text paints as opaque and left-aligned.
  auto* text = dynamic_cast<TCustomStaticText*>(control);
  TRect r = ClientRect();
  const bool transparent = text && text->Transparent();
  if (transparent) {
    if (ParentTakesBackground(this)) {
      PerformEraseBackground(control, canvas->Handle());
    } else {
      const TThemedElementDetails box = TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedNormal);
      // The parent background is drawn only once the control has a handle; the clear brush then
      // keeps the caption from filling over it.
      if (control->HandleAllocated()) style->DrawParentBackground(control->Handle(), canvas->Handle(), &box, false);
      canvas->Brush()->SetStyle(bsClear);
    }
  } else {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(style->GetStyleColor(scWindow));
    canvas->FillRect(r);
  }
  // A framed static text keeps its frame, the caption inside it.
  PaintFrame(canvas, r);
  static constexpr Cardinal alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  // Indexed by the alignment's ordinal, in the order left, right, centre.
  const Cardinal alignment = text ? alignments[text->Alignment()] : DT_LEFT;
  const TThemedElementDetails label =
      TCustomStyleServices::GetElementDetails(control->Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
  DrawControlText(canvas, label, control->Caption(), r, alignment | DT_WORDBREAK);
}

// Empty: the hook erases nothing.
void TVkGroupBoxStyleHook::WMEraseBkgnd(TMessage&) {}

// Empty: the hook paints nothing.
void TVkGroupBoxStyleHook::WMPaint(TMessage&) {}

void TVkStatusBarStyleHook::Paint(TCanvas* canvas) {
  inherited::Paint(canvas);
  TWinControl* bar = Control();
  // Children are painted, starting with the first, over the bar the style has drawn.
  if (bar->ControlCount() > 0) bar->PaintControls(canvas->Handle(), bar->Controls(0));
}

// ---- Registration ---------------------------------------------------------------------------

namespace {

struct THookPair {
  TClass Control;
  TStyleHookClass Hook;
};

// One flag for both entries that ask for the platform hooks, so those hooks are registered once,
// not twice.
bool PlatformRegistered = false;

// Built anew on each call; registering and unregistering walk the same pairs.
std::vector<THookPair> PlatformPairs() {
  return {{TButton::StaticClass(), TVkButtonStyleHook::StaticClass()},
          {TBitBtn::StaticClass(), TVkBitBtnStyleHook::StaticClass()},
          {TCheckBox::StaticClass(), TVkCheckBoxStyleHook::StaticClass()},
          {TRadioButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass()},
          {TStaticText::StaticClass(), TVkStaticTextStyleHook::StaticClass()},
          {TTrackBar::StaticClass(), TVkTrackBarStyleHook::StaticClass()}};
}

void RegisterPlatformHooks() {
  if (PlatformRegistered) return;
  PlatformRegistered = true;
  for (const THookPair& p : PlatformPairs()) TStyleManager::Engine()->RegisterStyleHook(p.Control, p.Hook);
}

void UnRegisterPlatformHooks() {
  if (!PlatformRegistered) return;
  PlatformRegistered = false;
  for (const THookPair& p : PlatformPairs()) TStyleManager::Engine()->UnRegisterStyleHook(p.Control, p.Hook);
}

// One styled class: its counter, its own hook (may be nil) and whether it also asks for the
// platform classes' hooks.
struct THookClass {
  TClass Control;
  TStyleHookClass Hook;
  bool Platform;
  Integer Counter = 0;
};

// A function-local static, so the counters persist across every construct and destruct pass.
std::vector<THookClass>& HookClasses() {
  static std::vector<THookClass> classes{
      {TVkButton::StaticClass(), TVkButtonStyleHook::StaticClass(), false},
      {TVkBitBtn::StaticClass(), TVkBitBtnStyleHook::StaticClass(), false},
      {TVkCustomStaticText::StaticClass(), TVkStaticTextStyleHook::StaticClass(), false},
      {TVkStaticText::StaticClass(), TVkStaticTextStyleHook::StaticClass(), false},
      {TVkCustomCheckBox::StaticClass(), TVkCheckBoxStyleHook::StaticClass(), false},
      {TVkCheckBox::StaticClass(), TVkCheckBoxStyleHook::StaticClass(), false},
      {TVkRadioButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass(), false},
      {TVkCustomGroupBox::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), true},
      {TVkGroupBox::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), false},
      {TVkGroupButton::StaticClass(), TVkRadioButtonStyleHook::StaticClass(), false},
      {TVkCheckButton::StaticClass(), TVkCheckBoxStyleHook::StaticClass(), false},
      {TVkCustomRadioGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), false},
      {TVkRadioGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), false},
      {TVkCustomCheckGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), false},
      {TVkCheckGroup::StaticClass(), TVkGroupBoxStyleHook::StaticClass(), false},
      {TVkCustomPanel::StaticClass(), nullptr, true},
      {TVkStatusBar::StaticClass(), TVkStatusBarStyleHook::StaticClass(), false},
      {TVkTrackBar::StaticClass(), TVkTrackBarStyleHook::StaticClass(), false}};
  return classes;
}

void ConstructClass(THookClass& c) {
  // The counter counts down from 0. The first construction reaches -1 and registers, a second
  // reaches -2 and does nothing.
  if (--c.Counter != -1) return;
  if (c.Hook) TStyleManager::Engine()->RegisterStyleHook(c.Control, c.Hook);
  if (c.Platform) RegisterPlatformHooks();
}

void DestructClass(THookClass& c) {
  // Only the destruction that brings the counter back to 0 unregisters. A destruction without a
  // construction leaves it at 1 and does nothing.
  if (++c.Counter != 0) return;
  if (c.Hook) TStyleManager::Engine()->UnRegisterStyleHook(c.Control, c.Hook);
  if (c.Platform) UnRegisterPlatformHooks();
}

const TUnitRegistration styleHooksUnit("VktCtrlsStyleHooks", {}, &ConstructStyleHookClasses,
                                       &DestructStyleHookClasses);

}  // namespace

void ConstructStyleHookClasses() {
  for (THookClass& c : HookClasses()) ConstructClass(c);
}

void DestructStyleHookClasses() {
  auto& classes = HookClasses();
  // Reverse order: the panel's entry comes before the group box's, so it removes the platform
  // hooks and the group box's call finds the flag already cleared.
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) DestructClass(*it);
}

// Reports the shared flag that the registration functions above keep.
bool PlatformStyleHooksRegistered() { return PlatformRegistered; }

}  // namespace VktCtrls
