// The grid's layout store: round trips through an INI file and the registry, the names it
// chooses, broken and hostile stored layouts, a store that fails half way, the user's own
// load and save flags, and headers that are stored as set.
#include <chrono>
#include <fstream>
#include <sstream>

#include "GridTestSupport.h"
#include "grid/control/GridUnitVariables.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Application.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace gridtest;

namespace {

enum class LayoutStoreKind { Ini, Registry };

class GridLayoutStore : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    UseMemoryRegistry();
    people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, form);
    grid = PlaceGrid(people);
    UseStore(grid, LayoutStoreKind::Ini);
  }
  void TearDown() override {
    GridFormTest::TearDown();
    UseMemoryRegistry();
  }
  void UseStore(TVnCustomDBGrid* g, LayoutStoreKind kind) {
    TVnDBGridSettings* s = g->Settings();
    s->SetIniFile(kind == LayoutStoreKind::Ini);
    s->SetFileName(kind == LayoutStoreKind::Ini ? String(dir.File("layout.ini")) : String("\\Software\\LayoutTest"));
    s->SetOptions(s->Options() + TVnSettingsOptions{soOrderFields, soLinesCount, soAutoFilter, soFiltered, soFilters});
  }
  // A second grid of the same name and section, as after the form is made again.
  TVnDBGrid* Reopened(LayoutStoreKind kind) {
    TForm* other = TForm::Create(form);
    other->SetName("Form1");  // an owner of the same name: the same section
    auto* g = TVnDBGrid::Create(other);
    g->SetName("Grid1");
    g->SetParent(form);
    g->SetDataSource(source);
    UseStore(g, kind);
    return g;
  }
  std::vector<String> Stored(LayoutStoreKind kind) {
    TCustomIniFile* ini = kind == LayoutStoreKind::Ini ? static_cast<TCustomIniFile*>(TIniFile::Create(dir.File("layout.ini")))
                                                       : TRegistryIniFile::Create("\\Software\\LayoutTest");
    Owned<TCustomIniFile> owned(ini);
    Owned<TStringList> lines(TStringList::Create());
    ini->ReadSectionValues("Form1.Grid1", lines.get());
    std::vector<String> out;
    for (Integer i = 0; i < lines->Count(); ++i) out.push_back(lines->Strings(i));
    return out;
  }
  static std::vector<String> Lines(TStrings* list) {
    std::vector<String> out;
    for (Integer i = 0; i < list->Count(); ++i) out.push_back(list->Strings(i));
    return out;
  }
  String FileText() {
    std::ifstream in(dir.File("layout.ini"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const String& text) { std::ofstream(dir.File("layout.ini"), std::ios::binary) << text; }
  // What a user changes: order, width, visibility, sorting, a filter, the line count.
  void Customize(TVnCustomDBGrid* g) {
    g->FindColumn("Amount")->MoveTo(0);
    g->FindColumn("Name")->SetWidth(111);
    g->FindColumn("ID")->SetVisible(false);
    g->SetOrderFields("Amount DESC");
    g->FindColumn("ID")->SetFilterText("ID > 1");
    g->SetLinesCount(2);
  }
  struct TLook {
    std::vector<std::string> names;
    Integer nameWidth;
    bool idVisible;
    String order, idFilter;
    Integer lines;
    bool operator==(const TLook&) const = default;
  };
  static TLook LookOf(TVnCustomDBGrid* g) {
    return TLook{ColumnNames(g), g->FindColumn("Name")->Width(), g->FindColumn("ID")->Visible(), g->OrderFields(),
                 g->FindColumn("ID")->FilterText(), g->LinesCount()};
  }

  vcltest::TempDir dir;
  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridLayoutStore, RoundTripsThroughIniFileAndRegistry) {
  for (LayoutStoreKind kind : {LayoutStoreKind::Ini, LayoutStoreKind::Registry}) {
    SCOPED_TRACE(kind == LayoutStoreKind::Ini ? "INI" : "registry");
    UseStore(grid, kind);
    Customize(grid);
    const TLook saved = LookOf(grid);
    grid->Settings()->SaveLayout();
    EXPECT_TRUE(grid->Settings()->LayoutExists());
    const std::vector<String> stored = Stored(kind);
    ASSERT_GE(stored.size(), 6u);
    EXPECT_EQ(stored[0], "Columns=3");
    EXPECT_EQ(stored[1].rfind("Column1=Amount,", 0), 0u) << stored[1];

    TVnDBGrid* back = Reopened(kind);
    EXPECT_NE(LookOf(back), saved);
    back->Settings()->LoadLayout();
    EXPECT_EQ(LookOf(back), saved);
    EXPECT_EQ(Lines(back->Settings()->Layout()), stored);
    EXPECT_EQ(back->FilterGrid()->FilterText(), "(ID > 1)");

    back->Settings()->EraseLayout();
    EXPECT_FALSE(back->Settings()->LayoutExists());
    vcl::Free(back->Owner());
    grid->FindColumn("ID")->SetFilterText("");
  }
}

// The new lines replace the section in one step: a line the store cannot hold (here one that an
// OnLayout handler adds) fails the store and the old layout stays whole.
TEST_F(GridLayoutStore, AStoreThatFailsLeavesTheOldSection) {
  for (LayoutStoreKind kind : {LayoutStoreKind::Ini, LayoutStoreKind::Registry}) {
    SCOPED_TRACE(kind == LayoutStoreKind::Ini ? "INI" : "registry");
    UseStore(grid, kind);
    grid->OnLayout = nullptr;
    grid->Settings()->SaveLayout();
    const std::vector<String> before = Stored(kind);
    ASSERT_FALSE(before.empty());
    grid->FindColumn("Name")->SetWidth(99);
    grid->OnLayout = [](TObject*, TStrings* layout, bool apply) {
      if (!apply) layout->Add("Note=two\nlines");
    };
    EXPECT_THROW(grid->Settings()->SaveLayout(), EIniFileException);
    EXPECT_EQ(Stored(kind), before);
  }
}

TEST_F(GridLayoutStore, ABrokenOrRefusedLayoutRaisesAndChangesNothing) {
  grid->Settings()->SaveLayout();
  struct TCase {
    const char* what;
    String text;
    const char* message;
  } cases[] = {
      {"no section end", "[Form1.Grid1\nColumns=3\n", "line 1"},
      {"a line without =", "[Form1.Grid1]\nColumns=3\nColumn1=Name,300,1,0,1\ngarbage\n", "line 4"},
      {"an unknown sort field that is no name",
       "[Form1.Grid1]\nColumns=3\nColumn1=Name,300,1,0,1\nOrderFields=Nope DESC -- x\n", "OrderFields=Nope DESC -- x"},
      {"a sort order smuggling SQL", "[Form1.Grid1]\nColumn1=Name,300,1,0,1\nOrderFields=Name); DROP TABLE x\n",
       "OrderFields"},
      {"a filter that is no expression",
       "[Form1.Grid1]\nColumns=3\nColumn1=Name,300,1,0,1\nFilters=1\nFilter1=ID,\"ID = 1) OR (1 = 1\",\n",
       "Filter1="},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TLook look = LookOf(grid);
    const std::vector<String> lines = Lines(grid->Settings()->Layout());
    WriteFile(c.text);
    try {
      grid->Settings()->LoadLayout();
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.message), String::npos) << e.Message();
    }
    EXPECT_EQ(LookOf(grid), look);
    EXPECT_EQ(Lines(grid->Settings()->Layout()), lines);
    EXPECT_EQ(FileText(), c.text);
  }
}

