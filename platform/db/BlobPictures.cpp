/*
 * Moves pictures between blob fields and TPicture or TGraphic objects. StoreGraphic saves a
 * graphic's stream bytes into the field. LoadGraphic skips a leading graphic header when there is
 * one, picks the graphic class from the bytes' signature, loads a new graphic and hands it to the
 * destination. Both return false for an object of any other class.
 */
#include "platform/db/BlobPictures.h"

#include "platform/db/FieldTypes.h"
#include "platform/gfx/Images.h"
#include "platform/rtl/Streams.h"

namespace vcl::blobpictures {

namespace {

constexpr size_t kGraphicHeaderSize = 8;

// Where the picture starts: behind the legacy graphic header when there is one.
size_t PictureStart(const String& bytes) {
  // The header is recognised by its first four bytes, and only when more bytes follow it.
  const bool header = bytes.size() > kGraphicHeaderSize && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 &&
                      bytes[3] == 1;
  return header ? kGraphicHeaderSize : 0;
}

String SavedBytes(TGraphic* graphic) {
  TBytesStream* stream = TBytesStream::Create();
  auto release = Finally([&] { stream->Free(); });
  graphic->SaveToStream(stream);
  const TBytes& bytes = stream->Bytes();
  return String(bytes.begin(), bytes.end());
}

// A new graphic of the class the bytes' signature names, loaded from them; the caller frees it.
TGraphic* ReadGraphic(const TBlobField* field, const String& bytes, size_t start) {
  const auto* data = reinterpret_cast<const Byte*>(bytes.data()) + start;
  const size_t size = bytes.size() - start;
  const TGraphicClass cls = GraphicClassOfBytes(data, size);
  // Bytes of no known format raise instead of giving back nil.
  if (!cls) throw EInvalidGraphic("Field '" + field->DisplayName() + "' holds no picture of a known format");
  TGraphic* graphic = cls->Create<TGraphic>();
  // If loading throws, the new graphic is freed and the error passes on.
  try {
    TBytesStream* stream = TBytesStream::Create(TBytes(data, data + size));
    auto release = Finally([&] { stream->Free(); });
    graphic->LoadFromStream(stream);
  } catch (...) {
    graphic->Free();
    throw;
  }
  return graphic;
}

}  // namespace

bool StoreGraphic(TBlobField* field, TPersistent* source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(source))
    graphic = picture->Graphic();
  else if (!(graphic = dynamic_cast<TGraphic*>(source)))
    return false;
  // A picture without a graphic, or an empty graphic, clears the field.
  if (!graphic || graphic->Empty())
    field->Clear();
  else
    field->SetAsString(SavedBytes(graphic));
  return true;
}

bool LoadGraphic(const TBlobField* field, TPersistent* dest) {
  auto* picture = dynamic_cast<TPicture*>(dest);
  auto* graphic = dynamic_cast<TGraphic*>(dest);
  if (!picture && !graphic) return false;
  const String bytes = field->AsString();
  const size_t start = PictureStart(bytes);
  // When no bytes follow the header, the destination is emptied.
  if (bytes.size() <= start) {
    if (picture)
      picture->SetGraphic(nullptr);
    else
      graphic->Assign(nullptr);
    return true;
  }
  TGraphic* loaded = ReadGraphic(field, bytes, start);
  // The temporary graphic is freed once SetGraphic or Assign has returned.
  auto release = Finally([&] { loaded->Free(); });
  if (picture)
    picture->SetGraphic(loaded);
  else
    graphic->Assign(loaded);
  return true;
}

}  // namespace vcl::blobpictures
