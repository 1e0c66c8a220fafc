// Check boxes (two or three states) and radio buttons (one checked among the radio buttons of
// the same parent).
#pragma once
#include "platform/stdctrls/Buttons.h"

namespace vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

class TCustomCheckBox : public TButtonControl {
  VCL_CLASS(TCustomCheckBox, TButtonControl)
 public:
  explicit TCustomCheckBox(TComponent* owner);

  // Setting either in code fires OnClick when the state changes.
  bool Checked() { return GetChecked(); }
  void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  // A click goes unchecked -> grayed -> checked -> unchecked when true.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  // taRightJustify (the default) puts the text right of the box, taLeftJustify left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

  void Click() override;

 protected:
  bool GetChecked() override { return FState == cbChecked; }
  // The next state of a user's click.
  virtual void Toggle();
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  VCL_CLASS(TCheckBox, TCustomCheckBox)
 public:
  using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
  VCL_CLASS(TRadioButton, TButtonControl)
 public:
  explicit TRadioButton(TComponent* owner);

  // Checking one unchecks the other radio buttons of the same parent and fires OnClick.
  bool Checked() { return GetChecked(); }
  void SetChecked(bool value) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

 protected:
  bool GetChecked() override { return FChecked; }
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)

 private:
  void TurnSiblingsOff();

  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

}  // namespace vcl
