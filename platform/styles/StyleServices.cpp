/*
 * Supplies the base style services' default behaviour and the free functions that decide which
 * style services apply to a control. Two file-level variables are shared: the themes switch that
 * SetThemesEnabled sets, and an override that, while installed, wins every lookup here and,
 * through ServicesOverride, TStyleManager::ActiveStyle as well. The system style's availability
 * and enabled state follow the theme functions, while a custom style reports both as true.
 */
#include "platform/styles/StyleServices.h"

#include "platform/styles/ElementCatalog.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

// Themes start out enabled.
bool ThemesSwitch = true;
TCustomStyleServices* Override = nullptr;

}  // namespace

// ---- The base's defaults -------------------------------------------------------------------------

bool TCustomStyleServices::Available() const { return IsSystemStyle() ? ThemesAvailable() : true; }

// Since ThemesAvailable answers true, the system style's enabled state follows the themes switch
// alone.
bool TCustomStyleServices::Enabled() const { return IsSystemStyle() ? ThemesAvailable() && ThemesEnabled() : true; }

bool TCustomStyleServices::IsCustomStyleFor(TControl*) const { return !IsSystemStyle(); }

TThemedElementDetails TCustomStyleServices::Details(TThemedElement element, Integer ordinal) {
  return ElementDetails(element, ordinal);
}

bool TCustomStyleServices::DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r,
                                    Cardinal flags, TColor color, Cardinal dpi) {
  TStyleTextOptions options;
  // clNone sets no text-colour flag, so the element's own text colour applies.
  if (color != clNone) {
    options.Flags = {stfTextColor};
    options.TextColor = color;
  }
  return DrawText(dc, details, text, r, flags, options, dpi);
}

bool TCustomStyleServices::DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details,
                                                bool onlyIfTransparent, const TRect* bounds) {
  // Answers false without painting for an opaque element when only transparent ones were asked
  // for, a window with no known control or no parent, or a failed SaveDC.
  if (onlyIfTransparent && details && !HasTransparentParts(*details)) return false;
  TWinControl* control = FindControl(window);
  if (!control || !control->Parent()) return false;
  const Integer saved = SaveDC(dc);
  if (!saved) return false;
  // Restoring through Finally undoes the clip from bounds even when the erase throws.
  auto restore = Finally([&] { RestoreDC(dc, saved); });
  if (bounds) IntersectClipRect(dc, bounds->Left, bounds->Top, bounds->Right, bounds->Bottom);
  PerformEraseBackground(control, dc);
  return true;
}

// ---- Access --------------------------------------------------------------------------------------

TCustomStyleServices* StyleServices(TControl* control) {
  // The override comes first, then the nearest registered StyleName up the parent chain, then the
  // active style; an unregistered name is skipped, and a nil control falls straight through to the
  // active style.
  if (Override) return Override;
  // The nearest StyleName up the parent chain that names a registered style.
  for (TControl* c = control; c; c = c->Parent())
    if (!c->StyleName().empty())
      if (TCustomStyleServices* named = TStyleManager::Style(c->StyleName())) return named;
  return TStyleManager::ActiveStyle();
}

bool ThemesAvailable() { return true; }
bool ThemesEnabled() { return ThemesSwitch; }
void SetThemesEnabled(bool value) { ThemesSwitch = value; }

// A nil control answers false.
bool ThemeControl(TControl* control) { return control && StyleServices(control)->Enabled(); }

bool CustomStyleActiveFor(TControl* control) {
  // Under an override the answer comes from its IsCustomStyleFor for this control, not from its
  // IsSystemStyle.
  if (Override) return Override->IsCustomStyleFor(control);
  return !StyleServices(control)->IsSystemStyle();
}

namespace style_detail {

TCustomStyleServices* SetServicesOverride(TCustomStyleServices* services) {
  // The previous override is returned so that a caller can put it back; passing nil removes the
  // override.
  TCustomStyleServices* old = Override;
  Override = services;
  return old;
}

TCustomStyleServices* ServicesOverride() { return Override; }

}  // namespace style_detail

}  // namespace vcl
