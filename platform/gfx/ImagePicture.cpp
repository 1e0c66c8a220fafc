// TPicture: one graphic of any class, chosen by the file's signature or extension.
#include <algorithm>

#include "platform/gfx/Images.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

struct TFileFormat {
  String Extension;
  String Description;
  TGraphicClass Class;
};

// The table is a function-local static, so it is built on its first use, even when that use comes
// from another file's static initialiser. RegisterFileFormat and UnregisterGraphicClass edit it in
// place.
std::vector<TFileFormat>& FileFormats() {
  static std::vector<TFileFormat> formats = {
      {"bmp", "Bitmaps", TBitmap::StaticClass()},      {"ico", "Icons", TIcon::StaticClass()},
      {"png", "Portable Network Graphics", TPngImage::StaticClass()},
      {"jpg", "JPEG Image File", TJPEGImage::StaticClass()},
      {"jpeg", "JPEG Image File", TJPEGImage::StaticClass()},
      {"gif", "GIF Image", TGIFImage::StaticClass()},  {"wmf", "Metafiles", TMetafile::StaticClass()},
      {"emf", "Enhanced Metafiles", TMetafile::StaticClass()}};
  return formats;
}

// The extension without its dot.
String ExtensionOf(const String& fileName) {
  const String ext = ExtractFileExt(fileName);
  // ExtractFileExt keeps the leading dot, so ".png" becomes "png", the form the table stores.
  return ext.empty() ? ext : ext.substr(1);
}

// A new graphic of the class once fill has run on it; freed again when fill raises.
template <class Fill>
TGraphic* NewGraphic(TGraphicClass cls, Fill fill) {
  // If fill raises, the new graphic is freed and the exception passes on. The caller never reaches
  // Replace, so the picture keeps its current graphic.
  TGraphic* graphic = cls->Create<TGraphic>();
  try {
    fill(graphic);
  } catch (...) {
    graphic->Free();
    throw;
  }
  return graphic;
}

}  // namespace

// The class is checked here because NewGraphic later creates it through its class reference with
// no arguments and treats the result as a TGraphic.
void TPicture::RegisterFileFormat(const String& extension, const String& description, TGraphicClass cls) {
  if (!cls || !cls->InheritsFrom(TGraphic::StaticClass()) || !cls->CanCreate<TGraphic>())
    throw EInvalidGraphicOperation("Cannot register " + extension + ": not a graphic class");
  auto& formats = FileFormats();
  // Any earlier entry for the same extension (case ignored) is removed and the new one goes to the
  // front. Registering an extension again therefore replaces its class instead of adding a second
  // entry.
  std::erase_if(formats, [&](const TFileFormat& f) { return SameText(f.Extension, extension); });
  formats.insert(formats.begin(), {extension, description, cls});
}

void TPicture::UnregisterGraphicClass(TGraphicClass cls) {
  // Removes each entry whose class is cls or derives from it. Unregistering TMetafile therefore
  // drops both "wmf" and "emf".
  std::erase_if(FileFormats(), [&](const TFileFormat& f) { return f.Class->InheritsFrom(cls); });
}

TGraphicClass TPicture::GraphicClassOfExtension(const String& extension) {
  // Scans front to back, so the first entry whose extension matches (ignoring case) decides the
  // class.
  for (const TFileFormat& f : FileFormats())
    if (SameText(f.Extension, extension)) return f.Class;
  return nullptr;
}

TPicture::~TPicture() { vcl::Free(FGraphic); }

void TPicture::Changed(TObject*) {
  if (OnChange) OnChange(this);
}

void TPicture::Replace(TGraphic* graphic) {
  // The new graphic is hooked to Changed and installed before the old one is freed. OnChange then
  // fires once, even when graphic is nil.
  TGraphic* old = FGraphic;
  FGraphic = graphic;
  if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
  vcl::Free(old);
  Changed(this);
}

void TPicture::SetGraphic(TGraphic* value) {
  // Assigning the graphic already held changes nothing and fires no OnChange.
  if (value == FGraphic) return;
  if (!value) {
    Replace(nullptr);
    return;
  }
  // A copy of the same class: the class reference's virtual constructor.
  Replace(NewGraphic(value->ClassType(), [value](TGraphic* copy) { copy->Assign(value); }));
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    inherited::Assign(source);
  }
}

TBitmap* TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic)) return bitmap;
  // A new bitmap is filled from the current graphic through Assign, or left empty when there is
  // none. Replace then frees the earlier graphic object.
  auto* bitmap = static_cast<TBitmap*>(NewGraphic(TBitmap::StaticClass(), [this](TGraphic* g) {
    if (FGraphic) g->Assign(FGraphic);
  }));
  Replace(bitmap);
  return bitmap;
}

TIcon* TPicture::Icon() {
  if (auto* icon = dynamic_cast<TIcon*>(FGraphic)) return icon;
  // No conversion happens here: a graphic of another class is freed and an empty icon takes its
  // place.
  TIcon* icon = TIcon::Create();
  Replace(icon);
  return icon;
}

void TPicture::LoadFromStream(TStream* stream) {
  // The start is remembered because the signature check reads the whole remainder. The stream is
  // rewound there so the chosen class loads from the picture's first byte.
  const Int64 start = stream ? stream->Position() : 0;
  const TBytes bytes = ReadRestOfStream(stream);
  if (bytes.empty()) {
    SetGraphic(nullptr);
    return;
  }
  const TGraphicClass cls = GraphicClassOfBytes(bytes.data(), bytes.size());
  // An unknown signature raises before anything is replaced, so the current graphic stays.
  if (!cls) throw EInvalidGraphic("Unknown picture format");
  stream->SetPosition(start);
  Replace(NewGraphic(cls, [stream](TGraphic* g) { g->LoadFromStream(stream); }));
}

void TPicture::SaveToStream(TStream* stream) {
  if (FGraphic) FGraphic->SaveToStream(stream);
}

void TPicture::LoadFromFile(const String& fileName) {
  const String ext = ExtensionOf(fileName);
  const TGraphicClass cls = GraphicClassOfExtension(ext);
  // Only the extension picks the class; the file's own signature is not consulted on this path.
  if (!cls) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  Replace(NewGraphic(cls, [&fileName](TGraphic* g) { g->LoadFromFile(fileName); }));
}

void TPicture::SaveToFile(const String& fileName) {
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

}  // namespace vcl
