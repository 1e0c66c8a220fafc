// The grid's property editors over a designed form: the master-grid list, field names per
// component and total kind, image indexes, the grid's colour defaults, and the format entries.
#include <gtest/gtest.h>

#include "design/IDEGridsDlgProps.h"
#include "editors/VnDBDataEditors.h"
#include "grid/VnDBGrids.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridTotals.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/ide/HeadlessDesigner.h"
#include "tests/grid/GridTestSupport.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace IDEGridsDlg;
using namespace gridtest;
using VnDBEditor::TVnDBEditor;
using VnDBEditor::TVnDBColumn;

// Marker that the format and pick-text editors put around the parts of each entry. Headers and the
// substring arithmetic below use its full byte length, through header.size().
const String cNbsp = "\xC2\xA0";

// A form holding the people dataset and one grid bound to it, with the grid shown. A headless
// designer that every editor is created against.
class GridPropEditorsTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakePeople(form);
    grid = PlaceGrid(people);
    // Rebuilding gives the grid one column per people field, so GetColumn(0) to GetColumn(2) exist
    // in every test.
    grid->Columns()->RebuildColumns();
    ShowForm();
    // Built after the form is shown and deleted before the base TearDown, so the designer never
    // outlives the form it was made over.
    designer = new THeadlessDesigner(form);
  }
  void TearDown() override {
    delete designer;
    GridFormTest::TearDown();
  }
  // An editor of class E on one property of instance; the test owns it.
  template <class E>
  Owned<E> EditorOf(TPersistent* instance, const char* property) {
    // A wrong property name is reported here, but the test carries on with a null prop into
    // SetPropEntry.
    PPropInfo prop = GetPropInfo(instance->ClassType(), property);
    EXPECT_TRUE(prop) << property;
    // Room for one prop entry, filled at index 0 next. Initialize runs only after that entry is
    // set.
    Owned<E> editor(E::Create(designer, 1));
    editor->SetPropEntry(0, instance, prop);
    editor->Initialize();
    return editor;
  }
  static std::vector<String> Values(TPropertyEditor* editor) {
    std::vector<String> values;
    // Keeps the strings in the order GetValues hands them out.
    editor->GetValues([&](const String& v) { values.push_back(v); });
    return values;
  }
  // A dataset with one field of the given name, owned by the form.
  TMemoryDataSet* DataSetWith(const char* field, const char* name) {
    // Starts from the people dataset, then drops its field defs and fields. The result has exactly
    // one integer field, with the given name, and is owned by the form so name lookups on the form
    // find it.
    TMemoryDataSet* ds = dbtest::MakePeople({{1, "Ann", 10}}, form);
    ds->SetName(name);
    ds->Close();
    ds->FieldDefs()->Clear();
    ds->Fields()->Clear();
    ds->FieldDefs()->Add(field, ftInteger);
    ds->CreateDataSet();
    return ds;
  }
  TDataSource* SourceOf(TDataSet* ds) {
    // Owned by the form, like the datasets it points at.
    auto* s = TDataSource::Create(form);
    s->SetDataSet(ds);
    return s;
  }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  THeadlessDesigner* designer = nullptr;
};

// Grid1 already takes Grid2 as master. Grid2's list leaves out itself and Grid1, which would close
// a loop, so only Grid3 remains. Grid3 may take either grid. Grid1 keeps its current master in the
// list.
TEST_F(GridPropEditorsTest, MasterGridListsOnlyGridsThatCannotFormACycle) {
  // Passing nullptr leaves these grids without a dataset. They only serve as master candidates.
  TVnDBGrid* second = PlaceGrid(nullptr, "Grid2");
  TVnDBGrid* third = PlaceGrid(nullptr, "Grid3");
  grid->SetMasterGrid(second);  // Grid1 depends on Grid2
  auto ofSecond = EditorOf<TVnDBGridMasterGridProperty>(second, "MasterGrid");
  EXPECT_EQ(Values(ofSecond.get()), (std::vector<String>{"Grid3"}));
  auto ofThird = EditorOf<TVnDBGridMasterGridProperty>(third, "MasterGrid");
  EXPECT_EQ(Values(ofThird.get()), (std::vector<String>{"Grid1", "Grid2"}));
  auto ofFirst = EditorOf<TVnDBGridMasterGridProperty>(grid, "MasterGrid");
  EXPECT_EQ(Values(ofFirst.get()), (std::vector<String>{"Grid2", "Grid3"}));
}

