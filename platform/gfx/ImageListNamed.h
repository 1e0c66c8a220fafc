// Image lists filled by name: an image collection keeps named pictures (each name may have
// several sizes), and a named image list takes the images it lists by name from a collection,
// scaled to its own size. For the disabled state a list draws the image named with
// DisabledSuffix when the collection has one ("Collections\Add_Disabled"), else the image
// greyed (DisabledGrayscale) or half see-through.
#pragma once
#include <map>
#include <vector>

#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/StringList.h"

namespace vcl {

class TImageCollection : public TComponent {
  VCL_CLASS(TImageCollection, TComponent)
 public:
  explicit TImageCollection(TComponent* owner) : TComponent(owner) {}

  // Adds a picture under the name (names match ignoring case); a name added again gains
  // another size. An empty picture raises EInvalidOperation.
  void Add(const String& name, TGraphic* picture);
  void Add(const String& name, const imaging::TPixelBuffer& pixels);
  void Delete(const String& name);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FImages.size()); }
  bool Exists(const String& name) const;
  // The image of that name at the size: the source of that size, else the smallest larger
  // one, else the largest, scaled. Empty when the name is unknown.
  imaging::TPixelBuffer GetPixels(const String& name, Integer width, Integer height) const;

  // Lists using the collection hear of its changes.
  TNotifyEvent OnChange;

 private:
  using TSources = std::vector<imaging::TPixelBuffer>;
  const TSources* Find(const String& name) const;
  void Changed();

  std::map<String, TSources> FImages;  // by the name in upper case
};

class TNamedImageList : public TCustomImageList {
  VCL_CLASS(TNamedImageList, TCustomImageList)
 public:
  explicit TNamedImageList(TComponent* owner);
  ~TNamedImageList() override;

  TImageCollection* ImageCollection() const { return FCollection; }
  void SetImageCollection(TImageCollection* value);
  // The names of the images, in index order. A name the collection does not know gives an
  // empty image at its index, so that the indexes of the others hold.
  TStrings* ImageNames() const { return FNames; }
  void SetImageNames(TStrings* value) { FNames->Assign(value); }
  // Adds a name; returns its index.
  Integer AddName(const String& name) { return FNames->Add(name); }
  // The suffix of the disabled images' names; empty: none are looked for.
  const String& DisabledSuffix() const { return FDisabledSuffix; }
  void SetDisabledSuffix(const String& value);
  // Without an image of its own a disabled image is greyed (true) or drawn half see-through.
  bool DisabledGrayscale() const { return FDisabledGrayscale; }
  void SetDisabledGrayscale(bool value);
  // True when the image at index has a disabled image of its own.
  bool HasDisabledImage(Integer index) const;
  // Fills the list again from the collection (the size, the names or the collection changed).
  void Rebuild();

 protected:
  void DoDraw(Integer index, HDC dc, Integer x, Integer y, UINT style, TColorRef bk, TColorRef fg,
              bool enabled) override;
  void Change() override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 private:
  void NamesChanged(TObject* sender);
  void CollectionChanged(TObject* sender);

  TImageCollection* FCollection = nullptr;
  TStringList* FNames;
  String FDisabledSuffix = "_Disabled";
  bool FDisabledGrayscale = true;
  // The disabled images of their own, at the indexes of the images (nil where none).
  TCustomImageList* FDisabled = nullptr;
  std::vector<bool> FHasDisabled;
  bool FRebuilding = false;
};

}  // namespace vcl
