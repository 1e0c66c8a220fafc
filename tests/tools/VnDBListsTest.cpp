// The column chooser dialogs, answered as a user: marks that hide columns, Shift+Up/Down that
// move a column with its children, Shift+click ranges, automatic update, the print chooser, and
// the dialog component's settings.
#include "GridToolsTestSupport.h"
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Help.h"
#include "platform/ui/Keys.h"

using namespace gridtoolstest;
using namespace VnDBLists;

namespace {

// Prefix that the dialog's list puts before a child column's text. Street and Zip carry it under
// City, and a header line such as "Top » Zip code" carries it too.
const std::string Indent = "\u00BB   ";

// Drives the column dialogs with simulated clicks and keys. As the expectations show, the grid
// lists ID, Name, City with its children Street and Zip, then Amount.
class ColumnChooser : public GridToolsTest {
 protected:
  // Runs the dialog; each idle round of its form runs the next step with the form's list.
  bool Run(TVnDBColumnsDialog* dialog, std::vector<std::function<void(TVnDBColumnsForm*)>> steps) {
    // Index of the next step. Once every step has run, later rounds do nothing, and each script
    // below ends by pressing OK or Cancel or by sending Escape.
    size_t next = 0;
    // The script is built before Execute and lives until Run returns, so it is in place for the
    // whole modal run. Its lambda captures `steps` and `next` by reference.
    uitest::TFormModalScript script([&](TCustomForm* f) {
      auto* form = dynamic_cast<TVnDBColumnsForm*>(f);
      // ASSERT_NE in a void lambda only returns from the lambda. A form of another class fails the
      // test and skips the step.
      ASSERT_NE(form, nullptr);
      // `next` moves on before the step runs, so the same step is never handed out twice.
      if (next < steps.size()) steps[next++](form);
    });
    // The dialog lists this grid's columns. Execute's result is what Run returns: true after OK or
    // under automatic update, false after Cancel or Escape.
    dialog->SetDBGrid(grid);
    return dialog->Execute();
  }
  // Options of the tool menu's column dialog. The tests add coHelpButton or coShowSorted, or
  // remove coAllowMoving, on top of them.
  TVnDBColumnsDialog* MenuDialog() {
    auto* dialog = TVnDBColumnsDialog::Create(form);
    dialog->SetOptions(VnDBToolMenu::ShowColumnsDialogOptions);
    return dialog;
  }
  // Clicks at half the check width, so the item's mark is toggled rather than only the item
  // selected. Shift turns the click into a range mark.
  static void ClickCheck(TVnDBColumnsForm* form, Integer index, TShiftState shift = {}) {
    Input.Click(form->ColumnsList, ItemPoint(form->ColumnsList, index, form->ColumnsList->CheckWidth() / 2), mbLeft,
                shift);
  }
  // A plain click on the text selects the item without touching its mark. Shift+Up/Down then asks
  // the list to move it.
  static void SelectAndMove(TVnDBColumnsForm* form, Integer index, Word key) {
    Input.Click(form->ColumnsList, ItemPoint(form->ColumnsList, index));
    Input.Key(key, {ssShift});
  }
  static void Press(TButton* button) { Input.Click(button); }
  // The help topics asked for while it lives.
  struct THelpAsked {
    // Installs a recording help viewer for its lifetime and puts the previous viewer back in the
    // destructor.
    THelpAsked() = default;
    // Copies are deleted because the viewer's lambda captures `this`. A copy would also restore
    // the old viewer a second time.
    THelpAsked(const THelpAsked&) = delete;
    THelpAsked& operator=(const THelpAsked&) = delete;
    ~THelpAsked() { SetHelpViewer(std::move(Old)); }
    std::vector<Integer> Topics;
    // Initialised after Topics, in declaration order, so the vector already exists when the lambda
    // is installed.
    THelpViewer Old = SetHelpViewer([this](const THelpRequest& request) {
      Topics.push_back(request.Context);
      return true;
    });
  };
};

// Trace of the moves. Hiding Name keeps its place. Moving City down takes its children along,
// giving ID, Name, Amount, City, Street, Zip. Street is then at index 4, has no sibling above it
// inside City and stays there.
TEST_F(ColumnChooser, HidesAndReordersColumnsChildrenMovingWithTheirParent) {
  std::vector<std::string> shown;
  const bool ok = Run(MenuDialog(), {
      [&](TVnDBColumnsForm* form) {
        shown = Items(form->ColumnsList);
        ClickCheck(form, 1);                  // Name: hidden
        SelectAndMove(form, 2, VK_DOWN);      // City with Street and Zip past Amount
        SelectAndMove(form, 4, VK_UP);        // Street has no sibling above: stays
      },
      [&](TVnDBColumnsForm* form) {
        EXPECT_EQ(Items(form->ColumnsList),
                  (std::vector<std::string>{"ID", "Name", "Amount", "City", Indent + "Street", Indent + "Zip"}));
        EXPECT_EQ(form->ColumnsList->ItemIndex(), 4);
        Press(form->OKButton);
      }});
  EXPECT_TRUE(ok);
  // Captured before any change: the grid's order, with children indented.
  EXPECT_EQ(shown, (std::vector<std::string>{"ID", "Name", "City", Indent + "Street", Indent + "Zip", "Amount"}));
  // OK writes the new order to the grid's columns.
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"ID", "Name", "Amount", "City", "Street", "Zip"}));
  // Name is the only column marked hidden, so it alone leaves the visible list.
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"ID", "Amount", "City", "Street", "Zip"}));
  Pump();
  // After the move, Street (column 4) still has City (column 3) as its parent.
  EXPECT_EQ(grid->Columns()->GetColumn(4)->ParentColumn(), grid->Columns()->GetColumn(3));
}

