// The picture blob fields: each format is told by its first bytes, directly and behind the
// legacy graphic header; pictures go in and out of the field; bytes of no picture show nothing.
#include <gtest/gtest.h>

#include "editors/VnDBFields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Streams.h"
#include "tests/support/Owned.h"

namespace {
using namespace vcl;
using namespace VnDBFields;
using vcltest::Owned;

// Holds one memory dataset with a graphic field named Picture and a plain blob field named Data,
// both writable on one appended record.
class BlobFieldsTest : public ::testing::Test {
 protected:
  // The fields are attached before CreateDataSet so the dataset is built from them. Append leaves
  // a fresh record in insert state, so each test can write to either field without calling Edit.
  void SetUp() override {
    data = Owned<TMemoryDataSet>(TMemoryDataSet::Create(nullptr));
    picture = TVnGraphicField::Create(data.get());
    picture->SetFieldName("Picture");
    picture->SetDataSet(data.get());
    blob = TVnBlobField::Create(data.get());
    blob->SetFieldName("Data");
    blob->SetDataSet(data.get());
    data->CreateDataSet();
    data->Append();
  }
  // The file bytes of a 5 x 3 picture of the given class.
  static TBytes PictureBytes(TClass cls) {
    // One red pixel gives the 5 x 3 bitmap some content. Assigning it into an instance of cls
    // converts it, so each format's bytes come from that class's own SaveToStream.
    Owned<TBitmap> source(TBitmap::Create());
    source->SetSize(5, 3);
    source->Canvas()->SetPixels(1, 1, clRed);
    Owned<TGraphic> graphic(cls->Create<TGraphic>());
    graphic->Assign(source.get());
    TBytesStream stream;
    graphic->SaveToStream(&stream);
    return stream.Bytes();
  }
  // Puts the eight fixed header bytes in front of the picture bytes, so 100 picture bytes become
  // 108.
  static TBytes Headed(const TBytes& bytes) {
    TBytes headed{0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0};
    headed.insert(headed.end(), bytes.begin(), bytes.end());
    return headed;
  }

