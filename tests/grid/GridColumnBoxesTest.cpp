// What a column computes about the current cell: check-box values, states, frames and toggles,
// the expand box that shows open only while the grid's handler runs, image indexes from field
// values, image-list pictures and pictures decoded from graphic fields.
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "grid/control/CellImages.h"
#include "grid/model/Column.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Streams.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

// One string field "Answer" with the given values, the first record current.
TMemoryDataSet* MakeAnswers(TComponent* owner, const std::vector<std::string>& answers) {
  // The dataset is created with the given owner, so it lives as long as that owner; every answer
  // is appended and posted in the given order, so record n holds the nth answer.
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("Answer", ftString, 20);
  ds->CreateDataSet();
  for (const std::string& answer : answers) {
    ds->Append();
    ds->FieldByName("Answer")->SetAsString(answer);
    ds->Post();
  }
  // First makes the first answer current. With no answers the dataset stays open but empty, which
  // the empty-dataset test relies on to get no box pictures.
  ds->First();
  return ds;
}

// Each PlaceAnswers call builds a new dataset and grid and overwrites the three fields, so a test
// that calls it again works only with the newest grid, column and dataset.
class GridColumnBoxes : public GridFormTest {
 protected:
  TVnColumn* PlaceAnswers(const std::vector<std::string>& answers, const char* name = "Grid1") {
    answersSet = MakeAnswers(form, answers);
    grid = PlaceGrid(answersSet, name);
    column = grid->Columns()->GetColumn(0);
    // Every placed column starts as a check box; tests that need field images or an expand box
    // switch it off first, because a check-box column's image is its box.
    column->SetCheckBox(true);
    return column;
  }
  TMemoryDataSet* answersSet = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* column = nullptr;
};

TEST_F(GridColumnBoxes, CheckBoxValuesGiveStatesFramesAndToggles) {
  struct Case {
    const char* values;
    const char* stored;
    Integer frame;        // ckCheck: the state
    const char* toggled;  // what the toggle writes
  };
  // Trace the third case: "maybe" matches neither "Yes" nor "No", so the state is 2, the grayed
  // frame, and the toggle writes the true text "Yes".
  const Case cases[] = {
      {"Yes;No", "yes", 1, "No"},   // case ignored
      {"Yes;No", "No", 0, "Yes"},
      {"Yes;No", "maybe", 2, "Yes"},  // neither: grayed, and the toggle checks it
      {"X", "x", 1, ""},            // no ";": the whole text is the true text, false is empty
      {"X", "", 0, "X"},
  };
  // The counter names the grids Grid1, Grid2 and so on, so no two grids placed on the shared form
  // carry the same name.
  Integer gridNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.values) + " holding '" + c.stored + "'");
    PlaceAnswers({c.stored}, ("Grid" + std::to_string(++gridNumber)).c_str());
    column->SetCheckBoxValues(c.values);
    EXPECT_EQ(column->GetCheckBoxImageIndex(), c.frame);
    EXPECT_EQ(column->GetImageIndex(), c.frame) << "a check-box column's image is its box";
    // The toggle leaves the one-record dataset in edit with the other text written; Cancel then
    // drops that unposted value.
    column->ToggleCheckBoxValue();
    EXPECT_EQ(answersSet->FieldByName("Answer")->AsString(), c.toggled);
    EXPECT_EQ(answersSet->State(), dsEdit);
    answersSet->Cancel();
  }
}

// A column from Add gets no field name, so it stays unbound: IsCheckBoxValue holds for false and
// not for true, and the frame is 0, the unchecked state.
TEST_F(GridColumnBoxes, TheSelectColumnWithoutAFieldShowsAnUnselectedRowUnchecked) {
  PlaceAnswers({"Yes"});
  TVnColumn* select = grid->Columns()->Add();
  select->SetCheckBox(true);
  ASSERT_EQ(select->Field(), nullptr);
  EXPECT_TRUE(select->IsCheckBoxValue(false));
  EXPECT_FALSE(select->IsCheckBoxValue(true));
  EXPECT_EQ(select->GetCheckBoxImageIndex(), 0);
}

