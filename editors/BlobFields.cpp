// The picture blob fields: recognising the stored format and moving pictures in and out.
#include <array>
#include <memory>

#include "editors/VnDBFields.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/PlainValueFields.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Streams.h"

namespace VnDBFields {

namespace {

// Streams and graphics made here are freed when the owning pointer goes.
struct TBlobObjectFree {
  void operator()(TObject* object) const { vcl::Free(object); }
};
template <class T>
using TBlobOwned = std::unique_ptr<T, TBlobObjectFree>;

using TBlobHead = std::array<Byte, 8>;
constexpr Int64 BlobHeadSize = 8;

// The legacy graphic header: a 16-bit count of 1 and the 16-bit type $0100.
bool IsLegacyGraphicHeader(const TBlobHead& head) {
  return head[0] == 0x01 && head[1] == 0x00 && head[2] == 0x00 && head[3] == 0x01;
}

bool BlobHeadStarts(const TBlobHead& head, std::initializer_list<Byte> signature) {
  return std::equal(signature.begin(), signature.end(), head.begin());
}

// The format by the picture's first bytes. A JPEG is known by its start-of-image marker and
// the marker byte after it, whichever segment follows (JFIF, Exif, a table or a frame).
TGraphicClass GraphicClassOfHead(const TBlobHead& head) {
  if (BlobHeadStarts(head, {'B', 'M'})) return TBitmap::StaticClass();
  if (BlobHeadStarts(head, {0x00, 0x00, 0x01, 0x00})) return TIcon::StaticClass();
  if (BlobHeadStarts(head, {'G', 'I', 'F', '8'})) return TGIFImage::StaticClass();
  if (BlobHeadStarts(head, {0x89, 'P', 'N', 'G'})) return TPngImage::StaticClass();
  if (BlobHeadStarts(head, {0xD7, 0xCD, 0xC6, 0x9A})) return TMetafile::StaticClass();
  if (BlobHeadStarts(head, {0xFF, 0xD8, 0xFF})) return TJPEGImage::StaticClass();
  return nullptr;
}

// A read stream on the field's value, freed with the object.
TBlobOwned<TStream> OpenBlobRead(TField* field) {
  TDataSet* dataSet = field->DataSet();
  return TBlobOwned<TStream>(dataSet ? dataSet->CreateBlobStream(field, bmRead) : nullptr);
}

// Reads the first 8 bytes and leaves the stream where the picture starts: behind a legacy
// header (whose own first bytes then stand in head), else at 0. False for 8 bytes or fewer.
bool ReadPictureHead(TStream* stream, TBlobHead& head) {
  const Int64 size = stream->Size();
  if (size <= BlobHeadSize) return false;
  stream->SetPosition(0);
  stream->ReadBuffer(head.data(), BlobHeadSize);
  if (!IsLegacyGraphicHeader(head)) {
    stream->SetPosition(0);
    return true;
  }
  if (size > 2 * BlobHeadSize) {
    stream->ReadBuffer(head.data(), BlobHeadSize);
    stream->SetPosition(BlobHeadSize);
  }
  return true;
}

}  // namespace

TGraphicClass FieldGraphicClass(TField* field) {
  if (!field || !field->IsBlob()) return nullptr;
  TBlobOwned<TStream> stream = OpenBlobRead(field);
  TBlobHead head{};
  if (!stream || !ReadPictureHead(stream.get(), head)) return nullptr;
  return GraphicClassOfHead(head);
}

// ---- TVnBlobField ----

void TVnBlobField::LoadFromGraphic(TGraphic* graphic) {
  TDataSet* dataSet = DataSet();
  if (!dataSet) return;
  TBlobOwned<TStream> stream(dataSet->CreateBlobStream(this, bmWrite));
  graphic->SaveToStream(stream.get());
}

void TVnBlobField::SaveToBitmap(TBitmap* bitmap) {
  TBlobOwned<TStream> stream = OpenBlobRead(this);
  if (!stream || stream->Size() < BlobHeadSize) return;
  TBlobHead head{};
  stream->ReadBuffer(head.data(), BlobHeadSize);
  if (!IsLegacyGraphicHeader(head)) stream->SetPosition(0);
  bitmap->LoadFromStream(stream.get());
}

void TVnBlobField::SaveToPicture(TPicture* picture) {
  const TGraphicClass cls = GraphicClass();
  // Bytes of no known picture format show nothing: the picture stays as it is.
  if (!cls) return;
  TBlobOwned<TStream> stream = OpenBlobRead(this);
  TBlobHead head{};
  if (!stream || !ReadPictureHead(stream.get(), head)) return;
  TBlobOwned<TGraphic> graphic(cls->Create<TGraphic>());
  graphic->LoadFromStream(stream.get());
  picture->SetGraphic(graphic.get());
}

void TVnBlobField::AssignTo(TPersistent* dest) {
  if (dest && dest->ClassType() == TBitmap::StaticClass()) {
    SaveToBitmap(static_cast<TBitmap*>(dest));
  } else if (auto* picture = dynamic_cast<TPicture*>(dest)) {
    SaveToPicture(picture);
  } else {
    inherited::AssignTo(dest);
  }
}

void TVnBlobField::Assign(TPersistent* source) {
  const auto plainBitmap = [](TObject* object) { return object->ClassType() == TBitmap::StaticClass(); };
  if (auto* graphic = dynamic_cast<TGraphic*>(source); graphic && !plainBitmap(graphic)) {
    LoadFromGraphic(graphic);
    return;
  }
  if (auto* picture = dynamic_cast<TPicture*>(source); picture && picture->Graphic() && !plainBitmap(picture->Graphic())) {
    LoadFromGraphic(picture->Graphic());
    return;
  }
  inherited::Assign(source);
}

// ---- TVnGraphicField ----

TVnGraphicField::TVnGraphicField(TComponent* owner) : TVnBlobField(owner) { SetDataType(ftGraphic); }

String TVnGraphicField::Placeholder(bool empty) const { return empty ? SGraphicPlaceholderEmpty : SGraphicPlaceholder; }

namespace {
// Form files may name both classes while the unit is loaded; the counter keeps the registration
// single however often the unit starts.
Integer BlobFieldsUnitCount = 0;
struct TBlobFieldsUnit {
  TBlobFieldsUnit() {
    if (BlobFieldsUnitCount++ == 0) RegisterClasses({TVnBlobField::StaticClass(), TVnGraphicField::StaticClass()});
    // Their values are set as the platform's blob field sets them (only pictures are assigned
    // their own way), so a looked-up picture is shared by the records.
    DeclarePlainValueFieldClass(typeid(TVnBlobField));
    DeclarePlainValueFieldClass(typeid(TVnGraphicField));
  }
  ~TBlobFieldsUnit() {
    if (--BlobFieldsUnitCount == 0)
      UnRegisterClasses({TVnBlobField::StaticClass(), TVnGraphicField::StaticClass()});
  }
};
const TBlobFieldsUnit BlobFieldsUnit;
}  // namespace

}  // namespace VnDBFields
