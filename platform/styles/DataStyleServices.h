// Style services of a style defined as data (StyleData.h), drawn by our renderer. The system
// style "Windows" and every custom style are of this class.
#pragma once
#include <map>

#include "platform/styles/StyleData.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

class TDataStyleServices : public TCustomStyleServices {
  VCL_CLASS(TDataStyleServices, TCustomStyleServices)
 public:
  TDataStyleServices(TStyleDefinition definition, bool isSystemStyle);

  const TStyleDefinition& Definition() const { return FDefinition; }

  String Name() const override { return FDefinition.Name; }
  bool IsSystemStyle() const override { return FSystemStyle; }

  using TCustomStyleServices::DrawText;
  bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r, const TRect* clipRect = nullptr,
                   Cardinal dpi = 0) override;
  bool DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r, Cardinal flags,
                const TStyleTextOptions& options, Cardinal dpi = 0) override;
  bool DrawEdge(HDC dc, const TThemedElementDetails& details, TRect& r, TElementEdges edges,
                TElementEdgeFlags flags) override;

  bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) override;
  bool GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                      Cardinal dpi = 0) override;
  bool GetElementContentRect(HDC dc, const TThemedElementDetails& details, const TRect& bounds, TRect& contentRect,
                             Cardinal dpi = 0) override;
  bool HasTransparentParts(const TThemedElementDetails& details) override;
  TColor GetStyleColor(TStyleColor color) override;
  TColor GetStyleFontColor(TStyleFont font) override;
  TColor GetSystemColor(TColor color) override;

  // The system colours style colours and font colours stand for where a style gives none.
  static TColor DefaultStyleColor(TStyleColor color);
  static TColor DefaultStyleFontColor(TStyleFont font);

 private:
  // The element's look, merged once per element.
  const TElementLook& Look(const TElementInfo& element);
  // A look colour as this style shows it (none when unset or clNone).
  std::optional<TColorRef> PaintColor(const std::optional<TColor>& color);

  TStyleDefinition FDefinition;
  bool FSystemStyle;
  std::map<const TElementInfo*, TElementLook> FLooks;
};

}  // namespace vcl