TEST_F(GridPropEditorsTest, FieldNamesComeFromTheDatasetTheObjectAndTotalKindChoose) {
  TMemoryDataSet* lookup = DataSetWith("LookupKey", "Lookup");
  TMemoryDataSet* totals = DataSetWith("TotalSum", "TotalsData");
  grid->Totals()->SetDataSource(SourceOf(totals));
  TVnColumn* column = grid->Columns()->GetColumn(0);
  column->SetLookupDataSet(lookup);
  TVnColumnTotalValue* value = column->TotalValues()->Add();
  // Bound to the grid's data source and to the lookup dataset. The bare editor has neither, so its
  // field lists come out empty.
  auto* editor = TVnDBEditor::Create(form);
  editor->SetName("Editor1");
  auto* bare = TVnDBEditor::Create(form);
  editor->SetDataSource(grid->DataSource());
  editor->SetLookupDataSet(lookup);

  const std::vector<String> peopleFields{"ID", "Name", "Amount"};
  const std::vector<String> lookupFields{"LookupKey"};
  const std::vector<String> totalFields{"TotalSum"};
  const std::vector<String> none;
  // The grid's property is KeyFields; the data editors use KeyField. The instance picks which name
  // the editor opens.
  auto fields = [this](TPersistent* i) {
    return Values(EditorOf<TVnDBGridFieldNameProperty>(i, i == grid ? "KeyFields" : "KeyField").get());
  };
  auto lookups = [this](TPersistent* i) {
    return Values(EditorOf<TVnDBGridLookupFieldNameProperty>(i, "LookupKeyField").get());
  };
  auto totalNames = [this](TPersistent* i) {
    return Values(EditorOf<TVnDBGridTotalFieldNameProperty>(i, "FieldName").get());
  };
  EXPECT_EQ(fields(grid), peopleFields);
  EXPECT_EQ(fields(editor), peopleFields);
  EXPECT_EQ(fields(bare), none) << "an editor without a data source";
  // A column's FieldName lists the fields of the grid's dataset, the same three as the grid's key
  // fields.
  EXPECT_EQ(Values(EditorOf<TVnDBGridFieldNameProperty>(column, "FieldName").get()), peopleFields);
  EXPECT_EQ(lookups(column), lookupFields);
  EXPECT_EQ(lookups(editor), lookupFields);
  EXPECT_EQ(Values(EditorOf<TVnDBGridLookupKeyFieldProperty>(column, "LookupKeyField").get()), lookupFields);
  EXPECT_EQ(Values(EditorOf<TVnDBGridLookupListFieldProperty>(column, "LookupKeyField").get()), lookupFields);
  // Holds a reference to the named vectors above, which live until the end of the test, so copying
  // the cases is fine.
  struct TotalCase {
    TTotalResult result;
    const std::vector<String>& expected;
  };
  // Data-field and calc-value totals read the grid's dataset. A total-field total reads the
  // dataset behind Totals' data source. None and caption totals have no field to name and list
  // nothing.
  for (const TotalCase& c : {TotalCase{trDataField, peopleFields}, TotalCase{trCalcValue, peopleFields},
                             TotalCase{trTotalField, totalFields}, TotalCase{trNone, none},
                             TotalCase{trCaption, none}}) {
    value->SetTotalResult(c.result);
    EXPECT_EQ(totalNames(value), c.expected) << "total result " << c.result;
  }
  // The column's TotalFields object always takes its names from the totals dataset.
  EXPECT_EQ(totalNames(column->TotalFields()), totalFields) << "the fields total";
}

TEST_F(GridPropEditorsTest, ALookupFieldsColumnAndTheTreeViewListTheirFields) {
  TMemoryDataSet* owners = DataSetWith("OwnerID", "Owners");
  // The dataset is closed because fields can only be added while it is closed.
  people->Close();
  // Combining keeps the automatic fields next to the persistent lookup field. The size check below
  // expects four fields in all.
  people->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  auto* owner = TIntegerField::Create(people);
  owner->SetFieldName("Owner");
  owner->SetFieldKind(fkLookup);
  owner->SetDataSet(people);
  owner->SetLookupDataSet(owners);
  owner->SetKeyFields("ID");
  owner->SetLookupKeyFields("OwnerID");
  owner->SetLookupResultField("OwnerID");
  people->Open();
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Owner");
  // Confirms the column is bound to the lookup field itself, not to a field of the same name.
  ASSERT_EQ(column->Field(), owner);
  // The list fields of a lookup field's column come from the lookup field's dataset.
  EXPECT_EQ(Values(EditorOf<TVnDBGridLookupListFieldProperty>(column, "LookupListFields").get()),
            std::vector<String>{"OwnerID"});
  // The tree view names fields of the grid's dataset.
  std::vector<String> peopleFields;
  for (Integer i = 0; i < people->FieldCount(); ++i) peopleFields.push_back(people->Fields()->Fields(i)->FieldName());
  ASSERT_EQ(peopleFields.size(), 4u);
  for (const char* property : {"KeyFields", "ParentFields", "ColumnNames"})
    EXPECT_EQ(Values(EditorOf<TVnDBGridFieldNameProperty>(grid->TreeView(), property).get()), peopleFields)
        << property;
}

