/*
 * Maps names in the IDE's image collection to frame indexes in a resource strip, and copies those
 * frames into an image list. IdeImageNames builds the full name list, and IdeImageIndex searches
 * it ignoring case. AddIdeImages resolves every name before it touches the list. It then loads the
 * strip variant that fits the list's size into a temporary list and appends the chosen frames from
 * it.
 */
#include "platform/ide/IdeImages.h"

#include <cstdlib>

#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"

namespace vcl {

const char* const cIdeImageDisabledSuffix = "_Disabled";

namespace {

// The frames of the strip IDEIMAGES (resources/ide, drawn by resources/generator/IdeImages.cpp):
// these images, then the same again disabled.
const char* const imageNames[] = {
    "Collections\\Add",         "Collections\\Delete",          "Collections\\MoveUp", "Collections\\MoveDown",
    "Collections\\AddAllField", "Collections\\RestoreDefaults", "Actions\\Check",      "Actions\\Save",
};
// Counts only the enabled images; the disabled form of image i sits at index i + imageCount.
constexpr Integer imageCount = static_cast<Integer>(std::size(imageNames));

struct TStripVariant {
  const char* Suffix;
  Integer Side;
};
// Kept in ascending Side order, because VariantFor takes the first variant that is large enough.
const TStripVariant variants[] = {{"", 16}, {"_125", 20}, {"_150", 24}, {"_175", 28}, {"_200", 32}};

// The smallest variant at least as large as the list's images, else the largest.
const TStripVariant& VariantFor(Integer side) {
  // For example, a list 18 pixels wide gets {"_125", 20}, one 40 wide gets the last {"_200", 32},
  // and a side of 0 or less gets the first.
  for (const TStripVariant& v : variants)
    if (v.Side >= side) return v;
  return variants[std::size(variants) - 1];
}

}  // namespace

std::vector<String> IdeImageNames() {
  std::vector<String> names(imageNames, imageNames + imageCount);
  // The disabled names follow all the enabled ones in the same order, so "Actions\Save_Disabled"
  // lands at index 8 + 7 = 15.
  for (const char* name : imageNames) names.push_back(String(name) + cIdeImageDisabledSuffix);
  return names;
}

Integer IdeImageIndex(const String& name) {
  // Rebuilds the whole name vector on each call and scans it linearly.
  const auto names = IdeImageNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return static_cast<Integer>(i);
  return -1;
}

Integer AddIdeImages(TCustomImageList* list, const std::vector<String>& names) {
  VCL_ASSERT(list);
  std::vector<Integer> frames;
  // Every name is resolved before anything is loaded or added, so an unknown name throws with the
  // list unchanged.
  for (const String& name : names) {
    const Integer index = IdeImageIndex(name);
    if (index < 0) throw EIdeImageError("The IDE has no image named \"" + name + "\"");
    frames.push_back(index);
  }
  // A non-square list is matched by its larger side.
  const TStripVariant& variant = VariantFor(std::max(list->Width(), list->Height()));
  auto* strip = TBitmap::Create();
  TCustomImageList* images = TCustomImageList::CreateSize(variant.Side, variant.Side);
  // Frees the temporary list and the strip on return and when loading or adding throws.
  auto cleanUp = Finally([&] {
    images->Free();
    strip->Free();
  });
  strip->LoadFromResourceName(FindResourceModule("vclplatform"), String("IDEIMAGES") + variant.Suffix);
  images->AddMasked(strip, clOlive);
  // The count before appending is the index of the first new image; an empty name vector still
  // returns it and adds nothing.
  const Integer first = list->Count();
  for (Integer frame : frames) list->AddImage(images, frame);
  return first;
}

}  // namespace vcl
