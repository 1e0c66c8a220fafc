// Input the orders refuse, as a user meets it on the grid page: each refusal shows the error box
// with its reason (read here from the dialog service), the typed text stays in its editor,
// selected for correction, and Esc gives back the stored value. Nothing reaches the file.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include <functional>

#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogForms.h"
#include "platform/ui/Dialogs.h"
#include "tools/VnDBCtrls.h"

namespace showcasetest {
namespace {

// How the user tries to leave the refused text behind.
enum TLeave { lvEnter, lvDown, lvClickAnotherRow, lvNavigatorPost };

struct TRefusal {
  const char* Name;
  const char* FieldName;
  const char* Typed;  // empty: the cell is emptied
  TLeave Leave;
  const char* Message;
};

class RefusedInputRun : public ShowcaseBoxesRun {
 protected:
  std::vector<String> BoxTexts() const {
    std::vector<String> texts;
    for (const TDialogCall& call : boxes) texts.push_back(call.Text);
    return texts;
  }
  void Leave(TLeave how) {
    switch (how) {
      case lvEnter: Input.Key(VK_RETURN); break;
      case lvDown: Input.Key(VK_DOWN); break;
      case lvClickAnotherRow:
        Input.Wait(1000);
        Input.Click(Grid(), CellCenter("customer", 3));
        break;
      case lvNavigatorPost:
        Input.Wait(1000);
        Input.Click(form->GridPage()->Navigator()->Buttons(nbPost));
        break;
    }
    Input.Pump();
  }
};

class GridPageRefusedInput : public RefusedInputRun, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(GridPageRefusedInput, TheBoxTellsWhyAndTheTypedTextWaitsForCorrection) {
  const TRefusal& c = GetParam();
  const Integer order = CurrentOrder();
  const String stored = Stored(c.FieldName, order);
  const String shown = Column(c.FieldName)->DisplayText();
  Grid()->SetSelectedColumn(Column(c.FieldName));
  Input.Key(VK_F2);
  Input.Key('A', {ssCtrl});
  if (*c.Typed)
    Input.Type(c.Typed);
  else
    Input.Key(VK_BACK);
  Leave(c.Leave);

  EXPECT_EQ(BoxTexts(), std::vector<String>{c.Message});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].DlgType, mtError);
  EXPECT_EQ(boxes[0].Buttons, TMsgDlgButtons{mbOK});
  // Still on the order and in the cell, the text as typed and selected.
  EXPECT_EQ(CurrentOrder(), order);
  ASSERT_TRUE(Grid()->EditorMode());
  TInplaceEdit* editor = Grid()->InplaceEditor();
  EXPECT_EQ(editor->Text(), c.Typed);
  EXPECT_EQ(editor->SelStart(), 0);
  EXPECT_EQ(editor->SelLength(), static_cast<Integer>(ToUtf32(c.Typed).size()));
  EXPECT_EQ(Stored(c.FieldName, order), stored);

