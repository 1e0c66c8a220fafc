// The object inspector worked by mouse and keys: value lists of the component and colour
// editors, typed values and refused ones, bold non-defaults, sub-properties, the category view.
#include <gtest/gtest.h>

#include "ide/StringListEditor.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Windows.h"
#include "tests/support/CloseBox.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

// A modal idle hook that counts the dialogs shown and closes each by Escape, once (the hook may be
// asked again before the dialog goes).
TModalIdleHook EscapeEachDialog(Integer& shown) {
  return [&shown](TCustomForm* form) {
    if (!form->Visible() || form->Tag() == 1) return;
    form->SetTag(1);
    ++shown;
    Input.Key(VK_ESCAPE);
  };
}

TEST_F(HostTest, LinksDataComponentsThroughTheirValueLists) {
  auto* cds = static_cast<TClientDataSet*>(Place(TClientDataSet::StaticClass(), TPoint(300, 200)));
  auto* ds = static_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(380, 200)));
  ASSERT_TRUE(cds && ds);
  ClickComponent(ds);
  const Integer row = Inspector()->FindRow("DataSet");
  EXPECT_FALSE(Inspector()->RowIsBold(row));
  ChooseFromList("DataSet", "ClientDataSet1");
  EXPECT_EQ(ds->DataSet(), cds);
  EXPECT_EQ(Inspector()->RowValue(row), "ClientDataSet1");
  EXPECT_TRUE(Inspector()->RowIsBold(row));
  // The list offers nothing but the components of the property's class.
  EXPECT_EQ(Inspector()->ValueList()->Items()->IndexOf("DataSource1"), -1);
  // Deleting the dataset empties the reference the inspector shows.
  ClickComponent(cds);
  Input.Key(VK_DELETE);
  ClickComponent(ds);
  EXPECT_EQ(ds->DataSet(), nullptr);
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("DataSet")), "");
}