// Apply writes hiding ID straight away. Cancel then drops only the later change, hiding Amount, so
// the applied one stays and Execute returns false.
TEST_F(ColumnChooser, CancelChangesNothingAndApplyWritesAtOnce) {
  std::vector<std::string> afterApply;
  const bool ok = Run(MenuDialog(), {
      [&](TVnDBColumnsForm* form) {
        ClickCheck(form, 0);
        Press(form->ApplyButton);
        afterApply = VisibleNames();
        ClickCheck(form, 5);
        Press(form->CancelButton);
      }});
  EXPECT_FALSE(ok);
  // ID is hidden by the applied mark. Amount is still there because its change was cancelled.
  EXPECT_EQ(afterApply, (std::vector<std::string>{"Name", "City", "Street", "Zip", "Amount"}));
  EXPECT_EQ(VisibleNames(), afterApply);
}

TEST_F(ColumnChooser, TheHelpButtonAsksForTheDialogsTopicAndKeepsItOpen) {
  THelpAsked help;
  auto* dialog = MenuDialog();
  dialog->SetOptions(dialog->Options() + TVnDBColumnsOptions{coHelpButton});
  dialog->SetHelpContext(321);
  bool openAfterHelp = false;
  const bool ok = Run(dialog, {[&](TVnDBColumnsForm* form) {
                        Press(form->HelpButton);
                        // Help must neither close the form nor set a modal result.
                        openAfterHelp = form->Visible() && form->ModalResult() == mrNone;
                        Press(form->CancelButton);
                      }});
  EXPECT_FALSE(ok);
  EXPECT_TRUE(openAfterHelp);
  // The help context is asked for once, through the viewer installed by `help`.
  EXPECT_EQ(help.Topics, std::vector<Integer>{321});
}

// The dialog's accelerators: " &Visible Columns " reaches the list inside it, "&Sorted Columns"
// sorts the list, "&Apply" and "&Help" press their buttons; none of their letters is typed.
TEST_F(ColumnChooser, TheAcceleratorsReachTheListTheSortAndTheButtons) {
  THelpAsked help;
  auto* dialog = MenuDialog();
  dialog->SetOptions(dialog->Options() + TVnDBColumnsOptions{coHelpButton, coShowSorted} -
                     TVnDBColumnsOptions{coAllowMoving});
  dialog->SetHelpContext(77);
  std::vector<std::string> sorted, afterApply;
  bool listFocused = false;
  // Trace of the keys. Alt+S focuses and checks the sort box, which makes Amount the first item. A
  // second Alt+S unchecks it and the grid's order comes back, so item 5 is Amount again. Space
  // hides Amount. Alt+A applies, Alt+H asks for topic 77, and Escape cancels.
  const bool ok = Run(dialog, {[&](TVnDBColumnsForm* form) {
                        Input.Key('S', {ssAlt});
                        EXPECT_TRUE(form->SortedCheckBox->Focused());
                        EXPECT_TRUE(form->SortedCheckBox->Checked());
                        sorted = Items(form->ColumnsList);
                        Input.Key('S', {ssAlt});
                        EXPECT_FALSE(form->SortedCheckBox->Checked());
                        Input.Key('V', {ssAlt});
                        listFocused = form->ColumnsList->Focused();
                        form->ColumnsList->SetItemIndex(5);
                        Input.Key(VK_SPACE);  // Amount: hidden
                        Input.Key('A', {ssAlt});
                        afterApply = VisibleNames();
                        Input.Key('H', {ssAlt});
                        Input.Key(VK_ESCAPE);
                      }});
  EXPECT_FALSE(ok);
  EXPECT_TRUE(listFocused);
  EXPECT_EQ(sorted[0], "Amount");
  EXPECT_EQ(afterApply, (std::vector<std::string>{"ID", "Name", "City", "Street", "Zip"}));
  EXPECT_EQ(help.Topics, std::vector<Integer>{77});
}

