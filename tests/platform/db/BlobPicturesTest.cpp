// Pictures in blob fields: a graphic field assigned from a bitmap, picture or other graphic
// stores its file bytes; a picture, bitmap or graphic assigned from the field loads them.
#include "DbTestSupport.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/gfx/Images.h"

using namespace dbtest;

namespace {

// 4 x 3, red with a blue top-left pixel.
TBitmap* MakeBitmap() {
  TBitmap* bitmap = TBitmap::Create(4, 3);
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(Rect(0, 0, 4, 3));
  bitmap->Canvas()->SetPixels(0, 0, clBlue);
  return bitmap;
}

TBytes SavedBytes(TGraphic* graphic) {
  TBytesStream* stream = TBytesStream::Create();
  auto release = Finally([&] { stream->Free(); });
  graphic->SaveToStream(stream);
  return stream->Bytes();
}

TBytes PngBytes() {
  Owned<TBitmap> bitmap(MakeBitmap());
  Owned<TPngImage> png(TPngImage::Create());
  png->Assign(bitmap.get());
  return SavedBytes(png.get());
}

void ExpectSamePicture(TGraphic* graphic) {
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->Width(), 4);
  EXPECT_EQ(graphic->Height(), 3);
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->Assign(graphic);
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(bitmap->Canvas()->Pixels(3, 2), clRed);
}

// A memory dataset, a client dataset and an SQLite table, each with a graphic field "Photo" in
// one record being edited.
struct Photos {
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  Owned<TMemoryDataSet> Memory{TMemoryDataSet::Create(nullptr)};
  Owned<TClientDataSet> Client{TClientDataSet::Create(nullptr)};
  Owned<TADOTable> Table{TADOTable::Create(nullptr)};
  Photos() {
    for (TMemoryDataSet* ds : {Memory.get(), static_cast<TMemoryDataSet*>(Client.get())}) {
      ds->FieldDefs()->Add("ID", ftInteger);
      ds->FieldDefs()->Add("Photo", ftGraphic);
    }
    Memory->CreateDataSet();
    Client->CreateDataSet();
    Connection->SetConnectionString(":memory:");
    Connection->Database().Execute("CREATE TABLE photos (id INTEGER PRIMARY KEY, photo IMAGE); INSERT INTO photos VALUES (1, NULL);");
    Table->SetConnection(Connection.get());
    Table->SetTableName("photos");
    Table->Open();
    Memory->AppendRecord({1});
    Client->AppendRecord({1});
  }
  std::vector<TDataSet*> All() const { return {Memory.get(), Client.get(), Table.get()}; }
};

TField* PhotoOf(TDataSet* ds) { return ds->FieldByName("Photo"); }

TEST(BlobPictures, BitmapsGoInAndComeOutOfGraphicFields) {
  Photos photos;
  Owned<TBitmap> bitmap(MakeBitmap());
  for (TDataSet* ds : photos.All()) {
    SCOPED_TRACE(ds->ClassName());
    TField* photo = PhotoOf(ds);
    ASSERT_TRUE(Is<TGraphicField>(photo));
    ds->Edit();
    photo->Assign(bitmap.get());
    ds->Post();
    if (ds == photos.Table.get()) photos.Table->Requery();  // read back from the database
    EXPECT_EQ(PhotoOf(ds)->AsBytes(), SavedBytes(bitmap.get()));

    Owned<TPicture> picture(TPicture::Create());
    picture->Assign(PhotoOf(ds));
    EXPECT_TRUE(Is<TBitmap>(picture->Graphic()));
    ExpectSamePicture(picture->Graphic());
    Owned<TBitmap> copy(TBitmap::Create());
    copy->Assign(PhotoOf(ds));
    ExpectSamePicture(copy.get());
  }
}

TEST(BlobPictures, OtherFormatsAreStoredUnchangedAndLoadedByTheirSignature) {
  Photos photos;
  const TBytes png = PngBytes();
  Owned<TPngImage> image(TPngImage::Create());
  {
    TBytesStream* stream = TBytesStream::Create(png);
    auto release = Finally([&] { stream->Free(); });
    image->LoadFromStream(stream);
  }
  TDataSet* ds = photos.Client.get();
  TField* photo = PhotoOf(ds);
  ds->Edit();
  Owned<TPicture> source(TPicture::Create());
  source->SetGraphic(image.get());
  photo->Assign(source.get());
  EXPECT_EQ(photo->AsBytes(), png);

  // A picture gets a PNG image; a bitmap and a GIF image get the picture converted.
  Owned<TPicture> picture(TPicture::Create());
  picture->Assign(photo);
  EXPECT_TRUE(Is<TPngImage>(picture->Graphic()));
  ExpectSamePicture(picture->Graphic());
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->Assign(photo);
  ExpectSamePicture(bitmap.get());
  Owned<TGIFImage> gif(TGIFImage::Create());
  gif->Assign(photo);
  ExpectSamePicture(gif.get());

  // Behind the legacy graphic header (count 1, type $0100, size) the same picture loads.
  TBytes withHeader = {1, 0, 0, 1};
  const uint32_t size = static_cast<uint32_t>(png.size());
  withHeader.insert(withHeader.end(), reinterpret_cast<const Byte*>(&size), reinterpret_cast<const Byte*>(&size) + 4);
  withHeader.insert(withHeader.end(), png.begin(), png.end());
  photo->SetAsBytes(withHeader);
  picture->Assign(photo);
  EXPECT_TRUE(Is<TPngImage>(picture->Graphic()));
  ds->Post();
}

TEST(BlobPictures, EmptyPicturesAndUnknownBytes) {
  Photos photos;
  TDataSet* ds = photos.Memory.get();
  TField* photo = PhotoOf(ds);
  Owned<TBitmap> bitmap(MakeBitmap());
  ds->Edit();
  photo->Assign(bitmap.get());
  // An empty picture clears the field; an empty field empties the picture.
  Owned<TPicture> picture(TPicture::Create());
  photo->Assign(picture.get());
  EXPECT_TRUE(photo->IsNull());
  picture->SetGraphic(bitmap.get());
  picture->Assign(photo);
  EXPECT_EQ(picture->Graphic(), nullptr);
  bitmap->Assign(photo);
  EXPECT_TRUE(bitmap->Empty());

  // Bytes of no known format raise and leave the picture as it was.
  photo->SetAsString("not a picture");
  Owned<TBitmap> kept(MakeBitmap());
  picture->SetGraphic(kept.get());
  EXPECT_THROW(picture->Assign(photo), EInvalidGraphic);
  ExpectSamePicture(picture->Graphic());
  ds->Cancel();
  // A field cannot take an object that is no picture.
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  ds->Edit();
  EXPECT_THROW(photo->Assign(source.get()), EConvertError);
  ds->Cancel();
}

}  // namespace