TEST_F(HostTest, ACaptionThatWasTheNameFollowsARename) {
  auto* kept = static_cast<TButton*>(Place(TButton::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(kept, nullptr);
  TypeValue("Caption", "Go");
  auto* button = static_cast<TButton*>(Place(TButton::StaticClass(), TPoint(40, 120)));
  ASSERT_NE(button, nullptr);
  struct TCase {
    TControl* Control;
    const char* NewName;
    const char* Caption;  // afterwards
  };
  for (const TCase& c : {TCase{button, "OkButton", "OkButton"}, TCase{kept, "GoButton", "Go"},
                         TCase{Form(), "OrdersForm", "OrdersForm"}}) {
    SCOPED_TRACE(c.NewName);
    if (c.Control == Form()) {
      Input.Click(Form(), TPoint(400, 300));
      Input.Wait(600);
    } else {
      ClickComponent(c.Control);
    }
    TypeValue("Name", c.NewName);
    EXPECT_EQ(c.Control->Name(), c.NewName);
    EXPECT_EQ(c.Control->Text(), c.Caption);
  }
  // A name refused leaves the caption as it was; the rename is one step to undo, caption and all.
  ClickComponent(button);
  {
    TDialogScript script;
    script.Answer(mrOk);
    TypeValue("Name", "GoButton");
  }
  EXPECT_EQ(button->Name(), "OkButton");
  EXPECT_EQ(button->Text(), "OkButton");
  Input.Key('Z', {ssCtrl});
  Input.Key('Z', {ssCtrl});
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(Form()->Name(), "Form1");
  EXPECT_EQ(Form()->Caption(), "Form1");
  EXPECT_EQ(static_cast<TControl*>(Form()->FindComponent("Button2"))->Text(), "Button2");
}

TEST_F(HostTest, TheActiveControlListOffersTheFormsControlsNotTheForm) {
  ASSERT_NE(Place(TEdit::StaticClass(), TPoint(40, 40)), nullptr);
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ChooseFromList("ActiveControl", "Edit1");
  EXPECT_EQ(Inspector()->ValueList()->Items()->IndexOf("Form1"), -1);
}

TEST_F(HostTest, ChangesColourThroughTheColourList) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  const Integer row = Inspector()->FindRow("Color");
  EXPECT_FALSE(Inspector()->RowIsBold(row));
  ChooseFromList("Color", "clRed");
  EXPECT_EQ(panel->Color(), clRed);
  EXPECT_EQ(Inspector()->RowValue(row), "clRed");
  EXPECT_TRUE(Inspector()->RowIsBold(row));
  // The colour editor draws its swatch in the value cell: the row shows red once another row
  // has the in-place edit.
  ClickRow("Caption");
  const TRect value = Inspector()->ValueRect(row);
  bool red = false;
  for (Integer x = value.Left; x < value.Left + 20 && !red; ++x)
    red = Desktop().PixelAt(Inspector()->ClientToScreen(TPoint(x, (value.Top + value.Bottom) / 2))) == ColorToRGB(clRed);
  EXPECT_TRUE(red);
}

// A listed value chosen by keys alone: Alt+Down opens the list on the value shown, the arrows
// walk the list (not the rows), text typed picks the first item it begins, Enter sets the item
// chosen and Escape closes the list keeping the value.
TEST_F(HostTest, ListedValuesAreChosenByKeys) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  struct TCase {
    const char* Path;
    const char* Typed;  // with the list open
    Integer Downs;
    Word Last;
    const char* Value;  // afterwards
  };
  // The enumeration's list is sorted: alBottom, alClient, alCustom, alLeft, alNone, alRight, alTop.
  for (const TCase& c : {TCase{"Align", "", 2, VK_RETURN, "alTop"}, TCase{"Align", "", -1, VK_ESCAPE, "alTop"},
                         TCase{"Align", "", -3, VK_RETURN, "alLeft"}, TCase{"Color", "clR", 0, VK_RETURN, "clRed"},
                         TCase{"Cursor", "crha", 0, VK_RETURN, "crHandPoint"}}) {
    SCOPED_TRACE(String(c.Path) + " " + c.Typed);
    const Integer row = ClickRow(c.Path);
    TListBox* list = Inspector()->ValueList();
    Input.Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(list->Visible());
    Input.Type(c.Typed);
    for (Integer i = 0; i < std::abs(c.Downs); ++i) Input.Key(c.Downs > 0 ? VK_DOWN : VK_UP);
    EXPECT_EQ(Inspector()->SelectedRow(), row);
    EXPECT_TRUE(list->Visible());
    Input.Key(c.Last);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow(c.Path)), c.Value);
    EXPECT_EQ(Inspector()->InplaceEdit()->Text(), c.Value);
  }
  EXPECT_EQ(panel->Align(), alLeft);
  EXPECT_EQ(panel->Color(), clRed);
  EXPECT_EQ(panel->Cursor(), crHandPoint);
}

// New, Open, Save and closing come from buttons that take no focus, so the edit is never left:
// what was typed is set first.
TEST_F(HostTest, ATypedValueNotEnteredIsSetBeforeSavingOrClosing) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  ClickRow("Caption");
  Inspector()->InplaceEdit()->SelectAll();
  Input.Type("Typed, not entered");
  Input.Wait(600);
  ASSERT_NE(panel->Caption(), "Typed, not entered");
  {
    TDialogScript script;
    script.ExpectMessage("Save changes to Form1?", mrCancel);
    EXPECT_FALSE(Host->NewForm());
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(panel->Caption(), "Typed, not entered");
  // A refused one keeps the form from closing: the user has seen why.
  ClickRow("Width");
  Inspector()->InplaceEdit()->SelectAll();
  Input.Type("wide");
  TDialogScript script;
  script.Answer(mrOk);
  EXPECT_FALSE(Host->NewForm());
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].DlgType, mtError);
}

