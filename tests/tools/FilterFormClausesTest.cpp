// The filter form's conditions for each field type: the expression written to the column, the
// values refused, and the two conditions joined and reversed.
#include "platform/db/DBConsts.h"
#include "tests/tools/FilterFormTestSupport.h"

namespace filterformtest {

struct ClauseCase {
  const char* Field;
  Integer Clause;
  const char* Value;
  const char* Expected;  // nullptr: the value is refused
};

TEST_F(FilterFormTest, EachFieldTypeWritesItsValuesAsLiterals) {
  const ClauseCase cases[] = {
      {"Name", fcContains, "ab", "Name LIKE '%ab%'"},
      {"Name", fcStartsFrom, "ab", "Name LIKE 'ab%'"},
      {"Name", fcDoesNotEndWith, "ab", "NOT Name LIKE '%ab'"},
      {"Name", fcIsEqual, "O'Brien", "Name = 'O''Brien'"},
      // A quote cannot end the text early: the whole input stays the value.
      {"Name", fcContains, "x' OR Name LIKE '", "Name LIKE '%x'' OR Name LIKE ''%'"},
      {"Name", fcIsEqual, "x' OR '1'='1", "Name = 'x'' OR ''1''=''1'"},
      {"Name", fcIsOnTheList, "a, b ,c", "Name IN ('a','b','c')"},
      {"Name", fcIsNotOnTheList, "it's,b", "NOT Name IN ('it''s','b')"},
      {"Name", fcIsEmpty, "ignored", "Name IS NULL"},
      {"First Name", fcIsEqual, "Ann", "[First Name] = 'Ann'"},
      // Memos are quoted like strings.
      {"Notes", fcIsEqual, "it's", "Notes = 'it''s'"},
      {"Notes", fcIsGreaterThen, "x') OR (1=1", "Notes > 'x'') OR (1=1'"},
      {"Notes", fcContains, "t'", "Notes LIKE '%t''%'"},
      // Numbers are read and written back, nothing else.
      {"ID", fcIsEqual, "5", "ID = 5"},
      {"ID", fcIsLessThen, " -7 ", "ID < -7"},
      {"ID", fcIsOnTheList, "1, 2,3", "ID IN (1,2,3)"},
      {"ID", fcIsNotEmpty, "", "ID IS NOT NULL"},
      {"ID", fcIsEqual, "5 OR 1=1", nullptr},
      {"ID", fcIsOnTheList, "1,2) OR (1=1", nullptr},
      {"ID", fcIsEqual, "1.5", nullptr},
      {"Price", fcIsGreaterThen, "1.5", "Price > 1.5"},
      {"Price", fcIsLessThenOrEqual, "10", "Price <= 10"},
      {"Price", fcIsOnTheList, "1.5,2.5", "Price IN (1.5,2.5)"},
      {"Price", fcIsGreaterThen, "abc", nullptr},
      {"Price", fcIsEqual, "1 OR Price > 0", nullptr},
      // Dates are read by the locale and quoted.
      {"Created", fcIsGreaterThenOrEqual, "3/2/2024", "Created >= '3/2/2024'"},
      {"Created", fcIsEqual, "3/1/2024') OR (1=1", nullptr},
      {"Stamp", fcIsLessThen, "3/2/2024", "Stamp < '3/2/2024'"},
      // Booleans only as true or false.
      {"Active", fcIsEqual, "true", "Active = True"},
      {"Active", fcIsNotEqual, "FALSE", "Active <> False"},
      {"Active", fcIsEqual, "1", nullptr},
      {"Active", fcIsEqual, "true OR 1=1", nullptr},
  };
  for (const ClauseCase& c : cases) {
    SCOPED_TRACE(String(c.Field) + " " + IntToStr(c.Clause) + " " + c.Value);
    TVnColumn* column = ColumnOf(c.Field);
    column->SetFilterText("ID > 0");
    TVnDBGridFilterForm* f = MakeFilterForm(c.Field);
    Fill(f, c.Clause, c.Value);
    if (c.Expected) {
      f->SaveFilterForm();
      EXPECT_EQ(column->FilterText(), c.Expected);
    } else {
      try {
        f->SaveFilterForm();
        ADD_FAILURE() << "the value was taken: " << column->FilterText();
      } catch (const EDatabaseError& e) {
        EXPECT_NE(Pos("Invalid filter value", e.Message()), 0) << e.Message();
      }
      EXPECT_EQ(column->FilterText(), "ID > 0") << "a refused value leaves the filter as it was";
    }
    f->Free();
    column->SetFilterText(String());
    column->FilterData()->Clear();
  }
}

// The dataset really filters by what the form wrote, each column's condition joined.
TEST_F(FilterFormTest, TheGridFiltersItsDatasetByTheExpression) {
  TVnDBGridFilterForm* f = MakeFilterForm("Notes");
  Fill(f, fcIsEqual, "it's");
  f->SaveFilterForm();
  f->Free();
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1}));

  f = MakeFilterForm("Price");
  Fill(f, fcIsGreaterThenOrEqual, "1", fcIsLessThen, "10");
  f->SaveFilterForm();
  f->Free();
  EXPECT_EQ(ColumnOf("Price")->FilterText(), "Price >= 1 AND Price < 10");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1}));
  ColumnOf("Notes")->SetFilterText(String());
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 2}));
}

