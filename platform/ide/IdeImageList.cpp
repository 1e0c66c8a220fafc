#include "platform/ide/IdeImageList.h"

#include "platform/ide/IdeImages.h"
#include "platform/rtl/Published.h"

namespace vcl {

TIdeImageList::TIdeImageList(TComponent* owner)
    : TCustomImageList(owner), FImageNames(TStringList::Create()), FDisabled(TCustomImageList::CreateSize(16, 16)) {
  FImageNames->OnChange = TNotifyEvent(this, &TIdeImageList::NamesChanged);
}

TIdeImageList::~TIdeImageList() {
  FDisabled->Free();
  FImageNames->Free();
}

void TIdeImageList::SetDisabledSuffix(const String& value) {
  if (value == FDisabledSuffix) return;
  FDisabledSuffix = value;
  Refill();
}

void TIdeImageList::SetImageWidth(Integer value) {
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
  auto endUpdate = Finally([&] { EndUpdate(); });
  Clear();
  FDisabled->Clear();
  FDisabled->SetSize(Width(), Height());
  std::vector<String> names, disabled;
  for (Integer i = 0; i < FImageNames->Count(); ++i) {
    names.push_back(FImageNames->Strings(i));
    // A name without a disabled form keeps its own image there (the list greys nothing).
    const String off = names.back() + FDisabledSuffix;
    disabled.push_back(IdeImageIndex(off) >= 0 ? off : names.back());
  }
  AddIdeImages(this, names);
  AddIdeImages(FDisabled, disabled);
}

VCL_PUBLISHED(TIdeImageList,
  property("Height", &TIdeImageList::ImageHeight, &TIdeImageList::SetImageHeight).defaultValue(16),
  property("Width", &TIdeImageList::ImageWidth, &TIdeImageList::SetImageWidth).defaultValue(16),
  property("DisabledSuffix", &TIdeImageList::DisabledSuffix, &TIdeImageList::SetDisabledSuffix)
      .defaultValue(String("_Disabled")),
  property("ImageNames", &TIdeImageList::ImageNames, &TIdeImageList::SetImageNames));

}  // namespace vcl