TEST_F(GridColumnBoxes, KindsPickTheirFramesAndAThemedBoxFallsBackToTheStylesThreeStates) {
  PlaceAnswers({"True"});
  // Each kind takes three frames, so the checked frame of the box kind is 1 + 3 × 2 = 7, as the
  // message below records.
  column->SetCheckBoxKind(cbBox);
  EXPECT_EQ(column->GetCheckBoxImageIndex(), 7) << "checked + 3 x box";
  {
    // The caller owns the returned bitmap, hence Owned. The plain picture is not themed, is as
    // wide as the grid's check-box images and uses olive as its transparent colour.
    Owned<TBitmap> plain(column->GetCheckBoxImage());
    ASSERT_NE(plain.get(), nullptr);
    EXPECT_EQ(dynamic_cast<TThemedBitmap*>(plain.get()), nullptr);
    EXPECT_EQ(plain->Width(), grid->CheckBoxes()->Width());
    EXPECT_EQ(plain->TransparentColor(), clOlive);
  }

  // The style stays active until the scope ends at the end of the test, so every themed
  // expectation below runs under it.
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  // A 17 by 15 size for the checked element differs from the grid's own images, so the themed
  // picture's size shows it came from the style.
  style->SetElementSize(teButton, tbCheckBoxCheckedNormal, TSize(17, 15));
  column->SetCheckBoxThemed(true);
  EXPECT_EQ(column->GetCheckBoxImageIndex(), 1) << "themed without own images: the state alone";
  {
    Owned<TBitmap> themed(column->GetCheckBoxImage());
    auto* details = dynamic_cast<TThemedBitmap*>(themed.get());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->Details, TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal));
    EXPECT_EQ(themed->Width(), 17) << "the style's own size";
    EXPECT_EQ(themed->Height(), 15);
  }
  // With the grid disabled the themed picture switches to the disabled element of the same checked
  // state.
  grid->SetEnabled(false);
  {
    Owned<TBitmap> disabled(column->GetCheckBoxImage());
    EXPECT_EQ(dynamic_cast<TThemedBitmap*>(disabled.get())->Details,
              TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedDisabled));
  }
  // An 8 by 8 list filled from a strip 8 × 9 = 72 pixels wide holds nine images, indexes 0 to 8,
  // enough to contain frame 7.
  Owned<TCustomImageList> own(TCustomImageList::CreateSize(8, 8));
  Owned<TBitmap> strip(TBitmap::Create());
  strip->SetSize(8 * 9, 8);
  own->AddMasked(strip.get(), clOlive);
  column->SetImages(own.get());
  EXPECT_EQ(column->GetCheckBoxImageIndex(), 7) << "own images that hold the frame keep it";
  // The list is detached before `own` is destroyed at the end of the test, so the column is not
  // left pointing at a freed list.
  column->SetImages(nullptr);
}

// An empty dataset has no current record, so neither the check-box nor the expand-box picture is
// made and both getters give nullptr.
TEST_F(GridColumnBoxes, AnEmptyDatasetHasNoBoxPictures) {
  PlaceAnswers({});
  column->SetExpandBox(true);
  EXPECT_EQ(column->GetCheckBoxImage(), nullptr);
  EXPECT_EQ(column->GetExpandBoxImage(), nullptr);
}

TEST_F(GridColumnBoxes, ImageIndexesComeFromTheFieldsText) {
  // Only the exact texts "True" and "False" give 1 and 0, so "true" gives -1, unlike check-box
  // values, where case is ignored; a number text gives its number and other text gives -1.
  const std::pair<const char*, Integer> cases[] = {{"True", 1}, {"False", 0}, {"true", -1}, {"7", 7}, {"seven", -1}};
  std::vector<std::string> texts;
  for (const auto& c : cases) texts.push_back(c.first);
  PlaceAnswers(texts);
  // With the check box off, the image index comes from the field's text instead of the box's
  // frame.
  column->SetCheckBox(false);
  for (const auto& [text, index] : cases) {
    EXPECT_EQ(column->GetImageIndex(), index) << text;
    // The records were appended in case order, so Next brings up the text of the next case.
    answersSet->Next();
  }
}

TEST_F(GridColumnBoxes, ImagePicturesRecordTheImageTheyShow) {
  PlaceAnswers({"1"});
  // A strip 16 pixels wide cut into 8 by 6 images gives two images, indexes 0 and 1, so index 2
  // and index -1 get no picture below.
  Owned<TCustomImageList> images(TCustomImageList::CreateSize(8, 6));
  Owned<TBitmap> strip(TBitmap::Create());
  strip->SetSize(16, 6);
  images->AddMasked(strip.get(), clOlive);
  column->SetImages(images.get());
  // The picture stores the list and the index it shows instead of copying pixels, and it takes the
  // list's 8 by 6 size.
  Owned<TBitmap> picture(column->GetImage(1));
  auto* image = dynamic_cast<TImagesBitmap*>(picture.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Images, images.get());
  EXPECT_EQ(image->ImagesIndex, 1);
  EXPECT_TRUE(image->Enabled);
  EXPECT_EQ(picture->Width(), 8);
  EXPECT_EQ(picture->Height(), 6);
  EXPECT_EQ(column->GetImage(2), nullptr);
  EXPECT_EQ(column->GetImage(-1), nullptr);
  // Detached before `images` is destroyed at the end of the test.
  column->SetImages(nullptr);
}

