// What form files read and write of fonts, pens and brushes ("Font.Name = 'Tahoma'").
//
// A font is written by its Height (pixels, which form files keep together with the form's
// PixelsPerInch); its Size follows from the Height and is never stored. Charsets are written by
// name where they have one (DEFAULT_CHARSET).
#include "platform/gfx/GraphicsObjects.h"
#include "platform/rtl/Published.h"

namespace vcl {

namespace {

// Pairs a charset byte with the identifier that form files use for it. The table below drives the
// TFontCharset conversion in both directions.
struct TCharsetIdent {
  Byte Value;
  const char* Name;
};
// Both lookups below return the first match in array order, so order matters only if a name or a
// value were repeated.
constexpr TCharsetIdent CharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},         {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},     {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},   {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"}, {OEM_CHARSET, "OEM_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},       {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},     {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},     {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"}};

// Registration runs once, during static initialisation of this file. The bool only gives the
// immediately called lambda something to initialise.
const bool charsetIdentsRegistered = [] {
  RegisterIntegerConsts(
      "TFontCharset",
      [](const String& ident, Integer& value) {
        // Identifier to value: names are compared with SameText. An unknown name returns false and
        // leaves value unchanged.
        for (const auto& c : CharsetIdents)
          if (SameText(ident, c.Name)) {
            value = c.Value;
            return true;
          }
        return false;
      },
      [](Integer value, String& ident) {
        // Value to identifier: a charset byte with no entry in the table returns false and leaves
        // ident unchanged.
        for (const auto& c : CharsetIdents)
          if (c.Value == value) {
            ident = c.Name;
            return true;
          }
        return false;
      });
  return true;
}();

}  // namespace

using namespace published;

// Charset is tagged with the TFontCharset type name, which is the name the identifier converters
// above were registered under. Unlike the other properties, Height has no defaultValue.
VCL_PUBLISHED(TFont,
  property("Charset", &TFont::Charset, &TFont::SetCharset).typeName("TFontCharset").defaultValue(DEFAULT_CHARSET),
  property("Color", &TFont::Color, &TFont::SetColor).typeName("TColor").defaultValue(clWindowText),
  property("Height", &TFont::Height, &TFont::SetHeight),
  property("Name", &TFont::Name, &TFont::SetName).typeName("TFontName").defaultValue(String(DefaultFontName)),
  property("Orientation", &TFont::Orientation, &TFont::SetOrientation).defaultValue(0),
  property("Pitch", &TFont::Pitch, &TFont::SetPitch).defaultValue(fpDefault),
  property("Quality", &TFont::Quality, &TFont::SetQuality).defaultValue(fqDefault),
  property("Size", &TFont::Size, &TFont::SetSize).stored(false),
  property("Style", &TFont::Style, &TFont::SetStyle).defaultValue(TFontStyles{}));

// Each property names its getter and setter. Color is tagged TColor, as it is for fonts and
// brushes.
VCL_PUBLISHED(TPen,
  property("Color", &TPen::Color, &TPen::SetColor).typeName("TColor").defaultValue(clBlack),
  property("Mode", &TPen::Mode, &TPen::SetMode).defaultValue(pmCopy),
  property("Style", &TPen::Style, &TPen::SetStyle).defaultValue(psSolid),
  property("Width", &TPen::Width, &TPen::SetWidth).defaultValue(1));

VCL_PUBLISHED(TBrush,
  property("Color", &TBrush::Color, &TBrush::SetColor).typeName("TColor").defaultValue(clWhite),
  property("Style", &TBrush::Style, &TBrush::SetStyle).defaultValue(bsSolid));

}  // namespace vcl
