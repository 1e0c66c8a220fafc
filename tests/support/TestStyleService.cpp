/*
 * Provides a style service for tests that logs the drawing and query calls it gets. It answers
 * them from colors, sizes and transparency that the test sets for an element and ordinal, and
 * hands anything unset to the system style taken at construction, or to a plain fallback when
 * there is none. TTestStyleScope installs such a service as the override for its life and
 * broadcasts a style change on entry and on exit, so that controls take it up and later drop it.
 * Scopes must end in reverse order, since each puts back the override it replaced.
 */
#include "tests/support/TestStyleService.h"

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/styles/ElementCatalog.h"
#include "platform/styles/StyleManager.h"

namespace vcl {

// The rect, dpi and text are appended only when non-empty or nonzero. For example: DrawElement,
// the element's enum name, 3, then (0,0,10,20), then dpi 144.
String TStyleCall::ToString() const {
  String s = Method + " " + GetEnumName(TypeInfoOf<TThemedElement>(), Details.Element) + " " + IntToStr(Ordinal);
  if (!Rect.IsEmpty())
    s += " (" + IntToStr(Rect.Left) + "," + IntToStr(Rect.Top) + "," + IntToStr(Rect.Right) + "," +
         IntToStr(Rect.Bottom) + ")";
  if (Dpi) s += " dpi " + UIntToStr(Dpi);
  if (!Text.empty()) s += " \"" + Text + "\"";
  return s;
}

TTestStyleServices::TTestStyleServices(const String& name) : FName(name), FBase(TStyleManager::SystemStyle()) {}

// The key is element, ordinal and kind, so setting the same key again overwrites the earlier
// color.
void TTestStyleServices::SetElementColor(TThemedElement element, Integer ordinal, TElementColor kind, TColor color) {
  FElementColors[{element, ordinal, kind}] = color;
}

void TTestStyleServices::SetElementSize(TThemedElement element, Integer ordinal, TSize size) {
  FSizes[{element, ordinal}] = size;
}

void TTestStyleServices::SetTransparent(TThemedElement element, Integer ordinal, bool value) {
  FTransparent[{element, ordinal}] = value;
}

std::vector<TStyleCall> TTestStyleServices::CallsOf(const String& method) const {
  std::vector<TStyleCall> out;
  for (const TStyleCall& call : FCalls)
    if (call.Method == method) out.push_back(call);
  return out;
}

// Callers fill in Text, Flags or Color through FCalls.back() straight after this, so Log must come
// first in each of them.
void TTestStyleServices::Log(const String& method, const TThemedElementDetails& details, const TRect& r,
                             Cardinal dpi) {
  TStyleCall call;
  call.Method = method;
  call.Details = details;
  call.Ordinal = ElementOrdinal(details);
  call.Rect = r;
  call.Dpi = dpi;
  FCalls.push_back(call);
}

bool TTestStyleServices::IsCustomStyleFor(TControl* control) const {
  auto found = FPerControl.find(control);
  // An entry for the control wins over FCustomStyleActive, even when that entry is false.
  return found != FPerControl.end() ? found->second : FCustomStyleActive;
}

bool TTestStyleServices::DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r,
                                     const TRect* clipRect, Cardinal dpi) {
  Log("DrawElement", details, r, dpi);
  auto fill = FElementColors.find({details.Element, ElementOrdinal(details), ecFillColor});
  // Only a fill color set by the test makes the service paint. Otherwise it delegates to the base,
  // or with no base reports success without drawing anything.
  if (fill == FElementColors.end()) return FBase ? FBase->DrawElement(dc, details, r, clipRect, dpi) : true;
  TRect area = r;
  // With a clip rect, only the part of r inside the clip rect is filled.
  if (clipRect) IntersectRect(area, r, *clipRect);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(fill->second));
  FillRect(dc, area, brush);
  DeleteObject(brush);
  return true;
}

bool TTestStyleServices::DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r,
                                  Cardinal flags, const TStyleTextOptions& options, Cardinal dpi) {
  // The text color comes from the option's color first, then from the element's text color.
  // ElementColor does no logging, so each DrawText is logged once; clNone leaves the DC's color
  // unchanged.
  TColor color = clNone;
  if (options.Flags.Contains(stfTextColor)) color = options.TextColor;
  if (color == clNone) ElementColor(details, ecTextColor, color);
  Log("DrawText", details, r, dpi);
  FCalls.back().Text = text;
  FCalls.back().Flags = flags;
  FCalls.back().Color = color;
  // Saving and restoring the DC undoes the background mode and the text color set below.
  const Integer saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  if (color != clNone) SetTextColor(dc, ColorToRGB(color));
  const bool done = ::vcl::DrawText(dc, text, r, flags) != 0;
  RestoreDC(dc, saved);
  return done;
}