// With one fixed column, ID cannot move down and Name cannot move up past it. Both moves are
// refused and the grid's order is unchanged.
TEST_F(ColumnChooser, FixedColumnsNeitherMoveNorLetOthersPass) {
  grid->SetFixedCols(1);
  Run(MenuDialog(), {[&](TVnDBColumnsForm* form) {
        SelectAndMove(form, 0, VK_DOWN);  // ID is fixed
        SelectAndMove(form, 1, VK_UP);    // Name onto the fixed ID
        EXPECT_EQ(Items(form->ColumnsList)[0], "ID");
        EXPECT_EQ(Items(form->ColumnsList)[1], "Name");
        Press(form->OKButton);
      }});
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"ID", "Name", "City", "Street", "Zip", "Amount"}));
}

// The first click selects Name (index 1). The Shift-click on Zip's check unmarks Zip, and every
// item from 1 to 4 takes that same new, unchecked mark. Only ID and Amount stay checked.
TEST_F(ColumnChooser, ShiftClickGivesTheRangeTheNewMark) {
  auto* dialog = TVnDBColumnsDialog::Create(form);
  Run(dialog, {[&](TVnDBColumnsForm* form) {
        Input.Click(form->ColumnsList, ItemPoint(form->ColumnsList, 1));
        ClickCheck(form, 4, {ssShift});
        for (Integer i = 0; i < form->ColumnsList->Count(); ++i)
          EXPECT_EQ(form->ColumnsList->Checked(i), i == 0 || i == 5) << i;
        Press(form->OKButton);
      }});
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"ID", "Amount"}));
}

TEST_F(ColumnChooser, AutomaticUpdateAppliesEachMarkAndClosingReportsOk) {
  auto* dialog = TVnDBColumnsDialog::Create(form);
  // coAutoUpdate drops coCancelButton and coApplyButton from the stored options, as the next line
  // expects, and neither button is shown.
  dialog->SetOptions({coAutoUpdate, coCancelButton, coApplyButton, coMarkVisibleCols, coShowEmptyCols});
  EXPECT_EQ(dialog->Options(), (TVnDBColumnsOptions{coAutoUpdate, coMarkVisibleCols, coShowEmptyCols}));
  std::vector<std::string> meanwhile;
  bool cancelShown = true;
  const bool ok = Run(dialog, {[&](TVnDBColumnsForm* form) {
                        cancelShown = form->CancelButton->Visible() || form->ApplyButton->Visible();
                        ClickCheck(form, 5);
                        // Under automatic update the mark is already applied while the dialog is
                        // still open.
                        meanwhile = VisibleNames();
                        Input.Key(VK_ESCAPE);
                      }});
  // Escape still returns true, because the marks are already written.
  EXPECT_TRUE(ok);
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(meanwhile, (std::vector<std::string>{"ID", "Name", "City", "Street", "Zip"}));
}

// Name is hidden in the grid and so is not listed. ID is listed unmarked because its report column
// is hidden. Unmarking Amount hides only its report column, while the column stays visible in the
// grid.
TEST_F(ColumnChooser, PrintChooserListsVisibleColumnsWithFixedOnesAndMarksPrinted) {
  grid->SetFixedCols(1);
  grid->Columns()->GetColumn(1)->SetVisible(false);
  grid->Columns()->GetColumn(0)->Report()->SetVisible(false);
  auto* dialog = TVnDBPrintColumnsDialog::Create(form);
  std::vector<std::string> listed;
  std::vector<bool> marks;
  String caption, groupCaption;
  Run(dialog, {[&](TVnDBColumnsForm* form) {
        listed = Items(form->ColumnsList);
        for (Integer i = 0; i < form->ColumnsList->Count(); ++i) marks.push_back(form->ColumnsList->Checked(i));
        caption = form->Caption();
        groupCaption = form->ColumnsGroupBox->Caption();
        ClickCheck(form, 4);  // Amount: not printed
        Press(form->OKButton);
      }});
  EXPECT_EQ(listed, (std::vector<std::string>{"ID", "City", Indent + "Street", Indent + "Zip", "Amount"}));
  EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(caption, "Print Columns");
  EXPECT_EQ(groupCaption, " &Printed Columns ");
  EXPECT_FALSE(grid->Columns()->GetColumn(5)->Report()->Visible());
  EXPECT_TRUE(grid->Columns()->GetColumn(5)->Visibility());
  EXPECT_FALSE(grid->Columns()->GetColumn(1)->Visibility());
}

