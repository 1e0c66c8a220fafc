// Unit VnDBGrids: the tool tip window of the grid, shown exactly over a cell whose text does not
// fit, with the whole text in the cell's font and alignment.
#pragma once
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Hints.h"

namespace VnDBGrids {
using namespace vcl;

// What the grid hands its tool tip window through the hint record's data pointer.
struct TVnHintData {
  TFont* Font = nullptr;
  TColor Color = clInfoBk;  // not read by the window
  TAlignment Alignment = taLeftJustify;
  bool FixedWidth = false;
  bool RightToLeft = false;
  String StyleName;
};

// The unit's finalization lets go of what the last tool tip left in the shared hint record.
void ReleaseSharedHintData();

class TVnHintWindow : public THintWindow {
  VCL_CLASS(TVnHintWindow, THintWindow)
 public:
  explicit TVnHintWindow(TComponent* owner);
  ~TVnHintWindow() override;
  // The size for the text: wrapped at the cell's width for a fixed width (odd for a centred
  // text, so that it centres on the cell's pixel), else at maxWidth.
  TRect CalcHintRect(Integer maxWidth, const String& hint, void* data) override;
  TAlignment Alignment() const { return FAlignment; }
  bool FixedWidth() const { return FFixedWidth; }

 protected:
  void Paint() override;

 private:
  UINT TextFlags();
  TFont* FTextFont;  // the cell's font, chosen when measuring
  TAlignment FAlignment = taLeftJustify;
  bool FFixedWidth = false;
};

}  // namespace VnDBGrids
