// The filter form as the user meets it: opened from the grid, answered by keys in its modal
// loop, restored from the column's saved state, and its values collected from the column.
#include "platform/db/DBConsts.h"
#include "tests/tools/FilterFormTestSupport.h"

namespace filterformtest {

TEST_F(FilterFormTest, OkAppliesTheFilterAndCancelChangesNothing) {
  TVnColumn* column = ColumnOf("Name");
  Integer steps = 0;
  {
    TModalScript script([&](TCustomForm* shown) {
      if (++steps > 1) return;
      auto* f = dynamic_cast<TVnDBGridFilterForm*>(shown);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->Caption(), "Select filter");
      EXPECT_EQ(f->TitleLabel()->Caption(), "Show the rows in which the field Name");
      EXPECT_TRUE(f->ValuesList1()->Focused());
      ChooseInList(f->ClauseList1(), "starts from");
      EXPECT_EQ(f->ClauseList1()->Text(), IntToStr(fcStartsFrom));
      TypeInto(f->ValuesList1(), "B");
      Input.Key(VK_RETURN);
    });
    ASSERT_TRUE(grid->DropDownForm(column, true));
  }
  Pump();  // the form releases itself
  EXPECT_EQ(column->FilterText(), "Name LIKE 'B%'");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{2}));
  EXPECT_EQ(column->FilterData()->Values("ClauseList1Text"), "3");
  EXPECT_EQ(column->FilterData()->Values("ValuesList1Text"), "B");

  steps = 0;
  {
    TModalScript script([&](TCustomForm* shown) {
      if (++steps > 1) return;
      auto* f = static_cast<TVnDBGridFilterForm*>(shown);
      TypeInto(f->ValuesList1(), "C");
      Input.Key(VK_ESCAPE);
    });
    ASSERT_TRUE(grid->DropDownForm(column, true));
  }
  Pump();
  EXPECT_EQ(column->FilterText(), "Name LIKE 'B%'");
  EXPECT_EQ(column->FilterData()->Values("ValuesList1Text"), "B");
}

// A value the field cannot take keeps the form open with the message; nothing is filtered.
TEST_F(FilterFormTest, AnInvalidValueKeepsTheFormOpen) {
  TVnColumn* column = ColumnOf("ID");
  std::vector<bool> visibleAtStep;
  {
    TModalScript script([&](TCustomForm* shown) {
      auto* f = static_cast<TVnDBGridFilterForm*>(shown);
      visibleAtStep.push_back(f->Visible());
      if (visibleAtStep.size() == 1) {
        ChooseInList(f->ClauseList1(), "is equal");
        TypeInto(f->ValuesList1(), "2 OR 1=1");
        Input.Key(VK_RETURN);
      } else if (visibleAtStep.size() == 2) {
        Input.Key(VK_ESCAPE);
      }
    });
    ASSERT_TRUE(grid->DropDownForm(column, true));
  }
  Pump();
  ASSERT_GE(visibleAtStep.size(), 2u);
  EXPECT_TRUE(visibleAtStep[1]);
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].Message, "Invalid filter value: 2 OR 1=1");
  EXPECT_EQ(column->FilterText(), "");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 2, 3}));
}

