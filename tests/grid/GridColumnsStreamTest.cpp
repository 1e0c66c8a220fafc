// The column stream: columns, titles with markers, totals and the order text written and read
// back; a broken stream changes nothing; references are found among the form's components.
#include <cstdio>
#include <filesystem>

#include "GridTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Menus.h"
#include "tests/platform/rtl/SaveTargets.h"

using namespace gridtest;

namespace {

class GridColumnsStream : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakePeople(form);
    grid = PlaceGrid(people);
    menu = TPopupMenu::Create(form);
    menu->SetName("RowMenu");
    TVnDBGridColumns* c = grid->Columns();
    c->Clear();
    TVnColumn* amount = c->Add();
    amount->SetFieldName("Amount");
    amount->SetWidth(120);
    amount->SetColor(clYellow);
    amount->SetPopupMenu(menu);
    amount->Title()->SetCaption("Sum");
    amount->TotalFooter()->SetCaption("Total");
    amount->TotalValues()->Add()->SetTotalResult(trCalcValue);
    TVnColumn* name = c->Add();
    name->SetFieldName("Name");
    name->SetCheckBox(true);
    grid->SetOrderFields("Name DESC,Amount");
  }
  String Saved() {
    TStringStream stream;
    grid->Columns()->SaveToStream(&stream);
    return stream.DataString();
  }
  void Load(const String& text) {
    TStringStream stream;
    stream.WriteString(text);
    stream.SetPosition(0);
    grid->Columns()->LoadFromStream(&stream);
  }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  TPopupMenu* menu = nullptr;
};

TEST_F(GridColumnsStream, ReadsBackWhatItWrote) {
  const String text = Saved();
  EXPECT_NE(text.find("OrderFields = 'Name DESC,Amount'"), String::npos) << text;
  grid->Columns()->Clear();
  grid->SetOrderFields("");
  int changes = 0;
  grid->OnOrderChanged = [&](TObject*) { ++changes; };
  Load(text);
  TVnDBGridColumns* c = grid->Columns();
  ASSERT_EQ(c->Count(), 2);
  TVnColumn* amount = c->GetColumn(0);
  EXPECT_EQ(amount->FieldName(), "Amount");
  EXPECT_EQ(amount->Width(), 120);
  EXPECT_EQ(amount->Color(), clYellow);
  EXPECT_EQ(amount->PopupMenu(), menu);
  EXPECT_EQ(amount->Title()->Caption(), "Sum");
  EXPECT_EQ(amount->TotalFooter()->Caption(), "Total");
  ASSERT_EQ(amount->TotalValues()->Count(), 1);
  EXPECT_EQ(amount->TotalValues()->Items(0)->TotalResult(), trCalcValue);
  EXPECT_TRUE(c->GetColumn(1)->CheckBox());
  EXPECT_EQ(grid->GetOrderFields(), "Name DESC,Amount");
  EXPECT_EQ(c->GetColumn(1)->Title()->Marker(), tmDescend);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(amount->Field(), people->FieldByName("Amount"));
  EXPECT_EQ(Saved(), text);
}

TEST_F(GridColumnsStream, FilesHoldTheSameStream) {
  const std::string path = (std::filesystem::temp_directory_path() / "varnix-grid-columns.txt").string();
  auto remove = Finally([&] { std::remove(path.c_str()); });
  grid->Columns()->SaveToFile(path);
  grid->Columns()->RebuildColumns();
  grid->Columns()->LoadFromFile(path);
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Amount", "Name"}));
  EXPECT_THROW(grid->Columns()->LoadFromFile(path + ".missing"), EFOpenError);
}

// A stream that breaks off keeps the columns and the sort order: nothing is reported and the
// order list still holds the columns.
TEST_F(GridColumnsStream, ABrokenStreamChangesNothing) {
  String text = Saved();
  text = text.substr(0, text.find("OrderFields"));  // cut before the end
  int changes = 0;
  grid->OnOrderChanged = [&](TObject*) { ++changes; };
  for (const String& broken : {text, String("no stream at all"), String()}) {
    SCOPED_TRACE(broken.substr(0, 20));
    EXPECT_THROW(Load(broken), Exception);
    EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Amount", "Name"}));
    EXPECT_EQ(grid->GetOrderFields(), "Name DESC,Amount");
    EXPECT_EQ(grid->Columns()->OrderList().size(), 2u);
    EXPECT_EQ(grid->ColumnsState(), TComponentState());
  }
  EXPECT_EQ(changes, 0);
  grid->Columns()->GetColumn(1)->Title()->ToggleMarker(true);  // the list still works
  EXPECT_EQ(grid->GetOrderFields(), "Name");
}

// References are looked up among the components of the grid's owner only.
TEST_F(GridColumnsStream, ReferencesResolveAmongTheOwnersComponents) {
  const String text = Saved();
  Owned<TComponent> stranger(TComponent::Create(nullptr));
  TPopupMenu* foreign = TPopupMenu::Create(stranger.get());
  foreign->SetName("OtherMenu");
  String pointing = text;
  pointing.replace(pointing.find("RowMenu"), 7, "OtherMenu");
  Load(pointing);
  EXPECT_EQ(grid->Columns()->GetColumn(0)->PopupMenu(), nullptr);
  Load(text);
  EXPECT_EQ(grid->Columns()->GetColumn(0)->PopupMenu(), menu);
  EXPECT_EQ(form->ComponentCount(), 4);  // no wrapper left behind
}

}  // namespace

namespace {

// Whatever is under the name: a link is followed, what is no regular file or may not be
// written is refused, the owner, group and mode stay, any name the folder allows is saved.
TEST_F(GridColumnsStream, ASaveHandlesWhatIsUnderTheName) {
  const vcltest::TSaveWriter writer{
      "columns file", [&](const std::string& f) { grid->Columns()->SaveToFile(f); }, "the old file",
      [](const std::string& bytes) { return bytes.find("OrderFields = 'Name DESC,Amount'") != std::string::npos; }};
  const std::vector<std::string> skipped = vcltest::ExpectSavesHandleEveryTarget(writer);
  VARNIX_SKIP_TARGETS_NOT_MADE(skipped);
}

}  // namespace
