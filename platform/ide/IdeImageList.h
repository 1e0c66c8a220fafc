// An image list filled from the IDE's image collection by name: the design windows' stored
// forms list the names (ImageNames, one a line) and the images are drawn at the list's size.
#pragma once
#include "platform/gfx/ImageList.h"
#include "platform/rtl/StringList.h"

namespace vcl {

class TIdeImageList : public TCustomImageList {
  VCL_CLASS(TIdeImageList, TCustomImageList)
 public:
  explicit TIdeImageList(TComponent* owner);
  ~TIdeImageList() override;

  // The IDE's image names, in image order; setting them (or the size) refills the list. An
  // unknown name raises EIdeImageError and leaves the list empty.
  TStrings* ImageNames() const { return FImageNames; }
  void SetImageNames(TStrings* value) { FImageNames->Assign(value); }
  Integer ImageWidth() const { return Width(); }
  void SetImageWidth(Integer value);
  Integer ImageHeight() const { return Height(); }
  void SetImageHeight(Integer value);

 protected:
  void Loaded() override;

 private:
  void NamesChanged(TObject* sender);
  void Refill();
  TStringList* FImageNames;
};

}  // namespace vcl
