// Closing with an amount typed but not yet saved: the close box and the tool menu's Close both
// ask, and the answer decides: Yes saves it, No drops it, Cancel goes back to it.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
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