TEST_F(ColumnChooser, HeadersAndLineBreaksInItemTexts) {
  // A carriage return in a caption appears in the list as a no-break space.
  grid->Columns()->GetColumn(5)->Title()->SetCaption("Total\rsum");
  grid->Columns()->GetColumn(4)->Title()->SetCaption("Zip code");
  // A header is joined before the caption. Zip is a child column, so its text also takes the
  // indent.
  grid->Columns()->GetColumn(4)->Title()->SetHeader("Top");
  auto* dialog = MenuDialog();
  std::vector<std::string> listed;
  Run(dialog, {[&](TVnDBColumnsForm* form) {
        listed = Items(form->ColumnsList);
        Press(form->CancelButton);
      }});
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[5], "Total\u00A0sum");
  EXPECT_EQ(listed[4], Indent + "Top \u00BB Zip code");
}

// The sort check box, shown with coShowSorted: checked, the list sorts its items; unchecked,
// it lists them again in the grid's order. The list gives the box its room.
TEST_F(ColumnChooser, TheSortCheckBoxSortsTheListAndUncheckedGoesBackToTheGridsOrder) {
  auto* dialog = TVnDBColumnsDialog::Create(form);
  dialog->SetOptions({coCancelButton, coMarkVisibleCols, coShowEmptyCols, coShowSorted});
  bool shown = false;
  Integer listBottom = 0, boxTop = 0;
  std::vector<std::string> sorted, unsorted;
  Run(dialog, {[&](TVnDBColumnsForm* form) {
        shown = form->SortedCheckBox->Visible();
        listBottom = form->ColumnsList->BoundsRect().Bottom;
        boxTop = form->SortedCheckBox->Top();
        Input.Click(form->SortedCheckBox);
        sorted = Items(form->ColumnsList);
        Input.Click(form->SortedCheckBox);
        unsorted = Items(form->ColumnsList);
        Press(form->CancelButton);
      }});
  EXPECT_TRUE(shown);
  EXPECT_LE(listBottom, boxTop);
  EXPECT_EQ(sorted, (std::vector<std::string>{"Amount", "City", "ID", "Name", Indent + "Street", Indent + "Zip"}));
  EXPECT_EQ(unsorted, (std::vector<std::string>{"ID", "Name", "City", Indent + "Street", Indent + "Zip", "Amount"}));
}

// Resizing stops where the buttons still fit (or at MinimumWidth when wider), at MinimumCount
// rows of the list and at one row for each column.
TEST_F(ColumnChooser, ResizingKeepsTheButtonsAndTheRowsBetweenTheLimits) {
  auto* dialog = MenuDialog();
  // With a default count of 5, the 40×40 bounds still leave 4 rows, the least allowed. At 2000
  // high the list stops at 6 rows, one per column.
  dialog->SetDefaultCount(5);
  struct Seen {
    Integer smallWidth, smallRows, largeRows, wideMinimum;
    Integer buttonsRight, panelWidth;
  } seen{};
  Run(dialog, {[&](TVnDBColumnsForm* form) {
        VnDBLists::TCheckListBox* list = form->ColumnsList;
        const Integer rowHeight = list->ItemHeight();
        form->SetBounds(form->Left(), form->Top(), 40, 40);
        Pump();
        seen.smallWidth = form->Width();
        // Rows that fit whole: client height divided by item height.
        seen.smallRows = list->ClientHeight() / rowHeight;
        for (TVkButton* button : {form->OKButton, form->CancelButton, form->ApplyButton, form->HelpButton})
          if (button->Visible()) seen.buttonsRight = std::max(seen.buttonsRight, button->BoundsRect().Right);
        seen.panelWidth = form->ButtonsPanel->ClientWidth();
        form->SetBounds(form->Left(), form->Top(), 40, 2000);
        Pump();
        seen.largeRows = list->ClientHeight() / rowHeight;
        // A form MinimumWidth wider than the buttons' width then governs: asking for 40 wide
        // yields 520.
        form->MinimumWidth = 520;
        form->SetBounds(form->Left(), form->Top(), 40, 300);
        seen.wideMinimum = form->Width();
        Press(form->CancelButton);
      }});
  EXPECT_GT(seen.smallWidth, 40);
  EXPECT_LE(seen.buttonsRight, seen.panelWidth);  // every button whole
  EXPECT_EQ(seen.smallRows, 4);
  EXPECT_EQ(seen.largeRows, 6);
  EXPECT_EQ(seen.wideMinimum, 520);
}

