// A style as data: colours, fonts and looks per element and state, read from a style file.
//
// Style files are plain text (UTF-8), one setting a line, grouped in sections:
//
//   # a comment; blank lines are ignored
//   [Style]                     Name = Carbon, Dark = true, Author = ..., Description = ...
//   [SystemColors]              clHighlight = #3D7EBF       (the style's system colours)
//   [StyleColors]               Panel = #2B2B2B             (TStyleColor without "sc")
//   [FontColors]                GridItemNormal = #E0E0E0    (TStyleFont without "sf")
//   [Default]                   looks every element starts from
//   [Button]                    looks of a family ...
//   [Button.PushButton]         ... of a part ...
//   [Button.PushButton.Hot]     ... of a state (a state may have several segments:
//   [Button.CheckBox.Checked]    "Checked.Hot" also takes "Hot", then "Checked")
//
// Look settings: Fill, Fill2 (the gradient's end colour), Border, Inner (a line inside the
// border), Light, Highlight, Shadow, DkShadow (edge colours), Text, Glyph, Glow (colours);
// Radius, GlowSize (pixels at 96 dpi); Gradient = vertical | horizontal; Transparent = true |
// false; Font (a face name); FontStyle = bold, italic, underline, strikeout (any of them, or
// none); Size = 13 x 13; Margins = left, top, right, bottom.
//
// Colours are "#RRGGBB", "$BBGGRR" (the platform's order), a colour name ("clBtnFace",
// "clWhite") or "none". A look takes, setting by setting, the first value found in: its state's
// section, its part's, its base part's, its family's, [Default].
#pragma once
#include <array>
#include <map>
#include <optional>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/styles/ElementCatalog.h"

namespace vcl {

VCL_EXCEPTION(ECustomStyleException, Exception)
VCL_EXCEPTION(EDuplicateStyleException, ECustomStyleException)

// A style file that cannot be read: the message names the file and the line.
class EStyleFileError : public ECustomStyleException {
 public:
  EStyleFileError(const String& fileName, Integer line, const String& problem);
  const char* ClassName() const override { return "EStyleFileError"; }
  const String& FileName() const { return FFileName; }
  Integer Line() const { return FLine; }

 private:
  String FFileName;
  Integer FLine;
};

// The colour settings of a look.
enum TLookColor {
  lcFill, lcFill2, lcBorder, lcInner, lcLight, lcHighlight, lcShadow, lcDkShadow, lcText, lcGlyph, lcGlow
};
constexpr Integer LookColorCount = lcGlow + 1;

// The settings one section gives; unset ones come from the sections further down the chain.
struct TElementLook {
  std::array<std::optional<TColor>, LookColorCount> Colors;
  std::optional<Integer> Radius;
  std::optional<Integer> GlowSize;
  std::optional<bool> GradientHorizontal;
  std::optional<bool> Transparent;
  std::optional<String> FontName;
  std::optional<TFontStyles> FontStyle;
  std::optional<TSize> Size;
  std::optional<TRect> Margins;

  // Takes every setting of `over` that is set.
  void Overlay(const TElementLook& over);
};

struct TStyleDefinition {
  String Name;
  String Author;
  String Description;
  bool Dark = false;
  String SourceName;  // the file or resource it came from

  std::array<std::optional<TColor>, StyleColorCount> StyleColors;
  std::array<std::optional<TColor>, StyleFontCount> FontColors;
  std::map<Integer, TColor> SystemColors;  // system colour index -> colour
  // Looks by section name: "Default", "Grid", "Grid.Cell", "Grid.Cell.Selected".
  std::map<String, TElementLook> Looks;

  // The look of an element: its sections' settings merged down the chain.
  TElementLook ResolveLook(const TElementInfo& element) const;
};

// Reads a style from text; sourceName names it in error messages. Raises EStyleFileError.
TStyleDefinition ParseStyleDefinition(const String& text, const String& sourceName);
// Reads a style file. Raises EStyleFileError (also when the file cannot be read).
TStyleDefinition LoadStyleDefinition(const String& fileName);

// The section names that apply to an element, most specific first.
std::vector<String> LookChain(const TElementInfo& element);

}  // namespace vcl