  // The dataset owns both fields, since each was created with it as owner, so the fields are kept
  // only as raw pointers.
  Owned<TMemoryDataSet> data;
  TVnGraphicField* picture = nullptr;
  TVnBlobField* blob = nullptr;
};

// The graphic field reports ftGraphic, and both field classes can be found by name. Its display
// text is lower case while the field is empty and upper case once it holds bytes.
TEST_F(BlobFieldsTest, TheGraphicFieldIsAGraphicBlob) {
  EXPECT_EQ(picture->DataType(), ftGraphic);
  EXPECT_EQ(picture->ClassName(), "TVnGraphicField");
  EXPECT_EQ(FindClass("TVnGraphicField"), TVnGraphicField::StaticClass());
  EXPECT_EQ(FindClass("TVnBlobField"), TVnBlobField::StaticClass());
  // Its text says what it holds, as the platform's graphic field's does.
  EXPECT_EQ(picture->DisplayText(), "(graphic)");
  picture->SetAsBytes(PictureBytes(TPngImage::StaticClass()));
  EXPECT_EQ(picture->DisplayText(), "(GRAPHIC)");
  EXPECT_EQ(blob->DisplayText(), "(blob)");
}

// Each class is tried twice, bare and behind Headed, so detection has to see past the header.
// Width and height show that the bytes really loaded, not only that the class was guessed.
TEST_F(BlobFieldsTest, EachFormatIsKnownByItsFirstBytesWithOrWithoutTheHeader) {
  for (TClass cls : {TBitmap::StaticClass(), TPngImage::StaticClass(), TJPEGImage::StaticClass(),
                     TGIFImage::StaticClass(), TIcon::StaticClass()}) {
    const TBytes bytes = PictureBytes(cls);
    for (const TBytes& stored : {bytes, Headed(bytes)}) {
      picture->SetAsBytes(stored);
      EXPECT_EQ(FieldGraphicClass(picture), cls) << cls->ClassName() << " size " << stored.size();
      Owned<TPicture> shown(TPicture::Create());
      // Loading through a TPicture must produce the same class that FieldGraphicClass reports.
      shown->Assign(picture);
      ASSERT_NE(shown->Graphic(), nullptr) << cls->ClassName();
      EXPECT_EQ(shown->Graphic()->ClassType(), cls);
      EXPECT_EQ(shown->Width(), 5);
      EXPECT_EQ(shown->Height(), 3);
    }
  }
}

// Only the choice of class is checked and nothing is loaded, so the zero tails need not form a
// valid picture.
TEST_F(BlobFieldsTest, SignaturesAsTheyLieInTheBlob) {
  struct Case {
    TBytes bytes;
    TClass expected;
  };
  const TBytes tail(8, 0);
  // Adds the eight zero bytes, so a four-byte head gives twelve bytes, above the length limit the
  // bitmap cases mark.
  auto with = [&](TBytes head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The JPEG cases differ only in their fourth byte, and the one with a zero third byte is
  // rejected. The two 'B','M' cases set the limit: eight bytes give nothing and nine give a
  // bitmap. The headed case leaves only two bytes after the eight-byte header.
  const Case cases[] = {
      {with({0xFF, 0xD8, 0xFF, 0xE0}), TJPEGImage::StaticClass()},
      {with({0xFF, 0xD8, 0xFF, 0xE1}), TJPEGImage::StaticClass()},
      // Any marker may follow the start of image (a quantisation table, a frame, a comment).
      {with({0xFF, 0xD8, 0xFF, 0xDB}), TJPEGImage::StaticClass()},
      {with({0xFF, 0xD8, 0xFF, 0xEE}), TJPEGImage::StaticClass()},
      {with({0xD7, 0xCD, 0xC6, 0x9A}), TMetafile::StaticClass()},
      {with({0x00, 0x00, 0x01, 0x00}), TIcon::StaticClass()},
      {with({0xFF, 0xD8, 0x00, 0x00}), nullptr},
      {with({'P', 'K', 3, 4}), nullptr},
      // Eight bytes or fewer are no picture, even when they start like a bitmap.
      {TBytes{'B', 'M', 0, 0, 0, 0, 0, 0}, nullptr},
      {TBytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0}, TBitmap::StaticClass()},
      // A header with nothing long enough behind it.
      {TBytes{0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0, 'B', 'M'}, nullptr},
      {TBytes{}, nullptr},
  };
  // The same blob field is reused, and each SetAsBytes replaces the bytes of the case before it.
  for (const Case& c : cases) {
    blob->SetAsBytes(c.bytes);
    EXPECT_EQ(FieldGraphicClass(blob), c.expected) << "case of " << c.bytes.size() << " bytes";
  }
  // A null field gives nullptr rather than raising.
  EXPECT_EQ(FieldGraphicClass(nullptr), nullptr);
  // Looked up by name, this is the Picture field, and nothing has been written to it in this test.
  EXPECT_EQ(FieldGraphicClass(data->FieldByName("Picture")), nullptr);  // empty
}

// Text bytes match no format, so Assign must not throw and must keep the 2 x 2 bitmap already in
// the picture.
TEST_F(BlobFieldsTest, ABlobThatIsNoPictureLeavesThePictureAsItIs) {
  Owned<TPicture> shown(TPicture::Create());
  Owned<TBitmap> before(TBitmap::Create());
  before->SetSize(2, 2);
  shown->SetGraphic(before.get());
  picture->SetAsString("just some text, no picture at all");
  EXPECT_NO_THROW(shown->Assign(picture));
  ASSERT_NE(shown->Graphic(), nullptr);
  EXPECT_EQ(shown->Width(), 2);
}

// These bytes are detected as PNG by their start, but loading them fails. The exception reaches
// the caller, and the picture, empty beforehand, stays empty.
TEST_F(BlobFieldsTest, ACorruptPictureRaisesAndLeavesThePictureAsItIs) {
  Owned<TPicture> shown(TPicture::Create());
  TBytes broken{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8};
  picture->SetAsBytes(broken);
  EXPECT_EQ(FieldGraphicClass(picture), TPngImage::StaticClass());
  EXPECT_THROW(shown->Assign(picture), Exception);
  EXPECT_EQ(shown->Graphic(), nullptr);
}

// A JPEG assigned directly, or through a TPicture, must be stored as exactly the bytes it was
// loaded from.
TEST_F(BlobFieldsTest, AGraphicIsStoredAsItsOwnBytesAndABitmapByTheBlobField) {
  const TBytes jpeg = PictureBytes(TJPEGImage::StaticClass());
  Owned<TJPEGImage> image(TJPEGImage::Create());
  TBytesStream in(jpeg);
  image->LoadFromStream(&in);
  picture->Assign(image.get());
  EXPECT_EQ(picture->AsBytes(), jpeg);
  // The same through a picture that holds it.
  picture->Clear();
  Owned<TPicture> holder(TPicture::Create());
  holder->SetGraphic(image.get());
  picture->Assign(holder.get());
  EXPECT_EQ(picture->AsBytes(), jpeg);
  // A bitmap goes through the blob field's own handling and comes back as one.
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(4, 6);
  picture->Assign(bitmap.get());
  EXPECT_EQ(FieldGraphicClass(picture), TBitmap::StaticClass());
  Owned<TBitmap> back(TBitmap::Create());
  back->Assign(picture);
  EXPECT_EQ(back->Width(), 4);
  EXPECT_EQ(back->Height(), 6);
}

// Bitmap bytes behind the header load into a plain TBitmap through Assign.
TEST_F(BlobFieldsTest, APlainBitmapLoadsFromBehindTheHeader) {
  picture->SetAsBytes(Headed(PictureBytes(TBitmap::StaticClass())));
  Owned<TBitmap> back(TBitmap::Create());
  back->Assign(picture);
  EXPECT_EQ(back->Width(), 5);
  // Too short to hold anything: the bitmap stays.
  picture->SetAsBytes(TBytes{'B', 'M'});
  back->Assign(picture);
  EXPECT_EQ(back->Width(), 5);
}

}  // namespace

