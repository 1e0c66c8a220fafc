// Unit VktGraph, gradient part: TVkGradient, the gradient settings a control owns, which also
// paint faces, backgrounds, bar steps, grid cells and style backgrounds with those settings;
// and its published variants for backgrounds, bars and buttons.
#pragma once
#include <functional>

#include "platform/gfx/Canvas.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {
class TControl;
}  // namespace vcl

namespace VktGraph {
using namespace vcl;

enum TGradientDirection { gdHorizontal, gdVertical };
VCL_ENUM(TGradientDirection, gdHorizontal, gdVertical)

enum TVkGradientOption { goGradient, goHotButton, goHotTrack, goHotColor };
using TVkGradientOptions = Set<TVkGradientOption>;
VCL_ENUM(TVkGradientOption, goGradient, goHotButton, goHotTrack, goHotColor)
VCL_SET(TVkGradientOptions)

enum TVkGradientCell { gcSelectedCell, gcSelectedRow, gcMultiSelected, gcStripedRows };
using TVkGradientCells = Set<TVkGradientCell>;
VCL_ENUM(TVkGradientCell, gcSelectedCell, gcSelectedRow, gcMultiSelected, gcStripedRows)
VCL_SET(TVkGradientCells)

enum TButtonDrawingStyle { bdsClassic, bdsThemed, bdsGradient };
VCL_ENUM(TButtonDrawingStyle, bdsClassic, bdsThemed, bdsGradient)

enum TFineTheme { ftNoChange, ftBorder, ftUnderline };
VCL_ENUM(TFineTheme, ftNoChange, ftBorder, ftUnderline)

inline constexpr TVkGradientOptions HotOptions{goHotButton, goHotTrack, goHotColor};
inline constexpr TVkGradientCells AllGradientCells{gcSelectedCell, gcSelectedRow, gcMultiSelected, gcStripedRows};

class TVkGradient : public TPersistent {
  VCL_CLASS(TVkGradient, TPersistent)
 public:
  using TCtorArgs = std::tuple<TControl*>;

  // control: the owner, read only for its theme test; not owned.
  explicit TVkGradient(TControl* control);

  // Copies the settings of any gradient (not OnChange, not the owner) without Changed;
  // anything else raises the base class's EConvertError.
  void Assign(TPersistent* source) override;
  // Fires OnChange.
  virtual void Changed();
  // Takes over the settings of another gradient and fires Changed when anything differed;
  // false (and nothing done) for nil or equal settings.
  virtual bool Change(TVkGradient* gradient);
  // An owner's Gradient setter: the settings copied as Assign copies them (nil raises as Assign
  // does), announced through Changed when anything differed so that the owner repaints.
  void AssignSettings(TVkGradient* gradient);
  virtual TColor DefaultHotColor();

  // A button or bar face: the gradient from StartColor to the shaded base colour (the base is
  // EndColor, or color while EndColor is clDefault), in the hot and pressed looks the options ask.
  virtual void FillRect(TCanvas* canvas, const TRect& rect, TColor color, bool hotButton, bool downButton);
  // The face under what is already drawn: every pixel of the plain colour `color` inside the
  // bevel and space insets shows the face; the other pixels (text, glyph, frame) stay.
  virtual void FillBack(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth, Integer spaceWidth,
                        bool hotButton, bool downButton, bool softButton);
  // FillBack with StepColor as the base colour (the filled part of a bar).
  virtual void FillStep(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth, Integer spaceWidth,
                        bool hotButton, bool downButton, bool softButton);
  // FillBack with the active style's fixed-cell colours.
  virtual void FillStyleBack(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth,
                             Integer spaceWidth, bool hotButton, bool downButton, bool softButton);
  // A soft gradient around color (lighter to darker), or a solid fill when inactive.
  virtual void FillStyleRect(TCanvas* canvas, const TRect& rect, TColor color);
  // A highlighted grid cell: a lighter vertical gradient, or a lighter solid fill when flat.
  virtual void FillCell(TCanvas* canvas, const TRect& rect, TColor color, bool flat);

  // The gradient fill of the device-context layer exists.
  static bool IsAvailable();
  // Paints at all: gradients enabled process-wide, available, Active, and themes allowed or
  // the owner not themed.
  bool IsActive(bool allowForThemes);
  // IsActive and one of the hot options.
  bool IsHotActive(bool allowForThemes);
  // Adds part to Options (state true) or removes it, through SetOptions.
  void SwitchOptions(TVkGradientOptions part, bool state);

  // The gradient primitive: startColor at the rectangle's left or top edge, endColor at the
  // opposite one. Draws nothing while gradients are unavailable.
  static void FillCanvas(TCanvas* canvas, TColor startColor, TColor endColor, const TRect& rect,
                         TGradientDirection direction);
  // color with its luminance shifted by factor (negative darker); a darkening that gives white
  // gives black, a lightening that gives black gives white; factor 0 gives color unresolved.
  static TColor ShadowColor(TColor color, Integer factor);

  TControl* Control() const { return FControl; }
  bool Active() const { return FActive; }
  void SetActive(bool value);
  TGradientDirection Direction() const { return FDirection; }
  void SetDirection(TGradientDirection value);
  TVkGradientOptions Options() const { return FOptions; }
  void SetOptions(TVkGradientOptions value);
  bool SwapColors() const { return FSwapColors; }
  void SetSwapColors(bool value);
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor value);
  TColor HotColor() const { return FHotColor; }
  void SetHotColor(TColor value);
  TColor StepColor() const { return FStepColor; }
  void SetStepColor(TColor value);
  TVkGradientCells Cells() const { return FCells; }
  void SetCells(TVkGradientCells value);
  Integer ShadowFactor() const { return FShadowFactor; }
  void SetShadowFactor(Integer value);

  TNotifyEvent OnChange;

 private:
  // The face fill shared by FillBack and FillStyleBack: keeps the content inside the inner
  // rectangle, paints the face, and draws the content back with `color` transparent.
  void FillBehindContent(TCanvas* canvas, const TRect& inner, TColor color, const std::function<void()>& paintFace);
  template <class T>
  void Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  bool SameSettings(const TVkGradient& other) const;

  TControl* FControl;
  bool FActive = true;
  TGradientDirection FDirection = gdVertical;
  TVkGradientOptions FOptions{goGradient};
  bool FSwapColors = false;
  TColor FStartColor = clWindow;
  TColor FEndColor = clDefault;
  TColor FHotColor = clDefault;
  TColor FStepColor = clDefault;
  TVkGradientCells FCells = AllGradientCells;
  Integer FShadowFactor = -25;
};

// Published for group boxes, panels and the status bar.
class TVkGradientBackground : public TVkGradient {
  VCL_CLASS(TVkGradientBackground, TVkGradient)
 public:
  using TVkGradient::TVkGradient;
};

// Published for the track bar and progress bar (adds StepColor).
class TVkGradientProgress : public TVkGradient {
  VCL_CLASS(TVkGradientProgress, TVkGradient)
 public:
  using TVkGradient::TVkGradient;
};

// Published for buttons, the up-down and the navigator: Options start as [goGradient, goHotButton].
class TVkGradientButton : public TVkGradient {
  VCL_CLASS(TVkGradientButton, TVkGradient)
 public:
  explicit TVkGradientButton(TControl* control);
};

}  // namespace VktGraph