TEST_F(GridPropEditorsTest, DataColumnListsTheGridsFieldColumnsOnlyWithAGrid) {
  // A standalone column editor with no grid set, so its DataColumn list is empty.
  auto* editor = TVnDBColumn::Create(form);
  editor->SetParent(form);
  auto dataColumn = EditorOf<TVnDBGridColumnNameProperty>(editor, "DataColumn");
  EXPECT_TRUE(Values(dataColumn.get()).empty());
  editor->SetDBGrid(grid);
  // The grid now has four columns. The one without a field is skipped, so three names remain, and
  // the first is column 0's display name.
  grid->Columns()->Add();  // no field: not listed
  const auto values = Values(dataColumn.get());
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], grid->Columns()->GetColumn(0)->DisplayName());
}

// Four title images and 27 indicator frames. The list is "0" to "3" for the images, then "-1" for
// no image, then "-2" to "-28" for the frames: 4 + 1 + 27 = 32 entries.
TEST_F(GridPropEditorsTest, ImageIndexesListImagesThenIndicatorFrames) {
  auto* images = TCustomImageList::Create(form);
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(16, 16);
  for (Integer i = 0; i < 4; ++i) images->Add(bitmap.get(), nullptr);
  grid->SetTitleImages(images);
  auto filler = EditorOf<TVnDBGridImageIndexProperty>(grid, "FillerIndex");
  const auto values = Values(filler.get());
  ASSERT_EQ(grid->GetIndicators()->Count(), 27);
  ASSERT_EQ(values.size(), 4u + 28u);
  EXPECT_EQ(values[0], "0");
  EXPECT_EQ(values[3], "3");
  EXPECT_EQ(values[4], "-1");
  EXPECT_EQ(values.back(), "-28");

  // A column title uses the same image list but lists no indicator frames, so only the four images
  // appear.
  auto titleImage = EditorOf<TVnDBGridImageIndexProperty>(grid->Columns()->GetColumn(0)->Title(), "ImageIndex");
  EXPECT_EQ(Values(titleImage.get()).size(), 4u);
  // The totals have no image list, so the list is empty.
  auto totalImage = EditorOf<TVnDBGridImageIndexProperty>(grid->Columns()->GetColumn(0)->TotalValues()->Add(), "ImageIndex");
  EXPECT_TRUE(Values(totalImage.get()).empty()) << "the totals have no image list";
}

