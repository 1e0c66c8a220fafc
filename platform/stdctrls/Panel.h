// Panels: containers with bevels, a border and a caption.
#pragma once
#include "platform/styles/Themes.h"
#include "platform/ui/Controls.h"

namespace vcl {

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
VCL_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)
using TPanelBevel = TBevelCut;

class TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel, TCustomControl)
 public:
  explicit TCustomPanel(TComponent* owner);

  // The bevels drawn inside the client area (BevelKind, BevelEdges and the windowed control's
  // own bevels frame the window outside it).
  TPanelBevel BevelInner() const { return FPanelBevelInner; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return FPanelBevelOuter; }
  void SetBevelOuter(TPanelBevel value);
  // The band between the bevels, painted in the panel's colour (inside the client area, unlike
  // the windowed control's border).
  Integer BorderWidth() const { return FPanelBorderWidth; }
  void SetBorderWidth(Integer value);
  // Width of each bevel, at least 1.
  Integer BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(Integer value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool value);
  // When false, a resize repaints only what it uncovers.
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool value) { FFullRepaint = value; }
  // An own background makes the panel opaque (it fills itself); the parent's does not.
  void SetParentBackground(bool value) override;
  // A locked panel stays in place when an OLE server would replace it; kept for form files.
  bool Locked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }

 protected:
  // Bevels, border, the background inside them (unless the parent's shows) and the caption.
  void Paint() override;
  // The colours of the painting: base (the border), light and dark (the bevels).
  struct TPanelColors {
    TColor Base;
    TColor Light;
    TColor Dark;
    TColor Text;
  };
  virtual TPanelColors PanelColors();
  // Bevels and border; shrinks rect to the area inside them.
  virtual void PaintFrame(TRect& rect, const TPanelColors& colors);
  virtual void PaintCaption(const TRect& rect, const TPanelColors& colors);
  // Pixels taken by the bevels and the border on each side.
  Integer FrameWidth() const;
  // The DT_* flags of the caption for the alignments and reading direction.
  Cardinal CaptionFlags();
  // Children are aligned inside the bevels and border.
  void AdjustClientRect(TRect& rect) override;
  void CreateParams(TCreateParams& params) override;

  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged, TWMWindowPosChanged)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_BORDERCHANGED, CMBorderChanged, TMessage)

 private:
  TPanelBevel FPanelBevelInner = bvNone;
  TPanelBevel FPanelBevelOuter = bvRaised;
  Integer FBevelWidth = 1;
  Integer FPanelBorderWidth = 0;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = taVerticalCenter;
  bool FShowCaption = true;
  bool FFullRepaint = true;
  bool FLocked = false;
};

class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace vcl
