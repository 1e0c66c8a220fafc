// Sizes, widths and counts that no control can have, written into every component the palette
// offers (the platform's pages and the pack's, its design-time package loaded as varnix-ide loads
// it): each is refused with the property named, in code and through the object inspector's
// path (the property's setter) and from a form file (the reader names the line), and the
// component keeps its value. Nothing is clamped in silence; where the component's own rules raise
// or ignore small values, the table of kept rules says so.
//
// Part of test_ide_hostile (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "grid/VnDBGrids.h"
#include "platform/grids/StringGrid.h"
#include "platform/ide/Packages.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

#ifndef VARNIX_DESIGN_PACKAGE
#define VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif

namespace hosttest {
namespace {

constexpr Integer Huge = MaxInt;
constexpr Integer Lowest = MinInt;

// The values each size property refuses, by name, for every class that publishes it; a class
// whose own rules give a name other limits has its entry under "Class.Name".
const std::map<String, std::vector<Integer>>& RefusedValues() {
  static const std::map<String, std::vector<Integer>> table{
      // Any control.
      {"Width", {-5, Lowest, Huge}},
      {"Height", {-1, Lowest, Huge}},
      {"ClientWidth", {-5, Lowest, Huge}},
      {"ClientHeight", {-5, Lowest, Huge}},
      {"BorderWidth", {-1, Lowest, Huge}},
      {"BevelWidth", {0, Lowest, Huge}},
      // Lists, pages, track bars, splitters.
      {"ItemHeight", {0, -1, Huge}},
      {"DropDownCount", {0, -1, Huge}},
      {"DropDownWidth", {-1, Huge}},
      {"TabHeight", {-1, Huge}},
      {"TabWidth", {-1, Huge}},
      {"ThumbLength", {4, -1, Huge}},
      {"MinSize", {0, -1, Huge}},
      // Edits and combo boxes (0 is no limit), track bars (a tick every so many positions).
      {"MaxLength", {-1, Lowest}},
      {"Frequency", {0, -1, Lowest}},
      // Grids: the platform's and the pack's.
      {"ColCount", {-5, 0, Lowest, Huge}},
      {"RowCount", {-5, 0, Lowest, Huge}},
      {"FixedCols", {-1, Huge}},
      {"FixedRows", {-1, Huge}},
      {"DefaultColWidth", {-5, Lowest, Huge}},
      {"DefaultRowHeight", {-1, Lowest, Huge}},
      {"GridLineWidth", {-1, Huge}},
      {"IndicatorWidth", {Huge}},
      {"LinesCount", {Huge}},
      {"LinesCountMin", {Huge}},
      {"LinesCountMax", {Huge}},
      {"TitleLinesCount", {Huge}},
      {"HeaderLinesCount", {Huge}},
      {"DefaultWidthMin", {Huge}},
      {"DefaultWidthMax", {Huge}},
      {"StretchWidthMin", {Huge}},
      {"StretchWidthMax", {Huge}},
      // The pack's grid raises a negative count of fixed columns to none and a line width below
      // one to one (the kept rules below).
      {"TVnDBGrid.FixedCols", {Huge}},
      {"TVnDBGrid.GridLineWidth", {Huge}},
      // The column chooser raises small counts and widths to its minimums.
      {"DefaultCount", {Huge}},
      {"MinimumCount", {Huge}},
      {"DefaultWidth", {Huge}},
      {"MinimumWidth", {Huge}},
      // The editor's list takes any width: 0 fits the columns, a larger one the columns' width,
      // a negative one none.
      {"TVnDBEditor.DropDownWidth", {}},
  };
  return table;
}

// The rule for a class's property, nullptr when there is none.
const std::vector<Integer>* RuleOf(TClass cls, const String& name) {
  const auto& table = RefusedValues();
  for (TClass c = cls; c; c = c->ClassParent()) {
    const auto own = table.find(c->ClassName() + "." + name);
    if (own != table.end()) return &own->second;
  }
  const auto common = table.find(name);
  return common == table.end() ? nullptr : &common->second;
}

bool LooksLikeASize(const String& name) {
  for (const char* end : {"Width", "Height", "Count"})
    if (name.size() >= std::strlen(end) && name.compare(name.size() - std::strlen(end), String::npos, end) == 0)
      return true;
  return false;
}

class HostileSizes : public HostTest {
 protected:
  void SetUp() override {
    LoadPackages({VARNIX_DESIGN_PACKAGE});
    HostTest::SetUp();
    Holder = TForm::Create(nullptr);
    Holder->SetBounds(0, 0, 400, 300);
  }
  void TearDown() override {
    Holder->Free();
    HostTest::TearDown();
  }
  // A fresh component of the class, a control placed on the holder.
  TComponent* Make(TClass cls) {
    auto* component = cls->Create<TComponent>(Holder);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(Holder);
    return component;
  }
  static std::vector<TClass> PaletteClasses() {
    std::vector<TClass> classes;
    for (const String& page : GetPalettePages())
      for (TClass cls : GetPaletteComponents(page)) classes.push_back(cls);
    return classes;
  }
  TForm* Holder = nullptr;
};

TEST_F(HostileSizes, EveryPaletteComponentRefusesSizesNoControlCanHave) {
  const std::vector<TClass> classes = PaletteClasses();
  ASSERT_GT(classes.size(), 40u);
  std::set<String> checked;
  for (TClass cls : classes) {
    for (PPropInfo prop : GetPropList(cls)) {
      if (prop->Kind() != tkInteger || !prop->IsWritable()) continue;
      const String name = prop->Name();
      const std::vector<Integer>* rule = RuleOf(cls, name);
      if (!rule) {
        EXPECT_FALSE(LooksLikeASize(name)) << cls->ClassName() << "." << name << " has no rule";
        continue;
      }
      checked.insert(name);
      for (Integer value : *rule) {
        SCOPED_TRACE(cls->ClassName() + "." + name + " = " + IntToStr(value));
        // In code, and through the inspector, which writes with the setter.
        TComponent* component = Make(cls);
        const Int64 before = GetOrdProp(component, prop);
        try {
          SetOrdProp(component, prop, value);
          ADD_FAILURE() << "taken as " << GetOrdProp(component, prop);
        } catch (const Exception& e) {
          EXPECT_NE(e.Message().find(name), String::npos) << e.Message();
        }
        EXPECT_EQ(GetOrdProp(component, prop), before);
        component->Free();
        // From a form file: the reader names the line.
        component = Make(cls);
        try {
          ReadComponentFromText("object Sized: " + cls->ClassName() + "\n  Tag = 1\n  " + name + " = " +
                                    IntToStr(value) + "\nend\n",
                                component);
          ADD_FAILURE() << "read as " << GetOrdProp(component, prop);
        } catch (const EReadError& e) {
          EXPECT_EQ(e.Message().rfind("Line 3: ", 0), 0u) << e.Message();
          EXPECT_NE(e.Message().find(name), String::npos) << e.Message();
        }
        component->Free();
      }
    }
  }
  // The sizes known to have taken huge values are among those checked.
  for (const char* name : {"Width", "Height", "DefaultColWidth", "DefaultRowHeight", "RowCount", "IndicatorWidth",
                           "LinesCount"})
    EXPECT_TRUE(checked.count(name)) << name;
}

// Typed into the object inspector: the host shows the refusal, the row and the grid keep their
// value, and a saved form holds none of the refused sizes.
TEST_F(HostileSizes, TheInspectorShowsTheRefusalAndSaveWritesNoneOfThem) {
  auto* grid = static_cast<TStringGrid*>(Place(TStringGrid::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(grid, nullptr);
  const struct {
    const char* path;
    const char* text;
  } typed[] = {{"DefaultColWidth", "-5"}, {"DefaultColWidth", "-2147483648"}, {"DefaultRowHeight", "-1"},
               {"RowCount", "-5"},        {"Width", "2147483647"},           {"ColCount", "0"}};
  for (const auto& t : typed) {
    SCOPED_TRACE(String(t.path) + " = " + t.text);
    ClickComponent(grid);
    const Integer before = static_cast<Integer>(GetOrdProp(grid, t.path));
    TDialogScript script;
    script.Answer(mrOk);
    ClickRow(t.path);
    Inspector()->InplaceEdit()->SetText(t.text);
    Input.Key(VK_RETURN);
    Application->ProcessMessages();
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].DlgType, mtError);
    EXPECT_NE(script.Calls()[0].Text.find(t.path), String::npos) << script.Calls()[0].Text;
    EXPECT_EQ(GetOrdProp(grid, t.path), before);
    EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow(t.path)), IntToStr(before));
  }
  const std::string file =
      (std::filesystem::temp_directory_path() / ("varnix-hostile-sizes-" + std::to_string(::getpid()) + ".dfm"))
          .string();
  ASSERT_TRUE(Host->SaveFormAs(file));
  bool hadBom = false;
  const String saved = detail::ReadTextFile(file, hadBom);
  std::filesystem::remove(file);
  for (const char* refused : {"= -5", "= -1\n", "= -2147483648", "= 2147483647"})
    EXPECT_EQ(saved.find(refused), String::npos) << refused << " in\n" << saved;
}