TEST_F(GridPropEditorsTest, ListTextsLineUpBesideImagesAndIndicatorFrames) {
  auto* images = TCustomImageList::Create(form);
  images->SetSize(16, 16);
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(16, 16);
  images->Add(bitmap.get(), nullptr);
  grid->SetTitleImages(images);
  auto filler = EditorOf<TVnDBGridImageIndexProperty>(grid, "FillerIndex");
  const Integer indicatorWidth = grid->GetIndicators()->Width();
  Owned<TBitmap> target(TBitmap::Create());
  target->SetSize(200, 40);
  // Row left is 10. Each case checks where the text starts after the image box is painted.
  const TRect row(10, 0, 190, 24);
  struct Case {
    const char* value;
    bool listMode;
    Integer textLeft;
  };
  // For image "0": 10 + 16 wide + 4 gap + 4 margin = 34. Indicator frames and "-1" skip the gap,
  // giving 10 + indicator width + 4. Image "5" does not exist and is not drawn in list mode, so
  // the text stays at 10.
  const Case cases[] = {
      {"0", true, 10 + 16 + 4 + 4},               // an image: its width, the gap and a margin
      {"-2", true, 10 + indicatorWidth + 4},      // an indicator frame: no gap
      {"-1", true, 10 + indicatorWidth + 4},      // no image, but lined up with the others
      {"5", false, 10},                           // no such image, not in the list: the text stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(filler->PaintImageBox(c.value, target->Canvas(), row, false, c.listMode).Left, c.textLeft) << c.value;
  // At 8 pixels high the row cannot fit a 16-pixel image, so the rectangle comes back unchanged.
  EXPECT_EQ(filler->PaintImageBox("0", target->Canvas(), TRect(0, 0, 100, 8), false, true), TRect(0, 0, 100, 8))
      << "a row lower than the images draws nothing";
  Integer height = 10;
  // Height becomes the taller of the image and the indicator, plus 4. It is not added to the 10
  // passed in.
  filler->ListMeasureHeight("0", target->Canvas(), height);
  EXPECT_EQ(height, std::max(16, grid->GetIndicators()->Height()) + 4);
  Integer width = 30;
  // Width grows from 30 by the wider of the image and the indicator, plus 4.
  filler->ListMeasureWidth("0", target->Canvas(), width);
  EXPECT_EQ(width, 30 + std::max(16, indicatorWidth) + 4);
}

TEST_F(GridPropEditorsTest, SmallImagesAreDrawnAloneAndLargeOnesBesideTheText) {
  auto* images = TCustomImageList::Create(form);
  auto titleImage = EditorOf<TVnDBGridImageIndexProperty>(grid->Columns()->GetColumn(0)->Title(), "ImageIndex");
  Owned<TBitmap> target(TBitmap::Create());
  target->SetSize(200, 40);
  TCanvas* canvas = target->Canvas();
  grid->SetTitleImages(images);
  // Each round refills the list with one red image of the given size and points the title at it.
  for (Integer size : {16, 24}) {
    images->Clear();
    images->SetSize(size, size);
    Owned<TBitmap> bitmap(TBitmap::Create());
    bitmap->SetSize(size, size);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(TRect(0, 0, size, size));
    images->Add(bitmap.get(), nullptr);
    grid->Columns()->GetColumn(0)->Title()->SetImageIndex(0);
    const TRect cell(0, 0, 150, 30);
    const TRect valueRect = titleImage->PropDrawValueRect(cell);
    canvas->Brush()->SetColor(clWhite);
    // The canvas is cleared to white first, so the checks see only what PropDrawValue painted.
    canvas->FillRect(TRect(0, 0, 200, 40));
    titleImage->PropDrawValue(canvas, cell, true);
    if (size == 16) {
      // At 16 pixels the value box is the image width plus 4, which gives 20, and a pixel inside
      // it is red.
      EXPECT_EQ(valueRect, TRect(0, 0, 20, 30)) << "the image alone in a box of its width";
      EXPECT_EQ(canvas->Pixels(6, 15), clRed);
    } else {
      // At 24 pixels the whole cell is the value rectangle. The selected flag makes a focus
      // rectangle mark the corner.
      EXPECT_EQ(valueRect, cell) << "large images leave the cell to the text";
      EXPECT_NE(canvas->Pixels(0, 0), clWhite) << "the focus rectangle marks the selected row";
    }
  }
}

TEST_F(GridPropEditorsTest, GridColoursKnowTheirDefaultsAndWhereNoneMeansNoColour) {
  struct Case {
    TPersistent* instance;
    const char* property;
    TColor expected;
    bool specialNone;
  };
  // Each case pairs a colour property with the default its editor reports, and with whether the
  // editor treats none as no colour. FixedColor and the search PanelColor use plain defaults
  // without that none meaning.
  const Case cases[] = {
      {grid, "DataColLineColor", grid->DefaultDataLineColor(), true},
      {grid, "EditorColor", grid->DefaultEditorColor(), true},
      {grid, "SelectionColor", grid->DefaultSelectionColor(), true},
      {grid, "StripeColor", grid->DefaultStripeColor(), true},
      {grid, "FixedColor", clDefault, false},
      {grid->Search(), "Color", grid->Search()->DefaultColor(), true},
      {grid->Search(), "PanelColor", clBtnFace, false},
      {grid->Totals(), "SelectedColor", grid->Totals()->DefaultSelectedColor(), true},
      {grid->Columns()->GetColumn(0), "TransparentColor", clDefault, true},
  };
  for (const Case& c : cases) {
    auto editor = EditorOf<TVnDBGridColorProperty>(c.instance, c.property);
    EXPECT_EQ(editor->GetDefaultColor(), c.expected) << c.property;
    EXPECT_EQ(editor->SpecialNoneColor(), c.specialNone) << c.property;
  }
}

// ---- Formats -------------------------------------------------------------------------------------

std::vector<String> Headers(const std::vector<String>& entries) {
  // Keeps group headers in order, repeats included: the entries that open with the marker followed
  // by five dashes.
  std::vector<String> headers;
  for (const String& e : entries)
    if (e.starts_with(cNbsp + "-----")) headers.push_back(e);
  return headers;
}

TEST_F(GridPropEditorsTest, FormatGroupsFollowTheTotalsSampleValue) {
  TVnColumnTotalValue* total = grid->Columns()->GetColumn(2)->TotalValues()->Add();
  auto format = EditorOf<TVnDBGridFormatValueProperty>(total, "Format");
  // A header reads marker, dashes and space, marker, then the group name up to the next marker. So
  // the name runs from header.size() to that marker.
  const String header = cNbsp + "----- " + cNbsp;
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<String> groups;
  };
  // With no value, every group header is listed, once per header. A Boolean keeps its one group,
  // an integer its three Ordinal headers, and text its String header. FormatAsFloat overrides the
  // Boolean value and shows the four Float headers.
  const Case cases[] = {
      {"unassigned", [&] { total->SetValue(Variant()); },
       {"Boolean", "DateTime", "DateTime", "Ordinal", "Ordinal", "Ordinal", "Float", "Float", "Float", "Float", "String"}},
      {"boolean", [&] { total->SetValue(true); }, {"Boolean"}},
      {"integer", [&] { total->SetValue(7); }, {"Ordinal", "Ordinal", "Ordinal"}},
      {"text", [&] { total->SetValue("x"); }, {"String"}},
      {"as float", [&] { total->SetValue(true); total->SetFormatAsFloat(true); }, {"Float", "Float", "Float", "Float"}},
  };
  for (const Case& c : cases) {
    // Each case sets the total's value before the editor lists its entries again.
    c.set();
    std::vector<String> groups;
    for (const String& h : Headers(Values(format.get())))
      groups.push_back(h.substr(header.size(), h.find(cNbsp, header.size()) - header.size()));
    EXPECT_EQ(groups, c.groups) << c.what;
  }
}