// A layout kept from before a field went away loads: the sort item of the lost field is left
// out, the other items and lines still apply.
TEST_F(GridLayoutStore, ASortFieldThatIsGoneLosesOnlyItsItem) {
  WriteFile("[Form1.Grid1]\nColumns=3\nColumn1=Name,120,1,0,1\nOrderFields=Gone DESC,Amount DESC,Name\n");
  grid->Settings()->LoadLayout();
  EXPECT_EQ(grid->OrderFields(), "Amount DESC,Name");
  EXPECT_EQ(grid->FindColumn("Name")->Width(), 120);
}

// Counts are claims: neither a huge "Columns" nor a huge "Filters" with a long file makes the
// load slower than reading the lines.
TEST_F(GridLayoutStore, AHostileCountLoadsInBoundedTime) {
  String text = "[Form1.Grid1]\nColumns=2147483647\nColumn1=Name,120,1,0,1\nFilters=2147483647\nFilter1=ID,ID > 1,\n";
  for (int i = 2; i < 50000; ++i) text += "Filter" + std::to_string(i) + "=ID,ID > " + std::to_string(i) + ",\n";
  WriteFile(text);
  const auto start = std::chrono::steady_clock::now();
  grid->Settings()->LoadLayout();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10.0);
  EXPECT_EQ(ColumnNames(grid)[0], "Name");
  EXPECT_EQ(grid->FindColumn("Name")->Width(), 120);
  EXPECT_EQ(grid->FindColumn("ID")->FilterText(), "ID > 3");  // the lines of the three columns only
}