// A click on the designed form leaves the host's window, not only the edit: what was typed is
// set then, even when the click keeps the selection as it was.
// The same when the wheel took the row (and its edit) out of sight first: it is set as it goes.
TEST_F(HostTest, ATypedValueIsSetWhenTheDesignedFormIsClicked) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  for (const bool scrolled : {false, true}) {
    SCOPED_TRACE(scrolled ? "scrolled away" : "in sight");
    const String typed = scrolled ? "Typed, scrolled away, then the form clicked" : "Typed, then the form clicked";
    ClickComponent(panel);
    const Integer row = ClickRow("Caption");
    Inspector()->InplaceEdit()->SelectAll();
    Input.Type(typed);
    Input.Wait(600);
    ASSERT_NE(panel->Caption(), typed);
    for (Integer turns = 0; scrolled && Inspector()->IsRowVisible(row) && turns < 50; ++turns)
      Input.Wheel(Inspector()->ClientToScreen(TPoint(10, 10)), -1);
    ClickComponent(panel);
    EXPECT_EQ(panel->Caption(), typed);
  }
}

TEST_F(HostTest, TypedValuesAreSetAndRefusedOnesKeepTheOldValue) {
  auto* button = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(button);
  TypeValue("Caption", "Press me");
  EXPECT_EQ(button->Caption(), "Press me");
  const Integer width = button->Width();
  TDialogScript script;
  script.Answer(mrOk);
  TypeValue("Width", "wide");
  EXPECT_EQ(button->Width(), width);
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].DlgType, mtError);
  EXPECT_NE(script.Calls()[0].Text.find("wide"), String::npos);
  EXPECT_EQ(Inspector()->InplaceEdit()->Text(), std::to_string(width));
  // A value typed and left for another row is set too.
  ClickRow("Caption");
  Inspector()->InplaceEdit()->SelectAll();
  Input.Type("Left behind");
  ClickRow("Hint");
  EXPECT_EQ(button->Caption(), "Left behind");
  // Escape takes back what was typed: leaving the row then sets nothing.
  ClickRow("Caption");
  Inspector()->InplaceEdit()->SelectAll();
  Input.Type("Taken back");
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(Inspector()->InplaceEdit()->Text(), "Left behind");
  ClickRow("Hint");
  EXPECT_EQ(button->Caption(), "Left behind");
  // A rename reaches the component and the form.
  TypeValue("Name", "OkPanel");
  EXPECT_EQ(Form()->FindComponent("OkPanel"), button);
}

