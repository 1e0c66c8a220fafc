// The data-list popup on its own: the columns, titles, widths and tree setting as texts, the
// buttons and footer strip of the OK/Cancel mode, the check-box column of the multi-select
// mode, and the mirrored buttons of a right-to-left popup.
#include "tests/editors/DataListTestFixture.h"

namespace datalisttest {

class DataListPopupTest : public CheckListHostTest {
 protected:
  void SetUp() override {
    CheckListHostTest::SetUp();
    host = static_cast<TVnDBGridDataList*>(
        TVnDBGridDropDownList::CreateGridList(TVnDBGridDataList::StaticClass(), edit, edit, nullptr));
    list = host->PopupList();
    ASSERT_NE(list, nullptr);
  }
  TVnDBGridDataList* host = nullptr;
  TVnDBPopupDataList* list = nullptr;
};

TEST_F(DataListPopupTest, StartsWithAHiddenSelectColumnOneDataColumnAndAutoApply) {
  ASSERT_EQ(list->Columns()->Count(), 2);
  TVnColumn* select = list->Columns()->GetColumn(0);
  EXPECT_TRUE(select->CheckBox());
  EXPECT_FALSE(select->Visible());
  EXPECT_EQ(select->WidthBase(), 22);
  EXPECT_EQ(list->Columns()->GetColumn(1)->WidthBase(), 157);
  EXPECT_TRUE(list->AutoApplyList);
  EXPECT_FALSE(list->OKButton()->Visible());
  EXPECT_FALSE(list->CancelButton()->Visible());
  EXPECT_FALSE(list->OptionsEx().Contains(dgTotalFooter));
  EXPECT_EQ(list->OKButton()->Caption(), "OK");
  EXPECT_EQ(list->CancelButton()->Caption(), "Cancel");
  EXPECT_FALSE(list->Options().Contains(dgEditing));
  EXPECT_FALSE(list->MultiSelectList());
}

TEST_F(DataListPopupTest, SwitchingAutoApplyOffShowsTheButtonsAndTheFooterStrip) {
  list->SetAutoApplyList(false);
  EXPECT_TRUE(list->OKButton()->Visible());
  EXPECT_TRUE(list->CancelButton()->Visible());
  EXPECT_TRUE(list->OptionsEx().Contains(dgTotalFooter));
  EXPECT_TRUE(list->OptionsEx().Contains(dgBlankRow));
  list->SetAutoApplyList(true);
  EXPECT_FALSE(list->OKButton()->Visible());
  EXPECT_FALSE(list->OptionsEx().Contains(dgTotalFooter));
}

TEST_F(DataListPopupTest, ListFieldsTitlesAndWidthsReadAndWriteAsTexts) {
  list->SetListFields("Code;Name;");
  EXPECT_EQ(list->DataColumnCount(), 3);
  EXPECT_EQ(list->Columns()->GetColumn(3)->FieldName(), "");
  list->SetListFields("Code;Name");
  EXPECT_EQ(list->DataColumnCount(), 2);
  EXPECT_EQ(list->ListFields(), "Code;Name");
  list->SetListFields("Code;Name;Code");
  list->SetListTitles("Key;Text");
  EXPECT_EQ(list->ListTitles(), "Key;Text;Code");  // the last keeps its field's name
  list->SetListWidths("30;40;50");
  list->SetListWidths("31;;51");  // an empty item keeps the width
  EXPECT_EQ(list->ListWidths(), "31;40;51");
  list->SetListWidths("x;42");  // so does one that is no number
  EXPECT_EQ(list->ListWidths(), "31;42;51");
  EXPECT_FALSE(list->Columns()->GetColumn(0)->Visible());
}

TEST_F(DataListPopupTest, TreeViewFieldNamesTheColumnThatDrawsTheTree) {
  list->SetListFields("Code;Name");
  EXPECT_EQ(list->TreeViewField(), "");
  list->SetTreeViewField("name;16;7;1");
  EXPECT_EQ(list->TreeViewField(), "Name;16;2;1");
  list->SetListFields("Code;Name");
  list->SetTreeViewField("Code;0;;");
  EXPECT_EQ(list->TreeViewField(), "Code;20;2;0");
}

TEST_F(DataListPopupTest, MultiSelectShowsTheCheckColumnAndSelectsSeveralRows) {
  list->SetMultiSelectList(true);
  EXPECT_TRUE(list->MultiSelectList());
  EXPECT_TRUE(list->Columns()->GetColumn(0)->Visible());
  EXPECT_TRUE(list->Options().Contains(dgMultiSelect));
  EXPECT_TRUE(list->Options().Contains(dgAutoUnselectOff));
  EXPECT_TRUE(list->CheckListBox());
  list->SetMultiSelectList(false);
  EXPECT_FALSE(list->Columns()->GetColumn(0)->Visible());
  EXPECT_FALSE(list->Options().Contains(dgMultiSelect));
}

TEST_F(DataListPopupTest, MirroringTheButtonsTwiceRestoresThem) {
  list->SetAutoApplyList(false);
  const Integer ok = list->OKButton()->Left(), cancel = list->CancelButton()->Left();
  const TAnchors anchors = list->OKButton()->Anchors();
  list->Perform(CM_BIDIMODECHANGED, 0, 0);
  EXPECT_EQ(list->OKButton()->Left(), list->ClientWidth() - cancel - list->CancelButton()->Width());
  EXPECT_EQ(list->CancelButton()->Left(), list->OKButton()->Left() + list->OKButton()->Width() + 5);
  EXPECT_NE(list->OKButton()->Anchors(), anchors);
  list->Perform(CM_BIDIMODECHANGED, 0, 0);
  EXPECT_EQ(list->OKButton()->Left(), ok);
  EXPECT_EQ(list->CancelButton()->Left(), cancel);
  EXPECT_EQ(list->OKButton()->Anchors(), anchors);
}

// A Null key or one no row has chooses no row: the list starts at its first row with none
// highlighted and KeyValue is Null, whatever row the list stood on before.
TEST_F(DataListPopupTest, KeyValueLocatesAndNullOrUnknownKeysChooseNoRow) {
  list->ListSource()->SetDataSet(tags);
  list->SetKeyFields("Code");
  list->SetListFields("Code;Name");
  list->SetKeyValue(Variant(String("red")));
  EXPECT_EQ(VarToStr(list->KeyValue()), "red");
  EXPECT_TRUE(list->RowChosen());
  const TColor highlight = list->SelectRowColor();
  for (const Variant& none : {Variant(String("purple")), Variant(Null()), Variant()}) {
    SCOPED_TRACE(VarToStr(none));
    list->SetKeyValue(Variant(String("red")));
    list->SetKeyValue(none);
    EXPECT_FALSE(list->RowChosen());
    EXPECT_TRUE(VarIsNull(list->KeyValue()));
    EXPECT_EQ(tags->FieldByName("Code")->AsString(), "blue") << "the list starts at its first row";
    EXPECT_EQ(list->SelectRowColor(), clNone) << "no row is highlighted";
  }
  // A key found again chooses its row and highlights it.
  list->SetKeyValue(Variant(String("RED")));
  EXPECT_TRUE(list->RowChosen());
  EXPECT_EQ(tags->FieldByName("Name")->AsString(), "Shouting red");
  EXPECT_EQ(list->SelectRowColor(), highlight);
}

// Columns without a width take the widest of their title and texts.
TEST_F(DataListPopupTest, CalcSizeFitsColumnsWithoutAWidthToTheirTexts) {
  list->ListSource()->SetDataSet(tags);
  list->SetListFields("Code;Name");
  list->SetListTitles("C;N");
  list->SetListWidths("0;200");
  list->CalcSize();
  const Integer code = list->Columns()->GetColumn(1)->WidthBase();
  EXPECT_EQ(list->Columns()->GetColumn(2)->WidthBase(), 200);
  EXPECT_EQ(code, list->Canvas()->TextWidth("green") + 5);
  EXPECT_GT(list->Constraints()->MinWidth(), 0);
}

}  // namespace datalisttest
