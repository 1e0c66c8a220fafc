// The data-list and pick-list hosts as users meet them: a grid column or a stand-alone editor
// drops its list down on the stored value, the user ticks or picks by keys and mouse, and OK,
// Cancel or the automatic apply decide what lands in the dataset.
#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Hints.h"
#include "tests/editors/DataListTestFixture.h"

namespace datalisttest {

TEST_F(CheckListHostTest, LookupColumnTicksTheStoredKeysAndWritesTheChoiceSortedOnOK) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  EXPECT_TRUE(list->MultiSelectList());
  EXPECT_FALSE(list->AutoApplyList);
  EXPECT_TRUE(list->OKButton()->Visible());
  EXPECT_EQ(list->ListFields(), "Code;Name");
  EXPECT_EQ(list->ListTitles(), "Code;Name");
  EXPECT_TRUE(list->Options().Contains(dgTitles));
  EXPECT_EQ(Ticked(host), (std::vector<String>{"green", "red"}));
  Toggle(host, "blue");
  EXPECT_EQ(Field("Tags"), "green,red");  // nothing written before OK
  Input.Click(list->OKButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,green,red");
  EXPECT_TRUE(messages.empty());
}

TEST_F(CheckListHostTest, CancelWritesNothingButKeepsTheDraggedWidths) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  Toggle(host, "blue");
  list->Columns()->GetColumn(1)->SetWidthBase(61);
  Input.Click(list->CancelButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "green,red");
  EXPECT_EQ(tagColumn->LookupListWidths().substr(0, 3), "61;");
}

TEST_F(CheckListHostTest, UntickingEveryRowWritesTheEmptyText) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  Toggle(host, "green");
  Toggle(host, "red");
  EXPECT_TRUE(Ticked(host).empty());
  Input.Click(host->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "");
}

TEST_F(CheckListHostTest, AutoApplyWritesEveryTickAndTheListStaysOpen) {
  tagColumn->SwitchListOptions({loAutoApplyList}, true);
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->PopupList()->OKButton()->Visible());
  Toggle(host, "blue");
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,green,red");
  Toggle(host, "red");
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,green");
  EXPECT_TRUE(host->ListVisible());
  EXPECT_EQ(Ticked(host), (std::vector<String>{"blue", "green"}));
}

TEST_F(CheckListHostTest, KeysThatDifferInLetterCaseStayApart) {
  StoreOrder("Tags", "RED");
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(Ticked(host), (std::vector<String>{"RED"}));
  Toggle(host, "red");
  EXPECT_EQ(Ticked(host), (std::vector<String>{"red", "RED"}));
  Input.Click(host->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "RED,red");
}

// "RED,blue,green,red" needs 18 characters; the field holds 16: the choice is refused with a
// message, and the field keeps its value, with OK as with the automatic apply (whose ticks go
// back to the stored keys).
TEST_F(CheckListHostTest, AChoiceThatDoesNotFitIsRefusedWithAMessage) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  Toggle(host, "blue");
  Toggle(host, "RED");
  Input.Click(host->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "green,red");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("18 characters"), String::npos);
  EXPECT_NE(messages[0].find("at most 16"), String::npos);

  grid->HideEditor();
  tagColumn->SwitchListOptions({loAutoApplyList}, true);
  host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  Toggle(host, "blue");
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,green,red");
  Toggle(host, "RED");
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,green,red");
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(Ticked(host), (std::vector<String>{"blue", "green", "red"}));
  EXPECT_TRUE(host->ListVisible());
}

TEST_F(CheckListHostTest, PickListShowsTheTextsAndWritesTheChosenValue) {
  auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  EXPECT_FALSE(list->MultiSelectList());
  EXPECT_FALSE(list->Options().Contains(dgTitles));
  EXPECT_EQ(list->ListFields(), "Item");
  EXPECT_EQ(host->ListData()->RecordCount(), 4);
  EXPECT_EQ(VarToStr(list->KeyValue()), "M");
  EXPECT_EQ(host->ListData()->FieldByName("Item")->AsString(), "Medium");
  EXPECT_EQ(host->ListData()->FieldByName("Item")->Size(), 11);  // "Extra large"
  EXPECT_EQ(host->ListData()->FieldByName("Key")->Size(), 2);    // "XL"
  Input.Click(list, CellPoint(list, 1, 2));
  Pump();
  EXPECT_FALSE(ListOpen());  // the host is freed once closed
  EXPECT_EQ(Field("Size"), "L");
}

