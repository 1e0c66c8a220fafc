// Each form keeps its own focused control: CM_EXIT and CM_ENTER mark focus moves inside one form
// (from the control leaving up to the common parent, then down to the one coming), never the
// focus going to another form or coming back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Forms.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

class FormFocusTest : public DesktopTest {
 protected:
  std::vector<String> Log;

  TForm* MakeForm(const String& name, Integer left) {
    auto* form = TForm::Create(nullptr);
    FOwned.Adopt(form);
    form->SetBounds(left, 10, 300, 200);
    Watch(form, name);
    return form;
  }
  TTestBox* MakeBox(TWinControl* parent, const String& name, Integer top) {
    auto* box = MakeChild(parent, 10, top, 120, 60);
    Watch(box, name);
    return box;
  }
  void Watch(TWinControl* control, const String& name) {
    control->OnEnter = [this, name](TObject*) { Log.push_back(name + " enter"); };
    control->OnExit = [this, name](TObject*) { Log.push_back(name + " exit"); };
  }
  // What one step sends, the log cleared before it.
  std::vector<String> During(const std::function<void()>& step) {
    Log.clear();
    step();
    Input.Pump();
    return Log;
  }
};

// Form A: panel P holding a1 and a2, panel Q holding b. Form B: c.
TEST_F(FormFocusTest, ExitsAndEntersStayInsideTheFormWhoseFocusMoves) {
  TForm* formA = MakeForm("A", 10);
  TTestBox* p = MakeBox(formA, "P", 10);
  TTestBox* a1 = MakeBox(p, "a1", 0);
  TTestBox* a2 = MakeBox(p, "a2", 30);
  a1->SetHeight(25);
  a2->SetHeight(25);
  TTestBox* q = MakeBox(formA, "Q", 100);
  p->SetTabStop(false);
  q->SetTabStop(false);
  TTestBox* b = MakeBox(q, "b", 0);
  TForm* formB = MakeForm("B", 400);
  TTestBox* c = MakeBox(formB, "c", 10);
  formA->Show();
  a2->SetFocus();
  Input.Pump();

  struct TStep {
    const char* Name;
    std::function<void()> Do;
    std::vector<String> Sent;
    TWinControl* Focused;
  };
  const TStep steps[] = {
      {"a sibling: the exit stops at the common parent", [&] { a1->SetFocus(); }, {"a2 exit", "a1 enter"}, a1},
      {"another branch: up to the form, then down", [&] { b->SetFocus(); }, {"a1 exit", "P exit", "Q enter", "b enter"}, b},
      {"another form shown: the first form's controls hear nothing", [&] { formB->Show(); }, {"c enter"}, c},
      {"back to the first form: its control has the focus again, no enter",
       [&] { SetActiveWindow(formA->Handle()); }, {}, b},
      {"back to the second form: no exit in the first, no enter in the second",
       [&] { SetActiveWindow(formB->Handle()); }, {}, c},
      {"a click in the first form's other branch: one form's move only",
       [&] { Input.Click(a1, TPoint(5, 5)); }, {"b exit", "Q exit", "P enter", "a1 enter"}, a1},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    EXPECT_EQ(During(step.Do), step.Sent);
    EXPECT_TRUE(step.Focused->Focused());
  }
}

// A modal form asks and closes: the control behind it is neither left nor entered again, so an
// edit it holds stays pending.
TEST_F(FormFocusTest, AModalFormComingAndGoingLeavesTheControlBehindAlone) {
  TForm* main = MakeForm("main", 10);
  TTestBox* edit = MakeBox(main, "edit", 10);
  TForm* box = MakeForm("box", 400);
  TTestBox* ok = MakeBox(box, "ok", 10);
  ok->OnKeyDown = [box](TObject*, Word& key, TShiftState) {
    if (key == VK_RETURN) box->SetModalResult(mrOk);
  };
  main->Show();
  edit->SetFocus();
  Input.Pump();
  TFormModalScript script([&](TCustomForm*) { Input.Key(VK_RETURN); });
  EXPECT_EQ(During([&] { EXPECT_EQ(box->ShowModal(), mrOk); }), (std::vector<String>{"ok enter"}));
  EXPECT_TRUE(edit->Focused());
}

// Removing or freeing a form's focused control while another form has the focus leaves nothing
// dangling: the next move in that form starts from its parent or the form.
TEST_F(FormFocusTest, AFocusedControlRemovedWhileItsFormIsInactiveIsForgotten) {
  TForm* formA = MakeForm("A", 10);
  TTestBox* p = MakeBox(formA, "P", 10);
  TTestBox* a = MakeBox(p, "a", 0);
  TTestBox* other = MakeBox(formA, "other", 100);
  p->SetTabStop(false);
  TForm* formB = MakeForm("B", 400);
  MakeBox(formB, "c", 10);
  formA->Show();
  a->SetFocus();
  formB->Show();
  Input.Pump();
  Forget(a);
  a->Free();
  EXPECT_EQ(During([&] { SetActiveWindow(formA->Handle()); }), (std::vector<String>{"P exit", "other enter"}));
  EXPECT_TRUE(other->Focused());
}

}  // namespace