bool TTestStyleServices::DrawEdge(HDC dc, const TThemedElementDetails& details, TRect& r, TElementEdges edges,
                                  TElementEdgeFlags flags) {
  Log("DrawEdge", details, r);
  // The edge mask is ORed with the flag mask shifted left by 8. For example, edges 5 and flags 2
  // give 0x205.
  FCalls.back().Flags = static_cast<Cardinal>(edges.ToMask() | (flags.ToMask() << 8));
  return FBase ? FBase->DrawEdge(dc, details, r, edges, flags) : true;
}

bool TTestStyleServices::DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details,
                                              bool onlyIfTransparent, const TRect* bounds) {
  // A null details or bounds is logged as a default-constructed value.
  Log("DrawParentBackground", details ? *details : TThemedElementDetails(), bounds ? *bounds : TRect());
  return TCustomStyleServices::DrawParentBackground(window, dc, details, onlyIfTransparent, bounds);
}

// This is the unlogged lookup shared by DrawText and GetElementColor: the test's color first, then
// the base.
bool TTestStyleServices::ElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) {
  auto found = FElementColors.find({details.Element, ElementOrdinal(details), kind});
  if (found != FElementColors.end()) {
    color = found->second;
    return true;
  }
  return FBase && FBase->GetElementColor(details, kind, color);
}

bool TTestStyleServices::GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) {
  Log("GetElementColor", details);
  // Flags holds the color kind asked for; Color is set only when a color was found.
  FCalls.back().Flags = kind;
  const bool known = ElementColor(details, kind, color);
  if (known) FCalls.back().Color = color;
  return known;
}

bool TTestStyleServices::GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                                        Cardinal dpi) {
  Log("GetElementSize", details, TRect(), dpi);
  auto found = FSizes.find({details.Element, ElementOrdinal(details)});
  if (found == FSizes.end()) return FBase && FBase->GetElementSize(dc, details, kind, size, dpi);
  // Test sizes are taken as 96 dpi values and scaled to the dpi asked for, with 0 read as 96. For
  // example, 16x16 at 144 dpi gives 24x24.
  const Integer d = dpi == 0 ? 96 : static_cast<Integer>(dpi);
  size = TSize(MulDiv(found->second.cx, d, 96), MulDiv(found->second.cy, d, 96));
  return true;
}

bool TTestStyleServices::GetElementContentRect(HDC dc, const TThemedElementDetails& details, const TRect& bounds,
                                               TRect& contentRect, Cardinal dpi) {
  Log("GetElementContentRect", details, bounds, dpi);
  if (FBase) return FBase->GetElementContentRect(dc, details, bounds, contentRect, dpi);
  contentRect = bounds;
  return true;
}

bool TTestStyleServices::HasTransparentParts(const TThemedElementDetails& details) {
  Log("HasTransparentParts", details);
  auto found = FTransparent.find({details.Element, ElementOrdinal(details)});
  if (found != FTransparent.end()) return found->second;
  return FBase && FBase->HasTransparentParts(details);
}

TColor TTestStyleServices::GetStyleColor(TStyleColor color) {
  Log("GetStyleColor", TThemedElementDetails());
  FCalls.back().Flags = color;
  auto found = FStyleColors.find(color);
  // The answer is the test's value, else the base's, else clNone.
  const TColor answer = found != FStyleColors.end() ? found->second : FBase ? FBase->GetStyleColor(color) : clNone;
  FCalls.back().Color = answer;
  return answer;
}

TColor TTestStyleServices::GetStyleFontColor(TStyleFont font) {
  Log("GetStyleFontColor", TThemedElementDetails());
  FCalls.back().Flags = font;
  auto found = FFontColors.find(font);
  const TColor answer = found != FFontColors.end() ? found->second : FBase ? FBase->GetStyleFontColor(font) : clNone;
  FCalls.back().Color = answer;
  return answer;
}

// Not logged; without a base the color comes back unchanged.
TColor TTestStyleServices::GetSystemColor(TColor color) {
  auto found = FSystemColors.find(color);
  if (found != FSystemColors.end()) return found->second;
  return FBase ? FBase->GetSystemColor(color) : color;
}

// ---- The scope -----------------------------------------------------------------------------------

TTestStyleScope::TTestStyleScope(const String& name)
    : FServices(TTestStyleServices::Create(name)), FPrevious(style_detail::SetServicesOverride(FServices)) {
  // The broadcast comes after the override is set, so controls restyle against the test service.
  style_detail::BroadcastStyleChanged();
}

TTestStyleScope::~TTestStyleScope() {
  // The old override goes back before Free, so it never points at a freed service, and the
  // broadcast follows.
  style_detail::SetServicesOverride(FPrevious);
  FServices->Free();
  try {
    style_detail::BroadcastStyleChanged();
  } catch (...) {
    // A destructor lets nothing escape; a control failing its style change keeps its old look.
  }
}

}  // namespace vcl
