// The grid page around a modal box: a click after the box closes is the user's next click, and
// while a modal form is open the page behind it takes no press and shows no hot button.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "tools/VnDBCtrls.h"

namespace showcasetest {
namespace {

class GridPageModalBox : public ShowcaseFormRun {
 protected:
  VnDBCtrls::TVnDBNavButton* NavButton(TNavigateBtn kind) { return form->GridPage()->Navigator()->NavButton(kind); }
  // A click of the user's own on a navigator button (never the second of a double click).
  void ClickNav(TNavigateBtn kind) {
    Input.Wait(1000);
    Input.Click(NavButton(kind));
    Input.Pump();
  }
};

// The confirmation of a delete answered by Enter (deletes) or by Esc (keeps the order, then Esc
// on the grid and a click on a Name cell): one click on + then inserts, and the new order stays
// to be filled in on the record form (Alt+A, Alt+D), however the focus left the grid.
TEST_F(GridPageModalBox, OneClickOnPlusInsertsAfterTheBoxClosedByAKey) {
  struct TCase {
    const char* name;
    Word answer;
    bool deleted;
  };
  const TCase cases[] = {{"Enter deletes", VK_RETURN, true}, {"Esc keeps the order", VK_ESCAPE, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settle();
    ASSERT_EQ(Query()->State(), dsBrowse);
    const Integer count = Query()->RecordCount();
    String caption;
    {
      uitest::TFormModalScript script([&](TCustomForm* box) {
        caption = box->Caption();
        Input.Key(c.answer);
      });
      ClickNav(nbDelete);
    }
    EXPECT_EQ(caption, "Confirm") << "the delete asked first";
    ASSERT_EQ(Query()->RecordCount(), c.deleted ? count - 1 : count);
    if (!c.deleted) {
      Input.Key(VK_ESCAPE);
      ClickCell("customer", 1);
    }
    Input.Wait(2000);
    EXPECT_EQ(GetCapture(), 0) << "the box left the mouse held";
    ClickNav(nbInsert);
    EXPECT_EQ(Query()->State(), dsInsert) << "the click on + was lost";
    Settle();
    EXPECT_EQ(Query()->State(), dsInsert) << "the new order went again";
    // The user goes on to fill it in on the record form: the new order stays and takes the
    // amount; no order of the file is edited.
    Input.Key('A', {ssAlt});
    ASSERT_TRUE(form->GridPage()->RecordForm()->AmountEditor()->Focused());
    EXPECT_EQ(Query()->State(), dsInsert) << "leaving the grid dropped the new order";
    Input.Type("12");
    Input.Key('D', {ssAlt});
    EXPECT_EQ(Query()->State(), dsInsert);
    EXPECT_EQ(Query()->FieldByName("amount")->AsString(), "12");
    ClickNav(nbCancel);
    ASSERT_EQ(Query()->State(), dsBrowse);
    ASSERT_EQ(Query()->RecordCount(), c.deleted ? count - 1 : count);
    Grid()->SetFocus();
    Input.Pump();
  }
}

// While the filter form is open the main form is disabled: the mouse over its + shows no hot
// face, and a click there neither presses it nor inserts.
TEST_F(GridPageModalBox, BehindTheFilterFormTheNavigatorTakesNoPressAndShowsNoHotFace) {
  Settle();
  VnDBCtrls::TVnDBNavButton* plus = NavButton(nbInsert);
  bool shown = false, hot = true, pressed = true;
  {
    uitest::TFormModalScript script([&](TCustomForm* filterForm) {
      if (shown) return;
      shown = true;
      ASSERT_NE(dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(filterForm), nullptr);
      Input.MoveTo(plus, TPoint(plus->Width() / 2 - 2, plus->Height() / 2));
      Input.MoveTo(plus);
      Input.Press(mbLeft);
      hot = plus->GetMouseInControl();
      pressed = plus->State() == bsDown;
      Input.Release(mbLeft);
      Input.Key(VK_ESCAPE);
    });
    ClickTitleButton("order_date");
  }
  ASSERT_TRUE(shown) << "the filter form did not open";
  EXPECT_FALSE(hot);
  EXPECT_FALSE(pressed);
  EXPECT_EQ(Query()->State(), dsBrowse);
  // Once the form is gone the same button is hot again under the mouse and clicks.
  Input.MoveTo(plus, TPoint(plus->Width() / 2 - 2, plus->Height() / 2));
  Input.MoveTo(plus);
  EXPECT_TRUE(plus->GetMouseInControl());
  ClickNav(nbInsert);
  EXPECT_EQ(Query()->State(), dsInsert);
  ClickNav(nbCancel);
}

}  // namespace
}  // namespace showcasetest