// With loShowImages a pick list shows the column's images in the margin beside its texts, the
// index as the grid's image event gives it; without the option the margin stays empty.
TEST_F(CheckListHostTest, PickListShowsTheColumnsImagesBesideTheTextsAndAClickOnOneChoosesItsRow) {
  auto* images = TImageList::Create(form);
  images->SetSize(8, 8);
  vcltest::Owned<TBitmap> strip(TBitmap::Create());
  strip->SetSize(16, 8);
  strip->Canvas()->Brush()->SetColor(clLime);
  strip->Canvas()->FillRect(TRect(0, 0, 8, 8));
  strip->Canvas()->Brush()->SetColor(clBlue);
  strip->Canvas()->FillRect(TRect(8, 0, 16, 8));
  images->AddMasked(strip.get(), clOlive);
  sizeColumn->SetImages(images);
  sizeColumn->SetImageMargin(12);
  // Each size its own picture: small ones lime, the others blue.
  grid->OnCalcImageIndex = [](TObject*, TVnColumn* column, Integer& index) {
    const String key = column && column->Field() ? column->Field()->AsString() : String();
    index = key == "S" || key == "Small" ? 0 : 1;
  };
  auto marginPixels = [&](TVnDBPopupDataList* list, Integer row) {
    const TRect r = list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + row);
    std::vector<TColorRef> pixels;
    for (Integer x = r.Left; x < r.Left + 12; ++x)
      pixels.push_back(Desktop().PixelAt(list->ClientToScreen(TPoint(x, (r.Top + r.Bottom) / 2))));
    return pixels;
  };
  auto shows = [](const std::vector<TColorRef>& pixels, TColor color) {
    return std::find(pixels.begin(), pixels.end(), ColorToRGB(color)) != pixels.end();
  };
  for (bool showImages : {true, false}) {
    SCOPED_TRACE(showImages ? "with loShowImages" : "without");
    sizeColumn->SetListOptions(showImages ? sizeColumn->ListOptions() + loShowImages
                                          : sizeColumn->ListOptions() - loShowImages);
    auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
    ASSERT_NE(host, nullptr);
    TVnDBPopupDataList* list = host->PopupList();
    list->Repaint();
    Pump();
    TVnColumn* shown = list->Columns()->GetColumn(1);
    EXPECT_EQ(shown->Images(), showImages ? images : nullptr);
    EXPECT_EQ(shown->ImageMargin(), showImages ? 12 : 0);
    EXPECT_EQ(shows(marginPixels(list, 0), clLime), showImages) << "Small";
    EXPECT_EQ(shows(marginPixels(list, 1), clBlue), showImages) << "Medium";
    EXPECT_FALSE(shows(marginPixels(list, 1), clLime));
    Input.Key(VK_ESCAPE);
    Pump();
  }
  // A click on a row's picture chooses the row as a click on its text does.
  sizeColumn->SetListOptions(sizeColumn->ListOptions() + loShowImages);
  auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  const TRect large = list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + 2);
  Input.Click(list, TPoint(large.Left + 6, (large.Top + large.Bottom) / 2));
  Pump();
  EXPECT_FALSE(ListOpen());
  grid->HideEditor();
  EXPECT_EQ(Field("Size"), "L");
}

TEST_F(CheckListHostTest, PickListKeysChooseAndEscapeKeepsTheValue) {
  sizeColumn->PickText()->SetText("Small\nMedium\nLarge\n");  // fewer texts than values
  auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->ListData()->RecordCount(), 3);
  Input.Key(VK_DOWN);
  Pump();
  EXPECT_EQ(VarToStr(host->PopupList()->KeyValue()), "L");
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Field("Size"), "M");
  host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  Input.Key(VK_UP);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(Field("Size"), "S");
}

