// The tool menu's files and registry commands, answered through scripted file dialogs: column,
// filter and settings files, INI files whose other sections stay, names in any letter case,
// plain lines never written over an INI file, what Erase from File reports, and the settings'
// store kept as it was around every command.
#include "GridToolsTestSupport.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/SaveFaults.h"

using namespace gridtoolstest;
using namespace VnDBToolMenu;

namespace {

// Fixture on the shared grid desk. It fetches the grid's tool menu and adds helpers that drive its
// file commands through scripted dialogs and then check the grid's settings store.
class ToolMenuFiles : public GridToolsTest {
 protected:
  void SetUp() override {
    GridToolsTest::SetUp();
    // The grid's tool menu must be a TVnDBGridToolMenu. A null cast result stops SetUp with a
    // fatal failure, so no test body runs on a null menu.
    menu = dynamic_cast<TVnDBGridToolMenu*>(grid->ToolMenu());
    ASSERT_NE(menu, nullptr);
    // Each test starts with an empty shared dialog folder. ACancelledDialogChangesNothing checks
    // that it is still empty afterwards.
    DialogInitialDir = "";
  }
  // Chooses the item (the menu pops up first, as on a right click) with the dialog answered.
  void Choose(TMenuItem* item) {
    // Popping up and closing the menu first sets the item's enabled state the way the popup does.
    // The click then runs with no menu open.
    menu->Popup(100, 100);
    menu->CloseMenu();
    Pump();
    // Clicking a disabled item would test nothing, so a disabled item fails the test and names its
    // caption.
    ASSERT_TRUE(item->Enabled()) << item->Caption();
    item->Click();
  }
  // Returns one section's Name=Value lines in file order. A missing section gives an empty vector.
  std::vector<std::string> IniSection(const std::string& file, const char* section) {
    Owned<TIniFile> ini(TIniFile::Create(file));
    Owned<TStringList> lines(TStringList::Create());
    ini->ReadSectionValues(section, lines.get());
    std::vector<std::string> out;
    for (Integer i = 0; i < lines->Count(); ++i) out.push_back(lines->Strings(i));
    return out;
  }
  // Every command must leave the store as the fixture set it up: INI based and naming app.ini in
  // the test folder.
  void ExpectStoreKept() {
    EXPECT_TRUE(grid->Settings()->IniFile());
    EXPECT_EQ(grid->Settings()->FileName(), dir.File("app.ini"));
  }

  TVnDBGridToolMenu* menu = nullptr;
};

// Default names join the settings file's base name, the section and an extension. The default
// section Form1.Grid1 gives app.Form1.Grid1.clm, and after SetSection("Orders") the name is
// app.Orders.clm.
TEST_F(ToolMenuFiles, DefaultNamesFollowTheSettingsFileAndSection) {
  EXPECT_EQ(menu->DefaultSettingsFileName(), dir.File("app.ini"));
  EXPECT_EQ(menu->DefaultColumnsFileName(), dir.File("app.Form1.Grid1.clm"));
  EXPECT_EQ(menu->DefaultFiltersFileName(), dir.File("app.Form1.Grid1.flt"));
  grid->Settings()->SetSection("Orders");
  EXPECT_EQ(menu->DefaultColumnsFileName(), dir.File("app.Orders.clm"));
}

TEST_F(ToolMenuFiles, ColumnFilesRoundTripAndTheDialogFolderIsShared) {
  // The hidden column is what the load below must bring back, since it is shown again before
  // loading.
  grid->Columns()->GetColumn(1)->SetVisible(false);
  const std::string file = dir.File("mine.clm");
  {
    TDialogScript script;
    script.AnswerFile(file);
    Choose(menu->ColumnsSaveToFileMenuItem());
    // The save dialog opens once. It is offered the default columns name and the clm extension,
    // not the name it is answered with.
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].Kind, dkSave);
    EXPECT_EQ(script.Calls()[0].FileName, dir.File("app.Form1.Grid1.clm"));
    EXPECT_EQ(script.Calls()[0].DefaultExt, "clm");
  }
  EXPECT_NE(ReadText(file).find("Columns=6"), std::string::npos);
  // The saved file's folder becomes the shared DialogInitialDir, and the load dialog below must
  // open there.
  EXPECT_EQ(DialogInitialDir, ExtractFilePath(file));
  grid->Columns()->GetColumn(1)->SetVisible(true);
  TDialogScript script;
  script.AnswerFile(file);
  Choose(menu->ColumnsLoadFromFileMenuItem());
  EXPECT_FALSE(grid->Columns()->GetColumn(1)->Visibility());
  EXPECT_EQ(script.Calls()[0].InitialDir, ExtractFilePath(file));
}

