// The grid's component editor with the real windows: a double click opens the columns editor and
// then the grid designer beside it, a second one brings the same windows back, and each verb
// opens its own window alone.
#include "design/IDEGridsDlg.h"
#include "design/VnDBGridsReg.h"
#include "platform/ui/Application.h"
#include "tests/design/GridDesignerTestSupport.h"
#include "tests/support/Owned.h"

namespace designtest {
namespace {

class RegGridEditor : public GridDesignerTest {
 protected:
  void TearDown() override {
    for (TCollectionEditor* open : OpenCollectionEditors()) open->Free();
    GridDesignerTest::TearDown();
  }
  void CloseAll() {
    for (TCollectionEditor* open : OpenCollectionEditors()) open->Free();
    for (TVkDesigner* open : IDEDesignEd::OpenVkDesigners()) open->Free();
    Pump();
  }
};

TEST_F(RegGridEditor, DoubleClickOpensTheColumnsEditorAndTheDesignerBesideIt) {
  ShowForm();
  Owned<TComponentEditor> editor(VnDBGridsReg::TVnDBGridEditor::Create(grid, designer));
  editor->Edit();
  Pump();
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  auto* columns = dynamic_cast<IDEGridsDlg::TVnDBGridColumnsEditor*>(OpenCollectionEditors()[0]);
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(IDEDesignEd::OpenVkDesigners().size(), 1u);
  TVkDesigner* window = IDEDesignEd::OpenVkDesigners()[0];
  EXPECT_TRUE(columns->Visible());
  EXPECT_TRUE(window->Visible());
  // Beside the columns editor, the active form when the designer opened.
  EXPECT_EQ(window->Left(), columns->Left() + columns->Width());
  EXPECT_EQ(window->Top(), columns->Top());

  editor->Edit();
  Pump();
  EXPECT_EQ(OpenCollectionEditors(), std::vector<TCollectionEditor*>{columns});
  EXPECT_EQ(IDEDesignEd::OpenVkDesigners(), std::vector<TVkDesigner*>{window});
}

TEST_F(RegGridEditor, EachVerbOpensItsOwnWindowAlone) {
  Owned<TComponentEditor> editor(VnDBGridsReg::TVnDBGridEditor::Create(grid, designer));
  struct Case {
    Integer Verb;
    size_t ColumnsEditors, Designers;
  } const cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 0, 1}};
  for (const Case& c : cases) {
    CloseAll();
    editor->RunVerb(c.Verb);
    Pump();
    EXPECT_EQ(OpenCollectionEditors().size(), c.ColumnsEditors) << c.Verb;
    EXPECT_EQ(IDEDesignEd::OpenVkDesigners().size(), c.Designers) << c.Verb;
  }
}

// A designer that cannot be made leaves no window; the verb shows the user why.
TEST_F(RegGridEditor, TheDesignerVerbShowsWhyNoWindowCame) {
  Application->ClearShownExceptions();
  Owned<TComponentEditor> editor(VnDBGridsReg::TVnDBGridEditor::Create(people, designer));
  editor->RunVerb(3);
  Pump();
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].ClassName, "EInvalidCast");
  Application->ClearShownExceptions();
}

}  // namespace
}  // namespace designtest
