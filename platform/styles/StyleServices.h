// Style services: what every painter asks to draw themed and styled elements, and the colours
// and sizes of a style.
//
// The process has one active style (TStyleManager, StyleManager.h): the system style "Windows"
// (our themed look, following the system-colour table) or a custom style. StyleServices(control)
// gives the services that apply to a control: the style named by its StyleName (or its nearest
// parent's), else the active one. Tests may put a configurable service in place of all of them
// (tests/support/TestStyleService.h, through style_detail::SetServicesOverride).
#pragma once
#include "platform/gfx/DeviceContext.h"
#include "platform/styles/Themes.h"

namespace vcl {

class TControl;

class TCustomStyleServices : public TObject {
  VCL_CLASS(TCustomStyleServices, TObject)
 public:
  TCustomStyleServices() = default;

  // ---- Identity ------------------------------------------------------------------------------
  virtual String Name() const = 0;
  // True for the system style (no custom style).
  virtual bool IsSystemStyle() const = 0;
  // Themed or styled drawing is possible: always for a custom style; for the system style
  // while themes are available and enabled (ThemesEnabled).
  virtual bool Available() const;
  virtual bool Enabled() const;
  // True when this service paints `control` as a custom style (the test service answers per
  // control; the others: not the system style).
  virtual bool IsCustomStyleFor(TControl* control) const;

  // ---- Element details -------------------------------------------------------------------------
  static TThemedElementDetails GetElementDetails(TThemedButton detail) { return Details(teButton, detail); }
  static TThemedElementDetails GetElementDetails(TThemedComboBox detail) { return Details(teComboBox, detail); }
  static TThemedElementDetails GetElementDetails(TThemedDataNavButtons detail) {
    return Details(teDataNavButtons, detail);
  }
  static TThemedElementDetails GetElementDetails(TThemedEdit detail) { return Details(teEdit, detail); }
  static TThemedElementDetails GetElementDetails(TThemedFixedCell detail) { return Details(teFixedCell, detail); }
  static TThemedElementDetails GetElementDetails(TThemedGrid detail) { return Details(teGrid, detail); }
  static TThemedElementDetails GetElementDetails(TThemedHeader detail) { return Details(teHeader, detail); }
  static TThemedElementDetails GetElementDetails(TThemedHint detail) { return Details(teHint, detail); }
  static TThemedElementDetails GetElementDetails(TThemedPanel detail) { return Details(tePanel, detail); }
  static TThemedElementDetails GetElementDetails(TThemedProgress detail) { return Details(teProgress, detail); }
  static TThemedElementDetails GetElementDetails(TThemedScrollBar detail) { return Details(teScrollBar, detail); }
  static TThemedElementDetails GetElementDetails(TThemedSpin detail) { return Details(teSpin, detail); }
  static TThemedElementDetails GetElementDetails(TThemedStatus detail) { return Details(teStatus, detail); }
  static TThemedElementDetails GetElementDetails(TThemedTab detail) { return Details(teTab, detail); }
  static TThemedElementDetails GetElementDetails(TThemedTextLabel detail) { return Details(teTextLabel, detail); }
  static TThemedElementDetails GetElementDetails(TThemedToolBar detail) { return Details(teToolBar, detail); }
  static TThemedElementDetails GetElementDetails(TThemedToolTip detail) { return Details(teToolTip, detail); }
  static TThemedElementDetails GetElementDetails(TThemedTrackBar detail) { return Details(teTrackBar, detail); }
  static TThemedElementDetails GetElementDetails(TThemedTreeview detail) { return Details(teTreeview, detail); }
  // Any family by ordinal (Part and State 0 when the ordinal names no member).
  static TThemedElementDetails Details(TThemedElement element, Integer ordinal);

  // ---- Drawing -------------------------------------------------------------------------------
  // Draws the element into r (logical coordinates of dc), clipped to r and to clipRect when
  // given, sized for dpi (0: 96). False when the details name no element.
  virtual bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r,
                           const TRect* clipRect = nullptr, Cardinal dpi = 0) = 0;
  // Draws text in the element's text colour (or options.TextColor with stfTextColor), with a
  // glow, border or shadow when the options ask for one. flags are DT_* flags; with
  // DT_CALCRECT r receives the text's size and nothing is drawn.
  virtual bool DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r, Cardinal flags,
                        const TStyleTextOptions& options, Cardinal dpi = 0) = 0;
  // The same with a text colour (clNone: the element's).
  bool DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r, Cardinal flags,
                TColor color = clNone, Cardinal dpi = 0);
  // Draws 3D edges in the style's edge colours (the element's, else the style's system
  // colours); efAdjust shrinks r by the edges drawn.
  virtual bool DrawEdge(HDC dc, const TThemedElementDetails& details, TRect& r, TElementEdges edges,
                        TElementEdgeFlags flags) = 0;
  // Has the parent of the control owning `window` paint its background behind the control into
  // dc (restricted to bounds when given). With onlyIfTransparent and details of an element
  // without transparent parts nothing is drawn. False when nothing was drawn.
  virtual bool DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details, bool onlyIfTransparent,
                                    const TRect* bounds = nullptr);

  // ---- Answers -------------------------------------------------------------------------------
  // The element's colour of that kind; false when the style defines none.
  virtual bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) = 0;
  // The element's natural size at dpi (0: 96); false when it has none (it fills any rectangle).
  virtual bool GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                              Cardinal dpi = 0) = 0;
  // Where content (text, images) goes inside the element drawn over bounds.
  virtual bool GetElementContentRect(HDC dc, const TThemedElementDetails& details, const TRect& bounds,
                                     TRect& contentRect, Cardinal dpi = 0) = 0;
  // True when the element leaves some pixels of its rectangle undrawn.
  virtual bool HasTransparentParts(const TThemedElementDetails& details) = 0;
  virtual TColor GetStyleColor(TStyleColor color) = 0;
  virtual TColor GetStyleFontColor(TStyleFont font) = 0;
  // The style's version of a system colour (clHighlight, clBtnFace...); other colours and the
  // system style's answers come back unchanged.
  virtual TColor GetSystemColor(TColor color) = 0;
  // Plain RGB of a colour as this style shows it.
  TColorRef ColorToRGB(TColor color) { return ::vcl::ColorToRGB(GetSystemColor(color)); }
};

// ---- Access ------------------------------------------------------------------------------------

// The services for a control (nil: the process's).
TCustomStyleServices* StyleServices(TControl* control = nullptr);

// Themes of the system: available on this platform, and enabled for the process (on by
// default; an application or test may switch them off, which turns the system style's drawing
// classic).
bool ThemesAvailable();
bool ThemesEnabled();
void SetThemesEnabled(bool value);
// True when the control is drawn themed or styled.
bool ThemeControl(TControl* control);
// True when a custom (non-system) style applies to the control: its own StyleName, the nearest
// parent's, or the application's active style.
bool CustomStyleActiveFor(TControl* control);

namespace style_detail {
// Puts a service in place of every style's (nil: none); returns the previous one.
TCustomStyleServices* SetServicesOverride(TCustomStyleServices* services);
TCustomStyleServices* ServicesOverride();
}  // namespace style_detail

}  // namespace vcl