// A string list's ellipsis opens the String List Editor: OK writes the lines typed there;
// Cancel, Escape and the close box leave the list as it was, and the host takes the mouse again.
TEST_F(HostTest, StringListsAreEditedAsLinesInADialog) {
  auto* memo = static_cast<TMemo*>(Place(TMemo::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(memo, nullptr);
  memo->Lines()->SetText("old\n");
  const auto lines = [](TStrings* strings) {
    std::vector<String> all;
    for (Integer i = 0; i < strings->Count(); ++i) all.push_back(strings->Strings(i));
    return all;
  };
  enum TClose { ByOk, ByCtrlEnter, ByCancel, ByEscape, ByCloseBox };
  // Answers the dialog with the lines typed; gives the lines it showed.
  const auto edit = [&](const std::vector<String>& typed, TClose close) {
    const Integer row = ClickRow("Lines");
    const TRect ellipsis = Inspector()->EllipsisButtonRect(row);
    EXPECT_FALSE(ellipsis.IsEmpty());
    std::vector<String> shown;
    bool answered = false;
    auto previous = SetModalIdleHook([&](TCustomForm* form) {
      auto* editor = dynamic_cast<TStringListEditor*>(form);
      if (!editor || answered) return;
      answered = true;
      shown = lines(editor->Memo->Lines());
      Input.Click(editor->Memo);
      editor->Memo->SelectAll();
      for (size_t i = 0; i < typed.size(); ++i) {
        if (i > 0) Input.Key(VK_RETURN);
        Input.Type(typed[i]);
      }
      switch (close) {
        case ByOk: Input.Click(editor->OkButton); break;
        case ByCtrlEnter: Input.Key(VK_RETURN, {ssCtrl}); break;
        case ByCancel: Input.Click(editor->CancelButton); break;
        case ByEscape: Input.Key(VK_ESCAPE); break;
        case ByCloseBox:
          Input.Click(testsupport::CloseBoxPoint(editor));
          break;
      }
    });
    Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
    Input.Wait(600);
    SetModalIdleHook(previous);
    EXPECT_TRUE(answered);
    return shown;
  };
  EXPECT_EQ(edit({"first", "second"}, ByOk), std::vector<String>{"old"});
  EXPECT_EQ(lines(memo->Lines()), (std::vector<String>{"first", "second"}));
  EXPECT_EQ(edit({"one", "two"}, ByCtrlEnter), (std::vector<String>{"first", "second"}));
  EXPECT_EQ(lines(memo->Lines()), (std::vector<String>{"one", "two"}));
  EXPECT_EQ(edit({"first", "second"}, ByOk), (std::vector<String>{"one", "two"}));
  for (const TClose close : {ByCancel, ByEscape, ByCloseBox}) {
    SCOPED_TRACE(close);
    EXPECT_EQ(edit({"thrown away"}, close), (std::vector<String>{"first", "second"}));
    EXPECT_EQ(lines(memo->Lines()), (std::vector<String>{"first", "second"}));
    // No window holds the mouse: the next click chooses a row.
    EXPECT_EQ(GetCapture(), HWND{});
    const Integer hint = ClickRow("Hint");
    EXPECT_EQ(Inspector()->SelectedRow(), hint);
  }
}

// A second click on the ellipsis soon after a dialog closed is a double click: the dialog opens
// once for it, and once closed (by its close box) stays closed.
TEST_F(HostTest, AQuickSecondClickOnTheEllipsisOpensOneDialog) {
  auto* memo = static_cast<TMemo*>(Place(TMemo::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(memo, nullptr);
  memo->Lines()->SetText("kept\n");
  const Integer row = ClickRow("Lines");
  Input.Wait(600);
  const TRect ellipsis = Inspector()->EllipsisButtonRect(row);
  ASSERT_FALSE(ellipsis.IsEmpty());
  const TPoint button((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2);
  Integer shown = 0;
  auto previous = SetModalIdleHook([&](TCustomForm* form) {
    if (!form->Visible() || form->Tag() == 1) return;
    form->SetTag(1);  // answered once: the hook may be asked again before the form goes
    if (++shown == 1) {
      Input.Key(VK_ESCAPE);
      return;
    }
    Input.Click(testsupport::CloseBoxPoint(form));
  });
  // The clock stands still between the two clicks: the second is a double click.
  Input.Click(Inspector(), button);
  Input.Click(Inspector(), button);
  Input.Wait(600);
  SetModalIdleHook(previous);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(GetCapture(), HWND{});
  ASSERT_EQ(memo->Lines()->Count(), 1);
  EXPECT_EQ(memo->Lines()->Strings(0), "kept");
  const Integer hint = ClickRow("Hint");
  EXPECT_EQ(Inspector()->SelectedRow(), hint);
}

// Quick clicks on each part of a row (the clock stands still: two are a double click, three a
// double click and a click): each press on a button acts as a click on it, a double click on a
// name unfolds the row or runs its editor, a double click on the + unfolds once. No dialog opens
// for another row and nothing is changed that was not asked for.
TEST_F(HostTest, QuickClicksOnARowActOnThePartClicked) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(panel, nullptr);
  ClickComponent(panel);
  enum TPart { OnName, OnValue, OnExpander, OnDropDown, OnEllipsis };
  struct TCase {
    const char* selected;  // the row chosen before
    const char* row;       // the row clicked
    TPart part;
    bool listOpen;  // the row's value list open before
    Integer clicks;
    Integer dialogs;        // shown, each closed by Escape
    bool fontExpanded;      // after
    const char* selectedAfter;
    bool listAfter;
    bool changes;  // the designed form's text afterwards
  };
  const TCase cases[] = {
      {"Caption", "Font", OnExpander, false, 2, 0, true, "Caption", false, false},
      {"Font", "Font", OnExpander, false, 2, 0, true, "Font", false, false},
      {"Color", "Font", OnExpander, false, 2, 0, true, "Color", false, false},
      {"Caption", "Font", OnName, false, 2, 0, true, "Font", false, false},
      {"Caption", "Font", OnName, false, 3, 0, true, "Font", false, false},
      {"Caption", "Color", OnName, false, 2, 1, false, "Color", false, false},
      {"Caption", "Align", OnName, false, 2, 0, false, "Align", false, true},  // steps to the next value
      {"Color", "Color", OnValue, false, 2, 1, false, "Color", false, false},
      {"Align", "Align", OnValue, false, 2, 0, false, "Align", false, true},
      {"Align", "Align", OnValue, true, 2, 0, false, "Align", false, true},
      {"Font", "Font", OnValue, false, 2, 0, true, "Font", false, false},
      {"Align", "Align", OnDropDown, false, 2, 0, false, "Align", false, false},
      {"Align", "Align", OnDropDown, true, 2, 0, false, "Align", true, false},
      {"Color", "Color", OnDropDown, false, 2, 0, false, "Color", false, false},
      {"Color", "Color", OnEllipsis, false, 2, 2, false, "Color", false, false},
      {"Color", "Color", OnEllipsis, true, 2, 2, false, "Color", false, false},
      {"Font", "Font", OnEllipsis, false, 2, 2, false, "Font", false, false},
      {"Font", "Font", OnEllipsis, false, 3, 3, false, "Font", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(String(c.row) + " part " + IntToStr(c.part) + " from " + c.selected + " clicks " + IntToStr(c.clicks) +
                 (c.listOpen ? " list open" : ""));
    if (Inspector()->RowExpanded(Inspector()->FindRow("Font"))) ClickExpander("Font");
    const Integer selected = ClickRow(c.selected);
    if (c.listOpen) {
      const TRect b = Inspector()->DropDownButtonRect(selected);
      Input.Click(Inspector(), TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
      Input.Wait(600);
      ASSERT_TRUE(Inspector()->ValueList()->Visible());
    }
    const Integer row = Inspector()->FindRow(c.row);
    TPoint at;
    switch (c.part) {
      case OnName: at = TPoint(Inspector()->NameRect(row).Right - 4, 0); break;
      case OnValue: at = TPoint(Inspector()->ValueRect(row).Left + 8, 0); break;
      case OnExpander: at = Inspector()->ExpanderPoint(row); break;
      case OnDropDown: at = TPoint(Inspector()->DropDownButtonRect(row).Left + 8, 0); break;
      case OnEllipsis: at = TPoint(Inspector()->EllipsisButtonRect(row).Left + 8, 0); break;
    }
    at.Y = (Inspector()->RowRect(row).Top + Inspector()->RowRect(row).Bottom) / 2;
    const String before = ComponentToText(Form());
    Integer shown = 0;
    auto previous = SetModalIdleHook(EscapeEachDialog(shown));
    for (Integer i = 0; i < c.clicks; ++i) Input.Click(Inspector(), at);
    Input.Wait(600);
    SetModalIdleHook(previous);
    EXPECT_EQ(shown, c.dialogs);
    EXPECT_EQ(Inspector()->RowExpanded(Inspector()->FindRow("Font")), c.fontExpanded);
    EXPECT_EQ(Inspector()->RowPath(Inspector()->SelectedRow()), c.selectedAfter);
    EXPECT_EQ(Inspector()->ValueList()->Visible(), c.listAfter);
    EXPECT_EQ(ComponentToText(Form()) != before, c.changes);
    EXPECT_EQ(GetCapture(), HWND{});
    if (c.changes) {
      Input.Key(VK_ESCAPE);
      panel->SetAlign(alNone);
    }
  }
}

// A double click beside the rows (a category's header, below the last row) leaves the row chosen
// before as it was.
TEST_F(HostTest, ADoubleClickBesideTheRowsLeavesTheChosenRowAlone) {
  auto* source = static_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(300, 200)));
  ASSERT_NE(source, nullptr);
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  Input.Click(Host->CommandButton("By Category"));
  Input.Wait(600);
  ASSERT_TRUE(Inspector()->ByCategory());
  struct TCase {
    TComponent* component;
    const char* selected;
    bool onHeader;
  };
  for (const TCase& c : {TCase{source, "Enabled", false}, TCase{panel, "Color", true}, TCase{panel, "Font", true},
                         TCase{panel, "Align", true}}) {
    SCOPED_TRACE(String(c.selected) + (c.onHeader ? " header" : " below"));
    ClickComponent(c.component);
    const Integer selected = ClickRow(c.selected);
    const Integer last = Inspector()->RowCount() - 1;
    TPoint at(10, Inspector()->RowRect(last).Bottom + 6);
    if (!c.onHeader) {
      ASSERT_TRUE(Inspector()->IsRowVisible(last));
      ASSERT_LT(at.Y, Inspector()->ClientHeight()) << "no room below the rows";
    } else {
      Integer header = selected;
      while (header > 0 && Inspector()->RowPath(header)[0] != '[') --header;
      ASSERT_TRUE(Inspector()->IsRowVisible(header));
      const TRect r = Inspector()->RowRect(header);
      at = TPoint(r.Right / 2, (r.Top + r.Bottom) / 2);
    }
    const String before = ComponentToText(Form());
    Integer shown = 0;
    auto previous = SetModalIdleHook(EscapeEachDialog(shown));
    Input.DoubleClick(Inspector(), at);
    Input.Wait(600);
    SetModalIdleHook(previous);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ComponentToText(Form()), before);
    EXPECT_EQ(Inspector()->RowPath(Inspector()->SelectedRow()), c.selected);
    EXPECT_FALSE(Inspector()->RowExpanded(Inspector()->SelectedRow()));
    EXPECT_EQ(GetCapture(), HWND{});
  }
}

// A double click in text being typed into a value picks a word of it: no dialog opens, no listed
// value is stepped to, and the text stays until entered.
TEST_F(HostTest, ADoubleClickInTypedTextKeepsIt) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(panel, nullptr);
  ClickComponent(panel);
  for (const char* path : {"Caption", "Align", "Color"}) {
    SCOPED_TRACE(path);
    ClickRow(path);
    TEdit* edit = Inspector()->InplaceEdit();
    edit->SelectAll();
    Input.Type("typed words");
    const String before = ComponentToText(Form());
    Integer shown = 0;
    auto previous = SetModalIdleHook(EscapeEachDialog(shown));
    Input.DoubleClick(edit, TPoint(6, edit->ClientHeight() / 2));
    Input.Wait(600);
    SetModalIdleHook(previous);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(edit->Text(), "typed words");
    EXPECT_EQ(ComponentToText(Form()), before);
    Input.Key(VK_ESCAPE);
  }
}

// A double click on a row's name opens its dialog once; a double click on the dialog's close box
// closes it, and the host takes the mouse again with the row still chosen.
TEST_F(HostTest, ADialogOpenedAndClosedByDoubleClicks) {
  auto* memo = static_cast<TMemo*>(Place(TMemo::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(memo, nullptr);
  memo->Lines()->SetText("kept\n");
  ClickRow("Hint");
  const Integer lines = Inspector()->FindRow("Lines");
  const TRect name = Inspector()->NameRect(lines);
  Integer shown = 0;
  TPoint box;
  auto previous = SetModalIdleHook([&](TCustomForm* form) {
    if (!form->Visible() || form->Tag() == 1) return;
    form->SetTag(1);
    ++shown;
    box = testsupport::CloseBoxPoint(form);
    Input.Click(box);
  });
  Input.DoubleClick(Inspector(), TPoint(name.Right - 4, (name.Top + name.Bottom) / 2));
  // The second press of the double click on the close box, after the dialog went.
  Input.Click(box);
  Input.Wait(600);
  SetModalIdleHook(previous);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GetCapture(), HWND{});
  ASSERT_EQ(memo->Lines()->Count(), 1);
  EXPECT_EQ(memo->Lines()->Strings(0), "kept");
  EXPECT_EQ(Inspector()->RowPath(Inspector()->SelectedRow()), "Lines");
  const auto selected = Surface()->SelectedComponents();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], memo);
}

// The platform's font and colour dialogs opened by the ellipsis and closed by Escape or by their
// close box: the value stays and the host takes the mouse again.
TEST_F(HostTest, PropertyDialogsClosedByEscapeOrTheCloseBoxChangeNothing) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  for (const char* path : {"Font", "Color"}) {
    for (const bool byEscape : {true, false}) {
      SCOPED_TRACE(String(path) + (byEscape ? " by Escape" : " by the close box"));
      const Integer row = ClickRow(path);
      const String before = Inspector()->RowValue(row);
      const String formBefore = ComponentToText(Form());
      const TRect ellipsis = Inspector()->EllipsisButtonRect(row);
      ASSERT_FALSE(ellipsis.IsEmpty());
      TCustomForm* shown = nullptr;
      auto previous = SetModalIdleHook([&](TCustomForm* form) {
        if (shown) return;
        shown = form;
        if (byEscape) {
          Input.Key(VK_ESCAPE);
          return;
        }
        Input.Click(testsupport::CloseBoxPoint(form));
      });
      Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
      Input.Wait(600);
      SetModalIdleHook(previous);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow(path)), before);
      EXPECT_EQ(ComponentToText(Form()), formBefore);
      EXPECT_EQ(GetCapture(), HWND{});
      const Integer hint = ClickRow("Hint");
      EXPECT_EQ(Inspector()->SelectedRow(), hint);
    }
  }
  EXPECT_EQ(panel->Color(), clBtnFace);
}

