// Unit VktCtrls, buttons part: the pack's push button, bitmap button and speed button. Each
// keeps its platform base and adds three looks: classic (optionally with a gradient face),
// themed, and styled (frames and face from the colours of a custom style); Flat and Fine thin
// the frame out.
#pragma once
#include "base/VktCtrlsGlyphs.h"
#include "base/VktCtrlsSpeedLook.h"
#include "base/VktGraph.h"
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/stdctrls/ButtonsSpeed.h"

namespace VktCtrls {
using namespace vcl;
using VktGraph::TButtonDrawingStyle;
using VktGraph::TFineTheme;
using VktGraph::TVkGradient;
using VktGraph::bdsClassic;
using VktGraph::bdsGradient;
using VktGraph::bdsThemed;
using VktGraph::ftBorder;
using VktGraph::ftNoChange;
using VktGraph::ftUnderline;

class TVkButton : public TButton {
  VCL_CLASS(TVkButton, TButton)
 public:
  explicit TVkButton(TComponent* owner);
  ~TVkButton() override;
  void AfterConstruction() override;

  bool ApplyTheme() const { return FApplyTheme; }
  void SetApplyTheme(bool value);
  // Themed while ApplyTheme, else gradient while the gradient is active, else classic.
  TButtonDrawingStyle DrawingStyle() const { return GetDrawingStyle(); }
  TButtonDrawingStyle GetDrawingStyle() const;
  void SetDrawingStyle(TButtonDrawingStyle value);
  bool Fine() const { return FFine; }
  void SetFine(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the other gradient's settings; a change repaints (and may switch owner drawing).
  void SetGradient(TVkGradient* value);

  // The button is owner-drawn (every look but the system-drawn themed one).
  bool IsGradient() const { return FIsGradient; }
  bool MouseInControl() const { return FMouseInControl; }

 protected:
  virtual TVkGradient* CreateGradient();
  void CreateParams(TCreateParams& params) override;
  void SetButtonStyle(bool isDefault) override;
  virtual void DrawItem(const TDrawItemStruct& item);
  void DrawButtonText(TCanvas* canvas, TRect r, bool styleActive);

  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)
  VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem, TWMMeasureItem)

 private:
  bool SystemDrawn();
  void GradientChanged(TObject* sender);

  TCanvas* FCanvas = nullptr;
  TVkGradient* FGradient = nullptr;
  bool FMouseInControl = false;
  bool FIsGradient = false;
  bool FIsFocused = false;
  bool FFine = false;
  bool FFlat = false;
  bool FApplyTheme = true;
};

class TVkBitBtn : public TBitBtn {
  VCL_CLASS(TVkBitBtn, TBitBtn)
 public:
  explicit TVkBitBtn(TComponent* owner);
  ~TVkBitBtn() override;
  void AfterConstruction() override;

  bool ApplyTheme() const { return FApplyTheme; }
  void SetApplyTheme(bool value);
  TButtonDrawingStyle DrawingStyle() const { return GetDrawingStyle(); }
  TButtonDrawingStyle GetDrawingStyle() const;
  void SetDrawingStyle(TButtonDrawingStyle value);
  bool Fine() const { return FFine; }
  void SetFine(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TVkGradient* Gradient() const { return FGradient; }
  void SetGradient(TVkGradient* value);

  bool MouseInControl() const { return FMouseInControl; }
  TVkGlyphDrawer* GlyphDrawer() const { return FGlyphDrawer; }

 protected:
  virtual TVkGradient* CreateGradient();
  void SetButtonStyle(bool isDefault) override;
  void DrawItem(const TDrawItemStruct& item) override;

  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)

 private:
  void PrepareGlyph(bool themesEnabled, const TThemedElementDetails& details);
  Cardinal TextFlags();
  void GradientChanged(TObject* sender);

  TCanvas* FCanvas = nullptr;
  TVkGradient* FGradient = nullptr;
  TVkGlyphDrawer* FGlyphDrawer = nullptr;
  bool FMouseInControl = false;
  bool FIsFocused = false;
  bool FFine = false;
  bool FFlat = false;
  bool FApplyTheme = true;
};

class TVkSpeedButton : public TVkSpeedLook<TSpeedButton> {
  VCL_CLASS(TVkSpeedButton, TVkSpeedLook<TSpeedButton>)
 public:
  explicit TVkSpeedButton(TComponent* owner);

 protected:
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
};

}  // namespace VktCtrls
