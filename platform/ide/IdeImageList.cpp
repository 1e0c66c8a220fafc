/*
 * An image list filled from a list of image names. Changes to the names (through the string list's
 * OnChange), the width or the height rebuild it with Refill. While a form file is read, the
 * rebuild waits until Loaded. The three settings are published, with a default of 16 for each
 * size.
 */
#include "platform/ide/IdeImageList.h"

#include "platform/ide/IdeImages.h"
#include "platform/rtl/Published.h"

namespace vcl {

TIdeImageList::TIdeImageList(TComponent* owner) : TCustomImageList(owner), FImageNames(TStringList::Create()) {
  // The image list owns this string list and frees it in the destructor. Any edit to the names
  // then triggers a rebuild.
  FImageNames->OnChange = TNotifyEvent(this, &TIdeImageList::NamesChanged);
}

TIdeImageList::~TIdeImageList() { FImageNames->Free(); }

void TIdeImageList::SetImageWidth(Integer value) {
  // Setting the current size again skips the rebuild.
  if (value == Width()) return;
  SetWidth(value);
  Refill();
}

void TIdeImageList::SetImageHeight(Integer value) {
  if (value == Height()) return;
  SetHeight(value);
  Refill();
}

void TIdeImageList::Loaded() {
  inherited::Loaded();
  Refill();
}

void TIdeImageList::NamesChanged(TObject*) { Refill(); }

void TIdeImageList::Refill() {
  // While a form file is read the names and the size come one by one: fill once, at the end.
  if (ComponentState().Contains(csLoading)) return;
  BeginUpdate();
  // EndUpdate runs even if filling throws, so the list never stays in update mode.
  auto endUpdate = Finally([&] { EndUpdate(); });
  Clear();
  std::vector<String> names;
  for (Integer i = 0; i < FImageNames->Count(); ++i) names.push_back(FImageNames->Strings(i));
  AddIdeImages(this, names);
}

VCL_PUBLISHED(TIdeImageList,
  property("Height", &TIdeImageList::ImageHeight, &TIdeImageList::SetImageHeight).defaultValue(16),
  property("Width", &TIdeImageList::ImageWidth, &TIdeImageList::SetImageWidth).defaultValue(16),
  property("ImageNames", &TIdeImageList::ImageNames, &TIdeImageList::SetImageNames));

}  // namespace vcl
