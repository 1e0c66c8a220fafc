// Closing with an amount typed but not yet saved: the close box and the tool menu's Close both
// ask, and the answer decides: Yes saves it, No drops it, Cancel goes back to it. A category
// renamed on the trees page is asked for alike.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "demo/showcase/TreePage.h"
#include "editors/VnDBDataEditors.h"
#include "platform/rtl/Registry.h"

namespace showcasetest {
namespace {

class ShowcaseClose : public ShowcaseFormRun {
 protected:
  void SetUp() override {
    UseMemoryRegistry();  // the tool menu asks the registry for a kept layout
    ShowcaseFormRun::SetUp();
  }
  // Types an amount where the user would: into the amount cell's editor (F2) or into the record
  // form's amount editor (Alt+A).
  void TypeAmount(bool inGrid, const String& text) {
    if (inGrid) {
      ClickCell("amount", 0);
      Input.Key(VK_F2);
    } else {
      Input.Key('A', {ssAlt});
      ASSERT_TRUE(form->GridPage()->RecordForm()->AmountEditor()->Focused());
    }
    Input.Key('A', {ssCtrl});
    Input.Type(text);
    Input.Pump();
  }
  // Closes as the user does: the close box (the window system asks the main form to close) or the
  // tool menu's Close.
  void CloseBy(bool closeBox) {
    if (closeBox) {
      form->Close();
      Input.Pump();
      return;
    }
    VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->CloseMenuItem()->Enabled());
    Input.Click(CenterOf(menu, menu->CloseMenuItem()));
    Input.Pump();
  }
};

TEST_F(ShowcaseClose, APendingAmountIsSavedDroppedOrKeptAsTheUserAnswers) {
  struct TCase {
    const char* name;
    bool closeBox, inGrid;
    Char answer;  // the accelerator pressed in the question: Yes, No, or Esc for Cancel
    bool saved, closed;
  };
  const TCase cases[] = {
      {"close box, cell, Yes", true, true, 'y', true, true},
      {"close box, cell, No", true, true, 'n', false, true},
      {"close box, record form, Cancel", true, false, 27, false, false},
      {"tool menu, record form, Yes", false, false, 'y', true, true},
      {"tool menu, cell, No", false, true, 'n', false, true},
      {"tool menu, cell, Cancel", false, true, 27, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!form) form = OpenForm();
    Settle();
    const Integer order = CurrentOrder();
    const String before = Stored("amount", order);
    TypeAmount(c.inGrid, "4321.5");
    ASSERT_EQ(Stored("amount", order), before);
    Integer questions = 0;
    String caption;
    {
      uitest::TFormModalScript script([&](TCustomForm* box) {
        ++questions;
        caption = box->Caption();
        if (c.answer == 27)
          Input.Key(VK_ESCAPE);
        else
          Input.Char(c.answer);
      });
      CloseBy(c.closeBox);
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(caption, "Confirm");
    EXPECT_EQ(Stored("amount", order), c.saved ? String("4321.5") : before);
    const bool closed = c.closeBox ? !form->Visible() : !Query()->Active();
    EXPECT_EQ(closed, c.closed);
    if (!c.closed) {
      // Back where the user was: the order still being edited, the typed text still there.
      EXPECT_EQ(Query()->State(), dsEdit);
      const String shown = c.inGrid ? Grid()->InplaceEditor()->Text()
                                    : form->GridPage()->RecordForm()->AmountEditor()->ShownText();
      EXPECT_DOUBLE_EQ(StrToFloat(shown), 4321.5);
      Input.Key(VK_ESCAPE);
      Input.Key(VK_ESCAPE);
    }
    vcl::Free(form);
    form = nullptr;
  }
}

// A category renamed in the trees page's grid and not yet saved (its editor open, or closed by
// Enter with the page left for the orders): the close box asks, on the trees page. Yes saves the
// name, or shows why the file refuses it and stays to correct it; No drops it; Cancel goes back
// to it. Nothing is saved or refused behind the user's back when the form goes.
TEST_F(ShowcaseClose, ARenamedCategoryIsSavedDroppedOrKeptAsTheUserAnswers) {
  struct TCase {
    const char* name;
    const char* typed;
    bool enterAndLeave;  // Enter, then the grid page; else the editor stays open
    Char answer;
    const char* stored;  // nullptr: the name as it was
    bool closed;
  };
  const TCase cases[] = {
      {"editor open, Yes", "Renamed", false, 'y', "Renamed", true},
      {"left for the orders, No", "Renamed again", true, 'n', nullptr, true},
      {"left for the orders, Cancel", "Renamed again", true, 27, nullptr, false},
      {"emptied, Yes: refused", "", false, 'y', nullptr, false},
  };
  auto storedName = [this](Integer id) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT name FROM categories WHERE id = ?");
    statement.BindInt64(1, id);
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!form) form = OpenForm();
    Input.Wait(1000);
    Input.Click(form->PageSwitcher()->Buttons(2));
    Input.Pump();
    VnDBGrids::TVnDBGrid* tree = form->TreePage()->CategoryGrid();
    TDataSet* categories = form->TreePage()->Categories();
    const TRect cell = tree->CellRect(tree->DataToRawColumn(tree->FindColumn("name", 0)->Index()), tree->TitleOffset() + 2);
    Input.Wait(1000);
    Input.Click(tree, TPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    Input.Pump();
    const Integer id = categories->FieldByName("id")->AsInteger();
    const String before = storedName(id);
    Input.Key(VK_F2);
    Input.Key('A', {ssCtrl});
    if (*c.typed) Input.Type(c.typed);
    else Input.Key(VK_DELETE);
    if (c.enterAndLeave) {
      Input.Key(VK_RETURN);
      Input.Wait(1000);
      Input.Click(form->PageSwitcher()->Buttons(0));
    }
    Input.Pump();
    std::vector<String> captions;
    bool onTheTrees = false;
    const size_t errorsBefore = Application->ShownExceptions().size();
    {
      uitest::TFormModalScript script([&](TCustomForm* box) {
        captions.push_back(box->Caption());
        if (captions.size() > 1) {  // the reason of a refusal
          Input.Key(VK_RETURN);
          return;
        }
        onTheTrees = form->ActivePage() == spTrees;
        if (c.answer == 27)
          Input.Key(VK_ESCAPE);
        else
          Input.Char(c.answer);
      });
      form->Close();
      Input.Pump();
    }
    ASSERT_FALSE(captions.empty()) << "nothing was asked";
    EXPECT_EQ(captions[0], "Confirm");
    EXPECT_TRUE(onTheTrees) << "asked away from the change";
    EXPECT_EQ(form->Visible(), !c.closed);
    EXPECT_EQ(storedName(id), c.stored ? String(c.stored) : before);
    const bool refused = !*c.typed && c.answer == 'y';
    EXPECT_EQ(Application->ShownExceptions().size() - errorsBefore, refused ? 1u : 0u);
    if (!c.closed) {
      EXPECT_EQ(form->ActivePage(), spTrees);
      EXPECT_TRUE(tree->Focused() || (tree->EditorMode() && tree->InplaceEditor()->Focused())) << "not back at the change";
      EXPECT_EQ(categories->State(), dsEdit) << "the change is still there to correct";
      categories->Cancel();
    }
    vcl::Free(form);
    form = nullptr;
    EXPECT_EQ(storedName(id), c.stored ? String(c.stored) : before) << "saved as the form went";
    EXPECT_EQ(Application->ShownExceptions().size() - errorsBefore, refused ? 1u : 0u) << "refused as the form went";
  }
}

// Without a change nothing is asked: the form closes, the menu's Close closes the orders.
TEST_F(ShowcaseClose, NothingIsAskedWithoutAChange) {
  uitest::TFormModalScript script([](TCustomForm* box) {
    ADD_FAILURE() << "asked: " << box->Caption();
    box->SetModalResult(mrCancel);
  });
  Input.Key(VK_F2);  // an editor opened, nothing typed
  CloseBy(false);
  EXPECT_FALSE(Query()->Active());
  CloseBy(true);
  EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace showcasetest
