// Unit VnDBGrids: two small option objects of the grid: TVnGridStyle (GridStyle), the extra
// heights of rows and the text margins of title and total cells, from a preset or set one by
// one; and TVnScrollProp (ScrollProp), the options of the grid's flat scroll bars.
#pragma once
#include "platform/gfx/Colors.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {
class TWinControl;
}

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

enum TVisualStyle { vsCustom, vsDefault, vsStandard, vsXPStyle };
VCL_ENUM(TVisualStyle, vsCustom, vsDefault, vsStandard, vsXPStyle)

class TVnGridStyle : public TPersistent {
  VCL_CLASS(TVnGridStyle, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnGridStyle(TVnCustomDBGrid* grid) : FGrid(grid) {}

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  Integer DataRowSpace() const { return FDataRowSpace; }
  void SetDataRowSpace(Integer value) { SetSpace(FDataRowSpace, value); }
  Integer HeaderRowSpace() const { return FHeaderRowSpace; }
  void SetHeaderRowSpace(Integer value) { SetSpace(FHeaderRowSpace, value); }
  Integer TitleColMargin() const { return FTitleColMargin; }
  void SetTitleColMargin(Integer value) { SetSpace(FTitleColMargin, value); }
  Integer TitleRowSpace() const { return FTitleRowSpace; }
  void SetTitleRowSpace(Integer value) { SetSpace(FTitleRowSpace, value); }
  Integer TotalColMargin() const { return FTotalColMargin; }
  void SetTotalColMargin(Integer value) { SetSpace(FTotalColMargin, value); }
  Integer TotalRowSpace() const { return FTotalRowSpace; }
  void SetTotalRowSpace(Integer value) { SetSpace(FTotalRowSpace, value); }
  TVisualStyle VisualStyle() const { return FVisualStyle; }
  void SetVisualStyle(TVisualStyle value);

 protected:
  virtual void VisualStyleChanged(bool toCustom);
  bool IsSpaceStored() const { return FVisualStyle == vsCustom; }

 private:
  void SetSpace(Integer& field, Integer value);

  TVnCustomDBGrid* FGrid;
  Integer FDataRowSpace = 4;
  Integer FHeaderRowSpace = 8;
  Integer FTitleColMargin = 1;
  Integer FTitleRowSpace = 8;
  Integer FTotalColMargin = 0;
  Integer FTotalRowSpace = 8;
  TVisualStyle FVisualStyle = vsXPStyle;
};

class TVnScrollProp : public TPersistent {
  VCL_CLASS(TVnScrollProp, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnScrollProp(TVnCustomDBGrid* grid) : FGrid(grid) {}

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  TScrollStyle AutoHidden() const { return FAutoHidden; }
  void SetAutoHidden(TScrollStyle value);
  bool AutoStretch() const { return FAutoStretch; }
  void SetAutoStretch(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  bool ParentStyle() const { return FParentStyle; }
  void SetParentStyle(bool value);
  TScrollBarStyle Style() const { return FStyle; }
  void SetStyle(TScrollBarStyle value);
  TScrollStyle ThumbBar() const { return FThumbBar; }
  void SetThumbBar(TScrollStyle value);
  bool WinXPMode() const { return FWinXPMode; }
  void SetWinXPMode(bool value);
  // Takes Style from the grid's FixedStyle.
  void AdjustStyle();
  // Gives the grid's flat scroll bars Color and the mode of Style (while the grid runs them).
  virtual void UpdateFlatSB();
  // The same for the flat scroll bars of another windowed control (nil: nothing).
  void ChangeFlatSB(TWinControl* control);

 protected:
  bool IsStyleStored() const { return !FParentStyle; }

 private:
  TVnCustomDBGrid* FGrid;
  TScrollStyle FAutoHidden = ssHorizontal;
  bool FAutoStretch = true;
  TColor FColor = clBtnHighlight;
  bool FParentColor = true;
  bool FParentStyle = true;
  TScrollBarStyle FStyle = ssRegular;
  TScrollStyle FThumbBar = ssBoth;
  bool FWinXPMode = false;
};

}  // namespace VnDBGrids
