// An image list filled from the IDE's image collection by name: the design windows' stored
// forms list the names (ImageNames, one a line) and the images are drawn at the list's size.
// Its disabled images are the collection's own disabled forms (the names with DisabledSuffix),
// not greyed copies: DisabledImages is a second list, in step with this one, for a tool bar.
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
  const String& DisabledSuffix() const { return FDisabledSuffix; }
  void SetDisabledSuffix(const String& value);
  // The disabled images, index for index (owned by this list).
  TCustomImageList* DisabledImages() const { return FDisabled; }

 protected:
  void Loaded() override;

 private:
  void NamesChanged(TObject* sender);
  void Refill();
  TStringList* FImageNames;
  TCustomImageList* FDisabled;
  String FDisabledSuffix = "_Disabled";
};

}  // namespace vcl