TEST_F(ToolMenuFiles, FilterFilesRoundTrip) {
  // One filter value on column 1 is what the file carries. Clearing both the filter list and the
  // filter form before loading leaves the load as the only way it can come back.
  grid->Columns()->GetColumn(1)->FilterList()->Add("N3");
  const std::string file = dir.File("mine.flt");
  {
    TDialogScript script;
    script.AnswerFile(file);
    Choose(menu->AutoFilterSaveToFileMenuItem());
  }
  grid->FilterGrid()->ClearAutoFilter({fsFilterList, fsFilterForm});
  TDialogScript script;
  script.AnswerFile(file);
  Choose(menu->AutoFilterLoadFromFileMenuItem());
  ASSERT_EQ(grid->Columns()->GetColumn(1)->FilterList()->Count(), 1);
  EXPECT_EQ(grid->Columns()->GetColumn(1)->FilterList()->Strings(0), "N3");
}

// A name ending in .ini in any letter case is an INI file: the grid's section is written beside
// the others; any other name gets the plain layout lines.
TEST_F(ToolMenuFiles, SettingsFilesAreIniFilesByTheirExtensionInAnyCase) {
  struct Case {
    const char* name;
    bool ini;
  };
  // Only the name's ending counts. e.ini.txt ends in .txt, so it is plain even though it contains
  // .ini.
  for (const Case c : {Case{"a.ini", true}, Case{"b.INI", true}, Case{"c.Ini", true}, Case{"d.txt", false},
                       Case{"e.ini.txt", false}}) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(c.name);
    // The file exists in every case, so the replace prompt comes and mrYes answers it. INI cases
    // also hold an Other section that must survive the save.
    WriteText(file, c.ini ? "[Other]\nKeep=1\n" : "");
    grid->Columns()->GetColumn(5)->SetVisible(false);
    {
      TDialogScript script;
      script.AnswerFile(file).Answer(mrYes);  // replace the file that is there
      Choose(menu->SettingsSaveToFileMenuItem());
    }
    ExpectStoreKept();
    const std::string text = ReadText(file);
    if (c.ini) {
      EXPECT_EQ(IniSection(file, "Other"), (std::vector<std::string>{"Keep=1"}));
      EXPECT_FALSE(IniSection(file, "Form1.Grid1").empty());
    } else {
      EXPECT_EQ(text.find('['), std::string::npos) << text;
      // find returns npos when the line is missing, so EXPECT_LE fails then too. Offset 3 allows a
      // three-byte mark.
      EXPECT_LE(text.find("Columns=6"), 3u) << text;  // after the byte order mark
    }
    grid->Columns()->GetColumn(5)->SetVisible(true);
    TDialogScript script;
    script.AnswerFile(file);
    Choose(menu->SettingsLoadFromFileMenuItem());
    EXPECT_FALSE(grid->Columns()->GetColumn(5)->Visibility());
    ExpectStoreKept();
  }
}

// A full disk or the file size limit while a file is saved: the command reports the file, the
// old file stays byte for byte and no temporary file is left beside it.
TEST_F(ToolMenuFiles, AFailedSaveToFileLeavesTheOldFileWhole) {
  // The filter value gives the filter save something to write.
  grid->Columns()->GetColumn(1)->FilterList()->Add("N3");
  struct Case {
    const char* Name;
    TMenuItem* Item;
    const char* Old;
  };
  const Case cases[] = {
      {"columns.clm", menu->ColumnsSaveToFileMenuItem(), "the old columns\n"},
      {"filters.flt", menu->AutoFilterSaveToFileMenuItem(), "the old filters\n"},
      {"settings.txt", menu->SettingsSaveToFileMenuItem(), "the old settings\n"},
      {"settings.ini", menu->SettingsSaveToFileMenuItem(), "[Other]\nKeep=1\n"},
  };
  // Every fault kind is tried against every command. The settings save is therefore checked in
  // both its plain and its INI layout.
  for (const auto& fault : vcltest::SaveFaults())
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " under " + fault->Kind());
      // The fault supplies a path where the write fails. The old content is written there first so
      // its bytes can be compared afterwards.
      const std::string file = fault->Path(c.Name);
      WriteText(file, c.Old);
      TDialogScript script;
      script.AnswerFile(file).Answer(mrYes);
      // FailedSaveMessage runs the command under the fault and returns the message shown. That
      // message must contain the file's path.
      const std::string message = vcltest::FailedSaveMessage(*fault, [&] { Choose(c.Item); });
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_EQ(ReadText(file), c.Old);
      // No name in the fault's folder may start with a dot. This is how a leftover temporary file
      // is caught here.
      for (const std::string& name : vcltest::FolderNames(fault->Folder())) EXPECT_NE(name[0], '.') << name;
      ExpectStoreKept();
    }
}

