// Hostile form files: the project's own forms, damaged in many ways, opened as varnix-ide opens a
// file (the pack's design-time package loaded) and loaded as an application loads its stored
// form. Each one either loads, and then shows, saves and reads back, or ends in an exception of
// the platform with its reason; a failed read leaves nothing behind and the host opens a good
// form next. The seed is fixed; VARNIX_HOSTILE_CASES asks for more random cases.
//
// A program of its own (tests/CMakeLists.txt): it links the run-time pack, as the journey does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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

#ifndef VARNIX_DESIGN_PACKAGE
#define VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif
#ifndef VARNIX_SOURCE_DIR
#define VARNIX_SOURCE_DIR "."
#endif

namespace hosttest {
namespace {
namespace fs = std::filesystem;

// The application's form class, as the example program declares it.
class TGridForm : public TForm {
  VCL_CLASS(TGridForm, TForm)
 public:
  using TForm::TForm;
};

struct TMutant {
  std::string Name;
  String Text;
};

String FileText(const std::string& relative) {
  bool hadBom = false;
  return detail::ReadTextFile(String(VARNIX_SOURCE_DIR) + "/" + relative, hadBom);
}

std::vector<String> Lines(const String& text) {
  std::vector<String> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

String Joined(const std::vector<String>& lines) {
  String text;
  for (const String& line : lines) text += line + "\n";
  return text;
}

String Repeat(const String& piece, size_t count) {
  String text;
  text.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The value after "Name = " on the first line that has it replaced by value.
String WithValue(const String& text, const String& name, const String& value) {
  const size_t at = text.find(name + " = ");
  if (at == String::npos) return text;
  const size_t start = at + name.size() + 3;
  const size_t end = text.find('\n', start);
  return text.substr(0, start) + value + text.substr(end);
}

String Inserted(const String& text, const String& after, const String& piece) {
  const size_t at = text.find(after);
  if (at == String::npos) return text;
  return text.substr(0, at + after.size()) + piece + text.substr(at + after.size());
}

// Texts that once broke a reader somewhere, built on the example's form.
std::vector<TMutant> NamedCases(const String& grid) {
  constexpr size_t deep = 100000;
  std::vector<TMutant> cases = {
      {"DeepObjects", "object GridForm: TGridForm\n" + [] {
         String text;
         for (size_t i = 0; i < deep; ++i) text += "object P" + std::to_string(i) + ": TPanel\n";
         return text + Repeat("end\n", deep + 1);
       }()},
      {"DeepLists", WithValue(grid, "SQL.Strings", Repeat("(", deep))},
      {"DeepListsClosed", WithValue(grid, "SQL.Strings", Repeat("(", deep) + Repeat(")", deep))},
      {"DeepSets", WithValue(grid, "Align", Repeat("[", deep))},
      {"DeepItems", Inserted(grid, "Columns = <\n", Repeat("item\nTitle.Font.Name = <\n", deep))},
      {"DeepDottedPath", WithValue(grid, "Font.Height", "1").replace(grid.find("Font.Height"), 4, "Font" + Repeat(".Font", deep))},
      {"ThousandsOfColumns", Inserted(grid, "Columns = <\n", Repeat("item\nWidth = 64\nFieldName = 'Amount'\nend\n", 5000))},
      {"LongIdentifier", Inserted(grid, "object Grid", Repeat("x", 1000000))},
      {"LongClassName", Inserted(grid, "TVnDBGrid", Repeat("x", 1000000))},
      {"LongString", WithValue(grid, "Caption", "'" + Repeat("y", 1000000) + "'")},
      {"LongPropertyName", WithValue(grid, "Caption", "'x'\n" + Repeat("P", 1000000) + " = 1")},
      {"ManyStringPieces", WithValue(grid, "Caption", Repeat("'a'+\n", 100000) + "'b'")},
      {"UnterminatedString", WithValue(grid, "Caption", "'Orders")},
      {"UnterminatedStringAtEnd", "object GridForm: TGridForm\n  Caption = 'Orders"},
      {"CharCodeTooLarge", WithValue(grid, "Caption", "#1114112")},
      {"CharCodeHuge", WithValue(grid, "Caption", "#99999999999999999999")},
      {"CharCodeHexHuge", WithValue(grid, "Caption", "#$FFFFFFFFFFFFFFFFFF")},
      {"CharCodeSurrogate", WithValue(grid, "Caption", "#55296")},
      {"CharCodeZero", WithValue(grid, "Caption", "'a'#0'b'")},
      {"BinaryJunk", String("\x01\x7F\x80\xFF\xFE\0object", 12) + grid},
      {"BinaryResourceHeader", String("TPF0\x09TGridForm\x08GridForm\x00", 24)},
      {"InvalidUtf8", WithValue(grid, "Caption", "'\xC3\x28\xFF\xFE'")},
      {"WidthMax", WithValue(grid, "Width", "2147483647")},
      {"WidthMin", WithValue(grid, "Width", "-2147483648")},
      {"Width2Pow31", WithValue(grid, "Width", "2147483648")},
      {"Width2Pow63", WithValue(grid, "Width", "9223372036854775808")},
      {"WidthHex", WithValue(grid, "Width", "$FFFFFFFFFF")},
      {"WidthFloat", WithValue(grid, "Width", "1e309")},
      {"HeightHuge", WithValue(grid, "Height", "1000000000")},
      {"ClientHeightMax", WithValue(grid, "Height", "400\n  ClientHeight = 2147483647")},
      {"ClientWidthMin", WithValue(grid, "Height", "400\n  ClientWidth = -2147483648")},
      {"LeftMax", WithValue(grid, "Left", "2147483647")},
      {"TopMin", WithValue(grid, "Top", "-2147483648")},
      {"FontHeightMin", WithValue(grid, "Font.Height", "-2147483648")},
      {"FontHeightMax", WithValue(grid, "Font.Height", "2147483647")},
      {"FontSizeHuge", WithValue(grid, "Font.Height", "-11\n  Font.Size = 2147483647")},
      {"PixelsPerInchZero", WithValue(grid, "PixelsPerInch", "0")},
      {"PixelsPerInchHuge", WithValue(grid, "PixelsPerInch", "2147483647")},
      {"GridWidthMax", WithValue(grid, "Width = 632\n    Height", "2147483647\n    Height")},
      {"ColumnWidthMax", Inserted(grid, "FieldName = 'Customer'", "\nWidth = 2147483647")},
      {"ColumnWidthMin", Inserted(grid, "FieldName = 'Customer'", "\nWidth = -2147483648")},
      {"TabOrderHuge", WithValue(grid, "TabOrder", "2147483647")},
      {"StripeColorTooWide", WithValue(grid, "StripeColor", "$FFFFFFFFFF")},
      {"StripeColorMin", WithValue(grid, "StripeColor", "-2147483648")},
      {"AlignNumber", WithValue(grid, "Align", "5")},
      {"AlignString", WithValue(grid, "Align", "'alClient'")},
      {"AlignUnknown", WithValue(grid, "Align", "alEverywhere")},
      {"WidthString", WithValue(grid, "Width", "'wide'")},
      {"WidthSet", WithValue(grid, "Width", "[alClient]")},
      {"CaptionNumber", WithValue(grid, "Caption", "12")},
      {"ColumnsList", WithValue(grid, "Columns", "('a')")},
      {"SqlCollection", WithValue(grid, "SQL.Strings", "<\nitem\nend>")},
      {"DataSourceString", WithValue(grid, "DataSource", "'OrdersSource'")},
      {"DataSourceUnknown", WithValue(grid, "DataSource", "Nobody")},
      {"DataSourceOfOtherClass", WithValue(grid, "DataSource", "Connection")},
      {"DataSourceDotted", WithValue(grid, "DataSource", "Grid.Grid.Grid")},
      {"UnknownClass", Inserted(grid, "object Grid: T", "NoSuch")},
      {"DuplicateName", Inserted(grid, "object Orders", "Source")},
      {"DuplicateFormName", Inserted(grid, "object Connection", "Form")},
      {"InheritedRoot", String("inherited") + grid.substr(6)},
      {"InheritedMissingChild", Inserted(grid, "object Connection: TADOConnection\n", "  inherited Ghost: TPanel\n  end\n")},
      {"ControlInsideDataComponent", Inserted(grid, "object Connection: TADOConnection\n", "    object Inner: TPanel\n    end\n")},
      {"FormInsideForm", Inserted(grid, "object Connection: TADOConnection\n", "    object Inner: TGridForm\n    end\n")},
      {"InlineChild", Inserted(grid, "object Connection: TADOConnection\n", "  inline Frame1: TFrame1\n  end\n")},
      {"OrderFieldsJunk", Inserted(grid, "TabOrder = 0", "\nOrderFields = 'Amount;; DESC,,; DROP TABLE orders; ' + #1 + 'x'")},
      {"OrderFieldsLong", Inserted(grid, "TabOrder = 0", "\nOrderFields = '" + Repeat("Amount;", 20000) + "'")},
      {"ColWidthsJunk", Inserted(grid, "TabOrder = 0", "\nColWidths = (1 'a' 2)")},
      {"ColWidthsHuge", Inserted(grid, "TabOrder = 0", "\nColWidths = (2147483647 -2147483648 2147483647)")},
      {"EmptyText", ""},
      {"OnlyObject", "object"},
      {"NoEnd", grid.substr(0, grid.rfind("end"))},
      {"EndTwice", grid + "end\n"},
      {"TwoRoots", grid + grid},
      {"NulInside", WithValue(grid, "Caption", String("'a\0b'", 5))},
      {"Events", WithValue(grid, "Caption", "'x'\n  OnClick = nil\n  OnResize = FormResize\n  OnClose = 12")},
  };
  // The grid's own numbers at the ends of their range.
  for (const char* name : {"GridLineWidth", "IndicatorWidth", "LinesCount", "HeaderLinesCount", "FixedCols",
                           "DefaultWidthMax", "DefaultWidthMin", "LinesCountMax", "LinesCountMin", "FillerIndex"})
    for (const char* value : {"2147483647", "-2147483648", "100000"})
      cases.push_back({String("Grid") + name + " = " + value, Inserted(grid, "TabOrder = 0", "\n" + String(name) + " = " + value)});
  return cases;
}

// Seeded damage to the seed forms: cut short, lines dropped or doubled, bytes flipped, numbers made
// hostile, values of the wrong kind.
std::vector<TMutant> RandomCases(const std::vector<String>& seeds, size_t count, std::mt19937& random) {
  static const char* numbers[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "9223372036854775807",
                                  "-9223372036854775808", "18446744073709551616", "$FFFFFFFF", "$FFFFFFFFFF",
                                  "$7FFFFFFFFFFFFFFF", "1e309", "-1e309", "1e-400", "0", "-1", "65536", "1.5", "2.0d",
                                  "1.5c", "99999999999999.99999c"};
  static const char* values[] = {"'text'", "''", "#0", "alClient", "True", "nil", "[]", "[alClient, alTop]", "()",
                                 "('a'\n'b')", "<>", "<\nitem\nend>", "{00FF}", "{}", "Orders", "Grid.Columns",
                                 "12", "-5", "1.25", "[", "(", "<", "'open", "#", "end", "object", "= ="};
  std::vector<TMutant> cases;
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (size_t i = 0; i < count; ++i) {
    const String& seed = seeds[pick(seeds.size())];
    std::vector<String> lines = Lines(seed);
    TMutant m;
    switch (i % 7) {
      case 0: {
        const size_t at = pick(seed.size());
        m = {"Truncated at " + std::to_string(at), seed.substr(0, at)};
        break;
      }
      case 1: {
        const size_t line = pick(lines.size());
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        m = {"Line " + std::to_string(line + 1) + " dropped", Joined(lines)};
        break;
      }
      case 2: {
        const size_t line = pick(lines.size());
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
        m = {"Line " + std::to_string(line + 1) + " doubled", Joined(lines)};
        break;
      }
      case 3: {
        String text = seed;
        const size_t flips = 1 + pick(4);
        for (size_t f = 0; f < flips; ++f) text[pick(text.size())] = static_cast<char>(random() & 0xFF);
        m = {"Bytes flipped", text};
        break;
      }
      case 4:
      case 5: {
        // A property's value replaced: by a hostile number, or by a value of another kind.
        std::vector<size_t> properties;
        for (size_t l = 0; l < lines.size(); ++l)
          if (lines[l].find(" = ") != String::npos) properties.push_back(l);
        if (properties.empty()) continue;
        const size_t line = properties[pick(properties.size())];
        const String value = i % 7 == 4 ? numbers[pick(std::size(numbers))] : values[pick(std::size(values))];
        lines[line] = lines[line].substr(0, lines[line].find(" = ") + 3) + value;
        m = {"Line " + std::to_string(line + 1) + " = " + value, Joined(lines)};
        break;
      }
      case 6: {
        // A child's block moved into another place, or its name given to another.
        std::vector<size_t> objects;
        for (size_t l = 1; l < lines.size(); ++l)
          if (lines[l].find("object ") != String::npos) objects.push_back(l);
        if (objects.size() < 2) continue;
        const size_t a = objects[pick(objects.size())], b = objects[pick(objects.size())];
        lines[a] = lines[b];
        m = {"Line " + std::to_string(a + 1) + " becomes line " + std::to_string(b + 1), Joined(lines)};
        break;
      }
    }
    cases.push_back(std::move(m));
  }
  return cases;
}

size_t RandomCaseCount() {
  const char* asked = std::getenv("VARNIX_HOSTILE_CASES");
  return asked ? static_cast<size_t>(std::strtoul(asked, nullptr, 10)) : 800;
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

// A column chosen (as the columns editor chooses it) takes hostile widths typed into the
// inspector: refused with a message and the old width kept, or taken in range; the grid shows,
// and the form saves and reads back.
TEST_F(HostileForms, ColumnWidthsTypedAreRefusedOrShown) {
  std::ofstream(File, std::ios::binary) << FileText("examples/grid-form/GridForm.dfm");
  ASSERT_TRUE(Host->OpenForm(File));
  auto* grid = dynamic_cast<VnDBGrids::TVnDBGrid*>(Form()->FindComponent("Grid"));
  ASSERT_NE(grid, nullptr);
  VnDBGrids::TVnColumn* column = grid->Columns()->GetColumn(1);
  for (const char* text : {"2147483647", "-2147483648", "2147483648", "9223372036854775808", "1e309", "nan", "",
                           "-1", "0", "40000", "64"}) {
    SCOPED_TRACE(text);
    Surface()->Designer()->SelectComponent(column);
    const String old = Inspector()->RowValue(Inspector()->FindRow("Width"));
    Reported.clear();
    TypeValue("Width", text);
    Application->ProcessMessages();
    const String now = Inspector()->RowValue(Inspector()->FindRow("Width"));
    if (!Reported.empty()) {
      EXPECT_EQ(now, old) << Reported[0];
    } else {
      EXPECT_GE(column->Width(), -1);
      EXPECT_LE(column->Width(), 1 << 20);
    }
  }
  ASSERT_TRUE(Host->SaveFormAs(Saved));
  const String written = SavedText();
  ASSERT_TRUE(Host->OpenForm(Saved));
  Application->ProcessMessages();
  ASSERT_TRUE(Host->SaveFormAs(Saved));
  EXPECT_EQ(SavedText(), written);
}

}  // namespace
}  // namespace hosttest