TEST_F(GridColumnBoxes, APlainExpandBoxShowsOpenOnlyWhileTheHandlerRuns) {
  PlaceAnswers({"a", "b"});
  column->SetCheckBox(false);
  column->SetExpandBox(true);
  column->SetExpandBoxSize(ebLarge);
  bool openDuring = false;
  Integer frameDuring = -1;
  // The handler records what the column reports while it is running, since the box is open only
  // during that time.
  grid->OnCellExpand = [&](TVnColumn* c) {
    openDuring = c->IsExpandedBox();
    frameDuring = c->GetExpandBoxImageIndex();
  };
  EXPECT_EQ(column->GetExpandBoxImageIndex(), 6) << "closed + 3 x large";
  // The toggle runs OnCellExpand with the box open, which gives the open frame 7, and closes it
  // again on return.
  column->ToggleExpandBox();
  EXPECT_TRUE(openDuring);
  EXPECT_EQ(frameDuring, 7);
  EXPECT_FALSE(column->IsExpandedBox());
  // A move to another record still shows the closed frame 6.
  answersSet->Next();
  EXPECT_EQ(column->GetExpandBoxImageIndex(), 6);

  // The application may choose a state; one outside the three is ignored.
  Integer chosen = 2;
  // The chosen state adds to the closed frame: 2 gives 6 + 2 = 8, while 5 is outside 0 to 2 and
  // leaves the frame at 6.
  grid->OnCalcImageIndex = [&](TObject*, TVnColumn*, Integer& index) { index = chosen; };
  EXPECT_EQ(column->GetExpandBoxImageIndex(), 8);
  chosen = 5;
  EXPECT_EQ(column->GetExpandBoxImageIndex(), 6);
}

// A graphic field's picture: a PNG (with or without the database header) is decoded into a new
// graphic; a plain bitmap and bytes of no known kind are left to the field itself, which gives
// its picture by Assign.
TEST_F(GridColumnBoxes, AGraphicFieldsPictureIsDecodedOrLeftToTheField) {
  // One 5 by 3 bitmap is saved twice, as bitmap bytes and as PNG bytes, so every decoded case can
  // be checked against the same size.
  Owned<TBitmap> source(TBitmap::Create());
  source->SetSize(5, 3);
  TBytesStream bitmapBytes;
  source->SaveToStream(&bitmapBytes);
  Owned<TPngImage> png(TPngImage::Create());
  png->Assign(source.get());
  TBytesStream pngBytes;
  png->SaveToStream(&pngBytes);
  // These eight bytes are put in front of a picture to make the "behind the header" cases.
  const TBytes header{1, 0, 0, 1, 0, 0, 0, 0};
  auto headed = [&](const TBytes& bytes) {
    TBytes all = header;
    all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
  };
  struct Case {
    const char* name;
    TBytes bytes;
    bool decoded;
  };
  const Case cases[] = {{"png", pngBytes.Bytes(), true},
                        {"png behind the header", headed(pngBytes.Bytes()), true},
                        {"bitmap", bitmapBytes.Bytes(), false},
                        {"bitmap behind the header", headed(bitmapBytes.Bytes()), false},
                        {"no known kind", TBytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, false}};

  // The five cases are appended in order into one graphic field, so the nth record holds the nth
  // case.
  TMemoryDataSet* pictures = TMemoryDataSet::Create(form);
  pictures->FieldDefs()->Add("Picture", ftGraphic);
  pictures->CreateDataSet();
  for (const Case& c : cases) {
    pictures->Append();
    pictures->FieldByName("Picture")->SetAsBytes(c.bytes);
    pictures->Post();
  }
  pictures->First();
  grid = PlaceGrid(pictures);
  column = grid->Columns()->GetColumn(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphic* graphic = nullptr;
    // GetGraphicImage sets graphic only when it decodes a new graphic, which the test then owns.
    // Owned also takes the nullptr left by the cases that are not decoded.
    TPersistent* picture = column->GetGraphicImage(graphic);
    Owned<TGraphic> owned(graphic);
    if (c.decoded) {
      ASSERT_NE(graphic, nullptr);
      EXPECT_EQ(picture, graphic);
      EXPECT_EQ(graphic->Width(), 5);
      EXPECT_EQ(graphic->Height(), 3);
    } else {
      EXPECT_EQ(graphic, nullptr);
      // A picture that is not decoded is the bound field itself, which the grid then copies by
      // Assign.
      EXPECT_EQ(picture, column->Field());
    }
    pictures->Next();
  }
  // A bitmap left to the field comes through Assign.
  pictures->SetRecNo(3);
  TGraphic* graphic = nullptr;
  TPersistent* field = column->GetGraphicImage(graphic);
  ASSERT_NE(field, nullptr);
  Owned<TBitmap> shown(TBitmap::Create());
  // Assigning from the field gives the original 5 by 3 bitmap.
  shown->Assign(field);
  EXPECT_EQ(shown->Width(), 5);
  EXPECT_EQ(shown->Height(), 3);
}

}  // namespace
