// Hostile values typed into the object inspector: each is refused with a message and the old
// value stays, or it is set as a value the control can show; the form then shows, saves and
// reads back as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

struct THostileValue {
  String Path;
  String Text;
};

class HostileValues : public HostTest {
 public:
  // Types each value into its row and presses Enter; answers what the host reports.
  void TypeHostileValues(TComponent* component, const std::vector<THostileValue>& values) {
    TObjectInspector* inspector = Inspector();
    for (const THostileValue& v : values) {
      SCOPED_TRACE(v.Path + " = " + v.Text.substr(0, 40));
      ClickComponent(component);
      const String old = inspector->RowValue(inspector->FindRow(v.Path));
      TDialogScript script;
      script.Answer(mrOk);
      ClickRow(v.Path);
      // Every row of the table takes typed text.
      if (inspector->InplaceEdit()->ReadOnly()) {
        ADD_FAILURE() << v.Path << " takes no typed value";
        continue;
      }
      // A long text is pasted rather than typed key by key.
      inspector->InplaceEdit()->SetText(v.Text);
      Input.Key(VK_RETURN);
      Application->ProcessMessages();
      const Integer row = inspector->FindRow(v.Path);
      if (script.Calls().empty()) {
        // Taken: the row shows the new value, or the old one for a number clamped to it.
        Int64 number = 0;
        if (Trim(v.Text) != old && !TryStrToInt64(Trim(v.Text), number)) {
          EXPECT_NE(inspector->RowValue(row), old) << "neither taken nor refused";
        }
      } else {
        ASSERT_EQ(script.Calls().size(), 1u);
        EXPECT_EQ(script.Calls()[0].DlgType, mtError);
        EXPECT_FALSE(script.Calls()[0].Text.empty());
        EXPECT_EQ(inspector->RowValue(row), old);
      }
    }
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(File, ignored);
    HostTest::TearDown();
  }
  // The form saves and opens again as it was.
  void ExpectSavedAndReadBack() {
    ASSERT_TRUE(Host->SaveFormAs(File));
    bool hadBom = false;
    const String saved = detail::ReadTextFile(File, hadBom);
    ASSERT_TRUE(Host->OpenForm(File));
    Application->ProcessMessages();
    ASSERT_TRUE(Host->SaveFormAs(File));
    EXPECT_EQ(detail::ReadTextFile(File, hadBom), saved);
  }
  std::string File =
      (std::filesystem::temp_directory_path() / ("varnix-ide-hostile-values-" + std::to_string(::getpid()) + ".dfm"))
          .string();
};

const String cLongText(100000, 'x');

TEST_F(HostileValues, ControlValuesAreRefusedOrShown) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(panel, nullptr);
  ClickComponent(panel);
  ClickExpander("Font");
  ClickExpander("Font.Style");
  std::vector<THostileValue> values;
  for (const char* path : {"Width", "Height", "Left", "Top", "Font.Size", "Font.Height", "Tag"})
    for (const char* text : {"2147483647", "-2147483648", "2147483648", "-2147483649", "9223372036854775808",
                             "99999999999999999999999", "1e309", "nan", "", "-1", "0", "12abc", " 7 "})
      values.push_back({path, text});
  for (const char* text : {"$FFFFFFFFFF", "$FFFFFFFF", "-2147483648", "clNoSuchColour", "", "nan"})
    values.push_back({"Color", text});
  for (const char* text : {"alEverywhere", "", "5", "alClient", "alNone"}) values.push_back({"Align", text});
  for (const char* text : {"Yes", "", "1", "TRUE"}) values.push_back({"Font.Style.fsBold", text});
  values.push_back({"Caption", cLongText});
  values.push_back({"Hint", cLongText});
  values.push_back({"Font.Name", cLongText});
  values.push_back({"Name", cLongText});
  values.push_back({"Name", ""});
  values.push_back({"Name", "1st"});
  TypeHostileValues(panel, values);
  Application->ProcessMessages();
  ExpectSavedAndReadBack();
}

TEST_F(HostileValues, LinksToUnknownComponentsAreRefused) {
  auto* cds = Place(TClientDataSet::StaticClass(), TPoint(300, 200));
  auto* ds = static_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(380, 200)));
  ASSERT_TRUE(cds && ds);
  std::vector<THostileValue> values;
  for (const char* text : {"Nobody", "DataSource1", "Form1", "ClientDataSet1.Nobody", "nil", "'ClientDataSet1'"})
    values.push_back({"DataSet", text});
  values.push_back({"DataSet", cLongText});
  TypeHostileValues(ds, values);
  ExpectSavedAndReadBack();
}

}  // namespace
}  // namespace hosttest