// The buttons follow the grid's fixed look: the soft looks make Cancel, Apply and Help fine, the
// fine and mild looks make all four fine and flat; the gradients take the grid's, masked.
TEST_F(ColumnChooser, TheButtonsLookFollowsTheGridsFixedStyle) {
  struct Case {
    TFixedStyle style;
    bool okFine, othersFine, flat;
  } cases[] = {{VnDBGrids::fsDefault, false, false, false}, {VnDBGrids::fsSoft, false, false, false},
               {VnDBGrids::fsNice, false, true, false},     {VnDBGrids::fsFlat, false, true, false},
               {VnDBGrids::fsGreat, false, true, false},    {VnDBGrids::fsGray, false, true, false},
               {VnDBGrids::fsFine, true, true, true},       {VnDBGrids::fsMild, true, true, true}};
  grid->Gradient()->SetActive(true);
  grid->Gradient()->SetOptions({VktGraph::goGradient, VktGraph::goHotButton, VktGraph::goHotTrack});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    grid->SetFixedStyle(c.style);
    auto* dialog = MenuDialog();
    Run(dialog, {[&](TVnDBColumnsForm* form) {
          EXPECT_EQ(form->OKButton->Fine(), c.okFine);
          for (TVkButton* button : {form->CancelButton, form->ApplyButton, form->HelpButton})
            EXPECT_EQ(button->Fine(), c.othersFine) << button->Name();
          for (TVkButton* button : {form->OKButton, form->CancelButton, form->ApplyButton, form->HelpButton})
            EXPECT_EQ(button->Flat(), c.flat) << button->Name();
          EXPECT_TRUE(form->MainPanel->Gradient()->Active());
          EXPECT_EQ(form->MainPanel->Gradient()->Options(),
                    (VktGraph::TVkGradientOptions{VktGraph::goGradient, VktGraph::goHotButton}));
          Press(form->CancelButton);
        }});
    // Each round's dialog is freed before the next style gets its own.
    dialog->Free();
  }
}

// Owned frees the ownerless dialog when the test ends.
TEST(ColumnsDialogSettings, LimitsDefaultsAndStoredTexts) {
  Owned<TVnDBColumnsDialog> dialog(TVnDBColumnsDialog::Create(nullptr));
  dialog->SetMinimumCount(2);
  // A minimum count below 4 is raised to 4.
  EXPECT_EQ(dialog->MinimumCount(), 4);
  dialog->SetDefaultCount(3);
  // A default count is not allowed below the minimum count: 3 becomes 4.
  EXPECT_EQ(dialog->DefaultCount(), 4);
  dialog->SetDefaultWidth(300);
  dialog->SetMinimumWidth(400);
  // A minimum width above the default width is capped at it: 400 becomes 300.
  EXPECT_EQ(dialog->MinimumWidth(), 300);
  dialog->SetOptions({coAllowMoving, coShowSorted});
  // The stored options drop coShowSorted and gain coShowEmptyCols.
  EXPECT_EQ(dialog->Options(), (TVnDBColumnsOptions{coAllowMoving, coShowEmptyCols}));
  dialog->SetButtonsTitles("Yes;No;Try;Info");
  EXPECT_EQ(dialog->ButtonsTitles(), "Yes;No;Try;Info");
  dialog->SetButtonsTitles("");
  // An empty string restores the default titles.
  EXPECT_EQ(dialog->ButtonsTitles(), "OK;Cancel;&Apply;&Help");
  const String text = ComponentToText(dialog.get());
  // At their defaults the titles are not written to the component's text, while Options is.
  EXPECT_EQ(text.find("ButtonsTitles"), String::npos) << text;
  EXPECT_NE(text.find("Options"), String::npos) << text;
}

}  // namespace
