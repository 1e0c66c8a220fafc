#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"
#include "tests/support/CloseBox.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

class FormTest : public DesktopTest {
 protected:
  TForm* MakeForm(Integer width = 300, Integer height = 200) {
    auto* form = TForm::Create(nullptr);
    FOwned.Adopt(form);
    form->SetBounds(10, 10, width, height);
    form->SetCaption("Question");
    return form;
  }
  // A child that answers with a modal result when clicked, as a button does.
  TTestBox* MakeAnswer(TForm* form, Integer left, TModalResult result) {
    auto* box = MakeChild(form, left, 10, 60, 24);
    box->OnClick = [form, result](TObject*) { form->SetModalResult(result); };
    return box;
  }
};

TEST_F(FormTest, ModalFormAnsweredByClickReturnsItsResultAndHides) {
  TTestWindow* main = MakeWindow(0, 0, 800, 600);
  TForm* form = MakeForm();
  MakeAnswer(form, 10, mrOk);
  TTestBox* no = MakeAnswer(form, 100, mrNo);
  bool mainDisabledMeanwhile = false;
  TFormModalScript script([&](TCustomForm* f) {
    EXPECT_EQ(f, form);
    EXPECT_TRUE(f->FormState().Contains(fsModal));
    mainDisabledMeanwhile = !IsWindowEnabled(main->Handle());
    Input.Click(no);
  });
  EXPECT_EQ(form->ShowModal(), mrNo);
  EXPECT_EQ(form->ModalResult(), mrNo);
  EXPECT_TRUE(mainDisabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->FormState().Contains(fsModal));
  EXPECT_EQ(GetActiveWindow(), main->Handle());
}