TEST_F(GridPropEditorsTest, ChosenEntriesAreStoredAsTheirBareFormat) {
  TVnColumnTotalValue* total = grid->Columns()->GetColumn(2)->TotalValues()->Add();
  auto format = EditorOf<TVnDBGridFormatValueProperty>(total, "Format");
  const auto entries = Values(format.get());
  auto entryLabelled = [&](const String& label) {
    for (const String& e : entries)
      if (e.ends_with(label)) return e;
    return String();
  };
  // Entries are marker, format padded with spaces, marker, label. The lookup matches on the label
  // end alone.
  EXPECT_EQ(entryLabelled("Decimal   (1000)"), cNbsp + "%d    " + cNbsp + "Decimal   (1000)");
  EXPECT_EQ(entryLabelled("String (Text)"), cNbsp + "%s   " + cNbsp + "String (Text)");
  struct Case {
    String text;
    String stored;
  };
  // A header stores an empty format. A listed entry stores only its format part. Text that does
  // not open with the marker is stored as typed, even when it contains a marker further on.
  const Case cases[] = {
      {entries[0], ""},                                   // a group header
      {entryLabelled("(True)"), "%True;False%"},
      {cNbsp + "%11n%%" + " " + cNbsp + "Percent (whatever)", "%11n%%"},
      {"%.2n", "%.2n"},                                   // typed by hand
      {"%.2n" + cNbsp + "EUR", "%.2n" + cNbsp + "EUR"},   // typed, with a no-break space
  };
  for (const Case& c : cases) {
    format->SetValue(c.text);
    EXPECT_EQ(total->Format(), c.stored) << c.text;
  }
  // The last percent entry: its label shows a 12-wide example, its format is 11 wide.
  const auto percent = std::find_if(entries.begin(), entries.end(),
                                    [](const String& e) { return e.starts_with(cNbsp + "%11n%%"); });
  ASSERT_NE(percent, entries.end());
  EXPECT_NE(percent->find("Percent ("), String::npos);
  format->SetValue(*percent);
  EXPECT_EQ(total->Format(), "%11n%%");
}

TEST_F(GridPropEditorsTest, PickTextFormatsShowTheirExamples) {
  TVnColumn* column = grid->Columns()->GetColumn(1);
  auto pick = EditorOf<TVnDBGridPickTextFormatProperty>(column, "PickTextFormat");
  const auto entries = Values(pick.get());
  // Eight entries. In the examples %0 is the name, %1 the abbreviation and %2 a two-wide number.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[0], cNbsp + "%0:s - %1:s    " + cNbsp + " e.g.   Kansas - KA");
  EXPECT_EQ(entries[6], cNbsp + "%2:2d. %0:s (%1:s) " + cNbsp + " e.g.   18. Kansas (KA)");
  // Choosing an entry stores its bare format. Hand-typed text such as "%1:s" is stored as it is.
  pick->SetValue(entries[3]);
  EXPECT_EQ(column->PickTextFormat(), "%1:s - %0:s");
  pick->SetValue("%1:s");
  EXPECT_EQ(column->PickTextFormat(), "%1:s");
}

}  // namespace
}  // namespace designtest
