// Form files read and write the list view: its settings, its columns with their captions,
// widths and alignments, and its image lists by name.
#include "ListControlsTestSupport.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/Forms.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"

namespace stdctrlstest {

// Adds nothing to the list control fixture; the cases use the shared round-trip helper and the
// form reader.
class ListViewFormFiles : public ListControlsTest {};

TEST_F(ListViewFormFiles, ANewViewWritesItsBoundsAndSettingsReadBack) {
  // Takes the class name, a factory that makes a view with no owner, the bound properties and the
  // values to set, and returns the written text that the loop below searches.
  const String text = vcltest::RunRoundTrip(
      {"TListView",
       [] { return static_cast<TComponent*>(TListView::Create(nullptr)); },
       {"Left", "Top", "Width", "Height"},
       {{"ViewStyle", String("vsReport")},
        {"MultiSelect", true},
        {"RowSelect", true},
        {"ReadOnly", true},
        {"HideSelection", false},
        {"ShowColumnHeaders", false},
        {"DragMode", String("dmAutomatic")}}});
  // Each expected line is searched for separately, and on failure it is printed with the whole
  // text.
  for (const char* line : {"ViewStyle = vsReport", "MultiSelect = True", "HideSelection = False"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;
}

TEST_F(ListViewFormFiles, ColumnsAndImageListsComeFromAForm) {
  // The reader finds the classes named in the text by name, so all three are registered before
  // reading and unregistered when the test ends.
  RegisterClasses({TForm::StaticClass(), TListView::StaticClass(), TImageList::StaticClass()});
  auto unregister = Finally([] {
    for (TClass c : {TForm::StaticClass(), TListView::StaticClass(), TImageList::StaticClass()}) UnRegisterClass(c);
  });
  const String text =
      "object Editor: TForm\n"
      "  object ListView1: TListView\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Width = 200\n"
      "    Height = 120\n"
      "    Columns = <\n"
      "      item\n"
      "        Caption = 'Name'\n"
      "        Width = 120\n"
      "      end\n"
      "      item\n"
      "        Alignment = taRightJustify\n"
      "        Caption = 'Width'\n"
      "      end>\n"
      "    SmallImages = ImageList1\n"
      "    ViewStyle = vsReport\n"
      "  end\n"
      "  object ImageList1: TImageList\n"
      "  end\n"
      "end\n";
  // With no owner the form becomes the top component, and FindComponent finds ListView1 and
  // ImageList1 by name on it.
  auto* form = static_cast<TForm*>(ReadComponentFromText(text, nullptr));
  auto release = Finally([&] { form->Free(); });
  auto* view = static_cast<TListView*>(form->FindComponent("ListView1"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Columns()->Count(), 2);
  EXPECT_EQ(view->Column(0)->Caption(), "Name");
  EXPECT_EQ(view->Column(0)->Width(), 120);
  // The second column gives no Width in the text, yet it reads back as 50.
  EXPECT_EQ(view->Column(1)->Width(), 50);
  EXPECT_EQ(view->Column(1)->Alignment(), taRightJustify);
  // SmallImages names ImageList1, which appears later in the text; it still resolves to that
  // component once the whole form is read.
  EXPECT_EQ(view->SmallImages(), form->FindComponent("ImageList1"));
  EXPECT_EQ(view->ViewStyle(), vsReport);
  // The view alone is written, and its image list appears only as a name reference.
  const String written = ComponentToText(view);
  for (const char* line : {"Caption = 'Width'", "Alignment = taRightJustify", "SmallImages = ImageList1"})
    EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
}

}  // namespace stdctrlstest