TEST_F(FormTest, KeyPreviewLetsTheFormAnswerEscapeBeforeTheFocusedControl) {
  TForm* form = MakeForm();
  TTestBox* box = MakeAnswer(form, 10, mrOk);
  form->SetActiveControl(box);
  form->SetKeyPreview(true);
  form->OnKeyDown = [form](TObject*, Word& key, TShiftState) {
    if (key == VK_ESCAPE) {
      form->SetModalResult(mrCancel);
      key = 0;
    }
  };
  TFormModalScript script([&](TCustomForm*) {
    EXPECT_TRUE(box->Focused());
    Input.Key(VK_ESCAPE);
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  for (const String& line : box->Log) EXPECT_NE(line, "keydown 27");
}

// An OnClose that raises inside ShowModal: the application shows the error, the result goes
// back to none and the form stays open; the next answer closes it.
TEST_F(FormTest, ExceptionInOnCloseKeepsTheModalFormOpen) {
  TForm* form = MakeForm();
  TTestBox* ok = MakeAnswer(form, 10, mrOk);
  Integer closeCalls = 0;
  form->OnClose = [&](TObject*, TCloseAction&) {
    if (++closeCalls == 1) throw EInvalidOperation("Filter text is not valid");
  };
  std::vector<std::pair<TModalResult, bool>> seen;
  Integer steps = 0;
  TFormModalScript script([&](TCustomForm* f) {
    if (++steps == 2) seen.emplace_back(f->ModalResult(), f->Visible());
    Input.Wait(1000);  // two separate clicks, not a double click
    Input.Click(ok);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(closeCalls, 2);
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].Message, "Filter text is not valid");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, mrNone);
  EXPECT_TRUE(seen[0].second);
}

TEST_F(FormTest, HandlerThatRaisesInsideTheModalLoopIsReportedAndTheFormStaysUsable) {
  TForm* form = MakeForm();
  TTestBox* ok = MakeChild(form, 10, 10, 60, 24);
  Integer clicks = 0;
  ok->OnClick = [&](TObject*) {
    if (++clicks == 1) throw EConvertError("'abc' is not a valid number");
    form->SetModalResult(mrOk);
  };
  TFormModalScript script([&](TCustomForm*) {
    Input.Wait(1000);
    Input.Click(ok);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].ClassName, "EConvertError");
}

TEST_F(FormTest, CloseQueryAndOnCloseDecideTheModalEnd) {
  TForm* form = MakeForm();
  TTestBox* ok = MakeAnswer(form, 10, mrOk);
  Integer queries = 0;
  form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
  TFormModalScript script([&](TCustomForm*) {
    Input.Wait(1000);  // two separate clicks, not a double click
    Input.Click(ok);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(queries, 2);
}

TEST_F(FormTest, ShowModalRefusesAVisibleForm) {
  TForm* form = MakeForm();
  form->Show();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, ModalLoopWithNothingToWaitForRaisesInsteadOfHanging) {
  TForm* form = MakeForm();
  EXPECT_THROW(form->ShowModal(), ENothingToWaitFor);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->FormState().Contains(fsModal));
}

TEST_F(FormTest, CloseFollowsTheActionOnClosePicks) {
  struct Case {
    TCloseAction action;
    bool visibleAfter;
    bool freedAfterPump;
  };
  const Case cases[] = {{caHide, false, false}, {caNone, true, false}, {caMinimize, false, false},
                        {caFree, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    auto* form = TForm::Create(nullptr);
    form->OnClose = [&c](TObject*, TCloseAction& action) {
      EXPECT_EQ(action, caHide);
      action = c.action;
    };
    form->Show();
    auto alive = form->AliveToken();
    form->Close();
    EXPECT_EQ(form->Visible(), c.visibleAfter);
    Pump();
    EXPECT_EQ(!*alive, c.freedAfterPump);
    if (*alive) form->Free();
  }
}

TEST_F(FormTest, WmCloseFromTheCloseBoxClosesTheForm) {
  TForm* form = MakeForm();
  form->Show();
  Input.Click(testsupport::CloseBoxPoint(form));
  EXPECT_FALSE(form->Visible());
}

// A form that refused its first close is closed by a second click that follows at once (the
// second press arrives as a double click on the caption).
TEST_F(FormTest, AQuickSecondClickOnTheCloseBoxClosesTheForm) {
  TForm* form = MakeForm();
  Integer asked = 0;
  form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  form->Show();
  const TPoint box = testsupport::CloseBoxPoint(form);
  Input.Click(box);
  EXPECT_TRUE(form->Visible());
  Input.Click(box);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(form->Visible());
}

// Quick clicks on a modal form's close box (the clock stands still: each second press is a
// double click): the form is asked once for each press until it agrees, and then closes; the
// presses after it has gone do not ask it again.
TEST_F(FormTest, QuickClicksOnAModalFormsCloseBoxAskOncePerPress) {
  struct Case {
    Integer refusals;
    Integer clicks;
    Integer asked;
  };
  const Case cases[] = {{0, 2, 1}, {1, 2, 2}, {2, 3, 3}, {1, 3, 2}};
  TTestWindow* main = MakeWindow(0, 0, 800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.refusals) + " refusals, " + std::to_string(c.clicks) + " clicks");
    TForm* form = MakeForm();
    form->SetLeft(200);  // the presses after it closed fall on the main window
    Integer asked = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > c.refusals; };
    const TPoint box = testsupport::CloseBoxPoint(form);
    // A click each time the loop waits, as a user's clicks arrive; the rest once it has ended.
    Integer clicked = 0;
    TFormModalScript script([&](TCustomForm*) {
      if (clicked < c.clicks) {
        ++clicked;
        Input.Click(box);
      }
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    for (; clicked < c.clicks; ++clicked) Input.Click(box);
    EXPECT_EQ(asked, c.asked);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(GetCapture(), HWND{});
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    Input.Wait(1000);
  }
}

TEST_F(FormTest, ScreenCenterPlacesTheFormInTheMiddleWhenShown) {
  Desktop().SetSize(1000, 800);
  TForm* form = MakeForm(200, 100);
  form->SetPosition(poScreenCenter);
  form->Show();
  EXPECT_EQ(form->Left(), 400);
  EXPECT_EQ(form->Top(), 350);
}

TEST_F(FormTest, EventsArriveInTheOrderOfALifetime) {
  std::vector<String> log;
  TForm* form = MakeForm();
  form->OnShow = [&](TObject*) { log.push_back("show"); };
  form->OnActivate = [&](TObject*) { log.push_back("activate"); };
  form->OnDeactivate = [&](TObject*) { log.push_back("deactivate"); };
  form->OnHide = [&](TObject*) { log.push_back("hide"); };
  form->OnDestroy = [&](TObject*) { log.push_back("destroy"); };
  form->Show();
  EXPECT_TRUE(form->Active());
  form->Close();
  Forget(form);
  form->Free();
  EXPECT_EQ(log, (std::vector<String>{"show", "activate", "hide", "deactivate", "destroy"}));
}

TEST_F(FormTest, TabMovesTheFocusAndRememberedControlReturnsOnActivation) {
  TForm* form = MakeForm();
  TTestBox* first = MakeChild(form, 10, 10, 50, 20);
  TTestBox* second = MakeChild(form, 10, 40, 50, 20);
  form->Show();
  EXPECT_TRUE(first->Focused());
  Input.Key(VK_TAB);
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(form->ActiveControl(), second);
  TTestWindow* other = MakeWindow(500, 500, 100, 100);
  EXPECT_FALSE(form->Active());
  SetActiveWindow(form->Handle());
  EXPECT_TRUE(second->Focused());
  (void)other;
}

}  // namespace

namespace {

struct TVisibleCase {
  TRect Bounds;
  TPoint Expected;
};

class MakeFullyVisible : public FormTest, public ::testing::WithParamInterface<TVisibleCase> {};

TEST_P(MakeFullyVisible, MovesTheFormIntoTheMonitorKeepingItsSize) {
  const TVisibleCase c = GetParam();
  TForm* form = MakeForm();
  form->SetBoundsRect(c.Bounds);
  form->MakeFullyVisible(Screen->MonitorFromWindow(form->Handle()));
  EXPECT_EQ(TPoint(form->Left(), form->Top()), c.Expected);
  EXPECT_EQ(form->Width(), c.Bounds.Width());
  EXPECT_EQ(form->Height(), c.Bounds.Height());
  form->SetBoundsRect(c.Bounds);
  form->MakeFullyVisible();  // the form's own monitor
  EXPECT_EQ(TPoint(form->Left(), form->Top()), c.Expected);
}

// The desktop is 1920 x 1080.
INSTANTIATE_TEST_SUITE_P(Cases, MakeFullyVisible,
                         ::testing::Values(TVisibleCase{TRect(100, 100, 400, 300), TPoint(100, 100)},
                                           TVisibleCase{TRect(1800, 1000, 2100, 1200), TPoint(1620, 880)},
                                           TVisibleCase{TRect(-50, -20, 250, 180), TPoint(0, 0)},
                                           TVisibleCase{TRect(1900, -30, 2200, 170), TPoint(1620, 0)},
                                           // Larger than the monitor: the top-left corner stays on it.
                                           TVisibleCase{TRect(300, 200, 2800, 1400), TPoint(0, 0)}));

}  // namespace

namespace {

// A client size given before the window exists holds once it is there, whatever frame the
// border style brings; a form without a frame keeps its bounds as its client area.
TEST_F(FormTest, AClientSizeSetBeforeTheWindowHoldsAfterIt) {
  for (TBorderStyle border : {bsSingle, bsSizeable, bsDialog, bsToolWindow, bsNone}) {
    auto* form = TForm::Create(nullptr);
    FOwned.Adopt(form);
    form->SetBorderStyle(border);
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    ASSERT_FALSE(form->HandleAllocated()) << border;
    EXPECT_EQ(form->ClientWidth(), 300) << border;
    form->Show();
    Pump();
    EXPECT_EQ(form->ClientWidth(), 300) << border;
    EXPECT_EQ(form->ClientHeight(), 200) << border;
    EXPECT_EQ(form->Width() > 300, border != bsNone) << border;
    EXPECT_EQ(form->Height() > 200 + 4, border != bsNone) << border;  // a caption at least
  }
}

}  // namespace
