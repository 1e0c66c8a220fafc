/*
 * Holds the gradient settings a control owns and tells the owner when they change. Each setter
 * goes through Store, which writes the field and calls Changed only when the value differs.
 * Changed in turn calls OnChange. Assign copies settings silently, while Change first compares
 * them with SameSettings, then copies and notifies. IsActive and IsHotActive decide whether
 * gradients paint at all. FillCanvas is the GDI primitive that the fill routines build on. The
 * published registrations declare the streamed properties and their defaults for the three
 * subclasses.
 */
#include "base/VktGraphGradient.h"

#include "base/VktGraphThemes.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/Published.h"

namespace VktGraph {

// Only the owner pointer is set here; every other setting starts at its field initializer (Active,
// vertical, Options [goGradient], StartColor clWindow, the other three colours clDefault, all
// cells, ShadowFactor -25).
TVkGradient::TVkGradient(TControl* control) : FControl(control) {}

TVkGradientButton::TVkGradientButton(TControl* control) : TVkGradient(control) {
  // Runs through SetOptions, so Store compares this set with the initial [goGradient], finds a
  // difference and calls Changed.
  SetOptions({goGradient, goHotButton});
}

// ---- Settings ------------------------------------------------------------------------------------

void TVkGradient::SetActive(bool value) { Store(FActive, value); }
// Each setter hands its field to Store, which writes the field and calls Changed only on a
// difference; storing an equal value fires nothing.
void TVkGradient::SetDirection(TGradientDirection value) { Store(FDirection, value); }
void TVkGradient::SetOptions(TVkGradientOptions value) { Store(FOptions, value); }
void TVkGradient::SetSwapColors(bool value) { Store(FSwapColors, value); }
void TVkGradient::SetStartColor(TColor value) { Store(FStartColor, value); }
void TVkGradient::SetEndColor(TColor value) { Store(FEndColor, value); }
void TVkGradient::SetHotColor(TColor value) { Store(FHotColor, value); }
void TVkGradient::SetStepColor(TColor value) { Store(FStepColor, value); }
void TVkGradient::SetCells(TVkGradientCells value) { Store(FCells, value); }
void TVkGradient::SetShadowFactor(Integer value) { Store(FShadowFactor, value); }

// Here + and - are set union and difference: part [goHotTrack] with state false removes only that
// member, and a single SetOptions call means at most one Changed.
void TVkGradient::SwitchOptions(TVkGradientOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}

void TVkGradient::Changed() {
  if (OnChange) OnChange(this);
}

// Compares exactly the fields that Assign copies, and neither compares nor copies FControl or
// OnChange; a new setting has to be added to both, or Change would miss a difference or fail to
// copy it.
bool TVkGradient::SameSettings(const TVkGradient& other) const {
  return FActive == other.FActive && FOptions == other.FOptions && FDirection == other.FDirection &&
         FSwapColors == other.FSwapColors && FStartColor == other.FStartColor && FStepColor == other.FStepColor &&
         FEndColor == other.FEndColor && FHotColor == other.FHotColor && FCells == other.FCells &&
         FShadowFactor == other.FShadowFactor;
}

void TVkGradient::Assign(TPersistent* source) {
  // Any TVkGradient subclass is accepted, so a button gradient can take over a background
  // gradient's settings.
  auto* other = dynamic_cast<TVkGradient*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // The fields are written directly rather than through the setters, so nothing is notified here;
  // Change adds the notification.
  FActive = other->FActive;
  FOptions = other->FOptions;
  FDirection = other->FDirection;
  FSwapColors = other->FSwapColors;
  FStartColor = other->FStartColor;
  FStepColor = other->FStepColor;
  FEndColor = other->FEndColor;
  FHotColor = other->FHotColor;
  FCells = other->FCells;
  FShadowFactor = other->FShadowFactor;
}

bool TVkGradient::Change(TVkGradient* gradient) {
  // SameSettings runs first, so an equal source costs neither a copy nor an OnChange call.
  if (!gradient || SameSettings(*gradient)) return false;
  Assign(gradient);
  Changed();
  return true;
}

void TVkGradient::AssignSettings(TVkGradient* gradient) {
  // A nil gradient is passed on to Assign and from there to the base class; any other gradient
  // goes through Change, which notifies only on a difference.
  if (!gradient) Assign(gradient);
  else Change(gradient);
}

TColor TVkGradient::DefaultHotColor() { return 0x00EFD3C6; }

// ---- Tests ---------------------------------------------------------------------------------------

bool TVkGradient::IsAvailable() { return GradientFillAvailable(); }

bool TVkGradient::IsActive(bool allowForThemes) {
  // The conditions short-circuit from left to right, so the owner's theme test runs only for an
  // enabled, available, Active gradient; allowForThemes true skips the theme test entirely.
  return GradientEnabled && IsAvailable() && FActive && (allowForThemes || !ThemesEnabled(FControl));
}

bool TVkGradient::IsHotActive(bool allowForThemes) {
  // Here * is set intersection: the result is non-empty when Options holds goHotButton, goHotTrack
  // or goHotColor.
  return IsActive(allowForThemes) && !(FOptions * HotOptions).Empty();
}

// ---- Colours and the primitive -----------------------------------------------------------------

TColor TVkGradient::ShadowColor(TColor color, Integer factor) {
  if (factor == 0) return color;
  const TColor result = GetShadowColor(color, factor);
  if (factor < 0 && result == clWhite) return clBlack;
  if (factor > 0 && result == clBlack) return clWhite;
  return result;
}

namespace {

// ColorToRGB resolves system colours such as clWindow to RGB first; each 8-bit channel then moves
// into the high byte of the 16-bit TRIVERTEX channel, so 255 becomes 0xFF00.
TRIVERTEX Vertex(Integer x, Integer y, TColor color) {
  const TColorRef rgb = ColorToRGB(color);
  TRIVERTEX v;
  v.x = x;
  v.y = y;
  v.Red = static_cast<COLOR16>(GetRValue(rgb) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(rgb) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(rgb) << 8);
  return v;
}

}  // namespace

void TVkGradient::FillCanvas(TCanvas* canvas, TColor startColor, TColor endColor, const TRect& rect,
                             TGradientDirection direction) {
  // Without a canvas or gradient support the rectangle is left untouched, not solid-filled.
  if (!IsAvailable() || !canvas) return;
  // The vertices are the top-left and bottom-right corners; the mode makes the colour run left to
  // right for gdHorizontal and top to bottom for gdVertical.
  const TRIVERTEX vertices[2] = {Vertex(rect.Left, rect.Top, startColor), Vertex(rect.Right, rect.Bottom, endColor)};
  const GRADIENT_RECT mesh;
  GradientFill(canvas->Handle(), vertices, 2, &mesh, 1,
               direction == gdHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// ---- Published -----------------------------------------------------------------------------------

VCL_PUBLISHED(TVkGradient,
  property("Active", &TVkGradient::Active, &TVkGradient::SetActive).defaultValue(true));

// These defaults equal the field initializers, so one cannot change without the other; the base
// TVkGradient publishes only Active.
VCL_PUBLISHED(TVkGradientBackground,
  property("Direction", &TVkGradient::Direction, &TVkGradient::SetDirection).defaultValue(gdVertical),
  property("EndColor", &TVkGradient::EndColor, &TVkGradient::SetEndColor).typeName("TColor").defaultValue(clDefault),
  property("ShadowFactor", &TVkGradient::ShadowFactor, &TVkGradient::SetShadowFactor).defaultValue(-25),
  property("StartColor", &TVkGradient::StartColor, &TVkGradient::SetStartColor).typeName("TColor")
      .defaultValue(clWindow),
  property("SwapColors", &TVkGradient::SwapColors, &TVkGradient::SetSwapColors).defaultValue(false));

// The same properties as the background, plus StepColor.
VCL_PUBLISHED(TVkGradientProgress,
  property("Direction", &TVkGradient::Direction, &TVkGradient::SetDirection).defaultValue(gdVertical),
  property("EndColor", &TVkGradient::EndColor, &TVkGradient::SetEndColor).typeName("TColor").defaultValue(clDefault),
  property("ShadowFactor", &TVkGradient::ShadowFactor, &TVkGradient::SetShadowFactor).defaultValue(-25),
  property("StartColor", &TVkGradient::StartColor, &TVkGradient::SetStartColor).typeName("TColor")
      .defaultValue(clWindow),
  property("StepColor", &TVkGradient::StepColor, &TVkGradient::SetStepColor).typeName("TColor")
      .defaultValue(clDefault),
  property("SwapColors", &TVkGradient::SwapColors, &TVkGradient::SetSwapColors).defaultValue(false));

// Adds HotColor and Options to the background's set; the Options default is the set the button
// constructor stores.
VCL_PUBLISHED(TVkGradientButton,
  property("Direction", &TVkGradient::Direction, &TVkGradient::SetDirection).defaultValue(gdVertical),
  property("EndColor", &TVkGradient::EndColor, &TVkGradient::SetEndColor).typeName("TColor").defaultValue(clDefault),
  property("HotColor", &TVkGradient::HotColor, &TVkGradient::SetHotColor).typeName("TColor").defaultValue(clDefault),
  property("Options", &TVkGradient::Options, &TVkGradient::SetOptions)
      .defaultValue(TVkGradientOptions{goGradient, goHotButton}),
  property("ShadowFactor", &TVkGradient::ShadowFactor, &TVkGradient::SetShadowFactor).defaultValue(-25),
  property("StartColor", &TVkGradient::StartColor, &TVkGradient::SetStartColor).typeName("TColor")
      .defaultValue(clWindow),
  property("SwapColors", &TVkGradient::SwapColors, &TVkGradient::SetSwapColors).defaultValue(false));

}  // namespace VktGraph
