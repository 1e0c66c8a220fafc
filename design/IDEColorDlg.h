// Unit IDEColorDlg: the colour property editor of colours whose clDefault stands for a colour the
// owning object computes. The swatch and the colour dialog show that computed colour, clNone may
// be drawn as a crossed-out box (the absence of a colour), and the IDE's custom colours are kept.
// Register attaches it to the gradients' EndColor, HotColor and StepColor.
#pragma once
#include "platform/ide/PropertyEditors.h"

namespace IDEColorDlg {

class TVkColorProperty : public vcl::TColorProperty {
  VCL_CLASS(TVkColorProperty, vcl::TColorProperty)
 public:
  using vcl::TColorProperty::TColorProperty;

  // Opens the colour dialog on the effective colour; the custom colours come from and go back
  // to the IDE's registry key.
  void Edit() override;
  // The colour clDefault stands for; clDefault itself where the object computes none.
  virtual vcl::TColor GetDefaultColor();
  // Whether clNone means "no colour" (drawn crossed out) for this property.
  virtual bool SpecialNoneColor() { return false; }

  void ListDrawValue(const vcl::String& value, vcl::TCanvas* canvas, const vcl::TRect& rect,
                     bool selected) override;
  void PropDrawValue(vcl::TCanvas* canvas, const vcl::TRect& rect, bool selected) override;
};

// The frame drawn around a swatch: black around a light colour, else white on a selected row and
// the colour itself elsewhere.
vcl::TColor SwatchFrameColor(vcl::TColor swatch, bool selected);

void Register();

}  // namespace IDEColorDlg
