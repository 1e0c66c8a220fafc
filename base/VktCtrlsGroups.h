// Unit VktCtrls, group part: the pack's group box. Its background (a gradient, the active
// style's panel colour or a plain fill) is painted while the window background is erased,
// optionally only inside the frame, and its caption may hold a check box whose state enables
// or disables the group's children.
#pragma once
#include <vector>

#include "base/VktCtrlsChecks.h"
#include "base/VktGraph.h"
#include "platform/stdctrls/GroupBox.h"

namespace VktCtrls {
using namespace vcl;
using VktGraph::TVkGradient;

// What toggling the caption check box does to the group's children.
enum TVkCheckBoxAction { caNone, caDisable, caEnable };
VCL_ENUM(TVkCheckBoxAction, caNone, caDisable, caEnable)

class TVkCustomGroupBox;

// The settings of a group box's caption check box; the check box itself exists only while
// Visible is true, and Checked and Enabled survive its absence here.
class TVkGroupCheckBox : public TPersistent {
  VCL_CLASS(TVkGroupCheckBox, TPersistent)
 public:
  explicit TVkGroupCheckBox(TVkCustomGroupBox* groupBox);
  ~TVkGroupCheckBox() override;

  // Copies Action, Checked, Enabled and Visible of another settings object.
  void Assign(TPersistent* source) override;

  TVkCheckBoxAction Action() const { return FAction; }
  void SetAction(TVkCheckBoxAction value) { FAction = value; }
  bool Checked() const;
  void SetChecked(bool value);
  bool Enabled() const;
  void SetEnabled(bool value);
  bool Visible() const { return FCheckBox != nullptr; }
  void SetVisible(bool value);
  // The caption check box while visible, else nil.
  TVkCheckBox* CheckBox() const { return FCheckBox; }

  // The check box was toggled: enables or disables the children, then tells the group box.
  virtual void Changed(TObject* sender);
  // One enabling or disabling pass over the children of control (and theirs).
  virtual void Enable(TWinControl* control);
  // After the group box was read: applies the action once when the read state asks for it.
  virtual void Loaded();
  // Places the check box in the caption.
  virtual void Update();

 private:
  friend class TVkCustomGroupBox;
  // The group box learnt that the check box went (freed with its parent or by hand).
  void CheckBoxGone() { FCheckBox = nullptr; }
  bool SaveListHolds(TControl* control) const;

  TVkCustomGroupBox* FGroupBox;
  TVkCheckBox* FCheckBox = nullptr;
  TVkCheckBoxAction FAction = caNone;
  bool FChecked = true;
  bool FEnabled = true;
  // The children the last applying pass changed; present from that pass to the next
  // restoring one.
  bool FHasSaveList = false;
  std::vector<TControl*> FSaveList;
};

class TVkCustomGroupBox : public TCustomGroupBox {
  VCL_CLASS(TVkCustomGroupBox, TCustomGroupBox)
 public:
  explicit TVkCustomGroupBox(TComponent* owner);
  ~TVkCustomGroupBox() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TVkGroupCheckBox* CheckBox() const { return FCheckBox; }
  void SetCheckBox(TVkGroupCheckBox* value);
  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the settings of value (and repaints when they differ).
  void SetGradient(TVkGradient* value);
  // Paint the background only inside the frame, so that the parent shows around it.
  bool PartialBackground() const { return FPartialBackground; }
  void SetPartialBackground(bool value);

  TNotifyEvent OnCheckBoxChanged;

 protected:
  // Fires OnCheckBoxChanged after the caption check box was toggled.
  virtual void CheckBoxChanged();
  virtual TVkGroupCheckBox* CreateCheckBox();
  virtual TVkGradient* CreateGradient();
  void Loaded() override;
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;

  // Custom style active for the group box / drawn with themes or a style.
  bool Styled();
  bool Themed();
  // The caption's distance from the side at the current pixel density.
  Integer CaptionIndent() const;
  // The rectangle the background fills; when smaller than r the parent's background is
  // painted into dc first, so that it shows around.
  TRect PartialRect(const TRect& r, HDC dc);
  // The own background into dc.
  void PaintBackground(HDC dc);

  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)

 private:
  friend class TVkGroupCheckBox;
  void GradientChanged(TObject* sender);
  bool ParentTakesPart();
  void UpdateCheckBox();

  TVkGradient* FGradient = nullptr;
  bool FPartialBackground = true;
  Integer FPartialErase = 0;
  TVkGroupCheckBox* FCheckBox = nullptr;
};

class TVkGroupBox : public TVkCustomGroupBox {
  VCL_CLASS(TVkGroupBox, TVkCustomGroupBox)
 public:
  using TVkCustomGroupBox::TVkCustomGroupBox;
};

}  // namespace VktCtrls