  // Esc gives the cell back, Esc again the order.
  Input.Key(VK_ESCAPE);
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(Column(c.FieldName)->DisplayText(), shown);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(Query()->State(), dsBrowse);
  EXPECT_EQ(Stored(c.FieldName, order), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridPageRefusedInput,
    ::testing::Values(
        TRefusal{"BadDateEnter", "order_date", "13/45/2020", lvEnter,
                 "'13/45/2020' is not a valid date and time for field 'order_date'"},
        TRefusal{"BadDateDown", "order_date", "13/45/2020", lvDown,
                 "'13/45/2020' is not a valid date and time for field 'order_date'"},
        TRefusal{"BadDateClickAnotherRow", "order_date", "13/45/2020", lvClickAnotherRow,
                 "'13/45/2020' is not a valid date and time for field 'order_date'"},
        TRefusal{"BadDateNavigatorPost", "order_date", "13/45/2020", lvNavigatorPost,
                 "'13/45/2020' is not a valid date and time for field 'order_date'"},
        TRefusal{"BadNumber", "amount", "1.2.3", lvEnter,
                 "'1.2.3' is not a valid floating point value for field 'amount'"},
        TRefusal{"RequiredLeftEmpty", "amount", "", lvEnter, "Field 'amount' must have a value"},
        TRefusal{"NotInTheList", "status", "Lost", lvEnter,
                 "'Lost' is not a status of an order: Shipped, Open or Cancelled"}),
    [](const ::testing::TestParamInfo<TRefusal>& p) { return String(p.param.Name); });

// The record form's date editor: Enter posts, the bad date is refused the same way.
TEST_F(RefusedInputRun, TheRecordFormRefusesABadDateAndKeepsIt) {
  const Integer order = CurrentOrder();
  const String stored = Stored("order_date", order);
  auto* date = form->GridPage()->RecordForm()->DateEditor();
  date->SetFocus();
  Input.Pump();
  ASSERT_TRUE(date->Focused());
  Input.Key('A', {ssCtrl});
  Input.Type("13/45/2020");
  Input.Key(VK_RETURN);
  Input.Pump();
  EXPECT_EQ(BoxTexts(), std::vector<String>{"'13/45/2020' is not a valid date and time for field 'order_date'"});
  EXPECT_TRUE(date->Focused());
  EXPECT_EQ(date->ShownText(), "13/45/2020");
  EXPECT_EQ(date->SelStart(), 0);
  EXPECT_EQ(date->SelLength(), 10);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(date->ShownText(), Query()->FieldByName("order_date")->DisplayText());
  EXPECT_EQ(Stored("order_date", order), stored);
}

// A long text pasted into the amount (a cell of the grid, the record form's number editor): Enter
// refuses it with the reason and the field's name, the text quoted by its start and an
// ellipsis; the pasted text stays in the editor whole, and nothing reaches the file.
TEST_F(RefusedInputRun, ALongPasteIntoTheAmountIsRefusedWithItsReason) {
  const String pasted = "12x3" + String(5000, '4') + " and more";
  const String quoted = "'12x3" + String(27, '4') + "\u2026'";
  const String message = quoted + " is not a valid floating point value for field 'amount'";
  const Integer order = CurrentOrder();
  const String stored = Stored("amount", order);
  struct TCase {
    const char* Name;
    std::function<TWinControl*()> Focus;  // the editor that takes the paste
    std::function<String()> Text;         // what it holds
  };
  auto* amount = form->GridPage()->RecordForm()->AmountEditor();
  const TCase cases[] = {
      {"a cell of the grid",
       [&]() -> TWinControl* {
         Grid()->SetFocus();
         Grid()->SetSelectedColumn(Column("amount"));
         Input.Key(VK_F2);
         return Grid()->InplaceEditor();
       },
       [&] { return Grid()->InplaceEditor() ? Grid()->InplaceEditor()->Text() : String("<no editor>"); }},
      {"the record form's editor",
       [&]() -> TWinControl* {
         amount->SetFocus();
         Input.Pump();
         return amount;
       },
       [&] { return amount->ShownText(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes.clear();
    TWinControl* editor = c.Focus();
    ASSERT_TRUE(editor && editor->Focused());
    Clipboard()->SetAsText(pasted);
    Input.Key('A', {ssCtrl});
    Input.Key('V', {ssCtrl});
    Input.Key(VK_RETURN);
    Input.Pump();
    EXPECT_EQ(BoxTexts(), std::vector<String>{message});
    EXPECT_EQ(c.Text(), pasted);
    Input.Key(VK_ESCAPE);
    Input.Pump();
    EXPECT_EQ(Stored("amount", order), stored);
    Query()->Cancel();
  }
}

// A new order posted with only its amount: the order's rules refuse it, the user reads why and
// the new order stays to be completed.
TEST_F(RefusedInputRun, ANewOrderTheFileRefusesStaysToBeCompleted) {
  const String count = StoredCount("1");
  Query()->Last();
  Input.Key(VK_DOWN);  // a new order after the last
  Input.Pump();
  ASSERT_EQ(Query()->State(), dsInsert);
  Grid()->SetSelectedColumn(Column("amount"));
  Input.Type("5");
  Input.Key(VK_RETURN);
  Input.Pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].DlgType, mtError);
  EXPECT_EQ(boxes[0].Text, "Field 'order_date' must have a value");
  EXPECT_EQ(Query()->State(), dsInsert);
  EXPECT_EQ(Query()->FieldByName("amount")->AsString(), "5");
  EXPECT_EQ(StoredCount("1"), count);
  Input.Key(VK_ESCAPE);
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(Query()->State(), dsBrowse);
}

// A new order refused for its missing date, then completed through the record form and posted
// with the navigator: the grid shows the posted order's values, no editor left open on it, and
// what the file gave the order (its number, the discount's default) in the grid and the record
// form alike, copied as shown.
TEST_F(RefusedInputRun, ANewOrderCompletedAfterARefusalShowsWhatTheFileHolds) {
  const String count = StoredCount("1");
  const String customer = Column("customer")->DisplayText();
  Input.Wait(1000);
  Input.Click(form->GridPage()->Navigator()->Buttons(nbInsert));
  Input.Pump();
  ASSERT_EQ(Query()->State(), dsInsert);
  // The customer typed into the open list of the Name cell, Enter writes it, Enter again posts.
  Grid()->SetSelectedColumn(Column("customer"));
  Input.Key(VK_F2);
  Input.Key(VK_DOWN, {ssAlt});
  Input.Type(customer);
  Input.Key(VK_RETURN);
  ASSERT_EQ(Column("customer")->DisplayText(), customer);
  Input.Key(VK_RETURN);
  Input.Pump();
  ASSERT_EQ(BoxTexts(), std::vector<String>{"Field 'order_date' must have a value"});

  auto* record = form->GridPage()->RecordForm();
  auto typeInto = [](VnDBEditor::TVnDBDataEditor* editor, const char* text) {
    Input.Wait(1000);
    Input.Click(editor);
    Input.Pump();
    ASSERT_TRUE(editor->Focused());
    Input.Key('A', {ssCtrl});
    Input.Type(text);
  };
  typeInto(record->StatusEditor(), "Open");
  typeInto(record->DateEditor(), "3/4/2022");
  typeInto(record->AmountEditor(), "12.5");
  Input.Wait(1000);
  Input.Click(form->GridPage()->Navigator()->Buttons(nbPost));
  Input.Pump();
  ASSERT_EQ(boxes.size(), 1u) << boxes.back().Text;
  ASSERT_EQ(Query()->State(), dsBrowse);
  ASSERT_EQ(StoredCount("1"), IntToStr(StrToInt(count) + 1));

  const Integer order = CurrentOrder();
  EXPECT_EQ(Stored("id", order), IntToStr(order)) << "the grid is on the order the file holds";
  EXPECT_FALSE(Grid()->EditorMode() && Grid()->InplaceEditor() && Grid()->InplaceEditor()->Visible())
      << "an editor is left open on " << Grid()->SelectedField()->FieldName();
  // The cells as the file holds the order.
  EXPECT_EQ(Column("customer")->DisplayText(), customer);
  EXPECT_EQ(Column("status")->DisplayText(), "Open");
  EXPECT_EQ(Stored("status", order), "open");
  EXPECT_EQ(Column("order_date")->DisplayText(), Query()->FieldByName("order_date")->DisplayText());
  EXPECT_EQ(Stored("order_date", order), "2022-03-04");
  EXPECT_EQ(Column("amount")->DisplayText(), "12.50");
  EXPECT_EQ(Stored("amount", order), "12.5");
  // The discount the file gave the order by default: unticked, not unknown.
  EXPECT_EQ(Stored("discounted", order), "0");
  EXPECT_EQ(Query()->FieldByName("discounted")->AsString(), "0");
  EXPECT_EQ(Column("discounted")->DisplayText(), "0");
  // Copied as shown: the order picked, Ctrl+C.
  ClickCell("customer", Grid()->Row() - Grid()->TitleOffset(), {ssCtrl});
  Settle();
  ASSERT_EQ(Grid()->SelectedRows()->Count(), 1);
  Clipboard()->SetAsText("");
  Input.Key('C', {ssCtrl});
  const std::vector<String> lines = Split(Clipboard()->AsText(), "\r\n");
  ASSERT_FALSE(lines.empty());
  const std::vector<String> cells = Split(lines[0], "\t");
  ASSERT_EQ(cells.size(), static_cast<size_t>(Grid()->Columns()->Count())) << lines[0];
  EXPECT_EQ(cells[0], IntToStr(order));
  EXPECT_EQ(cells[10], "0");
}

// The filter form: a value that is no date is refused on OK, by Enter or by a click on OK; the
// form stays open with it, its editor focused again and the text selected for correction.
TEST_F(RefusedInputRun, TheFilterFormRefusesAValueThatIsNoDate) {
  for (bool clickOK : {false, true}) {
    SCOPED_TRACE(clickOK ? "OK clicked" : "Enter");
    boxes.clear();
    Integer steps = 0;
    String kept, selected;
    bool valueFocused = false;
    uitest::TFormModalScript script([&](TCustomForm* shown) {
      auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(shown);
      ASSERT_NE(filterForm, nullptr);
      if (++steps == 1) {
        filterForm->ValuesList1()->SetFocus();
        Input.Type("13/45/2020");
        if (clickOK) {
          Input.Click(filterForm->OKButton());
        } else {
          Input.Key(VK_RETURN);
        }
        return;
      }
      kept = filterForm->ValuesList1()->Text();
      selected = filterForm->ValuesList1()->SelText();
      valueFocused = shown->ActiveControl() == filterForm->ValuesList1() && filterForm->ValuesList1()->Focused();
      shown->SetModalResult(mrCancel);
    });
    Grid()->SetSelectedColumn(Column("order_date"));
    ClickTitleButton("order_date");
    Input.Pump();
    EXPECT_GE(steps, 2) << "the form closed on a refused value";
    EXPECT_EQ(BoxTexts(), std::vector<String>{"Invalid filter value: 13/45/2020"});
    EXPECT_EQ(kept, "13/45/2020");
    EXPECT_EQ(selected, "13/45/2020");
    EXPECT_TRUE(valueFocused);
    EXPECT_EQ(Column("order_date")->FilterText(), "");
  }
}

// The box as a user meets it in a window: the built-in form, in a form of its own, takes the
// focus from the editor; Enter closes it. The editor behind it is not left by that (its text is
// not written again, which would raise again and show a second box): one box, and the editor
// has its text back, selected, with the focus.
TEST_F(ShowcaseFormRun, TheErrorBoxInItsOwnFormShowsOnceAndGivesTheTextBack) {
  struct TCase {
    const char* Name;
    std::function<TCustomEdit*()> Type;
  };
  const TCase cases[] = {
      {"grid cell",
       [&]() -> TCustomEdit* {
         Grid()->SetSelectedColumn(Column("order_date"));
         Input.Key(VK_F2);
         Input.Key('A', {ssCtrl});
         Input.Type("13/45/2020");
         return Grid()->InplaceEditor();
       }},
      {"record form",
       [&]() -> TCustomEdit* {
         auto* date = form->GridPage()->RecordForm()->DateEditor();
         date->SetFocus();
         Input.Key('A', {ssCtrl});
         Input.Type("13/45/2020");
         return date;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Integer shows = 0, rounds = 0;
    TDialogHook old = SetDialogHook([&](TDialogCall& call) {
      ++shows;
      call.Result = dialog_detail::ShowMessageForm(call);
    });
    auto restore = Finally([&] { SetDialogHook(old); });
    uitest::TFormModalScript script([&](TCustomForm* box) {
      if (++rounds > 1) {
        box->SetModalResult(mrCancel);  // Enter did not close it
        return;
      }
      Input.Key(VK_RETURN);
    });
    TCustomEdit* editor = c.Type();
    Input.Key(VK_RETURN);
    Input.Pump();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(editor->Focused());
    EXPECT_EQ(editor->Text(), "13/45/2020");
    EXPECT_EQ(editor->SelLength(), 10);
    // Esc gives the stored date back.
    Input.Key(VK_ESCAPE);
    EXPECT_NE(Query()->FieldByName("order_date")->DisplayText(), "13/45/2020");
    Query()->Cancel();
    Grid()->SetFocus();
    Input.Pump();
  }
}

}  // namespace
}  // namespace showcasetest
