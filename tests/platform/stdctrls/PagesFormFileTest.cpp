// Form files read and write the page control with its sheets (in page order, the active page by
// name, nested page controls) and the tool bar with its buttons (in their order, with their
// action), as a stored tool window holds them.
#include "platform/stdctrls/ActnList.h"
#include "platform/ui/Forms.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

using vcltest::RunRoundTrip;
using vcltest::TRoundTripCase;

// Fixture for the form-file tests. For each test it registers the page control, sheet, tool bar,
// button and action classes, so the reader can create objects by class name. It also frees every
// form made through NewForm.
class PagesFormFiles : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Registration follows the base SetUp, and TearDown undoes it before the base TearDown, so
    // each test starts with the same registered classes.
    for (TClass cls : Classes()) RegisterClass(cls);
  }
  void TearDown() override {
    for (TClass cls : Classes()) UnRegisterClass(cls);
    ControlsTest::TearDown();
  }
  // SetUp and TearDown both take their classes from this one list, so a class cannot be registered
  // without also being unregistered.
  static std::vector<TClass> Classes() {
    return {TPageControl::StaticClass(), TTabSheet::StaticClass(), TToolBar::StaticClass(),
            TToolButton::StaticClass(), TAction::StaticClass()};
  }
  // Each form is recorded in forms, so the destructor frees it even when an ASSERT ends the test
  // body early.
  TForm* NewForm() {
    auto* form = CreateNew<TForm>(nullptr);
    forms.push_back(form);
    return form;
  }
  void TearDownForms() {
    // Clearing the vector after freeing means a later call frees nothing a second time.
    for (TForm* f : forms) f->Free();
    forms.clear();
  }
  // Google Test destroys the fixture after TearDown, so the forms are freed after the classes have
  // been unregistered.
  ~PagesFormFiles() override { TearDownForms(); }
  std::vector<TForm*> forms;
};

TEST_F(PagesFormFiles, EachClassWritesItsOwnSettingsOnlyAndReadsThemBack) {
  // Each case gives a class name, a factory for a bare instance with no owner, a list of bounds
  // property names, and property values; RunRoundTrip checks them one class at a time.
  const TRoundTripCase cases[] = {
      {"TTabSheet", [] { return TTabSheet::Create(nullptr); }, {"Left", "Top", "Width", "Height"},
       {{"Caption", Variant(String("Layout"))}, {"TabVisible", Variant(false)}, {"ImageIndex", Variant(2)},
        {"Highlighted", Variant(true)}}},
      {"TPageControl", [] { return TPageControl::Create(nullptr); }, {"Left", "Top", "Width", "Height"},
       {{"HotTrack", Variant(true)}, {"MultiLine", Variant(true)}, {"TabHeight", Variant(20)},
        {"TabWidth", Variant(64)}, {"TabStop", Variant(false)}}},
      {"TToolButton", [] { return TToolButton::Create(nullptr); }, {"Left", "Top", "Width", "Height"},
       {{"Caption", Variant(String("Add"))}, {"Style", Variant(String("tbsCheck"))}, {"Down", Variant(true)},
        {"Grouped", Variant(true)}, {"AllowAllUp", Variant(true)}, {"ImageIndex", Variant(3)},
        {"Wrap", Variant(true)}, {"Hint", Variant(String("Adds an item"))}}},
      {"TToolBar", [] { return TToolBar::Create(nullptr); }, {"Left", "Top", "Width", "Height"},
       {{"ButtonWidth", Variant(30)}, {"ButtonHeight", Variant(28)}, {"Flat", Variant(false)},
        {"ShowCaptions", Variant(true)}, {"Wrapable", Variant(false)}, {"Indent", Variant(4)},
        {"LargeButtons", Variant(true)}, {"AutoSize", Variant(true)}}},
  };
  for (const TRoundTripCase& c : cases) RunRoundTrip(c);
}

