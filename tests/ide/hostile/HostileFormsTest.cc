// Hostile form files: the project's own forms, damaged in many ways, opened as varnix-ide opens a
// file (the pack's design-time package loaded) and loaded as an application loads its stored
// form. Each one either loads, and then shows, saves and reads back, or ends in an exception of
// the platform with its reason; a failed read leaves nothing behind and the host opens a good
// form next. The seed is fixed; VARNIX_HOSTILE_CASES asks for more random cases.
//
// A program of its own (tests/CMakeLists.txt): it links the run-time pack, as the journey does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "grid/VnDBGrids.h"
#include "ide/FormClassName.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/ide/Packages.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"
#include "tests/ide/hostile/FormMutations.h"

#ifndef VARNIX_DESIGN_PACKAGE
#define VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif
#ifndef VARNIX_SOURCE_DIR
#define VARNIX_SOURCE_DIR "."
#endif

namespace hosttest {
namespace {
namespace fs = std::filesystem;
using namespace mutations;

// The application's form class, as the example program declares it.
class TGridForm : public TForm {
  VCL_CLASS(TGridForm, TForm)
 public:
  using TForm::TForm;
};

String FileText(const std::string& relative) {
  bool hadBom = false;
  return detail::ReadTextFile(String(VARNIX_SOURCE_DIR) + "/" + relative, hadBom);
}

// A read error that says why, naming the line.
void ExpectClearError(const Exception& e, const std::string& name) {
  EXPECT_NE(dynamic_cast<const EReadError*>(&e), nullptr) << name << ": " << e.ClassName() << ": " << e.Message();
  EXPECT_EQ(e.Message().rfind("Line ", 0), 0u) << name << ": " << e.Message();
  EXPECT_GT(e.Message().size(), String("Line 1: ").size()) << name;
}

class HostileForms : public HostTest {
 protected:
  void SetUp() override {
    LoadPackages({VARNIX_DESIGN_PACKAGE});
    RegisterClasses({TForm::StaticClass(), TGridForm::StaticClass(), TADOConnection::StaticClass(),
                     TADOQuery::StaticClass(), TDataSource::StaticClass()});
    HostTest::SetUp();
    File = (fs::temp_directory_path() / ("varnix-hostile-" + std::to_string(::getpid()) + ".dfm")).string();
    Saved = File + ".saved.dfm";
    // What the host reports goes to Reported; a question about unsaved changes is answered No.
    PreviousHook = SetDialogHook([this](TDialogCall& call) {
      if (call.DlgType == mtConfirmation) {
        call.Result = mrNo;
        return;
      }
      Reported.push_back(call.Text);
      call.Result = mrOk;
    });
  }
  void TearDown() override {
    SetDialogHook(PreviousHook);
    HostTest::TearDown();
    UnloadAllDesignPackages();
    std::error_code ignored;
    fs::remove(File, ignored);
    fs::remove(Saved, ignored);
  }

  std::vector<String> Seeds() {
    std::vector<String> seeds = {FileText("examples/grid-form/GridForm.dfm"), FileText("tests/ide/forms/Orders.dfm")};
    for (const char* name : {"TVkDesigner", "TVkmAboutForm", "TVnDBGridColumnsEditor", "TVnStringEditor"})
      seeds.push_back(FileText("resources/design/" + std::string(name) + ".dfm"));
    // The example's form as the host saves it.
    std::ofstream(File, std::ios::binary) << seeds[0];
    EXPECT_TRUE(Host->OpenForm(File)) << (Reported.empty() ? "" : Reported.back());
    seeds.push_back(ComponentToText(Form()));
    return seeds;
  }

  // The saved file without the form's own Left and Top: a form placed by its Position moves
  // where the host shows it.
  String SavedText() const {
    bool hadBom = false;
    std::vector<String> lines = Lines(detail::ReadTextFile(Saved, hadBom));
    std::erase_if(lines, [](const String& line) { return line.rfind("  Left = ", 0) == 0 || line.rfind("  Top = ", 0) == 0; });
    return Joined(lines);
  }