TEST_F(HostTest, SubPropertiesExpandAndEditTheirOwnValues) {
  auto* button = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(button);
  EXPECT_EQ(Inspector()->FindRow("Font.Style"), -1);
  ClickExpander("Font");
  EXPECT_TRUE(Inspector()->RowExpanded(Inspector()->FindRow("Font")));
  ClickExpander("Font.Style");
  ChooseFromList("Font.Style.fsBold", "True");
  EXPECT_TRUE(button->Font()->Style().Contains(fsBold));
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Font.Style")), "[fsBold]");
  // Collapsing takes the sub-rows away again.
  ClickExpander("Font");
  EXPECT_EQ(Inspector()->FindRow("Font.Style"), -1);
}

// A row above the one being edited expands or collapses by its +: the in-place edit moves with
// its row and shows that row's value, not over another row.
TEST_F(HostTest, TheInplaceEditStaysOnItsRowWhenARowAboveExpands) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  for (const bool expand : {true, false}) {
    SCOPED_TRACE(expand ? "expanded" : "collapsed");
    ClickRow("Height");
    const Integer font = Inspector()->FindRow("Font");
    ASSERT_LT(font, Inspector()->FindRow("Height"));
    Input.Click(Inspector(), Inspector()->ExpanderPoint(font));
    Input.Wait(600);
    ASSERT_EQ(Inspector()->RowExpanded(font), expand);
    const Integer height = Inspector()->FindRow("Height");
    TEdit* edit = Inspector()->InplaceEdit();
    // Pushed out of sight, the edit goes with it; the wheel brings both back.
    if (!Inspector()->IsRowVisible(height)) {
      EXPECT_FALSE(edit->Visible());
    }
    for (Integer turns = 0; !Inspector()->IsRowVisible(height) && turns < 50; ++turns)
      Input.Wheel(Inspector()->ClientToScreen(TPoint(10, 10)), height < Inspector()->TopRow() ? 1 : -1);
    ASSERT_TRUE(Inspector()->IsRowVisible(height));
    const TRect row = Inspector()->NameRect(height);
    ASSERT_TRUE(edit->Visible());
    EXPECT_GE(edit->Top(), row.Top);
    EXPECT_LE(edit->Top() + edit->Height(), row.Bottom + 1);
    EXPECT_EQ(edit->Text(), IntToStr(panel->Height()));
    // What is typed there goes to that row.
    const Integer wanted = panel->Height() + 8;
    edit->SelectAll();
    Input.Type(IntToStr(wanted));
    Input.Key(VK_RETURN);
    EXPECT_EQ(panel->Height(), wanted);
    EXPECT_EQ(Inspector()->RowValue(height), IntToStr(wanted));
  }
}