TEST_F(PagesFormFiles, AToolWindowKeepsItsPagesTabsAndButtons) {
  TForm* form = NewForm();
  form->SetName("Designer");
  // The form owns the action, so the action is written with the form and the button's Action
  // reference can be resolved by name when the text is read back.
  auto* action = TAction::Create(form);
  action->SetName("EnableAllCmd");
  action->SetCaption("Enable &All");
  action->SetHint("Enable All Controls");
  auto* bar = TToolBar::Create(form);
  bar->SetName("ToolBar1");
  bar->SetParent(form);
  // A height of 31 is checked again on the copy, so the bar's height must survive the round trip.
  bar->SetHeight(31);
  auto* enableAll = TToolButton::Create(form);
  enableAll->SetName("ToolButton1");
  enableAll->SetToolBar(bar);
  enableAll->SetAction(action);
  // The separator is hidden but still joins the bar, so the copy must report two buttons, with
  // this one second.
  auto* hidden = TToolButton::Create(form);
  hidden->SetName("ToolButton3");
  hidden->SetStyle(tbsSeparator);
  hidden->SetVisible(false);
  hidden->SetToolBar(bar);
  auto* pages = TPageControl::Create(form);
  pages->SetName("PageControl");
  pages->SetParent(form);
  pages->SetHotTrack(true);
  for (const char* name : {"LayoutTabSheet", "SpacesTabSheet", "ColumnsTabSheet"}) {
    auto* sheet = TTabSheet::Create(form);
    sheet->SetName(name);
    // The caption is the name minus its last 8 characters ("TabSheet"): "LayoutTabSheet" has 14
    // characters and gives "Layout".
    sheet->SetCaption(String(name).substr(0, String(name).size() - 8));
    sheet->SetPageControl(pages);
  }
  auto* inner = TPageControl::Create(form);
  inner->SetName("ColumnsPageControl");
  // At this point the inner control sits on the third sheet, ColumnsTabSheet. After that sheet
  // moves to index 1, the copy expects the inner control's parent to be Pages(1).
  inner->SetParent(pages->Pages(2));
  for (const char* name : {"ColumnTabSheet", "ColumnTitleTabSheet"}) {
    auto* sheet = TTabSheet::Create(form);
    sheet->SetName(name);
    sheet->SetPageControl(inner);
  }
  // The page order becomes Layout, Columns, Spaces, which differs from the creation order; the
  // text checks depend on that difference.
  pages->Pages(2)->SetPageIndex(1);  // the columns come second, as the designer puts them
  pages->Pages(0)->SetTabVisible(false);
  // After the move, Pages(1) is ColumnsTabSheet, so the written ActivePage must name that sheet.
  pages->SetActivePage(pages->Pages(1));
  // Index 1 of the inner control is ColumnTitleTabSheet, the sheet the copy is expected to show.
  inner->SetActivePageIndex(1);

  const String text = ComponentToText(form);
  // Sheets in page order (not in the order they were made), the active page after them.
  const size_t layout = text.find("object LayoutTabSheet"), columns = text.find("object ColumnsTabSheet");
  const size_t spaces = text.find("object SpacesTabSheet"), active = text.find("ActivePage = ColumnsTabSheet");
  ASSERT_NE(columns, String::npos) << text;
  EXPECT_LT(layout, columns) << text;
  EXPECT_LT(columns, spaces) << text;
  EXPECT_NE(active, String::npos) << text;
  // PageIndex must not be written; the order of the sheet objects in the text alone carries the
  // page order.
  EXPECT_EQ(text.find("PageIndex"), String::npos) << text;
  EXPECT_NE(text.find("Action = EnableAllCmd"), String::npos) << text;

  TForm* copy = NewForm();
  ReadComponentFromText(text, copy);
  // Writing the copy must give exactly the original text, so nothing is lost or reordered when the
  // text is read.
  EXPECT_EQ(ComponentToText(copy), text);
  auto* readPages = dynamic_cast<TPageControl*>(copy->FindComponent("PageControl"));
  auto* readInner = dynamic_cast<TPageControl*>(copy->FindComponent("ColumnsPageControl"));
  auto* readBar = dynamic_cast<TToolBar*>(copy->FindComponent("ToolBar1"));
  // If any lookup or cast returned null, the test stops here instead of dereferencing it below.
  ASSERT_TRUE(readPages && readInner && readBar);
  ASSERT_EQ(readPages->PageCount(), 3);
  EXPECT_EQ(readPages->Pages(1)->Name(), "ColumnsTabSheet");
  EXPECT_EQ(readPages->ActivePage(), readPages->Pages(1));
  EXPECT_FALSE(readPages->Pages(0)->TabVisible());
  EXPECT_TRUE(readPages->HotTrack());
  EXPECT_EQ(readInner->Parent(), readPages->Pages(1));
  EXPECT_EQ(readInner->ActivePage()->Name(), "ColumnTitleTabSheet");
  ASSERT_EQ(readBar->ButtonCount(), 2);
  // The action must resolve to the copy's own EnableAllCmd, found by name in the copy.
  EXPECT_EQ(readBar->Buttons(0)->Action(), copy->FindComponent("EnableAllCmd"));
  // The button never set a hint, so this one can only come from its action.
  EXPECT_EQ(readBar->Buttons(0)->Hint(), "Enable All Controls");
  EXPECT_EQ(readBar->Buttons(1)->Style(), tbsSeparator);
  EXPECT_FALSE(readBar->Buttons(1)->Visible());
  EXPECT_EQ(readBar->Height(), 31);
}

TEST_F(PagesFormFiles, AStoredActivePageOfAnotherPageControlIsRefused) {
  // A name that points outside the page control must not make a foreign sheet the shown one.
  TForm* form = NewForm();
  // Stranger is a real sheet in the same form, so reading can only fail because it belongs to
  // Second, not because the name is unknown.
  const String text =
      "object Probe: TForm\n"
      "  object First: TPageControl\n"
      "    ActivePage = Stranger\n"
      "    object Own: TTabSheet\n"
      "    end\n"
      "  end\n"
      "  object Second: TPageControl\n"
      "    object Stranger: TTabSheet\n"
      "    end\n"
      "  end\n"
      "end\n";
  EXPECT_THROW(ReadComponentFromText(text, form), Exception);
}

}  // namespace stdctrlstest