  // As varnix-ide opens a file: the form is open and saves and reads back, or the reason is
  // shown and the form open before stays as it was.
  void OpenInHost(const TMutant& m) {
    std::ofstream(File, std::ios::binary | std::ios::trunc) << m.Text;
    TForm* before = Form();
    const String beforeText = ComponentToText(before);
    Reported.clear();
    try {
      if (Host->OpenForm(File)) {
        EXPECT_TRUE(Reported.empty()) << m.Name << ": " << Reported.front();
        Application->ProcessMessages();
        ASSERT_TRUE(Host->SaveFormAs(Saved)) << m.Name << ": " << (Reported.empty() ? "" : Reported.back());
        const String written = SavedText();
        ASSERT_TRUE(Host->OpenForm(Saved)) << m.Name << ": " << (Reported.empty() ? "" : Reported.back());
        ASSERT_TRUE(Host->SaveFormAs(Saved)) << m.Name << ": " << (Reported.empty() ? "" : Reported.back());
        EXPECT_EQ(SavedText(), written) << m.Name;
      } else {
        ASSERT_EQ(Reported.size(), 1u) << m.Name;
        EXPECT_EQ(Reported[0].rfind("Cannot open " + File + ": ", 0), 0u) << m.Name << ": " << Reported[0];
        EXPECT_GT(Reported[0].size(), ("Cannot open " + File + ": ").size()) << m.Name;
        EXPECT_EQ(Form(), before) << m.Name;
        EXPECT_EQ(ComponentToText(Form()), beforeText) << m.Name;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << m.Name << ": the host let " << e.what() << " through";
    }
  }

  // As an application loads its stored form: a form of its class read from the text.
  void LoadInApplication(const TMutant& m) {
    auto* form = CreateNew<TGridForm>(nullptr);
    try {
      ReadComponentFromText(WithRootClass(m.Text, "TGridForm"), form);
      form->Show();
      Application->ProcessMessages();
      // What the form wrote reads back, and from then on stays as it is (a shown form may have
      // settled a value first: a window's text ends at its first #0).
      String written = ComponentToText(form);
      for (int round = 0; round < 2; ++round) {
        auto* again = CreateNew<TGridForm>(nullptr);
        try {
          ReadComponentFromText(written, again);
          const String rewritten = ComponentToText(again);
          if (round == 1) {
            EXPECT_EQ(rewritten, written) << m.Name;
          }
          written = rewritten;
        } catch (const Exception& e) {
          ADD_FAILURE() << m.Name << ": the form read does not read back: " << e.Message() << "\n" << written;
        }
        again->Free();
      }
    } catch (const Exception& e) {
      ExpectClearError(e, m.Name);
      EXPECT_EQ(form->ComponentCount(), 0) << m.Name << ": " << e.Message();
      EXPECT_EQ(form->ControlCount(), 0) << m.Name << ": " << e.Message();
      EXPECT_TRUE(form->ComponentState().Empty()) << m.Name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << m.Name << ": " << e.what() << " instead of an error of the platform";
    }
    form->Free();
  }

  // After everything, the host still opens the example's form.
  void ExpectGoodFormOpens() {
    std::ofstream(File, std::ios::binary | std::ios::trunc) << FileText("examples/grid-form/GridForm.dfm");
    ASSERT_TRUE(Host->OpenForm(File)) << (Reported.empty() ? "" : Reported.back());
    EXPECT_NE(Form()->FindComponent("Grid"), nullptr);
  }

  std::string File, Saved;
  std::vector<String> Reported;
  TDialogHook PreviousHook;
};

TEST_F(HostileForms, NamedCasesLoadOrFailCleanly) {
  for (const TMutant& m : NamedCases(FileText("examples/grid-form/GridForm.dfm"))) {
    SCOPED_TRACE(m.Name);
    OpenInHost(m);
    LoadInApplication(m);
  }
  ExpectGoodFormOpens();
}

TEST_F(HostileForms, RandomDamageLoadsOrFailsCleanly) {
  std::mt19937 random(20261215);
  const std::vector<String> seeds = Seeds();
  for (const TMutant& m : RandomCases(seeds, RandomCaseCount(), random)) {
    SCOPED_TRACE(m.Name);
    OpenInHost(m);
    LoadInApplication(m);
    if (HasFatalFailure()) return;
  }
  ExpectGoodFormOpens();
}

// Every form file of the project that the host can read opens with its form shown on the
// surface, whatever its stored Visible, and its visible controls in it; the others are refused
// with the reason.
TEST_F(HostileForms, TheProjectsFormFilesOpenShownOnTheSurface) {
  const auto shown = [](TWinControl* control) { return control->HandleAllocated() && IsWindowVisible(control->Handle()); };
  Integer opened = 0;
  for (const char* folder : {"examples", "tests"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VARNIX_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".dfm") continue;
      SCOPED_TRACE(entry.path().string());
      Reported.clear();
      if (!Host->OpenForm(entry.path().string())) {
        ASSERT_EQ(Reported.size(), 1u);
        EXPECT_EQ(Reported[0].rfind("Cannot open ", 0), 0u);
        continue;
      }
      ++opened;
      Application->ProcessMessages();
      EXPECT_TRUE(shown(Form()));
      for (TComponent* c : Surface()->DesignedComponents()) {
        if (auto* control = dynamic_cast<TWinControl*>(c); control && control->Visible()) {
          EXPECT_TRUE(shown(control)) << c->Name();
        }
      }
    }
  // The example's grid form and the host's own test form at least.
  EXPECT_GE(opened, 2);
}

// The grid and a column chosen (as the columns editor chooses it) take hostile numbers typed into
// the inspector: each is refused with a message and the old value kept, or taken; the grid
// shows, and the form saves and reads back.
TEST_F(HostileForms, GridNumbersTypedAreRefusedOrShown) {
  std::ofstream(File, std::ios::binary) << FileText("examples/grid-form/GridForm.dfm");
  ASSERT_TRUE(Host->OpenForm(File));
  auto* grid = dynamic_cast<VnDBGrids::TVnDBGrid*>(Form()->FindComponent("Grid"));
  ASSERT_NE(grid, nullptr);
  VnDBGrids::TVnColumn* column = grid->Columns()->GetColumn(1);
  struct TTarget {
    TPersistent* Instance;
    const char* Path;
  };
  for (const TTarget& target : {TTarget{column, "Width"}, TTarget{column, "WidthMax"}, TTarget{grid, "Width"},
                                TTarget{grid, "Left"}, TTarget{grid, "GridLineWidth"}, TTarget{grid, "IndicatorWidth"},
                                TTarget{grid, "LinesCount"}, TTarget{grid, "HeaderLinesCount"}, TTarget{grid, "FixedCols"},
                                TTarget{grid, "Tag"}})
    for (const char* text : {"2147483647", "-2147483648", "2147483648", "9223372036854775808", "1e309", "nan", "",
                             "-1", "0", "40000", "3"}) {
      SCOPED_TRACE(std::string(target.Path) + " = " + text);
      Surface()->Designer()->SelectComponent(target.Instance);
      const String old = Inspector()->RowValue(Inspector()->FindRow(target.Path));
      Reported.clear();
      TypeValue(target.Path, text);
      Application->ProcessMessages();
      if (!Reported.empty()) {
        EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow(target.Path)), old) << Reported[0];
      }
    }
  EXPECT_LE(column->Width(), 1 << 20);
  ASSERT_TRUE(Host->SaveFormAs(Saved));
  const String written = SavedText();
  ASSERT_TRUE(Host->OpenForm(Saved));
  Application->ProcessMessages();
  ASSERT_TRUE(Host->SaveFormAs(Saved));
  EXPECT_EQ(SavedText(), written);
}

}  // namespace
}  // namespace hosttest