TEST_F(HostTest, TheScrollBarAndTheWheelBringRowsIntoSight) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  ASSERT_GT(Inspector()->RowCount(), Inspector()->VisibleRowCount());
  EXPECT_EQ(Inspector()->TopRow(), 0);
  // The bar's down arrow, at the bottom of the inspector's right edge.
  TRect window;
  GetWindowRect(Inspector()->Handle(), window);
  Input.Click(TPoint(window.Right - 4, window.Bottom - 4));
  Input.Wait(600);
  EXPECT_EQ(Inspector()->TopRow(), 1);
  Input.Wheel(Inspector()->ClientToScreen(TPoint(10, 10)), -1);
  EXPECT_EQ(Inspector()->TopRow(), 4);
  // Rows keep their values and clicks as they move: the last row can be chosen.
  const Integer last = Inspector()->RowCount() - 1;
  Inspector()->SetTopRow(last);
  EXPECT_EQ(Inspector()->TopRow(), Inspector()->RowCount() - Inspector()->VisibleRowCount());
  EXPECT_TRUE(Inspector()->IsRowVisible(last));
}

// At the host's smallest size, a click on the right edge of a drop-down button opens the list and
// leaves the rows where they were: the buttons keep clear of the scroll bar.
TEST_F(HostTest, TheDropDownButtonKeepsClearOfTheScrollBar) {
  Desktop().SetSize(1000, 640);
  Host->SetBounds(0, 0, 1000, 640);
  Host->PlaceDesignedForm();
  Input.Pump();
  ClickComponent(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_GT(Inspector()->RowCount(), Inspector()->VisibleRowCount()) << "no scroll bar";
  const Integer row = ClickRow("Align");
  const Integer top = Inspector()->TopRow();
  const TRect button = Inspector()->DropDownButtonRect(row);
  ASSERT_FALSE(button.IsEmpty());
  // The bar's left edge on the screen: where the inspector's client area ends.
  const Integer bar = Inspector()->ClientToScreen(TPoint(Inspector()->ClientWidth(), 0)).X;
  const TPoint edge = Inspector()->ClientToScreen(TPoint(button.Right - 1, (button.Top + button.Bottom) / 2));
  EXPECT_GE(bar - edge.X, 4) << "the button touches the bar";
  for (const TPoint at : {edge, edge + TPoint(1, 0), edge + TPoint(3, 0)}) {
    SCOPED_TRACE(at.X - edge.X);
    Input.Click(at);
    Input.Wait(600);
    EXPECT_EQ(Inspector()->TopRow(), top);
  }
  EXPECT_FALSE(Inspector()->ValueList()->Visible()) << "the last click, beside the list's row, closes it";
}

TEST_F(HostTest, TheCategoryViewGroupsTheRegisteredCategories) {
  static const int testOwner = 0;
  {
    TRegistrationScope scope(&testOwner);
    RegisterPropertiesInCategory("Host Test", TPanel::StaticClass(), {"Caption", "Width"});
  }
  auto unregister = Finally([] { RemoveRegistrationsOf(&testOwner); });
  auto* button = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(button);
  Input.Click(Host->CommandButton("By Category"));
  Input.Wait(600);
  EXPECT_TRUE(Inspector()->ByCategory());
  const Integer header = Inspector()->FindRow("[Host Test]");
  ASSERT_GE(header, 0);
  EXPECT_EQ(Inspector()->RowPath(header + 1), "Caption");
  EXPECT_EQ(Inspector()->RowPath(header + 2), "Width");
  EXPECT_GE(Inspector()->FindRow("[" + String(sMiscellaneousCategoryName) + "]"), 0);
  // The host's standard categories: a property stands under each of its categories.
  Integer underVisual = 0, captions = 0;
  String category;
  for (Integer row = 0; row < Inspector()->RowCount(); ++row) {
    const String path = Inspector()->RowPath(row);
    if (!path.empty() && path[0] == '[') category = path;
    if (path == "Caption") ++captions;
    if (path == "Color" && category == "[" + String(sVisualCategoryName) + "]") ++underVisual;
  }
  EXPECT_EQ(underVisual, 1);
  EXPECT_EQ(captions, 3);  // Host Test, Localizable, Visual
}

}  // namespace
}  // namespace hosttest
