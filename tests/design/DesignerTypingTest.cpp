// A user typing into the grid designer's boxes: what is typed reaches the grid when the box or
// the window is left or the window closes, a refused value is reported as the object inspector
// reports it and the box shows the property's value again, and a number box shows only what its
// property took.
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageNumbers.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

class DesignerTyping : public GridDesignerTest {
 protected:
  // Clicks into the page's box of the path and types over its text.
  template <class T>
  T* TypeInto(TVnDBGridDesigner* window, TDesignerPage page, const char* path, const String& text) {
    ShowPage(window, page);
    auto* box = dynamic_cast<T*>(RowControl(window, page, path));
    EXPECT_NE(box, nullptr) << path;
    if (!box) return nullptr;
    Input.Click(box, TPoint(box->Width() / 2 - 8, box->Height() / 2));
    Pump();
    box->SelectAll();
    Input.Type(text);
    Pump();
    return box;
  }
};

TEST_F(DesignerTyping, TextTypedAndNotEnteredIsWrittenWhenTheDesignerCloses) {
  TVnDBGridDesigner* window = Open();
  grid->SetShowHint(true);
  TypeInto<TEdit>(window, pgHints, "Hint", "Typed, never entered");
  EXPECT_NE(grid->Hint(), "Typed, never entered");
  const Integer modified = designer->ModifiedCount();
  CloseWindow(window);
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  EXPECT_EQ(grid->Hint(), "Typed, never entered");
  EXPECT_GT(designer->ModifiedCount(), modified);
}

TEST_F(DesignerTyping, AnUnknownLinkIsReportedAsTheInspectorReportsIt) {
  TVnDBGridDesigner* window = Open();
  TDataSource* source = grid->DataSource();
  auto* box = TypeInto<TComboBox>(window, pgLinks, "DataSource", "NoSuchSource");
  ASSERT_NE(box, nullptr);
  TDialogScript script;
  script.ExpectMessage("Invalid property value: 'NoSuchSource'", mrOk);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].DlgType, mtError);
  EXPECT_EQ(grid->DataSource(), source);
  EXPECT_EQ(box->Text(), source->Name());
}

TEST_F(DesignerTyping, ARefusedValueAsksBeforeTheDesignerClosesWithoutIt) {
  TVnDBGridDesigner* window = Open();
  TDataSource* source = grid->DataSource();
  auto* box = TypeInto<TComboBox>(window, pgLinks, "DataSource", "NoSuchSource");
  ASSERT_NE(box, nullptr);
  {
    // No: the window stays, with the text to correct.
    TDialogScript script;
    script.Answer(mrNo);
    CloseWindow(window);
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_NE(script.Calls()[0].Text.find("Invalid property value: 'NoSuchSource'"), String::npos);
    EXPECT_EQ(IDEDesignEd::OpenVkDesigners().size(), 1u);
    EXPECT_EQ(box->Text(), "NoSuchSource");
  }
  TDialogScript script;
  script.Answer(mrYes);
  CloseWindow(window);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  EXPECT_EQ(grid->DataSource(), source);
}

TEST_F(DesignerTyping, TheBoxAskingToCloseIsTheOnlyOneAndNoKeepsTheTypedText) {
  TVnDBGridDesigner* window = Open();
  TDataSource* source = grid->DataSource();
  auto* box = TypeInto<TComboBox>(window, pgLinks, "DataSource", "NoSuchSource");
  ASSERT_NE(box, nullptr);
  // A box on the screen takes the activation from the designer while it asks.
  std::vector<TDialogCall> calls;
  TDialogHook old = SetDialogHook([&](TDialogCall& call) {
    calls.push_back(call);
    window->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    call.Result = calls.size() == 1 ? mrNo : mrYes;
  });
  auto restore = Finally([&] { SetDialogHook(old); });
  CloseWindow(window);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].DlgType, mtConfirmation);
  EXPECT_NE(calls[0].Text.find("Invalid property value: 'NoSuchSource'"), String::npos);
  EXPECT_EQ(IDEDesignEd::OpenVkDesigners().size(), 1u);
  EXPECT_EQ(box->Text(), "NoSuchSource");
  // Yes the second time: closed, with nothing more asked and the link as it was.
  CloseWindow(window);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  EXPECT_EQ(grid->DataSource(), source);
}

// Escape takes back what was typed into a list's box: the box shows the property's value again,
// and nothing of the typed text reaches the grid, not even when the window closes. In a text or
// number box Escape means nothing: what was typed stays, and is written as any typing is.
TEST_F(DesignerTyping, EscapeTakesBackOnlyWhatWasTypedIntoAList) {
  grid->SetShowHint(true);
  grid->SetHint("Kept hint");
  TVnDBGridDesigner* window = Open();
  TDataSource* source = grid->DataSource();
  auto* combo = TypeInto<TCustomComboBox>(window, pgLinks, "DataSource", "NoSuchSource");
  ASSERT_NE(combo, nullptr);
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(combo->Text(), source->Name());
  struct Case {
    TDesignerPage Page;
    const char* Path;
    const char* Typed;
  } const cases[] = {{pgHints, "Hint", "Typed, then kept"}, {pgLayout, "Left", "123"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    auto* box = TypeInto<TCustomEdit>(window, c.Page, c.Path, c.Typed);
    ASSERT_NE(box, nullptr);
    Input.Key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(box->Text(), c.Typed);
    Input.Key(VK_RETURN);
    Pump();
  }
  EXPECT_EQ(grid->Hint(), "Typed, then kept");
  EXPECT_EQ(grid->Left(), 123);
  TDialogScript script;
  CloseWindow(window);
  EXPECT_TRUE(script.Calls().empty());
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  EXPECT_EQ(grid->DataSource(), source);
}

TEST_F(DesignerTyping, ANumberBoxShowsOnlyWhatItsPropertyTook) {
  grid->SetLeft(2147483647);
  const Integer limit = grid->Left();
  ASSERT_LT(limit, 2147483647 - 100) << "Left is expected to stop at the window layer's limit";
  TVnDBGridDesigner* window = Open();
  auto* left = TypeInto<TEdit>(window, pgLayout, "Left", IntToStr(limit - 5));
  ASSERT_NE(left, nullptr);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(grid->Left(), limit - 5);
  // Paging steps the box's number only; Enter writes it, and the box shows where the property
  // stopped.
  Input.Key(VK_PRIOR);
  Pump();
  EXPECT_EQ(left->Text(), IntToStr(limit + 5));
  EXPECT_EQ(grid->Left(), limit - 5);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(grid->Left(), limit);
  EXPECT_EQ(left->Text(), IntToStr(limit));
  // A number beyond it, typed and entered, also shows what the property kept.
  left->SelectAll();
  Input.Type(IntToStr(limit + 1000));
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(grid->Left(), limit);
  EXPECT_EQ(left->Text(), IntToStr(limit));
}

}  // namespace
}  // namespace designtest
