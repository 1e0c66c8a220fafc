// The package's component editors on a form with a designer: their context menus (with the
// separator that runs nothing), the columns dialog tried out without its help topic and given it
// back whatever the dialog does, and the grid's double click.
#include <gtest/gtest.h>

#include <stdexcept>

#include "design/VnDBGridsReg.h"
#include "design/VnDBListsReg.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/rtl/FormFiles.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/Owned.h"
#include "tools/VnDBLists.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace gridtest;
using VnDBLists::TVnDBColumnsDialog;
using VnDBLists::TVnDBPrintColumnsDialog;

// A columns dialog whose Execute records the help context it runs with, and raises when asked.
template <class Base>
class TRecordingDialog : public Base {
 public:
  explicit TRecordingDialog(TComponent* owner) : Base(owner) {}
  bool Execute() override {
    ++Runs;
    SeenHelpContext = this->HelpContext();
    if (Raise) throw std::runtime_error("the dialog failed");
    return true;
  }
  int Runs = 0;
  Integer SeenHelpContext = -1;
  bool Raise = false;
};

struct TVerbRow {
  const char* Caption;
  bool Separator;
};

void ExpectVerbs(TComponentEditor* editor, const std::vector<TVerbRow>& want) {
  const auto verbs = editor->Verbs();
  ASSERT_EQ(verbs.size(), want.size()) << editor->ClassName();
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(verbs[i].Caption, want[i].Caption) << i;
    EXPECT_EQ(verbs[i].Separator, want[i].Separator) << i;
  }
  // Indexes outside the table have no caption.
  for (Integer outside : {-1, static_cast<Integer>(want.size())}) EXPECT_EQ(editor->GetVerb(outside), "") << outside;
}

class RegEditors : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    designer = new THeadlessDesigner(form);
  }
  void TearDown() override {
    delete designer;
    GridFormTest::TearDown();
  }
  template <class Dialog>
  TRecordingDialog<Dialog>* PlaceDialog(Integer helpContext) {
    auto* dialog = TObject::CreateObject<TRecordingDialog<Dialog>>(form);
    dialog->SetName("ColumnsDialog1");
    dialog->SetHelpContext(helpContext);
    return dialog;
  }
  THeadlessDesigner* designer = nullptr;
};

TEST_F(RegEditors, ContextMenusListTheirVerbsWithTheSeparator) {
  Owned<TComponentEditor> gridEditor(VnDBGridsReg::TVnDBGridEditor::Create(PlaceGrid(), designer));
  ExpectVerbs(gridEditor.get(), {{"Varnix Components", false},
                                 {"-", true},
                                 {"Co&lumns Editor...", false},
                                 {"Vn-DBGrid Designer...", false}});
  // The print dialog, a descendant, shows the same verbs as the columns dialog.
  for (TComponent* dialog : {static_cast<TComponent*>(TVnDBColumnsDialog::Create(form)),
                             static_cast<TComponent*>(TVnDBPrintColumnsDialog::Create(form))}) {
    Owned<TComponentEditor> editor(VnDBListsReg::TVnDBColumnsDialogEditor::Create(dialog, designer));
    ExpectVerbs(editor.get(), {{"Varnix Components", false}, {"-", true}, {"Test Dialog", false}});
  }
}

TEST_F(RegEditors, TheSeparatorAndUnknownVerbsRunNothingTestDialogAndDoubleClickRunTheDialog) {
  auto* dialog = PlaceDialog<TVnDBPrintColumnsDialog>(0);
  Owned<TComponentEditor> editor(VnDBListsReg::TVnDBColumnsDialogEditor::Create(dialog, designer));
  editor->ExecuteVerb(1);
  editor->ExecuteVerb(3);
  editor->RunVerb(1);
  EXPECT_EQ(dialog->Runs, 0);
  editor->RunVerb(2);
  EXPECT_EQ(dialog->Runs, 1);
  editor->Edit();
  EXPECT_EQ(dialog->Runs, 2);
}

TEST_F(RegEditors, TestDialogRunsWithoutTheHelpTopicAndGivesItBackEvenWhenTheDialogRaises) {
  auto* dialog = PlaceDialog<TVnDBColumnsDialog>(5);
  Owned<VnDBListsReg::TVnDBColumnsDialogEditor> editor(VnDBListsReg::TVnDBColumnsDialogEditor::Create(dialog, designer));
  editor->TestDialog();
  EXPECT_EQ(dialog->SeenHelpContext, 0);
  EXPECT_EQ(dialog->HelpContext(), 5);

  // A failing dialog: the error reaches the IDE, and the topic is not left at 0 for the form file.
  dialog->Raise = true;
  dialog->SeenHelpContext = -1;
  EXPECT_THROW(editor->TestDialog(), std::runtime_error);
  EXPECT_EQ(dialog->SeenHelpContext, 0);
  EXPECT_EQ(dialog->HelpContext(), 5);
  EXPECT_EQ(ComponentToText(form).find("HelpContext = 0"), String::npos);
}

}  // namespace
}  // namespace designtest