TEST_F(CheckListHostTest, MultiSelectPickListKeepsThePickOrderAndTitlesSelectAll) {
  sizeColumn->SetListOptions({loMultiSelectList});
  StoreOrder("Size", "L,S");
  auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  EXPECT_TRUE(list->Options().Contains(dgTitles));
  EXPECT_EQ(Ticked(host), (std::vector<String>{"S", "L"}));
  EXPECT_EQ(list->ListTitles(), SClearAllCaption);
  Toggle(host, "M");
  Input.Click(list->OKButton());
  Pump();
  EXPECT_EQ(Field("Size"), "S,M,L");

  host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  list = host->PopupList();
  TVnColumn* owner = nullptr;
  const TRect title = list->CalcTitleRect(list->Columns()->GetColumn(1), 0, owner);
  Input.Click(list, TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2));  // Clear All
  Pump();
  EXPECT_TRUE(Ticked(host).empty());
  EXPECT_EQ(list->ListTitles(), SSelectAllCaption);
  TClock::Advance(1000);  // a second click, not a double click
  Input.Click(list, TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2));  // Select All
  Pump();
  EXPECT_EQ(Ticked(host).size(), 4u);
  Input.Click(list->OKButton());
  Pump();
  EXPECT_EQ(Field("Size"), "S,M,L,XL");
}

// Space ticks the row, unless it follows a search key within the pause.
TEST_F(CheckListHostTest, SpaceExtendsARecentSearchAndTicksOtherwise) {
  sizeColumn->SetListOptions({loMultiSelectList});
  auto* host = OpenList<TVnDBGridPickList>(sizeColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  EXPECT_EQ(Ticked(host), (std::vector<String>{"M"}));
  for (Char c : std::u32string(U"extra ")) list->KeyPress(c);
  EXPECT_EQ(list->SearchText, "extra ");
  EXPECT_EQ(host->ListData()->FieldByName("Item")->AsString(), "Extra large");
  EXPECT_EQ(Ticked(host), (std::vector<String>{"M"}));
  TClock::Advance(TVnDBPopupDataList::SearchPause + 1);
  Char key = U' ';
  list->KeyPress(key);
  EXPECT_EQ(Ticked(host), (std::vector<String>{"M", "XL"}));
}

TEST_F(CheckListHostTest, ClickingTheCheckBoxColumnTicksARow) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  Input.Click(list, CellPoint(list, 0, 0));  // blue
  Pump();
  EXPECT_EQ(Ticked(host), (std::vector<String>{"blue", "green", "red"}));
  EXPECT_TRUE(host->ListVisible());  // a click in a check list does not close it
}

TEST_F(CheckListHostTest, SingleLookupOpensOnTheKeyAndAClickChoosesARow) {
  // Without multi-selection the Tags field holds one key.
  tagColumn->SetListOptions({loShowLookupListTitles});
  StoreOrder("Tags", "red");
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  EXPECT_FALSE(list->MultiSelectList());
  EXPECT_EQ(VarToStr(list->KeyValue()), "red");
  EXPECT_EQ(list->DataColumnCount(), 2);
  Input.Click(list, CellPoint(list, 2, 1));  // green
  Pump();
  EXPECT_FALSE(ListOpen());  // the host is freed once closed
  EXPECT_EQ(Field("Tags"), "green");
}

