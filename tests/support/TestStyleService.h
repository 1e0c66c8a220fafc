// A style service for tests: colours per element and ordinal, style and font colours, element
// sizes, a "custom style active" switch (for the process and per control), and a log of every
// call, so that the styled branches of painting code can be tested precisely.
//
//   TTestStyleScope style("Carbon");           // installed for every control until the scope ends
//   style->SetCustomStyleActive(true);
//   style->SetElementColor(teGrid, tgCellSelected, ecFillColor, clRed);
//   ... paint ...
//   EXPECT_EQ(style->CallsOf("DrawElement").size(), 3u);
//
// What is not configured is answered by a base service (the system style unless SetBase says
// otherwise; with no base: no colour, no size, clNone). DrawElement fills the rectangle with a
// configured fill colour, else lets the base draw.
#pragma once
#include <map>
#include <tuple>
#include <vector>

#include "platform/styles/StyleServices.h"

namespace vcl {

struct TStyleCall {
  String Method;  // DrawElement, DrawText, DrawEdge, DrawParentBackground, GetElementColor, ...
  TThemedElementDetails Details;
  Integer Ordinal = 0;  // of Details in their family
  TRect Rect;
  Cardinal Dpi = 0;
  String Text;           // DrawText's text
  Cardinal Flags = 0;    // DrawText's DT flags, DrawEdge's flag mask, the asked colour or font kind
  TColor Color = clNone; // DrawText's colour; the answer of colour queries
  // "DrawElement teGrid 3 (0,0,10,10) dpi 96" and the like.
  String ToString() const;
};

class TTestStyleServices : public TCustomStyleServices {
  VCL_CLASS(TTestStyleServices, TCustomStyleServices)
 public:
  explicit TTestStyleServices(const String& name);

  // ---- Configuration -----------------------------------------------------------------------
  void SetName(const String& value) { FName = value; }
  // Off: IsSystemStyle is true and no control is custom styled (unless switched per control).
  void SetCustomStyleActive(bool value) { FCustomStyleActive = value; }
  bool CustomStyleActive() const { return FCustomStyleActive; }
  void SetCustomStyleActive(TControl* control, bool value) { FPerControl[control] = value; }
  void SetEnabled(bool value) { FEnabled = value; }
  void SetBase(TCustomStyleServices* base) { FBase = base; }

  void SetElementColor(TThemedElement element, Integer ordinal, TElementColor kind, TColor color);
  // A natural size at 96 dpi (answers are scaled to the asked dpi).
  void SetElementSize(TThemedElement element, Integer ordinal, TSize size);
  void SetTransparent(TThemedElement element, Integer ordinal, bool value);
  void SetStyleColor(TStyleColor color, TColor value) { FStyleColors[color] = value; }
  void SetStyleFontColor(TStyleFont font, TColor value) { FFontColors[font] = value; }
  void SetSystemColor(TColor systemColor, TColor value) { FSystemColors[systemColor] = value; }

  // ---- The log -------------------------------------------------------------------------------
  const std::vector<TStyleCall>& Calls() const { return FCalls; }
  std::vector<TStyleCall> CallsOf(const String& method) const;
  void ClearCalls() { FCalls.clear(); }

  // ---- The service ---------------------------------------------------------------------------
  String Name() const override { return FName; }
  bool IsSystemStyle() const override { return !FCustomStyleActive; }
  bool Available() const override { return FEnabled; }
  bool Enabled() const override { return FEnabled; }
  bool IsCustomStyleFor(TControl* control) const override;

  using TCustomStyleServices::DrawText;
  bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r, const TRect* clipRect = nullptr,
                   Cardinal dpi = 0) override;
  bool DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r, Cardinal flags,
                const TStyleTextOptions& options, Cardinal dpi = 0) override;
  bool DrawEdge(HDC dc, const TThemedElementDetails& details, TRect& r, TElementEdges edges,
                TElementEdgeFlags flags) override;
  bool DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details, bool onlyIfTransparent,
                            const TRect* bounds = nullptr) override;
  bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) override;
  bool GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                      Cardinal dpi = 0) override;
  bool GetElementContentRect(HDC dc, const TThemedElementDetails& details, const TRect& bounds, TRect& contentRect,
                             Cardinal dpi = 0) override;
  bool HasTransparentParts(const TThemedElementDetails& details) override;
  TColor GetStyleColor(TStyleColor color) override;
  TColor GetStyleFontColor(TStyleFont font) override;
  TColor GetSystemColor(TColor color) override;

 private:
  using TKey = std::pair<TThemedElement, Integer>;
  void Log(const String& method, const TThemedElementDetails& details, const TRect& r = TRect(), Cardinal dpi = 0);
  // The configured colour, else the base's; not logged.
  bool ElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color);

  String FName;
  bool FCustomStyleActive = false;
  bool FEnabled = true;
  TCustomStyleServices* FBase;
  std::map<TControl*, bool> FPerControl;
  std::map<std::tuple<TThemedElement, Integer, TElementColor>, TColor> FElementColors;
  std::map<TKey, TSize> FSizes;
  std::map<TKey, bool> FTransparent;
  std::map<TStyleColor, TColor> FStyleColors;
  std::map<TStyleFont, TColor> FFontColors;
  std::map<TColor, TColor> FSystemColors;
  std::vector<TStyleCall> FCalls;
};

// Creates a test service and puts it in place of every style for the scope's life (controls
// are told with CM_STYLECHANGED when it comes and when it goes).
class TTestStyleScope {
 public:
  explicit TTestStyleScope(const String& name = "Test Style");
  ~TTestStyleScope();
  TTestStyleScope(const TTestStyleScope&) = delete;
  TTestStyleScope& operator=(const TTestStyleScope&) = delete;

  TTestStyleServices* Services() const { return FServices; }
  TTestStyleServices* operator->() const { return FServices; }

 private:
  TTestStyleServices* FServices;
  TCustomStyleServices* FPrevious;
};

}  // namespace vcl