TEST_F(ToolMenuFiles, PlainLinesAreNeverWrittenOverAnIniFile) {
  const std::string file = dir.File("shared.txt");
  const std::string before = "[Other]\nKeep=1\n";
  // The .txt file holds an INI section. Both the settings save and the columns save must raise
  // EVnDBGridLayoutError, even after mrYes, and leave the file's bytes and the store unchanged.
  WriteText(file, before);
  for (TMenuItem* item : {menu->SettingsSaveToFileMenuItem(), menu->ColumnsSaveToFileMenuItem()}) {
    TDialogScript script;
    script.AnswerFile(file).Answer(mrYes);
    EXPECT_THROW(Choose(item), EVnDBGridLayoutError) << item->Caption();
    EXPECT_EQ(ReadText(file), before);
    ExpectStoreKept();
  }
}

TEST_F(ToolMenuFiles, EraseFromFileReportsWhatItDid) {
  const std::string ini = dir.File("kept.ini");
  WriteText(ini, "[Other]\nKeep=1\n[Form1.Grid1]\nColumns=6\n");
  const std::string txt = dir.File("kept.txt");
  WriteText(txt, "Columns=6\n");
  struct Case {
    std::string file;
    String message;
    bool erased;
  };
  // The same INI file is erased twice. The first run removes Form1.Grid1 and returns true; the
  // second finds nothing and returns false. The txt file is refused and left as it was.
  const std::vector<Case> cases{
      {ini, "The layout Form1.Grid1 was erased from " + ini + ".", true},
      {ini, "No layout Form1.Grid1 was found in " + ini + "; nothing was erased.", false},
      {txt, "Layouts are erased only from INI files (*.ini); " + txt + " was left as it was.", false},
  };
  for (const Case& c : cases) {
    TDialogScript script;
    // ExpectMessage scripts the report box: its text must match exactly and mrOk closes it. Done
    // then confirms the script used every answer.
    script.AnswerFile(c.file).ExpectMessage(c.message, mrOk);
    EXPECT_EQ(menu->ShowSettingsEraseDialog(), c.erased) << c.message;
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Calls()[0].Caption, "Erasing from");
    ExpectStoreKept();
  }
  // After every case, the Other section and the txt file are untouched and only the grid's section
  // is gone.
  EXPECT_EQ(IniSection(ini, "Other"), (std::vector<std::string>{"Keep=1"}));
  EXPECT_TRUE(IniSection(ini, "Form1.Grid1").empty());
  EXPECT_EQ(ReadText(txt), "Columns=6\n");
}

TEST_F(ToolMenuFiles, ACancelledDialogChangesNothing) {
  grid->Columns()->GetColumn(1)->SetVisible(false);
  TDialogScript script;
  // Both dialogs are cancelled. Each method returns false, the shared folder stays empty, and no
  // load brings the hidden column back.
  script.Answer(mrCancel).Answer(mrCancel);
  EXPECT_FALSE(menu->ShowSettingsSaveDialog());
  EXPECT_FALSE(menu->ShowColumnsOpenDialog());
  EXPECT_EQ(DialogInitialDir, "");
  EXPECT_FALSE(grid->Columns()->GetColumn(1)->Visibility());
}

TEST_F(ToolMenuFiles, RegistryCommandsUseTheDefaultKeyAndKeepTheStore) {
  // With nothing in the registry yet, the popup disables both registry load and registry erase.
  Choose(menu->SettingsMenuItem());
  EXPECT_FALSE(menu->SettingsEraseFromRegistryMenuItem()->Enabled());
  EXPECT_FALSE(menu->SettingsLoadFromRegistryMenuItem()->Enabled());
  grid->Columns()->GetColumn(2)->SetVisible(false);
  // Saving writes under the default key, which ExistsSettingsInRegistry then finds. The store
  // stays the INI file.
  Choose(menu->SettingsSaveToRegistryMenuItem());
  ExpectStoreKept();
  EXPECT_TRUE(menu->ExistsSettingsInRegistry());
  grid->Columns()->GetColumn(2)->SetVisible(true);
  Choose(menu->SettingsLoadFromRegistryMenuItem());
  EXPECT_FALSE(grid->Columns()->GetColumn(2)->Visibility());
  Choose(menu->SettingsEraseFromRegistryMenuItem());
  EXPECT_FALSE(menu->ExistsSettingsInRegistry());
  ExpectStoreKept();
}

// A refused layout file raises, and the grid's store is as it was.
TEST_F(ToolMenuFiles, ABrokenLayoutFileRaisesAndKeepsTheStore) {
  const std::string file = dir.File("broken.txt");
  // With soOrderFields on, the OrderFields line is read and refused. ShowSettingsOpenDialog raises
  // EVnDBGridLayoutError and the store is kept.
  WriteText(file, "OrderFields=NoSuchField -- x\n");
  grid->Settings()->SwitchOptions({soOrderFields}, true);
  TDialogScript script;
  script.AnswerFile(file);
  EXPECT_THROW(menu->ShowSettingsOpenDialog(), EVnDBGridLayoutError);
  ExpectStoreKept();
}

}  // namespace