// A new record's lookup opens with no row chosen, not on the row of the record the user came
// from; Enter then writes nothing, and a row the user goes to is the one written.
TEST_F(CheckListHostTest, ANewRecordsLookupOpensWithNoRowChosen) {
  tagColumn->SetListOptions({loShowLookupListTitles});
  StoreOrder("Tags", "red");
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(VarToStr(host->PopupList()->KeyValue()), "red");
  Input.Key(VK_ESCAPE);
  Input.Key(VK_ESCAPE);
  Pump();
  grid->SetFocus();
  orders->Append();
  orders->FieldByName("ID")->SetAsInteger(2);
  Pump();

  struct TCase {
    const char* Name;
    std::vector<Word> Keys;  // pressed in the open list before Enter
    String Written;
  };
  const TCase cases[] = {{"Enter alone", {}, "<null>"}, {"Down, then Enter", {VK_DOWN}, "blue"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (orders->State() != dsInsert) {
      orders->Delete();
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(2);
      Pump();
    }
    host = OpenList<TVnDBGridDataList>(tagColumn);
    ASSERT_NE(host, nullptr);
    TVnDBPopupDataList* list = host->PopupList();
    EXPECT_FALSE(list->RowChosen());
    EXPECT_TRUE(VarIsNull(list->KeyValue()));
    EXPECT_EQ(tags->FieldByName("Code")->AsString(), "blue") << "the list starts at its first row";
    EXPECT_EQ(list->SelectRowColor(), clNone) << "a row is highlighted";
    for (Word key : c.Keys) Input.Key(key);
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(ListOpen());
    const TField* tagsField = orders->FieldByName("Tags");
    EXPECT_EQ(tagsField->IsNull() ? String("<null>") : tagsField->AsString(), c.Written);
  }
}

TEST_F(CheckListHostTest, AClosedLookupDataSetIsClosedAgain) {
  tags->Close();
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(tags->Active());
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(tags->Active());
}

// ---- Stand-alone editors ----

class EditorCheckListHostTest : public CheckListHostTest {
 protected:
  void SetUp() override {
    CheckListHostTest::SetUp();
    editor = VnDBEditor::TVnDBEditor::Create(form);
    editor->SetBounds(20, 300, 160, 22);
    editor->SetParent(form);
    editor->OnListDropDown = [this](TObject*, TObject* list) { opened = list; };
    Pump();
  }
  template <class T>
  T* OpenEditorList() {
    editor->SetFocus();
    Pump();
    Input.Key(VK_DOWN, {ssAlt});
    Pump();
    return editor->GetListVisible() ? dynamic_cast<T*>(opened) : nullptr;
  }
  // The editor on the orders' Tags, looked up by Code in the tags.
  void BindTags() {
    editor->SetDataSource(source);
    editor->SetDataField("Tags");
    editor->SetLookupDataSet(tags);
    editor->SetLookupKeyField("Code");
    editor->SetLookupResultField("Code");
  }
  VnDBEditor::TVnDBEditor* editor = nullptr;
  TObject* opened = nullptr;
};

TEST_F(EditorCheckListHostTest, LookupEditorWritesTheTickedKeysIntoItsField) {
  BindTags();
  editor->SetLookupListFields("Code;Name");
  editor->SetListOptions({loMultiSelectList, loShowLookupListTitles});
  auto* host = OpenEditorList<TVnDBEditorDataList>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Editor(), editor);
  EXPECT_EQ(host->PopupList()->ParentEditor(), editor);
  EXPECT_EQ(host->PopupList()->DataColumnCount(), 2);
  EXPECT_EQ(Ticked(host), (std::vector<String>{"green", "red"}));
  Toggle(host, "green");
  Toggle(host, "blue");
  Input.Click(host->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(Field("Tags"), "blue,red");
  EXPECT_EQ(editor->LookupListFields(), "Code;Name");
}

TEST_F(EditorCheckListHostTest, EditorWithoutDataSourceKeepsTheChosenPickValues) {
  editor->PickList()->SetText("S\nM\nL\n");
  editor->SetListOptions({loMultiSelectList});
  auto* host = OpenEditorList<TVnDBEditorPickList>();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(Ticked(host).empty());
  Toggle(host, "L");
  Toggle(host, "S");
  Input.Click(host->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(editor->Text(), "S,L");
  host = OpenEditorList<TVnDBEditorPickList>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(Ticked(host), (std::vector<String>{"S", "L"}));
}

TEST_F(EditorCheckListHostTest, SingleValuePickListOfAnEditorChoosesByKeys) {
  editor->SetDataSource(source);
  editor->SetDataField("Size");
  editor->PickList()->SetText("S\nM\nL\n");
  auto* host = OpenEditorList<TVnDBEditorPickList>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(VarToStr(host->PopupList()->KeyValue()), "M");
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(editor->Text(), "L");
}

// Typing into the open list of a lookup editor chooses the row the typed name leads to, on a
// new record (whose list opened with no row chosen) as on a stored one; Enter writes its key.
// A typed name that no row starts with chooses nothing.
TEST_F(EditorCheckListHostTest, ANameTypedIntoTheOpenListChoosesItsRow) {
  editor->SetDataSource(source);
  editor->SetDataField("Tags");
  editor->SetLookupDataSet(tags);
  editor->SetLookupKeyField("Code");
  editor->SetLookupResultField("Name");
  struct TCase {
    const char* Name;
    bool NewRecord;
    const char* Typed;
    String Written;
  };
  const TCase cases[] = {{"a stored record", false, "Red r", "red"},
                         {"a new record", true, "Red r", "red"},
                         {"a new record, a later row", true, "Sh", "RED"},
                         {"a new record, a name no row has", true, "Zz", "<null>"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (orders->State() == dsInsert) orders->Cancel();
    StoreOrder("Tags", "blue");
    if (c.NewRecord) {
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(2);
    }
    Pump();
    auto* host = OpenEditorList<TVnDBEditorDataList>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->PopupList()->RowChosen(), !c.NewRecord);
    Input.Type(c.Typed);
    Pump();
    TVnDBPopupDataList* list = host->PopupList();
    EXPECT_EQ(list->RowChosen(), c.Written != "<null>");
    EXPECT_EQ(list->SelectRowColor() != clNone, list->RowChosen()) << "the chosen row is highlighted";
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
    editor->UpdateRecord();
    const TField* tagsField = orders->FieldByName("Tags");
    const String written = tagsField->IsNull() ? String("<null>") : tagsField->AsString();
    EXPECT_EQ(written, c.Written);
  }
  orders->Cancel();
}

// The editor's list host takes the editor's direction: right to left when the editor reads
// right to left; an editor set right to left whose text does not (SuppressRTL) still lays out a
// list of several columns right to left, a list of one column left to right.
TEST_F(EditorCheckListHostTest, TheListHostTakesTheEditorsDirection) {
  BindTags();
  editor->SetListOptions({loShowLookupListTitles});
  struct Case {
    TBiDiMode mode;
    bool suppress;
    const char* fields;
    TBiDiMode host;
  } cases[] = {{bdLeftToRight, false, "Code;Name", bdLeftToRight},
               {bdRightToLeft, false, "Code", bdRightToLeft},
               {bdRightToLeft, false, "Code;Name", bdRightToLeft},
               {bdRightToLeft, true, "Code;Name", bdRightToLeft},
               {bdRightToLeft, true, "Code", bdLeftToRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.suppress ? " suppressed " : " ") + c.fields);
    editor->SetBiDiMode(c.mode);
    editor->SetSuppressRTL(c.suppress);
    editor->SetLookupListFields(c.fields);
    auto* host = OpenEditorList<TVnDBEditorDataList>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->BiDiMode(), c.host);
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

// The editor's list options decide what its list offers: a title row, ordering by title
// clicks, resizing and moving columns; the unit's ListMouseTracking decides hot tracking and
// the grid-mode scrolling that goes with it.
TEST_F(EditorCheckListHostTest, TheEditorsListOptionsDecideWhatItsListOffers) {
  BindTags();
  editor->SetLookupListFields("Code;Name");
  const bool savedTracking = ListMouseTracking;
  auto restore = Finally([savedTracking] { ListMouseTracking = savedTracking; });
  struct Case {
    TVnListOptions options;
    bool tracking;
  } cases[] = {{{}, false},
               {{loShowLookupListTitles}, true},
               {{loAllowChangeOrder}, false},
               {{loAllowColumnResize}, true},
               {{loAllowColumnMoving, loShowLookupListTitles}, false},
               {{loShowLookupListTitles, loAllowChangeOrder, loAllowColumnResize, loAllowColumnMoving}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "options " << c.options.ToMask32() << " tracking " << c.tracking);
    ListMouseTracking = c.tracking;
    editor->SetListOptions(c.options);
    auto* host = OpenEditorList<TVnDBEditorDataList>();
    ASSERT_NE(host, nullptr);
    TVnDBPopupDataList* list = host->PopupList();
    const bool titles = c.options.Contains(loShowLookupListTitles);
    const bool order = c.options.Contains(loAllowChangeOrder);
    const bool resize = c.options.Contains(loAllowColumnResize);
    EXPECT_EQ(list->Options().Contains(dgTitles), titles);
    EXPECT_EQ(list->GetTitleHeight() > 0, titles);
    for (TVnDBGridOption option : {dgTitleButtons, dgMarkerAutoToggle}) EXPECT_EQ(list->Options().Contains(option), order);
    for (TVnDBGridOptionEx option : {dgLoadCurrentOrder, dgAutoUpdateOrder})
      EXPECT_EQ(list->OptionsEx().Contains(option), order);
    for (TVnResizeOption option : {roColumnResize, roOptimalWidth, roDefaultWidth})
      EXPECT_EQ(list->ResizeOptions().Contains(option), resize);
    EXPECT_EQ(list->ResizeOptions().Contains(roColumnMoving), c.options.Contains(loAllowColumnMoving));
    EXPECT_EQ(list->OptionsExt().Contains(dgMouseTracking), c.tracking);
    EXPECT_EQ(list->OptionsExt().Contains(dgScrollGridMode), c.tracking);
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

}  // namespace datalisttest

namespace datalisttest {

// In a right-to-left grid a column whose own text reads left to right still lays a list of
// several columns out right to left: the host turns right to left, so the list's right edge
// meets the cell's. A list of one column follows the cell.
TEST_F(CheckListHostTest, AMultiColumnListInARightToLeftGridReadsRightToLeft) {
  grid->SetBiDiMode(bdRightToLeft);
  tagColumn->SetSuppressRTL(true);
  tagColumn->SetListOptions({loShowLookupListTitles});
  for (const char* fields : {"Code;Name", "Code"}) {
    SCOPED_TRACE(fields);
    tagColumn->SetLookupListFields(fields);
    auto* host = OpenList<TVnDBGridDataList>(tagColumn);
    ASSERT_NE(host, nullptr);
    const bool several = host->PopupList()->DataColumnCount() > 1;
    EXPECT_EQ(several, String(fields) == "Code;Name");
    EXPECT_EQ(host->BiDiMode(), several ? bdRightToLeft : bdLeftToRight);
    if (several) {
      const TPoint hostRight = host->Parent()->ClientToScreen(TPoint(host->Left() + host->Width(), 0));
      EXPECT_EQ(host->PopupList()->BoundsRect().Right, hostRight.X);
    }
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

}  // namespace datalisttest

namespace datalisttest {

// The lookup list looks like the grid it drops down from: its grid lines, its scroll bars and
// the custom hint the grid shows (its own, or its form's that it follows).
TEST_F(CheckListHostTest, TheLookupListTakesTheGridsLinesScrollBarsAndCustomHint) {
  auto* gridHint = TCustomHint::Create(form);
  auto* formHint = TCustomHint::Create(form);
  form->SetCustomHint(formHint);
  struct Case {
    Integer lineWidth;
    TColor scrollColor;
    TScrollBarStyle scrollStyle;
    TScrollStyle thumbBar;
    bool winXP;
    TCustomHint* ownHint;
  } cases[] = {{1, clBtnHighlight, ssRegular, ssBoth, false, gridHint},
               {3, clYellow, ssFlat, ssVertical, true, nullptr},
               {2, clAqua, ssHotTrack, ssNone, false, gridHint}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line width " << c.lineWidth);
    grid->SetGridLineWidth(c.lineWidth);
    grid->ScrollProp()->SetColor(c.scrollColor);
    grid->ScrollProp()->SetStyle(c.scrollStyle);
    grid->ScrollProp()->SetThumbBar(c.thumbBar);
    grid->ScrollProp()->SetWinXPMode(c.winXP);
    grid->SetCustomHint(c.ownHint);
    grid->SetParentCustomHint(c.ownHint == nullptr);
    auto* host = OpenList<TVnDBGridDataList>(tagColumn);
    ASSERT_NE(host, nullptr);
    TVnDBPopupDataList* list = host->PopupList();
    EXPECT_EQ(list->GetGridLineWidth(), grid->GetGridLineWidth());
    EXPECT_EQ(list->ScrollProp()->Color(), c.scrollColor);
    EXPECT_EQ(list->ScrollProp()->Style(), c.scrollStyle);
    EXPECT_EQ(list->ScrollProp()->ThumbBar(), c.thumbBar);
    EXPECT_EQ(list->ScrollProp()->WinXPMode(), c.winXP);
    EXPECT_EQ(list->CustomHint(), c.ownHint ? c.ownHint : formHint);
    Input.Key(VK_ESCAPE);
    Pump();
    grid->HideEditor();
  }
}

// Loading ticks only from a check list with keys; saving without ticks writes the empty text.
TEST_F(CheckListHostTest, TheCheckListLoadsAndSavesOnlyWhatThereIs) {
  auto* host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  Toggle(host, "blue");
  host->CheckList()->Clear();
  host->LoadCheckList();  // nothing to load: the ticks stay
  EXPECT_EQ(Ticked(host), (std::vector<String>{"blue", "green", "red"}));
  host->CheckList()->Add("red");
  host->LoadCheckList();  // the keys decide the ticks
  EXPECT_EQ(Ticked(host), (std::vector<String>{"red"}));
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Field("Tags"), "green,red");

  host = OpenList<TVnDBGridDataList>(tagColumn);
  ASSERT_NE(host, nullptr);
  TVnDBPopupDataList* list = host->PopupList();
  ASSERT_EQ(list->SelectedRows()->Count(), 2);
  list->SelectedRows()->Clear();
  host->SaveCheckList();
  EXPECT_EQ(host->CheckList()->Count(), 0);
  EXPECT_EQ(orders->FieldByName("Tags")->AsString(), "");
  Input.Key(VK_ESCAPE);
  Pump();
}

// A value chosen in an editor's list reaches only an editor that can be modified, which then
// shows it with all of it selected; over a read-only field the editor keeps its text and its
// selection.
TEST_F(EditorCheckListHostTest, AChosenValueReachesOnlyAnEditorThatCanBeModified) {
  editor->SetDataSource(source);
  editor->SetDataField("Size");
  editor->PickList()->SetText("S\nM\nL\n");
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "modifiable");
    StoreOrder("Size", "M");
    orders->FieldByName("Size")->SetReadOnly(readOnly);
    auto* host = OpenEditorList<TVnDBEditorPickList>();
    ASSERT_NE(host, nullptr);
    editor->SetSelStart(1);
    editor->SetSelLength(0);
    Input.Key(VK_DOWN);
    editor->CloseUp(true);
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
    EXPECT_EQ(editor->Text(), readOnly ? "M" : "L");
    EXPECT_EQ(editor->SelLength(), readOnly ? 0 : 1);
    if (orders->State() != dsBrowse) orders->Cancel();
  }
  orders->FieldByName("Size")->SetReadOnly(false);
}

// Enter that closes the list leaves its character to the editor, which takes the chosen value
// into the field as Enter does; Escape's character goes with the list.
TEST_F(EditorCheckListHostTest, EnterClosingTheListKeepsItsCharacterEscapeDropsIt) {
  editor->SetDataSource(source);
  editor->SetDataField("Size");
  editor->PickList()->SetText("S\nM\nL\n");
  std::vector<Char> pressed;
  editor->OnKeyPress = [&pressed](TObject*, Char& key) { pressed.push_back(key); };
  struct Case {
    Word key;
    Char character;
    bool reaches;
    const char* field;
  } cases[] = {{VK_RETURN, 13, true, "L"}, {VK_ESCAPE, 27, false, "M"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StoreOrder("Size", "M");
    auto* host = OpenEditorList<TVnDBEditorPickList>();
    ASSERT_NE(host, nullptr);
    pressed.clear();
    Input.Key(VK_DOWN);
    Input.Key(c.key);
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), c.character) > 0, c.reaches);
    EXPECT_EQ(Field("Size"), c.field);  // not posted yet: the record's buffer
    if (orders->State() != dsBrowse) orders->Cancel();
  }
}

// The editor's list shows through the editor's custom hint.
TEST_F(EditorCheckListHostTest, TheEditorsListTakesItsCustomHint) {
  BindTags();
  auto* hint = TCustomHint::Create(form);
  editor->SetCustomHint(hint);
  auto* host = OpenEditorList<TVnDBEditorDataList>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->PopupList()->CustomHint(), hint);
  Input.Key(VK_ESCAPE);
  Pump();
}

}  // namespace datalisttest