TEST_F(GridLayoutStore, SectionsAndStoreNames) {
  TVnDBGridSettings* s = grid->Settings();
  EXPECT_EQ(s->DefaultSection(), "Form1.Grid1");
  s->SetSection("Form1.Grid1");  // the default itself is not kept: the section follows the names
  grid->SetName("Orders");
  EXPECT_EQ(s->Section(), "Form1.Orders");
  form->SetName("");
  EXPECT_EQ(s->Section(), "Orders");
  grid->SetName("");
  EXPECT_EQ(s->Section(), "");
  s->SaveLayout();  // without a name nothing is stored or read
  EXPECT_FALSE(s->LayoutExists());
  EXPECT_EQ(s->ReadLayout()->Count(), 0);

  const String exe = Application->ExeName();
  Application->SetExeName("/opt/app/Sales");
  s->SetFileName("");
  s->SetIniFile(false);
  EXPECT_EQ(s->DefaultFileName(), "\\Software\\Varnix Software\\Sales");
  s->SetExeName(false);
  EXPECT_EQ(s->DefaultFileName(), "\\Software\\Varnix Software\\VnDBGrid");
  s->SetIniFile(true);
  EXPECT_EQ(s->DefaultFileName(), "/opt/app/Sales.ini");
  Application->SetExeName(exe);
}

TEST_F(GridLayoutStore, TheUsersFlagsChangeAloneAndChooseTheAutomaticLoad) {
  TVnDBGridSettings* s = grid->Settings();
  s->SetOptions(s->Options() + soUserSettings);
  const std::vector<String> built = Lines(s->GetLayout());
  ASSERT_GE(built.size(), 2u);
  EXPECT_EQ(built[0], "AutoLoadLayout=1");
  EXPECT_EQ(built[1], "AutoSaveLayout=1");
  grid->FindColumn("Name")->SetWidth(123);
  s->SaveLayout();
  std::vector<String> expected = Stored(LayoutStoreKind::Ini);

  grid->FindColumn("Name")->SetWidth(50);
  s->SwitchOptions({soSaveLayout}, false);
  s->AutoSaveLayout();
  expected[1] = "AutoSaveLayout=0";
  EXPECT_EQ(Stored(LayoutStoreKind::Ini), expected);  // the stored columns stay as they were

  s->SwitchOptions({soSaveLayout}, true);
  s->AutoLoadLayout();
  EXPECT_FALSE(s->Options().Contains(soSaveLayout));  // the stored flag wins
  EXPECT_EQ(grid->FindColumn("Name")->Width(), 123);
}

// A child column's header with ExpandHeader on shows its ancestors' captions; what is stored is
// its own header, or every save at run time would add the levels once more.
TEST_F(GridLayoutStore, AnExpandedHeaderIsStoredAsSet) {
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  for (const char* name : {"Name", "ID", "Amount"}) columns->Add()->SetFieldName(name);
  columns->GetColumn(0)->SetExpandCols(2);
  columns->GetColumn(0)->Title()->SetCaption("P");
  TVnColumnTitle* child = columns->GetColumn(1)->Title();
  child->SetHeader("H");
  grid->SetExpandHeader(true);
  ASSERT_EQ(child->Header(), "P|H");
  const String text = ComponentToText(form);
  EXPECT_NE(text.find("Header = 'H'"), String::npos) << text;
  EXPECT_EQ(text.find("P|H"), String::npos) << text;

  TVnDBGrid* other = PlaceGrid(people, "Grid2");
  other->SetExpandHeader(true);
  other->Columns()->Assign(columns);
  EXPECT_EQ(other->Columns()->GetColumn(1)->Title()->Header(), "P|H");
}

}  // namespace