// ---- Shown in a grid ----
#include "tests/editors/EditorTestSupport.h"

namespace {

using BlobFieldsGridTest = editortest::EditorTest;

// Three rows are added: a real bitmap, text bytes, and bytes that start like a PNG but are broken.
// Painting all of them must show no exception.
TEST_F(BlobFieldsGridTest, AGridPaintsPicturesAndNothingForBytesOfNoPicture) {
  // The form owns the dataset and frees it, so no Owned wrapper is used.
  TMemoryDataSet* pictures = TMemoryDataSet::Create(form);
  auto* field = TVnGraphicField::Create(pictures);
  field->SetFieldName("Picture");
  field->SetDataSet(pictures);
  pictures->CreateDataSet();
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(5, 3);
  pictures->Append();
  field->Assign(bitmap.get());
  pictures->Post();
  for (const TBytes& bytes : {TBytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
                              TBytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8}}) {
    pictures->Append();
    field->SetAsBytes(bytes);
    pictures->Post();
  }
  auto* pictureSource = TDataSource::Create(form);
  pictureSource->SetDataSet(pictures);
  auto* grid = VnDBGrids::TVnDBGrid::Create(form);
  grid->SetBounds(10, 10, 300, 200);
  grid->SetParent(form);
  grid->SetDataSource(pictureSource);
  grid->Invalidate();
  // Pump handles the queued paint, so every row is drawn before the check.
  Pump();
  ASSERT_TRUE(Application);
  // Every exception the application showed while painting is turned into a failure that gives its
  // class and message.
  for (const auto& shown : Application->ShownExceptions()) ADD_FAILURE() << shown.ClassName << ": " << shown.Message;
}

}  // namespace