// The form's own texts carry no accelerators: Alt and a letter types nothing into the values box.
// Where a program gives its texts one, the controls answer it.
TEST_F(FilterFormTest, AltLettersTypeNothingAndTheAcceleratorsOfGivenTextsAreAnswered) {
  const String savedOr = VnDBFilter::SRadioButtonCaption2, savedNot = VnDBFilter::SNOTCheckBoxCaption;
  auto restore = Finally([&] {
    VnDBFilter::SRadioButtonCaption2 = savedOr;
    VnDBFilter::SNOTCheckBoxCaption = savedNot;
  });
  VnDBFilter::SRadioButtonCaption2 = "&OR";
  VnDBFilter::SNOTCheckBoxCaption = "&Reverse filter conditions";
  TVnColumn* column = ColumnOf("Name");
  Integer steps = 0;
  {
    TModalScript script([&](TCustomForm* shown) {
      if (++steps > 1) return;
      auto* f = static_cast<TVnDBGridFilterForm*>(shown);
      ChooseInList(f->ClauseList1(), "is equal");
      TypeInto(f->ValuesList1(), "Ann");
      Input.Key('A', {ssAlt});  // "AND" has none
      EXPECT_EQ(f->ValuesList1()->Text(), "Ann");
      EXPECT_TRUE(f->ValuesList1()->Focused());
      Input.Key('O', {ssAlt});
      EXPECT_TRUE(f->RadioButton2()->Checked());
      Input.Key('R', {ssAlt});
      EXPECT_TRUE(f->NOTCheckBox()->Checked());
      EXPECT_EQ(f->ValuesList1()->Text(), "Ann");
      Input.Key(VK_RETURN);
    });
    ASSERT_TRUE(grid->DropDownForm(column, true));
  }
  Pump();
  EXPECT_EQ(column->FilterData()->Values("RadioButton2Checked"), "1");
  EXPECT_EQ(column->FilterData()->Values("NOTCheckBoxChecked"), "1");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{2, 3}));
}

TEST_F(FilterFormTest, ReopeningRestoresTheSavedConditions) {
  TVnColumn* column = ColumnOf("Name");
  TVnDBGridFilterForm* f = MakeFilterForm("Name");
  EXPECT_EQ(f->ClauseList1()->Text(), IntToStr(fcContains)) << "a new form starts with the first clause";
  Fill(f, fcIsNotEqual, "Ann", fcIsOnTheList, "Bob,Cid");
  f->RadioButton2()->SetChecked(true);
  f->NOTCheckBox()->SetChecked(true);
  f->SaveFilterForm();
  f->Free();
  EXPECT_EQ(column->FilterText(), "NOT (Name <> 'Ann' OR Name IN ('Bob','Cid'))");

  f = MakeFilterForm("Name");
  EXPECT_EQ(f->ClauseList1()->Text(), IntToStr(fcIsNotEqual));
  EXPECT_EQ(f->ValuesList1()->Text(), "Ann");
  EXPECT_EQ(f->ClauseList2()->Text(), IntToStr(fcIsOnTheList));
  EXPECT_EQ(f->ValuesList2()->Text(), "Bob,Cid");
  EXPECT_TRUE(f->RadioButton2()->Checked());
  EXPECT_FALSE(f->RadioButton1()->Checked());
  EXPECT_TRUE(f->NOTCheckBox()->Checked());
  // The list clause makes its values list a multi-selection without a list button.
  EXPECT_TRUE(f->ValuesList2()->ListOptions().Contains(loMultiSelectList));
  f->Free();
}

// The values come from every record, also those the grid's filter hides, and the grid's
// filter is as it was afterwards.
TEST_F(FilterFormTest, ValuesComeFromAllRecordsAndTheGridsFilterStays) {
  ColumnOf("Price")->SetFilterText("Price > 2");
  ASSERT_EQ(VisibleIds(), (std::vector<int>{2, 3}));
  for (bool filtered : {true, false}) {
    grid->FilterGrid()->SetFiltered(filtered);
    TVnDBGridFilterForm* f = MakeFilterForm("Name");
    std::vector<String> items;
    TDataSet* values = f->FilterData();
    for (values->First(); !values->Eof(); values->Next()) items.push_back(values->FieldByName("Item")->AsString());
    EXPECT_EQ(items, (std::vector<String>{"Ann", "Bob", "Cid"}));
    f->Free();
    EXPECT_EQ(grid->FilterGrid()->Filtered(), filtered);
  }
  grid->FilterGrid()->SetFiltered(true);
  EXPECT_EQ(VisibleIds(), (std::vector<int>{2, 3}));
}

}  // namespace filterformtest