// Where the grid's own rules raise or ignore small values, they still do; only what lies beyond
// every limit is refused.
TEST_F(HostileSizes, TheGridsOwnRulesForSmallValuesStay) {
  struct Case {
    const char* property;
    Integer written, read;
  } cases[] = {{"IndicatorWidth", -5, 11},         {"IndicatorWidth", Lowest, 11}, {"LinesCount", -3, 1},
               {"LinesCount", 0, 1},               {"TitleLinesCount", Lowest, 1}, {"HeaderLinesCount", 0, 1},
               {"FixedCols", -2, 0},               {"GridLineWidth", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.property) + " = " + IntToStr(c.written));
    auto* grid = static_cast<VnDBGrids::TVnDBGrid*>(Make(VnDBGrids::TVnDBGrid::StaticClass()));
    SetOrdProp(grid, c.property, c.written);
    EXPECT_EQ(GetOrdProp(grid, c.property), c.read);
    grid->Free();
  }
}

// Radio and check groups, the platform's and the pack's, hold their columns to 1..16 as their
// setter's rule says, from code and from a form file alike.
TEST_F(HostileSizes, GroupsHoldTheirColumnsToOneToSixteen) {
  struct Case {
    Integer written, read;
  } cases[] = {{0, 1}, {-3, 1}, {Lowest, 1}, {16, 16}, {17, 16}, {Huge, 16}};
  for (TClass cls : PaletteClasses()) {
    const PPropInfo prop = GetPropInfo(cls, "Columns");
    if (!prop || prop->Kind() != tkInteger) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(cls->ClassName() + ".Columns = " + IntToStr(c.written));
      TComponent* group = Make(cls);
      SetOrdProp(group, prop, c.written);
      EXPECT_EQ(GetOrdProp(group, prop), c.read);
      group->Free();
      group = Make(cls);
      ReadComponentFromText("object Group: " + cls->ClassName() + "\n  Columns = " + IntToStr(c.written) + "\nend\n",
                            group);
      EXPECT_EQ(GetOrdProp(group, prop), c.read);
      group->Free();
    }
  }
}

// A column's width: beyond every screen refused, from code and from a form file.
TEST_F(HostileSizes, AGridColumnRefusesAWidthBeyondEveryScreen) {
  auto* grid = static_cast<VnDBGrids::TVnDBGrid*>(Make(VnDBGrids::TVnDBGrid::StaticClass()));
  VnDBGrids::TVnColumn* column = grid->Columns()->Add();
  column->SetWidth(80);
  EXPECT_THROW(column->SetWidth(Huge), EInvalidOperation);
  EXPECT_EQ(column->Width(), 80);
  grid->Free();
  grid = static_cast<VnDBGrids::TVnDBGrid*>(Make(VnDBGrids::TVnDBGrid::StaticClass()));
  try {
    ReadComponentFromText("object Grid: TVnDBGrid\n  Columns = <\n    item\n      Width = 2147483647\n    end>\nend\n",
                          grid);
    ADD_FAILURE() << "taken";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message().rfind("Line 4: ", 0), 0u) << e.Message();
    EXPECT_NE(e.Message().find("Width"), String::npos) << e.Message();
  }
  grid->Free();
}

}  // namespace
}  // namespace hosttest