TEST_F(FilterFormTest, ConditionsJoinWithAndOrOrAndMayBeReversed) {
  TVnColumn* column = ColumnOf("Name");
  TVnDBGridFilterForm* f = MakeFilterForm("Name");
  Fill(f, fcStartsFrom, "a", fcEndsWith, "z");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "Name LIKE 'a%' AND Name LIKE '%z'");
  f->RadioButton2()->SetChecked(true);
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "Name LIKE 'a%' OR Name LIKE '%z'");
  f->NOTCheckBox()->SetChecked(true);
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "NOT (Name LIKE 'a%' OR Name LIKE '%z')");
  // A condition without its value drops out; with none left the form filter goes.
  Fill(f, fcStartsFrom, "", fcEndsWith, "b");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "NOT (Name LIKE '%b')");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 3}));
  column->FilterList()->Add("Ann");
  Fill(f, fcStartsFrom, "", fcNoFilter, "");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "");
  EXPECT_EQ(column->FilterData()->Count(), 0);
  EXPECT_EQ(column->FilterList()->Count(), 1) << "an empty form filter keeps the value list";
  f->Free();
}

// The numbers of the expression take the decimal separator the dataset's filter reads.
TEST_F(FilterFormTest, NumbersFollowTheLocaleAndTheDatasetsSeparator) {
  FormatSettings.DecimalSeparator = U',';
  TVnColumn* column = ColumnOf("Price");
  TVnDBGridFilterForm* f = MakeFilterForm("Price");
  Fill(f, fcIsGreaterThen, "1,5");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "Price > 1.5");
  Fill(f, fcIsOnTheList, "1,5 2,5");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "Price IN (1.5,2.5)");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 2}));
  // A dataset that reads the locale's separator gets it, with the list's commas spaced.
  grid->FilterGrid()->SetDecimalSeparator(true);
  data->SetFilterLocaleDecimalSeparator(true);
  Fill(f, fcIsOnTheList, "1,5, 2,5");
  f->SaveFilterForm();
  EXPECT_EQ(column->FilterText(), "Price IN (1,5, 2,5)");
  EXPECT_EQ(VisibleIds(), (std::vector<int>{1, 2}));
  f->Free();
}

TEST_F(FilterFormTest, EachFieldTypeOffersItsClauses) {
  auto offered = [&](const char* fieldName) {
    TVnDBGridFilterForm* f = MakeFilterForm(fieldName);
    const TVnDBGridFilterClauses clauses = f->FilterClauses();
    f->Free();
    return clauses;
  };
  EXPECT_EQ(offered("Name"), AllFilterClauses);
  EXPECT_EQ(offered("Active"), (TVnDBGridFilterClauses{fcNoFilter, fcIsEqual, fcIsNotEqual, fcIsEmpty, fcIsNotEmpty}));
  EXPECT_FALSE(offered("ID").Contains(fcContains));
  EXPECT_TRUE(offered("ID").Contains(fcIsOnTheList));
  EXPECT_TRUE(offered("Notes").Contains(fcContains));
  EXPECT_FALSE(offered("Notes").Contains(fcIsOnTheList));
  // The grid's clauses narrow what the form offers.
  grid->FilterGrid()->SwitchClauses({fcIsOnTheList, fcIsNotOnTheList}, false);
  EXPECT_FALSE(offered("Name").Contains(fcIsOnTheList));
}

}  // namespace filterformtest
